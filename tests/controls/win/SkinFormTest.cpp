// The skinned form bound to its skin item: which item it takes, what the frame part sets, the parts that place
// its controls, caption buttons with a skin of their own, the window shape, the size storing rule, and a skin
// change that keeps the client size.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/win/CaptionButtonSkin.h"
#include "controls/win/SkinForm.h"
#include "rtl/ClassInfo.h"
#include "rtl/Published.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/win/SkinUnit.h"
#include "tests/support/win/MessagePump.h"
#include "tests/support/win/ScratchFolder.h"
#include "ui/win/Panel.h"

namespace lx {
namespace {

class TProbeSkinForm : public TSkinForm {
    LX_CLASS(TProbeSkinForm, TSkinForm)
public:
    using TSkinForm::TSkinForm;
    using TSkinForm::SetSkinned;
    using TSkinForm::UpdateWindowRegion;
    int nonClientPaints = 0;

protected:
    void PaintNonClient() override {
        ++nonClientPaints;
        TSkinForm::PaintNonClient();
    }
};
LX_PUBLISHED(TProbeSkinForm) {
}

// A box state: a state without an image, enough to make a part skinned.
constexpr char kBox[] = "<State type='box' Width='8' Height='8'/>";

// SkinForm: a frame of margins 9/33/9/5 that keeps the window size, a close button and two named parts (one
// placing "btnClose", one with a state, which places nothing). frmOwn inherits it and reaches 10 pixels into the
// client; frmNoStates has a frame part without states; Other gives a close button of its own.
std::string SkinFile(int topMargin) {
    const std::string box = kBox;
    return "<Skin>"
           "<Item name='SkinForm'>"
           "<Part id='0' KeepingSize='Window'><Margins Left='9' Top='" + std::to_string(topMargin) +
           "' Right='9' Bottom='5' Scale='False'/>" + box + box + "</Part>"
           "<Part id='6'><Position RelPos='1' X='4' Y='4' Width='20' Height='20' Scale='False'/>" + box + "</Part>"
           "<Part id='9' Name='btnClose'><Position RelPos='0' X='50' Y='60' Width='70' Height='20' Scale='False'/></Part>"
           "<Part id='10' Name='pnlOther'><Position RelPos='0' X='5' Y='5' Width='7' Height='7' Scale='False'/>" + box +
           "</Part>"
           "</Item>"
           "<Item name='frmOwn' InheritFrom='SkinForm'><Part id='0'>"
           "<Margins Left='2' Top='30' Right='2' Bottom='2' Scale='False'/>"
           "<Padding Left='10' Top='10' Right='10' Bottom='10' Scale='False'/>" + box + "</Part></Item>"
           "<Item name='frmNoStates'><Part id='0'><Margins Left='1' Top='1' Right='1' Bottom='1'/></Part></Item>"
           "<Item name='Other'><Part id='6'><Position RelPos='0' X='3' Y='3' Width='10' Height='10' Scale='False'/>" +
           box + "</Part></Item>"
           "</Skin>";
}

class SkinFormTest : public testing::Test {
protected:
    void SetUp() override {
        InitSkinUnit();
        folder.Write(u"Controls.xml", SkinFile(33));
        SkinEngine()->SetSkinFolder(folder.Path());
    }
    void TearDown() override {
        form.reset();
        FinalizeSkinUnit();
    }

    // A form with two panels named like the skin's control parts.
    void MakeForm(const std::u16string& name) {
        form = CreateNewForm<TProbeSkinForm>();
        form->SetName(name);
        for (const char16_t* childName : {u"btnClose", u"pnlOther"}) {
            auto* panel = new TPanel(form.get());
            panel->SetName(childName);
            panel->SetParent(form.get());
            panel->SetBounds(1, 1, 2, 2);
        }
        form->SetBounds(100, 100, 400, 300);
    }

