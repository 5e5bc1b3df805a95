/*
 * Loads components from an XML form document. Once a document is taken in, ReadRootComponent
 * prepares the root and ReadRoot runs its ReadState; ReadData works on currentElement_, which is
 * set before each ReadState call. Attributes and typed child elements become properties, elements
 * with a Name and no ClassName become components, and stored-data properties come last, through
 * the object's DefineProperties. The components read are collected so that Loaded runs after
 * reading, at the end of ReadRoot or, inside a TGroupLoad, when the group finishes.
 */
#include "forms/XMLReader.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "forms/XmlFormValues.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Collection.h"
#include "rtl/Errors.h"
#include "rtl/ObjectErrors.h"
#include "rtl/Strings.h"
#include "rtl/Writer.h"

namespace lx {

namespace {

// Points into the outermost TGroupLoad on this thread; null when no group is collecting.
thread_local std::vector<TComponent*>* currentGroup = nullptr;

bool IsElement(const IXMLNode& node) {
    return node->NodeType() == ntElement;
}

TXMLNode* ChildElement(TXMLNode& parent, std::u16string_view name) {
    for (const IXMLNode& child : parent.ChildNodes()->Items())
        if (IsElement(child) && SameText(child->NodeName(), name)) return child.get();
    return nullptr;
}

// A ClassName attribute, even an empty one, rules the element out as a component; a non-empty one
// marks an object property in ReadProperties.
bool IsChildComponentElement(TXMLNode& element) {
    return !element.GetAttribute(u"Name").empty() && !element.GetAttributeNode(u"ClassName");
}

// Stops a component that is read more than once, as with several files in one group, from getting
// Loaded twice.
void AddOnce(std::vector<TComponent*>& list, TComponent* component) {
    if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
}

}  // namespace

EXmlFormError::EXmlFormError(std::u16string message, std::u16string fileName, int line, int column)
    : EReadError(std::move(message)), fileName_(std::move(fileName)), line_(line), column_(column) {
}

// Loading.

TXMLReader::TXMLReader() : TReader(EmptyStream) {
}

TXMLReader::~TXMLReader() = default;

bool TXMLReader::LoadFile(const std::u16string& fileName) {
    return TakeDocument(XMLDocFromFile(fileName), fileName);
}

bool TXMLReader::LoadText(std::u16string_view text, const std::u16string& fileName) {
    return TakeDocument(XMLDocFromString(text), fileName);
}

// Picks the form element, the first child element of a root named xform. The old document is
// dropped first, so a failed load leaves nothing of it to read. No document or another root gives
// false and a parse error throws. An xform without child elements gives true with formElement_
// empty, and ReadRootComponent then reads nothing.
bool TXMLReader::TakeDocument(IXMLDocument document, const std::u16string& fileName) {
    document_ = {};
    formElement_ = {};
    fileName_ = fileName;
    if (!document) return false;
    const IXMLParseError error = document->ParseError();
    if (error && error->ErrorCode() != 0)
        throw EXmlFormError(
            Format(SXmlFormNotWellFormed, {fileName_, error->Line(), error->LinePos(), error->Reason()}), fileName_,
            error->Line(), error->LinePos());
    IXMLNode root;
    for (const IXMLNode& child : document->ChildNodes()->Items())
        if (IsElement(child)) {
            root = child;
            break;
        }
    if (!root || !SameText(root->NodeName(), u"xform")) return false;
    for (const IXMLNode& child : root->ChildNodes()->Items())
        if (IsElement(child)) {
            formElement_ = child;
            break;
        }
    document_ = std::move(document);
    return true;
}

// Roots and components.

TComponent& TXMLReader::ReadRootComponent(TComponent& root) {
    if (!formElement_) return root;
    // A root being designed keeps its name. Otherwise the name is made globally unique, and the
    // root's own hold on it does not count as a clash.
    if (!root.ComponentState().Contains(csDesigning)) {
        root.IncludeState(csLoading);
        root.IncludeState(csReading);
        root.SetName(MakeUniqueGlobalName(formElement_->GetAttribute(u"Name"), &root));
    }
    ReadRoot(root);
    return root;
}

std::unique_ptr<TComponent> TXMLReader::ReadRootComponent() {
    if (!formElement_) return nullptr;
    TClass cls = FindClass(formElement_->NodeName());
    if (!cls->InheritsFrom(TComponent::StaticClass()))
        throw EClassNotFound(Format(SClassNotFound, {cls->ClassName()}));
    std::unique_ptr<TComponent> root = cls->CreateComponent();
    root->IncludeState(csLoading);
    root->IncludeState(csReading);
    root->SetName(MakeUniqueGlobalName(formElement_->GetAttribute(u"Name"), root.get()));
    ReadRoot(*root);
    return root;
}

void TXMLReader::ReadRoot(TComponent& root) {
    SetRoot(&root);
    // The list starts afresh with the root, so without a group the root's Loaded runs before that
    // of the components read into it.
    LoadedList().clear();
    LoadedList().push_back(&root);
    SetOwner(&root);
    SetParent(nullptr);
    currentElement_ = formElement_.get();
    // Stays active to the last step, so a throw in ReadState, Loaded or the reference fixup also
    // clears csReading and drops the root's pending references.
    ScopeGuard onFailure([&] {
        root.ExcludeState(csReading);
        RemoveFixupReferences(&root);
    });
    root.ReadState(*this);
    root.ExcludeState(csReading);
    // Inside a group the components are only handed over; their Loaded waits for
    // TGroupLoad::Finish.
    if (std::vector<TComponent*>* group = TGroupLoad::Current()) {
        for (TComponent* c : LoadedList()) AddOnce(*group, c);
    } else {
        for (TComponent* c : LoadedList()) c->Loaded();
    }
    GlobalFixupReferences();
    onFailure.Dismiss();
}

// Reads one child component. OnCreateComponent may supply the instance; otherwise one is made with
// the current owner, and only such a one is deleted on failure. Parent and name are set before
// ReadState, and the component joins the loaded list after it.
TComponent* TXMLReader::ReadComponentElement(TXMLNode& element) {
    std::u16string name = element.GetAttribute(u"Name");
    TClass cls = FindComponentClass(element.NodeName());
    TComponent* result = nullptr;
    if (OnCreateComponent) OnCreateComponent(*this, cls, result);
    const bool made = !result;
    if (made) {
        if (!Owner()) throw EReadError(SInvalidImage);
        result = &cls->CreateComponent(*Owner());
    }
    // A component made here belongs to its owner, but a half-read one must not stay there.
    ScopeGuard freeOnFailure([&] {
        if (made) delete result;
    });
    result->IncludeState(csLoading);
    result->IncludeState(csReading);
    result->SetParentComponent(Parent());
    if (OnSetName) OnSetName(*this, *result, name);
    result->SetName(name);
    // Reading a component can lead back here for nested ones, so the outer element is put back on
    // leaving, even by an exception.
    TXMLNode* outerElement = currentElement_;
    const ScopeGuard restore([&] { currentElement_ = outerElement; });
    currentElement_ = &element;
    result->ReadState(*this);
    result->ExcludeState(csReading);
    AddOnce(LoadedList(), result);
    freeOnFailure.Dismiss();
    return result;
}

void TXMLReader::ReadData(TComponent& instance) {
    TXMLNode* element = currentElement_;
    if (!element) throw EReadError(SInvalidImage);
    RunDataStep(
        instance, [&] { ReadProperties(instance, *element); },
        [&] {
            for (const IXMLNode& child : element->ChildNodes()->Items())
                if (IsElement(child) && IsChildComponentElement(*child)) ReadComponentElement(*child);
        });
}

// Properties.

void TXMLReader::ReadProperties(TPersistent& object, TXMLNode& element) {
    // A component's Name was dealt with before ReadState and is skipped. For other objects, such
    // as collection items, it is an ordinary property.
    const bool isComponent = dynamic_cast<TComponent*>(&object) != nullptr;
    for (const IXMLNode& attr : element.Attributes()->Items()) {
        const std::u16string& name = attr->NodeName();
        if (SameText(name, u"ClassName") || (isComponent && SameText(name, u"Name"))) continue;
        ReadTextProperty(object, name, attr->NodeValue(), nullptr);
    }
    for (const IXMLNode& child : element.ChildNodes()->Items()) {
        if (!IsElement(child)) continue;
        // ClassName leads to an object property, ValueType on a text element to a text property.
        // Other elements are passed over here; child components among them are read by ReadData.
        if (!child->GetAttribute(u"ClassName").empty())
            ReadObjectProperty(object, *child);
        else if (child->IsTextElement() && !child->GetAttribute(u"ValueType").empty())
            ReadTextProperty(object, child->NodeName(), child->Text(), child.get());
    }
    ReadDefinedProperties(object, element);
}

// Sets the property at a dotted path; element is null when the text comes from an attribute.
// Errors are marked handleable anew for each property because DefineProperty turns that off, and
// they go to PropertyReadFailed with the whole path.
void TXMLReader::ReadTextProperty(TPersistent& object, const std::u16string& path, const std::u16string& text,
                                  TXMLNode* element) {
    try {
        SetErrorsHandleable(true);
        const TPropertyPathEnd end = WalkPropertyPath(object, path);
        if (end.Fault == TPathFault::NoSuchProperty) throw EReadError(Format(SUnknownProperty, {end.Segment}));
        if (end.Fault == TPathFault::NotAnObject) throw EReadError(SInvalidPropertyPath);
        if (end.Prop) {
            AssignText(*end.Instance, *end.Prop, text, element);
        } else if (!element || end.Depth > 0 || !DefinesProperty(object, end.Segment)) {
            // An element named after a stored-data property of the object is read with the object's stored data;
            // anything else names nothing.
            throw EReadError(Format(SUnknownProperty, {end.Segment}));
        }
    } catch (const Exception& e) {
        PropertyReadFailed(object, path, e);
    }
}

void TXMLReader::AssignText(TPersistent& instance, const TPropInfo& prop, const std::u16string& text,
                            TXMLNode* element) {
    const std::optional<TValueType> type =
        element ? ValueTypeFromName(element->GetAttribute(u"ValueType")) : std::nullopt;
    if (type == vaNil) {
        AssignPropertyValue(instance, prop, std::monostate{}, this);
        return;
    }
    if (type == vaCollection && prop.Kind() == tkClass) {
        auto* collection = dynamic_cast<TCollection*>(prop.GetObject(instance));
        if (!collection) throw EReadError(SInvalidPropertyValue);
        ReadCollectionItems(*collection, *element);
        return;
    }
    // Text that yields no value for this property leaves it unchanged, without an error.
    if (const std::optional<TDesignValue> value = DesignValueFromText(prop, text))
        AssignPropertyValue(instance, prop, *value, this);
}

// Fills the object that the property already holds and creates none, so an empty property is an
// error. Stored-data names are not accepted here, unlike in ReadTextProperty.
void TXMLReader::ReadObjectProperty(TPersistent& object, TXMLNode& element) {
    const std::u16string& name = element.NodeName();
    try {
        SetErrorsHandleable(true);
        const TPropertyPathEnd end = WalkPropertyPath(object, name);
        if (end.Fault == TPathFault::NoSuchProperty || (end.Fault == TPathFault::None && !end.Prop))
            throw EReadError(Format(SUnknownProperty, {end.Segment}));
        if (end.Fault == TPathFault::NotAnObject) throw EReadError(SInvalidPropertyPath);
        auto* value = end.Prop->Kind() == tkClass ? dynamic_cast<TPersistent*>(end.Prop->GetObject(*end.Instance))
                                                  : nullptr;
        if (!value) throw EReadError(SInvalidPropertyPath);
        // Tested first because a collection is a TPersistent too, and its items would otherwise be
        // taken for properties.
        if (auto* collection = dynamic_cast<TCollection*>(value))
            ReadCollectionItems(*collection, element);
        else
            ReadProperties(*value, element);
    } catch (const Exception& e) {
        PropertyReadFailed(object, name, e);
    }
}

// Replaces the contents: three old items and two child elements leave two items, and an element
// without children leaves none. The names of the item elements are not looked at. The guard calls
// EndUpdate even when an item fails.
void TXMLReader::ReadCollectionItems(TCollection& collection, TXMLNode& element) {
    collection.BeginUpdate();
    const ScopeGuard endUpdate([&] { collection.EndUpdate(); });
    collection.Clear();
    for (const IXMLNode& child : element.ChildNodes()->Items())
        if (IsElement(child)) ReadProperties(collection.Add(), *child);
}

// Stored-data properties.

void TXMLReader::ReadDefinedProperties(TPersistent& object, TXMLNode& element) {
    // DefineProperties calls back into DefineProperty and DefineBinaryProperty, which learn from
    // these two fields what they work on. The outer values return on leaving, so calls may nest.
    TPersistent* outerObject = definingObject_;
    TXMLNode* outerElement = definingElement_;
    const ScopeGuard restore([&] {
        definingObject_ = outerObject;
        definingElement_ = outerElement;
    });
    definingObject_ = &object;
    definingElement_ = &element;
    object.DefineProperties(*this);
}

// Collects an object's stored-data names without reading: while definedNames_ is set,
// DefinedElement notes the name and returns null, which ends the callbacks early. The guard resets
// the pointer before the local list is gone.
bool TXMLReader::DefinesProperty(TPersistent& object, std::u16string_view name) {
    std::vector<std::u16string> names;
    definedNames_ = &names;
    {
        const ScopeGuard stopAsking([&] { definedNames_ = nullptr; });
        object.DefineProperties(*this);
    }
    return std::any_of(names.begin(), names.end(), [&](const std::u16string& n) { return SameText(n, name); });
}

TXMLNode* TXMLReader::DefinedElement(std::u16string_view name) {
    if (definedNames_) {
        definedNames_->emplace_back(name);
        return nullptr;
    }
    return definingElement_ ? ChildElement(*definingElement_, name) : nullptr;
}

// Passes an element to the object's own read routine. A TStrings object takes the element's text
// directly. For others the value is first written to a memory stream, because readData takes a
// TReader. An element without a known ValueType is skipped.
void TXMLReader::DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc&, bool) {
    TXMLNode* element = DefinedElement(name);
    if (!element || !readData) return;
    // An error of an object's own stored data is never offered to OnError: the object is left half read.
    SetErrorsHandleable(false);
    try {
        if (auto* strings = dynamic_cast<TStrings*>(definingObject_)) {
            strings->SetText(element->Text());
            return;
        }
        const std::optional<TValueType> type = ValueTypeFromName(element->GetAttribute(u"ValueType"));
        if (!type) return;
        TMemoryStream data;
        {
            TWriter writer(data);
            WriteValueFromElement(writer, *type, *element);
        }
        data.SetPosition(0);
        TReader valueReader(data);
        valueReader.SetRoot(Root());
        try {
            readData(valueReader);
        } catch (const Exception&) {
            // A value that the object's routine does not take leaves the object as it was.
        }
    } catch (const Exception& e) {
        PropertyReadFailed(*definingObject_, std::u16string(name), e);
    }
}

