// Products the callouts compare with their limits.
#pragma once

#include "host/types.h"

// A product the callouts compare, rounded to FLOAT64 before the
// comparison: the 32-bit build multiplies on the x87 stack, which keeps
// more bits until the value is stored.
inline FLOAT64 product(FLOAT64 a, FLOAT64 b)
{
    volatile FLOAT64 stored = a * b;
    return stored;
}

inline FLOAT64 feet(FLOAT64 metres)
{
    return product(metres, 3.2808);
}
