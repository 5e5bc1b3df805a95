#pragma once
// TfrmError: the program's only form. It tells the user that a program of the suite failed, offers Details (a
// link to the support page and a link to the suite's log folder) and Close. Its design is the text form
// forms/TfrmError.txt, compiled into the executable; every visible text comes from the current language with an
// English default. It is a skinned form: the skin's frmError item (inheriting SkinForm) draws its frame, caption
// and close button and places its Close button; without a skin it keeps the system's frame.

#include <string>

#include "controls/win/LxButton.h"
#include "controls/win/LxLabel.h"
#include "controls/win/LxSkinButton.h"
#include "controls/win/SkinForm.h"
#include "ui/win/Image.h"
#include "ui/win/Panel.h"

namespace lx {

class TfrmError : public TSkinForm {
    LX_CLASS(TfrmError, TSkinForm)
public:
    explicit TfrmError(TComponent* owner) : TSkinForm(owner) {}

    TLxLabel* lblSorry = nullptr;
    TLxLabel* lblPlease = nullptr;
    TLxSkinButton* btnDetail = nullptr;
    TLxButton* btnClose = nullptr;
    TPanel* pnlDetail = nullptr;
    TLxLabel* lblErrorContact = nullptr;
    TLxLabel* lblErrorLog = nullptr;
    TLxLabel* lblContactLink = nullptr;
    TLxLabel* lblLogDir = nullptr;
    TImage* Image1 = nullptr;
    TLxSkinButton* btnDetail1 = nullptr;

    // Translates the form, fills its texts and places the two links after their labels.
    void SkinFormCreate(TObject* sender);
    // Opens the details panel, or closes it; the form and the Close button make room for it.
    void btnDetailClick(TObject* sender);
    void btnCloseClick(TObject* sender);
    void lblContactLinkClick(TObject* sender);
    void lblLogDirClick(TObject* sender);

    // The message name of the test hook: posted to the dialog, it loads the skin the configuration names now
    // (DefSkin), as a change of the skin at run time does.
    static constexpr wchar_t kReapplySkinMessage[] = L"ZrError.ReapplySkin";

    // The skin's item, then the details panel's colour for it.
    void LoadSkin() override;

protected:
    void Dispatch(TMessage& message) override;

private:
    // The open details panel in the skin's Panel colour, or white without one.
    void ColourDetailPanel();

    // The panel's bevels as designed, for the plain look.
    TBevelCut plainBevelOuter_ = bvRaised;
    TBevelCut plainBevelInner_ = bvNone;
};

}  // namespace lx
