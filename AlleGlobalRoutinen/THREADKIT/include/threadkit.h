/*
 * THREADKIT - ISO metric and pipe thread tables, bolt, nut and tool data,
 * tightening torque factors, bolt-size and bolt-count proposals for flanges
 * and a bolt-circle fit check.
 *
 * A host fills a record, calls one entry point with the record's address and
 * reads the results from the same record. Records are packed, little-endian;
 * lengths in millimetres, angles in degrees; floats are IEEE 754 32-bit;
 * texts are fixed-width, blank-padded 8-bit characters, never terminated.
 * A flag is an int32 that selects when it equals 1.
 *
 * On 32-bit Windows the entry points use the standard call convention and
 * are exported with undecorated names. The library is not reentrant: call
 * one entry point at a time.
 */
#ifndef THREADKIT_H
#define THREADKIT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  define THREADKIT_CALL __stdcall
#  define THREADKIT_API
#elif defined(__GNUC__)
#  define THREADKIT_CALL
#  define THREADKIT_API __attribute__((visibility("default")))
#else
#  define THREADKIT_CALL
#  define THREADKIT_API
#endif

#ifdef __cplusplus
#  define THREADKIT_STATIC_ASSERT(c, m) static_assert(c, m)
extern "C" {
#else
#  define THREADKIT_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

#pragma pack(push, 1)

/* Record of GEWDATEN, 304 bytes: thread and part dimensions. */
typedef struct THREAD_REC {
  int32_t LANG;           /* 1 or 2: which message text goes to MSG_TEXT */
  char MSG_TEXT[81];      /* written only with a message: 80 characters + blank */
  char GAP_85[3];
  int32_t STATUS;         /* in: 2 = dimensions only; out: 100/101 on failure */
  float D_NOM;            /* nominal diameter; pipe threads overwrite it */
  float MU_HEAD;          /* friction coefficient under the head or nut */
  float MU_THREAD;        /* friction coefficient in the thread */
  float SPARE_1;
  float SPARE_2;
  float D_HOLE_IN;        /* clearance hole; 0 = from the chart */
  int32_t F_PIPE_A;       /* flags */
  int32_t F_PIPE_B;
  int32_t F_METRIC;
  int32_t F_STUD;
  int32_t F_WAISTED;
  int32_t F_CAP_4762;
  int32_t F_SET_4026;
  int32_t F_SET_4028;
  int32_t F_HEX_4014;
  int32_t F_HEX_4017;
  int32_t F_NUT_4032;
  int32_t F_NUT_2510;
  int32_t F_CAPNUT_2510;
  char PIPE_SIZE[6];      /* "1/8", "1 1/4", ...; blanked by metric lookups */
  char GAP_174[1];
  char KIND[2];           /* "SS" stud, "DS" reduced-shank bolt, "  " thread only */
  char GAP_177[3];
  float PITCH;            /* in: 0 or less = none given; out: the pitch used */
  float D2_INT_MIN;       /* the thirty results */
  float D2_INT_MAX;
  float D1_INT_MIN;
  float D1_INT_MAX;
  float D_EXT_MAX;
  float D_EXT_MIN;
  float D2_EXT_MAX;
  float D2_EXT_MIN;
  float D3_EXT_MAX;
  float D3_EXT_MIN;
  float D_HOLE;
  float D_BEARING;
  float D_SHANK;
  float D_FLANK;
  float D_FRICTION;
  float D_CORE;
  float D_STRESS;
  float LEAD_ANGLE;
  float THREAD_FRICTION_ANGLE;
  float HEAD_FRICTION_ANGLE;
  float TORQUE_FACTOR;
  float SW;
  float PART_STD;
  float TOOL_STD;
  float E_CORNERS;
  float SPANNER_D;
  float SOCKET_D;
  float BOLT2510_C8;
  float BOLT2510_C9;
  float SCREW_IN_LEN;
} THREAD_REC;

/* Record of GEWWAHL, 1936 bytes: bolt-size and bolt-count proposals. */
typedef struct SELECT_REC {
  int32_t LANG;           /* 1 or 2: which row list goes to ROWS */
  char SPARE_TEXT[4];
  char KIND[2];           /* "SS" studs or "DS" reduced-shank bolts */
  char GAP_10[2];
  float A_REQ;            /* required total core cross-section, mm2 */
  float D_IN_USE;         /* nominal diameter of the bolts now in use */
  float SPARE_C;
  float N_MIN;            /* smallest bolt count, and the count that ends the search */
  float D_BOLT_CIRCLE;
  float D_INNER;
  float SPARE_D;
  float L_REF;            /* reference length of the bit-31 method */
  float Z_1A;             /* load cases: factors Z, forces F, strengths K */
  float F_1;
  float K_1A;
  float F_2;
  float Z_2;
  float K_2;
  float F_3;
  float Z_3;
  float Z_1B;
  float K_1B;
  float Z_1C;
  float K_1C;
  int32_t METHOD_BITS;    /* bits 0, 1: fit checks; 28..31: count method */
  char ROWS[23][80];      /* result rows */
} SELECT_REC;

/* Record of GEWKONTROLLE, 44 bytes: bolt-circle fit check. */
typedef struct CHECK_REC {
  float D_BOLT_CIRCLE;
  float SPARE_A;
  int32_t N_BOLTS;
  float W_CORNERS;        /* outer size of the part on each bolt */
  float SPARE_B;
  float D_TOOL_A;
  float D_TOOL_B;
  float D_INNER;
  float D_TOOL_C;
  int32_t CHECK_BITS;     /* bits 0..3 select checks 1..4 */
  int32_t RESULT_BITS;    /* failure bits; only ever added */
} CHECK_REC;

#pragma pack(pop)

THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, LANG) == 0, "THREAD_REC.LANG");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, MSG_TEXT) == 4, "THREAD_REC.MSG_TEXT");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, GAP_85) == 85, "THREAD_REC.GAP_85");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, STATUS) == 88, "THREAD_REC.STATUS");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_NOM) == 92, "THREAD_REC.D_NOM");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, MU_HEAD) == 96, "THREAD_REC.MU_HEAD");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, MU_THREAD) == 100, "THREAD_REC.MU_THREAD");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, SPARE_1) == 104, "THREAD_REC.SPARE_1");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, SPARE_2) == 108, "THREAD_REC.SPARE_2");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_HOLE_IN) == 112, "THREAD_REC.D_HOLE_IN");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_PIPE_A) == 116, "THREAD_REC.F_PIPE_A");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_PIPE_B) == 120, "THREAD_REC.F_PIPE_B");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_METRIC) == 124, "THREAD_REC.F_METRIC");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_STUD) == 128, "THREAD_REC.F_STUD");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_WAISTED) == 132, "THREAD_REC.F_WAISTED");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_CAP_4762) == 136, "THREAD_REC.F_CAP_4762");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_SET_4026) == 140, "THREAD_REC.F_SET_4026");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_SET_4028) == 144, "THREAD_REC.F_SET_4028");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_HEX_4014) == 148, "THREAD_REC.F_HEX_4014");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_HEX_4017) == 152, "THREAD_REC.F_HEX_4017");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_NUT_4032) == 156, "THREAD_REC.F_NUT_4032");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_NUT_2510) == 160, "THREAD_REC.F_NUT_2510");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, F_CAPNUT_2510) == 164, "THREAD_REC.F_CAPNUT_2510");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, PIPE_SIZE) == 168, "THREAD_REC.PIPE_SIZE");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, GAP_174) == 174, "THREAD_REC.GAP_174");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, KIND) == 175, "THREAD_REC.KIND");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, GAP_177) == 177, "THREAD_REC.GAP_177");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, PITCH) == 180, "THREAD_REC.PITCH");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D2_INT_MIN) == 184, "THREAD_REC.D2_INT_MIN");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D2_INT_MAX) == 188, "THREAD_REC.D2_INT_MAX");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D1_INT_MIN) == 192, "THREAD_REC.D1_INT_MIN");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D1_INT_MAX) == 196, "THREAD_REC.D1_INT_MAX");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_EXT_MAX) == 200, "THREAD_REC.D_EXT_MAX");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_EXT_MIN) == 204, "THREAD_REC.D_EXT_MIN");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D2_EXT_MAX) == 208, "THREAD_REC.D2_EXT_MAX");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D2_EXT_MIN) == 212, "THREAD_REC.D2_EXT_MIN");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D3_EXT_MAX) == 216, "THREAD_REC.D3_EXT_MAX");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D3_EXT_MIN) == 220, "THREAD_REC.D3_EXT_MIN");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_HOLE) == 224, "THREAD_REC.D_HOLE");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_BEARING) == 228, "THREAD_REC.D_BEARING");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_SHANK) == 232, "THREAD_REC.D_SHANK");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_FLANK) == 236, "THREAD_REC.D_FLANK");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_FRICTION) == 240, "THREAD_REC.D_FRICTION");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_CORE) == 244, "THREAD_REC.D_CORE");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, D_STRESS) == 248, "THREAD_REC.D_STRESS");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, LEAD_ANGLE) == 252, "THREAD_REC.LEAD_ANGLE");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, THREAD_FRICTION_ANGLE) == 256, "THREAD_REC.THREAD_FRICTION_ANGLE");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, HEAD_FRICTION_ANGLE) == 260, "THREAD_REC.HEAD_FRICTION_ANGLE");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, TORQUE_FACTOR) == 264, "THREAD_REC.TORQUE_FACTOR");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, SW) == 268, "THREAD_REC.SW");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, PART_STD) == 272, "THREAD_REC.PART_STD");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, TOOL_STD) == 276, "THREAD_REC.TOOL_STD");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, E_CORNERS) == 280, "THREAD_REC.E_CORNERS");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, SPANNER_D) == 284, "THREAD_REC.SPANNER_D");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, SOCKET_D) == 288, "THREAD_REC.SOCKET_D");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, BOLT2510_C8) == 292, "THREAD_REC.BOLT2510_C8");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, BOLT2510_C9) == 296, "THREAD_REC.BOLT2510_C9");
THREADKIT_STATIC_ASSERT(offsetof(THREAD_REC, SCREW_IN_LEN) == 300, "THREAD_REC.SCREW_IN_LEN");
THREADKIT_STATIC_ASSERT(sizeof(THREAD_REC) == 304, "THREAD_REC size");

THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, LANG) == 0, "SELECT_REC.LANG");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, SPARE_TEXT) == 4, "SELECT_REC.SPARE_TEXT");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, KIND) == 8, "SELECT_REC.KIND");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, GAP_10) == 10, "SELECT_REC.GAP_10");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, A_REQ) == 12, "SELECT_REC.A_REQ");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, D_IN_USE) == 16, "SELECT_REC.D_IN_USE");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, SPARE_C) == 20, "SELECT_REC.SPARE_C");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, N_MIN) == 24, "SELECT_REC.N_MIN");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, D_BOLT_CIRCLE) == 28, "SELECT_REC.D_BOLT_CIRCLE");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, D_INNER) == 32, "SELECT_REC.D_INNER");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, SPARE_D) == 36, "SELECT_REC.SPARE_D");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, L_REF) == 40, "SELECT_REC.L_REF");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, Z_1A) == 44, "SELECT_REC.Z_1A");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, F_1) == 48, "SELECT_REC.F_1");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, K_1A) == 52, "SELECT_REC.K_1A");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, F_2) == 56, "SELECT_REC.F_2");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, Z_2) == 60, "SELECT_REC.Z_2");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, K_2) == 64, "SELECT_REC.K_2");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, F_3) == 68, "SELECT_REC.F_3");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, Z_3) == 72, "SELECT_REC.Z_3");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, Z_1B) == 76, "SELECT_REC.Z_1B");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, K_1B) == 80, "SELECT_REC.K_1B");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, Z_1C) == 84, "SELECT_REC.Z_1C");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, K_1C) == 88, "SELECT_REC.K_1C");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, METHOD_BITS) == 92, "SELECT_REC.METHOD_BITS");
THREADKIT_STATIC_ASSERT(offsetof(SELECT_REC, ROWS) == 96, "SELECT_REC.ROWS");
THREADKIT_STATIC_ASSERT(sizeof(SELECT_REC) == 1936, "SELECT_REC size");

THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, D_BOLT_CIRCLE) == 0, "CHECK_REC.D_BOLT_CIRCLE");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, SPARE_A) == 4, "CHECK_REC.SPARE_A");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, N_BOLTS) == 8, "CHECK_REC.N_BOLTS");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, W_CORNERS) == 12, "CHECK_REC.W_CORNERS");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, SPARE_B) == 16, "CHECK_REC.SPARE_B");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, D_TOOL_A) == 20, "CHECK_REC.D_TOOL_A");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, D_TOOL_B) == 24, "CHECK_REC.D_TOOL_B");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, D_INNER) == 28, "CHECK_REC.D_INNER");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, D_TOOL_C) == 32, "CHECK_REC.D_TOOL_C");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, CHECK_BITS) == 36, "CHECK_REC.CHECK_BITS");
THREADKIT_STATIC_ASSERT(offsetof(CHECK_REC, RESULT_BITS) == 40, "CHECK_REC.RESULT_BITS");
THREADKIT_STATIC_ASSERT(sizeof(CHECK_REC) == 44, "CHECK_REC size");

/* Thread and part dimensions. Result 0, or 1 when the lookup produced a
 * message (then, with LANG 1 or 2, MSG_TEXT holds it). */
THREADKIT_API int32_t THREADKIT_CALL GEWDATEN(THREAD_REC* rec);

/* Bolt-size and bolt-count proposals as 23 text rows. Result always 0. */
THREADKIT_API int32_t THREADKIT_CALL GEWWAHL(SELECT_REC* rec);

/* Bolt-circle fit check: failure bits added to RESULT_BITS. Result always 0. */
THREADKIT_API int32_t THREADKIT_CALL GEWKONTROLLE(CHECK_REC* rec);

#ifdef __cplusplus
}
#endif

#endif /* THREADKIT_H */
