#include "rtl/Reader.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Collection.h"
#include "rtl/Errors.h"
#include "rtl/MemoryStream.h"
#include "rtl/ObjectErrors.h"

namespace lx {

TReader::TReader(TStream& stream) : TValueReader(stream) {
}

TReader::~TReader() = default;

void TReader::PropertyError(std::u16string_view name) {
    // The value is skipped, so that a reader whose OnError accepts the error can go on with the next property.
    SkipValue();
    throw EReadError(Format(SUnknownProperty, {name}));
}

// Components.

TClass TReader::FindComponentClass(const std::u16string& className) {
    TClass cls = nullptr;
    if (OnFindComponentClass) OnFindComponentClass(*this, className, cls);
    // The classes of the published fields of the root and of the lookup root, and their ancestors.
    for (TComponent* r : {Root(), LookupRoot()}) {
        if (cls || !r) continue;
        for (TClass c = r->ClassType(); c && !cls; c = c->ClassParent())
            for (const TFieldInfo& f : c->OwnFields()) {
                TClass fieldClass = f.FieldClass();
                if (SameText(fieldClass->ClassName(), className)) {
                    cls = fieldClass;
                    break;
                }
            }
    }
    if (!cls) cls = GetClass(className);
    if (!cls || !cls->InheritsFrom(TComponent::StaticClass()))
        throw EClassNotFound(Format(SClassNotFound, {className}));
    return cls;
}

std::u16string TReader::ReadRootClassName() {
    ReadSignature();
    TFilerFlags flags;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    return ReadStr();
}

TComponent& TReader::ReadRootComponent(TComponent& root) {
    ReadRootClassName();  // the root is given
    const std::u16string name = ReadStr();
    if (!root.ComponentState().Contains(csDesigning)) {
        root.IncludeState(csLoading);
        root.IncludeState(csReading);
        root.SetName(name);
    }
    ReadRoot(root);
    return root;
}

std::unique_ptr<TComponent> TReader::ReadRootComponent() {
    TClass cls = FindClass(ReadRootClassName());
    if (!cls->InheritsFrom(TComponent::StaticClass())) throw EClassNotFound(Format(SClassNotFound, {cls->ClassName()}));
    std::unique_ptr<TComponent> root = cls->CreateComponent();
    root->IncludeState(csLoading);
    root->IncludeState(csReading);
    root->SetName(ReadStr());
    ReadRoot(*root);
    return root;
}

void TReader::ReadRoot(TComponent& root) {
    SetRoot(&root);
    loaded_.clear();
    loaded_.push_back(&root);
    SetOwner(&root);
    SetParent(nullptr);
    ScopeGuard onFailure([&] {
        root.ExcludeState(csReading);
        RemoveFixupReferences(&root);
    });
    root.ReadState(*this);
    root.ExcludeState(csReading);
    for (TComponent* c : loaded_) c->Loaded();
    GlobalFixupReferences();
    onFailure.Dismiss();
}

TComponent* TReader::ReadComponent(TComponent* component) {
    const TNesting nesting(*this);
    TFilerFlags flags;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    const std::u16string className = ReadStr();
    std::u16string name = ReadStr();
    TComponent* result = component;
    bool made = false;
    if (!result) {
        if (flags.Contains(ffInherited)) {
            result = owner_ ? owner_->FindComponent(name) : nullptr;
            if (!result) throw EReadError(Format(SAncestorNotFound, {name}));
        } else {
            TClass cls = FindComponentClass(className);
            if (OnCreateComponent) OnCreateComponent(*this, cls, result);
            if (!result) {
                if (!owner_) throw EReadError(SInvalidImage);
                result = &cls->CreateComponent(*owner_);
            }
            made = true;
        }
    }
    // A component made here belongs to owner_, but a half-read one must not stay there.
    ScopeGuard freeOnFailure([&] {
        if (made) delete result;
    });
    result->IncludeState(csLoading);
    result->IncludeState(csReading);
    if (flags.Contains(ffInline)) result->SetInline(true);
    if (!flags.Contains(ffInherited)) {
        result->SetParentComponent(parent_);
        if (OnSetName) OnSetName(*this, *result, name);
        result->SetName(name);
    }
    if (flags.Contains(ffChildPos) && parent_) parent_->SetChildOrder(*result, childPos);
    result->ReadState(*this);
    result->ExcludeState(csReading);
    if (std::find(loaded_.begin(), loaded_.end(), result) == loaded_.end()) loaded_.push_back(result);
    freeOnFailure.Dismiss();
    return result;
}

void TReader::ReadData(TComponent& instance) {
    RunDataStep(
        instance,
        [&] {
            while (!EndOfList()) ReadProperty(instance);
            ReadListEnd();
        },
        [&] {
            while (!EndOfList()) ReadComponent(nullptr);
            ReadListEnd();
        });
}

void TReader::RunDataStep(TComponent& instance, const std::function<void()>& readProperties,
                          const std::function<void()>& readChildren) {
    const bool outermost = !fixups_;
    if (outermost) fixups_ = std::make_unique<std::vector<TPropFixup>>();
    const ScopeGuard dropFixups([&] {
        if (outermost) fixups_.reset();
    });
    readProperties();
    {
        TComponent* oldParent = parent_;
        TComponent* oldOwner = owner_;
        const ScopeGuard restore([&] {
            parent_ = oldParent;
            owner_ = oldOwner;
        });
        parent_ = instance.GetChildParent();
        owner_ = instance.GetChildOwner();
        if (!owner_) owner_ = Root();
        readChildren();
    }
    if (outermost) FixupReferences();
}

// Properties.

void TReader::ReadProperty(TPersistent& instance) {
    std::u16string path;
    try {
        path = ReadStr();
        canHandleExceptions_ = true;
        const TPropertyPathEnd end = WalkPropertyPath(instance, path);
        propName_ = end.Segment;
        if (end.Fault != TPathFault::None) PropertyError(propName_);
        if (end.Prop) {
            ReadPropValue(*end.Instance, *end.Prop);
        } else {
            // An error inside an object's own stored-data reading leaves the stream where nobody can go on.
            canHandleExceptions_ = false;
            end.Instance->DefineProperties(*this);
            canHandleExceptions_ = true;
            if (!propName_.empty()) PropertyError(propName_);
        }
    } catch (const Exception& e) {
        PropertyReadFailed(instance, path, e);
    }
}

void TReader::PropertyReadFailed(TPersistent& instance, const std::u16string& path, const Exception& error) {
    std::u16string objectName;
    if (auto* component = dynamic_cast<TComponent*>(&instance)) objectName = component->Name();
    if (objectName.empty()) objectName = instance.ClassName();
    const std::u16string message = Format(SPropertyException, {objectName, u".", path, error.Message()});
    bool handled = false;
    if (canHandleExceptions_ && OnError) OnError(*this, message, handled);
    if (!handled) throw EReadError(message);
}

void TReader::ReadPropValue(TPersistent& instance, const TPropInfo& prop) {
    if (prop.Kind() == tkClass && NextValue() == vaCollection) {
        auto* collection = dynamic_cast<TCollection*>(prop.GetObject(instance));
        if (!collection) {
            SkipValue();
            PropValueError();
        }
        ReadValue();
        ReadCollection(*collection);
        return;
    }
    AssignPropertyValue(instance, prop, ReadValueFor(prop), this);
}

TDesignValue TReader::ReadValueFor(const TPropInfo& prop) {
    switch (prop.Kind()) {
        case tkInteger:
            if (NextValue() == vaIdent) return TIdentValue{ReadIdent()};
            return std::int64_t{ReadInteger()};
        case tkChar:
        case tkWChar:
            return std::int64_t{ReadChar()};
        case tkEnumeration:
            return TIdentValue{ReadIdent()};
        case tkSet:
            return TSetValue{ReadSetNames()};
        case tkFloat:
            return ReadFloat();
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            return ReadString();
        case tkInt64:
            return ReadInt64();
        case tkVariant:
            return std::visit([](auto&& v) -> TDesignValue { return std::move(v); }, ReadVariant());
        case tkClass:
        case tkInterface:
        case tkMethod:
            if (NextValue() == vaNil) {
                ReadValue();
                return std::monostate{};
            }
            return TIdentValue{ReadIdent()};
        default:
            SkipValue();
            PropValueError();
    }
}

void TReader::ReadCollection(TCollection& collection) {
    const TNesting nesting(*this);
    collection.BeginUpdate();
    const ScopeGuard endUpdate([&] { collection.EndUpdate(); });
    collection.Clear();
    while (!EndOfList()) {
        const TValueType v = NextValue();
        if (v == vaInt8 || v == vaInt16 || v == vaInt32) ReadInteger();  // order index: matters for ancestors only
        TCollectionItem& item = collection.Add();
        ReadListBegin();
        while (!EndOfList()) ReadProperty(item);
        ReadListEnd();
    }
    ReadListEnd();
}

void TReader::DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc&, bool) {
    if (readData && SameText(name, propName_)) {
        readData(*this);
        propName_.clear();
    }
}

