// The skinned label on its own: what a click opens, the hyperlink look, the disabled look, the trail label,
// shortening and measuring, and what a stored form keeps of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/win/LxLabel.h"
#include "controls/win/VisibleCaption.h"
#include "rtl/MemoryStream.h"
#include "rtl/TextForm.h"
#include "rtl/Writer.h"
#include "tests/ui/win/PixelTestSupport.h"
#include "ui/win/Bitmap.h"
#include "ui/win/ControlCanvas.h"
#include "ui/win/Form.h"
#include "ui/win/Messages.h"
#include "ui/win/SystemColors.h"

namespace lx {
namespace {

// A label that records the links it would open and the font of the text it drew last, and paints on demand.
class TProbeLabel : public TLxLabel {
public:
    using TLxLabel::TLxLabel;
    mutable std::vector<std::u16string> opened;
    TColor drawnColor = clNone;
    bool drawnUnderlined = false;

    // Paints into the bitmap, the label's corner at the bitmap's origin.
    void PaintOn(TBitmap& bitmap) {
        TCanvasPaintScope scope(*Canvas(), bitmap.Canvas().Handle());
        Paint();
    }
    void MoveMouseTo(int x, int y) { Perform(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

protected:
    bool OpenLink(const std::u16string& link) const override {
        opened.push_back(link);
        return true;
    }
    void DoDrawText(TRect& rect, UINT flags) override {
        TLxLabel::DoDrawText(rect, flags);
        drawnColor = Canvas()->Font().Color();
        drawnUnderlined = Canvas()->Font().Style().Contains(fsUnderline);
    }
};

// Records the clicks of a label's two handlers.
struct TClicks : TObject {
    std::vector<std::string> seen;
    void Click(TObject*) { seen.push_back("click"); }
    void Trail(TObject*) { seen.push_back("trail"); }
};

// How many pixels of the area have exactly that colour.
int CountColour(TBitmap& bitmap, const TRect& area, TColor colour) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) count += PixelAt(bitmap, x, y) == ColorToRGB(colour);
    }
    return count;
}

class LxLabelTest : public testing::Test {
protected:
    LxLabelTest() {
        form->SetName(u"frmTest");
        label->SetName(u"lblTest");
        label->SetParent(form.get());
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 200, 20);
        label->Font()->SetHeight(-16);
        label->Font()->SetStyle(TFontStyles{fsBold});
    }

    std::unique_ptr<TForm> form = CreateNewForm<TForm>();
    TProbeLabel* label = new TProbeLabel(form.get());
    TClicks clicks;
};

TEST_F(LxLabelTest, AClickOpensTheLinkOnlyWithoutAnOnClickHandler) {
    label->SetCaption(u"https://caption.example/");
    label->Click();
    EXPECT_TRUE(label->opened.empty());  // not a hyperlink

    label->SetIsHyperLink(true);
    EXPECT_EQ(label->Cursor(), crHandPoint);
    label->Click();  // the caption is the link
    label->SetHyperLink(u"https://link.example/");
    label->Click();  // the link, when there is one
    ASSERT_EQ(label->opened, (std::vector<std::u16string>{u"https://caption.example/", u"https://link.example/"}));

    label->OnClick = TNotifyEvent::Of<&TClicks::Click>(&clicks);
    label->Click();  // a handler takes the click: nothing opens
    EXPECT_EQ(label->opened.size(), 2u);
    EXPECT_EQ(clicks.seen, std::vector<std::string>{"click"});

    label->OnClick = {};
    label->SetHyperLink(u"");
    label->SetCaption(u"");
    label->Click();  // an empty link opens nothing
    EXPECT_EQ(label->opened.size(), 2u);
}

TEST_F(LxLabelTest, HyperLinkColoursAndUnderlineFollowTheMouse) {
    struct Case {
        THyperLinkUnderlineType rule;
        bool fontUnderlined;
        bool mouseIn;
        bool underlined;
    };
    const Case cases[] = {
        {hlCover, false, false, false}, {hlCover, false, true, true},  {hlCover, true, false, false},
        {hlNever, true, true, false},   {hlNever, true, false, false}, {hlAlways, false, false, true},
        {hlAlways, false, true, true},
    };
    label->SetCaption(u"link");
    label->SetIsHyperLink(true);
    auto bitmap = MakeTestBitmap(200, 20);
    for (const Case& c : cases) {
        label->SetUnderLineType(c.rule);
        label->Font()->SetStyle(c.fontUnderlined ? TFontStyles{fsUnderline} : TFontStyles{});
        label->Perform(c.mouseIn ? CM_MOUSEENTER : CM_MOUSELEAVE);
        EXPECT_EQ(label->MouseInControl(), c.mouseIn);
        label->PaintOn(*bitmap);
        EXPECT_EQ(label->drawnUnderlined, c.underlined) << c.rule << " " << c.fontUnderlined << " " << c.mouseIn;
        EXPECT_EQ(label->drawnColor, c.mouseIn ? label->ActiveFontColor() : label->InactiveFontColor());
    }
    // Not a hyperlink: the font as it is.
    label->SetIsHyperLink(false);
    label->Font()->SetStyle(TFontStyles{fsUnderline});
    label->PaintOn(*bitmap);
    EXPECT_EQ(label->drawnColor, label->Font()->Color());
    EXPECT_TRUE(label->drawnUnderlined);
}

