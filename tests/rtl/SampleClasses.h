#pragma once
// Small published classes that the object-model and stored-form tests share.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/IntegerIdents.h"
#include "rtl/Strings.h"

namespace lx::test {

LX_ENUM(TSampleAlign, saNone, saTop, saBottom, saClient)
LX_ENUM(TSampleStyle, ssBold, ssItalic, ssUnderline, ssStrikeOut)
using TSampleStyles = TSet<TSampleStyle>;

// A persistent sub-object, as a font is to a control.
class TSampleFont : public TPersistent {
    LX_CLASS(TSampleFont, TPersistent)
public:
    std::u16string Name() const { return name_; }
    void SetName(const std::u16string& name) { name_ = name; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    TSampleStyles Style() const { return style_; }
    void SetStyle(TSampleStyles style) { style_ = style; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    void Assign(const TPersistent* source) override;

private:
    std::u16string name_ = u"Tahoma";
    int size_ = 8;
    TSampleStyles style_;
    TColor color_ = clWindowText;
};

// A component with one property of every kind.
class TSampleControl : public TComponent {
    LX_CLASS(TSampleControl, TComponent)
public:
    explicit TSampleControl(TComponent* owner);
    ~TSampleControl() override;

    int Left() const { return left_; }
    void SetLeft(int v) { left_ = v; }
    int Width() const { return width_; }
    void SetWidth(int v) { width_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor v) { cursor_ = v; }
    std::u16string Caption() const { return caption_; }
    void SetCaption(const std::u16string& v) { caption_ = v; }
    TSampleAlign Align() const { return align_; }
    void SetAlign(TSampleAlign v) { align_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    TSampleFont* Font() const { return font_.get(); }
    void SetFont(TSampleFont* v) { font_->Assign(v); }
    int ReadOnlyCount() const { return 7; }
    bool IsCaptionStored() const { return caption_ != u"default"; }

    char16_t Accel = u'A';
    char AnsiAccel = 'a';
    double Ratio = 0;
    float Scale = 0;
    std::int64_t Big = 0;
    TSampleStyles Options;
    TComponent* Buddy = nullptr;
    TNotifyEvent OnClick;
    Variant Extra;

private:
    int left_ = 0;
    int width_ = 75;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    std::u16string caption_;
    TSampleAlign align_ = saNone;
    bool visible_ = true;
    std::unique_ptr<TSampleFont> font_;
};

// A descendant that publishes a handler, a component field and a property of its ancestor again with another
// default.
class TSampleForm : public TSampleControl {
    LX_CLASS(TSampleForm, TSampleControl)
public:
    using TSampleControl::TSampleControl;
    void ButtonClick(TObject* sender) {
        ++clicks;
        lastSender = sender;
    }
    void OtherClick(TObject*) {}
    void WrongSignature(int) {}

    // Stores every owned component as a child, as a form stores its controls.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    int clicks = 0;
    TObject* lastSender = nullptr;
    TSampleControl* btnOk = nullptr;
};

// A collection item with two properties.
class TSampleItem : public TCollectionItem {
    LX_CLASS(TSampleItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    std::u16string Caption;
    int Value = 0;
    void Assign(const TPersistent* source) override;
};

// A component with a collection, a string list and binary stored data.
class TSampleList : public TComponent {
    LX_CLASS(TSampleList, TComponent)
public:
    explicit TSampleList(TComponent* owner);
    TOwnedCollection* Items() const { return items_.get(); }
    void SetItems(TOwnedCollection* v) { items_->Assign(v); }
    TStringList* Lines() const { return lines_.get(); }
    void SetLines(TStringList* v) { lines_->Assign(v); }
    std::vector<std::uint8_t> Data;
    void DefineProperties(TFiler& filer) override;

private:
    std::unique_ptr<TOwnedCollection> items_;
    std::unique_ptr<TStringList> lines_;
};

// Counts live instances, to see owners free what they own.
class TCounted : public TComponent {
    LX_CLASS(TCounted, TComponent)
public:
    explicit TCounted(TComponent* owner) : TComponent(owner) { ++alive; }
    ~TCounted() override { --alive; }
    static inline int alive = 0;
};

// Registers the sample control, form and list, so that streamed forms can name their classes.
void RegisterSampleClasses();

}  // namespace lx::test
