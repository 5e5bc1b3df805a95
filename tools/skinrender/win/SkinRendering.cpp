/*
 * Draws skin states with GDI into 32-bit bitmaps and hands the pixels back as pictures, one state
 * at a time or as a whole labelled sheet. A single state is drawn twice, and its transparency is
 * recovered from the difference. A sheet is built in a fixed order: collect the states and labels,
 * measure the labels, lay everything out, size the bitmap, then draw images and text. Both ways
 * read the bitmap's memory directly and set the alpha byte themselves.
 */
#include "tools/skinrender/win/SkinRendering.h"

#include <algorithm>
#include <string>

#include "foundation/Text.h"
#include "skin/win/SkinStateDrawing.h"
#include "tools/skinrender/SheetLayout.h"
#include "tools/skinrender/Unmatting.h"
#include "ui/win/Bitmap.h"
#include "ui/win/GdiObjects.h"

namespace lx::skinrender {

namespace {

void Fill(HDC dc, const TRect& r, COLORREF color) {
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(color));
    const RECT area{r.Left, r.Top, r.Right, r.Bottom};
    FillRect(dc, &area, brush.Get());
}

// The bitmap's pixels (row 0 on top) with the alpha given.
std::vector<std::uint32_t> PixelsOf(TBitmap& bitmap, std::uint32_t alpha) {
    // GDI may still hold batched drawing calls; without the flush the rows read below could miss
    // the last of them.
    GdiFlush();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = static_cast<const std::uint32_t*>(static_cast<const TBitmap&>(bitmap).ScanLine(y));
        // The top byte is replaced because GDI drawing does not keep a usable alpha there:
        // 0x00123456 with alpha 255 becomes 0xFF123456.
        for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back((row[x] & 0xFFFFFFu) | alpha << 24);
    }
    return pixels;
}

// A state of the sheet: what is drawn, and how it is labelled.
struct TSheetEntry {
    TSkinItemState* State;
    TSheetState Shown;
};

std::u16string PartLabel(const TSkinItemPart& part) {
    std::u16string label = u"part " + Utf8ToUtf16(std::to_string(part.Id()));
    if (!part.Name().empty()) label += u" " + part.Name();
    return label;
}

// The states of the part, each at its size on a screen of that resolution.
std::vector<TSheetEntry> EntriesOf(TSkinItemPart& part, int dpi) {
    // Sizes are in pixels at 96 dpi, and MulDiv rounds to nearest: a width of 21 at 120 dpi gives
    // 26.25, so 26.
    const auto shown = [dpi](const TSkinItemState& state) {
        return SheetImageSize({MulDiv(state.Width(), dpi, 96), MulDiv(state.Height(), dpi, 96)});
    };
    std::vector<TSheetEntry> entries;
    for (int i = 0; i < part.StateCount(); ++i) {
        TSkinItemState* state = part.States(i);
        GetBitmap(state);  // the size is the rectangle's once checked against the image
        std::u16string label = StateLabel(i);
        if (state->Animation().FrameCount() > 1)
            label += u" (" + Utf8ToUtf16(std::to_string(state->Animation().FrameCount())) + u" frames)";
        if (state->IsEmpty()) label += u" (empty)";
        entries.push_back({state, {label, shown(*state)}});
    }
    // All four flags false asks for the disabled look. Only a derived state is added, as one of
    // the part's own is already in the list from the loop.
    TSkinItemState* disabled = part.GetState(false, false, false, false);
    if (disabled && disabled->IsDerived()) entries.push_back({disabled, {u"disabled (grey)", shown(*disabled)}});
    return entries;
}

// Light and white squares behind a state, so that what it leaves clear shows as such.
void Checkerboard(HDC dc, const TRect& r, int square) {
    Fill(dc, r, RGB(255, 255, 255));
    // Only the grey squares are drawn, with odd rows shifted by one square. With square 6 and a
    // width of 20, row 0 has grey at 0-6 and 12-18, row 1 at 6-12 and 18-20, cut at the edge. The
    // square must be at least 1, being both step and divisor.
    for (int y = r.Top; y < r.Bottom; y += square)
        for (int x = r.Left + ((y - r.Top) / square % 2) * square; x < r.Right; x += 2 * square)
            Fill(dc, Rect(x, y, std::min(x + square, r.Right), std::min(y + square, r.Bottom)), RGB(224, 224, 224));
}

