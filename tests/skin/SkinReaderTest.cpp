// Reading skin files into the model: the value syntax and defaults, the running state rectangles and part numbers,
// which item wins, transparency order, files that fail as a whole, scaling, slices and map lists, and what the
// reader tells a reporter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinReaderTestSupport.h"
#include "SkinTestSupport.h"
#include "foundation/Text.h"
#include "skin/SkinFolders.h"
#include "skin/SkinItem.h"
#include "ui/Font.h"

namespace lx {
namespace {

using skintest::SkinReaderTest;

// Item names, attributes and paths are UTF-16 while trace messages are byte strings, so failure
// texts go through this conversion to UTF-8.
std::string Narrow(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// One item per case, so that the cases of a table can share an engine.
std::u16string CaseItem(int index, const std::u16string& partAttributes, const std::u16string& partContent) {
    // The index becomes the item's name, so case 2 is found later as "case2". Empty attributes
    // leave "<Part >", which is still well-formed XML, and the attributes may use single quotes
    // inside this text because XML accepts either kind.
    return u"<Item name=\"case" + IntToStr(index) + u"\"><Part " + partAttributes + u">" + partContent +
           u"</Part></Item>";
}

// The cases are loaded together as separate items of one file, which also shows that the running
// position does not pass from one item to the next: case 0 ends at Right 60 and Bottom 16, yet the
// first state of case 1, which gives no Top, starts at 0.
TEST_F(SkinReaderTest, StateRectanglesRunOnFromThePreviousState) {
    struct Case {
        const char16_t* states;
        std::vector<TRect> expected;
    };
    // Expected rectangles are {Left, Top, Right, Bottom}. In the stacked case the second state has
    // no Top, so it takes the previous Bottom, 16, and ends at 16 + 16 = 32. In the third case the
    // second state has Right and Bottom 0, so the size decides: 2 + 5 = 7 and 3 + 4 = 7.
    const Case cases[] = {
        // Side by side in one row: Top given, Left runs on from the previous right edge.
        {u"<State Top='0' Width='20' Height='16'/><State Top='0' Width='20' Height='16'/>"
         u"<State Top='0' Width='20' Height='16'/>",
         {{0, 0, 20, 16}, {20, 0, 40, 16}, {40, 0, 60, 16}}},
        // Stacked in one column: Left given, Top runs on from the previous bottom edge.
        {u"<State Left='0' Width='20' Height='16'/><State Left='0' Width='20' Height='16'/>"
         u"<State Left='0' Width='20' Height='16'/>",
         {{0, 0, 20, 16}, {0, 16, 20, 32}, {0, 32, 20, 48}}},
        // Right and Bottom win over Width and Height; 0 counts as absent.
        {u"<State Left='2' Top='3' Right='12' Bottom='9' Width='99' Height='99'/>"
         u"<State Left='2' Top='3' Right='0' Bottom='0' Width='5' Height='4'/>",
         {{2, 3, 12, 9}, {2, 3, 7, 7}}},
        // Neither Right nor Width: an empty rectangle; a later state still runs on from it.
        {u"<State Top='0' Height='8'/><State Top='0' Width='6' Height='8'/>", {{0, 0, 0, 8}, {0, 0, 6, 8}}},
        // Hexadecimal after "$"; text that is no integer takes the default.
        {u"<State Left='$10' Top='x' Width='$8' Height='4'/>", {{16, 0, 24, 4}}},
    };
    std::u16string content;
    for (int i = 0; i < int(std::size(cases)); ++i) content += CaseItem(i, u"", cases[i].states);
    ASSERT_TRUE(LoadSkin(content));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        TSkinItemPart& part = *Item(u"case" + IntToStr(i)).Parts(0);
        // The count is asserted first because the loop below indexes the expected list by state
        // number; a surplus state would read past its end.
        ASSERT_EQ(part.StateCount(), int(cases[i].expected.size())) << "case " << i;
        for (int s = 0; s < part.StateCount(); ++s)
            EXPECT_EQ(part.States(s)->SourceRect(), cases[i].expected[std::size_t(s)])
                << "case " << i << " state " << s;
    }
    // The first state of case 3 has Height 8 but no width, and a rectangle without area and
    // without a shape makes the state empty.
    EXPECT_TRUE(Item(u"case3").Parts(0)->States(0)->IsEmpty());
}

// A part without an id takes the previous part's number plus one, and the first takes PartIdStart,
// or 0 when that is absent. An explicit id restarts the count, upwards or downwards: in C, 0 is
// followed by 3, then 1, and the last part gets 1 + 1 = 2.
TEST_F(SkinReaderTest, PartsAreNumberedFromPartIdStartAndOnFromAnExplicitId) {
    ASSERT_TRUE(
        LoadSkin(u"<Item name='A' PartIdStart='10'><Part/><Part/><Part/></Item>"
                 u"<Item name='B' PartIdStart='10'><Part/><Part/><Part id='20'/><Part/><Part/></Item>"
                 u"<Item name='C'><Part/><Part id='3'/><Part id='1'/><Part/></Item>"));
    // Collects the numbers in document order, so the results show the numbering itself and not a
    // sorted set.
    const auto ids = [this](const char16_t* name) {
        std::vector<int> result;
        TSkinItem& item = Item(name);
        for (int i = 0; i < item.PartCount(); ++i) result.push_back(item.Parts(i)->Id());
        return result;
    };
    EXPECT_EQ(ids(u"A"), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(ids(u"B"), (std::vector<int>{10, 11, 20, 21, 22}));
    // Numbers need not be unique: lookups take the first part of a number.
    EXPECT_EQ(ids(u"C"), (std::vector<int>{0, 3, 1, 2}));
    // Number 1 belongs to the part at index 2, while index 1 holds number 3, so this tells a
    // lookup by number from one by position. Both sides are pointers and must name the same
    // object.
    EXPECT_EQ(Item(u"C").PartById(1), Item(u"C").Parts(2));
}

// Names are compared without regard to case, both within a file and across files loaded into the
// same engine. Part ids 1 to 4 mark the items, so the id read back tells which of the items called
// "shared" was kept.
TEST_F(SkinReaderTest, AnUnnamedItemTakesTheFileNameAndTheFirstItemOfANameWins) {
    ASSERT_TRUE(
        LoadSkin(u"<Item><Part id='1'/></Item><Item name='Shared'><Part id='2'/></Item>"
                 u"<Item name='SHARED'><Part id='3'/></Item>",
                 "frmMain"));
    // The second file's "shared" loses to the one already loaded from frmMain, so this file keeps
    // just "Own" and its item count is 1.
    ASSERT_TRUE(LoadSkin(u"<Item name='shared'><Part id='4'/></Item><Item name='Own'/>", "Other"));
    EXPECT_EQ(Item(u"frmMain").Parts(0)->Id(), 1);
    EXPECT_EQ(Item(u"Shared").Parts(0)->Id(), 2);
    EXPECT_NE(engine.FindItem(u"Own"), nullptr);
    EXPECT_EQ(engine.Files(1)->Items().Count(), 1);
    // Each skipped item is reported in the spelling of its own file, in load order. The list is
    // compared before the third load, since that file repeats "Own".
    EXPECT_EQ(reporter.problems,
              (std::vector<std::string>{"duplicate-item Item 'SHARED'", "duplicate-item Item 'shared'"}));
    // A file whose every item is skipped still counts as loaded.
    EXPECT_TRUE(LoadSkin(u"<Item name='Own'/>", "Third"));
}

// FillMode decides when it has text; Stretch is consulted when FillMode is absent or empty.
// Stretch takes a boolean, True for fmStretch and False for fmNone, or a mode word. An unknown
// FillMode such as "odd" still counts as given: the result is fmDefault and Stretch='True' is not
// used as a fallback.
TEST_F(SkinReaderTest, FillModeStretchAndKeepingSize) {
    struct Case {
        const char16_t* attributes;
        TSkinFillMode fill;
        TKeepingSizeType keeping;
    };
    const Case cases[] = {
        {u"", fmDefault, kstClient},
        {u"FillMode='True'", fmStretch, kstClient},
        {u"Stretch='False'", fmNone, kstClient},
        {u"FillMode='tile' Stretch='True'", fmTile, kstClient},
        {u"FillMode='' Stretch='stretch'", fmStretch, kstClient},
        {u"FillMode='hcentertile'", fmHCenterTile, kstClient},
        {u"FillMode='odd' Stretch='True'", fmDefault, kstClient},
        {u"KeepingSize='window'", fmDefault, kstWindow},
        {u"KeepingSize='Client'", fmDefault, kstClient},
    };
    std::u16string content;
    for (int i = 0; i < int(std::size(cases)); ++i) content += CaseItem(i, cases[i].attributes, u"");
    ASSERT_TRUE(LoadSkin(content));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TSkinItemPart& part = *Item(u"case" + IntToStr(i)).Parts(0);
        EXPECT_EQ(part.FillMode(), cases[i].fill) << Narrow(cases[i].attributes);
        EXPECT_EQ(part.KeepingSize(), cases[i].keeping) << Narrow(cases[i].attributes);
    }
}

// Mode and colour are settled separately, the part's value first and then the state's. A colour
// without a mode implies tmMask, and a mode without a colour keeps clFuchsia. Both are read back
// from the part, even where the state supplied them.
TEST_F(SkinReaderTest, TheTransparencyOfAPartWinsOverThatOfItsStates) {
    struct Case {
        const char16_t* part;
        const char16_t* state;
        TSkinTransparentMode mode;
        TColor color;
    };
    // In the last case the part's explicit None keeps the state's colour from switching on tmMask,
    // yet the colour itself is still taken over as clRed. In the fourth, the part asks for Mask
    // and the state's Alpha has no effect.
    const Case cases[] = {
        {u"", u"", tmNone, clFuchsia},
        {u"TransparentColor='clFuchsia'", u"", tmMask, clFuchsia},
        {u"TransparentColor='clLime' TransparentMode='Alpha'", u"", tmAlpha, clLime},
        {u"TransparentMode='Mask'", u"TransparentMode='Alpha'", tmMask, clFuchsia},
        {u"", u"TransparentMode='alpha'", tmAlpha, clFuchsia},
        {u"", u"TransparentColor='$00FF00'", tmMask, 0x00FF00},
        {u"TransparentMode='None'", u"TransparentColor='clRed'", tmNone, clRed},
    };
    std::u16string content;
    // The state text is wrapped in a string object because a literal and a character pointer
    // cannot be joined with +.
    for (int i = 0; i < int(std::size(cases)); ++i)
        content += CaseItem(i, cases[i].part, u"<State Width='1' Height='1' " + std::u16string(cases[i].state) + u"/>");
    ASSERT_TRUE(LoadSkin(content));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TSkinItemPart& part = *Item(u"case" + IntToStr(i)).Parts(0);
        EXPECT_EQ(part.TransparentMode(), cases[i].mode) << "case " << i;
        EXPECT_EQ(part.TransparentColor(), cases[i].color) << "case " << i;
    }
}

// Each faulty file begins with a valid item, "Before". That it cannot be found afterwards shows
// that nothing read ahead of the fault is kept.
TEST_F(SkinReaderTest, AColourThatIsNeitherANameNorAnIntegerDropsTheWholeFile) {
    // One fault for each place a colour can stand here: an attribute of a Font, the text of a
    // Color element, a Part and a Slice. A "#" form is no integer in this syntax, and "fuchsia"
    // lacks the "cl" that the colour names carry.
    const char16_t* faults[] = {
        u"<Item name='W'><Part><State><Font Color='#FF0000'/></State></Part></Item>",
        u"<Item name='W'><Part><State><Color>#336699</Color></State></Part></Item>",
        u"<Item name='W'><Part TransparentColor='fuchsia'/></Item>",
        u"<Item name='W'><Slice TransparentColor='#FFF'/></Item>",
    };
    // The reporter gathers problems over the whole loop, so the newest entry is the one for this
    // file. Finding the text with rfind at position 0 tests that the message starts with
    // "bad-color", whatever follows it.
    for (const char16_t* fault : faults) {
        EXPECT_FALSE(LoadSkin(u"<Item name='Before'/>" + std::u16string(fault), "Broken")) << Narrow(fault);
        EXPECT_EQ(engine.FindItem(u"Before"), nullptr) << Narrow(fault);
        EXPECT_EQ(engine.FindItem(u"W"), nullptr) << Narrow(fault);
        EXPECT_EQ(reporter.problems.back().rfind("bad-color", 0), 0u) << reporter.problems.back();
    }
    // None of the four failed loads may leave a file behind in the engine.
    EXPECT_EQ(engine.FileCount(), 0);
    // Names in any case, integers, and blanks around an element's colour text are fine.
    ASSERT_TRUE(
        LoadSkin(u"<Item name='Fine'><Part><State><Color>\n  CLRED \n</Color><Font Color='clwindowtext'/>"
                 u"<Pen Color='$FF0000'/><Brush Color='255'/></State></Part></Item>"));
    // Integers carry red in the lowest byte and blue in the highest of three: $FF0000 is therefore
    // clBlue, and 255 is clRed.
    const TSkinItemState& state = *Item(u"Fine").Parts(0)->States(0);
    EXPECT_EQ(state.Color(), clRed);
    EXPECT_EQ(state.Font().Color(), clWindowText);
    EXPECT_EQ(state.Pen().Color(), clBlue);
    EXPECT_EQ(state.Brush().Color(), clRed);
}

// Style words may be separated by blanks or commas, in any case, and are looked for inside the
// text, which is why "semibold" yields fsBold. A charset is a name or a number, and a name that is
// not known gives 0.
TEST_F(SkinReaderTest, FontsStyleWordsAndCharsets) {
    struct Case {
        const char16_t* attributes;
        TFontStyles style;
        TFontCharset charset;
    };
    const Case cases[] = {
        {u"Style='Bold Italic'", TFontStyles{fsBold, fsItalic}, 0},
        {u"Style=''", TFontStyles{}, 0},
        {u"", TFontStyles{}, 0},
        {u"Style='UNDERLINE,strikeout' Charset='russian_charset'", TFontStyles{fsUnderline, fsStrikeOut}, 204},
        {u"Style='semibold' Charset='238'", TFontStyles{fsBold}, 238},
        {u"Charset='klingon'", TFontStyles{}, 0},
    };
    std::u16string content;
    for (int i = 0; i < int(std::size(cases)); ++i)
        content += CaseItem(i, u"", u"<Font " + std::u16string(cases[i].attributes) + u"/>");
    ASSERT_TRUE(LoadSkin(content));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TSkinFont& font = Item(u"case" + IntToStr(i)).Parts(0)->Font();
        EXPECT_TRUE(font.Style() == cases[i].style) << Narrow(cases[i].attributes);
        // StyleSet holds even for the cases with an empty or absent Style, so a font element that
        // was read settles the style, if need be to no styles at all.
        EXPECT_TRUE(font.StyleSet()) << Narrow(cases[i].attributes);
        EXPECT_TRUE(font.Loaded());
        EXPECT_EQ(font.Charset(), cases[i].charset) << Narrow(cases[i].attributes);
    }
    // Just the unknown charset is reported; "semibold" passes without a message.
    EXPECT_EQ(reporter.problems, std::vector<std::string>{"bad-value Font.Charset 'klingon'"});
}

