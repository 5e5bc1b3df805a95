/*
 * Exercises the binary form format in both directions: hand-built bytes are read into component
 * trees, and trees are written, read back and compared. Bytes composes the input, StreamOf hands
 * it to a TReader from position zero, and ReadError turns a raised filer error into its text.
 * Several tests share the form built by SampleFormBytes. Reading by class name depends on the
 * sample classes, which are registered during static initialisation. References between components
 * have tests of their own, since a name may be read before the component it stands for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "SampleClasses.h"
#include "foundation/Text.h"
#include "rtl/ClassRegistry.h"
#include "rtl/DesignSource.h"
#include "rtl/MemoryStream.h"
#include "rtl/ObjectErrors.h"
#include "rtl/Reader.h"
#include "rtl/Writer.h"

namespace lx::test {
namespace {

// Builds stored-form bytes by hand.
class Bytes {
public:
    // Each number is cut down to one byte, so type codes, characters and plain numbers can be
    // mixed in one list; anything wider has to be split by the caller.
    Bytes& Raw(std::initializer_list<int> bytes) {
        for (int b : bytes) data_.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    // Writes a length byte and the characters, without a type code, so the text may have at most
    // 255 bytes. "Left" becomes 4, 'L', 'e', 'f', 't', and an empty text is a single zero byte.
    Bytes& Str(std::string_view s) {
        data_.push_back(static_cast<std::uint8_t>(s.size()));
        data_.insert(data_.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Signature() { return Raw({'T', 'P', 'F', '0'}); }
    // Writes the name alone; exactly one value has to follow, or the reader takes the next bytes
    // for it.
    Bytes& Prop(std::string_view name) { return Str(name); }
    Bytes& Ident(std::string_view ident) { return Raw({vaIdent}).Str(ident); }
    Bytes& String(std::string_view text) { return Raw({vaString}).Str(text); }
    Bytes& Int8(int v) { return Raw({vaInt8, v & 0xFF}); }
    // The low byte goes first: 300 is 0x012C and is stored as 0x2C, 0x01.
    Bytes& Int16(int v) { return Raw({vaInt16, v & 0xFF, (v >> 8) & 0xFF}); }
    // The code of vaNull is 0, so this is the same byte as an empty Str, and a list of names ends
    // wherever a name of length zero is found.
    Bytes& End() { return Raw({vaNull}); }
    // Starts a component: class name, then component name. Its properties follow up to one End,
    // then its child components up to a second End, so even an empty component needs both.
    Bytes& Object(std::string_view cls, std::string_view name) { return Str(cls).Str(name); }

    const std::vector<std::uint8_t>& Data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

std::unique_ptr<TMemoryStream> StreamOf(const std::vector<std::uint8_t>& bytes) {
    auto stream = std::make_unique<TMemoryStream>();
    if (!bytes.empty()) stream->WriteBuffer(bytes.data(), bytes.size());
    // Writing leaves the position at the end, where a reader would find nothing.
    stream->SetPosition(0);
    return stream;
}

std::vector<std::uint8_t> BytesOf(TMemoryStream& stream) {
    // Copies from the start of the memory whatever the current position is, so a stream just
    // written needs no rewind.
    return std::vector<std::uint8_t>(stream.Memory(), stream.Memory() + stream.Size());
}

// Runs f and returns the text of the filer error it raises. Other exceptions pass through and fail
// the test, and a run without an error returns a text that equals no expected message.
template <class F>
std::u16string ReadError(F&& f) {
    try {
        f();
    } catch (const EFilerError& e) {
        return e.Message();
    }
    return u"(nothing raised)";
}

struct Registered {
    Registered() {
        RegisterSampleClasses();
    }
};
// Constructed before the tests run, so the reader can find the sample classes by the names in the
// streams.
const Registered registered;

// Sends one value of each type code through the writer and back. The first byte must be the
// expected code, the typed read must return the value and use up the stream, and SkipValue must
// reach the same end without knowing the type.
TEST(FormValues, EveryValueTypeIsWrittenAndReadBack) {
    struct Case {
        const char* what;
        TValueType expectedType;
        std::function<void(TWriter&)> write;
        std::function<void(TReader&)> readAndCheck;
    };
    // 300 characters are more than a length byte can count, which forces the long form; being
    // plain ASCII, the text needs no wide string.
    const std::u16string longAscii(300, u'x');
    const std::vector<std::uint8_t> blob = {0, 1, 2, 0xFF};
    // The writer picks the code from the value. -128, -32768 and INT32_MIN are the lowest numbers
    // of their widths and must still get the narrow code, while -5000000000 needs 64 bits.
    // WriteString likewise chooses among the short, long and wide forms, and WriteIdent gives nil
    // a code of its own.
    const Case cases[] = {
        {"null", vaNull, [](TWriter& w) { w.WriteValue(vaNull); },
         [](TReader& r) { EXPECT_EQ(r.ReadIdent(), u"Null"); }},
        {"list", vaList,
         [](TWriter& w) {
             w.WriteListBegin();
             w.WriteInteger(1);
             w.WriteString(u"a");
             w.WriteListEnd();
         },
         [](TReader& r) {
             r.ReadListBegin();
             EXPECT_EQ(r.ReadInteger(), 1);
             EXPECT_EQ(r.ReadString(), u"a");
             // EndOfList only looks at the next byte; the end mark is still there for ReadListEnd
             // to consume.
             EXPECT_TRUE(r.EndOfList());
             r.ReadListEnd();
         }},
        {"int8", vaInt8, [](TWriter& w) { w.WriteInteger(-128); },
         [](TReader& r) { EXPECT_EQ(r.ReadInteger(), -128); }},
        {"int16", vaInt16, [](TWriter& w) { w.WriteInteger(-32768); },
         [](TReader& r) { EXPECT_EQ(r.ReadInteger(), -32768); }},
        {"int32", vaInt32, [](TWriter& w) { w.WriteInteger(INT32_MIN); },
         [](TReader& r) { EXPECT_EQ(r.ReadInteger(), INT32_MIN); }},
        {"extended", vaExtended, [](TWriter& w) { w.WriteFloat(-1234.5678); },
         [](TReader& r) { EXPECT_EQ(r.ReadFloat(), -1234.5678); }},
        {"short string", vaString, [](TWriter& w) { w.WriteString(u"Caption"); },
         [](TReader& r) { EXPECT_EQ(r.ReadString(), u"Caption"); }},
        {"identifier", vaIdent, [](TWriter& w) { w.WriteIdent(u"clRed"); },
         [](TReader& r) { EXPECT_EQ(r.ReadIdent(), u"clRed"); }},
        {"false", vaFalse, [](TWriter& w) { w.WriteBoolean(false); },
         [](TReader& r) { EXPECT_FALSE(r.ReadBoolean()); }},
        {"true", vaTrue, [](TWriter& w) { w.WriteBoolean(true); }, [](TReader& r) { EXPECT_TRUE(r.ReadBoolean()); }},
        {"binary", vaBinary, [&](TWriter& w) { w.WriteBinary(blob.data(), blob.size()); },
         [&](TReader& r) { EXPECT_EQ(r.ReadBinary(), blob); }},
        {"set", vaSet,
         [](TWriter& w) {
             w.WriteSet({u"ssBold", u"ssItalic"});
         },
         [](TReader& r) {
             EXPECT_EQ(r.ReadSetNames(), (std::vector<std::u16string>{u"ssBold", u"ssItalic"}));
         }},
        {"long string", vaLString, [&](TWriter& w) { w.WriteString(longAscii); },
         [&](TReader& r) { EXPECT_EQ(r.ReadString(), longAscii); }},
        {"nil", vaNil, [](TWriter& w) { w.WriteIdent(u"nil"); }, [](TReader& r) { EXPECT_EQ(r.ReadIdent(), u"nil"); }},
        {"collection", vaCollection,
         [](TWriter& w) {
             w.WriteValue(vaCollection);
             w.WriteListBegin();
             w.WriteStr(u"Value");
             w.WriteInteger(3);
             // The first end closes the properties of the item, the second closes the collection.
             w.WriteListEnd();
             w.WriteListEnd();
         },
         [](TReader& r) {
             TOwnedCollection items(nullptr, TSampleItem::StaticClass());
             // ReadCollection starts at the items, so the type code has to be consumed first.
             r.CheckValue(vaCollection);
             r.ReadCollection(items);
             ASSERT_EQ(items.Count(), 1);
             EXPECT_EQ(static_cast<TSampleItem*>(items.Items(0))->Value, 3);
         }},
        {"single", vaSingle, [](TWriter& w) { w.WriteSingle(1.5f); },
         [](TReader& r) { EXPECT_EQ(r.ReadSingle(), 1.5f); }},
        {"currency", vaCurrency, [](TWriter& w) { w.WriteCurrency(12.3456); },
         [](TReader& r) { EXPECT_EQ(r.ReadCurrency(), 12.3456); }},
        {"date", vaDate, [](TWriter& w) { w.WriteDate(45000.25); },
         [](TReader& r) { EXPECT_EQ(r.ReadDate(), 45000.25); }},
        {"wide string", vaWString, [](TWriter& w) { w.WriteString(u"Technik \u4e2d\u6587"); },
         [](TReader& r) { EXPECT_EQ(r.ReadString(), u"Technik \u4e2d\u6587"); }},
        {"int64", vaInt64, [](TWriter& w) { w.WriteInteger(INT64_C(-5000000000)); },
         [](TReader& r) { EXPECT_EQ(r.ReadInt64(), INT64_C(-5000000000)); }},
        {"utf-8 string", vaUTF8String, [](TWriter& w) { w.WriteUTF8String(u"\u00e9t\u00e9"); },
         [](TReader& r) { EXPECT_EQ(r.ReadString(), u"\u00e9t\u00e9"); }},
        {"double", vaDouble, [](TWriter& w) { w.WriteDouble(0.1); },
         [](TReader& r) { EXPECT_EQ(r.ReadDouble(), 0.1); }},
    };
    int expectedCode = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expectedType, expectedCode++);  // the table covers the codes in order
        TMemoryStream stream;
        TWriter writer(stream);
        c.write(writer);
        // Stops here on an empty stream, whose first byte could not be looked at below.
        ASSERT_GT(stream.Size(), 0);
        EXPECT_EQ(stream.Memory()[0], c.expectedType);
        stream.SetPosition(0);
        TReader reader(stream);
        c.readAndCheck(reader);
        EXPECT_EQ(stream.Position(), stream.Size());  // everything written was read
        stream.SetPosition(0);
        // A second reader on the same bytes starts without anything the first one may have
        // buffered.
        TReader skipper(stream);
        skipper.SkipValue();
        EXPECT_EQ(stream.Position(), stream.Size());  // and can be skipped whole
    }
    // Codes 0 to 21 make 22 cases; a code added to the format must get a row in its numeric place.
    EXPECT_EQ(expectedCode, 22);
}

// Converts doubles to the ten-byte extended form and back, including the smallest and largest
// magnitudes, both infinities and NaN.
TEST(FormValues, ExtendedFloatsKeepTheirValue) {
    for (double v :
         {0.0, -0.0, 1.0, -2.5, 1e-300, 4.9e-324, 1.7976931348623157e308, double(INFINITY), -double(INFINITY)}) {
        std::uint8_t b[10];
        DoubleToExtended(v, b);
        EXPECT_EQ(ExtendedToDouble(b), v);
        // 0.0 and -0.0 compare equal, so the sign has to be checked separately.
        EXPECT_EQ(std::signbit(ExtendedToDouble(b)), std::signbit(v));
    }
    std::uint8_t b[10];
    DoubleToExtended(1.0, b);  // 1.0 is mantissa 0x8000000000000000, exponent 0x3FFF
    // Lowest byte first: eight bytes of mantissa, with the 0x80 at the end, then the exponent as
    // 0xFF, 0x3F.
    const std::uint8_t one[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(std::memcmp(b, one, 10), 0);
    DoubleToExtended(NAN, b);
    // NaN is unequal to itself, so it cannot go through the comparison in the loop.
    EXPECT_TRUE(std::isnan(ExtendedToDouble(b)));
}

// The form most tests read: a form with nested, enumerated, set, event and reference properties, a child control
// that is referenced before it is read, and a list component with a collection (one item with an order index),
// a string list and binary data.
Bytes SampleFormBytes() {
    Bytes b;
    b.Signature().Object("TSampleForm", "Form1");
    b.Prop("Left").Int16(300);
    b.Prop("Caption").String("Hello");
    b.Prop("Color").Ident("clRed");
    b.Prop("Align").Ident("saClient");
    b.Prop("Visible").Raw({vaFalse});
    b.Prop("Font.Name").String("Arial");
    // A set is a run of element names closed by an empty one.
    b.Prop("Font.Style").Raw({vaSet}).Str("ssBold").Str("ssStrikeOut").Str("");
    b.Prop("Font.Color").Int8(5);
    b.Prop("Cursor").Ident("crHandPoint");
    b.Prop("Buddy").Ident("btnOk");
    b.Prop("OnClick").Ident("ButtonClick");
    // Ends the form's own properties; the components up to the last End of this function are its
    // children.
    b.End();
    // The first End closes the properties of btnOk, the second its empty list of children.
    b.Object("TSampleControl", "btnOk").Prop("Caption").String("OK").Prop("Buddy").Ident("Owner").End().End();
    b.Object("TSampleList", "List1");
    b.Prop("Items").Raw({vaCollection});
    b.Raw({vaList}).Prop("Caption").String("first").Prop("Value").Int8(1).End();
    // The 7 in front of the list mark is the order index. The first item has none, and both
    // spellings must yield an item.
    b.Int8(7).Raw({vaList}).Prop("Caption").String("second").End();
    b.End();
    b.Prop("Lines.Strings").Raw({vaList}).String("one").String("two").End();
    // The three data bytes are preceded by their count as four bytes, lowest first: 3, 0, 0, 0.
    b.Prop("Data").Raw({vaBinary, 3, 0, 0, 0, 0xDE, 0xAD, 0xBE});
    // Closes the properties and the empty child list of List1; the End below closes the children
    // of the form.
    b.End().End();
    b.End();
    return b;
}

// Reads the sample form into an object that already exists and checks each kind of property, the
// child components and the references between them.
TEST(FormReader, HandBuiltStreamIsReadIntoAnExistingRoot) {
    TSampleForm form(nullptr);
    auto stream = StreamOf(SampleFormBytes().Data());
    TReader reader(*stream);
    reader.ReadRootComponent(form);
    // The reader must stop exactly behind the final end mark; a miscounted End would show here.
    EXPECT_EQ(stream->Position(), stream->Size());

    EXPECT_EQ(form.Name(), u"Form1");
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Caption(), u"Hello");
    EXPECT_EQ(form.Color(), clRed);
    EXPECT_EQ(form.Align(), saClient);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Font()->Name(), u"Arial");
    EXPECT_EQ(form.Font()->Style(), (TSampleStyles{ssBold, ssStrikeOut}));
    EXPECT_EQ(form.Font()->Color(), 5);
    EXPECT_EQ(form.Cursor(), crHandPoint);
    // Both state flags are set only while loading and have to be gone afterwards, for the children
    // too.
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(csReading));

    ASSERT_EQ(form.ComponentCount(), 2);
    auto* ok = dynamic_cast<TSampleControl*>(form.FindComponent(u"btnOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(form.btnOk, ok);    // the published field follows the component read
    EXPECT_EQ(form.Buddy, ok);    // a reference to a component read later
    EXPECT_EQ(ok->Buddy, &form);  // "Owner" is the root
    EXPECT_EQ(ok->Caption(), u"OK");
    EXPECT_FALSE(ok->ComponentState().Contains(csLoading));

    // Calling the event proves that the method name was bound to this very form, whose click
    // counter rises.
    form.OnClick(&form);
    EXPECT_EQ(form.clicks, 1);

    auto* list = dynamic_cast<TSampleList*>(form.FindComponent(u"List1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(static_cast<TSampleItem*>(list->Items()->Items(0))->Caption, u"first");
    EXPECT_EQ(static_cast<TSampleItem*>(list->Items()->Items(0))->Value, 1);
    EXPECT_EQ(static_cast<TSampleItem*>(list->Items()->Items(1))->Caption, u"second");
    // Each line gets a line break, the last one included.
    EXPECT_EQ(list->Lines()->Text(), u"one\r\ntwo\r\n");
    EXPECT_EQ(list->Data, (std::vector<std::uint8_t>{0xDE, 0xAD, 0xBE}));
}

TEST(FormReader, NewRootIsMadeByRegisteredClass) {
    auto stream = StreamOf(SampleFormBytes().Data());
    TReader reader(*stream);
    // Without a root to fill, the reader creates one from the class name in the stream, and the
    // caller owns the result.
    std::unique_ptr<TComponent> root = reader.ReadRootComponent();
    ASSERT_EQ(root->ClassType(), TSampleForm::StaticClass());
    EXPECT_EQ(root->Name(), u"Form1");
    EXPECT_EQ(root->ComponentCount(), 2);
}

TEST(FormWriter, TreeRoundTripsAndWritesTheSameBytesAgain) {
    TSampleForm form(nullptr);
    {
        auto stream = StreamOf(SampleFormBytes().Data());
        TReader reader(*stream);
        reader.ReadRootComponent(form);
    }
    // These properties are not in the hand-built bytes; they add floating, 64-bit, non-ASCII
    // character and variant values to the round trip. 1 << 40 does not fit 32 bits, so a narrowing
    // on the way would lose it.
    form.Ratio = 2.25;
    form.Scale = 0.5f;
    form.Big = INT64_C(1) << 40;
    form.Accel = u'\u00e9';
    form.Extra = std::u16string(u"v");
    TMemoryStream first;
    TWriter(first).WriteRootComponent(form);

    TSampleForm copy(nullptr);
    // The stream was just written and stands at its end.
    first.SetPosition(0);
    TReader(first).ReadRootComponent(copy);
    EXPECT_EQ(copy.Left(), 300);
    EXPECT_EQ(copy.Font()->Style(), (TSampleStyles{ssBold, ssStrikeOut}));
    EXPECT_EQ(copy.Buddy, copy.FindComponent(u"btnOk"));
    EXPECT_EQ(copy.Ratio, 2.25);
    EXPECT_EQ(copy.Scale, 0.5f);
    EXPECT_EQ(copy.Big, INT64_C(1) << 40);
    EXPECT_EQ(copy.Accel, u'\u00e9');
    EXPECT_EQ(std::get<std::u16string>(copy.Extra), u"v");
    // The event must be bound to the copy; a method still pointing at the first form would act on
    // the wrong object.
    EXPECT_EQ(copy.OnClick.Method(), MakeMethod<&TSampleForm::ButtonClick>(&copy));
    auto* list = dynamic_cast<TSampleList*>(copy.FindComponent(u"List1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(list->Lines()->Count(), 2);
    EXPECT_EQ(list->Data.size(), 3u);

    TMemoryStream second;
    TWriter(second).WriteRootComponent(copy);
    // Equal bytes cover the written properties and their order together, including those not
    // compared one by one above.
    EXPECT_EQ(BytesOf(first), BytesOf(second));
}

// Writes an almost untouched form and collects the property names found in the stream, so that
// both missing and surplus properties are noticed.
TEST(FormWriter, DefaultsUnstoredAndReadOnlyPropertiesAreLeftOut) {
    TSampleForm form(nullptr);
    form.SetName(u"Form1");
    form.SetCaption(u"default");  // the stored rule says no
    form.SetWidth(75);            // the form's default is 300
    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(form);
    stream.SetPosition(0);
    TReader reader(stream);
    // The header is consumed by hand in its stored order, signature, class and name, which leaves
    // the reader at the first property.
    reader.ReadSignature();
    EXPECT_EQ(reader.ReadStr(), u"TSampleForm");
    EXPECT_EQ(reader.ReadStr(), u"Form1");
    std::vector<std::u16string> names;
    while (!reader.EndOfList()) {
        names.push_back(reader.ReadStr());
        // Steps over the value whatever its type, so that the next string read is a property name
        // again.
        reader.SkipValue();
    }
    // Properties without a default (Left, the characters) are always written, nested ones with their path;
    // Name goes in the object header.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Left", u"Width", u"Font.Name", u"Accel", u"AnsiAccel"}));
}

// Feeds the reader one damaged or unsuitable stream per case and compares the whole message.
// Errors raised while a property is read carry its path, as in "Error reading Form1.Font.Size2: ";
// errors outside a property, such as an unknown class or a stream that ends where a name is due,
// come without it.
TEST(FormReader, ErrorTexts) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string message;
    };
    auto form = [] { return Bytes().Signature().Object("TSampleForm", "Form1"); };
    // The truncated string announces 10 characters and has 2. The huge one announces 0x7FFFFFFF,
    // lowest byte first, and must end in the same read error. Type code 22 is the first one past
    // the known range.
    const Case cases[] = {
        {"unknown property", form().Prop("Foo").Int8(1).End().End(),
         u"Error reading Form1.Foo: Property Foo does not exist"},
        {"unknown nested property", form().Prop("Font.Size2").Int8(1).End().End(),
         u"Error reading Form1.Font.Size2: Property Size2 does not exist"},
        {"path through a plain value", form().Prop("Left.X").Int8(1).End().End(),
         u"Error reading Form1.Left.X: Property Left does not exist"},
        {"unknown enumeration value", form().Prop("Align").Ident("saMiddle").End().End(),
         u"Error reading Form1.Align: Invalid property value"},
        {"unknown set element", form().Prop("Options").Raw({vaSet}).Str("ssNone").Str("").End().End(),
         u"Error reading Form1.Options: Invalid property value"},
        {"unknown colour name", form().Prop("Color").Ident("clBlurple").End().End(),
         u"Error reading Form1.Color: Invalid property value"},
        {"string for an integer", form().Prop("Left").String("12").End().End(),
         u"Error reading Form1.Left: Invalid property value"},
        {"unknown method", form().Prop("OnClick").Ident("Missing").End().End(),
         u"Error reading Form1.OnClick: Invalid property value"},
        {"method of another signature", form().Prop("OnClick").Ident("WrongSignature").End().End(),
         u"Error reading Form1.OnClick: Invalid property value"},
        {"read-only property", form().Prop("ReadOnlyCount").Int8(1).End().End(),
         u"Error reading Form1.ReadOnlyCount: Property is read-only"},
        {"unknown class", form().End().Object("TNope", "X").End().End().End(), u"Class TNope not found"},
        {"class that is no component", form().End().Object("TSampleFont", "X").End().End().End(),
         u"Class TSampleFont not found"},
        {"bad signature", Bytes().Raw({'T', 'P', 'F', '1'}), u"Invalid stream format"},
        {"truncated value", form().Prop("Caption").Raw({vaString, 10}).Raw({'a', 'b'}),
         u"Error reading Form1.Caption: Stream read error"},
        {"truncated object", form().Prop("Left").Int8(1), u"Stream read error"},
        {"value type above 21", form().Prop("Left").Raw({22}), u"Error reading Form1.Left: Invalid value type 22"},
        {"huge length", form().Prop("Caption").Raw({vaLString, 0xFF, 0xFF, 0xFF, 0x7F}),
         u"Error reading Form1.Caption: Stream read error"},
        {"missing ancestor", form().End().Raw({0xF1}).Object("TSampleControl", "Gone").End().End().End(),
         u"Ancestor for 'Gone' not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each case, since a failed read may leave the form partly filled.
        TSampleForm root(nullptr);
        auto stream = StreamOf(c.bytes.Data());
        EXPECT_EQ(ReadError([&] { TReader(*stream).ReadRootComponent(root); }), c.message);
    }
}

TEST(FormReader, AcceptedErrorsGoOnWithTheNextProperty) {
    Bytes b;
    b.Signature().Object("TSampleForm", "Form1");
    // The value of the unknown property is a whole list, which the reader must skip to its end to
    // find the next property name.
    b.Prop("Foo").Raw({vaList}).String("x").End();
    b.Prop("Align").Ident("saMiddle");
    b.Prop("Left").Int8(9);
    b.End().End();
    TSampleForm form(nullptr);
    auto stream = StreamOf(b.Data());
    TReader reader(*stream);
    std::vector<std::u16string> errors;
    reader.OnError = [&](TReader&, const std::u16string& message, bool& handled) {
        errors.push_back(message);
        // Without this the error would be raised and the read would end at the first bad property,
        // as in the cases above.
        handled = true;
    };
    reader.ReadRootComponent(form);
    EXPECT_EQ(errors, (std::vector<std::u16string>{u"Error reading Form1.Foo: Property Foo does not exist",
                                                   u"Error reading Form1.Align: Invalid property value"}));
    // Left stands behind both bad properties, so its value shows that the reader kept its place in
    // the stream.
    EXPECT_EQ(form.Left(), 9);
}

TEST(FormReader, NestingIsLimited) {
    // Components nested 100 deep are read; one more level is a damaged stream.
    auto nested = [](int depth) {
        Bytes b;
        b.Signature().Object("TSampleForm", "Form1").End();
        // Each level is a header with an empty property list whose child list stays open; the next
        // loop closes these from the inside out, and the last End closes the root's.
        for (int i = 0; i < depth; ++i) b.Object("TSampleForm", "").End();
        for (int i = 0; i < depth; ++i) b.End();
        b.End();
        return b;
    };
    {
        TSampleForm form(nullptr);
        // The root is not counted: 100 components below it are accepted, and 101 are refused
        // further down.
        auto stream = StreamOf(nested(100).Data());
        EXPECT_NO_THROW(TReader(*stream).ReadRootComponent(form));
    }
    TSampleForm form(nullptr);
    auto stream = StreamOf(nested(101).Data());
    EXPECT_EQ(ReadError([&] { TReader(*stream).ReadRootComponent(form); }), u"Invalid stream format");
}

TEST(FormReader, ReferencesToUnknownOrOtherRootsWaitOrStayEmpty) {
    TSampleForm other(nullptr);
    other.SetName(u"Other");
    auto* target = new TSampleControl(&other);
    target->SetName(u"Target");
    TComponent* otherRoot = nullptr;
    // The finder looks at otherRoot at the time of each call. While that is null the root counts
    // as not loaded, and setting it later makes the root appear.
    RegisterFindGlobalComponent([&](std::u16string_view name) -> TComponent* {
        return otherRoot && SameText(otherRoot->Name(), name) ? otherRoot : nullptr;
    });

    Bytes b;
    // The part before the dot names another root, the part after it a component of that root.
    b.Signature().Object("TSampleForm", "Form1").Prop("Buddy").Ident("Other.Target").End();
    b.Object("TSampleControl", "c1").Prop("Buddy").Ident("Nobody").End().End();
    b.End();
    TSampleForm form(nullptr);
    auto stream = StreamOf(b.Data());
    TReader(*stream).ReadRootComponent(form);
    EXPECT_EQ(form.Buddy, nullptr);  // waits for the root named Other
    EXPECT_EQ(dynamic_cast<TSampleControl*>(form.FindComponent(u"c1"))->Buddy, nullptr);

    otherRoot = &other;
    // Tries the waiting references again; this time the finder knows the root, and Target is found
    // among its components.
    GlobalFixupReferences();
    EXPECT_EQ(form.Buddy, target);
    // Once resolved it is gone from the waiting list.
    form.Buddy = nullptr;
    // Buddy was cleared by hand, so a reference still on the list would set it again here.
    GlobalFixupReferences();
    EXPECT_EQ(form.Buddy, nullptr);
    // The finder holds references to local variables of this test and must be removed before they
    // go out of scope.
    RegisterFindGlobalComponent(nullptr);
}

TEST(FormReader, LastReferenceToAPropertyWins) {
    // The same property named twice in one load: the name read last is the one set, whichever of the two
    // components is read first and whether or not the last name is found at all.
    struct Case {
        const char* first;
        const char* last;
        const char16_t* expected;  // null: no component
    };
    const Case cases[] = {
        {"c1", "c2", u"c2"},
        {"c2", "c1", u"c1"},
        {"Nobody", "c2", u"c2"},
        {"c1", "Nobody", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.last);
        Bytes b;
        // Both names are read before either component exists, so neither can be resolved on the
        // spot.
        b.Signature().Object("TSampleForm", "Form1").Prop("Buddy").Ident(c.first).Prop("Buddy").Ident(c.last).End();
        b.Object("TSampleControl", "c1").End().End();
        b.Object("TSampleControl", "c2").End().End();
        b.End();
        TSampleForm form(nullptr);
        auto stream = StreamOf(b.Data());
        TReader(*stream).ReadRootComponent(form);
        // For "c1 then Nobody" the result is null although c1 exists: the later name replaces the
        // earlier one instead of falling back to it.
        EXPECT_EQ(form.Buddy, c.expected ? form.FindComponent(c.expected) : nullptr);
    }
    // A component read again later in the same stream (an inherited entry) names another one: before c2 is read
    // c1 refers to it, after it c1 refers to the form.
    Bytes b;
    b.Signature().Object("TSampleForm", "Form1").End();
    b.Object("TSampleControl", "c1").Prop("Buddy").Ident("c2").End().End();
    b.Object("TSampleControl", "c2").End().End();
    // The leading byte marks an entry for a component that is already there, so c1 is looked up
    // and filled again rather than created a second time. Its older reference to c2 must not
    // overwrite the new one.
    b.Raw({0xF1}).Object("TSampleControl", "c1").Prop("Buddy").Ident("Owner").End().End();
    b.End();
    TSampleForm form(nullptr);
    auto stream = StreamOf(b.Data());
    TReader(*stream).ReadRootComponent(form);
    EXPECT_EQ(dynamic_cast<TSampleControl*>(form.FindComponent(u"c1"))->Buddy, &form);
}

// The chain leaves out the stop class and lists the rest from the most basic class to the given
// one. It is empty when both are the same or when the stop class is not an ancestor.
TEST(DesignSource, ClassChainRunsFromBelowTheStopClassDownToTheRoots) {
    const TClass form = TSampleForm::StaticClass();
    const TClass control = TSampleControl::StaticClass();
    EXPECT_EQ(DesignClassChain(form, TComponent::StaticClass()), (std::vector<TClass>{control, form}));
    EXPECT_EQ(DesignClassChain(form, control), std::vector<TClass>{form});
    EXPECT_TRUE(DesignClassChain(form, form).empty());
    EXPECT_TRUE(DesignClassChain(control, form).empty());  // the stop class is no ancestor
    EXPECT_TRUE(DesignClassChain(form, TSampleList::StaticClass()).empty());
}

// A reader of another format replaces the per-component data step and keeps the rest.
class TCountingReader : public TReader {
public:
    using TReader::TReader;
    std::vector<std::u16string> steps;
    // Notes the name before the inherited step runs, so a component is listed ahead of those read
    // inside that step. The name is already set here, having come from the header.
    void ReadData(TComponent& instance) override {
        steps.push_back(instance.Name());
        // The inherited step has to be called, since it reads the actual data and moves the stream
        // on.
        TReader::ReadData(instance);
    }
};

TEST(FormReader, DataStepIsAVirtualHook) {
    TSampleForm form(nullptr);
    auto stream = StreamOf(SampleFormBytes().Data());
    TCountingReader reader(*stream);
    reader.ReadRootComponent(form);
    // One call for the root and one for each child, in stream order, so an override sees every
    // component of the form.
    EXPECT_EQ(reader.steps, (std::vector<std::u16string>{u"Form1", u"btnOk", u"List1"}));
}

}  // namespace
}  // namespace lx::test
