/*
 * vaporcalc.h -- the C interface of VAPORCALC 1.0.0
 *
 * VAPORCALC computes water and steam properties after the 1967 IFC
 * Formulation for Industrial Use (IFC-67), the coefficients for sizing
 * relief devices (isentropic exponent, outflow function, pressure-medium
 * coefficient) and the isobaric heat capacity after IAPWS-IF97.
 *
 * CALLING. A host fills a record, calls one entry point with the record's
 * address and reads the results from the same record. Every entry point
 * takes exactly one argument and returns an int32: 0, or 1 when the call
 * left a message. The library allocates no memory of its own, opens nothing
 * and keeps no pointer to the record after the call. Records are packed and little-endian
 * (each offset is checked below); numbers are IEEE 754 doubles and floats
 * and two's-complement int32. Each call reads the whole record first,
 * computes on a copy and writes the record back: a field that the call does
 * not compute comes back with the value the host put there, except that
 * the last byte of every text field is set to a blank.
 *
 * UNITS. Temperature degC, pressure bar (absolute, except STEAM_REC.P_GAUGE),
 * specific volume m3/kg, specific entropy kJ/(kg K), specific enthalpy
 * kJ/kg, density kg/m3, heat capacity kJ/(kg K).
 *
 * TEXTS are fixed-width, blank-padded 8-bit characters, never terminated.
 * Bytes outside ASCII: 0xFC "u umlaut", 0xDC "U umlaut", 0xB0 degree sign
 * (as in Latin-1); 0xF3 "less or equal" (code page 437).
 *
 * MESSAGES come in pairs: German in MSG_DE, beginning "01ERROR > ", and
 * English in MSG_EN, beginning "02ERROR > ", each 80 characters used. A
 * message is present when MSG_DE is not all blanks; the result is then 1.
 *
 * RANGES of the IFC-67 calculations (VAPORCALC, B_ISEX1): temperature 1 to
 * 790 degC, absolute pressure 0.006 to 780 bar, dryness fraction 0 to 1,
 * limits included. A value outside, or not a number, ends the call with
 * "01ERROR > Temperaturbereich [   1.000 \xB0C] -> [ 790.000 \xB0C] !",
 * "...Druckbereich [   0.006 bar abs] -> [ 780.000 bar abs] !" or
 * "...Feuchtegrad 0 \xF3 x \xF3 1 !" (and their English texts). The
 * saturation line ends at the critical point, 374.15 degC and 221.2 bar.
 * B_CP1 (IAPWS-IF97) covers 0 to 2000 degC and 0.005 to 1000 bar, above
 * 800 degC up to 100 bar.
 *
 * THREADS. Every entry point may be called from any number of threads at
 * once: a call computes on working values of its own and takes no lock. A
 * record belongs to its call while the call runs (no other thread may read
 * or write it meanwhile). What the library keeps from one call to the next
 * is kept per thread: for B_CP1 the region of the thread's previous call and
 * the volume of its last region-3 state (see B_CP1). VAPORCALC and B_ISEX1 keep nothing: their
 * results depend on the record alone. Each thread sees what its own earlier
 * calls left, exactly as a single-threaded host does; a thread's first call
 * sees nothing cached, whatever other threads did before. The library
 * starts no threads.
 *
 * FLOATING POINT. Every entry point saves the caller's floating-point
 * environment, computes under the default one (round to nearest, every
 * exception masked, no flushing of denormals) and restores the caller's on
 * return: its control settings and the exception flags it had raised, and
 * none that the call raised. A host that unmasks exceptions or rounds in
 * another direction gets the same results as any other host and no trap
 * from a NaN in a record.
 *
 * WINDOWS. On 32-bit Windows the entry points use the standard call
 * convention (the callee removes the argument); on both Windows
 * architectures they are exported under their plain names ("VAPORCALC").
 */
#ifndef VAPORCALC_H
#define VAPORCALC_H

#include <stddef.h>
#include <stdint.h>

/* The version of the library (the project's version; the shared library's
 * file name and SONAME carry it too: libVAPORCALC.so.1 for major 1). The
 * major version changes only with a record or an entry point. */
#define VAPORCALC_VERSION_MAJOR 1
#define VAPORCALC_VERSION_MINOR 0
#define VAPORCALC_VERSION_PATCH 0
#define VAPORCALC_VERSION_STRING "1.0.0"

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

/* Record of VAPORCALC, 448 bytes. "in" fields are read, "out" fields are
 * written by the modes named (see VAPORCALC below); every other field comes
 * back as the host left it. Text fields are one byte wider than the
 * characters used; that last byte is set to a blank on return. */
