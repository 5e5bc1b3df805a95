// The skinned button drawn from the shipped skin: a face and a glyph for every state, the fade between the normal
// and hot looks, the disabled look of a glyph picture, a centred face, and the bindings following a skin change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "controls/win/LxSkinButton.h"
#include "foundation/Text.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItemPart.h"
#include "skin/win/SkinStateDrawing.h"
#include "skin/win/SkinUnit.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/AccessibleProbe.h"
#include "tests/support/win/MessagePump.h"
#include "tests/support/win/ScratchFolder.h"
#include "tests/ui/win/PixelTestSupport.h"
#include "ui/win/Application.h"
#include "ui/win/Bitmap.h"
#include "ui/win/Button.h"
#include "ui/win/ControlCanvas.h"
#include "ui/win/Form.h"
#include "ui/win/Messages.h"

namespace lx {
namespace {

constexpr TColor kBackground = 0x00808080;

// A button that paints on demand into a bitmap and counts the paints that reach it.
class TProbeButton : public TLxSkinButton {
public:
    using TLxSkinButton::TLxSkinButton;
    int paints = 0;

    void PaintOn(TBitmap& bitmap) {
        TCanvasPaintScope scope(*Canvas(), bitmap.Canvas().Handle());
        Paint();
    }

protected:
    void Paint() override {
        ++paints;
        TLxSkinButton::Paint();
    }
};

std::u16string ShippedSkin(const char* name) {
    return inspect::FromHostPath(LX_SAMPLE_SKINS) + u"\\" + Utf8ToUtf16(name) + u"\\";
}

// The sum of the differences of red, green and blue.
int Distance(TColor a, TColor b) {
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

struct TClicks : TObject {
    int count = 0;
    void Click(TObject*) { ++count; }
};

class LxSkinButtonTest : public testing::Test {
protected:
    void SetUp() override {
        InitSkinUnit();
        SkinEngine()->SetSkinFolder(ShippedSkin("English"));
        form->SetBounds(0, 0, 200, 120);
        button->SetParent(form.get());
        button->SetBounds(10, 10, 71, 19);
        button->SetCaption(u"Details");
        button->SetAlignment(taLeftJustify);
        button->SetSpacing(3);
    }
    void TearDown() override {
        form.reset();
        FinalizeSkinUnit();
    }

    // The button painted now, on the grey background.
    std::unique_ptr<TBitmap> Painted() {
        auto bitmap = MakeTestBitmap(button->Width(), button->Height(), kBackground);
        button->PaintOn(*bitmap);
        return bitmap;
    }
    // The face's state `index` drawn over the whole button as the skin draws it.
    std::unique_ptr<TBitmap> FaceState(int index) {
        auto bitmap = MakeTestBitmap(button->Width(), button->Height(), kBackground);
        Draw(SkinEngine()->GetPart(u"DetailsButton", 0)->States(index), bitmap->Canvas(), button->ClientRect());
        return bitmap;
    }
    // A pixel right of the caption, where only the face shows.
    static TColor FacePixel(TBitmap& bitmap) { return PixelAt(bitmap, 64, 9); }
    // How near the caption's pixel nearest to the colour comes to it.
    static int CaptionDistance(TBitmap& bitmap, TColor colour) {
        int best = 765;
        for (int y = 0; y < 19; ++y) {
            for (int x = 15; x < 55; ++x) best = std::min(best, Distance(PixelAt(bitmap, x, y), colour));
        }
        return best;
    }
    void PumpUntilFadeEnds() {
        EXPECT_TRUE(test::PumpMessagesUntil([&] { return !button->FadeAnimator()->Running(); }));
    }

    std::unique_ptr<TForm> form = CreateNewForm<TForm>();
    TProbeButton* button = new TProbeButton(form.get());
};

TEST_F(LxSkinButtonTest, EachStateDrawsItsOwnFaceAndCaptionColourFromTheShippedSkin) {
    button->SetSkinName(u"DetailsButton");
    button->SetGlyphSkinName(u"DetailsButton(1)");
    ASSERT_TRUE(button->FacePart().HasPart());
    ASSERT_TRUE(button->GlyphPart().HasPart());
    EXPECT_TRUE(button->StretchFace());  // the face part stretches
    EXPECT_TRUE(button->Transparent());  // and has alpha
    // The shipped face is flat until hot or pressed; the caption's colour tells the normal and disabled looks apart.
    struct Look {
        const char* name;
        TColor face;
        TColor text;
    };
    const Look normal{"normal", FacePixel(*FaceState(0)), 0x00241F1B};
    const Look hot{"hot", FacePixel(*FaceState(1)), 0x00C65716};
    const Look pressed{"pressed", FacePixel(*FaceState(2)), 0x009E440F};
    const Look disabled{"disabled", FacePixel(*FaceState(3)), 0x00A8A09A};
    ASSERT_NE(normal.face, hot.face);
    ASSERT_NE(normal.face, pressed.face);
    ASSERT_NE(hot.face, pressed.face);
    const auto expectLook = [&](const Look& look) {
        auto painted = Painted();
        EXPECT_EQ(FacePixel(*painted), look.face) << look.name;
        EXPECT_LT(CaptionDistance(*painted, look.text), 40) << look.name;
        if (&look != &normal) {
            EXPECT_GT(CaptionDistance(*painted, normal.text), 60) << look.name;
        }
    };

    expectLook(normal);
    EXPECT_EQ(button->ContentPlaces().Glyph, (TPoint{4, 5})) << "the 8 x 9 glyph part sizes the layout";
    button->Perform(CM_MOUSEENTER);
    button->PaintOn(*MakeTestBitmap(71, 19));  // starts the fade in
    PumpUntilFadeEnds();
    expectLook(hot);

    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(button->State(), sbsDown);
    expectLook(pressed);  // at once: a press ends the fade
    button->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    button->SetDown(true);
    expectLook(pressed);
    button->SetDown(false);

    button->SetEnabled(false);
    expectLook(disabled);
    EXPECT_FALSE(button->MouseInControl());
}

TEST_F(LxSkinButtonTest, TheGlyphPartIsDrawnOverTheFace) {
    button->SetSkinName(u"DetailsButton");
    button->SetGlyphSkinName(u"DetailsButton(1)");
    auto painted = Painted();
    auto face = FaceState(0);
    int glyphPixels = 0;
    for (int y = 5; y < 14; ++y) {
        for (int x = 4; x < 12; ++x) glyphPixels += PixelAt(*painted, x, y) != PixelAt(*face, x, y);
    }
    EXPECT_GT(glyphPixels, 8);
    button->SetGlyphSkinName(u"");
    EXPECT_FALSE(button->GlyphPart().HasPart());
    EXPECT_EQ(button->ContentPlaces().Caption.X, 4) << "no glyph, no spacing: the caption starts at the margin";
}

TEST_F(LxSkinButtonTest, AHoverInAndOutFadesBackFromTheHotLookInAboutItsStepCount) {
    button->SetSkinName(u"DetailsButton");
    form->Show();
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return button->paints > 0; }));
    const TColor normal = FacePixel(*FaceState(0));
    const TColor hot = FacePixel(*FaceState(1));