// The negative height asks for character height rather than cell height. Points become pixels at
// 72 per inch: 8 points at 96 dpi give 11, a 12-point heading gives 16.
TGdiObject<HFONT> SheetFont(int dpi, bool heading) {
    return TGdiObject<HFONT>(CreateFontW(-MulDiv(heading ? 12 : 8, dpi, 72), 0, 0, 0, heading ? FW_BOLD : FW_NORMAL,
                                         FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                         ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma"));
}

}  // namespace

TSkinItemState* StateFor(TSkinItemPart& part, TStateName name) {
    // Any name other than these four comparisons' leaves the control enabled with no other flag
    // set.
    return part.GetState(name != TStateName::Disabled, name == TStateName::Hot, name == TStateName::Pressed,
                         name == TStateName::Extra);
}

TArgbImage RenderState(TSkinItemState* state, TSize size, int frame) {
    TBitmap surface;
    // PixelsOf reads each row as 32-bit values, so the format must be set to match.
    surface.SetPixelFormat(pf32bit);
    surface.SetSize(size.cx, size.cy);
    const HDC dc = surface.Canvas().Handle();
    const TRect all = Rect(0, 0, size.cx, size.cy);
    std::vector<std::uint32_t> over[2];
    for (int pass = 0; pass < 2; ++pass) {
        // The surface is shared by both passes, so it is filled afresh each time. An opaque pixel
        // ends up equal in both; half-clear red gives about (128, 0, 0) over black and (255, 127,
        // 127) over white, and the gap of 127 means alpha 128.
        Fill(dc, all, pass == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        DrawDC(state, dc, all, frame);
        over[pass] = PixelsOf(surface, 0);
    }
    TArgbImage image(size.cx, size.cy);
    Unmatte(over[0], over[1], image.Pixels);
    return image;
}

TArgbImage RenderSheet(const std::vector<TSkinItem*>& items, int dpi, TSheetLayout* placed) {
    std::vector<TSheetItem> sheetItems;
    // Flat list in item, part, state order. The drawing loop pairs it with the layout's images by
    // index, so both must keep the same order and count.
    std::vector<TSkinItemState*> states;
    for (TSkinItem* item : items) {
        TSheetItem& sheetItem = sheetItems.emplace_back(TSheetItem{item->Name(), {}});
        for (int p = 0; p < item->PartCount(); ++p) {
            TSkinItemPart* part = item->Parts(p);
            TSheetPart& sheetPart = sheetItem.Parts.emplace_back(TSheetPart{PartLabel(*part), {}});
            if (part->StateCount() == 0) sheetPart.Label += u" (no states)";
            for (TSheetEntry& entry : EntriesOf(*part, dpi)) {
                sheetPart.States.push_back(entry.Shown);
                states.push_back(entry.State);
            }
        }
    }
    const TGdiObject<HFONT> font = SheetFont(dpi, false), headingFont = SheetFont(dpi, true);
    TBitmap sheet;
    sheet.SetPixelFormat(pf32bit);
    {
        // The layout needs label widths before the sheet's size is known, so text is measured on
        // the canvas as it is now. The block ends the font selection before SetSize replaces the
        // device context.
        const HDC measuring = sheet.Canvas().Handle();
        const TSelectObject selection(measuring, font.Get());
        const auto width = [measuring](const std::u16string& text) {
            SIZE extent{};
            GetTextExtentPoint32W(measuring, W(text), static_cast<int>(text.size()), &extent);
            return static_cast<int>(extent.cx);
        };
        for (TSheetItem& sheetItem : sheetItems) {
            for (TSheetPart& sheetPart : sheetItem.Parts) {
                sheetPart.LabelWidth = width(sheetPart.Label);
                for (TSheetState& state : sheetPart.States) state.LabelWidth = width(state.Label);
            }
        }
    }
    const TSheetLayout layout = LayoutSheet(sheetItems, TSheetMetrics().Scaled(dpi));
    if (placed) *placed = layout;

    sheet.SetSize(layout.Size.cx, layout.Size.cy);
    // Taken after the size is set: resizing gives the canvas a new device context.
    const HDC dc = sheet.Canvas().Handle();
    Fill(dc, Rect(0, 0, layout.Size.cx, layout.Size.cy), RGB(255, 255, 255));
    for (std::size_t i = 0; i < layout.Images.size(); ++i) {
        Checkerboard(dc, layout.Images[i], MulDiv(6, dpi, 96));
        DrawDC(states[i], dc, layout.Images[i]);
    }
    // Keeps the text from painting a background box over what is already drawn.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(32, 32, 32));
    for (const TSheetText& text : layout.Texts) {
        const TSelectObject selection(dc, text.Heading ? headingFont.Get() : font.Get());
        TextOutW(dc, text.At.X, text.At.Y, W(text.Text), static_cast<int>(text.Text.size()));
    }
    TArgbImage image(layout.Size.cx, layout.Size.cy);
    // The sheet is opaque throughout, its checkerboards being ordinary pixels, so every alpha is
    // 255.
    image.Pixels = PixelsOf(sheet, 255);
    return image;
}

}  // namespace lx::skinrender
