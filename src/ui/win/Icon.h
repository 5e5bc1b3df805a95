#pragma once
// TIcon: an icon picture, from an icon file (.ico, the image of the best-fitting size is chosen) or a resource of
// a module. It always draws transparently, through its mask.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/win/Win32.h"
#include "ui/Graphic.h"
#include "ui/win/GdiObjects.h"

namespace lx {

// Largest icon file read.
inline constexpr std::int64_t kMaxIconFileBytes = std::int64_t(16) << 20;

class TIcon : public TGraphic {
    LX_CLASS(TIcon, TGraphic)
public:
    TIcon() = default;

    // From another icon: a copy of its handle and file data; null empties the icon.
    void Assign(const TPersistent* source) override;

    bool Empty() const override { return !icon_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // While the icon is empty: the size to choose when it is loaded (0: the system's large-icon size).
    // A loaded icon raises EInvalidGraphicOperation "Cannot change the size of an icon".
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    bool Transparent() const override { return true; }

    HICON Handle() const { return icon_.Get(); }
    // Takes over an icon; its size is read from it.
    void SetHandle(HICON icon);
    HICON ReleaseHandle();

    // Loads an icon resource of the module by name or number; EResNotFound "Resource %s not found" when missing.
    void LoadFromResourceName(HINSTANCE instance, const std::u16string& name);
    void LoadFromResourceID(HINSTANCE instance, int id);

    // An icon file; EInvalidGraphic "Icon image is not valid" for damaged data.
    void LoadFromStream(TStream& stream) override;
    // The file it was loaded from, or a 32-bit icon file made from the handle; an empty icon writes nothing.
    void SaveToStream(TStream& stream) const override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    void Replace(TIconHandle icon, std::vector<std::uint8_t> data);
    TSize DesiredSize() const;

    TIconHandle icon_;
    int width_ = 0;
    int height_ = 0;
    int requestedWidth_ = 0;
    int requestedHeight_ = 0;
    std::vector<std::uint8_t> data_;  // the icon file it came from, when it came from one
};

}  // namespace lx
