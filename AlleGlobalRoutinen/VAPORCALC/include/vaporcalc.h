/*
 * VAPORCALC - water and steam properties after IFC-67, relief-device
 * coefficients and the IAPWS-IF97 isobaric heat capacity.
 *
 * A host fills a record, calls one entry point with the record's address and
 * reads the results from the same record. Records are packed, little-endian;
 * texts are fixed-width, blank-padded 8-bit characters, never terminated.
 * Text bytes outside ASCII: 0xFC "u umlaut", 0xDC "U umlaut", 0xB0 degree
 * sign, 0xF3 "less or equal" (code page 437).
 *
 * Every entry point returns 0, or 1 when a message is present (the German
 * message field is not all blanks). On 32-bit Windows the entry points use
 * the standard call convention and are exported with undecorated names.
 *
 * The library is not reentrant: call one entry point at a time.
 */
#ifndef VAPORCALC_H
#define VAPORCALC_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  define VAPORCALC_CALL __stdcall
#  define VAPORCALC_API
#elif defined(__GNUC__)
#  define VAPORCALC_CALL
#  define VAPORCALC_API __attribute__((visibility("default")))
#else
#  define VAPORCALC_CALL
#  define VAPORCALC_API
#endif

#ifdef __cplusplus
#  define VAPORCALC_STATIC_ASSERT(c, m) static_assert(c, m)
extern "C" {
#else
#  define VAPORCALC_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

#pragma pack(push, 1)

/* Record of VAPORCALC, 448 bytes. Temperatures degC, pressures bar,
 * volumes m3/kg, entropies kJ/(kg K), enthalpies kJ/kg, densities kg/m3.
 * Text fields are one byte wider than the characters used; that last byte
 * is set to a blank on return. */
typedef struct STEAM_REC {
  double MODE;            /* 1, 2, 3, 4, 5, 99, or > 10000: direct task word */
  double T;               /* temperature */
  double P_GAUGE;         /* gauge pressure (absolute in direct mode); 1.0 bar is added */
  double X;               /* dryness fraction 0 ... 1 */
  char MSG_DE[81];        /* German message, 80 characters used */
  char MSG_EN[81];        /* English message, 80 characters used */
  char REGION_TEXT[81];   /* sub-region text, 80 characters used */
  char GAP_275[5];        /* neither read nor written */
  double P_ABS;           /* absolute pressure */
  double P_SAT;           /* saturation pressure at T */
  double V_VAP;           /* saturated vapour: volume, entropy, enthalpy */
  double S_VAP;
  double H_VAP;
  double V_LIQ;           /* saturated liquid: volume, entropy, enthalpy */
  double S_LIQ;
  double H_LIQ;
  double T_SAT;           /* saturation temperature at the pressure */
  double V;               /* state: volume, entropy, enthalpy */
  double S;
  double H;
  double RHO_VAP;         /* densities 1/V_VAP, 1/V_LIQ, 1/V; 0 for a zero volume */
  double RHO_LIQ;
  double RHO;
  char WET_TEXT[5];       /* "JA  " two-phase, "NEIN" otherwise; 4 characters used */
  char GAP_405[3];        /* neither read nor written */
  double KAPPA;           /* isentropic exponent */
  char PHASE_TEXT[13];    /* "Wasser      ", "Sattdampf   ", "\xDC" "berh. Dampf"; 12 used */
  char GAP_429[3];        /* neither read nor written */
  int32_t PHASE_NO;       /* 4 water, 2 saturated, 3 superheated steam */
  float PMC_PSI;          /* pressure-medium coefficient from the outflow function */
  float PMC;              /* pressure-medium coefficient from the diagram */
  float PSI;              /* outflow function */
} STEAM_REC;

/* Record of B_ISEX1, 200 bytes. */
typedef struct ISEX_REC {
  char MSG_DE[81];
  char MSG_EN[81];
  char GAP_162[6];        /* neither read nor written */
  double T;               /* temperature, degC */
  double P;               /* absolute pressure, bar */
  double X;               /* dryness fraction */
  double KAPPA;           /* isentropic exponent (result) */
} ISEX_REC;

/* Record of B_CP1, 24 bytes. */
typedef struct CP_REC {
  double P;               /* absolute pressure, bar */
  double T;               /* temperature, degC */
  double CP;              /* isobaric heat capacity, kJ/(kg K) (result) */
} CP_REC;

#pragma pack(pop)

VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, MODE) == 0, "STEAM_REC.MODE");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, T) == 8, "STEAM_REC.T");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, P_GAUGE) == 16, "STEAM_REC.P_GAUGE");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, X) == 24, "STEAM_REC.X");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, MSG_DE) == 32, "STEAM_REC.MSG_DE");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, MSG_EN) == 113, "STEAM_REC.MSG_EN");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, REGION_TEXT) == 194, "STEAM_REC.REGION_TEXT");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, GAP_275) == 275, "STEAM_REC.GAP_275");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, P_ABS) == 280, "STEAM_REC.P_ABS");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, P_SAT) == 288, "STEAM_REC.P_SAT");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, V_VAP) == 296, "STEAM_REC.V_VAP");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, S_VAP) == 304, "STEAM_REC.S_VAP");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, H_VAP) == 312, "STEAM_REC.H_VAP");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, V_LIQ) == 320, "STEAM_REC.V_LIQ");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, S_LIQ) == 328, "STEAM_REC.S_LIQ");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, H_LIQ) == 336, "STEAM_REC.H_LIQ");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, T_SAT) == 344, "STEAM_REC.T_SAT");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, V) == 352, "STEAM_REC.V");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, S) == 360, "STEAM_REC.S");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, H) == 368, "STEAM_REC.H");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, RHO_VAP) == 376, "STEAM_REC.RHO_VAP");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, RHO_LIQ) == 384, "STEAM_REC.RHO_LIQ");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, RHO) == 392, "STEAM_REC.RHO");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, WET_TEXT) == 400, "STEAM_REC.WET_TEXT");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, GAP_405) == 405, "STEAM_REC.GAP_405");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, KAPPA) == 408, "STEAM_REC.KAPPA");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, PHASE_TEXT) == 416, "STEAM_REC.PHASE_TEXT");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, GAP_429) == 429, "STEAM_REC.GAP_429");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, PHASE_NO) == 432, "STEAM_REC.PHASE_NO");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, PMC_PSI) == 436, "STEAM_REC.PMC_PSI");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, PMC) == 440, "STEAM_REC.PMC");
VAPORCALC_STATIC_ASSERT(offsetof(STEAM_REC, PSI) == 444, "STEAM_REC.PSI");
VAPORCALC_STATIC_ASSERT(sizeof(STEAM_REC) == 448, "STEAM_REC size");