    test::ScratchFolder folder{u"skinform"};
    std::unique_ptr<TProbeSkinForm> form;
};

TEST_F(SkinFormTest, TheFormsOwnItemWinsWhenItSkinsTheFormElseTheSkinNamesItem) {
    const struct {
        const char16_t* formName;
        const char16_t* skinName;  // as SkinName reads afterwards
    } cases[] = {
        {u"frmOwn", u"frmOwn"},
        {u"frmNoStates", u"SkinForm"},
        {u"frmMissing", u"SkinForm"},
        {u"", u"SkinForm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formName, c.formName + std::char_traits<char16_t>::length(c.formName)));
        MakeForm(c.formName);
        form->LoadSkin();
        EXPECT_EQ(form->SkinName(), c.skinName);
        ASSERT_NE(form->SkinItem(), nullptr);
        EXPECT_EQ(form->SkinItem(), SkinEngine()->GetItem(c.skinName));
        EXPECT_TRUE(form->Skinned());
        form.reset();
    }
}

TEST_F(SkinFormTest, TheFramePartSetsMetricsSizeRuleAndExtendedFrameAndPlacesNamedControls) {
    MakeForm(u"frmPlain");
    form->ExtendFrame()->SetLeft(3);
    form->RecalcSystemMetrics();
    form->LoadSkin();
    const int realTop = form->SystemNCMetrics()->Top();
    const TNCMetrics& m = *form->NCMetrics();
    EXPECT_EQ((TFrameMetrics{33 - realTop, realTop, 9, 9, 5}), m.Values());
    EXPECT_EQ(form->KeepingSize(), kstWindow);
    // An empty Padding leaves the extended frame as designed.
    EXPECT_EQ(form->ExtendFrame()->Left(), 3);

    // Part 9 names btnClose and has no state: it places the control; part 10 has a state: pnlOther stays.
    auto* close = static_cast<TControl*>(form->FindComponent(u"btnClose"));
    auto* other = static_cast<TControl*>(form->FindComponent(u"pnlOther"));
    EXPECT_EQ(close->BoundsRect(), (TRect{50, 60, 120, 80}));
    EXPECT_EQ(other->BoundsRect(), (TRect{1, 1, 3, 3}));

    // The form's own item with a Padding: it becomes the extended frame, and so the plain client rectangle.
    form->SetName(u"frmOwn");
    form->LoadSkin();
    EXPECT_EQ(form->ExtendFrame()->Right(), 10);
    EXPECT_TRUE(form->SkinnedClient());
    EXPECT_FALSE(form->FullSkin());
    form->HandleNeeded();
    const TRect client = form->ClientRect();
    EXPECT_EQ(form->PlainClientRect(false), (TRect{10, 10, client.Right - 10, client.Bottom - 10}));
}

TEST_F(SkinFormTest, ACaptionButtonWithItsOwnSkinNameKeepsItsPartWhenTheFormsItemChanges) {
    MakeForm(u"frmPlain");
    form->CloseButton()->SetSkinName(u"Other(6)");
    TSkinItemPart* own = SkinEngine()->GetPart(u"Other", 6);
    ASSERT_NE(own, nullptr);
    for (const char16_t* name : {u"frmPlain", u"frmOwn"}) {
        form->SetName(name);
        form->LoadSkin();
        EXPECT_EQ(form->ButtonSkin(*form->CloseButton()).Part(), own);
    }
    // A skin change finds the button's own part in the new skin (the old one is freed).
    test::ScratchFolder copy(u"skinform-copy");
    copy.Write(u"Controls.xml", SkinFile(33));
    SkinEngine()->SetSkinFolder(copy.Path());
    EXPECT_EQ(form->ButtonSkin(*form->CloseButton()).Part(), SkinEngine()->GetPart(u"Other", 6));
    EXPECT_NE(form->ButtonSkin(*form->CloseButton()).Part(), nullptr);

    // Without a SkinName of its own the button takes the form's part 6 (frmOwn's, inherited from SkinForm).
    form->CloseButton()->SetSkinName(u"");
    form->LoadSkin();
    EXPECT_EQ(form->ButtonSkin(*form->CloseButton()).Part(), form->SkinItem()->PartById(6));
    EXPECT_NE(form->SkinItem()->PartById(6), nullptr);
}

TEST_F(SkinFormTest, TheShapeMakesTheWindowRegionAndTheNormalShapeRemovesIt) {
    MakeForm(u"frmPlain");
    form->LoadSkin();
    form->Show();
    test::PumpMessagesUntil([] { return false; }, 200);
    const auto hasRegion = [&] {
        const HRGN probe = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(form->Handle(), probe);
        DeleteObject(probe);
        return kind != ERROR && kind != NULLREGION;
    };
    EXPECT_FALSE(hasRegion());
    form->FormShape()->SetValue1(12);
    form->FormShape()->SetValue2(12);
    form->FormShape()->SetShapeType(fstRoundRect);
    EXPECT_TRUE(hasRegion());
    // The rounded corner leaves the window's corner pixel out.
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(form->Handle(), region);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 200, 150));
    DeleteObject(region);
    form->FormShape()->SetShapeType(fstNormal);
    EXPECT_FALSE(hasRegion());
}

// Setting the shape the window has already repaints nothing; a new size still gives the window its new shape.
TEST_F(SkinFormTest, AnUnchangedShapeIsNotSetAgain) {
    MakeForm(u"frmPlain");
    form->LoadSkin();
    form->FormShape()->SetValue1(12);
    form->FormShape()->SetValue2(12);
    form->FormShape()->SetShapeType(fstRoundRect);
    form->Show();
    test::PumpMessagesUntil([] { return false; }, 200);
    form->nonClientPaints = 0;
    form->UpdateWindowRegion(true);
    test::PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(form->nonClientPaints, 0);

    form->SetBounds(form->Left(), form->Top(), 440, 300);
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(form->Handle(), region), ERROR);
    RECT box{};
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_EQ(box.right, 440);
    EXPECT_GT(form->nonClientPaints, 0);

