#pragma once
// TPicture: holds one graphic of any registered kind (bitmap, icon, or an image-file class that registers its
// extensions), loads files by choosing the class from the extension, and stores its graphic in forms as the
// property "Data": the graphic's class name as a short string (a length byte and the characters), followed by
// the graphic's own data (TGraphic::WriteData).

#include <memory>
#include <string>
#include <string_view>

#include "rtl/Persistent.h"
#include "rtl/Stream.h"
#include "ui/Graphic.h"
#include "ui/GraphicFileFormats.h"

namespace lx {

class TBitmap;
class TIcon;

class TPicture : public TPersistent {
    LX_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    // The graphic, or null.
    TGraphic* Graphic() const { return graphic_.get(); }
    // A copy of the value (a new graphic of its class); null removes the graphic.
    void SetGraphic(const TGraphic* value);
    // The graphic as a bitmap or icon; any other graphic is first replaced by an empty one of that class.
    TBitmap& Bitmap();
    TIcon& Icon();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Loads with the class registered for the file's extension; EInvalidGraphic "Unknown picture file extension
    // (.%s)" when there is none. The picture is unchanged when loading fails.
    void LoadFromFile(const std::u16string& fileName);
    // Saves the graphic in its own format (nothing without a graphic).
    void SaveToFile(const std::u16string& fileName) const;

    // From another picture or a graphic: a copy; null clears.
    void Assign(const TPersistent* source) override;

    // The stored "Data" property. Reading an unknown class name raises EInvalidGraphic "Unknown picture format
    // %s"; an empty class name means no graphic.
    void ReadData(TStream& stream);
    void WriteData(TStream& stream) const;
    // Declares "Data" to readers and writers of stored forms; written when there is a graphic that differs from
    // the ancestor's.
    void DefineProperties(TFiler& filer) override;

    // Told after the graphic is replaced or changes.
    TNotifyEvent OnChange;

    // The process-wide list of file formats; "bmp" (TBitmap) and "ico" (TIcon) are always there.
    static void RegisterFileFormat(std::u16string_view extension, std::u16string_view description, TClass graphicClass);
    // Removes the class (and classes derived from it) from the list.
    static void UnregisterGraphicClass(TClass graphicClass);
    static const TGraphicFileFormats& FileFormats();

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void Replace(std::unique_ptr<TGraphic> graphic);
    void GraphicChanged(TObject* sender);
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
};

// A new graphic of the class; EInvalidGraphic when the class is no creatable graphic.
std::unique_ptr<TGraphic> CreateGraphic(TClass graphicClass);

}  // namespace lx