VAPORCALC_STATIC_ASSERT(offsetof(ISEX_REC, MSG_DE) == 0, "ISEX_REC.MSG_DE");
VAPORCALC_STATIC_ASSERT(offsetof(ISEX_REC, MSG_EN) == 81, "ISEX_REC.MSG_EN");
VAPORCALC_STATIC_ASSERT(offsetof(ISEX_REC, GAP_162) == 162, "ISEX_REC.GAP_162");
VAPORCALC_STATIC_ASSERT(offsetof(ISEX_REC, T) == 168, "ISEX_REC.T");
VAPORCALC_STATIC_ASSERT(offsetof(ISEX_REC, P) == 176, "ISEX_REC.P");
VAPORCALC_STATIC_ASSERT(offsetof(ISEX_REC, X) == 184, "ISEX_REC.X");
VAPORCALC_STATIC_ASSERT(offsetof(ISEX_REC, KAPPA) == 192, "ISEX_REC.KAPPA");
VAPORCALC_STATIC_ASSERT(sizeof(ISEX_REC) == 200, "ISEX_REC size");

VAPORCALC_STATIC_ASSERT(offsetof(CP_REC, P) == 0, "CP_REC.P");
VAPORCALC_STATIC_ASSERT(offsetof(CP_REC, T) == 8, "CP_REC.T");
VAPORCALC_STATIC_ASSERT(offsetof(CP_REC, CP) == 16, "CP_REC.CP");
VAPORCALC_STATIC_ASSERT(sizeof(CP_REC) == 24, "CP_REC size");

/* Main entry point: calculation modes 1, 2, 3, 4, 5, 99 and direct task
 * words above 10000. Result 0, or 1 with a message in MSG_DE/MSG_EN. */
VAPORCALC_API int32_t VAPORCALC_CALL VAPORCALC(STEAM_REC* rec);

/* Isentropic exponent of a state. Result 0, or 1 with a message. */
VAPORCALC_API int32_t VAPORCALC_CALL B_ISEX1(ISEX_REC* rec);

/* IAPWS-IF97 isobaric heat capacity from pressure and temperature.
 * Result always 0; a state outside the range comes back with CP = 0. */
VAPORCALC_API int32_t VAPORCALC_CALL B_CP1(CP_REC* rec);

#ifdef __cplusplus
}
#endif

#endif /* VAPORCALC_H */