    // A region taken away behind the form's back is given again.
    SetWindowRgn(form->Handle(), nullptr, FALSE);
    form->UpdateWindowRegion(true);
    const HRGN again = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(form->Handle(), again), COMPLEXREGION);
    DeleteObject(again);
}

TEST_F(SkinFormTest, WidthAndHeightAreStoredInsteadOfTheClientSizeForAWindowSizedOrScrollingForm) {
    MakeForm(u"frmPlain");
    const TClassInfo& info = *TProbeSkinForm::StaticClass();
    const struct {
        TKeepingSizeType keeping;
        bool autoScroll;
        bool windowSizeStored;
    } cases[] = {
        {kstUndefine, false, false},
        {kstClient, false, false},
        {kstWindow, false, true},
        {kstClient, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.keeping) * 10 + c.autoScroll);
        form->SetKeepingSize(c.keeping);
        form->SetAutoScroll(c.autoScroll);
        for (const char16_t* name : {u"Width", u"Height"})
            EXPECT_EQ(info.FindProperty(name)->IsStored(*form), c.windowSizeStored);
        for (const char16_t* name : {u"ClientWidth", u"ClientHeight"})
            EXPECT_EQ(info.FindProperty(name)->IsStored(*form), !c.windowSizeStored);
    }
}

TEST_F(SkinFormTest, ASkinChangeReappliesTheItemAndKeepsTheClientSize) {
    folder.Write(u"Controls.xml", SkinFile(33));
    MakeForm(u"frmPlain");
    form->SetKeepingSize(kstClient);
    form->LoadSkin();
    form->SetKeepingSize(kstClient);
    form->Show();
    test::PumpMessagesUntil([] { return false; }, 200);
    const TRect client = form->ClientRect();
    const int height = form->Height();
    const TRect inWindow = form->ClientRectInWindow();

    // A second skin folder with a caption band 20 pixels taller.
    test::ScratchFolder taller(u"skinform-tall");
    std::string file = SkinFile(53);
    file.replace(file.find("KeepingSize='Window'"), 20, "KeepingSize='Client'");
    taller.Write(u"Controls.xml", file);
    SkinEngine()->SetSkinFolder(taller.Path());
    test::PumpMessagesUntil([] { return false; }, 200);
    EXPECT_EQ(form->NCMetrics()->CaptionHeight() + form->NCMetrics()->Top(), 53);
    EXPECT_EQ(form->ClientRect(), client);
    EXPECT_EQ(inWindow.Top, 33);
    EXPECT_EQ(form->ClientRectInWindow().Top, 53);
    EXPECT_EQ(form->Height(), height + 20);

    // A skin folder without the items: the system's frame, the same client size; then skinned again.
    test::ScratchFolder empty(u"skinform-none");
    SkinEngine()->SetSkinFolder(empty.Path());
    test::PumpMessagesUntil([] { return false; }, 200);
    EXPECT_FALSE(form->Skinned());
    EXPECT_EQ(form->SkinItem(), nullptr);
    EXPECT_EQ(form->ClientRect(), client);
    // The first skin again, whose frame keeps the window size.
    const TRect window = form->BoundsRect();
    SkinEngine()->SetSkinFolder(folder.Path());
    test::PumpMessagesUntil([] { return false; }, 200);
    EXPECT_TRUE(form->Skinned());
    EXPECT_EQ(form->ClientRectInWindow().Top, 33);
    EXPECT_EQ(form->BoundsRect(), window);
}

