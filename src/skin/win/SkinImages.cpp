#include "skin/win/SkinImages.h"

#include <exception>
#include <memory>

#include "skin/LxSkinEngine.h"
#include "skin/win/SkinImageFiles.h"

namespace lx {

namespace {

// An animated image read as a bitmap stays an image object; its first frame stands in, so that it is shared like
// any other bitmap and not read again at every draw.
std::unique_ptr<TGraphic> AsBitmap(std::unique_ptr<TGraphic> image) {
    if (!image || dynamic_cast<TBitmap*>(image.get())) return image;
    try {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->Assign(image.get());
        if (bitmap->Empty()) return nullptr;
        return bitmap;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

TBitmap* GetBitmap(TSkinImageRef& ref) {
    TLxSkinEngine* engine = ref.Engine();
    if (!ref.IsSet() || !engine) return nullptr;
    TSkinShareImageList& images = engine->Images();
    TSkinImage* entry = images.Find(ref.Name());
    if (entry && !dynamic_cast<TBitmap*>(entry->Bitmap())) {
        images.Remove(ref.Name());
        entry = nullptr;
    }
    if (!entry) {
        std::unique_ptr<TGraphic> image = AsBitmap(
            engine->Reader().LoadImage(ref.Name(), ref.ImageType(), TSkinImageKind::sikBitmap, ref.BaseFolder()));
        if (!image) return nullptr;
        entry = images.Add(ref.Name(), std::move(image));
    }
    ref.SetShared(true);
    return static_cast<TBitmap*>(entry->Bitmap());
}

void UseSkinImageFiles(TLxSkinEngine& engine) {
    engine.Reader().SetImageSource(std::make_unique<TSkinImageFiles>());
}

}  // namespace lx
