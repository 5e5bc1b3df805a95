// How a control follows the skin: its binding resolved against the global engine, its frame animator repainting
// it, the skin-changed broadcast after a reload, and the skin unit's end stopping the worker first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Text.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinItemState.h"
#include "skin/win/ControlSkinPart.h"
#include "skin/win/SkinAnimatorThread.h"
#include "skin/win/SkinUnit.h"
#include "tests/support/win/MessagePump.h"
#include "tests/support/win/ScratchFolder.h"
#include "ui/win/Form.h"
#include "ui/win/Label.h"
#include "ui/win/Messages.h"
#include "ui/win/Panel.h"

namespace lx {
namespace {

std::vector<std::string> heard;

// A skinned control as the later controls are made: one binding, resolved again on every skin change.
class TBoundLabel : public TLabel {
public:
    explicit TBoundLabel(TComponent* owner) : TLabel(owner) { face.Init(this); }
    TControlSkinPart face;
    int invalidated = 0;
    // The part's number as it was when the skin change arrived: the old part must still be readable then.
    int partBeforeChange = -1;

    void Invalidate() override {
        ++invalidated;
        TLabel::Invalidate();
    }

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_SKINCHANGED) {
            heard.push_back(Utf16ToUtf8(Name()));
            if (face.Part) partBeforeChange = face.Part->Id();
            face.Resolve();
        }
        TLabel::WndProc(message);
    }
};

class THearingPanel : public TPanel {
public:
    using TPanel::TPanel;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_SKINCHANGED) heard.push_back(Utf16ToUtf8(Name()));
        TPanel::WndProc(message);
    }
};

class THearingForm : public TForm {
public:
    using TForm::TForm;
    // What a skinned form does as a listener of the engine.
    void SkinChanged(TObject*, int kind) {
        if (kind == kSkinChanged) BroadcastSkinChanged(*this);
    }

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_SKINCHANGED) heard.push_back(Utf16ToUtf8(Name()));
        TForm::WndProc(message);
    }
};

constexpr char kControls[] =
    "<Skin><Item name='Button'><Part id='0'/><Part id='2'/></Item><Item name='SkinForm'><Part id='6'/></Item>"
    "</Skin>";

class ControlSkinPartTest : public testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        InitSkinUnit();
        folder.Write(u"Controls.xml", kControls);
        SkinEngine()->SetSkinFolder(folder.Path());
    }
    void TearDown() override { FinalizeSkinUnit(); }

    test::ScratchFolder folder{u"skinpart"};
};

TEST_F(ControlSkinPartTest, ABindingResolvesItsPartAgainstTheEngineAndRepaintsItsControl) {
    auto form = CreateNewForm<THearingForm>();
    auto* label = new TBoundLabel(form.get());
    label->SetParent(form.get());
    TControlSkinPart& face = label->face;
    face.SetName(u"Button(2)");
    EXPECT_EQ(face.SkinName, u"Button");
    EXPECT_EQ(face.PartId, 2);
    EXPECT_EQ(face.GetName(), u"Button(2)");
    const int before = label->invalidated;
    face.Resolve();
    ASSERT_TRUE(face.HasPart());
    EXPECT_EQ(face.Part, SkinEngine()->GetPart(u"Button", 2));
    EXPECT_EQ(label->invalidated, before + 1);

    // The name alone, and a name whose item no file defines: no part, the control draws its plain look.
    face.SetName(u"SkinForm(6)");
    EXPECT_EQ(face.Part, SkinEngine()->GetPart(u"Button", 2));
    face.Resolve();
    EXPECT_EQ(face.Part->Id(), 6);
    face.SetName(u"Missing(1)");
    face.Resolve();
    EXPECT_FALSE(face.HasPart());
    face.Clear();
    EXPECT_EQ(face.GetName(), u"");
    EXPECT_EQ(face.Control, label);
}

