/*
 * Turns the names used in a skin into paths below the current skin folder and reads XML documents
 * and images from there. Opening a skin works out its folder and passes it to SetSkinFolder, which
 * makes the engine reload at once when the folder's text differs. LoadXml and LoadImage resolve
 * names against that same folder, so it has to be set before relative names can find the skin's
 * files. Unreadable documents come back empty and unavailable images null.
 */
#include "skin/LxSkinReader.h"

#include "foundation/Text.h"
#include "foundation/WidePaths.h"
#include "rtl/Published.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinFolders.h"
#include "skin/SkinReadReport.h"

namespace lx {

LX_PUBLISHED(TLxSkinReader) {
}

LX_PUBLISHED(TLxFileSkinReader) {
}

bool SkinPathHasFolder(std::u16string_view path) {
    return WideLastDelimiter(u"\\:", path) > 0;
}

// Positions from WideLastDelimiter count from 1, with 0 for no match, so the same number is also
// the zero-based index just after the delimiter. "Controls.xml" gives 9: the character at index 8
// is the dot and the text from index 9 is "xml". In "a.b\c" the last delimiter is the backslash,
// so there is no extension.
std::u16string SkinPathExtension(std::u16string_view path) {
    const int dot = WideLastDelimiter(u".\\:", path);
    if (dot == 0 || path[static_cast<std::size_t>(dot - 1)] != u'.') return {};
    return std::u16string(path.substr(static_cast<std::size_t>(dot)));
}

TLxSkinReader::TLxSkinReader(TLxSkinEngine* engine) : engine_(engine) {
}

TLxSkinReader::~TLxSkinReader() = default;

int TLxFileSkinReader::EnumSkins(const TEnumSkinsCallback& callback) {
    const std::u16string root = WideIncludeTrailingBackslash(SkinExeFolder()) + RootFolder();
    int count = 0;
    for (const std::u16string& name : SkinSubFolders(root)) {
        if (!callback(name, name)) break;
        ++count;
    }
    return count;
}

bool TLxFileSkinReader::OpenSkin(const std::u16string& name) {
    const std::u16string path =
        name.find(u'\\') != std::u16string::npos
            ? name
            : WideIncludeTrailingBackslash(WideIncludeTrailingBackslash(SkinExeFolder()) + RootFolder()) + name;
    // Set before SetSkinFolder, whose reload calls the engine's listeners, so they already see the
    // new name.
    skinName_ = name;
    const bool exists = SkinFolderExists(path);
    SetSkinFolder(path);
    return exists;
}

void TLxFileSkinReader::SetSkinFolder(const std::u16string& path) {
    if (path == skinFolder_) return;
    // Stored before the reload, which looks for the skin files in this folder.
    skinFolder_ = path;
    if (TLxSkinEngine* engine = Engine()) engine->Reload();
}

IXMLDocument TLxFileSkinReader::ReadDocument(const std::u16string& path) {
    IXMLDocument document = XMLDocFromFile(SkinNativePath(path));
    if (!document) return {};
    // An error object alone does not mean failure: the document is refused only for a nonzero code
    // or a reason text.
    const IXMLParseError error = document->ParseError();
    // A file that is not well-formed counts as unreadable: a half-read tree would load half a skin.
    if (error && (error->ErrorCode() != 0 || !error->Reason().empty())) {
        if (ISkinReadReporter* reporter = Reporter()) reporter->DocumentFailed(path, *error);
        return {};
    }
    if (ISkinReadReporter* reporter = Reporter()) reporter->DocumentOpened(path, *document);
    return document;
}

IXMLDocument TLxFileSkinReader::LoadXml(const std::u16string& fileName) {
    std::u16string path = SkinPathHasFolder(fileName) || SkinFolder().empty()
                              ? fileName
                              : WideIncludeTrailingBackslash(SkinFolder()) + fileName;
    // With skin folder "C:\Skins\Blue", the name "Controls" is tried as
    // "C:\Skins\Blue\Controls.xml" first and then as plain "Controls".
    if (SkinPathExtension(fileName).empty()) path += u"." + defaultExt_;
    if (IXMLDocument document = ReadDocument(path)) return document;
    // The name was already read exactly as given, so a second try would only repeat the failure
    // and its report.
    if (path == fileName) return {};
    return ReadDocument(fileName);
}

TSkinImageFile TLxFileSkinReader::ImageFile(const std::u16string& name, const std::u16string& imageType,
                                            TSkinImageKind kind, const std::u16string& baseFolder) const {
    TSkinImageFile file;
    if (name.empty()) return file;
    // "..\Common\back.bmp" holds a folder part but starts with a dot, so it is still joined to the
    // base or skin folder.
    const bool relative = !SkinPathHasFolder(name) || name.front() == u'.';
    if (relative && !baseFolder.empty())
        file.Path = WideIncludeTrailingBackslash(baseFolder) + name;
    else if (relative && !SkinFolder().empty())
        file.Path = WideIncludeTrailingBackslash(SkinFolder()) + name;
    else
        file.Path = name;
    // A given type wins over the extension: "back.png" with type "bmp" goes to the bitmap loader,
    // and without a type to the codec.
    const std::u16string type = imageType.empty() ? SkinPathExtension(name) : imageType;
    if (kind == TSkinImageKind::sikGraphic)
        file.Loader = TSkinImageLoader::ilGraphic;
    else
        file.Loader = type.empty() || SameText(type, u"bmp") ? TSkinImageLoader::ilBmp : TSkinImageLoader::ilCodec;
    return file;
}

std::unique_ptr<TGraphic> TLxFileSkinReader::LoadImage(const std::u16string& name, const std::u16string& imageType,
                                                       TSkinImageKind kind, const std::u16string& baseFolder) {
    const TSkinImageFile file = ImageFile(name, imageType, kind, baseFolder);
    if (file.Path.empty() || !ImageSource()) return nullptr;
    return ImageSource()->LoadImage(SkinNativePath(file.Path), file.Loader);
}

}  // namespace lx