TEST_F(LxLabelTest, ADisabledHyperLinkIsEmbossedInTheSystemColours) {
    label->SetCaption(u"WWWW");
    label->SetIsHyperLink(true);
    label->SetTransparent(true);
    label->SetActiveFontColor(clRed);
    label->SetInactiveFontColor(clBlue);
    label->Perform(CM_MOUSEENTER);
    auto enabled = MakeTestBitmap(200, 20);
    label->PaintOn(*enabled);
    EXPECT_GT(CountColour(*enabled, Rect(0, 0, 200, 20), clRed), 0);

    label->SetEnabled(false);
    auto disabled = MakeTestBitmap(200, 20, clYellow);  // not a colour of the emboss
    label->PaintOn(*disabled);
    EXPECT_EQ(CountColour(*disabled, Rect(0, 0, 200, 20), clRed), 0);
    EXPECT_EQ(CountColour(*disabled, Rect(0, 0, 200, 20), clBlue), 0);
    EXPECT_GT(CountColour(*disabled, Rect(0, 0, 200, 20), clBtnShadow), 0);
    // The highlight lies one pixel right and down of the shadow: the top-left of the text is shadow.
    bool highlightBelowShadow = false;
    for (int y = 0; y + 1 < 20 && !highlightBelowShadow; ++y) {
        for (int x = 0; x + 1 < 200; ++x) {
            if (PixelAt(*disabled, x, y) == ColorToRGB(clBtnShadow) &&
                PixelAt(*disabled, x + 1, y + 1) == ColorToRGB(clBtnHighlight)) {
                highlightBelowShadow = true;
                break;
            }
        }
    }
    EXPECT_TRUE(highlightBelowShadow);

    // Measured, the emboss makes the label a pixel wider and taller.
    label->SetAutoSize(true);
    const TSize disabledSize{label->Width(), label->Height()};
    label->SetEnabled(true);  // sizes the label again
    EXPECT_EQ(disabledSize.cx, label->Width() + 1);
    EXPECT_EQ(disabledSize.cy, label->Height() + 1);
}

TEST_F(LxLabelTest, TheTrailLabelHasItsOwnHoverAndClick) {
    label->SetCaption(u"Caption");
    label->SetTrailLabel(u"more");
    label->SetIsHyperLink(true);
    label->SetTransparent(true);
    label->SetActiveFontColor(clRed);
    label->SetInactiveFontColor(clBlue);
    label->OnClick = TNotifyEvent::Of<&TClicks::Click>(&clicks);
    label->OnTrailLabelClick = TNotifyEvent::Of<&TClicks::Trail>(&clicks);
    auto bitmap = MakeTestBitmap(200, 20);
    label->PaintOn(*bitmap);  // measures the trail label
    const int trailWidth = label->TrailWidth();
    ASSERT_GT(trailWidth, 0);
    const TRect captionArea = Rect(0, 0, 200 - trailWidth - label->TrailSpacing(), 20);
    const TRect trailArea = Rect(200 - trailWidth, 0, 200, 20);

    label->Perform(CM_MOUSEENTER);
    label->MoveMouseTo(200 - trailWidth / 2, 10);
    EXPECT_TRUE(label->MouseOverTrail());
    bitmap = MakeTestBitmap(200, 20);
    label->PaintOn(*bitmap);
    EXPECT_GT(CountColour(*bitmap, trailArea, clRed), 0);  // the trail label is the active link
    EXPECT_EQ(CountColour(*bitmap, trailArea, clBlue), 0);
    EXPECT_GT(CountColour(*bitmap, captionArea, clBlue), 0);
    EXPECT_EQ(CountColour(*bitmap, captionArea, clRed), 0);
    EXPECT_TRUE(label->drawnUnderlined);  // hlCover: the trail label, drawn last, is underlined
    label->Click();

    label->MoveMouseTo(5, 10);
    EXPECT_FALSE(label->MouseOverTrail());
    bitmap = MakeTestBitmap(200, 20);
    label->PaintOn(*bitmap);
    EXPECT_GT(CountColour(*bitmap, captionArea, clRed), 0);
    EXPECT_EQ(CountColour(*bitmap, trailArea, clRed), 0);
    label->Click();

    label->MoveMouseTo(200 - trailWidth / 2, 10);
    label->Perform(CM_MOUSELEAVE);  // leaving clears the trail hover too
    EXPECT_FALSE(label->MouseOverTrail());
    EXPECT_EQ(clicks.seen, (std::vector<std::string>{"trail", "click"}));
    EXPECT_TRUE(label->opened.empty());  // OnClick is assigned
}