TEST_F(ControlSkinPartTest, TheFrameAnimatorOfABindingRepaintsTheControlFromTheWorker) {
    auto form = CreateNewForm<THearingForm>();
    auto* label = new TBoundLabel(form.get());
    label->SetParent(form.get());
    TSkinItemState strip(nullptr);
    strip.Animation().SetFrameCount(3);
    strip.Animation().SetFrameDelay(10);

    label->face.UpdateAnimator(&strip, true);
    ASSERT_NE(label->face.Animator, nullptr);
    EXPECT_EQ(label->face.Animator->Control(), label);
    EXPECT_TRUE(label->face.Animator->Registered());
    const int before = label->invalidated;
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return label->invalidated >= before + 2; }));

    // Inactive, the animator leaves the worker; without a state it stops at frame 0.
    label->face.UpdateAnimator(&strip, false);
    EXPECT_FALSE(label->face.Animator->Registered());
    label->face.UpdateAnimator(nullptr, true);
    EXPECT_FALSE(label->face.Animator->Running());
    EXPECT_EQ(label->face.FrameIndex(), 0);

    // Freeing the control while its animator is registered takes the animator out of the worker first.
    label->face.UpdateAnimator(&strip, true);
    ASSERT_TRUE(label->face.Animator->Registered());
    delete label;
    EXPECT_EQ(AnimatorThread()->List().Count(), 0);
}

TEST_F(ControlSkinPartTest, AReloadReachesEveryControlDepthFirstWhileTheOldPartsStillExist) {
    auto form = CreateNewForm<THearingForm>();
    form->SetName(u"frmTest");
    auto* panel = new THearingPanel(form.get());
    auto* inner1 = new TBoundLabel(form.get());
    auto* inner2 = new TBoundLabel(form.get());
    auto* outer = new TBoundLabel(form.get());
    for (auto [control, name, parent] :
         {std::tuple<TControl*, const char16_t*, TWinControl*>{panel, u"pnlMain", form.get()},
          {inner1, u"lblInner1", panel},
          {inner2, u"lblInner2", panel},
          {outer, u"lblOuter", form.get()}}) {
        control->SetName(name);
        control->SetParent(parent);
    }
    for (TBoundLabel* label : {inner1, inner2, outer}) {
        label->face.SetName(u"Button(2)");
        label->face.Resolve();
    }
    TSkinItemPart* old = outer->face.Part;
    const TSkinChangeEvent listener = TSkinChangeEvent::Of<&THearingForm::SkinChanged>(form.get());
    ASSERT_TRUE(SkinEngine()->AddListener(listener));

    test::ScratchFolder other(u"skinpart");
    other.Write(u"Controls.xml", kControls);
    SkinEngine()->SetSkinFolder(other.Path());
    EXPECT_EQ(heard, (std::vector<std::string>{"frmTest", "pnlMain", "lblInner1", "lblInner2", "lblOuter"}));
    EXPECT_EQ(outer->partBeforeChange, 2);
    ASSERT_TRUE(outer->face.HasPart());
    EXPECT_NE(outer->face.Part, old);
    EXPECT_EQ(outer->face.Part, SkinEngine()->GetPart(u"Button", 2));
    EXPECT_TRUE(SkinEngine()->RemoveListener(listener));
}

TEST_F(ControlSkinPartTest, TheUnitsLastEndStopsTheWorkerBeforeTheEngineGoes) {
    TSkinItemState strip(nullptr);
    strip.Animation().SetFrameCount(2);
    TControlSkinPart face;
    face.Init(nullptr);
    face.UpdateAnimator(&strip, true);
    ASSERT_NE(AnimatorThread(), nullptr);

    // Counted: an inner start and end leave both in place.
    InitSkinUnit();
    FinalizeSkinUnit();
    EXPECT_NE(SkinEngine(), nullptr);
    EXPECT_NE(AnimatorThread(), nullptr);

    FinalizeSkinUnit();
    EXPECT_EQ(AnimatorThread(), nullptr);
    EXPECT_EQ(SkinEngine(), nullptr);
    EXPECT_FALSE(face.Animator->Registered());
    face.FreeAnimator();
    InitSkinUnit();
    EXPECT_EQ(SkinEngine()->Name(), u"SkinEngine");
}

}  // namespace
}  // namespace lx
