/*
 * Owns one graphic and swaps it whole: loading, assigning and reading stored data each fill a new
 * object first and hand it to Replace last, so an exception on the way leaves the old graphic in
 * place. Replace also hooks the new graphic's change event, which carries later edits on to the
 * picture's own OnChange. The format list, shared by the process, supplies the class both for a
 * file extension and for the class name in stored data.
 */
#include "ui/win/Picture.h"

#include <mutex>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/Filer.h"
#include "rtl/Published.h"
#include "ui/GraphicErrors.h"
#include "ui/win/Bitmap.h"
#include "ui/win/Icon.h"

namespace lx {

// Empty because the graphic is stored through DefineProperties, not as a published property.
LX_PUBLISHED(TPicture) {
}

namespace {

// Both built-in formats are added inside the static's initialiser, so even the first caller,
// perhaps registering a class during start-up, finds them in the list.
TGraphicFileFormats& Formats() {
    static TGraphicFileFormats formats = [] {
        TGraphicFileFormats list;
        list.Add(u"ico", u"Icons", TIcon::StaticClass());
        list.Add(u"bmp", u"Bitmaps", TBitmap::StaticClass());
        return list;
    }();
    return formats;
}

}  // namespace

// The ancestry test comes before creation and is what makes the static_cast below valid. A null
// class is reported as "nil".
std::unique_ptr<TGraphic> CreateGraphic(TClass graphicClass) {
    if (!graphicClass || !graphicClass->InheritsFrom(TGraphic::StaticClass()) || !graphicClass->CanCreate())
        throw EInvalidGraphic(Format(SUnknownGraphicClass, {graphicClass ? graphicClass->ClassName() : u"nil"}));
    std::unique_ptr<TObject> object = graphicClass->Create();
    return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(object.release()));
}

void TPicture::RegisterFileFormat(std::u16string_view extension, std::u16string_view description, TClass graphicClass) {
    Formats().Add(extension, description, graphicClass);
}

void TPicture::UnregisterGraphicClass(TClass graphicClass) {
    Formats().Remove(graphicClass);
}

const TGraphicFileFormats& TPicture::FileFormats() {
    return Formats();
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// Destroys the previous graphic, so pointers obtained earlier from Graphic() end here. Callers
// fill the new graphic before passing it in, while no handler of this picture is attached, so a
// replacement gives one notice and not one for each loading step.
void TPicture::Replace(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (graphic_) graphic_->OnChange = TNotifyEvent::Of<&TPicture::GraphicChanged>(this);
    Changed();
}

void TPicture::GraphicChanged(TObject*) {
    Changed();
}

void TPicture::Changed() {
    OnChange(this);
}

void TPicture::SetGraphic(const TGraphic* value) {
    // Also true for null on an empty picture; neither case raises OnChange.
    if (value == graphic_.get()) return;
    if (!value) {
        Replace(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy = CreateGraphic(value->ClassType());
    copy->Assign(value);
    Replace(std::move(copy));
}

// An object of a class derived from TBitmap passes the test and is kept. Otherwise the old graphic
// is destroyed and OnChange fires, although the caller only asked for a reference.
TBitmap& TPicture::Bitmap() {
    if (!dynamic_cast<TBitmap*>(graphic_.get())) Replace(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*graphic_);
}

TIcon& TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(graphic_.get())) Replace(std::make_unique<TIcon>());
    return static_cast<TIcon&>(*graphic_);
}

void TPicture::LoadFromFile(const std::u16string& fileName) {
    std::u16string_view extension = FileExtensionOf(fileName);
    TClass graphicClass = Formats().FindExt(extension);
    if (!graphicClass) throw EInvalidGraphic(Format(SUnknownExtension, {std::u16string(extension)}));
    std::unique_ptr<TGraphic> graphic = CreateGraphic(graphicClass);
    graphic->LoadFromFile(fileName);
    Replace(std::move(graphic));
}

void TPicture::SaveToFile(const std::u16string& fileName) const {
    if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
    } else if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
        if (picture != this) SetGraphic(picture->Graphic());
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        inherited::Assign(source);
    }
}

// An empty picture passes null on, so the target graphic's class decides what that means.
void TPicture::AssignTo(TPersistent& dest) const {
    if (auto* graphic = dynamic_cast<TGraphic*>(&dest)) {
        graphic->Assign(graphic_.get());
        return;
    }
    inherited::AssignTo(dest);
}

void TPicture::ReadData(TStream& stream) {
    std::uint8_t length = 0;
    // The length byte is at most 255, so the name fits. It has no terminator; the length bounds it
    // below.
    char name[256];
    try {
        stream.ReadBuffer(&length, 1);
        stream.ReadBuffer(name, length);
    } catch (const EReadError&) {
        throw EInvalidGraphic(SInvalidBitmap);
    }
    if (length == 0) {
        Replace(nullptr);
        return;
    }
    std::u16string className = Latin1ToUtf16(std::string_view(name, length));
    TClass graphicClass = Formats().FindClassName(className);
    if (!graphicClass) throw EInvalidGraphic(Format(SUnknownGraphicClass, {className}));
    std::unique_ptr<TGraphic> graphic = CreateGraphic(graphicClass);
    graphic->ReadData(stream);
    Replace(std::move(graphic));
}

void TPicture::DefineProperties(TFiler& filer) {
    bool hasData = graphic_ != nullptr;
    // Against an ancestor picture only a difference is stored. If this picture is empty and the
    // ancestor's is not, that is a difference: WriteData emits a single zero byte, and ReadData
    // takes it as an order to remove the graphic.
    if (TPersistent* ancestor = filer.Ancestor()) {
        const auto* picture = dynamic_cast<const TPicture*>(ancestor);
        const TGraphic* inherited = picture ? picture->Graphic() : nullptr;
        hasData = !picture || !(graphic_.get() == inherited ||
                                (graphic_ && inherited && graphic_->Equals(*inherited)));
    }
    filer.DefineBinaryProperty(
        u"Data", [this](TStream& stream) { ReadData(stream); }, [this](TStream& stream) { WriteData(stream); },
        hasData);
}

void TPicture::WriteData(TStream& stream) const {
    std::string name = graphic_ ? Utf16ToUtf8(graphic_->ClassName()) : std::string();
    // The prefix is one byte: an uncut name of 256 bytes would be stored with length 0, which
    // ReadData takes for no graphic.
    if (name.size() > 255) name.resize(255);
    auto length = static_cast<std::uint8_t>(name.size());
    stream.WriteBuffer(&length, 1);
    stream.WriteBuffer(name.data(), name.size());
    if (graphic_) graphic_->WriteData(stream);
}

}  // namespace lx
