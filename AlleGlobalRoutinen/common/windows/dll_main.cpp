// Entry point of the Windows DLLs: on load the library only switches off the
// thread attach and detach notifications it has no use for; nothing is done
// at unload.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  return TRUE;
}
