// Byte offsets, on the 32-bit target, of the fields a reader of a module's
// file follows without loading it: the gauge header list of Linkage, a
// header's name, element list and mouse list, an element's resource number.
// host/layout_checks.h holds the 32-bit records to them.
#pragma once

#include <stddef.h>

constexpr size_t POINTER32_BYTES = 4;
constexpr size_t GAUGESLINKAGE32_GAUGE_HEADER_PTR = 24;
constexpr size_t GAUGEHDR32_GAUGE_NAME = 4;
constexpr size_t GAUGEHDR32_ELEMENTS_LIST = 8;
constexpr size_t GAUGEHDR32_MOUSE_RECT = 80;
constexpr size_t ELEMENT_HEADER32_RESOURCE_ID = 4;
