#include "controls/ButtonLayout.h"

#include <tuple>
#include <utility>

namespace lx {
namespace {

struct TPlacer {
    std::int32_t S;  // spacing that counts
    std::int32_t M;
    std::int32_t O;

    // One item placed on its own along an axis: at the near edge, the far edge or centred.
    std::int32_t Alone(int where, std::int32_t extent, std::int32_t item) const {
        switch (where) {
            case 0:
                return M + O;
            case 1:
                return extent - item - M + O;
            case 2:
                return (extent - item) / 2 + O;
            default:
                return 0;
        }
    }
};

// Maps alignments onto near (0), far (1) and centre (2); anything else stays out of range.
int Where(TAlignment alignment) {
    switch (alignment) {
        case taLeftJustify:
            return 0;
        case taRightJustify:
            return 1;
        case taCenter:
            return 2;
    }
    return -1;
}

int Where(TVerticalAlignment alignment) {
    switch (alignment) {
        case taAlignTop:
            return 0;
        case taAlignBottom:
            return 1;
        case taVerticalCenter:
            return 2;
    }
    return -1;
}

// Two items in a row along one axis: `first` comes before `second` with the spacing between them. Returns the
// positions of first and second.
std::pair<std::int32_t, std::int32_t> InRow(const TPlacer& p, int where, std::int32_t extent, std::int32_t first,
                                            std::int32_t second) {
    const std::int32_t together = first + second + p.S;
    switch (where) {
        case 0:
            return {p.M + p.O, p.M + first + p.S + p.O};
        case 1:
            return {extent - together - p.M + p.O, extent - second - p.M + p.O};
        case 2: {
            const std::int32_t e = (extent - together) / 2;
            return {e + p.O, e + first + p.S + p.O};
        }
        default:
            return {0, 0};
    }
}

}  // namespace

TButtonContentPlaces PlaceButtonContent(const TButtonContent& c) {
    // An empty caption measures 0 x 0.
    const bool hasCaption = c.Caption.cx != 0 || c.Caption.cy != 0;
    const bool spaced = hasCaption && c.Glyph.cx != 0 && c.Glyph.cy != 0;
    const TPlacer p{spaced ? c.Spacing : 0, c.Margin, c.PressOffset};
    TButtonContentPlaces places;
    const int across = Where(c.Alignment);
    const int down = Where(c.VerticalAlignment);

    switch (c.Layout) {
        case blGlyphLeft:
        case blGlyphRight: {
            places.Caption.Y = p.Alone(down, c.Button.cy, c.Caption.cy);
            places.Glyph.Y = p.Alone(down, c.Button.cy, c.Glyph.cy);
            if (c.Layout == blGlyphLeft) {
                std::tie(places.Glyph.X, places.Caption.X) = InRow(p, across, c.Button.cx, c.Glyph.cx, c.Caption.cx);
            } else {
                std::tie(places.Caption.X, places.Glyph.X) = InRow(p, across, c.Button.cx, c.Caption.cx, c.Glyph.cx);
            }
            break;
        }
        case blGlyphTop:
        case blGlyphBottom: {
            places.Caption.X = p.Alone(across, c.Button.cx, c.Caption.cx);
            places.Glyph.X = p.Alone(across, c.Button.cx, c.Glyph.cx);
            if (c.Layout == blGlyphTop) {
                std::tie(places.Glyph.Y, places.Caption.Y) = InRow(p, down, c.Button.cy, c.Glyph.cy, c.Caption.cy);
            } else {
                std::tie(places.Caption.Y, places.Glyph.Y) = InRow(p, down, c.Button.cy, c.Caption.cy, c.Glyph.cy);
            }
            break;
        }
    }
    return places;
}

}  // namespace lx