typedef struct STEAM_REC {
  double MODE;            /* in: 1, 2, 3, 4, 5, 99, or above 10000 (direct task word); never written */
  double T;               /* degC; in: modes 1, 3, 4; out: modes 2, 5, 99 */
  double P_GAUGE;         /* bar gauge, in: modes 2, 3, 5, 99 (P_ABS = P_GAUGE + 1.0);
                             direct mode: bar absolute; never written */
  double X;               /* dryness fraction 0 ... 1 (checked in modes 1, 2, 3, 5, 99); in: modes
                             1, 2, 3 (a two-phase state is mixed by it); out: modes 5 and 99
                             for a two-phase state, mode 99 also 1 or 0 for saturated steam or
                             water beside the saturation line */
  char MSG_DE[81];        /* out: German message or blanks, 80 characters used */
  char MSG_EN[81];        /* out: English message or blanks, 80 characters used */
  char REGION_TEXT[81];   /* out: sub-region of the last step: "Bereich 1" ... "Bereich 4",
                             "Bereich 1,2", "Bereich 3,4" (two-phase bands), ...; 80 used;
                             blank after modes 4 and 5 */
  char GAP_275[5];        /* neither read nor written */
  double P_ABS;           /* bar absolute; out: P_GAUGE + 1.0 (mode 1: P_SAT; mode 4: the pressure
                             found; direct mode: P_GAUGE) */
  double P_SAT;           /* bar absolute, out: saturation pressure at T (T up to 374.15 degC) */
  double V_VAP;           /* saturated vapour: volume, entropy, enthalpy; out for a two-phase
                             state in modes 1, 2, 3, 99 */
  double S_VAP;
  double H_VAP;
  double V_LIQ;           /* saturated liquid: the same */
  double S_LIQ;
  double H_LIQ;
  double T_SAT;           /* degC, out: saturation temperature at the pressure (mode 2; modes 5
                             and 99 below the critical pressure) */
  double V;               /* out: the state's volume, entropy, enthalpy (modes 1, 2, 3, 99; */
  double S;               /*   H in: modes 5 and 99; mode 99 returns the recomputed H) */
  double H;
  double RHO_VAP;         /* out (modes 1, 2, 3, 99): densities 1/V_VAP, 1/V_LIQ, 1/V, each 0
                             for a zero volume */
  double RHO_LIQ;
  double RHO;
  char WET_TEXT[5];       /* out (modes 3, 99): "JA  " two-phase, "NEIN" otherwise; 4 used */
  char GAP_405[3];        /* neither read nor written */
  double KAPPA;           /* out: isentropic exponent (modes 1 and 2; 3 and 99 for steam) */
  char PHASE_TEXT[13];    /* out (modes 3, 4, 5, 99): "Wasser      ", "Sattdampf   ",
                             "\xDC" "berh. Dampf"; 12 used */
  char GAP_429[3];        /* neither read nor written */
  int32_t PHASE_NO;       /* out with PHASE_TEXT: 4 water, 2 saturated, 3 superheated steam;
                             in: modes 1 and 2 compute no phase and hand it to the diagram:
                             2 (or 6) gives PMC for saturated steam, 3 for superheated steam,
                             any other value leaves PMC as passed (below 2 bar rescaled) */
  float PMC_PSI;          /* out with KAPPA: pressure-medium coefficient from PSI, mm2 bar h/kg */
  float PMC;              /* out with KAPPA: pressure-medium coefficient from the diagram,
                             mm2 bar h/kg; 0 for a state outside the diagram */
  float PSI;              /* out with KAPPA: outflow function at a back pressure of 1.0 bar
                             absolute (0.01 when P_ABS is not above it) */
} STEAM_REC;

/* Record of B_ISEX1, 200 bytes. */
typedef struct ISEX_REC {
  char MSG_DE[81];        /* out: German message or blanks, 80 characters used */
  char MSG_EN[81];        /* out: English message or blanks, 80 characters used */
  char GAP_162[6];        /* neither read nor written */
  double T;               /* in: temperature, degC, 1 ... 790 */
  double P;               /* in: absolute pressure, bar, 0.006 ... 780 */
  double X;               /* in: dryness fraction 0 ... 1 (two-phase states are mixed by it) */
  double KAPPA;           /* out: isentropic exponent; written only on success */
} ISEX_REC;