// State 0 has no predecessor and falls back to the part's font. State 2 follows a state with its
// own font, so it gets size 12 from there and not the part's 9.
TEST_F(SkinReaderTest, StatesTakeTheFontOfThePreviousStateOrElseOfThePart) {
    ASSERT_TRUE(
        LoadSkin(u"<Item name='F'><Part><Font Name='Part Face' Size='9'/>"
                 u"<State Width='1' Height='1'/><State><Font Name='Own' Size='12'/></State><State/></Part>"
                 u"</Item>"));
    const TSkinItemPart& part = *Item(u"F").Parts(0);
    EXPECT_EQ(part.States(0)->Font().Name(), u"Part Face");
    EXPECT_EQ(part.States(1)->Font().Name(), u"Own");
    EXPECT_EQ(part.States(2)->Font().Size(), 12);
}

// The factor is 120 / 96 = 1.25, so 4 becomes 5, 8 becomes 10 and 16 becomes 20. An expected 4 or
// 8 therefore marks a length that was left unscaled.
TEST_F(SkinReaderTest, ScaledLengthsAt120DotsPerInch) {
    // The resolution has to be set before loading, because the lengths are scaled while the file
    // is read; the values checked below stay scaled after it has returned to 96.
    SetDefaultFontPixelsPerInch(120);
    const bool loaded = LoadSkin(
        u"<Item name='M'><Part X='8' Width='16'><Margins Left='4' Scale='True'/><Padding Top='8'/>"
        u"<State Width='1' Height='1'><Margins Left='4'/><Margins Left='4'/><Spaces Right='4' "
        u"Scale='0'/></State>"
        u"<State Width='1' Height='1'><Margins Left='4'/></State><State Width='1' Height='1'/></Part>"
        u"<Part><Position X='8' Y2='4' Scale='False'/><Margins Left='4' Scale='no'/></Part></Item>");
    // The reset comes before the assertion on purpose: a failed ASSERT_TRUE returns from the test
    // at once and would leave 120 in force. That is why the load result is kept in a variable.
    SetDefaultFontPixelsPerInch(96);
    ASSERT_TRUE(loaded);
    const TSkinItemPart& part = *Item(u"M").Parts(0);
    EXPECT_EQ(part.Margins().Left(), 5);
    EXPECT_TRUE(part.Margins().Scale());
    EXPECT_EQ(part.Padding().Top(), 10);
    // X and Width stand on the Part element itself and reach its position, scaled by default: 8 to
    // 10 and 16 to 20.
    EXPECT_EQ(part.Position().X(), 10);
    EXPECT_EQ(part.Position().Width(), 20);
    // With two Margins elements, the first gives the source margins, which measure the image and
    // keep their 4, and the second gives the destination margins, which scale to 5. Scale='0' on
    // Spaces reads as false, so its 4 stays.
    const TSkinItemState& first = *part.States(0);
    EXPECT_EQ(first.SourceMargins().Left(), 4);
    EXPECT_EQ(first.DestMargins().Left(), 5);
    EXPECT_EQ(first.Spaces().Right(), 4);
    // One Margins: the destination takes the source's widths.
    EXPECT_EQ(part.States(1)->DestMargins().Left(), 4);
    // None: both run on from the previous state.
    EXPECT_EQ(part.States(2)->SourceMargins().Left(), 4);
    // The value comes from the state directly before, which has 4, and not from the first state,
    // whose destination margin is 5.
    EXPECT_EQ(part.States(2)->DestMargins().Left(), 4);
    // The second part gives its placement in a Position element with Scale='False', so 8 and 4
    // arrive as written.
    const TSkinItemPart& unscaled = *Item(u"M").Parts(1);
    EXPECT_EQ(unscaled.Position().X(), 8);
    EXPECT_EQ(unscaled.Position().Y2(), 4);
    // A Scale that is no boolean takes the default, which for a part's margins is to scale.
    EXPECT_EQ(unscaled.Margins().Left(), 5);
}

