#include "localization/LanguageItem.h"

#include "foundation/FileHandle.h"
#include "foundation/Format.h"
#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "foundation/WidePaths.h"
#include "localization/LanguageMgr.h"
#include "localization/LanguageProperties.h"
#include "localization/LanguageSystem.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/IntegerIdents.h"
#include "rtl/Published.h"
#include "rtl/Strings.h"
#include "ui/Font.h"

namespace lx {

namespace {

constexpr char16_t kRootName[] = u"LanguageResource";

// Raises a counter for the lifetime of the guard; Entered() tells whether it was at zero before.
class DepthGuard {
public:
    explicit DepthGuard(std::atomic<int>& depth) : depth_(depth), entered_(depth.fetch_add(1) == 0) {}
    ~DepthGuard() { depth_.fetch_sub(1); }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool Entered() const { return entered_; }

private:
    std::atomic<int>& depth_;
    bool entered_;
};

bool IsElement(const IXMLNode& node) {
    return node && node->NodeType() == ntElement;
}

// The folder of a full path with its trailing delimiter. Both slashes count: Windows accepts either, and native
// builds know only the forward one.
std::u16string FolderOf(std::u16string_view fullPath) {
    return std::u16string(fullPath.substr(0, WideLastDelimiter(u"\\/:", fullPath)));
}

TFontStyles StylesNamedIn(std::u16string_view text) {
    const std::u16string lower = LowerCase(text);
    TFontStyles styles;
    if (lower.find(u"bold") != std::u16string::npos) styles.Include(fsBold);
    if (lower.find(u"italic") != std::u16string::npos) styles.Include(fsItalic);
    if (lower.find(u"underline") != std::u16string::npos) styles.Include(fsUnderline);
    if (lower.find(u"strikeout") != std::u16string::npos) styles.Include(fsStrikeOut);
    return styles;
}

// The form's own font, through its published Font property; null when it has none.
TFont* FontOf(TComponent& form) {
    const TPropInfo* property = form.ClassType()->FindProperty(u"Font");
    if (!property || property->Kind() != tkClass) return nullptr;
    return dynamic_cast<TFont*>(property->GetObject(form));
}

}  // namespace

LX_PUBLISHED(TLanguageItem) {
}

TLanguageItem::TLanguageItem(TLanguageList& owner, const std::u16string& fileName)
    : owner_(owner),
      fileName_(fileName),
      fullPath_(ExpandFileName(fileName)),
      font_(std::make_unique<TFont>()),
      folder_(FolderOf(fullPath_)) {
}

TLanguageItem::~TLanguageItem() = default;

TLanguageSystem& TLanguageItem::System() const {
    return owner_.Manager().System();
}

bool TLanguageItem::Load() {
    if (!document_) document_ = XMLDocFromFile(fileName_);
    ClearQueryCache();
    // A document without any element answers DocumentElement with a new element of empty name, which fails the
    // name test like any other root.
    IXMLNode root = document_ ? document_->DocumentElement() : IXMLNode();
    if (!root || !SameText(root->NodeName(), kRootName)) {
        FreeDocument();
        return false;
    }
    ScopeGuard unload([this] { FreeDocument(); });
    ReadHeader(*root);
    unload.Dismiss();
    return true;
}

bool TLanguageItem::LoadHeader() {
    return Load() && !name_.empty();
}

void TLanguageItem::FreeDocument() {
    ClearQueryCache();
    document_ = nullptr;
}

void TLanguageItem::ReadHeader(TXMLNode& root) {
    id_ = root.GetAttribute(u"Id");
    name_ = root.GetAttribute(u"name");
    localeName_ = root.GetAttribute(u"LocaleName");
    langId_ = StrToIntDef(root.GetAttribute(u"LangID"), 0);
    codePage_ = StrToIntDef(root.GetAttribute(u"CodePage"), 0);
    std::u16string systemName;
    if (langId_ != 0 && System().LocaleLanguageName(langId_, systemName)) localeName_ = systemName;

    const IXMLNode defaults = root.ChildNodes()->FindNode(u"Default");
    if (!defaults) return;
    if (const IXMLNode font = defaults->ChildNodes()->FindNode(u"Font")) ReadFont(*font);
    if (const IXMLNode help = defaults->ChildNodes()->FindNode(u"Help")) {
        helpFile_.clear();
        const std::u16string file = help->GetAttribute(u"file");
        if (!file.empty()) helpFile_ = folder_ + file;
    }
}

void TLanguageItem::ReadFont(TXMLNode& fontElement) {
    // The charset is kept as the file gives it, whatever the system's ANSI code page: every text is drawn through
    // the Unicode API, so the charset only steers the font mapper towards a face that has the language's script
    // (a Chinese charset finds a Chinese face on a Western system too).
    TFontCharset charset = font_->Charset();
    IdentToCharset(fontElement.GetAttribute(u"Charset"), charset);
    font_->SetCharset(charset);

    const std::u16string name = fontElement.GetAttribute(u"Name");
    if (!name.empty()) font_->SetName(name);
    int size = 0;
    if (TryStrToInt(fontElement.GetAttribute(u"Size"), size)) font_->SetSize(size);
    const std::u16string color = fontElement.GetAttribute(u"Color");
    if (!color.empty()) font_->SetColor(StringToColor(color));
    font_->SetStyle(StylesNamedIn(fontElement.GetAttribute(u"Style")));
}

std::u16string TLanguageItem::GetText(std::u16string_view key, const std::u16string& defaultText) {
    if (!document_) return defaultText;
    const IXMLNode strings = document_->DocumentElement()->ChildNodes()->FindNode(u"Strings");
    if (!strings) return defaultText;
    const IXMLNode text = strings->ChildNodes()->FindNode(key);
    if (!IsElement(text)) return defaultText;
    return text->Text();
}

void TLanguageItem::ClearQueryCache() {
    lastQuery_.clear();
    lastNode_ = nullptr;
}

IXMLNode TLanguageItem::SelectCached(const std::u16string& query) {
    if (!document_) return nullptr;
    if (query == lastQuery_) return lastNode_;
    lastNode_ = document_->SelectSingleNode(query);
    lastQuery_ = query;
    return lastNode_;
}

IXMLNode TLanguageItem::FindFormElement(const TComponent& form) {
    // A form without a name has no element: an empty step would select the Forms element itself.
    if (form.Name().empty()) return nullptr;
    IXMLNode node = SelectCached(Format(u"/%s/Forms/%s", {kRootName, form.Name()}));
    if (IsElement(node)) return node;
    node = SelectCached(Format(u"/%s/Forms/%s[@name=\"%s\"]", {kRootName, form.ClassName(), form.Name()}));
    if (!IsElement(node)) return nullptr;
    matchByName_ = true;
    return node;
}

std::u16string TLanguageItem::TargetName(TXMLNode& element) const {
    if (matchByName_) {
        std::u16string name = element.GetAttribute(u"name");
        if (!name.empty()) return name;
    }
    return element.NodeName();
}

void TLanguageItem::Translate(TComponent& form) {
    if (TFont* formFont = FontOf(form)) {
        formFont->SetCharset(font_->Charset());
        formFont->SetName(font_->Name());
        formFont->SetSize(font_->Size());
    }
    if (const IXMLNode element = FindFormElement(form)) {
        ApplyElement(form, form, false, *element);
        const IXMLNodeList children = element->ChildNodes();
        for (int i = 0; i < children->Count(); ++i) {
            const IXMLNode child = children->Item(i);
            if (!IsElement(child)) continue;
            if (TComponent* component = form.FindComponent(TargetName(*child)))
                ApplyElement(form, *component, true, *child);
        }
    }
    BroadcastLanguageChanged(form);
}

bool TLanguageItem::ClaimedElsewhere(TComponent& container, TPersistent& target) {
    DepthGuard guard(queryDepth_);
    // A query asked from inside another one (by a handler of the query message) finds nobody claiming the object.
    return guard.Entered() && System().QueryTranslated(container, target, *this);
}

void TLanguageItem::BroadcastLanguageChanged(TComponent& form) {
    DepthGuard guard(broadcastDepth_);
    if (guard.Entered()) System().BroadcastLanguageChanged(form, *this);
}

void TLanguageItem::ApplyElement(TComponent& container, TPersistent& target, bool children, TXMLNode& element) {
    if (ClaimedElsewhere(container, target)) return;
    // A Name attribute is never assigned: it is a component's name or, when forms are matched by name, the key
    // that found the element, never a value.
    const IXMLNamedNodeMap attributes = element.Attributes();
    for (int i = 0; i < attributes->Count(); ++i) {
        const IXMLNode attribute = attributes->Item(i);
        if (SameText(attribute->NodeName(), u"Name")) continue;
        try {
            AssignLanguageText(target, attribute->NodeName(), attribute->NodeValue());
        } catch (const std::exception&) {
            // A value the property refuses ends this element: what was assigned before stays.
            return;
        }
    }
    if (!children) return;
    const IXMLNodeList childNodes = element.ChildNodes();
    for (int i = 0; i < childNodes->Count(); ++i) {
        const IXMLNode child = childNodes->Item(i);
        if (IsElement(child)) ApplyChildElement(container, target, *child);
    }
}

void TLanguageItem::ApplyChildElement(TComponent& container, TPersistent& target, TXMLNode& child) {
    const std::u16string name = TargetName(child);
    TPersistent* object = nullptr;
    try {
        object = ResolvePropertyPath(target, name);
        if (!object) object = container.FindComponent(name);
        if (!object) {
            if (auto* component = dynamic_cast<TComponent*>(&target)) object = component->FindComponent(name);
        }
    } catch (const std::exception&) {
        return;
    }
    if (!object) return;

    if (auto* collection = dynamic_cast<TCollection*>(object)) {
        // Items pair with the child elements only: the white space between the elements of an indented file is
        // no item.
        const IXMLNodeList itemNodes = child.ChildNodes();
        int index = 0;
        for (int i = 0; i < itemNodes->Count() && index < collection->Count(); ++i) {
            const IXMLNode itemNode = itemNodes->Item(i);
            if (!IsElement(itemNode)) continue;
            ApplyElement(container, *collection->Items(index++), true, *itemNode);
        }
    } else if (auto* strings = dynamic_cast<TStrings*>(object)) {
        strings->SetText(child.NodeValue());
    } else {
        ApplyElement(container, *object, true, child);
    }
}

}  // namespace lx
