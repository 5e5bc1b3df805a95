// Forms made from their stored design: the sample dialog's text form, compiled at build time into the
// executable's resources, read into a new form by its class name.

#include <gtest/gtest.h>

#include "SampleDialog.h"
#include "UiTestSupport.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"
#include "rtl/win/ResourceDesigns.h"
#include "ui/win/Application.h"
#include "ui/win/Icon.h"
#include "ui/win/Screen.h"

namespace lx::test {
namespace {

// What the design says in pixels at 96 dots per inch, on this screen.
int Scaled(int designed) {
    return MulDiv(designed, Screen().PixelsPerInch(), 96);
}

TRect ScaledBounds(int left, int top, int width, int height) {
    const int x = Scaled(left);
    const int y = Scaled(top);
    return Rect(x, y, Scaled(left + width), Scaled(top + height));
}

TEST(FormDesign, ControlsTextsFontsAndBoundsAsDesigned) {
    auto form = CreateForm<TSampleDialog>();
    EXPECT_EQ(form->Name(), u"SampleDialog");
    EXPECT_EQ(form->Caption(), u"Error");
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_EQ(form->BorderIcons(), TBorderIcons{biSystemMenu});
    EXPECT_EQ(form->PixelsPerInch(), Screen().PixelsPerInch());
    // OnCreate ran once, after every component was read.
    ASSERT_EQ(form->events.size(), 1u);
    EXPECT_EQ(form->events[0], "create 10");

    // The published fields follow the components of their names; the panel holds its labels and the list.
    ASSERT_NE(form->pnlDetail, nullptr);
    ASSERT_NE(form->lstLog, nullptr);
    EXPECT_EQ(form->lblSorry->Parent(), form.get());
    EXPECT_EQ(form->lblErrorContact->Parent(), form->pnlDetail);
    EXPECT_EQ(form->lstLog->Parent(), form->pnlDetail);

    EXPECT_EQ(form->lblSorry->BoundsRect(), ScaledBounds(89, 16, 334, 33));
    EXPECT_EQ(form->btnClose->BoundsRect(), ScaledBounds(352, 210, 75, 25));
    EXPECT_EQ(form->pnlDetail->BoundsRect(), ScaledBounds(29, 124, 400, 65));
    EXPECT_EQ(form->Image1->BoundsRect(), ScaledBounds(33, 30, 32, 32));
    form->Show();
    EXPECT_EQ(form->ClientWidth(), Scaled(457));
    EXPECT_EQ(form->ClientHeight(), Scaled(243));

    EXPECT_EQ(form->lblSorry->Caption(), u"Program encountered an unknown error and closed");
    EXPECT_EQ(form->lblPlease->Caption(),
              u"Please restart the program and try again, or contact our technical support team.");
    EXPECT_EQ(form->btnDetail->Caption(), u"&Details");
    EXPECT_EQ(form->btnDetail->Hint(), u"Shows or hides the details");
    EXPECT_TRUE(form->btnClose->Default());
    EXPECT_TRUE(form->btnClose->Cancel());

    // Fonts: the bold headline has its own; the advice line takes the form's; the link is blue and underlined.
    EXPECT_EQ(form->Font()->Name(), u"Tahoma");
    EXPECT_EQ(form->Font()->Height(), Scaled(-11));
    EXPECT_FALSE(form->lblSorry->ParentFont());
    EXPECT_EQ(form->lblSorry->Font()->Height(), Scaled(-13));
    EXPECT_EQ(form->lblSorry->Font()->Style(), TFontStyles{fsBold});
    EXPECT_TRUE(form->lblPlease->ParentFont());
    EXPECT_EQ(form->lblPlease->Font()->Height(), Scaled(-11));
    EXPECT_EQ(form->lblContactLink->Font()->Color(), clBlue);
    EXPECT_EQ(form->lblContactLink->Font()->Style(), TFontStyles{fsUnderline});
    EXPECT_EQ(form->lblContactLink->Cursor(), crHandPoint);

    // The auto-sized, word-wrapped advice line wrapped within its designed width: two lines high, as wide as the
    // longer line.
    EXPECT_LE(form->lblPlease->Width(), Scaled(315));
    EXPECT_GT(form->lblPlease->Width(), Scaled(315) / 2);
    EXPECT_GT(form->lblPlease->Height(), form->lblErrorContact->Height());
    // OnCreate saw the labels already sized to their texts: the link sits 5 pixels after its label.
    EXPECT_LT(form->lblErrorContact->Width(), Scaled(127));
    EXPECT_EQ(form->lblContactLink->Left(), form->lblErrorContact->BoundsRect().Right + 5);
    EXPECT_TRUE(form->lblSorry->Transparent());
    EXPECT_EQ(form->lblSorry->Layout(), tlCenter);

    EXPECT_EQ(form->pnlDetail->BevelInner(), bvLowered);
    EXPECT_EQ(form->pnlDetail->Color(), clWindow);
    EXPECT_FALSE(form->pnlDetail->ParentBackground());
    EXPECT_EQ(form->lblErrorLog->FocusControl(), form->lstLog);
    ASSERT_EQ(form->lstLog->Items()->Count(), 2);
    EXPECT_EQ(form->lstLog->Items()->Get(1), u"D:\\Other log\\");

    // The picture is an icon with the image that fits the system's icon size.
    auto* icon = dynamic_cast<TIcon*>(form->Image1->Picture()->Graphic());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), GetSystemMetrics(SM_CXICON) >= 48 ? 48 : 32);
    EXPECT_TRUE(form->Image1->Center());

