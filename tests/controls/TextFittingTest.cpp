#include "controls/TextFitting.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

// A fake layout: 10 pixels per line, at most `perLine` characters on a line, no word breaking rules.
TMeasureHeight Lines(std::size_t perLine) {
    return [perLine](const std::u16string& text) {
        const std::size_t lines = text.empty() ? 1 : (text.size() + perLine - 1) / perLine;
        return static_cast<std::int32_t>(lines * 10);
    };
}

TEST(TextFitting, CutLastWord) {
    const struct {
        std::u16string In, Out;
    } cases[] = {
        {u"one two three", u"one two"},
        {u"one\ttwo", u"one"},
        {u"trailing ", u"trailing"},
        {u"word", u"wor"},
        {u"x", u""},
        {u"", u""},
        {u"a\U0001F600", u"a"},  // a surrogate pair goes as one character
        {u"\xD83D", u""},        // a lone high surrogate is one character too
    };
    for (const auto& c : cases) {
        std::u16string text = c.In;
        CutLastWord(text);
        EXPECT_EQ(text, c.Out);
    }
}

TEST(TextFitting, WithEllipsisDropsWordsAndAddsDots) {
    // "alpha beta gamma" is 16 characters: two lines of 10. One line fits "alpha beta" (10), and then "..." makes
    // it 13, two lines, so it goes on to "alpha...".
    EXPECT_EQ(FitWithEllipsis(u"alpha beta gamma", 10, Lines(10)), u"alpha...");
    EXPECT_EQ(FitWithEllipsis(u"alpha beta gamma", 20, Lines(10)), u"alpha beta gamma");
    // Nothing would be left: the text stays as it was.
    EXPECT_EQ(FitWithEllipsis(u"abcdefghijkl", 5, Lines(10)), u"abcdefghijkl");
}

TEST(TextFitting, ByWordsDropsWordsSilently) {
    EXPECT_EQ(FitByWords(u"one two three", 10, Lines(8)), u"one two");
    EXPECT_EQ(FitByWords(u"one two three", 20, Lines(8)), u"one two three");
    EXPECT_EQ(FitByWords(u"abc", 5, Lines(8)), u"");
}

// The shortening step by step, as the rule reads: what the searched versions must agree with.
std::u16string StepwiseWithEllipsis(const std::u16string& text, std::int32_t height, const TMeasureHeight& measure) {
    std::u16string kept = text, shown = text;
    while (measure(shown) > height) {
        CutLastWord(kept);
        if (kept.empty()) return text;
        shown = kept + u"...";
    }
    return shown;
}

TEST(TextFitting, SearchedShorteningAgreesWithTheStepwiseRule) {
    const std::u16string texts[] = {u"alpha beta gamma",
                                    u"a b c d e f g h i j k l m n o p",
                                    u"word\tand  double  blanks end",
                                    u"longwordwithoutanyblank tail",
                                    u" lead",
                                    u"\U0001F600\U0001F600\U0001F600 x",
                                    u""};
    for (const std::u16string& text : texts) {
        for (std::int32_t height = 0; height <= 40; height += 10) {
            for (std::size_t perLine : {3u, 5u, 8u}) {
                EXPECT_EQ(FitWithEllipsis(text, height, Lines(perLine)),
                          StepwiseWithEllipsis(text, height, Lines(perLine)))
                    << height << " " << perLine;
                std::u16string kept = text;
                while (!kept.empty() && Lines(perLine)(kept) > height) CutLastWord(kept);
                EXPECT_EQ(FitByWords(text, height, Lines(perLine)), kept) << height << " " << perLine;
            }
        }
    }
}

// A text of one long word is cut a character at a time; the cut is found with a few measurements, not one per
// character.
TEST(TextFitting, ALongWordIsShortenedWithFewMeasurements) {
    const std::u16string word(200000, u'w');
    int calls = 0;
    const TMeasureHeight counted = [&calls](const std::u16string& text) {
        ++calls;
        return Lines(10)(text);
    };
    EXPECT_EQ(FitWithEllipsis(word, 10, counted), std::u16string(7, u'w') + u"...");
    EXPECT_LE(calls, 40);
    calls = 0;
    EXPECT_EQ(FitByWords(word, 20, counted), std::u16string(20, u'w'));
    EXPECT_LE(calls, 40);
}

// Ten pixels a character, none for a zero-width space; records every run it is asked to measure.
struct FakeFont {
    std::size_t measured = 0;
    bool splitPair = false;
    TMeasureWidth Measure() {
        return [this](std::u16string_view run) {
            measured += run.size();
            if (!run.empty() && run.back() >= 0xD800 && run.back() <= 0xDBFF) splitPair = true;
            std::int32_t width = 0;
            for (char16_t c : run) width += c == u'\u200b' ? 0 : 10;
            return width;
        };
    }
};

TEST(TextFitting, VisibleTextKeepsWhatTheRectangleShows) {
    // 100 pixels wide (ten characters), two lines high.
    struct Case {
        std::u16string text;
        bool wrap;
        std::u16string kept;
    };
    const std::u16string line(100, u'x');
    const Case cases[] = {
        {u"short enough", true, u"short enough"},
        {u"one\ntwo\r\nthree\rfour\nfive", true, u"one\ntwo\r\nthree\r"},  // two lines and one more
        {u"one\ntwo\nthree\nfour", false, u"one\ntwo\nthree\n"},
        // A single line keeps what one run past two widths holds; the lines after it are kept.
        {line + u"\nnext", false, line.substr(0, 64) + u"\nnext"},
    };
    for (const Case& c : cases) {
        FakeFont font;
        EXPECT_EQ(VisibleText(c.text, 100, 2, c.wrap, font.Measure()), c.kept);
    }

    // Wrapped text ends once its advance fills three lines: one run past that at most is measured and kept.
    const std::u16string word(1000000, u'w');
    FakeFont font;
    const std::u16string kept = VisibleText(word, 100, 2, true, font.Measure());
    EXPECT_GE(kept.size(), 30u);
    EXPECT_LE(kept.size(), 30u + 64u);
    EXPECT_EQ(font.measured, kept.size());

    // Characters without width are counted instead.
    const std::u16string invisible(1000000, u'\u200b');
    FakeFont zero;
    EXPECT_LE(VisibleText(invisible, 100, 2, true, zero.Measure()).size(), 2u * 3u * 101u + 2u * 64u);
    EXPECT_LE(VisibleText(invisible + u"\n" + invisible, 100, 2, false, zero.Measure()).size(),
              2u * (2u * 101u + 2u * 64u) + 1u);

    // A surrogate pair is never split between two runs.
    FakeFont pairs;
    std::u16string emoji;
    for (int i = 0; i < 100; ++i) emoji += u"a\U0001F600";
    VisibleText(emoji, 1000, 10, true, pairs.Measure());
    EXPECT_FALSE(pairs.splitPair);
}

}  // namespace
}  // namespace lx
