/*
 * Tests the conversion between the text form of a component tree and its binary form, in both
 * directions. ObjectTextToBinary parses text into a stream, ObjectBinaryToText prints a stream as
 * normalised text, and TReader and TWriter connect the binary form to live components. A memory
 * stream carries the data between two steps and has to be set back to position 0 before it is
 * read. The later tests cover the parser's error positions and its limit on nesting.
 */
#include <gtest/gtest.h>

#include "SampleClasses.h"
#include "foundation/Text.h"
#include "rtl/MemoryStream.h"
#include "rtl/Reader.h"
#include "rtl/TextForm.h"
#include "rtl/Writer.h"

namespace lx::test {
namespace {

// Every value type and object prefix, as written back by the converter.
const char16_t kSample[] =
    u"object Form1: TSampleForm\r\n"
    u"  Left = 300\r\n"
    u"  Top = -70000\r\n"
    u"  Caption = 'It''s '#13#10'two lines'#20013\r\n"
    u"  Color = clRed\r\n"
    u"  Visible = False\r\n"
    u"  Font.Style = [ssBold, ssStrikeOut]\r\n"
    u"  Empty = []\r\n"
    u"  Ratio = 2.25\r\n"
    u"  Scale = 0.5s\r\n"
    u"  Money = 12.3456c\r\n"
    u"  When = 45000.25d\r\n"
    u"  Exact = 0.1r\r\n"
    u"  Big = 5000000000\r\n"
    u"  Buddy = Other.Target\r\n"
    u"  Nothing = nil\r\n"
    u"  Lines.Strings = (\r\n"
    u"    'one'\r\n"
    u"    2\r\n"
    u"    (\r\n"
    u"      True))\r\n"
    u"  NoLines = ()\r\n"
    u"  Items = <\r\n"
    u"    item\r\n"
    u"      Caption = 'first'\r\n"
    u"    end\r\n"
    u"    item [7]\r\n"
    u"      Value = 1\r\n"
    u"    end>\r\n"
    u"  NoItems = <>\r\n"
    u"  Data = {DEADBEEF}\r\n"
    u"  object btnOk: TSampleControl [2]\r\n"
    u"    Caption = ''\r\n"
    u"  end\r\n"
    u"  inherited Base: TSampleControl\r\n"
    u"  end\r\n"
    u"  inline Frame1: TSampleForm\r\n"
    u"  end\r\n"
    u"end\r\n";

// Takes text through the binary form and back. The result equals the input only if the input
// already has the converter's own layout, as kSample does; other spellings come back normalised.
std::u16string RoundTrip(std::u16string_view text) {
    TMemoryStream binary;
    ObjectTextToBinary(text, binary);
    binary.SetPosition(0);
    return ObjectBinaryToText(binary);
}

TEST(TextForm, TextToBinaryToTextIsStable) {
    EXPECT_EQ(RoundTrip(kSample), kSample);
}

TEST(TextForm, HandWrittenTextIsNormalised) {
    // The comment disappears, keywords become lower case and numbers decimal, so $10 turns into
    // 16. The string pieces join across the line break: 'a' + 'b'#33 gives 'ab!', because
    // character 33 is the exclamation mark.
    const std::u16string written =
        u"// a comment\n"
        u"OBJECT Form1 : TSampleForm\n"
        u"  Caption = 'a' + \n   'b'#33\n"
        u"  Left = $10\n"
        u"  Ratio = 2\n"  // an integer stays an integer
        u"  Font.Style = [ ssBold ,ssItalic ]\n"
        u"  Data = {\n  0A 0b\n  }\n"
        u"END";
    EXPECT_EQ(RoundTrip(written),
              u"object Form1: TSampleForm\r\n"
              u"  Caption = 'ab!'\r\n"
              u"  Left = 16\r\n"
              u"  Ratio = 2\r\n"
              u"  Font.Style = [ssBold, ssItalic]\r\n"
              u"  Data = {0A0B}\r\n"
              u"end\r\n");
}

TEST(TextForm, LongBinaryBreaksIntoRunsOf32Bytes) {
    TMemoryStream binary;
    {
        // Writes the binary form by hand, which gives an exact byte count without a component. The
        // block ends the writer before the stream is rewound and read.
        TWriter w(binary);
        w.WriteSignature();
        w.WriteStr(u"TSampleList");
        // With an empty name the printed header is just "object TSampleList", without a name and
        // colon.
        w.WriteStr(u"");
        w.WriteStr(u"Data");
        std::vector<std::uint8_t> bytes(40, 0xAB);
        w.WriteBinary(bytes.data(), bytes.size());
        // The first end closes the property list, the second the list of child objects, which is
        // empty here. Both are needed for a complete object.
        w.WriteListEnd();
        w.WriteListEnd();
    }
    binary.SetPosition(0);
    const std::u16string text = ObjectBinaryToText(binary);
    std::u16string first32, last8;
    for (int i = 0; i < 32; ++i) first32 += u"AB";
    for (int i = 0; i < 8; ++i) last8 += u"AB";
    // 40 bytes give one run of 32 (64 digits) and one of 8 (16 digits), each on its own line.
    // Short data such as {0A0B} stays on the property's line.
    EXPECT_EQ(text, u"object TSampleList\r\n  Data = {\r\n    " + first32 + u"\r\n    " + last8 + u"}\r\nend\r\n");
}

TEST(TextForm, CompiledTextReadsIntoComponents) {
    const std::u16string text =
        u"object Form1: TSampleForm\n"
        u"  Left = 12\n"
        u"  Font.Name = 'Arial'\n"
        u"  OnClick = ButtonClick\n"
        u"  Buddy = btnOk\n"
        u"  object btnOk: TSampleControl\n"
        u"    Caption = 'OK'\n"
        u"  end\n"
        u"  object List1: TSampleList\n"
        u"    Lines.Strings = (\n      'a'\n      'b')\n"
        u"    Items = <\n      item\n        Caption = 'x'\n      end>\n"
        u"  end\n"
        u"end\n";
    TMemoryStream binary;
    ObjectTextToBinary(text, binary);
    binary.SetPosition(0);
    TSampleForm form(nullptr);
    // Buddy names btnOk before that object appears in the text, so the reader can link the two
    // only once the child has been created. The form's btnOk field is filled during the same read.
    TReader(binary).ReadRootComponent(form);
    EXPECT_EQ(form.Left(), 12);
    EXPECT_EQ(form.Font()->Name(), u"Arial");
    EXPECT_EQ(form.Buddy, form.btnOk);
    ASSERT_NE(form.btnOk, nullptr);
    EXPECT_EQ(form.btnOk->Caption(), u"OK");
    auto* list = dynamic_cast<TSampleList*>(form.FindComponent(u"List1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Lines()->Count(), 2);
    EXPECT_EQ(list->Items()->Count(), 1);

    // And written back, it is the same text.
    TMemoryStream again;
    TWriter(again).WriteRootComponent(form);
    again.SetPosition(0);
    binary.SetPosition(0);
    // 40 characters cover exactly the object line (25 and its break, 27) and the line "  Left =
    // 12" (11 and its break, 13). Properties after Left are outside this comparison.
    EXPECT_EQ(ObjectBinaryToText(again).substr(0, 40), ObjectBinaryToText(binary).substr(0, 40));
}

TEST(TextForm, ErrorsNameLineAndColumn) {
    struct Case {
        const char16_t* text;
        const char16_t* message;
    };
    // Lines and columns count from 1. The column is usually where the offending token starts: the
    // open string is reported at its quote, column 13. Inside braces a bad digit is reported at
    // the digit itself (column 12 for the Z), but an odd number of digits at the opening brace
    // (column 10).
    const Case cases[] = {
        {u"thing X: T\nend", u"Line 1, column 1: 'object' expected"},
        {u"object X: T\n  Left 1\nend", u"Line 2, column 8: '=' expected"},
        {u"object X: T\n  Caption = 'open\nend", u"Line 2, column 13: Unterminated string"},
        {u"object X: T\n  Left = ]\nend", u"Line 2, column 10: Value expected"},
        {u"object X: T\n  Data = {ABC}\nend", u"Line 2, column 10: Odd number of hexadecimal digits"},
        {u"object X: T\n  Data = {AZ}\nend", u"Line 2, column 12: Hexadecimal digit expected"},
        {u"object X: T\n  S = [a b]\nend", u"Line 2, column 10: ',' expected"},
        {u"object X: T\n  C = < thing end>\nend", u"Line 2, column 9: 'item' expected"},
        {u"object X: T\n  F = 1.5.5\nend", u"Line 2, column 7: Invalid number"},
        {u"object X: T\n", u"Line 2, column 1: 'end' expected"},
        {u"object X: T\nend\nend", u"Line 3, column 1: End of text expected"},
        {u"object X: T\n  C = #99999\nend", u"Line 2, column 7: Invalid character code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        TMemoryStream out;
        try {
            ObjectTextToBinary(c.text, out);
            // ADD_FAILURE does not leave the test, so the remaining cases still run when one of
            // them raises nothing.
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(TextForm, NestingIsLimited) {
    // Builds an object whose one property holds lists inside each other: depth 2 gives "L = (())".
    // The object itself counts as a level too, so the total is depth + 1.
    auto nested = [](int depth) {
        std::u16string text = u"object X: T\n  L = ";
        for (int i = 0; i < depth; ++i) text += u"(";
        for (int i = 0; i < depth; ++i) text += u")";
        return text + u"\nend";
    };
    TMemoryStream ok;
    EXPECT_NO_THROW(ObjectTextToBinary(nested(99), ok));  // the object and 99 nested lists: 100 levels
    TMemoryStream deep;
    EXPECT_THROW(ObjectTextToBinary(nested(100), deep), EParserError);
}

}  // namespace
}  // namespace lx::test
