#pragma once
// TImage: a picture painted in the parent's window: at its own size, stretched over the control, or fitted with
// its proportions kept (Stretch, Proportional), in the corner or centred (Center), with its transparent parts
// showing what lies below (Transparent). AutoSize gives the control the picture's size.

#include <memory>

#include "ui/win/GraphicControl.h"
#include "ui/win/Picture.h"

namespace lx {

class TImage : public TGraphicControl {
    LX_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    TPicture* Picture() const { return picture_.get(); }
    // Copies the picture.
    void SetPicture(TPicture* value) { picture_->Assign(value); }
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    void SetAutoSize(bool value) override;
    // Where the picture is drawn, in client coordinates.
    TRect DestRect() const;

protected:
    void Paint() override;
    void AdjustSize() override;

private:
    void PictureChanged(TObject* sender);

    std::unique_ptr<TPicture> picture_;
    bool center_ = false;
    bool proportional_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
};

}  // namespace lx