// The first part sets most values explicitly, its second state leaves many out to show the
// defaults, and the two further parts cover faulty or missing placement values.
TEST_F(SkinReaderTest, PositionsShapesPensBrushesShadowsFramesAndAnimations) {
    ASSERT_TRUE(LoadSkin(
        u"<Item name='V'><Part RelPos='6' Name='btnClose' Visible='false' Enabled='0' LangID='1033'>"
        u"<Shape type='roundrect' width='6' height='7'/>"
        u"<State type='RoundRect' Width='4' Height='4'><Pen Style='dashdot' Width='2'/><Brush Style='bdiagonal'/>"
        u"<Shadow X='1' Y='2' Color='clGray'/><Frame left='True' bottom='1'/>"
        u"<Animation FrameCount='3' FrameDelay='40' Arrange='Vertical'/><Alignment> 2 </Alignment></State>"
        u"<State type='box'><Brush Color='clRed'/><Shadow style='double' X2='3'/><Animation/></State></Part>"
        u"<Part><Position RelPos='x'/><Shape type='Ellipse' width='6'/></Part><Part><Position/></Part></Item>"));
    const TSkinItem& item = Item(u"V");
    const TSkinItemPart& part = *item.Parts(0);
    // RelPos may stand directly on the Part, as here, or in a Position element, as in the next
    // part; both end up in the part's position.
    EXPECT_EQ(part.Position().RelPos(), 6);
    EXPECT_EQ(part.Name(), u"btnClose");
    EXPECT_FALSE(part.Visible());
    EXPECT_FALSE(part.Enabled());
    EXPECT_EQ(part.LangID(), 1033);
    EXPECT_EQ(part.Shape().ShapeType(), fstRoundRect);
    EXPECT_EQ(part.Shape().Width(), 6);
    EXPECT_EQ(part.Shape().Height(), 7);
    const TSkinItemState& first = *part.States(0);
    EXPECT_EQ(first.ShapeType(), sstRoundRect);
    EXPECT_EQ(first.Pen().Style(), psDashDot);
    EXPECT_EQ(first.Pen().Width(), 2);
    EXPECT_EQ(first.Brush().Style(), bsBDiagonal);
    // This Shadow names no style: the element being there is enough to make it an offset shadow.
    EXPECT_EQ(first.Shadow().Style(), sssOffset);
    EXPECT_EQ(first.Shadow().Color(), clGray);
    // Sides that are not mentioned are off. "True" and "1" both switch a side on.
    EXPECT_TRUE(first.Frame().Left() && first.Frame().Bottom() && !first.Frame().Top() && !first.Frame().Right());
    EXPECT_EQ(first.Animation().FrameCount(), 3);
    EXPECT_EQ(first.Animation().FrameDelay(), 40);
    EXPECT_TRUE(first.Animation().Vertical());
    // The blanks around the element's text are dropped before the number is read.
    EXPECT_EQ(first.Alignment(), 2);
    const TSkinItemState& second = *part.States(1);
    EXPECT_EQ(second.ShapeType(), sstBox);
    // This state has no width or height, but its box shape alone keeps it from being empty, unlike
    // the state without area in the rectangle test above.
    EXPECT_FALSE(second.IsEmpty());
    // A Brush that gives just a colour is solid.
    EXPECT_EQ(second.Brush().Style(), bsSolid);
    EXPECT_EQ(second.Shadow().Style(), sssDouble);
    // An Animation without attributes stands for a single frame, a delay of 10 and a horizontal
    // strip.
    EXPECT_EQ(second.Animation().FrameCount(), 1);
    EXPECT_EQ(second.Animation().FrameDelay(), 10);
    EXPECT_FALSE(second.Animation().Vertical());
    // RelPos that is no integer gives 255, which places like "none"; width and height only for RoundRect.
    EXPECT_EQ(item.Parts(1)->Position().RelPos(), 255);
    // The ellipse had width='6' in the file, and it is passed over.
    EXPECT_EQ(item.Parts(1)->Shape().Width(), 0);
    // A Position without RelPos gets the "none" value, which is a different number from the 255 of
    // an unreadable one.
    EXPECT_EQ(item.Parts(2)->Position().RelPos(), kSkinRelPosNone);
}