    // In: the window's own repaints run the fade; one paint per step, not a storm.
    const int before = button->paints;
    button->Perform(CM_MOUSEENTER);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return button->FadeAnimator() && button->FadeAnimator()->Running(); }));
    PumpUntilFadeEnds();
    const int paints = button->paints - before;
    EXPECT_GE(paints, 2);
    EXPECT_LE(paints, 2 * TSkinFadeAnimator::FadeInSteps) << paints << " paints for one fade";

    // Out right after in: the first picture of the fade out is still close to the hot look, the last is normal.
    auto bitmap = MakeTestBitmap(71, 19, kBackground);
    button->PaintOn(*bitmap);
    button->Perform(CM_MOUSELEAVE);
    button->PaintOn(*bitmap);
    EXPECT_TRUE(button->FadeAnimator()->Reverse());
    const TColor first = FacePixel(*bitmap);
    EXPECT_LT(Distance(first, hot), Distance(first, normal));
    PumpUntilFadeEnds();
    EXPECT_EQ(FacePixel(*Painted()), normal);
}

TEST_F(LxSkinButtonTest, ADisabledGlyphPictureIsDrawnInGrey) {
    TBitmap red;
    red.SetPixelFormat(pf32bit);
    red.SetSize(8, 8);
    red.Canvas().Brush().SetColor(clRed);
    red.Canvas().FillRect(Rect(0, 0, 8, 8));
    TPicture picture;
    picture.SetGraphic(&red);
    button->SetGlyph(&picture);
    const TPoint at = button->ContentPlaces().Glyph;

    EXPECT_EQ(PixelAt(*Painted(), at.X + 3, at.Y + 3), clRed);
    button->SetEnabled(false);
    const TColor grey = PixelAt(*Painted(), at.X + 3, at.Y + 3);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    EXPECT_NE(grey, kBackground);
}

