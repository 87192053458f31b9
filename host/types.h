// Scalar types and calling convention of the host's panel interface.
#pragma once

#include <stdint.h>

// Every routine the host calls, and every PANELS operation, pops its own
// arguments on 32-bit Windows. Elsewhere the attribute means nothing.
#if defined(_WIN32) && !defined(_WIN64)
#define HOSTCALL __stdcall
#else
#define HOSTCALL
#endif

typedef int32_t ID;
typedef int32_t ENUM;
typedef int32_t FLAGS;
typedef int32_t BOOL32;
typedef int32_t SINT32;
typedef int32_t PIXEL;
typedef uint32_t UINT32;
typedef uint32_t VAR32;
typedef uint32_t FLAGS32;
typedef uint32_t ID32;
typedef uint16_t UINT16;
typedef int16_t SINT16;
typedef uint8_t UINT8;
typedef double FLOAT64;
typedef float FLOAT32;
typedef uint32_t COLORREF32;
typedef SINT32 ERR;

struct PIXPOINT {
    PIXEL x;
    PIXEL y;
};

struct PIXBOX {
    PIXEL x;
    PIXEL y;
    PIXEL size_x;
    PIXEL size_y;
};

// Four pointers to host images: final, source and two reserved.
struct IMAGE_SET {
    void* final;
    void* source;
    void* reserved1;
    void* reserved2;
};

// Eight bytes; the 32-bit views overlay the low four bytes (little endian).
union UNIVERSAL_VAR {
    FLOAT64 n;
    BOOL32 b;
    ENUM e;
    FLAGS f;
    UINT32 d;  // binary-coded decimal
    UINT32 o;  // octal
    void* p;
};

constexpr COLORREF32 rgb(unsigned r, unsigned g, unsigned b)
{
    return (COLORREF32)(r | (g << 8) | (b << 16));
}