// A dark skin: the frame colours the form and its font; the form's own item (listing the frame part first, so
// that it skins the form) colours and embolds the control "lblHead". The light skin has no such fonts.
std::string StyledSkinFile(bool dark) {
    const std::string frame = dark ? "<Part id='0'><Font Color='$C0C0C0'/><State type='box' Width='8' Height='8'>"
                                     "<Color>$202020</Color></State></Part>"
                                   : "<Part id='0'><State type='box' Width='8' Height='8'/></Part>";
    const std::string head = dark ? "<Part id='7' Name='lblHead'><Font Color='$F0F0F0' Style='Bold Italic'/></Part>" : "";
    return "<Skin><Item name='SkinForm'>" + frame + "</Item>"
           "<Item name='frmLook' InheritFrom='SkinForm'><Part/>" + head + "</Item></Skin>";
}

TEST_F(SkinFormTest, FontsAndColoursFromASkinGoBackBeforeTheNextSkinAndWhenTheSkinIsGone) {
    test::ScratchFolder dark(u"skinform-dark"), light(u"skinform-light"), none(u"skinform-none");
    dark.Write(u"Controls.xml", StyledSkinFile(true));
    light.Write(u"Controls.xml", StyledSkinFile(false));
    SkinEngine()->SetSkinFolder(dark.Path());
    form = CreateNewForm<TProbeSkinForm>();
    form->SetName(u"frmLook");
    form->SetColor(clBtnFace);
    form->Font()->SetColor(clWindowText);
    auto* head = new TPanel(form.get());
    head->SetName(u"lblHead");
    head->SetParent(form.get());
    head->Font()->SetStyle({fsBold});
    auto* plain = new TPanel(form.get());
    plain->SetParent(form.get());
    form->LoadSkin();
    ASSERT_EQ(form->SkinName(), u"frmLook");
    EXPECT_EQ(form->Color(), TColor(0x202020));
    EXPECT_EQ(form->Font()->Color(), TColor(0xC0C0C0));
    EXPECT_EQ(head->Font()->Color(), TColor(0xF0F0F0));
    EXPECT_EQ(head->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(plain->Font()->Color(), TColor(0xC0C0C0)) << "a child with the form's font follows it";
    // What the program sets meanwhile (a language's face) is not the skin's to take back.
    form->Font()->SetName(u"Verdana");

    const struct {
        const char* Name;
        test::ScratchFolder* Folder;
        TColor FormColour;
    } cases[] = {{"a skin without those fonts", &light, clBtnFace}, {"no skin", &none, clBtnFace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SkinEngine()->SetSkinFolder(dark.Path());
        test::PumpMessagesUntil([] { return false; }, 50);
        ASSERT_EQ(head->Font()->Color(), TColor(0xF0F0F0));
        SkinEngine()->SetSkinFolder(c.Folder->Path());
        test::PumpMessagesUntil([] { return false; }, 50);
        EXPECT_EQ(form->Color(), c.FormColour);
        EXPECT_EQ(form->Font()->Color(), clWindowText);
        EXPECT_EQ(form->Font()->Name(), u"Verdana");
        EXPECT_EQ(head->Font()->Color(), clWindowText);
        EXPECT_EQ(head->Font()->Style(), TFontStyles{fsBold});
        EXPECT_EQ(plain->Font()->Color(), clWindowText);
        EXPECT_TRUE(plain->ParentFont());
    }
}

}  // namespace
}  // namespace lx
