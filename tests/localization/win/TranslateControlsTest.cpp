// Translating a real form of the control layer: properties reach forms, labels and buttons through their published
// properties, scrolling containers may claim objects, and every control hears of the new language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageTestSupport.h"
#include "localization/LanguageSystem.h"
#include "ui/win/Button.h"
#include "ui/win/Form.h"
#include "ui/win/Label.h"
#include "ui/win/Panel.h"
#include "ui/win/ScrollingWinControl.h"

namespace lx::test {
namespace {

// What the controls heard, in order: "<name> lang <wParam>" and "<name> skin".
std::vector<std::string> heard;

void Hear(const TComponent& control, const TMessage& message) {
    std::string name(control.Name().begin(), control.Name().end());
    if (message.Msg == LangChangedMessage) heard.push_back(name + " lang " + std::to_string(message.WParam));
    if (message.Msg == CM_SKINCHANGED) heard.push_back(name + " skin");
}

class THearingForm : public TForm {
public:
    using TForm::TForm;

protected:
    void WndProc(TMessage& message) override {
        Hear(*this, message);
        TForm::WndProc(message);
    }
};

// A label that refreshes itself on a language change, and so answers the message.
class TAnsweringLabel : public TLabel {
public:
    using TLabel::TLabel;

protected:
    void WndProc(TMessage& message) override {
        Hear(*this, message);
        if (message.Msg == LangChangedMessage) {
            message.Result = 1;
            return;
        }
        TLabel::WndProc(message);
    }
};

class THearingLabel : public TLabel {
public:
    using TLabel::TLabel;

protected:
    void WndProc(TMessage& message) override {
        Hear(*this, message);
        TLabel::WndProc(message);
    }
};

class THearingButton : public TButton {
public:
    using TButton::TButton;

protected:
    void WndProc(TMessage& message) override {
        Hear(*this, message);
        TButton::WndProc(message);
    }
};

// A scrolling container that translates its own label and lets the language manager do the rest.
class TSelfTranslatingBox : public TScrollingWinControl {
public:
    using TScrollingWinControl::TScrollingWinControl;
    TLabel* own = nullptr;
    std::vector<const TPersistent*> asked;

protected:
    void WndProc(TMessage& message) override {
        Hear(*this, message);
        if (message.Msg == TranslateQueryMessage) {
            auto* target = reinterpret_cast<TPersistent*>(message.WParam);
            asked.push_back(target);
            EXPECT_EQ(reinterpret_cast<TLanguageItem*>(message.LParam), LanguageMgr().Current());
            message.Result = target == own ? 1 : 0;
            return;
        }
        TScrollingWinControl::WndProc(message);
    }
};

class TranslateControlsTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        // The platform's own services this time, not the recording ones.
        Manager().SetSystem(CreateLanguageSystem());
        heard.clear();
        form->SetName(u"frmTest");
        form->SetCaption(u"Design");
        for (auto [control, name, parent] :
             {std::tuple<TControl*, const char16_t*, TWinControl*>{panel, u"pnlMain", form.get()},
              {answering, u"lblAnswering", panel},
              {silent, u"lblSilent", panel},
              {button, u"btnClose", form.get()},
              {box, u"boxOwn", form.get()},
              {boxLabel, u"lblBoxed", box}}) {
            control->SetName(name);
            control->SetParent(parent);
        }
        box->own = boxLabel;
        button->SetCaption(u"Close");
    }

    std::unique_ptr<THearingForm> form = CreateNewForm<THearingForm>();
    TPanel* panel = new TPanel(form.get());
    TAnsweringLabel* answering = new TAnsweringLabel(form.get());
    THearingLabel* silent = new THearingLabel(form.get());
    THearingButton* button = new THearingButton(form.get());
    TSelfTranslatingBox* box = new TSelfTranslatingBox(form.get());
    TLabel* boxLabel = new TLabel(form.get());
};

TEST_F(TranslateControlsTest, PropertiesReachTheControlsAndEveryControlHearsOfTheChange) {
    SelectFile(LanguageXml(u"Id=\"T\" name=\"T\" LangID=\"1031\"",
                           uR"(
      <Default><Font Charset="RUSSIAN_CHARSET" Name="Arial" Size="10"/></Default>
      <Forms>
        <frmTest Caption="Fehler" Name="frmRenamed">
          <lblSilent Caption="Still" Hint="Ein Hinweis"/>
          <btnClose Caption="Schließen" Hint="Schließt das Fenster"/>
          <boxOwn Hint="Kasten"/>
          <lblBoxed Caption="nicht von hier"/>
        </frmTest>
      </Forms>)"));
    TranslateForm(*form);

    EXPECT_EQ(form->Caption(), u"Fehler");
    EXPECT_EQ(form->Name(), u"frmTest");
    EXPECT_EQ(form->Font()->Name(), u"Arial");
    EXPECT_EQ(form->Font()->Size(), 10);
    EXPECT_EQ(form->Font()->Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(silent->Caption(), u"Still");
    EXPECT_EQ(silent->Hint(), u"Ein Hinweis");
    EXPECT_EQ(button->Caption(), u"Schließen");
    EXPECT_EQ(button->Hint(), u"Schließt das Fenster");
    EXPECT_EQ(box->Hint(), u"Kasten");
    EXPECT_EQ(boxLabel->Caption(), u"");  // claimed by its scrolling container

    // The box was asked about every object the form's element reached (the form itself is a scrolling control
    // too, but answers nothing).
    const std::vector<const TPersistent*> asked = {form.get(), silent, button, box, boxLabel};
    EXPECT_EQ(box->asked, asked);

    // The form first, then its controls depth first; controls that do not answer refresh as for a new skin.
    const std::vector<std::string> expected = {
        "frmTest lang 1031",  "lblAnswering lang 1031", "lblSilent lang 1031", "lblSilent skin",
        "btnClose lang 1031", "btnClose skin",          "boxOwn lang 1031",    "boxOwn skin"};
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace lx::test
