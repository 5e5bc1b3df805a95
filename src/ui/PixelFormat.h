#pragma once
// How a bitmap stores its pixels. pfDevice is the screen's own format (a device-dependent bitmap); the others are
// device-independent: 1, 4 and 8 bits index a colour table, pf15bit and pf16bit pack 5-5-5 and 5-6-5 bits,
// pf24bit holds blue, green, red bytes and pf32bit blue, green, red, alpha bytes (the 32-bit value 0xAARRGGBB).
// pfCustom is any other layout.

#include "rtl/TypeInfo.h"

namespace lx {

LX_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom)

// Bits per pixel of a device-independent format; 0 for pfDevice and pfCustom.
constexpr int BitsPerPixel(TPixelFormat format) {
    switch (format) {
        case pf1bit:
            return 1;
        case pf4bit:
            return 4;
        case pf8bit:
            return 8;
        case pf15bit:
        case pf16bit:
            return 16;
        case pf24bit:
            return 24;
        case pf32bit:
            return 32;
        default:
            return 0;
    }
}

// Bytes per row of a device-independent bitmap: rows are padded to 32 bits.
constexpr long long BytesPerScanLine(long long width, int bitsPerPixel) {
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

}  // namespace lx
