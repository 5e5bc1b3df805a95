#pragma once
// The small values that skin parts and states carry: border margins, font overrides, pen, brush, the outlined
// sides of a box, shadows and the shape of a window. Each copies itself with Assign from an object of its own
// class (fonts, pens and brushes also from and to the drawing objects they override); any other source raises
// the conversion error of TPersistent. A colour of clNone means "not set" throughout.

#include <cstdint>
#include <string>

#include "rtl/IntegerIdents.h"
#include "rtl/Persistent.h"
#include "skin/SkinTypes.h"
#include "ui/Brush.h"
#include "ui/Font.h"
#include "ui/Pen.h"

namespace lx {

// Four margin widths in pixels: borders of an image that are not stretched, or the widths of a window frame.
class TBorderMargins : public TPersistent {
    LX_CLASS(TBorderMargins, TPersistent)
public:
    // DefaultScale is the value Scale takes when a skin file does not say whether to scale.
    explicit TBorderMargins(bool defaultScale = false) : scale_(defaultScale), defaultScale_(defaultScale) {}

    // Copies all six values from another TBorderMargins.
    void Assign(const TPersistent* source) override;

    // All four widths are 0.
    bool IsEmpty() const { return left_ == 0 && right_ == 0 && top_ == 0 && bottom_ == 0; }

    int Left() const { return left_; }
    void SetLeft(int value) { left_ = value; }
    int Right() const { return right_; }
    void SetRight(int value) { right_ = value; }
    int Top() const { return top_; }
    void SetTop(int value) { top_ = value; }
    int Bottom() const { return bottom_; }
    void SetBottom(int value) { bottom_ = value; }
    // Whether the widths were scaled from 96 dots per inch to the screen when they were read.
    bool Scale() const { return scale_; }
    void SetScale(bool value) { scale_ = value; }
    bool DefaultScale() const { return defaultScale_; }
    void SetDefaultScale(bool value) { defaultScale_ = value; }

private:
    int left_ = 0;
    int right_ = 0;
    int top_ = 0;
    int bottom_ = 0;
    bool scale_;
    bool defaultScale_;
};

// Overrides of a control's font: each value replaces the font's only when it is set.
class TSkinFont : public TPersistent {
    LX_CLASS(TSkinFont, TPersistent)
public:
    TSkinFont() = default;

    // From a TSkinFont: Name, Size, Color, Style (so StyleSet becomes true), Charset and Loaded. From a TFont:
    // its name, size in points, colour, style and charset; Loaded stays.
    void Assign(const TPersistent* source) override;
    // Sets the font's name when Name is not empty, colour when Color is not clNone, size when Size is not 0,
    // style when StyleSet, and charset when Charset is not 0.
    void ApplyTo(TFont& font) const;

    // Whether Style replaces the font's style.
    bool StyleSet() const { return styleSet_; }
    void SetStyleSet(bool value) { styleSet_ = value; }
    // Empty: keep the font's face.
    const std::u16string& Name() const { return name_; }
    void SetName(const std::u16string& value) { name_ = value; }
    // Points; 0: keep.
    int Size() const { return size_; }
    void SetSize(int value) { size_ = value; }
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    // 0: keep.
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset value) { charset_ = value; }
    // Whether a Font element of a skin file was read into this object.
    bool Loaded() const { return loaded_; }
    void SetLoaded(bool value) { loaded_ = value; }
    TFontStyles Style() const { return style_; }
    // Also sets StyleSet.
    void SetStyle(TFontStyles value);

protected:
    // Into a TFont: ApplyTo.
    void AssignTo(TPersistent& dest) const override;

private:
    bool styleSet_ = false;
    std::u16string name_;
    int size_ = 0;
    TColor color_ = clNone;
    TFontCharset charset_ = 0;
    bool loaded_ = false;
    TFontStyles style_;
};

// The pen of a drawn shape.
class TSkinPen : public TPersistent {
    LX_CLASS(TSkinPen, TPersistent)
public:
    TSkinPen() = default;

