#pragma once
// The platform objects of fonts, pens and brushes: made from the object's values on first use, kept with the
// object until one of its values changes (TGraphicsObject drops it), and shared with the device contexts that
// have them selected, so a changed font is never deleted while a context still holds it.

#include <memory>

#include "foundation/win/Win32.h"
#include "ui/Brush.h"
#include "ui/Font.h"
#include "ui/Pen.h"
#include "ui/win/GdiObjects.h"

namespace lx {

class TGdiResource : public TGraphicsResource {
public:
    explicit TGdiResource(HGDIOBJ object) noexcept : object_(object) {}
    HGDIOBJ Get() const noexcept { return object_.Get(); }

private:
    TGdiObject<HGDIOBJ> object_;
};

// The object's platform object, made now when it has none. Raises EOutOfResources when GDI refuses.
std::shared_ptr<TGdiResource> GdiResourceOf(const TFont& font);
std::shared_ptr<TGdiResource> GdiResourceOf(const TPen& pen);
std::shared_ptr<TGdiResource> GdiResourceOf(const TBrush& brush);

HFONT FontHandle(const TFont& font);
HPEN PenHandle(const TPen& pen);
HBRUSH BrushHandle(const TBrush& brush);

// The logical font a TFont stands for (the face name cut to the platform's 31 characters).
LOGFONTW LogFontOf(const TFont& font);
// The platform's quality value; fqDefault follows the system's font smoothing: ClearType when the user has it,
// grey anti-aliasing when smoothing is on without it, plain otherwise.
BYTE FontQualityOf(TFontQuality quality);

// The screen's logical dots per inch (LOGPIXELSY), read once.
int ScreenPixelsPerInch();

}  // namespace lx
