/* A program of another project that links the two libraries: the saturation
 * temperature at 10 bar (179.88 degC) and the coarse pitch of M16 (2 mm),
 * both published values. The exit status says what came back: 0 both right,
 * 1 VAPORCALC reported a message, 2 a wrong temperature, 3 GEWDATEN reported
 * a message, 4 a wrong pitch.
 *
 * It uses nothing from a C library, so the same source builds everywhere the
 * libraries ship: against the installed tree or the Debian packages (through
 * find_package or pkg-config), and against the Windows zip with mingw-w64 gcc
 * or with clang for the Microsoft ABI without the Microsoft C runtime (main
 * is then the entry point: lld-link /entry:main). */
#include <threadkit.h>
#include <vaporcalc.h>

#if defined(_MSC_VER)
/* The Microsoft C runtime defines this marker of floating-point use. */
int _fltused;
#endif

/* Static records: every field starts at zero. */
static STEAM_REC steam;
static THREAD_REC thread;

static void blank(char* text, int size) {
  for (int i = 0; i < size; ++i) text[i] = ' ';
}

int main(void) {
  blank(steam.MSG_DE, sizeof steam.MSG_DE);
  blank(steam.MSG_EN, sizeof steam.MSG_EN);
  steam.MODE = 2;        /* saturation state from the gauge pressure */
  steam.P_GAUGE = 9.0;   /* bar: 10 bar absolute */
  steam.X = 1.0;
  steam.PHASE_NO = 2;
  if (VAPORCALC(&steam) != 0) return 1;
  if (!(steam.T_SAT > 179.875 && steam.T_SAT < 179.885)) return 2;

  blank(thread.MSG_TEXT, sizeof thread.MSG_TEXT);
  blank(thread.PIPE_SIZE, sizeof thread.PIPE_SIZE);
  blank(thread.KIND, sizeof thread.KIND);
  thread.LANG = 2;
  thread.D_NOM = 16.0f;  /* M16 */
  if (GEWDATEN(&thread) != 0) return 3;
  if (thread.PITCH != 2.0f) return 4;
  return 0;
}