// The rect text holds left, top, width and height, so "1,2,3,4" becomes {1, 2, 1 + 3, 2 + 4}.
// Reading ends at the first part that is missing, negative or no number, and the remaining fields
// stay 0: "1,2,x,4" gives Right 0, not 1. Separate attributes win if they describe an area, as 5 +
// 3 = 8 by 2 does; Left alone does not, so the rect text is used.
TEST_F(SkinReaderTest, SliceRectanglesFromAttributesOrFromTheRectText) {
    struct Case {
        const char16_t* attributes;
        TRect expected;
    };
    const Case cases[] = {
        {u"rect='1,2,3,4'", {1, 2, 4, 6}},
        {u"rect='1,2,x,4'", {1, 2, 0, 0}},
        {u"rect='1,2,-1,4'", {1, 2, 0, 0}},
        {u"rect='1,,3,4'", {1, 0, 0, 0}},
        {u"Left='5' Width='3' Height='2' rect='1,2,3,4'", {5, 0, 8, 2}},
        {u"Left='5' rect='1,2,3,4'", {1, 2, 4, 6}},
    };
    std::u16string content = u"<Item name='S'>";
    for (const Case& c : cases) content += u"<Slice Id='s' " + std::u16string(c.attributes) + u"/>";
    content += u"<Slice Id='m' TransparentColor='clNone'><Margins Left='2'/><Margins Top='3' Scale='True'/></Slice>";
    ASSERT_TRUE(LoadSkin(content + u"</Item>"));
    const TSkinSliceList& slices = Item(u"S").Slices();
    // The slices share the id "s", so they are told apart by index, which follows document order.
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(slices.Items(i)->Rect(), cases[i].expected) << Narrow(cases[i].attributes);
    // The slice with id "m" was appended after the table's slices, so its index equals the number
    // of cases.
    const TSkinItemSlice& last = *slices.Items(int(std::size(cases)));
    EXPECT_EQ(last.Id(), u"m");
    // Giving clNone counts as giving no transparent colour, the same as the absent attribute
    // checked on the first slice below.
    EXPECT_FALSE(last.IsTransparentColorSet());
    EXPECT_EQ(last.Margins().Left(), 0);  // each Margins replaces the slice's margins
    EXPECT_EQ(last.Margins().Top(), 3);
    EXPECT_FALSE(Item(u"S").Slices().Items(0)->IsTransparentColorSet());
}

