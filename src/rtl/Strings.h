#pragma once
// TStrings, the abstract list of texts with an object per line, and TStringList, its stored form (optionally
// sorted, compared without case by default, with a rule for duplicates). Stored forms keep the lines as the
// defined property "Strings".
//
// Text is UTF-16 throughout, so the wide string list that language files and forms also speak of
// (TWideStrings, TWideStringList) is this same class.

#include <string>
#include <string_view>
#include <vector>

#include "rtl/Persistent.h"

namespace lx {

class TStrings : public TPersistent {
    LX_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    // Raise EStringListError "List index out of bounds (%d)" for a bad index.
    virtual std::u16string Get(int index) const = 0;
    virtual void Put(int index, const std::u16string& text);
    virtual TObject* GetObject(int index) const;
    virtual void PutObject(int index, TObject* object);
    virtual void Insert(int index, const std::u16string& text) = 0;
    void InsertObject(int index, const std::u16string& text, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Appends (a sorted list places the text in order); returns the index.
    virtual int Add(const std::u16string& text);
    virtual int AddObject(const std::u16string& text, TObject* object);
    void AddStrings(const TStrings& strings);
    // Index of the first line equal to the text (compared as the list compares), or -1.
    virtual int IndexOf(std::u16string_view text) const;
    int IndexOfObject(const TObject* object) const;
    // Lines of the form name=value.
    int IndexOfName(std::u16string_view name) const;
    std::u16string Names(int index) const;
    std::u16string Values(std::u16string_view name) const;

    // All lines, each followed by CR LF.
    std::u16string Text() const;
    // Replaces the lines by those of the text, which may break lines with CR, LF or CR LF; a break at the very
    // end adds no empty line.
    virtual void SetText(std::u16string_view text);

    // Several changes are told once (SetUpdateState) while updating.
    void BeginUpdate();
    void EndUpdate();
    bool Equals(const TStrings& other) const;
    void Assign(const TPersistent* source) override;
    // Stores the lines as the list "Strings".
    void DefineProperties(TFiler& filer) override;

protected:
    virtual void SetUpdateState(bool /*updating*/) {}
    int UpdateCount() const { return updateCount_; }
    // Compares two lines as IndexOf does; the base compares without case (A-Z).
    virtual int CompareStrings(std::u16string_view a, std::u16string_view b) const;

private:
    int updateCount_ = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
    LX_CLASS(TStringList, TStrings)
public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::u16string Get(int index) const override;
    void Put(int index, const std::u16string& text) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    // Raises EStringListError "Operation not allowed on sorted list" when sorted.
    void Insert(int index, const std::u16string& text) override;
    void Delete(int index) override;
    void Clear() override;
    // A sorted list keeps the order; a duplicate is then ignored (the existing index is returned), accepted,
    // or refused with EStringListError "String list does not allow duplicates", by Duplicates.
    int Add(const std::u16string& text) override { return AddObject(text, nullptr); }
    // As Add; an ignored duplicate keeps its own object.
    int AddObject(const std::u16string& text, TObject* object) override;
    int IndexOf(std::u16string_view text) const override;
    // Sorted lists: the index of the text, or where it would go; true when found.
    bool Find(std::u16string_view text, int& index) const;
    void Sort();

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    int CompareStrings(std::u16string_view a, std::u16string_view b) const override;
    virtual void Changed();
    virtual void Changing();

private:
    struct Item {
        std::u16string text;
        TObject* object = nullptr;  // not owned
    };
    void InsertItem(int index, const std::u16string& text, TObject* object);
    void CheckIndex(int index) const;

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

using TWideStrings = TStrings;
using TWideStringList = TStringList;

}  // namespace lx