// The element's text is hex. Empty data still reaches readData, as an empty stream. An exception
// from readData goes to PropertyReadFailed, whereas DefineProperty drops it.
void TXMLReader::DefineBinaryProperty(std::u16string_view name, const TStreamProc& readData, const TStreamProc&,
                                      bool) {
    TXMLNode* element = DefinedElement(name);
    if (!element || !readData) return;
    SetErrorsHandleable(false);
    try {
        const std::vector<std::uint8_t> bytes = DecodeHexData(element->Text());
        TMemoryStream stream;
        if (!bytes.empty()) stream.WriteBuffer(bytes.data(), bytes.size());
        stream.SetPosition(0);
        readData(stream);
    } catch (const Exception& e) {
        PropertyReadFailed(*definingObject_, std::u16string(name), e);
    }
}

// Global names and group loads.

std::u16string MakeUniqueGlobalName(const std::u16string& name, const TComponent* self) {
    auto isFree = [&](const std::u16string& candidate) {
        const TComponent* holder = FindGlobalComponent(candidate);
        return !holder || holder == self;
    };
    if (name.empty() || isFree(name)) return name;
    // With Form1 held by another component, the tries are Form1_1, Form1_2 and so on.
    for (int i = 1;; ++i) {
        std::u16string candidate = Format(u"%s_%d", {name, i});
        if (isFree(candidate)) return candidate;
    }
}

// Only the outermost group installs its list; components read under an inner group go to the outer
// one.
TGroupLoad::TGroupLoad() : outer_(currentGroup) {
    if (!outer_) currentGroup = &loaded_;
}

TGroupLoad::~TGroupLoad() {
    if (!outer_) currentGroup = nullptr;
}

// Without this call no Loaded runs for the group. The pointer is cleared first, so a form loaded
// from within a Loaded call handles its own components and does not grow the list being walked.
void TGroupLoad::Finish() {
    if (outer_) return;
    currentGroup = nullptr;
    for (TComponent* c : loaded_) c->Loaded();
}

std::vector<TComponent*>* TGroupLoad::Current() {
    return currentGroup;
}

}  // namespace lx
