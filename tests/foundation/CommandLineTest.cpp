/*
 * Splits command line strings into parameters and looks up switches in them. The functions take
 * the command line as an argument, so the cases are plain tables that do not depend on how the
 * test program was started. Params rebuilds the list from the count and the indexed getter, so a
 * splitting case fails if the two disagree. The switch cases also check that the output value
 * stays untouched when nothing is found.
 */
#include "foundation/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Text.h"

namespace lx {
namespace {

// Parameters are numbered from 1 up to and including the count; the program name in front is not
// counted.
std::vector<std::u16string> Params(std::u16string_view commandLine) {
    std::vector<std::u16string> out;
    const int count = ParamCountOf(commandLine);
    for (int i = 1; i <= count; ++i) out.push_back(ParamStrOf(commandLine, i));
    return out;
}

struct SplitCase {
    const char16_t* commandLine;
    std::vector<std::u16string> expected;
};

TEST(CommandLine, Splitting) {
    // A quote switches the splitting at blanks off or on and may stand inside a word, so ab"c d"e
    // is the one parameter abc de. An unclosed quote runs to the end of the line. Parameters that
    // come out empty are dropped, not returned as empty strings.
    const SplitCase cases[] = {
        {u"prog", {}},
        {u"prog \"\" x", {u"x"}},
        {u"\"C:\\Program Files\\prog.exe\" \"C:\\My Folder\\conf.ini\"", {u"C:\\My Folder\\conf.ini"}},
        {u"prog ab\"c d\"e f", {u"abc de", u"f"}},
        {u"prog a \"", {u"a"}},
        {u"prog a \" b", {u"a", u" b"}},
        {u"prog\t a\r\n b ", {u"a", u"b"}},
        {u"prog \"\"\"\" x", {u"x"}},
        {u"prog a\"\"b", {u"ab"}},
        {u"prog -x:\"1 2\"", {u"-x:1 2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Params(c.commandLine), c.expected) << Utf16ToUtf8(c.commandLine);
}

TEST(CommandLine, ParamStrBeyondCountIsEmpty) {
    EXPECT_EQ(ParamStrOf(u"prog a", 2), u"");
    // The empty quoted parameter takes no number, so b is the second parameter and not the third.
    EXPECT_EQ(ParamStrOf(u"prog a \"\" b", 2), u"b");
}

TEST(CommandLine, ParameterLengthIsBounded) {
    const std::u16string longWord(5000, u'a');
    // Unquoted: the parameter stops at its size and the rest begins the next one.
    const auto unquoted = Params(u"prog " + longWord);
    ASSERT_EQ(unquoted.size(), 2u);
    EXPECT_EQ(unquoted[0].size(), kMaxParamLength);
    EXPECT_EQ(unquoted[1].size(), 5000 - kMaxParamLength);
    // Quoted: the run is consumed whole and cut, so its tail is not a parameter of its own.
    const auto quoted = Params(u"prog \"" + longWord + u"\" next");
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[0].size(), kMaxParamLength);
    EXPECT_EQ(quoted[1], u"next");
}

bool AsciiEquals(std::u16string_view a, std::u16string_view b) {
    return SameText(a, b);
}

struct SwitchCase {
    const char16_t* commandLine;
    const char16_t* chars;
    bool ignoreCase;
    bool found;
    const char16_t* value;
};

TEST(CommandLine, FindSwitch) {
    // The value is whatever follows the switch name, so :out.dat keeps its colon and a bare switch
    // gives an empty string. The first match wins: /MakeLangResX already matches as a prefix and
    // yields X, before the later switch with :2 is reached.
    const SwitchCase cases[] = {
        {u"prog -makelangres", u"-/", true, true, u""},
        {u"prog -makelangres", u"-/", false, false, u"unchanged"},
        {u"prog xMakeLangRes", u"-/", true, false, u"unchanged"},
        {u"prog /MakeLangRes:out.dat", u"-/", true, true, u":out.dat"},
        {u"prog xMakeLangRes", u"", true, true, u""},
        {u"prog /MakeLang", u"-/", true, false, u"unchanged"},
        {u"prog a /MakeLangResX /MakeLangRes:2", u"-/", false, true, u"X"},
        {u"prog \"/MakeLangRes:C:\\a b.dat\"", u"/", false, true, u":C:\\a b.dat"},
    };
    for (const auto& c : cases) {
        std::u16string value = u"unchanged";
        EXPECT_EQ(FindCmdLineSwitchIn(c.commandLine, u"MakeLangRes", c.chars, c.ignoreCase, value, AsciiEquals),
                  c.found)
            << Utf16ToUtf8(c.commandLine);
        EXPECT_EQ(value, c.value) << Utf16ToUtf8(c.commandLine);
    }
}

}  // namespace
}  // namespace lx
