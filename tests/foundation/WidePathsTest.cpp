/*
 * Takes paths apart and rebuilds them purely as text; nothing has to exist on disk. The backslash
 * and the drive colon act as delimiters, while a forward slash is an ordinary character. Delimiter
 * positions count from 1, with 0 for not found, whereas the null-terminated scans at the end
 * return pointers.
 */
#include "foundation/WidePaths.h"

#include <gtest/gtest.h>

#include "foundation/Text.h"

namespace lx {
namespace {

struct PathCase {
    const char16_t* input;
    const char16_t* expected;
};

std::string Show(const char16_t* text) {
    return Utf16ToUtf8(text);
}

TEST(WidePaths, ExtractFileDir) {
    const PathCase cases[] = {
        {u"C:\\dir\\file.txt", u"C:\\dir"},
        {u"C:\\file.txt", u"C:\\"},
        {u"C:file", u"C:"},
        {u"file.txt", u""},
        {u"C:\\dir\\\\x", u"C:\\dir\\\\"},
        {u"\\\\server\\share\\f", u"\\\\server\\share"},
        {u"a/b/c", u""},
        {u"", u""},
        {u"\\f", u"\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(WideExtractFileDir(c.input), c.expected) << Show(c.input);
}

TEST(WidePaths, ExtractFilePath) {
    // Here the delimiter stays at the end, so a file name can be appended to the result directly.
    const PathCase cases[] = {
        {u"C:\\dir\\file.txt", u"C:\\dir\\"},
        {u"C:file", u"C:"},
        {u"file.txt", u""},
        {u"C:\\", u"C:\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(WideExtractFilePath(c.input), c.expected) << Show(c.input);
}

TEST(WidePaths, ChangeFileExt) {
    // A dot starts an extension only behind the last delimiter. In a.b\c it belongs to the folder,
    // so .ini is appended, and of x.tar.gz only .gz is replaced.
    const PathCase cases[] = {
        {u"a.b\\c", u"a.b\\c.ini"},  {u"c.", u"c.ini"},
        {u"c.txt", u"c.ini"},        {u"C:\\my.dir\\conf", u"C:\\my.dir\\conf.ini"},
        {u"x.tar.gz", u"x.tar.ini"}, {u"C:.cfg", u"C:.ini"},
        {u"d:", u"d:.ini"},          {u"", u".ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(WideChangeFileExt(c.input, u".ini"), c.expected) << Show(c.input);
}

TEST(WidePaths, IncludeTrailingBackslash) {
    const PathCase cases[] = {{u"", u"\\"}, {u"C:", u"C:\\"}, {u"C:\\", u"C:\\"}, {u"a/", u"a/\\"}};
    for (const auto& c : cases) EXPECT_EQ(WideIncludeTrailingBackslash(c.input), c.expected) << Show(c.input);
}

TEST(WidePaths, LastDelimiterAndPathDelimiter) {
    // The second backslash is the fifth character of the path, counted from 1.
    EXPECT_EQ(WideLastDelimiter(u"\\:", u"C:\\a\\b"), 5);
    EXPECT_EQ(WideLastDelimiter(u"\\:", u"abc"), 0);
    // A character of code 0 inside the text never matches, even when the set holds one.
    EXPECT_EQ(WideLastDelimiter(std::u16string_view(u"\\\0", 2), std::u16string_view(u"a\\b\0", 4)), 2);
    EXPECT_TRUE(WideIsPathDelimiter(u"a\\", 2));
    EXPECT_FALSE(WideIsPathDelimiter(u"a\\", 1));
    EXPECT_FALSE(WideIsPathDelimiter(u"a\\", 0));
    // The text has two characters, so 0 and 3 lie just outside it on either side and must answer
    // false.
    EXPECT_FALSE(WideIsPathDelimiter(u"a\\", 3));
}

TEST(WidePaths, NullTerminatedScans) {
    const char16_t text[] = u"ab\\c";
    EXPECT_EQ(WideStrScan(text, u'\\'), text + 2);
    EXPECT_EQ(WideStrScan(text, u'z'), nullptr);
    // Searching for 0 finds the terminator, as strchr does, rather than returning null.
    EXPECT_EQ(WideStrScan(text, 0), text + 4);
    EXPECT_EQ(WideStrEnd(text), text + 4);
    EXPECT_EQ(WideStrLen(text), 4u);
    EXPECT_EQ(WideNullIfEmpty(std::u16string()), nullptr);
    const std::u16string some = u"x";
    // The result points into the string itself, so it is valid only while that string lives
    // unchanged.
    EXPECT_EQ(WideNullIfEmpty(some), some.c_str());
}

}  // namespace
}  // namespace lx
