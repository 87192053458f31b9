// The few Windows calls the modules make. On Windows they come from the
// system; on Linux from our stand-ins in platform/ (libgaugeplatform.so).
#pragma once

#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#else

#include <stdint.h>

#define WINAPI
#define PLATFORM_API extern "C" __attribute__((visibility("default")))

typedef int BOOL;
typedef uint32_t DWORD;
typedef struct platform_module* HMODULE;
typedef HMODULE HINSTANCE;
typedef intptr_t(WINAPI* FARPROC)(void);

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define SND_ASYNC 0x0001
#define SND_FILENAME 0x00020000

PLATFORM_API HMODULE LoadLibraryA(const char* name);
PLATFORM_API HMODULE GetModuleHandleA(const char* name);
PLATFORM_API FARPROC GetProcAddress(HMODULE module, const char* name);
PLATFORM_API BOOL FreeLibrary(HMODULE module);
PLATFORM_API BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);
// Formats at most 1024 characters including the terminating zero.
PLATFORM_API int wsprintfA(char* out, const char* format, ...);

#endif