// A caption wider than its label with a trail label (and no ellipsis of its own) ends in "..." before the trail
// label: the picture is that of the caption drawn with an end ellipsis.
TEST_F(LxLabelTest, ACaptionTooWideForTheTrailLabelEndsInAnEllipsis) {
    label->SetCaption(u"A caption much too wide for this label");
    label->SetTrailLabel(u"more");
    label->SetTransparent(true);
    auto painted = MakeTestBitmap(200, 20);
    label->PaintOn(*painted);
    const int trailWidth = label->TrailWidth();
    const auto reference = [&](UINT captionFlags) {
        auto bitmap = MakeTestBitmap(200, 20);
        TCanvas& canvas = bitmap->Canvas();
        canvas.SetFont(*label->Font());
        canvas.Brush().SetStyle(bsClear);
        TRect caption = Rect(0, 0, 200 - trailWidth - label->TrailSpacing(), 20);
        canvas.DrawText(label->Caption(), caption, DT_EXPANDTABS | DT_LEFT | DT_NOPREFIX | captionFlags);
        TRect trail = Rect(200 - trailWidth, 0, 200, 20);
        canvas.DrawText(label->TrailLabel(), trail, DT_EXPANDTABS | DT_LEFT | DT_NOPREFIX);
        return bitmap;
    };
    const auto same = [](TBitmap& a, TBitmap& b) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same(*painted, *reference(DT_END_ELLIPSIS)));
    EXPECT_FALSE(same(*painted, *reference(0)));
}

TEST_F(LxLabelTest, AnEmptyCaptionMeasuresOneLine) {
    label->SetAutoSize(true);
    label->SetCaption(u"X");
    const int oneLine = label->Height();
    ASSERT_GT(oneLine, 0);
    label->SetCaption(u"");
    EXPECT_EQ(label->Height(), oneLine);
    EXPECT_GT(label->Width(), 0);
}

// A caption of millions of characters is measured and drawn only as far as the label shows it, so it paints at
// once (laying the whole text out on every paint took minutes), wrapped and centred as the dialog's message is,
// shortened with an ellipsis, and sized to itself.
TEST_F(LxLabelTest, AHugeCaptionIsDrawnAsFarAsItShows) {
    label->SetWordWrap(true);
    label->SetLayout(tlCenter);
    label->SetBounds(0, 0, 200, 40);
    label->SetCaption(u"Start " + std::u16string(20'000'000, u'W'));
    for (TEllipsisPosition ellipsis : {epNone, epEndEllipsis}) {
        label->SetEllipsisPosition(ellipsis);
        auto bitmap = MakeTestBitmap(200, 40);
        label->PaintOn(*bitmap);
        EXPECT_GT(CountColour(*bitmap, Rect(0, 0, 200, 40), label->Font()->Color()), 0) << ellipsis;
    }
    label->SetEllipsisPosition(epNone);
    label->SetAutoSize(true);
    EXPECT_GT(label->Height(), 0);
    EXPECT_LE(label->Height(), kMaxCaptionExtent);
}

TEST_F(LxLabelTest, TheLinkIsStoredOnlyWhenItDiffersFromTheCaption) {
    const auto stored = [&] {
        TMemoryStream binary;
        TWriter(binary).WriteRootComponent(*form);
        binary.SetPosition(0);
        return ObjectBinaryToText(binary);
    };
    label->SetCaption(u"https://same.example/");
    label->SetHyperLink(u"https://same.example/");
    EXPECT_EQ(stored().find(u"HyperLink"), std::u16string::npos);
    label->SetHyperLink(u"https://other.example/");
    EXPECT_NE(stored().find(u"HyperLink = 'https://other.example/'"), std::u16string::npos);
}

}  // namespace
}  // namespace lx
