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

// kernel32: libraries the host provides by name (GaugeSound), counted
// references. The name is matched without case and without ".dll"; paths
// are not searched.
PLATFORM_API HMODULE LoadLibraryA(const char* name);
// kernel32: a library already loaded; takes no reference.
PLATFORM_API HMODULE GetModuleHandleA(const char* name);
// kernel32: an export by its name (modules ask by name only).
PLATFORM_API FARPROC GetProcAddress(HMODULE module, const char* name);
// kernel32: drops one reference; the library goes at zero.
PLATFORM_API BOOL FreeLibrary(HMODULE module);
// winmm: hands the request to the host, which keeps the one-sound-at-a-time
// rule. Ignored: the module argument and every flag but SND_FILENAME (a null
// or non-file sound stops the one playing).
PLATFORM_API BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);
// user32: integers, characters and strings, no floating point; at most 1024
// characters including the terminating zero, as Windows has it.
PLATFORM_API int wsprintfA(char* out, const char* format, ...);

#endif