// The first list maps 0 to 6 and the second maps 0 to 5 by default, so the part found for 0 tells
// which list is in force.
TEST_F(SkinReaderTest, MapListsHoldTheirElementsOnlyAndALaterMapListReplacesAnEarlierOne) {
    ASSERT_TRUE(
        LoadSkin(u"<Item name='L'><Part id='0'/><Part id='5'/><Part id='6'/>"
                 u"<MapList><Map Id='0' Mapto='6'/></MapList>\n"
                 u"<MapList>\n  <!-- default for all languages -->\n  <Map Id='0' Mapto='5' LangId='0'/>\n"
                 u"  <Map Id='0' Mapto='6' LangId='1031'/>\n</MapList></Item>"));
    TSkinItem& item = Item(u"L");
    ASSERT_NE(item.MapList(), nullptr);
    // Two Map elements count; the comment, the line breaks and the earlier list's entry do not.
    EXPECT_EQ(item.MapList()->Count(), 2);
    EXPECT_EQ(item.PartById(0)->Id(), 5);
    // The map is consulted at each lookup, so a change of language takes effect without loading
    // the skin again: 0 now leads to 6 through the entry for 1031.
    engine.SetLangID(1031);
    EXPECT_EQ(item.PartById(0)->Id(), 6);
}