TEST_F(LxSkinButtonTest, AFaceWithFillModeNoneIsCentredAtItsOwnSizeAndFollowsASkinChange) {
    test::ScratchFolder folder(u"skinbutton");
    folder.CopyIn(ShippedSkin("English") + u"DetailsButton.png", u"DetailsButton.png");
    folder.Write(u"Controls.xml",
                 "<Skin><Item name='Flat'><Graphic Name='DetailsButton.png'/>"
                 "<Part id='0' FillMode='None'><State Top='0' Width='16' Height='16'/></Part></Item></Skin>");
    SkinEngine()->SetSkinFolder(folder.Path());
    button->SetTransparent(false);
    button->SetCaption(u"");
    button->SetBounds(10, 10, 40, 30);
    button->SetSkinName(u"Flat");
    EXPECT_FALSE(button->StretchFace());
    EXPECT_TRUE(button->Transparent());

    auto painted = Painted();
    EXPECT_EQ(PixelAt(*painted, 11, 14), kBackground) << "left of the centred face";
    EXPECT_EQ(PixelAt(*painted, 28, 15), kBackground) << "right of it";
    EXPECT_NE(PixelAt(*painted, 20, 15), kBackground) << "inside it, at (12, 7) to (28, 23)";

    // A skin change re-resolves the binding: the new folder has no such item, so the button loses its face.
    SkinEngine()->SetSkinFolder(ShippedSkin("Dark"));
    button->Perform(CM_SKINCHANGED);
    EXPECT_FALSE(button->FacePart().HasPart());
    EXPECT_EQ(PixelAt(*Painted(), 20, 15), kBackground);
}

