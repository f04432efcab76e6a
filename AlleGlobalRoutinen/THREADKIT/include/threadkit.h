/*
 * threadkit.h -- the C interface of THREADKIT 1.0.0
 *
 * THREADKIT holds the tables of ISO metric threads (M5 to M1000, coarse and
 * fine pitches with their tolerances), of Whitworth-form pipe threads (1/8 to
 * 6), of bolts, screws, nuts and tools, and computes from them thread and
 * part dimensions, tightening torque factors, bolt-size and bolt-count
 * proposals for flanges and a bolt-circle fit check.
 *
 * CALLING. A host fills a record, calls one entry point with the record's
 * address and reads the results from the same record. Every entry point
 * takes exactly one argument and returns an int32. The library allocates
 * no memory of its own, opens nothing and keeps no pointer to the record
 * after the call.
 * Records are packed and little-endian (each offset is checked below);
 * floats are IEEE 754 32-bit, integers two's-complement int32. Lengths are
 * millimetres, angles degrees. Texts are fixed-width, blank-padded 8-bit
 * characters, never terminated (one byte outside ASCII: 0x81 "u umlaut",
 * code page 850, in a GEWWAHL row note). A flag is an int32 that selects when it
 * equals 1 (any other value does not select). Fields marked "in" are read,
 * "out" written; spare and gap fields are neither used nor written.
 *
 * MESSAGES of GEWDATEN are German texts beginning "E:" ("E:Gewinde < M5
 * oder > M1000 nicht vorgesehen", "E:Steigung nicht vorgesehen", ...).
 * GEWWAHL and GEWKONTROLLE have no messages: they answer with "FREI" rows
 * and failure bits.
 *
 * THREADS. Every entry point may be called from any number of threads at
 * once: a call computes on working values of its own and takes no lock. A
 * record belongs to its call while the call runs (no other thread may read
 * or write it meanwhile). What the library keeps from one call to the next
 * is kept per thread: the thirty results of GEWDATEN (see GEWDATEN). GEWWAHL and GEWKONTROLLE keep nothing: their results depend on
 * the record alone. Each thread sees what its own earlier calls left,
 * exactly as a single-threaded host does; a thread's first call sees all
 * results 0, whatever other threads did before. The library starts no
 * threads.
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
 * architectures they are exported under their plain names ("GEWDATEN").
 */
#ifndef THREADKIT_H
#define THREADKIT_H

#include <stddef.h>
#include <stdint.h>

/* The version of the library (the project's version; the shared library's
 * file name and SONAME carry it too: libTHREADKIT.so.1 for major 1). The
 * major version changes only with a record or an entry point. */
#define THREADKIT_VERSION_MAJOR 1
#define THREADKIT_VERSION_MINOR 0
#define THREADKIT_VERSION_PATCH 0
#define THREADKIT_VERSION_STRING "1.0.0"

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

/* Record of GEWDATEN, 304 bytes: thread and part dimensions. The pitch and
 * the thirty results (offset 180 on) are written at every call. */
