#pragma once
// Mapping colours to a palette with error diffusion: a colour lookup answers the palette entry for a colour, a
// dither engine walks the rows in serpentine order and spreads each pixel's error over the pixels still to come.

#include <array>
#include <vector>

#include "imaging/ColorBlend.h"

namespace lx {

class TQuantizer;

class TColorLookup {
public:
    virtual ~TColorLookup() = default;
    // The palette index for a colour, and the palette colour's channels.
    virtual int FindColor(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) = 0;
};

// Answers through a quantizer's palette (not owned).
class TOctreeColorLookup final : public TColorLookup {
public:
    explicit TOctreeColorLookup(TQuantizer& sourceQuantizer) : sourceQuantizer_(sourceQuantizer) {}
    int FindColor(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) override;

private:
    TQuantizer& sourceQuantizer_;
};

class TDitherEngine {
public:
    TDitherEngine(TColorLookup& colorLookup, int width) : colorLookup_(colorLookup), width_(width) {}
    virtual ~TDitherEngine() = default;

    // The palette index for the pixel at Column() of the current row; moves Column() one step in Direction().
    virtual int DitherPixel(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) = 0;
    // Turns to the next row, in the opposite direction.
    virtual void StartNextRow();

    int Width() const { return width_; }
    int Direction() const { return direction_; }
    int Column() const { return column_; }
    bool InRow() const { return column_ >= 0 && column_ < width_; }

protected:
    TColorLookup& colorLookup_;
    int width_;
    int direction_ = 1;
    int column_ = 0;
};

// Error diffusion over the current row and the two below it, two columns either side. Each of the nine error rows
// (three channels, three rows) has two guard cells at each end, so errors pushed past an edge need no test.
class T5by3Ditherer : public TDitherEngine {
public:
    T5by3Ditherer(TColorLookup& colorLookup, int width);

    int DitherPixel(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) override;
    void StartNextRow() override;

protected:
    // Spreads one channel's error; the cells are those of the current column, in the current row and the two
    // rows after it; offsets follow Direction().
    virtual void SpreadError(int* current, int* next, int* afterNext, int error) = 0;

    int divisor_ = 1;

private:
    static constexpr int kGuard = 2;
    // [channel][0 current, 1 next, 2 after next]
    std::array<std::array<std::vector<int>, 3>, 3> rows_;
    int cell_ = kGuard;  // the current column's cell in every error row
};

// Stucki's weights, 42 in all: 8 4 to the right; 2 4 8 4 2 below; 1 2 4 2 1 two rows below.
class TStuckiDitherer final : public T5by3Ditherer {
public:
    TStuckiDitherer(TColorLookup& colorLookup, int width) : T5by3Ditherer(colorLookup, width) { divisor_ = 42; }

protected:
    void SpreadError(int* current, int* next, int* afterNext, int error) override;
};

}  // namespace lx