void TReader::DefineBinaryProperty(std::u16string_view name, const TStreamProc& readData, const TStreamProc&, bool) {
    if (readData && SameText(name, propName_)) {
        const std::vector<std::uint8_t> bytes = ReadBinary();
        TMemoryStream stream;
        if (!bytes.empty()) stream.WriteBuffer(bytes.data(), bytes.size());
        stream.SetPosition(0);
        readData(stream);
        propName_.clear();
    }
}

TMethod TReader::FindMethod(const std::u16string& name, const TTypeInfo& eventType) {
    const TMethodInfo* method = Root() ? Root()->ClassType()->FindMethod(name) : nullptr;
    TMethod::CodePtr code = nullptr;
    bool error = true;
    if (method && (!eventType.MethodSignature || method->Signature == eventType.MethodSignature)) {
        code = method->Code;
        error = false;
    }
    if (OnFindMethod) OnFindMethod(*this, name, code, error);
    if (error || !code) PropValueError();
    return TMethod{code, Root()};
}

// References.

void TReader::AddReference(TPersistent& instance, const TPropInfo& prop, const std::u16string& name) {
    TPropFixup fixup{&instance, Root(), &prop, u"", name};
    if (fixups_) {
        fixups_->push_back(std::move(fixup));
        return;
    }
    // Outside a data step (a property read on its own) the reference is resolved at once.
    ResolveFixup(fixup, FindNestedComponent(Root(), name));
}