// A part holding just blanks and a comment counts as empty and is filled. The second part has
// nothing but a Name, yet that is content of its own, so it gets no state from the parent.
TEST_F(SkinReaderTest, InheritanceFillsOnlyPartsWithoutContentOfTheirOwn) {
    ASSERT_TRUE(
        LoadSkin(u"<Item name='Parent'><Graphic Name='p.png'/><Part><State Width='3' Height='3'/></Part>"
                 u"<Part><State Width='4' Height='4'/></Part></Item>"
                 u"<Item name='Child' InheritFrom='Parent'><Part>\n  <!-- from the parent -->\n</Part>"
                 u"<Part Name='own'/></Item>"));
    TSkinItem& child = Item(u"Child");
    EXPECT_EQ(child.InheritFrom(), u"Parent");
    // Checked before the inheritance is applied: loading records the parent's name but copies
    // nothing, and filling the part would change the answer.
    EXPECT_TRUE(child.Parts(0)->IsEmpty());
    EXPECT_FALSE(child.Parts(1)->IsEmpty());
    child.ApplyInheritance(&Item(u"Parent"));
    EXPECT_EQ(child.Parts(0)->StateCount(), 1);
    EXPECT_EQ(child.Parts(1)->StateCount(), 0);
    // The child names no graphic, so the parent's is taken over along with the states.
    EXPECT_EQ(child.Graphic().Name(), u"p.png");
}

