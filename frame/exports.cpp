// The two records every module exports, and the library entry point.
#include "frame/module.h"
#include "platform/windows_api.h"

#if defined(_WIN32)
#define FRAME_EXPORT  // exported through the module's .def file
#else
#define FRAME_EXPORT __attribute__((visibility("default")))
#endif

static void HOSTCALL module_init(void) {}
static void HOSTCALL module_deinit(void) {}

extern "C" {

FRAME_EXPORT constinit GAUGESLINKAGE Linkage = {
    .ModuleID = GAUGE_MODULE_ID,
    .ModuleInit = module_init,
    .ModuleDeinit = module_deinit,
    .ModuleFlags = 0,
    .ModulePriority = 0,
    .ModuleVersion = GAUGE_LINKAGE_VERSION,
    .gauge_header_ptr = {&gauge_header, nullptr},
};

// The host puts its PANELS table into the first entry before any service.
FRAME_EXPORT constinit GAUGESIMPORT ImportTable = {
    .PANELSentry = {.fnID = PANELS_IMPORT_ID, .fnptr = nullptr},
    .nullentry = {.fnID = 0, .fnptr = nullptr},
};

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#endif
}
