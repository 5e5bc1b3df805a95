/*
 * Declares controls whose public data members can be set and checked directly by a test, while
 * their registered properties let the language manager reach the same values by name. Fonts, lists
 * and columns are objects owned by the control: the getter lends a pointer and the setter copies
 * the contents. Starting values matter, because tests compare against them to see what a
 * translation left alone.
 */
#pragma once
// A small form of published classes for the language tests: the shapes a language file reaches (captions,
// numbers, colours, enumerations, fonts, string lists, collections, frames owning their own components).

#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/IntegerIdents.h"
#include "rtl/Strings.h"
#include "ui/Font.h"

namespace lx::test {

LX_ENUM(TTestAlignment, taLeftJustify, taRightJustify, taCenter)

class TTestControl : public TComponent {
    LX_CLASS(TTestControl, TComponent)
public:
    explicit TTestControl(TComponent* owner);
    ~TTestControl() override;

    std::u16string Caption;
    std::u16string Hint;
    int Left = 0;
    TColor Color = clBtnFace;
    TTestAlignment Alignment = taLeftJustify;
    std::int64_t Big = 0;
    bool Visible = true;
    double Ratio = 0;
    char16_t Accel = u'A';
    int ReadOnlyTag() const { return 7; }
    TFont* Font() const { return font_.get(); }
    // Copies into the existing font, so a pointer obtained from Font() stays valid.
    void SetFont(TFont* value) { font_->Assign(value); }

private:
    std::unique_ptr<TFont> font_;
};

class TTestForm : public TTestControl {
    LX_CLASS(TTestForm, TTestControl)
public:
    using TTestControl::TTestControl;
};

class TTestListBox : public TTestControl {
    LX_CLASS(TTestListBox, TTestControl)
public:
    explicit TTestListBox(TComponent* owner);
    TStringList* Items() const { return items_.get(); }
    void SetItems(TStringList* value) { items_->Assign(value); }

private:
    std::unique_ptr<TStringList> items_;
};

class TTestColumn : public TCollectionItem {
    LX_CLASS(TTestColumn, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    std::u16string Title;
    int Width = 64;
};

class TTestGrid : public TTestControl {
    LX_CLASS(TTestGrid, TTestControl)
public:
    explicit TTestGrid(TComponent* owner);
    TOwnedCollection* Columns() const { return columns_.get(); }
    void SetColumns(TOwnedCollection* value) { columns_->Assign(value); }
    // The cast holds because the constructor creates the collection with TTestColumn as its item
    // class.
    TTestColumn& Column(int index) const { return static_cast<TTestColumn&>(*columns_->Items(index)); }

private:
    std::unique_ptr<TOwnedCollection> columns_;
};

}  // namespace lx::test