TEST_F(LxSkinButtonTest, AReleaseClicksOnlyInsideAndLatchesAsTheButtonKindSays) {
    const struct {
        const char* name;
        bool exclusive;
        int x, y;  // where the mouse is released
        int clicks;
        bool down;
    } cases[] = {
        {"plain, inside", false, 5, 5, 1, false},   {"plain, on the row just below", false, 5, 19, 1, false},
        {"plain, outside", false, 5, 20, 0, false}, {"toggle, inside", true, 70, 0, 1, true},
        {"toggle, outside", true, 71, 0, 0, false},
    };
    for (const auto& c : cases) {
        auto* probe = new TProbeButton(form.get());
        probe->SetParent(form.get());
        probe->SetBounds(0, 0, 71, 19);
        probe->SetExclusive(c.exclusive);
        TClicks clicks;
        probe->OnClick = TNotifyEvent::Of<&TClicks::Click>(&clicks);
        probe->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        probe->Perform(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(clicks.count, c.clicks) << c.name;
        EXPECT_EQ(probe->Down(), c.down) << c.name;
        delete probe;
    }
}

TEST_F(LxSkinButtonTest, AGroupKeepsOneButtonDownAndTheMarginRefusesValuesBelowMinusOne) {
    auto* second = new TProbeButton(form.get());
    second->SetParent(form.get());
    second->SetBounds(100, 10, 71, 19);
    for (TProbeButton* b : {button, second}) {
        b->SetExclusive(true);
        b->SetGroupIndex(1);
    }
    const auto click = [](TProbeButton* b) {
        b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        b->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    };
    click(button);
    click(second);
    EXPECT_FALSE(button->Down());
    EXPECT_TRUE(second->Down());
    click(second);
    EXPECT_TRUE(second->Down()) << "a latched group button stays down";

    button->SetMargin(-2);
    EXPECT_EQ(button->Margin(), 4);
    button->SetMargin(-1);
    EXPECT_EQ(button->Margin(), -1);
}

TEST_F(LxSkinButtonTest, TabReachesTheButtonWhichShowsAFocusCueAndClicksOnSpaceOrEnter) {
    auto* close = new TButton(form.get());
    close->SetParent(form.get());
    close->SetBounds(100, 60, 75, 25);
    TClicks clicks;
    button->OnClick = TNotifyEvent::Of<&TClicks::Click>(&clicks);
    TWindowlessProxy* proxy = button->KeyboardProxy();
    ASSERT_NE(proxy, nullptr);
    form->Show();
    close->SetFocus();
    // Keys go through the application's loop, which gives the dialog Tab and the focused control the rest.
    const auto key = [](HWND target, UINT message, WPARAM code) {
        PostMessageW(target, message, code, 0);
        Application().ProcessMessages();
    };
    auto unfocused = Painted();

    key(close->Handle(), WM_KEYDOWN, VK_TAB);
    ASSERT_TRUE(proxy->Focused());
    EXPECT_TRUE(proxy->ShowsFocusCue());
    auto focused = Painted();
    int cue = 0;
    for (int x = 1; x < 70; ++x) cue += PixelAt(*focused, x, 1) != PixelAt(*unfocused, x, 1);
    EXPECT_GT(cue, 20) << "a dotted line along the top";

    key(proxy->Handle(), WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(clicks.count, 0) << "Space clicks on release";
    key(proxy->Handle(), WM_KEYUP, VK_SPACE);
    EXPECT_EQ(clicks.count, 1);
    key(proxy->Handle(), WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(clicks.count, 2);

    // Disabled, the button is no tab stop: Tab comes back to the other button.
    button->SetEnabled(false);
    close->SetFocus();
    key(close->Handle(), WM_KEYDOWN, VK_TAB);
    EXPECT_FALSE(proxy->Focused());
    EXPECT_TRUE(close->Focused());
}

TEST_F(LxSkinButtonTest, ScreenReadersFindAPushButtonNamedByItsCaptionThatTheyCanPress) {
    test::ComScope com;
    button->SetCaption(u"&Details");
    TClicks clicks;
    button->OnClick = TNotifyEvent::Of<&TClicks::Click>(&clicks);
    form->Show();
    const test::AccessibleRef object = test::AccessibleOf(*button->KeyboardProxy());
    ASSERT_NE(object, nullptr);

    test::AccessibleFacts facts = test::ReadAccessible(object.get());
    EXPECT_EQ(Utf16ToUtf8(facts.Name), "Details");
    EXPECT_EQ(facts.Role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Utf16ToUtf8(facts.DefaultAction), "Press");
    EXPECT_TRUE(facts.State & STATE_SYSTEM_FOCUSABLE);
    button->SetDown(true);
    EXPECT_TRUE(test::ReadAccessible(object.get()).State & STATE_SYSTEM_PRESSED);

    // The press arrives from the message loop, after the screen reader's call has returned.
    ASSERT_TRUE(test::DoDefaultAction(object.get()));
    EXPECT_EQ(clicks.count, 0);
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return clicks.count == 1; }));
    button->SetEnabled(false);
    EXPECT_TRUE(test::ReadAccessible(object.get()).State & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_FALSE(test::DoDefaultAction(object.get()));

    // A reader may keep the object longer than the button lives: it then answers that it is disconnected.
    delete button;
    button = nullptr;
    EXPECT_TRUE(test::ReadAccessible(object.get()).Name.empty());
    EXPECT_FALSE(test::DoDefaultAction(object.get()));
}

}  // namespace
}  // namespace lx