    // Copies style, width and colour from a TSkinPen or a TPen.
    void Assign(const TPersistent* source) override;

    // Color is set or Style is not psSolid.
    bool IsSet() const { return color_ != clNone || style_ != psSolid; }

    // The platform's pen style of the same number.
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value) { style_ = value; }
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }

protected:
    // Into a TPen: its colour (only when set), style and width.
    void AssignTo(TPersistent& dest) const override;

private:
    TPenStyle style_ = psSolid;
    int width_ = 1;
    TColor color_ = clNone;
};

// The brush of a drawn shape.
class TSkinBrush : public TPersistent {
    LX_CLASS(TSkinBrush, TPersistent)
public:
    TSkinBrush() = default;

    // Copies colour and style from a TSkinBrush or a TBrush.
    void Assign(const TPersistent* source) override;

    bool IsSet() const { return color_ != clNone; }

    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value) { style_ = value; }

protected:
    // Into a TBrush: its colour (only when set), then its style.
    void AssignTo(TPersistent& dest) const override;

private:
    TColor color_ = clNone;
    TBrushStyle style_ = bsSolid;
};

// Which sides of a box are outlined; all four at first.
class TSkinFrames : public TPersistent {
    LX_CLASS(TSkinFrames, TPersistent)
public:
    TSkinFrames() = default;

    void Assign(const TPersistent* source) override;

    bool IsAll() const { return left_ && top_ && right_ && bottom_; }

    bool Left() const { return left_; }
    void SetLeft(bool value) { left_ = value; }
    bool Top() const { return top_; }
    void SetTop(bool value) { top_ = value; }
    bool Right() const { return right_; }
    void SetRight(bool value) { right_ = value; }
    bool Bottom() const { return bottom_; }
    void SetBottom(bool value) { bottom_ = value; }

private:
    bool left_ = true;
    bool top_ = true;
    bool right_ = true;
    bool bottom_ = true;
};

// Offset shadows drawn under a state: a near one at (X, Y), and with sssDouble a far one at (X2, Y2) below it.
class TSkinShadow : public TPersistent {
    LX_CLASS(TSkinShadow, TPersistent)
public:
    TSkinShadow() = default;

    void Assign(const TPersistent* source) override;

    // A style other than sssNone and a near offset; a double shadow without a near offset draws nothing.
    bool IsSet() const { return style_ != sssNone && (x_ != 0 || y_ != 0); }

    int X() const { return x_; }
    void SetX(int value) { x_ = value; }
    int Y() const { return y_; }
    void SetY(int value) { y_ = value; }
    int X2() const { return x2_; }
    void SetX2(int value) { x2_ = value; }
    int Y2() const { return y2_; }
    void SetY2(int value) { y2_ = value; }
    // The near shadow's colour.
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    // The far shadow's colour.
    TColor Color2() const { return color2_; }
    void SetColor2(TColor value) { color2_ = value; }
    TSkinShadowStyle Style() const { return style_; }
    void SetStyle(TSkinShadowStyle value) { style_ = value; }

private:
    int x_ = 0;
    int y_ = 0;
    int x2_ = 0;
    int y2_ = 0;
    TColor color_ = clNone;
    TColor color2_ = clNone;
    TSkinShadowStyle style_ = sssNone;
};

// The shape a skinned window is cut to; Width and Height are the corner ellipse of a rounded rectangle.
class TSkinControlShape : public TPersistent {
    LX_CLASS(TSkinControlShape, TPersistent)
public:
    TSkinControlShape() = default;

    void Assign(const TPersistent* source) override;

    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    int Height() const { return height_; }
    void SetHeight(int value) { height_ = value; }
    TControlShapeType ShapeType() const { return shapeType_; }
    void SetShapeType(TControlShapeType value) { shapeType_ = value; }

private:
    int width_ = 0;
    int height_ = 0;
    TControlShapeType shapeType_ = fstNormal;
};

}  // namespace lx
