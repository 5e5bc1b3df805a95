#pragma once
// TSkinItemState: one appearance of a skin part (normal, hot, pressed, disabled, extra): a rectangle of the skin
// image or a drawn shape, the margins that keep its borders unstretched, its font, pen, brush, frame, shadow and
// animation strip. TSkinAnimation: the strip of frames a state's image may hold.
//
// Painting (image lookup, the one-time checks of the rectangle and the alpha channel, regions, drawing) works on
// these objects from the Win32 painting code; the state keeps the flags and the region data it caches.

#include <cstdint>
#include <utility>
#include <vector>

#include "rtl/IntegerIdents.h"
#include "rtl/Persistent.h"
#include "skin/SkinTypes.h"
#include "skin/SkinValues.h"
#include "ui/Geometry.h"

namespace lx {

class TSkinItem;
class TSkinItemPart;
class TSkinItemState;

class TSkinAnimation : public TPersistent {
    LX_CLASS(TSkinAnimation, TPersistent)
public:
    explicit TSkinAnimation(TSkinItemState* state) : state_(state) {}

    // Copies FrameCount, FrameDelay and Vertical.
    void Assign(const TPersistent* source) override;

    // The rectangle of frame `index` of a strip whose first frame is `base`: moved down by index heights when
    // Vertical, else right by index widths; `base` itself when the strip has one frame or the index is outside
    // 0..FrameCount-1.
    TRect FrameRect(int index, const TRect& base) const;

    // The state that owns this animation.
    TSkinItemState* State() const { return state_; }
    int FrameCount() const { return frameCount_; }
    void SetFrameCount(int value) { frameCount_ = value; }
    // Milliseconds between frames.
    int FrameDelay() const { return frameDelay_; }
    void SetFrameDelay(int value) { frameDelay_ = value; }
    // Frames stacked downwards; false: side by side.
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }

private:
    TSkinItemState* state_;
    int frameCount_ = 1;
    int frameDelay_ = 10;
    bool vertical_ = false;
};

class TSkinItemState : public TPersistent {
    LX_CLASS(TSkinItemState, TPersistent)
public:
    // A state of the part (and of the part's item); the part adds it with AddState.
    explicit TSkinItemState(TSkinItemPart* part);

    // Copies SourceRect, the three margins, Font, Pen, Brush, Shadow, Frame, ShapeType, Color, IsDerived and
    // Alignment. The copy has its image checks and its region still to make, and does not take the animation:
    // only the state read from the skin animates.
    void Assign(const TPersistent* source) override;

    // An image state without a rectangle, or a shape with neither pen nor brush set: it draws nothing.
    bool IsEmpty() const;
    int Width() const { return sourceRect_.Width(); }
    int Height() const { return sourceRect_.Height(); }

    TSkinItem* Item() const { return item_; }
    TSkinItemPart* Part() const { return part_; }

    // Borders of the source rectangle that are not stretched.
    TBorderMargins& SourceMargins() { return sourceMargins_; }
    const TBorderMargins& SourceMargins() const { return sourceMargins_; }
    // The widths those borders get on the screen.
    TBorderMargins& DestMargins() { return destMargins_; }
    const TBorderMargins& DestMargins() const { return destMargins_; }
    // Read from skins and kept; nothing consults it.
    TBorderMargins& Spaces() { return spaces_; }
    const TBorderMargins& Spaces() const { return spaces_; }
    TSkinFont& Font() { return font_; }
    const TSkinFont& Font() const { return font_; }
    TSkinPen& Pen() { return pen_; }
    const TSkinPen& Pen() const { return pen_; }
    TSkinBrush& Brush() { return brush_; }
    const TSkinBrush& Brush() const { return brush_; }
    TSkinFrames& Frame() { return frame_; }
    const TSkinFrames& Frame() const { return frame_; }
    TSkinShadow& Shadow() { return shadow_; }
    const TSkinShadow& Shadow() const { return shadow_; }
    TSkinAnimation& Animation() { return animation_; }
    const TSkinAnimation& Animation() const { return animation_; }

    // The state's rectangle in the skin image; for a rounded rectangle its size is the corner ellipse.
    const TRect& SourceRect() const { return sourceRect_; }
    void SetSourceRect(const TRect& value) { sourceRect_ = value; }
    // Set once painting has checked SourceRect against the image (and emptied it when it lies outside).
    bool RectChecked() const { return rectChecked_; }
    void SetRectChecked(bool value) { rectChecked_ = value; }
    // Set once painting has made the alpha channel inside SourceRect opaque, for parts not drawn with alpha.
    bool AlphaPrepared() const { return alphaPrepared_; }
    void SetAlphaPrepared(bool value) { alphaPrepared_ = value; }
    // The background colour a control takes from state 0; clNone: none.
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    // Text alignment of controls that draw text: 0 left, 1 right, 2 centre; skins may give other numbers, which
    // the controls read as left.
    std::uint8_t Alignment() const { return alignment_; }
    void SetAlignment(std::uint8_t value) { alignment_ = value; }
    TSkinShapeType ShapeType() const { return shapeType_; }
    void SetShapeType(TSkinShapeType value) { shapeType_ = value; }
    // The grey copy of state 0 that a part makes for its disabled look.
    bool IsDerived() const { return isDerived_; }
    void SetIsDerived(bool value) { isDerived_ = value; }
    // The region description painting builds from the image once (the platform's region data block); empty
    // until then.
    const std::vector<std::uint8_t>& RegionData() const { return regionData_; }
    void SetRegionData(std::vector<std::uint8_t> data) { regionData_ = std::move(data); }

private:
    TSkinItem* item_;
    TSkinItemPart* part_;
    TBorderMargins sourceMargins_{false};
    TBorderMargins destMargins_{true};
    TBorderMargins spaces_{true};
    TSkinFont font_;
    TSkinPen pen_;
    TSkinBrush brush_;
    TSkinFrames frame_;
    TSkinShadow shadow_;
    TRect sourceRect_;
    bool rectChecked_ = false;
    bool alphaPrepared_ = false;
    TColor color_ = clNone;
    std::uint8_t alignment_ = 0;
    TSkinShapeType shapeType_ = sstImage;
    bool isDerived_ = false;
    std::vector<std::uint8_t> regionData_;
    TSkinAnimation animation_{this};
};

}  // namespace lx