// A bare name or one starting with ".\" is joined to the skin's folder, one with another folder
// part stays as it is, and a base folder, when given, replaces the skin's. For bitmaps an explicit
// type outranks the extension; bmp or neither means ilBmp, anything else ilCodec. The dot in
// "dir.v2\a" belongs to the folder and is no extension.
TEST_F(SkinReaderTest, ImageNamesResolveAgainstTheirFoldersAndChooseTheirLoader) {
    const std::u16string skin = folder.Path() + u"\\";
    struct Case {
        const char16_t* name;
        const char16_t* type;
        TSkinImageKind kind;
        const char16_t* baseFolder;
        std::u16string path;
        TSkinImageLoader loader;
    };
    const auto bitmap = TSkinImageKind::sikBitmap;
    const Case cases[] = {
        {u"a.png", u"", bitmap, u"", skin + u"a.png", TSkinImageLoader::ilCodec},
        {u"a", u"", bitmap, u"", skin + u"a", TSkinImageLoader::ilBmp},
        {u"a", u"png", bitmap, u"", skin + u"a", TSkinImageLoader::ilCodec},
        {u"a.BMP", u"", bitmap, u"", skin + u"a.BMP", TSkinImageLoader::ilBmp},
        {u"a.png", u"Bmp", bitmap, u"", skin + u"a.png", TSkinImageLoader::ilBmp},
        {u"dir.v2\\a", u"", bitmap, u"", u"dir.v2\\a", TSkinImageLoader::ilBmp},
        {u".\\img\\a.png", u"", bitmap, u"", skin + u".\\img\\a.png", TSkinImageLoader::ilCodec},
        {u"img\\a.png", u"", bitmap, u"", u"img\\a.png", TSkinImageLoader::ilCodec},
        {u"C:\\skins\\a.gif", u"", bitmap, u"", u"C:\\skins\\a.gif", TSkinImageLoader::ilCodec},
        {u"a.png", u"", bitmap, u"sub\\", u"sub\\a.png", TSkinImageLoader::ilCodec},
        {u"a.bmp", u"", TSkinImageKind::sikGraphic, u"", skin + u"a.bmp", TSkinImageLoader::ilGraphic},
        {u"", u"png", bitmap, u"", u"", TSkinImageLoader::ilBmp},
    };
    for (const Case& c : cases) {
        // This resolves names without reading anything: none of the images in the table is ever
        // written to the folder.
        const TSkinImageFile file = engine.Reader().ImageFile(c.name, c.type, c.kind, c.baseFolder);
        EXPECT_EQ(Narrow(file.Path), Narrow(c.path)) << Narrow(c.name);
        EXPECT_EQ(file.Loader, c.loader) << Narrow(c.name);
    }

    // The image source is asked for the file as the platform names it.
    EXPECT_EQ(engine.Reader().LoadImage(u"a.png", u"", bitmap, u""), nullptr);
    auto source = std::make_unique<skintest::RecordingImageSource>();
    // The plain pointer is taken before the move, because the reader owns the source afterwards.
    // It may be used as long as the reader keeps that source.
    skintest::RecordingImageSource* recorded = source.get();
    engine.Reader().SetImageSource(std::move(source));
    EXPECT_EQ(engine.Reader().LoadImage(u"a.png", u"", bitmap, u""), nullptr);
    // An empty name must not reach the source; the single recorded request below belongs to the
    // call before it.
    EXPECT_EQ(engine.Reader().LoadImage(u"", u"", bitmap, u""), nullptr);
    // The null results above look the same with and without a source, so the recorded request is
    // the real evidence. It names the loader and the path after conversion to the platform's form.
    EXPECT_EQ(recorded->requests, std::vector<std::u16string>{u"codec " + SkinNativePath(skin + u"a.png")});
}