void TReader::FixupReferences() {
    std::vector<TPropFixup> fixups = std::move(*fixups_);
    fixups_->clear();
    for (std::size_t i = 0; i < fixups.size(); ++i) {
        TPropFixup& f = fixups[i];
        if (!f.Prop) continue;  // superseded by a later reference to the same property
        // A later reference for the same property wins: it is the one resolved, and the others are dropped, so
        // that the property is set once, to the name read last.
        for (std::size_t j = i + 1; j < fixups.size(); ++j)
            if (fixups[j].Instance == f.Instance && fixups[j].Prop == f.Prop) {
                f = fixups[j];
                fixups[j].Prop = nullptr;
            }
        std::u16string name = f.Name;
        if (OnReferenceName) OnReferenceName(*this, name);
        TComponent* target = FindNestedComponent(Root(), name);
        if (!target && OnFindComponentInstance) OnFindComponentInstance(*this, name, target);
        const std::size_t dot = f.Name.find(u'.');
        if (!target && dot != std::u16string::npos) {
            // "OtherForm.Component": wait until that root is loaded.
            f.RootName = f.Name.substr(0, dot);
            f.Name = f.Name.substr(dot + 1);
            AddGlobalFixup(std::move(f));
            continue;
        }
        ResolveFixup(f, target);
    }
}

}  // namespace lx
