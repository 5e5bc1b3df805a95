#include "app/uError.h"

#include "app/ErrorUtils.h"
#include "app/SysConfigs.h"
#include "app/ZrAgentini.h"
#include "foundation/WidePaths.h"
#include "foundation/win/WideFileUtils.h"
#include "localization/MultiLang.h"
#include "rtl/Published.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItemPart.h"

namespace lx {

LX_PUBLISHED(TfrmError) {
    c.Field<&TfrmError::lblSorry>(u"lblSorry");
    c.Field<&TfrmError::lblPlease>(u"lblPlease");
    c.Field<&TfrmError::btnDetail>(u"btnDetail");
    c.Field<&TfrmError::btnClose>(u"btnClose");
    c.Field<&TfrmError::pnlDetail>(u"pnlDetail");
    c.Field<&TfrmError::lblErrorContact>(u"lblErrorContact");
    c.Field<&TfrmError::lblErrorLog>(u"lblErrorLog");
    c.Field<&TfrmError::lblContactLink>(u"lblContactLink");
    c.Field<&TfrmError::lblLogDir>(u"lblLogDir");
    c.Field<&TfrmError::Image1>(u"Image1");
    c.Field<&TfrmError::btnDetail1>(u"btnDetail1");
    c.Method<&TfrmError::SkinFormCreate>(u"SkinFormCreate");
    c.Method<&TfrmError::btnDetailClick>(u"btnDetailClick");
    c.Method<&TfrmError::btnCloseClick>(u"btnCloseClick");
    c.Method<&TfrmError::lblContactLinkClick>(u"lblContactLinkClick");
    c.Method<&TfrmError::lblLogDirClick>(u"lblLogDirClick");
}

namespace {

// The gap between a label and the link after it, and the room kept at the panel's right edge.
constexpr int kLinkGap = 5;
constexpr int kPanelEndGap = 10;
constexpr int kPanelOffset = 10;

}  // namespace

void TfrmError::SkinFormCreate(TObject* /*sender*/) {
    plainBevelOuter_ = pnlDetail->BevelOuter();
    plainBevelInner_ = pnlDetail->BevelInner();
    const std::u16string exeFolder = WideExtractFilePath(WideParamStr(0));
    TranslateForm(*this);
    lblSorry->SetCaption(LangText(u"sSorry", u"Program encountered an unknown error and closed"));
    lblPlease->SetCaption(
        LangText(u"sPlease", u"Please restart the program and try again, or contact our technical support team."));
    btnDetail->SetCaption(LangText(u"sDetails", u"Details"));
    btnDetail1->SetCaption(LangText(u"sDetails", u"Details"));
    lblErrorContact->SetCaption(LangText(u"sContact", u"Technical Support:"));
    lblErrorLog->SetCaption(LangText(u"sLogPath", u"Error Log:"));

    // The links follow their labels as the translated texts sized them.
    lblContactLink->SetLeft(lblErrorContact->Left() + lblErrorContact->Width() + kLinkGap);
    lblContactLink->SetCaption(u">>");
    lblLogDir->SetCaption(exeFolder + u"Log\\");
    lblLogDir->SetLeft(lblErrorLog->Left() + lblErrorLog->Width() + kLinkGap);
    lblLogDir->SetWidth(pnlDetail->Width() - lblLogDir->Left() - kPanelEndGap);
}

void TfrmError::btnDetailClick(TObject* /*sender*/) {
    // The two Details buttons take turns: the keyboard focus moves on to the one coming.
    TLxSkinButton* const leaving = pnlDetail->Visible() ? btnDetail1 : btnDetail;
    TLxSkinButton* const coming = leaving == btnDetail ? btnDetail1 : btnDetail;
    const bool keyboard = leaving->KeyboardProxy() && leaving->KeyboardProxy()->Focused();
    if (pnlDetail->Visible()) {
        SetHeight(Height() - pnlDetail->Height());
        btnClose->SetTop(btnClose->Top() - pnlDetail->Height());
        pnlDetail->Hide();
        btnDetail->Show();
        btnDetail1->Hide();
    } else {
        SetHeight(Height() + pnlDetail->Height());
        pnlDetail->SetTop(btnDetail->Top() + btnDetail->Height() + kPanelOffset);
        pnlDetail->SetLeft(btnDetail->Left() + kPanelOffset);
        pnlDetail->Show();
        ColourDetailPanel();
        btnClose->SetTop(btnClose->Top() + pnlDetail->Height());
        btnDetail->Hide();
        btnDetail1->Show();
    }
    if (keyboard && coming->KeyboardProxy()->CanFocus()) coming->KeyboardProxy()->SetFocus();
}

void TfrmError::LoadSkin() {
    TSkinForm::LoadSkin();
    if (pnlDetail && pnlDetail->Visible()) ColourDetailPanel();
}

void TfrmError::ColourDetailPanel() {
    // White suits the plain look only: under a dark skin it would be a glaring block behind light texts. A skin's
    // panel is a flat card: the bevels are drawn in the system's light and dark colours, which no skin follows.
    TLxSkinEngine* engine = SkinEngine();
    const TSkinItemPart* panel = Skinned() && engine ? engine->GetPart(u"Panel", 0) : nullptr;
    const TColor skinColour = panel ? panel->PartColor() : clNone;
    const bool skinned = skinColour != clNone;
    pnlDetail->SetColor(skinned ? skinColour : TColor(0xFFFFFF));
    pnlDetail->SetBevelOuter(skinned ? bvNone : plainBevelOuter_);
    pnlDetail->SetBevelInner(skinned ? bvNone : plainBevelInner_);
}

void TfrmError::Dispatch(TMessage& message) {
    static const UINT reapplySkin = RegisterWindowMessageW(kReapplySkinMessage);
    if (reapplySkin != 0 && message.Msg == reapplySkin) {
        ApplyDefaultSkin(SysConfig);
        message.Result = 1;
        return;
    }
    TSkinForm::Dispatch(message);
}

void TfrmError::btnCloseClick(TObject* /*sender*/) {
    Close();
}

void TfrmError::lblContactLinkClick(TObject* /*sender*/) {
    OpenURL(AgentSettings ? AgentSettings->SupportPage : std::u16string(), 0);
}

void TfrmError::lblLogDirClick(TObject* /*sender*/) {
    OpenFolder(lblLogDir->CaptionText());
}

}  // namespace lx
