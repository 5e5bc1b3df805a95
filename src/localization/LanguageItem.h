#pragma once
// TLanguageItem: one language file. It reads the file's header (Id, name, locale, font, help file), looks up
// texts by key, and translates forms by writing the values its Forms section gives into their published
// properties.

#include <atomic>
#include <memory>
#include <string>

#include "rtl/Object.h"
#include "xml/XmlDocument.h"

namespace lx {

class TComponent;
class TFont;
class TLanguageList;
class TLanguageSystem;
class TPersistent;

class TLanguageItem : public TObject {
    LX_CLASS(TLanguageItem, TObject)
public:
    // An item of the list for the file; nothing is read until Load.
    TLanguageItem(TLanguageList& owner, const std::u16string& fileName);
    ~TLanguageItem() override;

    // Reads the file (unless its document is still loaded) and takes the header values from a root element
    // named LanguageResource. False, keeping no document, when the file does not exist or has another root.
    // Errors other than these (a file that cannot be opened, a colour that does not convert) are raised.
    bool Load();
    // Load, and the language has a name.
    bool LoadHeader();
    // Drops the parsed document; the header values stay.
    void FreeDocument();

    // The text of the Strings element named key (as written, white space included), or defaultText.
    std::u16string GetText(std::u16string_view key, const std::u16string& defaultText);
    // The element of the Forms section that describes the form: named after the form, else named after its
    // class with a "name" attribute holding the form's name (which switches the item to match-by-name).
    IXMLNode FindFormElement(const TComponent& form);
    // Gives the form the language's font charset, name and size, applies the form's element, and tells the form's
    // controls that the language changed.
    void Translate(TComponent& form);

    TLanguageList& Owner() const { return owner_; }
    TXMLDocument* Document() const { return document_.get(); }
    const std::u16string& Id() const { return id_; }
    const std::u16string& Name() const { return name_; }
    const std::u16string& FileName() const { return fileName_; }
    const std::u16string& FullPath() const { return fullPath_; }
    const std::u16string& Folder() const { return folder_; }
    const std::u16string& LocaleName() const { return localeName_; }
    const std::u16string& HelpFile() const { return helpFile_; }
    int LangID() const { return langId_; }
    int CodePage() const { return codePage_; }
    TFont& Font() const { return *font_; }
    bool MatchByName() const { return matchByName_; }
    const std::u16string& LastQuery() const { return lastQuery_; }

private:
    TLanguageSystem& System() const;
    void ReadHeader(TXMLNode& root);
    void ReadFont(TXMLNode& fontElement);
    IXMLNode SelectCached(const std::u16string& query);
    void ClearQueryCache();
    // The name a child element stands for: its "name" attribute in match-by-name mode, else its element name.
    std::u16string TargetName(TXMLNode& element) const;
    // Applies an element's attributes to the target and, with children, its child elements to sub-objects.
    void ApplyElement(TComponent& container, TPersistent& target, bool children, TXMLNode& element);
    void ApplyChildElement(TComponent& container, TPersistent& target, TXMLNode& child);
    bool ClaimedElsewhere(TComponent& container, TPersistent& target);
    void BroadcastLanguageChanged(TComponent& form);

    TLanguageList& owner_;
    IXMLDocument document_;
    std::u16string id_;
    std::u16string name_;
    std::u16string fileName_;
    std::u16string fullPath_;
    std::u16string lastQuery_;
    IXMLNode lastNode_;
    int langId_ = 0;
    int codePage_ = 0;
    std::unique_ptr<TFont> font_;
    // Re-entrancy guards of the translation query and the broadcast, raised while one runs.
    std::atomic<int> broadcastDepth_{0};
    std::atomic<int> queryDepth_{0};
    std::u16string localeName_;
    std::u16string helpFile_;
    std::u16string folder_;
    bool matchByName_ = false;
};

}  // namespace lx