typedef struct THREAD_REC {
  int32_t LANG;           /* in: 1 or 2, which of the lookup's two message texts goes to
                             MSG_TEXT (they differ only for the DIN 2510 cap nut) */
  char MSG_TEXT[81];      /* out: written only with a message and LANG 1 or 2: 80 characters
                             and a blank */
  char GAP_85[3];
  int32_t STATUS;         /* in: 2 = dimensions only (no lead, friction and torque results);
                             out: 100 (no such thread or size) or 101 (no such pitch or kind)
                             on those failures, else as given */
  float D_NOM;            /* in: nominal diameter, 5 ... 1000 (the chart row of its whole
                             millimetres); out for pipe threads: their major diameter */
  float MU_HEAD;          /* in: friction coefficient under the head or nut */
  float MU_THREAD;        /* in: friction coefficient in the thread */
  float SPARE_1;
  float SPARE_2;
  float D_HOLE_IN;        /* in: clearance hole; 0 = from the chart */
  int32_t F_PIPE_A;       /* in, flags: pipe thread, first or second kind (by PIPE_SIZE) */
  int32_t F_PIPE_B;
  int32_t F_METRIC;       /* in, flag: metric thread limits wanted */
  int32_t F_STUD;         /* in, part flags: stud bolt */
  int32_t F_WAISTED;      /*   reduced-shank bolt (thread data of DIN 2510) */
  int32_t F_CAP_4762;     /*   hexagon socket head cap screw ISO 4762 */
  int32_t F_SET_4026;     /*   hexagon socket set screw, flat point, ISO 4026 */
  int32_t F_SET_4028;     /*   hexagon socket set screw, dog point, ISO 4028 */
  int32_t F_HEX_4014;     /*   hexagon head bolt ISO 4014 */
  int32_t F_HEX_4017;     /*   hexagon head screw ISO 4017 */
  int32_t F_NUT_4032;     /*   hexagon nut ISO 4032 */
  int32_t F_NUT_2510;     /*   nut DIN 2510 */
  int32_t F_CAPNUT_2510;  /*   cap nut DIN 2510 */
  char PIPE_SIZE[6];      /* in: pipe size "1/8", "1 1/4", ... "6", left-aligned; blanked by
                             metric lookups */
  char GAP_174[1];
  char KIND[2];           /* in: "SS" stud, "DS" reduced-shank bolt, "  " thread only */
  char GAP_177[3];
  float PITCH;            /* in: 0 or less = none given; out: the pitch used (after a failure
                             the given pitch, 0 for none) */
  /* out, the thirty results; one that the lookup's path does not compute is
   * the value the calling thread's most recent lookup left (0 at first): */
  float D2_INT_MIN;       /* pitch diameter of the internal thread, smallest, largest */
  float D2_INT_MAX;
  float D1_INT_MIN;       /* minor diameter of the internal thread, smallest, largest */
  float D1_INT_MAX;
  float D_EXT_MAX;        /* major diameter of the external thread, largest, smallest */
  float D_EXT_MIN;
  float D2_EXT_MAX;       /* pitch diameter of the external thread, largest, smallest */
  float D2_EXT_MIN;
  float D3_EXT_MAX;       /* minor diameter of the external thread, largest, smallest */
  float D3_EXT_MIN;
  float D_HOLE;           /* clearance hole */
  float D_BEARING;        /* bearing diameter under the head or nut */
  float D_SHANK;          /* reduced shank diameter */
  float D_FLANK;          /* mean flank diameter */
  float D_FRICTION;       /* mean friction diameter under the head or nut */
  float D_CORE;           /* core diameter for sizing (d3 min; the shank of a reduced-shank bolt) */
  float D_STRESS;         /* stress diameter */
  float LEAD_ANGLE;       /* lead angle, degrees */
  float THREAD_FRICTION_ANGLE; /* friction angle in the thread, degrees */
  float HEAD_FRICTION_ANGLE;   /* friction angle under the head or nut, degrees */
  float TORQUE_FACTOR;    /* tightening torque per preload, mm (N mm per N) */
  float SW;               /* width across flats */
  float PART_STD;         /* standard number of the part (4032, ...) */
  float TOOL_STD;         /* standard number of the spanner or key (838, ...) */
  float E_CORNERS;        /* width across corners, 1.1547 * SW */
  float SPANNER_D;        /* ring spanner head diameter (ISO 4762: second counterbore) */
  float SOCKET_D;         /* socket outer diameter (ISO 4762: first counterbore) */
  float BOLT2510_C8;      /* reduced-shank bolt DIN 2510: columns 8 and 9 of its table */
  float BOLT2510_C9;
  float SCREW_IN_LEN;     /* screw-in length */
} THREAD_REC;

/* Record of GEWWAHL, 1936 bytes: bolt-size and bolt-count proposals. The
 * forces and strengths enter only as F / (n * K), an area in mm2: any units
 * whose ratio is one. */
typedef struct SELECT_REC {
  int32_t LANG;           /* in: 1 or 2 writes ROWS (the same rows); any other value leaves
                             ROWS as given */
  char SPARE_TEXT[4];
  char KIND[2];           /* in: "SS" studs (candidates M6 ... M68) or "DS" reduced-shank
                             bolts (M12 ... M72) */
  char GAP_10[2];
  float A_REQ;            /* in: required total core cross-section, mm2 (area method) */
  float D_IN_USE;         /* in: nominal diameter of the bolts now in use (its row is noted) */
  float SPARE_C;
  float N_MIN;            /* in: smallest bolt count; a candidate reaching exactly this count
                             ends the search */
  float D_BOLT_CIRCLE;    /* in: bolt circle diameter */
  float D_INNER;          /* in: inner diameter the nuts and tools must clear (radial check) */
  float SPARE_D;
  float L_REF;            /* in: reference length of the bit-31 method (reduced-shank bolts) */
  float Z_1A;             /* in, load case 1: factor and strength for the first, second and */
  float F_1;              /*   third strength (K_1B, K_1C 0 = none); F_1 its bolt force */
  float K_1A;
  float F_2;              /* in, load case 2: force, factor, strength (K_2 also for case 3) */
  float Z_2;
  float K_2;
  float F_3;              /* in, load case 3: force, factor */
  float Z_3;
  float Z_1B;
  float K_1B;
  float Z_1C;
  float K_1C;
  int32_t METHOD_BITS;    /* in: bit 0 neighbour fit check, bit 1 radial check; the count method
                             is the first set of bit 29 (area), 30, 31, 28 (load cases) */
  char ROWS[23][80];      /* out: one row per candidate, " 16   M 20 x 2.50   " + note, or
                             "FREI" where the candidate does not qualify */
} SELECT_REC;