    // Tab order as stored: Close, the panel (with the list), Details.
    std::vector<TWinControl*> order;
    form->GetTabOrderList(order);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], form->btnClose);
    EXPECT_EQ(order[1], form->pnlDetail);
    EXPECT_EQ(order[2], form->lstLog);
    EXPECT_EQ(order[3], form->btnDetail);
}

TEST(FormDesign, EventsAreBoundByName) {
    auto form = CreateForm<TSampleDialog>();
    EXPECT_EQ(form->btnDetail->OnClick.Method().Data, form.get());
    form->Show();
    SetForegroundWindow(form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return form->btnClose->Focused(); }));
    const int height = form->ClientHeight();
    form->btnDetail->Click();
    EXPECT_FALSE(form->pnlDetail->Visible());
    EXPECT_EQ(form->ClientHeight(), height - form->pnlDetail->Height() - 10);
    form->btnDetail->Click();
    EXPECT_TRUE(form->pnlDetail->Visible());
    EXPECT_EQ(form->ClientHeight(), height);
    // Esc presses the Cancel button, whose handler closes the form.
    PostMessageW(form->btnClose->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(PumpUntil([&] { return !form->Visible(); }));
    const std::vector<std::string> expected = {"create 10", "details", "details", "close"};
    EXPECT_EQ(form->events, expected);
}

class TUndesignedForm : public TForm {
    LX_CLASS(TUndesignedForm, TForm)
public:
    using TForm::TForm;
};

LX_PUBLISHED(TUndesignedForm) {
}

// A form class without a design of its own, below one that has one.
class TDerivedDialog : public TSampleDialog {
    LX_CLASS(TDerivedDialog, TSampleDialog)
public:
    using TSampleDialog::TSampleDialog;
};

LX_PUBLISHED(TDerivedDialog) {
}

TEST(FormDesign, DesignsOfAncestorClassesAreRead) {
    auto form = CreateForm<TDerivedDialog>();
    EXPECT_EQ(form->Caption(), u"Error");
    ASSERT_NE(form->btnClose, nullptr);
    EXPECT_EQ(form->events, std::vector<std::string>{"create 10"});
    // Looked for only below the given ancestor, there is nothing to read.
    auto bare = CreateNewForm<TDerivedDialog>();
    EXPECT_FALSE(StoredResourceDesigns(TSampleDialog::StaticClass())(*bare));
    EXPECT_EQ(bare->ComponentCount(), 0);
}

TEST(FormDesign, AFormWithoutDesignIsRefused) {
    try {
        CreateForm<TUndesignedForm>();
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), u"Resource TUndesignedForm not found");
    }
    // Built in code, the same class is fine.
    auto form = CreateNewForm<TUndesignedForm>();
    EXPECT_EQ(form->ComponentCount(), 0);
}

// A form base that keeps its designs elsewhere too: its own source comes before the stored resources.
class TSourcedDialog : public TSampleDialog {
    LX_CLASS(TSourcedDialog, TSampleDialog)
public:
    using TSampleDialog::TSampleDialog;
    static inline bool hasOwnDesign = false;
    static inline bool noSources = false;
    std::vector<TDesignSource> DesignSources() override {
        if (noSources) return {};
        auto own = [](TComponent& root) {
            if (!hasOwnDesign) return false;
            static_cast<TForm&>(root).SetCaption(u"Own design");
            return true;
        };
        return {own, StoredResourceDesigns(TForm::StaticClass())};
    }
};

LX_PUBLISHED(TSourcedDialog) {
}

TEST(FormDesign, FirstSourceWithADesignGivesTheForms) {
    struct Case {
        bool hasOwnDesign;
        bool noSources;
        const char16_t* caption;
        int components;
    };
    const Case cases[] = {
        {true, false, u"Own design", 0},  // the resource is not read at all
        {false, false, u"Error", 10},     // the source had none: the stored resource is read
        {false, true, u"", 0},            // no source: a class without design, and no error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.caption));
        TSourcedDialog::hasOwnDesign = c.hasOwnDesign;
        TSourcedDialog::noSources = c.noSources;
        auto form = CreateForm<TSourcedDialog>();
        EXPECT_EQ(form->Caption(), c.caption);
        EXPECT_EQ(form->ComponentCount(), c.components);
        EXPECT_FALSE(form->FormState().Contains(fsCreating));
    }
    TSourcedDialog::hasOwnDesign = false;
    TSourcedDialog::noSources = false;
}

}  // namespace
}  // namespace lx::test
