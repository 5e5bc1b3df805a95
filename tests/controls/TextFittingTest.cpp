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

}  // namespace
}  // namespace lx