// Problems do not stop the load. Their order follows the reader and not the text: the id is
// reported before Stretch, and the surplus Font before the unknown Stat that precedes it in the
// file. A State uses two Margins elements, so the third is the ignored one.
TEST_F(SkinReaderTest, TheReporterHearsOfEveryValueAndNameTheReaderPassesOver) {
    EXPECT_TRUE(
        LoadSkin(u"<Item name='R' Colour='x'><Part Stretch='yes' id='two'><Stat/>"
                 u"<State Top='abc'><Margins/><Margins/><Margins Left='1'/><Pen Style='dashed'/></State>"
                 u"<Font/><Font/></Part><Graphic Name='g.png' Type='png'/></Item><Items/><Graphic Nmae='x'/>"));
    EXPECT_EQ(reporter.problems, (std::vector<std::string>{
                                     "unknown-attribute Item.Colour 'Colour'",
                                     "bad-value Part.id 'two'",
                                     "bad-value Part.Stretch 'yes'",
                                     "ignored Font 'Font'",
                                     "unknown-element Stat 'Stat'",
                                     "bad-value State.Top 'abc'",
                                     "ignored Margins 'Margins'",
                                     "bad-value Pen.Style 'dashed'",
                                     "unknown-element Items 'Items'",
                                     "unknown-attribute Graphic.Nmae 'Nmae'",
                                 }));
    // These are the names a Graphic accepts, handed over with the misspelt "Nmae", the last
    // problem of the file.
    EXPECT_EQ(reporter.known, (std::vector<std::u16string>{u"Name", u"Type"}));
    // Each model object is announced with the element it came from.
    std::vector<std::u16string> elements;
    // Fonts, margins and pens are read without being announced. The second Graphic is the one
    // standing beside the items at file level.
    for (const auto& object : reporter.objects) elements.push_back(object.second);
    EXPECT_EQ(elements, (std::vector<std::u16string>{u"Item", u"Part", u"State", u"Graphic", u"Graphic"}));
    // Compares addresses: the reporter was given the very item the engine holds.
    EXPECT_EQ(reporter.objects.front().first, &Item(u"R"));
    EXPECT_EQ(reporter.opened, std::vector<std::u16string>{folder.Path() + u"\\Controls.xml"});
}

// Each failure has its own cause: no such file, XML that is not well formed, a skin without any
// Item element, and an empty file. The count checked after them shows that none was added.
TEST_F(SkinReaderTest, FilesThatAreMissingNotWellFormedOrWithoutItemsDoNotLoad) {
    EXPECT_FALSE(engine.AddSkinFile(u"Missing"));
    folder.Write("Broken.xml", u"<Skin><Item name='Half'><Part></Skin>");
    EXPECT_FALSE(engine.AddSkinFile(u"Broken"));
    // Of the two loads so far just the malformed one is listed; the missing file returned false
    // without such a report.
    EXPECT_EQ(reporter.failed, std::vector<std::u16string>{folder.Path() + u"\\Broken.xml"});
    EXPECT_EQ(engine.FindItem(u"Half"), nullptr);
    EXPECT_FALSE(LoadSkin(u"<Graphic Name='a.png'/><NoItem/>", "Empty"));
    folder.Write("Nothing.xml", u"");
    EXPECT_FALSE(engine.AddSkinFile(u"Nothing"));
    EXPECT_EQ(engine.FileCount(), 0);
    // A name with an extension is read as it is; the file's folder is its name's folder part.
    folder.Write("sub/Extra.skin", u"<Skin><Item/></Skin>");
    EXPECT_TRUE(engine.AddSkinFile(folder.Path() + u"\\sub\\Extra.skin"));
    EXPECT_EQ(engine.Files(0)->Folder(), folder.Path() + u"\\sub\\");
    // The unnamed item takes the name exactly as it was passed in, with folder and extension, and
    // not a shortened form.
    EXPECT_EQ(engine.Files(0)->Items().Items(0)->Name(), folder.Path() + u"\\sub\\Extra.skin");
}

}  // namespace
}  // namespace lx
