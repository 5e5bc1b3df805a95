/*
 * Converts between double and the ten stored bytes by splitting a value into sign, exponent and
 * mantissa. Bytes are built and read with shifts, so the host's byte order does not matter.
 */
#include <cmath>
#include <cstring>

#include "rtl/Filer.h"

namespace lx {

// Layout of the 80-bit format: 64-bit mantissa with an explicit integer bit, then 15 bits of exponent (bias 16383)
// and the sign bit, little-endian.
void DoubleToExtended(double value, std::uint8_t bytes[10]) {
    std::uint64_t mantissa = 0;
    std::uint16_t exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        mantissa = 0xC000000000000000ull;
        exponent = 0x7FFF;
    } else if (std::isinf(value)) {
        mantissa = 0x8000000000000000ull;
        exponent = 0x7FFF;
    } else if (value != 0) {
        int exp2 = 0;
        const double fraction = std::frexp(std::fabs(value), &exp2);  // in [0.5, 1)
        // The fraction's leading one lands on bit 63, the explicit integer bit. For 1.0, frexp
        // gives 0.5 and exp2 1, so the mantissa is 0x8000000000000000 and the exponent 16383.
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        exponent = static_cast<std::uint16_t>(exp2 - 1 + 16383);
    }
    if (negative) exponent |= 0x8000;
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(exponent);
    bytes[9] = static_cast<std::uint8_t>(exponent >> 8);
}

double ExtendedToDouble(const std::uint8_t bytes[10]) {
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i) mantissa |= std::uint64_t(bytes[i]) << (8 * i);
    const int signExp = bytes[8] | (bytes[9] << 8);
    const bool negative = (signExp & 0x8000) != 0;
    const int exponent = signExp & 0x7FFF;
    double value;
    // With the top exponent, shifting out the integer bit tells NaN (bits left) from infinity.
    // Otherwise the mantissa counts as a whole number, hence the further 63 taken from the
    // exponent.
    if (exponent == 0x7FFF)
        value = (mantissa << 1) ? std::nan("") : INFINITY;
    else if (mantissa == 0)
        value = 0;
    else
        value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    // Negating a zero keeps its sign too.
    return negative ? -value : value;
}

}  // namespace lx
