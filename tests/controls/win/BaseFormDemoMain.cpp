// A skinned base form as a program of its own, for the end-to-end checks and screenshots of the self-drawn frame:
// a sizeable form at (100, 100) with the plain frame, its caption band and sides scaled to the screen's dots per
// inch, and a hint on the close button.

#include "controls/win/BaseForm.h"
#include "rtl/Published.h"
#include "ui/win/Application.h"
#include "ui/win/Screen.h"

namespace lx::test {

class TBaseFormDemo : public TBaseForm {
    LX_CLASS(TBaseFormDemo, TBaseForm)
public:
    explicit TBaseFormDemo(TComponent* owner) : TBaseForm(owner) { SetSkinEnabled(true); }

    void Prepare() {
        const int dpi = Screen().PixelsPerInch();
        const auto scaled = [dpi](int length) { return MulDiv(length, dpi, 96); };
        SetCaption(u"Self-drawn frame");
        SetBounds(100, 100, scaled(420), scaled(300));
        NCMetrics()->SetValues({scaled(30), scaled(4), scaled(4), scaled(4), scaled(4)});
        CloseButton()->SetHint(u"Close");
        HandleNeeded();
        SetSkinned(true);
        LoadSkin();
        LayoutCaptionButtons();
    }
};
LX_PUBLISHED(TBaseFormDemo) {
}

}  // namespace lx::test

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace lx;
    Application().Initialize();
    Application().SetMainFormOnTaskbar(true);
    auto& form = CreateNewForm<test::TBaseFormDemo>(Application());
    Application().AddCreatedForm(form);
    form.Prepare();
    Application().Run();
    DoneApplication();
    return 0;
}
