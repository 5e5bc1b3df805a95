/*
 * Turns pixels into palette indexes and pushes each pixel's colour error onto pixels not yet
 * visited. The error rows hold weighted sums, which DitherPixel divides by divisor_ only when it
 * reads a cell. A caller passes width_ pixels per row, then calls StartNextRow, which reverses the
 * direction and moves the error rows up.
 */
#include "imaging/Dither.h"

#include <algorithm>

#include "imaging/Quantizer.h"

namespace lx {

int TOctreeColorLookup::FindColor(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) {
    // Each channel must lie in 0..255, or its bits would spill into its neighbour; DitherPixel
    // clamps before calling.
    const TPixel pixel =
        0xFF000000u | static_cast<TPixel>(red) << 16 | static_cast<TPixel>(green) << 8 | static_cast<TPixel>(blue);
    TPixel colour = 0;
    const int index = sourceQuantizer_.PaletteIndexOf(pixel, colour);
    outRed = static_cast<int>(colour >> 16 & 0xFF);
    outGreen = static_cast<int>(colour >> 8 & 0xFF);
    outBlue = static_cast<int>(colour & 0xFF);
    return index;
}

void TDitherEngine::StartNextRow() {
    direction_ = -direction_;
    column_ = direction_ > 0 ? 0 : width_ - 1;
}

T5by3Ditherer::T5by3Ditherer(TColorLookup& colorLookup, int width) : TDitherEngine(colorLookup, width) {
    for (auto& channel : rows_) {
        for (auto& row : channel) row.assign(static_cast<std::size_t>(std::max(width, 0) + 2 * kGuard), 0);
    }
}

int T5by3Ditherer::DitherPixel(int red, int green, int blue, int& outRed, int& outGreen, int& outBlue) {
    const int half = divisor_ / 2;
    // Integer division truncates toward zero, so an error of -22 corrects by 0 and -64 by -1.
    const auto correct = [&](int channel, int value) {
        return std::clamp(value + (rows_[channel][0][cell_] + half) / divisor_, 0, 255);
    };
    const int corrected[3] = {correct(0, red), correct(1, green), correct(2, blue)};
    const int index = colorLookup_.FindColor(corrected[0], corrected[1], corrected[2], outRed, outGreen, outBlue);
    const int found[3] = {outRed, outGreen, outBlue};
    for (int channel = 0; channel < 3; ++channel) {
        auto& rows = rows_[channel];
        // The error is taken from the clamped value, so what clamping cut off is not carried on.
        SpreadError(&rows[0][cell_], &rows[1][cell_], &rows[2][cell_], corrected[channel] - found[channel]);
    }
    column_ += direction_;
    cell_ += direction_;
    return index;
}

void T5by3Ditherer::StartNextRow() {
    for (auto& rows : rows_) {
        // The spent row becomes the after-next row, so it must hold zeros before new errors are
        // added.
        std::fill(rows[0].begin(), rows[0].end(), 0);
        std::rotate(rows.begin(), rows.begin() + 1, rows.end());  // next -> current, after next -> next
    }
    TDitherEngine::StartNextRow();
    // Needs the column_ just set by the base call: with width 10 the second row starts at column
    // 9, cell 11.
    cell_ = column_ + kGuard;
}

void TStuckiDitherer::SpreadError(int* current, int* next, int* afterNext, int error) {
    if (error == 0) return;
    const int d = direction_;
    // An error of 5 adds 40 here, which the next pixel reads as (40 + 21) / 42 = 1.
    current[d] += 8 * error;
    current[2 * d] += 4 * error;
    next[-2 * d] += 2 * error;
    next[-d] += 4 * error;
    next[0] += 8 * error;
    next[d] += 4 * error;
    next[2 * d] += 2 * error;
    afterNext[-2 * d] += error;
    afterNext[-d] += 2 * error;
    afterNext[0] += 4 * error;
    afterNext[d] += 2 * error;
    afterNext[2 * d] += error;
}

}  // namespace lx
