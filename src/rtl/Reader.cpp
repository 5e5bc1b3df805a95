#include "rtl/Reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Collection.h"
#include "rtl/Errors.h"
#include "rtl/MemoryStream.h"
#include "rtl/ObjectErrors.h"

namespace lx {

namespace {

// Deeper nesting of components, collections or lists than any real form has is taken as a damaged stream.
constexpr int kMaxNesting = 100;

struct GlobalFixups {
    std::mutex lock;
    std::vector<TPropFixup> list;
    TFindGlobalComponent finder;
};

GlobalFixups& Globals() {
    static GlobalFixups globals;
    return globals;
}

void ResolveFixup(const TPropFixup& fixup, TComponent* target) {
    if (fixup.Prop->Kind() == tkInterface) {
        const TTypeInfo& type = fixup.Prop->PropType();
        if (target && type.Supports && !type.Supports(target)) target = nullptr;
    } else if (target && !target->InheritsFrom(fixup.Prop->PropType().ClassType)) {
        target = nullptr;
    }
    fixup.Prop->SetObject(*fixup.Instance, target);
}

}  // namespace

class NestingGuard {
public:
    explicit NestingGuard(TReader& reader) : reader_(reader) { reader_.EnterNesting(); }
    ~NestingGuard() { --reader_.depth_; }

private:
    TReader& reader_;
};

TReader::TReader(TStream& stream) : TFiler(stream) {
}

TReader::~TReader() = default;

void TReader::EnterNesting() {
    if (++depth_ > kMaxNesting) {
        --depth_;
        throw EReadError(SInvalidImage);
    }
}

void TReader::ReadBytes(void* buffer, std::size_t count) {
    Stream().ReadBuffer(buffer, count);
}

void TReader::PropValueError() {
    throw EReadError(SInvalidPropertyValue);
}

void TReader::PropertyError(const std::u16string& name) {
    // The value is skipped, so that a reader whose OnError accepts the error can go on with the next property.
    SkipValue();
    throw EReadError(Format(SUnknownProperty, {name}));
}

void TReader::ReadSignature() {
    char signature[4] = {};
    const std::size_t got = Stream().Read(signature, 4);
    if (got != 4 || std::memcmp(signature, kFormSignature, 4) != 0) throw EReadError(SInvalidImage);
}

void TReader::ReadPrefix(TFilerFlags& flags, int& childPos) {
    flags = {};
    childPos = 0;
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    if ((b & 0xF0) == 0xF0) {
        flags = TFilerFlags::FromBits(b & 0x07);
        if (flags.Contains(ffChildPos)) childPos = ReadInteger();
    } else {
        Stream().Seek(-1, TSeekOrigin::soCurrent);
    }
}

TValueType TReader::ReadValue() {
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    if (b > kMaxValueType) throw EReadError(Format(SInvalidValueType, {int(b)}));
    return static_cast<TValueType>(b);
}

TValueType TReader::NextValue() {
    const TValueType v = ReadValue();
    Stream().Seek(-1, TSeekOrigin::soCurrent);
    return v;
}

void TReader::CheckValue(TValueType value) {
    if (ReadValue() != value) {
        Stream().Seek(-1, TSeekOrigin::soCurrent);
        SkipValue();
        PropValueError();
    }
}

bool TReader::EndOfList() {
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    Stream().Seek(-1, TSeekOrigin::soCurrent);
    return b == vaNull;
}

std::u16string TReader::ReadAnsi(std::size_t length) {
    const std::int64_t left = Stream().Size() - Stream().Position();
    if (static_cast<std::int64_t>(length) > left) throw EReadError(SReadError);
    std::string bytes(length, '\0');
    ReadBytes(bytes.data(), length);
    // Eight-bit strings of stored forms are ASCII in practice; other bytes are taken as Latin-1.
    return Latin1ToUtf16(bytes);
}

std::u16string TReader::ReadStr() {
    std::uint8_t length = 0;
    ReadBytes(&length, 1);
    std::string bytes(length, '\0');
    ReadBytes(bytes.data(), length);
    return Utf8ToUtf16(bytes);
}

std::int32_t TReader::ReadInteger() {
    switch (ReadValue()) {
        case vaInt8: {
            std::int8_t v = 0;
            ReadBytes(&v, 1);
            return v;
        }
        case vaInt16: {
            std::uint8_t b[2];
            ReadBytes(b, 2);
            return static_cast<std::int16_t>(b[0] | (b[1] << 8));
        }
        case vaInt32: {
            std::uint8_t b[4];
            ReadBytes(b, 4);
            return static_cast<std::int32_t>(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                                             (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24));
        }
        default:
            Stream().Seek(-1, TSeekOrigin::soCurrent);
            SkipValue();
            PropValueError();
    }
}

std::int64_t TReader::ReadInt64() {
    if (NextValue() == vaInt64) {
        ReadValue();
        std::uint8_t b[8];
        ReadBytes(b, 8);
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
        return static_cast<std::int64_t>(v);
    }
    return ReadInteger();
}

bool TReader::ReadBoolean() {
    const TValueType v = ReadValue();
    if (v == vaTrue) return true;
    if (v == vaFalse) return false;
    Stream().Seek(-1, TSeekOrigin::soCurrent);
    SkipValue();
    PropValueError();
}

char16_t TReader::ReadChar() {
    const TValueType v = NextValue();
    if (v == vaInt8 || v == vaInt16 || v == vaInt32) return static_cast<char16_t>(ReadInteger());
    const std::u16string s = ReadString();
    return s.empty() ? u'\0' : s[0];
}

std::u16string TReader::ReadString() {
    switch (ReadValue()) {
        case vaString: {
            std::uint8_t length = 0;
            ReadBytes(&length, 1);
            return ReadAnsi(length);
        }
        case vaLString: {
            const auto length = static_cast<std::uint32_t>(ReadInt32Raw());
            return ReadAnsi(length);
        }
        case vaUTF8String: {
            const auto length = static_cast<std::uint32_t>(ReadInt32Raw());
            if (static_cast<std::int64_t>(length) > Stream().Size() - Stream().Position()) throw EReadError(SReadError);
            std::string bytes(length, '\0');
            ReadBytes(bytes.data(), length);
            return Utf8ToUtf16(bytes);
        }
        case vaWString: {
            const auto length = static_cast<std::uint32_t>(ReadInt32Raw());
            if (static_cast<std::int64_t>(length) * 2 > Stream().Size() - Stream().Position())
                throw EReadError(SReadError);
            std::u16string text(length, u'\0');
            std::vector<std::uint8_t> bytes(std::size_t(length) * 2);
            ReadBytes(bytes.data(), bytes.size());
            for (std::size_t i = 0; i < length; ++i) text[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            return text;
        }
        default:
            Stream().Seek(-1, TSeekOrigin::soCurrent);
            SkipValue();
            PropValueError();
    }
}

std::int32_t TReader::ReadInt32Raw() {
    std::uint8_t b[4];
    ReadBytes(b, 4);
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                                     (std::uint32_t(b[3]) << 24));
}

std::u16string TReader::ReadIdent() {
    switch (ReadValue()) {
        case vaIdent:
            return ReadStr();
        case vaFalse:
            return u"False";
        case vaTrue:
            return u"True";
        case vaNil:
            return u"nil";
        case vaNull:
            return u"Null";
        default:
            Stream().Seek(-1, TSeekOrigin::soCurrent);
            SkipValue();
            PropValueError();
    }
}

double TReader::ReadFloat() {
    switch (NextValue()) {
        case vaExtended: {
            ReadValue();
            std::uint8_t b[10];
            ReadBytes(b, 10);
            return ExtendedToDouble(b);
        }
        case vaSingle:
            return ReadSingle();
        case vaDouble:
            return ReadDouble();
        case vaCurrency:
            return ReadCurrency();
        case vaDate:
            return ReadDate();
        default:
            return static_cast<double>(ReadInt64());
    }
}

float TReader::ReadSingle() {
    if (NextValue() != vaSingle) return static_cast<float>(ReadFloat());
    ReadValue();
    std::uint8_t b[4];
    ReadBytes(b, 4);
    const std::uint32_t bits =
        std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

namespace {
double ReadDoubleBits(TReader& reader, void (TReader::*read)(void*, std::size_t)) {
    std::uint8_t b[8];
    (reader.*read)(b, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}
}  // namespace

double TReader::ReadDouble() {
    if (NextValue() != vaDouble) return ReadFloat();
    ReadValue();
    return ReadDoubleBits(*this, &TReader::ReadBytes);
}

double TReader::ReadCurrency() {
    if (NextValue() != vaCurrency) return ReadFloat();
    ReadValue();
    std::uint8_t b[8];
    ReadBytes(b, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    return static_cast<double>(static_cast<std::int64_t>(bits)) / 10000.0;
}

double TReader::ReadDate() {
    if (NextValue() != vaDate) return ReadFloat();
    ReadValue();
    return ReadDoubleBits(*this, &TReader::ReadBytes);
}

std::vector<std::uint8_t> TReader::ReadBinary() {
    CheckValue(vaBinary);
    const auto length = static_cast<std::uint32_t>(ReadInt32Raw());
    if (static_cast<std::int64_t>(length) > Stream().Size() - Stream().Position()) throw EReadError(SReadError);
    std::vector<std::uint8_t> bytes(length);
    ReadBytes(bytes.data(), length);
    return bytes;
}

std::vector<std::u16string> TReader::ReadSetNames() {
    CheckValue(vaSet);
    std::vector<std::u16string> names;
    while (true) {
        std::u16string name = ReadStr();
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    return names;
}

Variant TReader::ReadVariant() {
    switch (NextValue()) {
        case vaNil:
            ReadValue();
            return std::monostate{};
        case vaNull:
            ReadValue();
            return nullptr;
        case vaFalse:
        case vaTrue:
            return ReadBoolean();
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            return ReadInt64();
        case vaExtended:
        case vaSingle:
        case vaDouble:
        case vaCurrency:
        case vaDate:
            return ReadFloat();
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String:
            return ReadString();
        default:
            SkipValue();
            PropValueError();
    }
}

void TReader::SkipValue() {
    auto skip = [this](std::int64_t count) {
        if (count > Stream().Size() - Stream().Position()) throw EReadError(SReadError);
        Stream().Seek(count, TSeekOrigin::soCurrent);
    };
    switch (ReadValue()) {
        case vaNull:
        case vaFalse:
        case vaTrue:
        case vaNil:
            break;
        case vaList: {
            NestingGuard nesting(*this);
            while (!EndOfList()) SkipValue();
            ReadListEnd();
            break;
        }
        case vaInt8:
            skip(1);
            break;
        case vaInt16:
            skip(2);
            break;
        case vaInt32:
        case vaSingle:
            skip(4);
            break;
        case vaExtended:
            skip(10);
            break;
        case vaString:
        case vaIdent:
            ReadAnsi(ReadLengthByte());
            break;
        case vaBinary:
        case vaLString:
        case vaUTF8String:
            skip(static_cast<std::uint32_t>(ReadInt32Raw()));
            break;
        case vaWString:
            skip(std::int64_t(static_cast<std::uint32_t>(ReadInt32Raw())) * 2);
            break;
        case vaSet:
            while (!ReadStr().empty()) {
            }
            break;
        case vaCollection: {
            NestingGuard nesting(*this);
            while (!EndOfList()) {
                const TValueType v = NextValue();
                if (v == vaInt8 || v == vaInt16 || v == vaInt32) SkipValue();
                ReadListBegin();
                while (!EndOfList()) {
                    ReadStr();
                    SkipValue();
                }
                ReadListEnd();
            }
            ReadListEnd();
            break;
        }
        case vaCurrency:
        case vaDate:
        case vaInt64:
        case vaDouble:
            skip(8);
            break;
    }
}

std::uint8_t TReader::ReadLengthByte() {
    std::uint8_t length = 0;
    ReadBytes(&length, 1);
    return length;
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

TComponent& TReader::ReadRootComponent(TComponent& root) {
    ReadSignature();
    TFilerFlags flags;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    ReadStr();  // the stored class name: the root is given
    std::u16string name = ReadStr();
    if (!root.ComponentState().Contains(csDesigning)) {
        root.IncludeState(csLoading);
        root.IncludeState(csReading);
        root.SetName(name);
    }
    SetRoot(&root);
    loaded_.clear();
    loaded_.push_back(&root);
    SetOwner(&root);
    SetParent(nullptr);
    try {
        root.ReadState(*this);
        root.ExcludeState(csReading);
        for (TComponent* c : loaded_) c->Loaded();
        GlobalFixupReferences();
    } catch (...) {
        root.ExcludeState(csReading);
        RemoveFixupReferences(&root);
        throw;
    }
    return root;
}

std::unique_ptr<TComponent> TReader::ReadRootComponent() {
    ReadSignature();
    TFilerFlags flags;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    TClass cls = FindClass(ReadStr());
    if (!cls->InheritsFrom(TComponent::StaticClass())) throw EClassNotFound(Format(SClassNotFound, {cls->ClassName()}));
    std::unique_ptr<TComponent> root = cls->CreateComponent();
    std::u16string name = ReadStr();
    root->IncludeState(csLoading);
    root->IncludeState(csReading);
    root->SetName(name);
    SetRoot(root.get());
    loaded_.clear();
    loaded_.push_back(root.get());
    SetOwner(root.get());
    SetParent(nullptr);
    try {
        root->ReadState(*this);
        root->ExcludeState(csReading);
        for (TComponent* c : loaded_) c->Loaded();
        GlobalFixupReferences();
    } catch (...) {
        RemoveFixupReferences(root.get());
        throw;
    }
    return root;
}

TComponent* TReader::ReadComponent(TComponent* component) {
    NestingGuard nesting(*this);
    TFilerFlags flags;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    const std::u16string className = ReadStr();
    std::u16string name = ReadStr();
    TComponent* result = component;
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
        }
    }
    try {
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
    } catch (...) {
        if (!component && !flags.Contains(ffInherited)) delete result;  // made here, owned by owner_
        throw;
    }
    return result;
}

void TReader::ReadData(TComponent& instance) {
    const bool outermost = !fixups_;
    if (outermost) fixups_ = std::make_unique<std::vector<TPropFixup>>();
    try {
        while (!EndOfList()) ReadProperty(instance);
        ReadListEnd();
        TComponent* oldParent = parent_;
        TComponent* oldOwner = owner_;
        parent_ = instance.GetChildParent();
        owner_ = instance.GetChildOwner();
        if (!owner_) owner_ = Root();
        try {
            while (!EndOfList()) ReadComponent(nullptr);
            ReadListEnd();
        } catch (...) {
            parent_ = oldParent;
            owner_ = oldOwner;
            throw;
        }
        parent_ = oldParent;
        owner_ = oldOwner;
        if (outermost) FixupReferences();
    } catch (...) {
        if (outermost) fixups_.reset();
        throw;
    }
    if (outermost) fixups_.reset();
}

void TReader::ReadProperty(TPersistent& rootInstance) {
    std::u16string path;
    try {
        path = ReadStr();
        TPersistent* instance = &rootInstance;
        canHandleExceptions_ = true;
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = path.find(u'.', start);
            propName_ = path.substr(start, dot == std::u16string::npos ? std::u16string::npos : dot - start);
            if (dot == std::u16string::npos) break;
            const TPropInfo* prop = instance->ClassType()->FindProperty(propName_);
            if (!prop) PropertyError(propName_);
            TObject* value = prop->Kind() == tkClass ? prop->GetObject(*instance) : nullptr;
            auto* persistent = dynamic_cast<TPersistent*>(value);
            if (!persistent) PropertyError(propName_);
            instance = persistent;
            start = dot + 1;
        }
        if (const TPropInfo* prop = instance->ClassType()->FindProperty(propName_)) {
            ReadPropValue(*instance, *prop);
        } else {
            // An error inside an object's own stored-data reading leaves the stream where nobody can go on.
            canHandleExceptions_ = false;
            instance->DefineProperties(*this);
            canHandleExceptions_ = true;
            if (!propName_.empty()) PropertyError(propName_);
        }
    } catch (const Exception& e) {
        std::u16string objectName;
        if (auto* component = dynamic_cast<TComponent*>(&rootInstance)) objectName = component->Name();
        if (objectName.empty()) objectName = rootInstance.ClassName();
        const std::u16string message = Format(SPropertyException, {objectName, u".", path, e.Message()});
        bool handled = false;
        if (canHandleExceptions_ && OnError) OnError(*this, message, handled);
        if (!handled) throw EReadError(message);
    }
}

void TReader::ReadPropValue(TPersistent& instance, const TPropInfo& prop) {
    if (!prop.IsWritable() && prop.Kind() != tkClass) {
        SkipValue();
        throw EPropertyError(SReadOnlyProperty);
    }
    const TTypeInfo& type = prop.PropType();
    switch (prop.Kind()) {
        case tkInteger:
            if (NextValue() == vaIdent) {
                std::int32_t value = 0;
                if (!IdentToInt(type, ReadIdent(), value)) PropValueError();
                prop.SetOrd(instance, value);
            } else {
                prop.SetOrd(instance, ReadInteger());
            }
            break;
        case tkChar:
        case tkWChar:
            prop.SetOrd(instance, ReadChar());
            break;
        case tkEnumeration: {
            const int value = GetEnumValue(type, ReadIdent());
            if (value < 0) PropValueError();
            prop.SetOrd(instance, value);
            break;
        }
        case tkSet: {
            const TTypeInfo& element = *type.CompType();
            std::uint64_t bits = 0;
            for (const std::u16string& name : ReadSetNames()) {
                const int value = GetEnumValue(element, name);
                if (value < 0 || value > 63) PropValueError();
                bits |= std::uint64_t(1) << value;
            }
            prop.SetOrd(instance, static_cast<std::int64_t>(bits));
            break;
        }
        case tkFloat:
            prop.SetFloat(instance, ReadFloat());
            break;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            prop.SetStr(instance, ReadString());
            break;
        case tkInt64:
            prop.SetOrd(instance, ReadInt64());
            break;
        case tkVariant:
            prop.SetValue(instance, ReadVariant());
            break;
        case tkClass: {
            const TValueType next = NextValue();
            if (next == vaNil) {
                ReadValue();
                prop.SetObject(instance, nullptr);
            } else if (next == vaCollection) {
                auto* collection = dynamic_cast<TCollection*>(prop.GetObject(instance));
                if (!collection) {
                    SkipValue();
                    PropValueError();
                }
                ReadValue();
                ReadCollection(*collection);
            } else {
                if (!prop.IsWritable()) {
                    SkipValue();
                    throw EPropertyError(SReadOnlyProperty);
                }
                AddFixup(instance, prop, ReadIdent());
            }
            break;
        }
        case tkInterface:
            if (NextValue() == vaNil) {
                ReadValue();
                prop.SetObject(instance, nullptr);
            } else {
                AddFixup(instance, prop, ReadIdent());
            }
            break;
        case tkMethod: {
            if (NextValue() == vaNil) {
                ReadValue();
                prop.SetMethod(instance, TMethod{});
                break;
            }
            const std::u16string name = ReadIdent();
            const TMethodInfo* method = Root() ? Root()->ClassType()->FindMethod(name) : nullptr;
            TMethod::CodePtr code = nullptr;
            bool error = true;
            if (method && (!type.MethodSignature || method->Signature == type.MethodSignature)) {
                code = method->Code;
                error = false;
            }
            if (OnFindMethod) OnFindMethod(*this, name, code, error);
            if (error || !code) PropValueError();
            prop.SetMethod(instance, TMethod{code, Root()});
            break;
        }
        default:
            PropValueError();
    }
}

void TReader::ReadCollection(TCollection& collection) {
    NestingGuard nesting(*this);
    collection.BeginUpdate();
    try {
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
    } catch (...) {
        collection.EndUpdate();
        throw;
    }
    collection.EndUpdate();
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

// References.

void TReader::AddFixup(TPersistent& instance, const TPropInfo& prop, const std::u16string& name) {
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
        std::u16string name = f.Name;
        if (OnReferenceName) OnReferenceName(*this, name);
        TComponent* target = FindNestedComponent(Root(), name);
        if (!target && OnFindComponentInstance) OnFindComponentInstance(*this, name, target);
        // A later reference for the same property wins; drop it from the list so it is not set twice.
        for (std::size_t j = i + 1; j < fixups.size(); ++j)
            if (fixups[j].Instance == f.Instance && fixups[j].Prop == f.Prop) {
                f = fixups[j];
                fixups[j].Prop = nullptr;
            }
        if (!target && f.Name != name) target = FindNestedComponent(Root(), f.Name);
        const std::size_t dot = f.Name.find(u'.');
        if (!target && dot != std::u16string::npos) {
            // "OtherForm.Component": wait until that root is loaded.
            f.RootName = f.Name.substr(0, dot);
            f.Name = f.Name.substr(dot + 1);
            if (f.InstanceRoot) f.InstanceRoot->IncludeState(csFixups);
            GlobalFixups& g = Globals();
            std::lock_guard guard(g.lock);
            g.list.push_back(f);
            continue;
        }
        ResolveFixup(f, target);
    }
}

void RegisterFindGlobalComponent(TFindGlobalComponent finder) {
    GlobalFixups& g = Globals();
    std::lock_guard guard(g.lock);
    g.finder = std::move(finder);
}

TComponent* FindGlobalComponent(std::u16string_view name) {
    TFindGlobalComponent finder;
    {
        GlobalFixups& g = Globals();
        std::lock_guard guard(g.lock);
        finder = g.finder;
    }
    return finder ? finder(name) : nullptr;
}

TComponent* FindNestedComponent(TComponent* root, std::u16string_view path) {
    if (!root || path.empty()) return nullptr;
    TComponent* current = root;
    bool first = true;
    while (!path.empty()) {
        std::size_t end = path.size();
        std::size_t next = end;
        const std::size_t dot = path.find(u'.');
        const std::size_t arrow = path.find(u"->");
        if (dot < end) end = next = dot, next = dot + 1;
        if (arrow < end) end = arrow, next = arrow + 2;
        const std::u16string_view segment = path.substr(0, end);
        path = next >= path.size() ? std::u16string_view() : path.substr(next);
        TComponent* found = nullptr;
        if (SameText(segment, u"Owner")) {
            found = current;
        } else {
            found = current->FindComponent(segment);
            if (!found && first) found = FindGlobalComponent(segment);
        }
        if (!found) return nullptr;
        current = found;
        first = false;
    }
    return current;
}

void GlobalFixupReferences() {
    GlobalFixups& g = Globals();
    std::vector<TPropFixup> pending;
    {
        std::lock_guard guard(g.lock);
        pending.swap(g.list);
    }
    std::vector<TPropFixup> keep;
    for (TPropFixup& f : pending) {
        TComponent* root = FindGlobalComponent(f.RootName);
        if (root && root->ComponentState().Contains(csReading)) {
            keep.push_back(std::move(f));
            continue;
        }
        if (root) {
            ResolveFixup(f, FindNestedComponent(root, f.Name));
        } else if (f.Prop->Kind() == tkClass && f.Prop->GetObject(*f.Instance)) {
            // Set meanwhile by other means: nothing left to do.
        } else {
            keep.push_back(std::move(f));
        }
    }
    std::lock_guard guard(g.lock);
    g.list.insert(g.list.end(), std::make_move_iterator(keep.begin()), std::make_move_iterator(keep.end()));
}

void RemoveFixupReferences(TComponent* root) {
    GlobalFixups& g = Globals();
    std::lock_guard guard(g.lock);
    std::erase_if(g.list, [root](const TPropFixup& f) { return !root || f.InstanceRoot == root; });
}

}  // namespace lx
