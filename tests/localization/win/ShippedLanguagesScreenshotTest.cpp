// Each shipped language on a stand-in of the error dialog (its labels, fonts and geometry, built from plain
// controls), shown under Wine and photographed, so that clipped or missing glyphs can be seen.

#include <gtest/gtest.h>

#include <string>

#include "LanguageTestSupport.h"
#include "foundation/Text.h"
#include "localization/LanguageSystem.h"
#include "tests/inspector/Inspect.h"
#include "ui/win/Application.h"
#include "ui/win/Button.h"
#include "ui/win/Form.h"
#include "ui/win/Label.h"
#include "ui/win/Panel.h"

namespace lx::test {
namespace {

// Keeps the message loop running for about the given time, because painting happens only while
// messages are processed.
void PumpFor(int milliseconds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    // The signed difference survives the wrap of the tick counter: started at 0xFFFFFFF0 with 300
    // ms, end wraps to 0x11C, and the unsigned subtraction still gives 300.
    while (static_cast<int>(end - GetTickCount()) > 0) {
        Application().ProcessMessages();
        Sleep(10);
    }
}

std::u16string SampleLanguagesMask() {
    // The folder is turned from a host path into a Windows path first, so the backslash mask can
    // be appended.
    return inspect::FromHostPath(LX_SAMPLE_LANGUAGES) + u"\\*.dat";
}

// The dialog's controls with the stored geometry and fonts, the details panel open.
struct StandInDialog {
    // Members are initialised in declaration order: the form must come first because the other
    // controls take it as owner, and pnlDetail must precede the four labels placed on it.
    std::unique_ptr<TForm> form = CreateNewForm<TForm>();
    TLabel* lblSorry = Label(u"lblSorry", form.get(), 89, 16, 334, 33);
    TLabel* lblPlease = Label(u"lblPlease", form.get(), 89, 59, 315, 26);
    TButton* btnDetail = new TButton(form.get());
    TButton* btnClose = new TButton(form.get());
    TPanel* pnlDetail = new TPanel(form.get());
    TLabel* lblErrorContact = Label(u"lblErrorContact", pnlDetail, 17, 15, 127, 13);
    TLabel* lblErrorLog = Label(u"lblErrorLog", pnlDetail, 16, 40, 77, 13);
    TLabel* lblContactLink = Label(u"lblContactLink", pnlDetail, 157, 15, 159, 13);
    TLabel* lblLogDir = Label(u"lblLogDir", pnlDetail, 99, 40, 32, 13);

    StandInDialog() {
        form->SetName(u"frmError");
        form->SetBorderStyle(bsSingle);
        form->SetPosition(poScreenCenter);
        form->SetClientWidth(457);
        // The 65 is the height of pnlDetail, added because the panel is open; btnClose then ends
        // at 210 + 25 = 235, inside the 243 of the client area.
        form->SetClientHeight(178 + 65);
        Place(btnDetail, u"btnDetail", form.get(), 19, 95, 71, 19);
        Place(btnClose, u"btnClose", form.get(), 352, 210, 62, 25);
        Place(pnlDetail, u"pnlDetail", form.get(), 29, 124, 400, 65);
        pnlDetail->SetColor(clWhite);
        lblSorry->SetAutoSize(false);
        lblPlease->SetAutoSize(false);
        // With a fixed size and word wrap, a long translation breaks into lines inside its box,
        // and whatever does not fit becomes visible in the picture.
        for (TLabel* label : {lblSorry, lblPlease}) label->SetWordWrap(true);
        OwnFont(lblSorry, -13, true);
        for (TLabel* label : {lblErrorContact, lblErrorLog, lblContactLink, lblLogDir}) OwnFont(label, -11, false);
        for (TLabel* label : {lblContactLink, lblLogDir}) {
            label->Font()->SetColor(clBlue);
            label->Font()->SetStyle({fsUnderline});
        }
    }

    TLabel* Label(const char16_t* name, TWinControl* parent, int left, int top, int width, int height) {
        auto* label = new TLabel(form.get());
        Place(label, name, parent, left, top, width, height);
        return label;
    }
    static void Place(TControl* control, const char16_t* name, TWinControl* parent, int left, int top, int width,
                      int height) {
        control->SetName(name);
        control->SetBounds(left, top, width, height);
        control->SetParent(parent);
    }
    static void OwnFont(TLabel* label, int height, bool bold) {
        label->Font()->SetName(u"Tahoma");
        label->Font()->SetHeight(height);
        if (bold) label->Font()->SetStyle({fsBold});
        // Keeps the label on this font when the form's font changes, as a language with its own
        // default font may cause.
        label->SetParentFont(false);
    }

    // What the dialog's creation handler does with the language.
    void Translate() {
        // Runs before the single texts are set, so that the captions given below are the ones that
        // remain.
        TranslateForm(*form);
        lblSorry->SetCaption(LangText(u"sSorry", u"Program encountered an unknown error and closed"));
        lblPlease->SetCaption(
            LangText(u"sPlease", u"Please restart the program and try again, or contact our technical support team."));
        btnDetail->SetCaption(LangText(u"sDetails", u"Details"));
        lblErrorContact->SetCaption(LangText(u"sContact", u"Technical Support:"));
        lblErrorLog->SetCaption(LangText(u"sLogPath", u"Error Log:"));
        // Must follow the new caption of lblErrorContact, whose width decides the position: at the
        // stored geometry this is 17 + 127 + 5 = 149.
        lblContactLink->SetLeft(lblErrorContact->Left() + lblErrorContact->Width() + 5);
        lblContactLink->SetCaption(u">>");
        lblLogDir->SetCaption(u"C:\\Program Files\\Suite\\Log\\");
        // The log folder follows its label by the same rule, with 16 + 77 + 5 = 98 at the stored
        // geometry.
        lblLogDir->SetLeft(lblErrorLog->Left() + lblErrorLog->Width() + 5);
    }
};

using ShippedLanguagesScreenshotTest = LanguageTest;

TEST_F(ShippedLanguagesScreenshotTest, EachLanguageOnTheDialogsControls) {
    Manager().SetSystem(CreateLanguageSystem());
    // The number of loaded files has to equal the number of identifiers in the loop below.
    ASSERT_EQ(Manager().LoadFromMask(SampleLanguagesMask()), 7);
    for (const char16_t* id : {u"ENU", u"CHS", u"DEU", u"FRA", u"ESN", u"RUS", u"JPN"}) {
        SCOPED_TRACE(Utf16ToUtf8(id));
        ASSERT_TRUE(SelectLanguage(id));
        // A new dialog for each language keeps captions, fonts and positions of the previous one
        // from carrying over.
        StandInDialog dialog;
        dialog.Translate();
        EXPECT_EQ(dialog.lblContactLink->Left(), dialog.lblErrorContact->Left() + dialog.lblErrorContact->Width() + 5);
        dialog.form->Show();
        // Gives the window time to appear and paint its controls before its image is taken.
        PumpFor(300);
        // The identifier goes into the file name, as in language-DEU.png, so the pictures do not
        // overwrite each other.
        const std::u16string shot = inspect::FromHostPath(LX_SHOT_DIR) + u"\\language-" + id + u".png";
        EXPECT_TRUE(inspect::SaveWindowImage(dialog.form->Handle(), shot));
    }
}

}  // namespace
}  // namespace lx::test