/* Record of GEWKONTROLLE, 44 bytes: bolt-circle fit check. */
typedef struct CHECK_REC {
  float D_BOLT_CIRCLE;    /* in: bolt circle diameter */
  float SPARE_A;
  int32_t N_BOLTS;        /* in: number of bolts on the circle */
  float W_CORNERS;        /* in: outer size of the part on each bolt (width across corners) */
  float SPARE_B;
  float D_TOOL_A;         /* in: first tool diameter (a socket, say) */
  float D_TOOL_B;         /* in: second tool diameter (a ring spanner, say) */
  float D_INNER;          /* in: inner diameter to be cleared */
  float D_TOOL_C;         /* in: a further diameter (check 4) */
  int32_t CHECK_BITS;     /* in: bits 0 ... 3 select checks 1 ... 4 */
  int32_t RESULT_BITS;    /* in/out: failure bits, only ever added (clear it before a check):
                             2 any failure; check 1: 64 part, 128 tool B, 256 tool A beside the
                             neighbour; checks 1, 2: 512 D_TOOL_B is 0, 2048 D_TOOL_A is 0;
                             check 2: 8192 part, 16384 tool B, 32768 tool A toward D_INNER;
                             check 3: 65536 part, 131072 tool B, 524288 tool A wider than the
                             chord, 262144 D_TOOL_B, 1048576 D_TOOL_A 0 or less; check 4:
                             67108864 D_TOOL_C wider than the chord */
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

/* GEWDATEN: the dimensions of a thread and of the part that carries it.
 * A metric lookup takes the chart row of D_NOM (5 ... 1000 mm) with PITCH
 * (or the coarse pitch), KIND and the part flags; a pipe lookup (F_PIPE_A or
 * F_PIPE_B) takes PIPE_SIZE. A metric lookup with KIND not blank ("SS",
 * "DS") and STATUS other than 2, and every pipe lookup, also computes the
 * lead angle, the friction angles from MU_HEAD and MU_THREAD and
 * TORQUE_FACTOR = D_FLANK/2 tan(lead + thread friction angle) +
 * D_FRICTION/2 tan(head friction angle); a pipe lookup computes no
 * D_FRICTION and takes the one the thread's previous lookup left.
 * Returns 0, or 1 when the request names no thread, pitch, kind or part of
 * the tables: then MSG_TEXT holds the message (for LANG 1 or 2), STATUS is
 * 100 or 101 where the failure carries one, and no result is computed.
 * Kept per thread: the thirty results. Every call writes all of them and
 * PITCH to the record; a result that the lookup's path does not compute
 * (a failed lookup computes none) comes back as the calling thread's most
 * recent call that did compute it left it, 0 before any. So a host that
 * relies on such a value must make the earlier call in the same thread. */
THREADKIT_API int32_t THREADKIT_CALL GEWDATEN(THREAD_REC* rec);

/* GEWWAHL: bolt proposals for a flange. For each candidate diameter of the
 * KIND's list (but M6) it finds the bolt count the method needs (area: the
 * even count whose core sections give A_REQ; load cases: the smallest even
 * count from N_MIN on whose core diameter carries the forces), raises it
 * until 360/n is a whole or half degree, runs the fit checks METHOD_BITS
 * selects and writes a row; it stops after a candidate whose count is
 * exactly N_MIN. With another KIND, or no count method, every row is
 * "FREI". Every call starts afresh. Returns 0 always. */
THREADKIT_API int32_t THREADKIT_CALL GEWWAHL(SELECT_REC* rec);

/* GEWKONTROLLE: whether the part and the tools fit on the bolt circle. The
 * selected checks (1: beside the neighbouring bolt, 2: toward D_INNER, 3 and
 * 4: each diameter against the chord D_BOLT_CIRCLE sin(pi/N_BOLTS)) add
 * failure bits to RESULT_BITS, and bit 1 (value 2) with any of them; nothing
 * is cleared. Returns 0 always. */
THREADKIT_API int32_t THREADKIT_CALL GEWKONTROLLE(CHECK_REC* rec);

#ifdef __cplusplus
}
#endif

#endif /* THREADKIT_H */
