// The error dialog made from its stored design, in this process: default texts, the links placed after their
// labels, and the details panel opening and closing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/UnitInitialization.h"
#include "app/uError.h"
#include "controls/win/WindowlessProxy.h"
#include "foundation/Text.h"
#include "foundation/WidePaths.h"
#include "foundation/win/WideFileUtils.h"
#include "localization/MultiLang.h"
#include "tests/support/win/AccessibleProbe.h"
#include "tests/support/win/ScratchFolder.h"
#include "ui/win/Application.h"
#include "ui/win/ControlWindows.h"

namespace lx {
namespace {

// The units are set up once for the whole suite and torn down after its last test. Languages are
// process-wide, so each test clears them again and the next dialog starts from the default texts.
class ErrorDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeUnits(); }
    static void TearDownTestSuite() { FinalizeUnits(); }
    void TearDown() override { LoadLanguages(u""); }  // no language stays current

    // CreateForm returns a reference, and the unique_ptr takes over deleting the form. As a local
    // of the test body it goes before TearDown clears the languages and before FinalizeUnits runs.
    static std::unique_ptr<TfrmError> MakeDialog() {
        return std::unique_ptr<TfrmError>(&CreateForm<TfrmError>(Application()));
    }
};

// Comparing narrow strings lets plain literals serve as expected values and makes a failed check
// print readable text.
std::string Utf8(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

TEST_F(ErrorDialog, ShowsTheDefaultTextsWithoutALanguage) {
    auto form = MakeDialog();
    const struct {
        TLxLabel* Label;
        const char16_t* Text;
    } labels[] = {
        {form->lblSorry, u"Program encountered an unknown error and closed"},
        {form->lblPlease, u"Please restart the program and try again, or contact our technical support team."},
        {form->lblErrorContact, u"Technical Support:"},
        {form->lblErrorLog, u"Error Log:"},
        {form->lblContactLink, u">>"},
    };
    for (const auto& l : labels) EXPECT_EQ(Utf8(l.Label->CaptionText()), Utf8(l.Text)) << Utf8(l.Label->Name());
    EXPECT_EQ(Utf8(form->btnDetail->Caption()), "Details");
    EXPECT_EQ(Utf8(form->btnDetail1->Caption()), "Details");
    // The log folder is derived from the running program's own path, here the test program, so the
    // expected text is computed and not written out. The extracted path keeps its trailing
    // separator, hence no backslash before Log.
    EXPECT_EQ(Utf8(form->lblLogDir->CaptionText()), Utf8(WideExtractFilePath(WideParamStr(0)) + u"Log\\"));
    EXPECT_EQ(Utf8(form->Caption()), "Error");
    EXPECT_EQ(form->ClientWidth(), 457);
    EXPECT_EQ(form->ClientHeight(), 178);
}

TEST_F(ErrorDialog, LinksFollowTheirLabelsAndTheLogLinkKeepsWithinThePanel) {
    auto form = MakeDialog();
    EXPECT_EQ(form->lblContactLink->Left(), form->lblErrorContact->Left() + form->lblErrorContact->Width() + 5);
    EXPECT_EQ(form->lblLogDir->Left(), form->lblErrorLog->Left() + form->lblErrorLog->Width() + 5);
    // The path is as long as the program's folder makes it, so the link's width is capped at 290
    // and its right edge stays at least 10 pixels inside the panel.
    EXPECT_LE(form->lblLogDir->Width(), 290);
    EXPECT_LE(form->lblLogDir->Left() + form->lblLogDir->Width(), form->pnlDetail->Width() - 10);
}

TEST_F(ErrorDialog, ALongerTranslatedLabelMovesItsLink) {
    auto plain = MakeDialog();
    // The position under the default text is the yardstick for the longer one. It is noted before
    // the language loads, because the form takes its texts when it is made.
    const int plainLinkLeft = plain->lblContactLink->Left();
    plain.reset();

    test::ScratchFolder folder(u"lang");
    folder.Write(u"Test.dat",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<LanguageResource Id=\"TST\" name=\"Test\"><Strings>"
                 "<sContact>The technical support team of the suite:</sContact>"
                 "</Strings></LanguageResource>\n");
    // Both steps are asserted: without the one language file loaded and selected, the dialog would
    // show default texts and the later checks would mean nothing. The id is TST in the file and is
    // found as tst, so case does not matter.
    ASSERT_EQ(LoadLanguages(folder.Path() + u"*.dat"), 1);
    ASSERT_TRUE(SelectLanguage(u"tst"));

    auto form = MakeDialog();
    EXPECT_EQ(Utf8(form->lblErrorContact->CaptionText()), "The technical support team of the suite:");
    // This proves that the link moved at all; the next check proves that the gap of 5 pixels was
    // kept.
    EXPECT_GT(form->lblContactLink->Left(), plainLinkLeft);
    EXPECT_EQ(form->lblContactLink->Left(), form->lblErrorContact->Left() + form->lblErrorContact->Width() + 5);
}

TEST_F(ErrorDialog, DetailsOpenAndCloseWithTheStatedGeometry) {
    auto form = MakeDialog();
    // The outer height depends on the system's frame, so it is compared with its own starting
    // value, while positions inside the form are fixed numbers.
    const int height = form->Height();
    ASSERT_EQ(form->btnClose->Top(), 145);
    ASSERT_FALSE(form->pnlDetail->Visible());
    ASSERT_TRUE(form->btnDetail->Visible());
    ASSERT_FALSE(form->btnDetail1->Visible());

    // Opening adds 65 pixels to the form and moves the close button down by as much, 145 + 65 =
    // 210. The two Details buttons swap visibility: btnDetail opens the panel, btnDetail1 closes
    // it.
    form->btnDetail->Click();
    EXPECT_EQ(form->Height(), height + 65);
    EXPECT_EQ(form->btnClose->Top(), 210);
    EXPECT_TRUE(form->pnlDetail->Visible());
    EXPECT_EQ(form->pnlDetail->Left(), 29);
    EXPECT_EQ(form->pnlDetail->Top(), 124);
    EXPECT_EQ(form->pnlDetail->Color(), 0xFFFFFF);
    EXPECT_FALSE(form->btnDetail->Visible());
    EXPECT_TRUE(form->btnDetail1->Visible());

    // Closing must undo every step exactly, or repeated clicks would make the form grow or drift.
    form->btnDetail1->Click();
    EXPECT_EQ(form->Height(), height);
    EXPECT_EQ(form->btnClose->Top(), 145);
    EXPECT_FALSE(form->pnlDetail->Visible());
    EXPECT_TRUE(form->btnDetail->Visible());
    EXPECT_FALSE(form->btnDetail1->Visible());
}

TEST_F(ErrorDialog, TheKeyboardStaysOnTheDetailsButtonAsItOpensAndClosesThePanel) {
    auto form = MakeDialog();
    // Windows gives the keyboard focus to visible windows, so the form has to be shown first.
    form->Show();
    // The key goes through the message queue and the application's own loop, as a real key press
    // would, instead of calling Click directly.
    const auto enter = [](TWindowlessProxy* target) {
        PostMessageW(target->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        Application().ProcessMessages();
    };
    form->btnDetail->KeyboardProxy()->SetFocus();
    enter(form->btnDetail->KeyboardProxy());
    EXPECT_TRUE(form->pnlDetail->Visible());
    // The button just pressed hides itself, so the focus has to pass to its twin; otherwise a
    // second Enter would reach nothing.
    EXPECT_TRUE(form->btnDetail1->KeyboardProxy()->Focused());
    enter(form->btnDetail1->KeyboardProxy());
    EXPECT_FALSE(form->pnlDetail->Visible());
    EXPECT_TRUE(form->btnDetail->KeyboardProxy()->Focused());
}

TEST_F(ErrorDialog, ScreenReadersFindTheDetailsButtonAndBothLinksWithTheirTextsAndRoles) {
    // Declared before the form, so it is destroyed after it and COM outlasts the accessible
    // objects read here.
    test::ComScope com;
    auto form = MakeDialog();
    form->Show();
    form->btnDetail->Click();  // the panel with the links opens
    struct Seen {
        std::string Name;
        long Role;
        bool Visible;
        bool TabStop;
    };
    std::vector<Seen> seen;
    for (HWND window : test::WindowTree(form->Handle())) {
        // The tree also holds windows that are no proxies, or that belong to no control; the cast
        // yields null for them and they are skipped.
        auto* proxy = dynamic_cast<TWindowlessProxy*>(FindControl(window));
        if (!proxy) continue;
        const test::AccessibleFacts facts = test::ReadAccessible(test::AccessibleOf(*proxy).get());
        seen.push_back({Utf8(facts.Name), facts.Role, (facts.State & STATE_SYSTEM_INVISIBLE) == 0, proxy->TabStop()});
    }
    // A match needs name, role and visibility together, since two buttons share the name Details.
    // The pointer refers into the vector, which no longer grows at this point.
    const auto find = [&](const std::string& name, long role) -> const Seen* {
        for (const Seen& item : seen) {
            if (item.Name == name && item.Role == role && item.Visible) return &item;
        }
        return nullptr;
    };
    const std::string logDir = Utf8(form->lblLogDir->Caption());  // the whole path, also where it is cut short
    for (const auto& [name, role] : {std::pair<std::string, long>{"Details", ROLE_SYSTEM_PUSHBUTTON},
                                     {">>", ROLE_SYSTEM_LINK},
                                     {logDir, ROLE_SYSTEM_LINK},
                                     {"Technical Support:", ROLE_SYSTEM_STATICTEXT}}) {
        const Seen* item = find(name, role);
        ASSERT_NE(item, nullptr) << name;
        // Buttons and links can be reached with Tab; a static text is read out but takes no stop.
        EXPECT_EQ(item->TabStop, role != ROLE_SYSTEM_STATICTEXT) << name;
    }
    // Both Details buttons are in the tree; only the one shown counts as visible.
    int details = 0;
    for (const Seen& item : seen) details += item.Name == "Details" && item.Visible;
    EXPECT_EQ(details, 1);
}

}  // namespace
}  // namespace lx
