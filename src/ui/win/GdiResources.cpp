/*
 * Turns the values of fonts, pens and brushes into GDI objects, made on the first request and then
 * reused. The handle functions go through GdiResourceOf to Cached, which returns the resource kept
 * with the object, or calls the matching Make function and stores its result there. Fonts take one
 * step more: MakeFont builds a LOGFONTW with LogFontOf, which asks FontQualityOf for the
 * smoothing.
 */
#include "ui/win/GdiResources.h"

#include <algorithm>

#include "ui/GraphicErrors.h"
#include "ui/win/SystemColors.h"

namespace lx {

namespace {

template <class T>
std::shared_ptr<TGdiResource> Cached(const T& object, HGDIOBJ (*make)(const T&)) {
    // The cast gives null both for an object without resource and for one that holds another kind;
    // in either case a new resource takes the place.
    if (auto existing = std::dynamic_pointer_cast<TGdiResource>(object.Resource())) return existing;
    HGDIOBJ handle = make(object);
    // Raised before anything is stored, so the next request tries again.
    if (!handle) RaiseOutOfResources();
    auto resource = std::make_shared<TGdiResource>(handle);
    object.SetResource(resource);
    return resource;
}

HGDIOBJ MakeFont(const TFont& font) {
    LOGFONTW lf = LogFontOf(font);
    return ::CreateFontIndirectW(&lf);
}

HGDIOBJ MakePen(const TPen& pen) {
    COLORREF color = ColorToColorRef(pen.Color());
    switch (pen.Style()) {
        case psClear:
            // Stock objects may be passed to DeleteObject without harm, so they need no owner of
            // their own kind.
            return ::GetStockObject(NULL_PEN);
        case psAlternate: {
            // Only cosmetic pens draw every other pixel; CreatePen does not know the style.
            LOGBRUSH lb{BS_SOLID, color, 0};
            return ::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
        }
        case psUserStyle:
            // A user style needs a dash array, which a TPen does not hold: such a pen draws solid.
            return ::CreatePen(PS_SOLID, pen.Width(), color);
        // The value goes to GDI as a number, so these styles must equal the PS_ constants. GDI
        // draws the dashed and dotted ones solid when the width exceeds one device unit.
        default:
            return ::CreatePen(static_cast<int>(pen.Style()), pen.Width(), color);
    }
}

HGDIOBJ MakeBrush(const TBrush& brush) {
    COLORREF color = ColorToColorRef(brush.Color());
    switch (brush.Style()) {
        case bsSolid:
            return ::CreateSolidBrush(color);
        case bsClear:
            return ::GetStockObject(NULL_BRUSH);
        default:
            // Counted from bsHorizontal, which gives 0, HS_HORIZONTAL; the styles after it must
            // keep the order of the HS_ constants.
            return ::CreateHatchBrush(static_cast<int>(brush.Style()) - bsHorizontal, color);
    }
}

}  // namespace

BYTE FontQualityOf(TFontQuality quality) {
    switch (quality) {
        case fqDraft:
            return DRAFT_QUALITY;
        case fqProof:
            return PROOF_QUALITY;
        case fqNonAntialiased:
            return NONANTIALIASED_QUALITY;
        case fqAntialiased:
            return ANTIALIASED_QUALITY;
        case fqClearType:
            return CLEARTYPE_QUALITY;
        case fqClearTypeNatural:
            return CLEARTYPE_NATURAL_QUALITY;
        case fqDefault:
            break;
    }
    BOOL smoothing = FALSE;
    // A failed query counts as smoothing switched off.
    if (!::SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) || !smoothing) return DEFAULT_QUALITY;
    UINT type = 0;
    if (::SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0) && type == FE_FONTSMOOTHINGCLEARTYPE)
        return CLEARTYPE_QUALITY;
    return ANTIALIASED_QUALITY;
}

LOGFONTW LogFontOf(const TFont& font) {
    // Zeroed first: the fields not set below stay 0, and the face name gets its terminator from
    // here.
    LOGFONTW lf{};
    lf.lfHeight = font.Height();
    TFontStyles style = font.Style();
    lf.lfWeight = style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style.Contains(fsItalic);
    lf.lfUnderline = style.Contains(fsUnderline);
    lf.lfStrikeOut = style.Contains(fsStrikeOut);
    lf.lfCharSet = font.Charset();
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = FontQualityOf(font.Quality());
    lf.lfPitchAndFamily = font.Pitch() == fpFixed      ? FIXED_PITCH
                          : font.Pitch() == fpVariable ? VARIABLE_PITCH
                                                       : DEFAULT_PITCH;
    const std::u16string& name = font.Name();
    // LF_FACESIZE is 32 with the terminator: a name of 40 units is cut to 31, and the last element
    // stays 0.
    std::size_t length = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
    std::copy_n(name.data(), length, reinterpret_cast<char16_t*>(lf.lfFaceName));
    return lf;
}

std::shared_ptr<TGdiResource> GdiResourceOf(const TFont& font) {
    return Cached(font, &MakeFont);
}
std::shared_ptr<TGdiResource> GdiResourceOf(const TPen& pen) {
    return Cached(pen, &MakePen);
}
std::shared_ptr<TGdiResource> GdiResourceOf(const TBrush& brush) {
    return Cached(brush, &MakeBrush);
}

// The shared pointer ends with this call, so the bare handle lives on only through the reference
// the font keeps. Ask for it again after a change to the font instead of storing it.
HFONT FontHandle(const TFont& font) {
    return static_cast<HFONT>(GdiResourceOf(font)->Get());
}
HPEN PenHandle(const TPen& pen) {
    return static_cast<HPEN>(GdiResourceOf(pen)->Get());
}
HBRUSH BrushHandle(const TBrush& brush) {
    return static_cast<HBRUSH>(GdiResourceOf(brush)->Get());
}

int ScreenPixelsPerInch() {
    // Computed on the first call only, so a later change of the screen's resolution is not seen.
    // Without a context or a usable answer it is 96, the standard Windows value.
    static const int ppi = [] {
        TWindowDC screen = TWindowDC::Screen();
        int value = screen ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
        return value > 0 ? value : 96;
    }();
    return ppi;
}

}  // namespace lx
