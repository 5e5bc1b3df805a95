/*
 * Shows a picture in a control without window. A change of the picture or of a layout property
 * runs through PictureChanged, which passes on the transparency, fits the control to the picture
 * if asked, decides whether the control is opaque and requests a repaint. Paint then draws into
 * the rectangle of DestRect, the same one the opacity decision used.
 */
#include "ui/win/Image.h"

#include "ui/ImageLayout.h"
#include "ui/win/PublishedControl.h"

namespace lx {

LX_PUBLISHED(TImage) {
    PublishLayout(c);
    c.Property(u"AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
    c.Property(u"Center", &TImage::Center, &TImage::SetCenter).Default(false);
    c.Property(u"DragCursor", &TImage::DragCursor, &TImage::SetDragCursor).Type(TypeInfoCursor).Default(crDrag);
    c.Property(u"Picture", &TImage::Picture, &TImage::SetPicture);
    c.Property(u"Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
    c.Property(u"Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
    c.Property(u"Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
    PublishState(c);
    PublishMouseEvents(c);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    // Connects changes made inside the picture, such as loading another graphic, to the same path
    // the setters use.
    picture_->OnChange = TNotifyEvent::Of<&TImage::PictureChanged>(this);
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::SetCenter(bool value) {
    if (center_ == value) return;
    center_ = value;
    PictureChanged(this);
}

void TImage::SetProportional(bool value) {
    if (proportional_ == value) return;
    proportional_ = value;
    PictureChanged(this);
}

void TImage::SetStretch(bool value) {
    if (stretch_ == value) return;
    stretch_ = value;
    PictureChanged(this);
}

void TImage::SetTransparent(bool value) {
    if (transparent_ == value) return;
    transparent_ = value;
    PictureChanged(this);
}

void TImage::SetAutoSize(bool value) {
    TGraphicControl::SetAutoSize(value);
    // Takes effect at once, without waiting for the next change of the picture.
    if (value) AdjustSize();
}

void TImage::AdjustSize() {
    // An empty picture leaves the bounds alone, so the control does not shrink to nothing.
    if (!AutoSize() || picture_->Width() <= 0 || picture_->Height() <= 0) return;
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

TRect TImage::DestRect() const {
    return ImageDestRect(TSize{picture_->Width(), picture_->Height()}, TSize{ClientWidth(), ClientHeight()}, stretch_,
                         proportional_, center_);
}

void TImage::PictureChanged(TObject* /*sender*/) {
    TGraphic* graphic = picture_->Graphic();
    // Set only on a difference, since a graphic that reports this change would enter this method
    // again through OnChange.
    if (graphic && graphic->Transparent() != transparent_) graphic->SetTransparent(transparent_);
    // Must come before DestRect, which depends on the control's size.
    AdjustSize();
    // A picture that covers the whole control hides what lies below: the parent need not paint there first.
    const TRect dest = DestRect();
    // The destination must reach all four edges: one from (0, 0) to (50, 50) in a control of 105
    // by 105 leaves the rest showing what lies below.
    const bool covers = graphic && !graphic->Empty() && !graphic->Transparent() && dest.Left <= 0 && dest.Top <= 0 &&
                        dest.Right >= Width() && dest.Bottom >= Height();
    // The style is taken away as well as added; left behind after a smaller or transparent
    // picture, it would keep the parent from painting the uncovered parts.
    SetControlStyle(covers ? ControlStyle() + TControlStyle{csOpaque} : ControlStyle() - TControlStyle{csOpaque});
    Invalidate();
}

void TImage::Paint() {
    TGraphic* graphic = picture_->Graphic();
    // Nothing is drawn without a picture, so the parent's painting stays visible.
    if (!graphic || graphic->Empty()) return;
    Canvas()->StretchDraw(DestRect(), *graphic);
}

}  // namespace lx
