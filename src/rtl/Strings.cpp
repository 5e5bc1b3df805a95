#include "rtl/Strings.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/ObjectErrors.h"
#include "rtl/Published.h"
#include "rtl/Reader.h"
#include "rtl/Writer.h"

namespace lx {

LX_PUBLISHED(TStrings) {
}

LX_PUBLISHED(TStringList) {
}

void TStrings::Put(int index, const std::u16string& text) {
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

TObject* TStrings::GetObject(int /*index*/) const {
    return nullptr;
}

void TStrings::PutObject(int /*index*/, TObject* /*object*/) {
}

void TStrings::InsertObject(int index, const std::u16string& text, TObject* object) {
    Insert(index, text);
    PutObject(index, object);
}

int TStrings::Add(const std::u16string& text) {
    const int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const std::u16string& text, TObject* object) {
    const int index = Add(text);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    const ScopeGuard endUpdate([this] { EndUpdate(); });
    for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Get(i), strings.GetObject(i));
}

int TStrings::CompareStrings(std::u16string_view a, std::u16string_view b) const {
    return CompareText(a, b);
}

int TStrings::IndexOf(std::u16string_view text) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), text) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

int TStrings::IndexOfName(std::u16string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::u16string line = Get(i);
        const auto eq = line.find(u'=');
        if (eq != std::u16string::npos && CompareStrings(std::u16string_view(line).substr(0, eq), name) == 0) return i;
    }
    return -1;
}

std::u16string TStrings::Names(int index) const {
    const std::u16string line = Get(index);
    const auto eq = line.find(u'=');
    return eq == std::u16string::npos ? u"" : line.substr(0, eq);
}

std::u16string TStrings::Values(std::u16string_view name) const {
    const int index = IndexOfName(name);
    if (index < 0) return u"";
    const std::u16string line = Get(index);
    return line.substr(line.find(u'=') + 1);
}

std::u16string TStrings::Text() const {
    std::u16string text;
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        text += u"\r\n";
    }
    return text;
}

void TStrings::SetText(std::u16string_view text) {
    BeginUpdate();
    const ScopeGuard endUpdate([this] { EndUpdate(); });
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        Add(std::u16string(text.substr(start, end - start)));
        if (end < text.size() && text[end] == u'\r') ++end;
        if (end < text.size() && text[end] == u'\n') ++end;
        start = end;
    }
}

void TStrings::BeginUpdate() {
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

void TStrings::Assign(const TPersistent* source) {
    if (const auto* strings = dynamic_cast<const TStrings*>(source)) {
        BeginUpdate();
        const ScopeGuard endUpdate([this] { EndUpdate(); });
        Clear();
        AddStrings(*strings);
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::DefineProperties(TFiler& filer) {
    filer.DefineProperty(
        u"Strings",
        [this](TReader& reader) {
            reader.ReadListBegin();
            BeginUpdate();
            const ScopeGuard endUpdate([this] { EndUpdate(); });
            Clear();
            while (!reader.EndOfList()) Add(reader.ReadString());
            reader.ReadListEnd();
        },
        [this](TWriter& writer) {
            writer.WriteListBegin();
            for (int i = 0; i < Count(); ++i) writer.WriteString(Get(i));
            writer.WriteListEnd();
        },
        Count() > 0);
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError(Format(SListIndexError, {index}));
}

std::u16string TStringList::Get(int index) const {
    CheckIndex(index);
    return items_[std::size_t(index)].text;
}

void TStringList::Put(int index, const std::u16string& text) {
    if (sorted_) throw EStringListError(SSortedListError);
    CheckIndex(index);
    Changing();
    items_[std::size_t(index)].text = text;
    Changed();
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return items_[std::size_t(index)].object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    items_[std::size_t(index)].object = object;
    Changed();
}

void TStringList::Insert(int index, const std::u16string& text) {
    if (sorted_) throw EStringListError(SSortedListError);
    if (index < 0 || index > Count()) throw EStringListError(Format(SListIndexError, {index}));
    InsertItem(index, text, nullptr);
}

void TStringList::InsertItem(int index, const std::u16string& text, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{text, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

int TStringList::AddObject(const std::u16string& text, TObject* object) {
    if (!sorted_) {
        const int index = Count();
        InsertItem(index, text, object);
        return index;
    }
    int index = 0;
    if (Find(text, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError(SDuplicateString);
    }
    InsertItem(index, text, object);
    return index;
}

int TStringList::CompareStrings(std::u16string_view a, std::u16string_view b) const {
    return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

bool TStringList::Find(std::u16string_view text, int& index) const {
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = CompareStrings(items_[std::size_t(mid)].text, text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                // With accepted duplicates the first equal one is wanted.
                if (duplicates_ != dupAccept) low = mid;
            }
        }
    }
    index = low;
    return found;
}

int TStringList::IndexOf(std::u16string_view text) const {
    if (!sorted_) return TStrings::IndexOf(text);
    int index = 0;
    return Find(text, index) ? index : -1;
}

void TStringList::Sort() {
    Changing();
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted_ == sorted) return;
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive_ == caseSensitive) return;
    caseSensitive_ = caseSensitive;
    if (sorted_) Sort();
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed() {
    if (UpdateCount() == 0) OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0) OnChanging(this);
}

}  // namespace lx