/* Record of B_CP1, 24 bytes. */
typedef struct CP_REC {
  double P;               /* in: absolute pressure, bar */
  double T;               /* in: temperature, degC */
  double CP;              /* out: isobaric heat capacity, kJ/(kg K); 0.0 outside the range */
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

/* VAPORCALC: a steam state from two given quantities, by MODE:
 *
 *   MODE  given         computes
 *   1     T, X          saturation state at T: P_SAT, P_ABS = P_SAT, V, S, H,
 *                       relief coefficients
 *   2     P_GAUGE, X    saturation state at P_ABS: T_SAT, T = T_SAT, P_SAT, V, S, H,
 *                       relief coefficients
 *   3     P_GAUGE, T, X phase, V, S, H, WET_TEXT, densities; for steam
 *                       (PHASE_NO 2 or 3) the relief coefficients
 *   4     T, V          P_ABS (pressure from temperature and volume), phase
 *   5     P_GAUGE, H    T, X (two-phase), T_SAT, phase
 *   99    P_GAUGE, H    as 5, then V, S and the recomputed H, WET_TEXT,
 *                       densities and, for steam, the relief coefficients
 *
 * Two-phase states (within 0.1 % of the saturation pressure) are mixed from
 * both saturated phases by X, and V_VAP ... H_LIQ are written. The relief
 * coefficients are KAPPA (the isentropic exponent, as B_ISEX1), PSI (the
 * outflow function at a back pressure of 1.0 bar absolute), PMC_PSI =
 * 0.6211 * sqrt(V * P_ABS) / PSI and PMC (the diagram value); the required
 * flow area of a relief device is A0 = PMC * q_m / (alpha_w * P_ABS) in mm2
 * for a mass flow q_m in kg/h and a discharge coefficient alpha_w.
 *
 * MODE above 10000: direct mode. The task word MODE - 10000 (truncated
 * toward zero) goes to the state driver once, with P_ABS = P_GAUGE (no 1 bar
 * added); only its lowest set bit of 1, 2, 4, ..., 4096 is served: 1 P_SAT
 * from T, 2 T_SAT from P, 4 phase, 8 V, 32 P from T and V, 64 S, 512 H
 * (from P, T, X), 1024 T and X from P and H; 16, 128, 256, 2048 and 4096
 * fail with "01ERROR > Noch nicht verf\xFCgbar !". No densities and no
 * relief coefficients follow. A MODE of 10000 or less that is none of the
 * modes above computes nothing and returns 0.
 *
 * Returns 0, or 1 with a message in MSG_DE and MSG_EN when a step failed;
 * the steps before it keep their results, the later ones are not run. It
 * fails when a given value lies outside its range (X is checked in modes 1,
 * 2, 3, 5 and 99 even where it is a result), when mode 1 is given more than
 * 374.15 degC ("01ERROR > Max. Temperatur [ 374.15 \xB0C]") or mode 2 more than
 * 221.2 bar absolute ("01ERROR > Max. Druck [ 221.2 bar abs]"), when the
 * volume or enthalpy of modes 4, 5 and 99 belongs to no state
 * ("01ERROR > Eingabe ung\xFCltig !"; in mode 99 also when the recomputed
 * enthalpy is more than 1 kJ/kg from the given one), or when the isentropic
 * exponent's search fails (see B_ISEX1). A state outside the pressure-medium
 * diagram is no failure: PMC is 0 (in mode 99 also PSI and PMC_PSI). */
VAPORCALC_API int32_t VAPORCALC_CALL VAPORCALC(STEAM_REC* rec);

/* B_ISEX1: the isentropic exponent kappa = -(v/p) (dp/dv) at constant entropy
 * of the state T, P, X, as a finite difference between the states on the
 * isentrope at P +- 0.1 % (one-sided where the other side would leave the
 * ranges or the phase; on the saturation line the reference pressure is
 * lowered by 0.001 bar until one side lies in one phase).
 * Returns 0 with KAPPA written, or 1 with a message and KAPPA as passed:
 * a value outside its range (also the lowered reference pressure below
 * 0.006 bar), or a search that did not converge
 * ("01ERROR > Endlosschleife in Subroutine B_ISEX [n]!"). MSG_DE and MSG_EN
 * are not read; they come back blank after a successful call. */
VAPORCALC_API int32_t VAPORCALC_CALL B_ISEX1(ISEX_REC* rec);

/* B_CP1: the isobaric heat capacity after IAPWS-IF97 (regions 1, 2, 3 and
 * region 5 of the first, 1997 edition) from P and T. Range: 0.005 to 1000
 * bar and 0 to 2000 degC, above 800 degC only up to 100 bar; outside it, for
 * a NaN, and for a region-3 state without a stable density CP is 0.0.
 * Returns 0 always.
 * Kept per thread: a call within 1e-6 MPa and 1e-6 K of the calling thread's
 * previous call takes that call's region, even across a region boundary, and
 * a region-3 state within 1e-6 MPa and 1e-6 K of the thread's last region-3
 * state takes its volume; so the result may depend on the thread's earlier
 * calls in that neighbourhood. */
VAPORCALC_API int32_t VAPORCALC_CALL B_CP1(CP_REC* rec);

#ifdef __cplusplus
}
#endif

#endif /* VAPORCALC_H */
