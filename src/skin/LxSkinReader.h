#pragma once
// The skin reader: turns the names a skin uses into XML documents and images. TLxSkinReader is the abstract kind;
// TLxFileSkinReader reads skins from folders: a folder of skins ("Skin" beside the executable), one folder per
// skin, and in it the skin's XML files and images. Images are read through the image source the platform side
// installs (ISkinImageSource); problems are told to a reporter when one listens (ISkinReadReporter).

#include <functional>
#include <memory>
#include <string>

#include "rtl/Object.h"
#include "skin/SkinImageSource.h"
#include "xml/XmlDocument.h"

namespace lx {

class ISkinReadReporter;
class TLxSkinEngine;

// How a skin image is wanted: as a bitmap (the shared images that states draw) or as an image object of the
// image-file classes.
enum class TSkinImageKind { sikBitmap, sikGraphic };

// The file an image name of a skin means and the loader that reads it; an empty Path for an empty name.
struct TSkinImageFile {
    std::u16string Path;
    TSkinImageLoader Loader = TSkinImageLoader::ilBmp;
};

// Called for each skin with its name and its folder's name; answers whether to go on.
using TEnumSkinsCallback = std::function<bool(const std::u16string& skinName, const std::u16string& folderName)>;

class TLxSkinReader : public TObject {
    LX_CLASS(TLxSkinReader, TObject)
public:
    explicit TLxSkinReader(TLxSkinEngine* engine);
    ~TLxSkinReader() override;

    // Calls `callback` for every skin there is, until it answers false; returns how many calls answered true.
    virtual int EnumSkins(const TEnumSkinsCallback& callback) = 0;
    // Makes the skin of that name the current one; true when it exists.
    virtual bool OpenSkin(const std::u16string& name) = 0;
    // The skin file of that name as a document, owned by the caller; empty when there is none or it is not
    // well-formed XML.
    virtual IXMLDocument LoadXml(const std::u16string& fileName) = 0;
    // The image of that name, owned by the caller; null when there is none.
    virtual std::unique_ptr<TGraphic> LoadImage(const std::u16string& name, const std::u16string& imageType,
                                                TSkinImageKind kind, const std::u16string& baseFolder) = 0;

    TLxSkinEngine* Engine() const { return engine_; }
    // The folder of skins, relative to the executable's folder: "Skin" at first.
    const std::u16string& RootFolder() const { return rootFolder_; }
    void SetRootFolder(const std::u16string& value) { rootFolder_ = value; }
    // The name last opened with OpenSkin.
    const std::u16string& SkinName() const { return skinName_; }
    // The folder of the current skin; empty at first.
    const std::u16string& SkinFolder() const { return skinFolder_; }

    // Reads the images; without one (at first) every image is missing.
    ISkinImageSource* ImageSource() const { return imageSource_.get(); }
    void SetImageSource(std::unique_ptr<ISkinImageSource> source) { imageSource_ = std::move(source); }
    // Told about every problem while skin files are read; null (at first): nobody listens. Not owned.
    ISkinReadReporter* Reporter() const { return reporter_; }
    void SetReporter(ISkinReadReporter* reporter) { reporter_ = reporter; }

protected:
    std::u16string skinName_;
    std::u16string skinFolder_;

private:
    TLxSkinEngine* engine_;
    std::u16string rootFolder_ = u"Skin";
    std::unique_ptr<ISkinImageSource> imageSource_;
    ISkinReadReporter* reporter_ = nullptr;
};

class TLxFileSkinReader : public TLxSkinReader {
    LX_CLASS(TLxFileSkinReader, TLxSkinReader)
public:
    explicit TLxFileSkinReader(TLxSkinEngine* engine) : TLxSkinReader(engine) {}

    // The folders inside the executable's folder joined with RootFolder, each given as both names.
    int EnumSkins(const TEnumSkinsCallback& callback) override;
    // The skin's folder is the name itself when it holds a "\", else the executable's folder, RootFolder and the
    // name joined. SkinName becomes the name and the folder is set (SetSkinFolder) also when it does not exist;
    // the answer is whether it exists.
    bool OpenSkin(const std::u16string& name) override;
    // The file name in SkinFolder (used as it is when it has a folder part or no skin folder is set), with
    // "." DefaultExt added when it has no extension; when that file cannot be read, the name as given.
    IXMLDocument LoadXml(const std::u16string& fileName) override;
    // ImageFile(...) read by the image source.
    std::unique_ptr<TGraphic> LoadImage(const std::u16string& name, const std::u16string& imageType,
                                        TSkinImageKind kind, const std::u16string& baseFolder) override;

    // The file and loader an image name means. A name without a folder part, or one starting with ".", is
    // relative: it is looked for in baseFolder, else (no base folder) in SkinFolder, else where it is. The type is
    // imageType, else the name's extension; a bitmap of no type or of type "bmp" is read as a Windows bitmap, any
    // other through the platform codec; a graphic is always read as an image object.
    TSkinImageFile ImageFile(const std::u16string& name, const std::u16string& imageType, TSkinImageKind kind,
                             const std::u16string& baseFolder) const;

    // Makes `path` the current skin folder; when it differs from SkinFolder (as text), the engine reloads.
    void SetSkinFolder(const std::u16string& path);

    // The extension given to file names without one: "xml".
    const std::u16string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::u16string& value) { defaultExt_ = value; }

private:
    // A document of the file, or empty when it is missing or not well-formed (told to the reporter).
    IXMLDocument ReadDocument(const std::u16string& path);

    std::u16string defaultExt_ = u"xml";
};

// Whether a skin path names a folder: it holds a "\" or a ":".
bool SkinPathHasFolder(std::u16string_view path);
// The text after a path's last "." when no "\" or ":" follows it; empty when there is none.
std::u16string SkinPathExtension(std::u16string_view path);

}  // namespace lx
