/*
 * Copies the value objects of a skin and applies them to drawing objects. Each Assign tests the
 * source's dynamic type, takes the fields of its own kind, and passes other sources, null
 * included, to the base class; fonts, pens and brushes also accept a TFont, TPen or TBrush.
 * AssignTo goes the other way, and there a colour of clNone leaves the target's colour alone.
 */
#include "skin/SkinValues.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TBorderMargins) {
}

LX_PUBLISHED(TSkinFont) {
}

LX_PUBLISHED(TSkinPen) {
}

LX_PUBLISHED(TSkinBrush) {
}

LX_PUBLISHED(TSkinFrames) {
}

LX_PUBLISHED(TSkinShadow) {
}

LX_PUBLISHED(TSkinControlShape) {
}

void TBorderMargins::Assign(const TPersistent* source) {
    const auto* margins = dynamic_cast<const TBorderMargins*>(source);
    if (!margins) {
        inherited::Assign(source);
        return;
    }
    // Fields are copied one by one, here and in the other Assign methods, so a field added to a
    // class must be added to its Assign too or copies lose it.
    left_ = margins->left_;
    right_ = margins->right_;
    top_ = margins->top_;
    bottom_ = margins->bottom_;
    scale_ = margins->scale_;
    defaultScale_ = margins->defaultScale_;
}

void TSkinFont::Assign(const TPersistent* source) {
    if (const auto* font = dynamic_cast<const TSkinFont*>(source)) {
        name_ = font->name_;
        size_ = font->size_;
        color_ = font->color_;
        SetStyle(font->style_);
        charset_ = font->charset_;
        loaded_ = font->loaded_;
        return;
    }
    // A TFont offers nothing for loaded_, which keeps its value. The style goes through SetStyle
    // so that ApplyTo later writes it, even when it is empty.
    if (const auto* font = dynamic_cast<const TFont*>(source)) {
        name_ = font->Name();
        size_ = font->Size();
        color_ = font->Color();
        SetStyle(font->Style());
        charset_ = font->Charset();
        return;
    }
    inherited::Assign(source);
}

void TSkinFont::AssignTo(TPersistent& dest) const {
    if (auto* font = dynamic_cast<TFont*>(&dest)) {
        ApplyTo(*font);
        return;
    }
    inherited::AssignTo(dest);
}

// Writes just the properties that were given: an empty name, clNone, and a size or character set
// of 0 mean "not given". A skin font with only a colour thus recolours the target and keeps its
// face, size and style. Character set 0 therefore cannot be forced on a target.
void TSkinFont::ApplyTo(TFont& font) const {
    if (!name_.empty()) font.SetName(name_);
    if (color_ != clNone) font.SetColor(color_);
    if (size_ != 0) font.SetSize(size_);
    if (styleSet_) font.SetStyle(style_);
    if (charset_ != 0) font.SetCharset(charset_);
}

// An empty style is a real value (plain text), so it cannot double as "not given"; the separate
// flag lets a skin turn a bold font plain.
void TSkinFont::SetStyle(TFontStyles value) {
    style_ = value;
    styleSet_ = true;
}

void TSkinPen::Assign(const TPersistent* source) {
    if (const auto* pen = dynamic_cast<const TSkinPen*>(source)) {
        style_ = pen->style_;
        width_ = pen->width_;
        color_ = pen->color_;
        return;
    }
    if (const auto* pen = dynamic_cast<const TPen*>(source)) {
        style_ = pen->Style();
        width_ = pen->Width();
        color_ = pen->Color();
        return;
    }
    inherited::Assign(source);
}

void TSkinPen::AssignTo(TPersistent& dest) const {
    if (auto* pen = dynamic_cast<TPen*>(&dest)) {
        // Only the colour can be left out; style and width are always written over the pen's own.
        if (color_ != clNone) pen->SetColor(color_);
        pen->SetStyle(style_);
        pen->SetWidth(width_);
        return;
    }
    inherited::AssignTo(dest);
}

void TSkinBrush::Assign(const TPersistent* source) {
    if (const auto* brush = dynamic_cast<const TSkinBrush*>(source)) {
        color_ = brush->color_;
        style_ = brush->style_;
        return;
    }
    if (const auto* brush = dynamic_cast<const TBrush*>(source)) {
        color_ = brush->Color();
        style_ = brush->Style();
        return;
    }
    inherited::Assign(source);
}

void TSkinBrush::AssignTo(TPersistent& dest) const {
    if (auto* brush = dynamic_cast<TBrush*>(&dest)) {
        // The style comes last: a colour makes a clear brush solid again, and the skin's style must win.
        if (color_ != clNone) brush->SetColor(color_);
        brush->SetStyle(style_);
        return;
    }
    inherited::AssignTo(dest);
}

void TSkinFrames::Assign(const TPersistent* source) {
    const auto* frames = dynamic_cast<const TSkinFrames*>(source);
    if (!frames) {
        inherited::Assign(source);
        return;
    }
    left_ = frames->left_;
    top_ = frames->top_;
    right_ = frames->right_;
    bottom_ = frames->bottom_;
}

void TSkinShadow::Assign(const TPersistent* source) {
    const auto* shadow = dynamic_cast<const TSkinShadow*>(source);
    if (!shadow) {
        inherited::Assign(source);
        return;
    }
    // Everything is copied whatever the style, so a copy whose style is changed later still has
    // the source's second offset and colour.
    x_ = shadow->x_;
    y_ = shadow->y_;
    x2_ = shadow->x2_;
    y2_ = shadow->y2_;
    color_ = shadow->color_;
    color2_ = shadow->color2_;
    style_ = shadow->style_;
}

void TSkinControlShape::Assign(const TPersistent* source) {
    const auto* shape = dynamic_cast<const TSkinControlShape*>(source);
    if (!shape) {
        inherited::Assign(source);
        return;
    }
    width_ = shape->width_;
    height_ = shape->height_;
    shapeType_ = shape->shapeType_;
}

}  // namespace lx
