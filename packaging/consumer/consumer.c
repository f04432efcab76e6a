/* A program of another project that uses the installed libraries: it is
 * built against an installed tree (through find_package or pkg-config) and
 * checks two published values, the saturation temperature at 10 bar and the
 * coarse pitch of M16. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <threadkit.h>
#include <vaporcalc.h>

int main(void) {
  STEAM_REC steam;
  memset(&steam, 0, sizeof steam);
  memset(steam.MSG_DE, ' ', sizeof steam.MSG_DE);
  memset(steam.MSG_EN, ' ', sizeof steam.MSG_EN);
  steam.MODE = 2;        /* saturation state from the gauge pressure */
  steam.P_GAUGE = 9.0;   /* 10 bar absolute */
  steam.X = 1.0;
  steam.PHASE_NO = 2;
  const int steam_rc = VAPORCALC(&steam);

  THREAD_REC thread;
  memset(&thread, 0, sizeof thread);
  memset(thread.MSG_TEXT, ' ', sizeof thread.MSG_TEXT);
  memset(thread.PIPE_SIZE, ' ', sizeof thread.PIPE_SIZE);
  memset(thread.KIND, ' ', sizeof thread.KIND);
  thread.LANG = 2;
  thread.D_NOM = 16.0f;
  const int thread_rc = GEWDATEN(&thread);

  printf("VAPORCALC: T_SAT(10 bar) = %.2f degC (result %d)\n", steam.T_SAT, steam_rc);
  printf("GEWDATEN: pitch of M16 = %.2f mm, core diameter %.3f mm (result %d)\n", thread.PITCH,
         thread.D_CORE, thread_rc);
  const int ok = steam_rc == 0 && fabs(steam.T_SAT - 179.88) < 0.005 && thread_rc == 0 && thread.PITCH == 2.0f;
  puts(ok ? "consumer: ok" : "consumer: FAILED");
  return ok ? 0 : 1;
}
