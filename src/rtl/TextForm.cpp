/*
 * Converts stored component forms between their binary encoding and an editable text notation, in
 * both directions. Going to text, a recursive walk pulls names, values and list ends from the
 * value reader and appends to one growing string. Going to binary, a lexer cuts the text into
 * tokens and a recursive descent parser with one token of lookahead passes each construct to the
 * writer as it is recognised. The two halves share no state but must agree on the notation, so a
 * change to number suffixes, quoting or brackets on one side needs its counterpart on the other.
 * Both limit nesting depth, and both give up with an exception at the first error.
 */
#include "rtl/TextForm.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "rtl/ValueReader.h"
#include "rtl/Writer.h"

namespace lx {

namespace {

// Deeper nesting than any real form has is taken as damaged input.
constexpr int kMaxNesting = 100;

// Binary to text.

class TextOut {
public:
    // The reader is held by reference, so it must outlive this object.
    explicit TextOut(TValueReader& reader) : reader_(reader) {}

    // Good for one call: the finished text is moved out of the member, which a plain return would
    // copy. The signature has to be consumed before the root object, whose prefix follows it
    // directly.
    std::u16string Convert() {
        reader_.ReadSignature();
        Object(0);
        return std::move(text_);
    }

private:
    void Line(int indent, std::u16string_view text) {
        text_.append(std::size_t(indent), u' ');
        text_ += text;
        text_ += u"\r\n";
    }

    // Reads one object in stored order: prefix, class name, object name, properties up to a list
    // end, then child objects up to a second list end. EndOfList only tests for the marker, so
    // each loop needs its ReadListEnd, or the children would be looked for at the wrong place.
    void Object(int indent) {
        // Each object level indents by two, so half the indentation is the object depth. The limit
        // stops damaged input from driving the recursion until the stack runs out.
        if (indent / 2 > kMaxNesting) throw EReadError(SInvalidImage);
        TFilerFlags flags;
        int childPos = 0;
        reader_.ReadPrefix(flags, childPos);
        const std::u16string className = reader_.ReadStr();
        const std::u16string name = reader_.ReadStr();
        // The text has room for one leading keyword, so inherited wins if both flags are set.
        std::u16string head = flags.Contains(ffInherited) ? u"inherited "
                              : flags.Contains(ffInline)  ? u"inline "
                                                          : u"object ";
        // An unnamed object shows its class alone. With name Button1, class TButton and child
        // position 2 the line reads "object Button1: TButton [2]"; without a name it reads "object
        // TButton [2]".
        if (!name.empty()) head += name + u": ";
        head += className;
        if (flags.Contains(ffChildPos)) head.append(u" [").append(IntToStr(childPos)).append(u"]");
        Line(indent, head);
        while (!reader_.EndOfList()) Property(indent + 2);
        reader_.ReadListEnd();
        while (!reader_.EndOfList()) Object(indent + 2);
        reader_.ReadListEnd();
        Line(indent, u"end");
    }

    // Appends the line piecemeal instead of through Line, because Value may itself spread over
    // several lines. The indentation is passed on so that those lines can be set deeper than the
    // name.
    void Property(int indent) {
        const std::u16string name = reader_.ReadStr();
        text_.append(std::size_t(indent), u' ');
        text_ += name + u" = ";
        Value(indent);
        text_ += u"\r\n";
    }

    // Appends the type letter that lets the parser choose the same stored float type again; a
    // suffix of 0 means no letter, which stands for the extended type.
    static std::u16string Float(double value, char16_t suffix) {
        std::u16string text = FloatToText(value, -1);
        // A whole number must still look like a float: 5 as a single becomes "5.0s". Plain "5"
        // would be read back as an integer, and "5s" as the integer 5 followed by an identifier.
        if (text.find_first_of(u".eEIN") == std::u16string::npos) text += u".0";
        if (suffix) text += suffix;
        return text;
    }

    // Printable ASCII goes inside quotes with the quote itself doubled, and every other UTF-16
    // unit becomes # and its decimal code outside them. So a, CR, b gives 'a'#13'b'. A character
    // beyond the basic plane comes out as two codes, U+1F600 as #55357#56832, which the lexer puts
    // back as the same two units.
    static std::u16string Quoted(std::u16string_view s) {
        // Without this an empty string would produce no characters at all, and the parser would
        // find no value after the equals sign.
        if (s.empty()) return u"''";
        std::u16string out;
        bool inQuote = false;
        for (char16_t c : s) {
            if (c >= 32 && c < 127) {
                if (!inQuote) out += u'\'';
                inQuote = true;
                out += c;
                if (c == u'\'') out += u'\'';
            } else {
                if (inQuote) out += u'\'';
                inQuote = false;
                out += u'#';
                out += IntToStr(c);
            }
        }
        if (inQuote) out += u'\'';
        return out;
    }

    // Writes the value after "name = " (or as a list entry); nested lines get deeper indentation.
    void Value(int indent) {
        // Counts nested values separately from nested objects, which are limited by their
        // indentation. A collection item adds to the count through Property, which calls back into
        // here. The count is not restored on the throw, since the conversion ends there.
        if (++depth_ > kMaxNesting) throw EReadError(SInvalidImage);
        // NextValue looks at the type marker without consuming it, so the typed read in each
        // branch still finds it. The list and collection branches have no such read and take the
        // marker off with ReadValue.
        switch (reader_.NextValue()) {
            case vaList: {
                reader_.ReadValue();
                text_ += u"(";
                while (!reader_.EndOfList()) {
                    text_ += u"\r\n";
                    text_.append(std::size_t(indent + 2), u' ');
                    Value(indent + 2);
                }
                reader_.ReadListEnd();
                // The bracket closes on the line of the last entry, and an empty list is written
                // as "()".
                text_ += u")";
                break;
            }
            case vaInt8:
            case vaInt16:
            case vaInt32:
            case vaInt64:
                // The stored width is not kept in the text; the parser hands the number to
                // WriteInteger whatever size it had here.
                text_ += IntToStr(reader_.ReadInt64());
                break;
            case vaExtended:
                // The letters used from here on, s, c, d, r or none, are the ones FloatValue
                // switches on when the text is read back.
                text_ += Float(reader_.ReadFloat(), 0);
                break;
            case vaSingle:
                text_ += Float(reader_.ReadSingle(), u's');
                break;
            case vaCurrency:
                text_ += Float(reader_.ReadCurrency(), u'c');
                break;
            case vaDate:
                text_ += Float(reader_.ReadDate(), u'd');
                break;
            case vaDouble:
                text_ += Float(reader_.ReadDouble(), u'r');
                break;
            case vaString:
            case vaLString:
            case vaWString:
            case vaUTF8String:
                // All string encodings merge into one quoted form, so the text does not tell which
                // of them was stored.
                text_ += Quoted(reader_.ReadString());
                break;
            case vaIdent:
            case vaFalse:
            case vaTrue:
            case vaNil:
            case vaNull:
                text_ += reader_.ReadIdent();
                break;
            case vaBinary: {
                const std::vector<std::uint8_t> bytes = reader_.ReadBinary();
                text_ += u"{";
                for (std::size_t i = 0; i < bytes.size(); ++i) {
                    // Long data is broken into lines of 32 bytes, starting on a fresh line: 40
                    // bytes give a line of 32 and one of 8. Up to 32 bytes stay on the line of the
                    // opening brace.
                    if (i % 32 == 0 && bytes.size() > 32) {
                        text_ += u"\r\n";
                        text_.append(std::size_t(indent + 2), u' ');
                    }
                    text_ += IntToHex(bytes[i], 2);
                }
                text_ += u"}";
                break;
            }
            case vaSet: {
                text_ += u"[";
                bool first = true;
                for (const std::u16string& name : reader_.ReadSetNames()) {
                    if (!first) text_ += u", ";
                    first = false;
                    text_ += name;
                }
                text_ += u"]";
                break;
            }
            case vaCollection: {
                reader_.ReadValue();
                text_ += u"<";
                while (!reader_.EndOfList()) {
                    text_ += u"\r\n";
                    text_.append(std::size_t(indent + 2), u' ');
                    text_ += u"item";
                    const TValueType v = reader_.NextValue();
                    // The index before an item is optional. An item without one starts directly
                    // with its list marker, so the type has to be looked at before an integer is
                    // read.
                    if (v == vaInt8 || v == vaInt16 || v == vaInt32)
                        text_.append(u" [").append(IntToStr(reader_.ReadInteger())).append(u"]");
                    text_ += u"\r\n";
                    reader_.ReadListBegin();
                    while (!reader_.EndOfList()) Property(indent + 4);
                    reader_.ReadListEnd();
                    text_.append(std::size_t(indent + 2), u' ');
                    text_ += u"end";
                }
                reader_.ReadListEnd();
                text_ += u">";
                break;
            }
        }
        --depth_;
    }

    TValueReader& reader_;
    std::u16string text_;
    int depth_ = 0;
};

// Text to binary.

enum class Tok { End, Ident, Integer, Float, String, Symbol };

// The line and column are those of the token's first character, counted from 1, and are what error
// messages report. A default token is the end of the text.
struct Token {
    Tok kind = Tok::End;
    std::u16string text;  // identifier, string value, symbol, or number text
    int line = 1;
    int column = 1;
};

// Cuts the text into tokens on demand and keeps the position for messages. It holds only a view,
// so the caller's text must stay alive while it is in use.
class Lexer {
public:
    explicit Lexer(std::u16string_view text) : text_(text) {}

    // Returns the next token, and an End token again and again once the text is used up.
    // Identifiers take in dots, so a name such as Font.Size is a single token.
    Token Next() {
        SkipBlanks();
        Token t;
        t.line = line_;
        t.column = column_;
        if (pos_ >= text_.size()) return t;
        const char16_t c = text_[pos_];
        if (IsIdentStart(c)) {
            t.kind = Tok::Ident;
            while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == u'.')) t.text += Take();
            return t;
        }
        // A sign belongs to a number only when a digit or $ follows at once. Otherwise it falls
        // through to a symbol, which is how the + between two strings reaches the parser.
        if (IsDigit(c) || c == u'$' ||
            ((c == u'-' || c == u'+') && pos_ + 1 < text_.size() &&
             (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == u'$'))) {
            return Number(t);
        }
        if (c == u'\'' || c == u'#') return String(t);
        t.kind = Tok::Symbol;
        t.text = std::u16string(1, Take());
        return t;
    }

    [[noreturn]] static void Fail(const Token& at, std::u16string_view message) {
        throw EParserError(Format(u"Line %d, column %d: %s", {at.line, at.column, message}));
    }

    // Hexadecimal digits up to "}" for binary values, blanks and line breaks skipped.
    std::vector<std::uint8_t> HexUntilBrace(const Token& open) {
        std::vector<std::uint8_t> bytes;
        // Holds the first digit of a pair until the second arrives, -1 meaning none is pending. It
        // survives blanks and line breaks, so "4" and "1" on different lines still make the byte
        // 0x41 (4 * 16 + 1).
        int half = -1;
        while (true) {
            SkipBlanks();
            if (pos_ >= text_.size()) Fail(open, u"'}' expected");
            const char16_t c = text_[pos_];
            if (c == u'}') {
                if (half >= 0) Fail(open, u"Odd number of hexadecimal digits");
                Take();
                return bytes;
            }
            const int digit = HexDigit(c);
            if (digit < 0) {
                // Reports the offending character itself, while the other two failures point to
                // the opening brace.
                Token here{Tok::Symbol, u"", line_, column_};
                Fail(here, u"Hexadecimal digit expected");
            }
            Take();
            if (half < 0) {
                half = digit;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(half * 16 + digit));
                half = -1;
            }
        }
    }

private:
    static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool IsIdentStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
    static bool IsIdentChar(char16_t c) { return IsIdentStart(c) || IsDigit(c); }
    static int HexDigit(char16_t c) {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    }

    // Consumes one character and must not be called at the end of the text. All movement goes
    // through here, because otherwise the line and column would drift from the position. Lines
    // advance on LF alone, so CR LF counts once.
    char16_t Take() {
        const char16_t c = text_[pos_++];
        if (c == u'\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        return c;
    }

    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char16_t c = text_[pos_];
            // Control characters count as blanks, and so does a byte order mark, wherever it
            // stands between tokens.
            if (c <= u' ' || c == 0xFEFF) {
                Take();
            } else if (c == u'/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'/') {
                while (pos_ < text_.size() && text_[pos_] != u'\n') Take();
            } else {
                break;
            }
        }
    }

    // Collects the characters of a number without computing it; range and form are checked when
    // the parser converts the text. A point or an exponent turns the kind from integer to float.
    // Something like 1.2.3 is therefore accepted here as one float token and refused later by
    // FloatValue.
    Token Number(Token t) {
        if (text_[pos_] == u'-' || text_[pos_] == u'+') t.text += Take();
        if (pos_ < text_.size() && text_[pos_] == u'$') {
            t.text += Take();
            while (pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) t.text += Take();
            t.kind = Tok::Integer;
            return t;
        }
        t.kind = Tok::Integer;
        while (pos_ < text_.size()) {
            const char16_t c = text_[pos_];
            if (IsDigit(c)) {
                t.text += Take();
            } else if (c == u'.' ||
                       ((c == u'e' || c == u'E') && pos_ + 1 < text_.size() &&
                        (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == u'-' || text_[pos_ + 1] == u'+'))) {
                t.kind = Tok::Float;
                t.text += Take();
                // Reading the character after the e is within bounds, because the condition above
                // has already required one to be there.
                if ((c == u'e' || c == u'E') && (text_[pos_] == u'-' || text_[pos_] == u'+')) t.text += Take();
            } else {
                break;
            }
        }
        // A float may end in its type letter.
        if (t.kind == Tok::Float && pos_ < text_.size()) {
            const char16_t s = LowCaseAscii(text_[pos_]);
            // The letter is stored in lower case, so 1.5S and 1.5s give the same text and
            // FloatValue need only test for lower case.
            if (s == u's' || s == u'c' || s == u'd' || s == u'r') t.text += static_cast<char16_t>(s), Take();
        }
        return t;
    }

    // Joins touching quoted parts and character codes into one value, so 'it''s'#13 yields it's
    // followed by CR. It ends at the first character that is neither a quote nor #. Errors point
    // to the start of the whole string, not to the part at fault.
    Token String(Token t) {
        t.kind = Tok::String;
        while (pos_ < text_.size()) {
            const char16_t c = text_[pos_];
            if (c == u'\'') {
                Take();
                while (true) {
                    // A quoted part cannot run past its line; a line break within the value has to
                    // be written as a code.
                    if (pos_ >= text_.size() || text_[pos_] == u'\n' || text_[pos_] == u'\r')
                        Fail(t, u"Unterminated string");
                    const char16_t q = Take();
                    if (q == u'\'') {
                        if (pos_ < text_.size() && text_[pos_] == u'\'') {
                            Take();
                            t.text += u'\'';
                            continue;
                        }
                        break;
                    }
                    t.text += q;
                }
            } else if (c == u'#') {
                Take();
                // #13 or #$0D.
                std::u16string digits;
                if (pos_ < text_.size() && text_[pos_] == u'$') {
                    digits += Take();
                    while (pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) digits += Take();
                } else {
                    while (pos_ < text_.size() && IsDigit(text_[pos_])) digits += Take();
                }
                int code = 0;
                // Refuses # and #$ with no digits after them, before the conversion is tried.
                if (digits.size() < 2 && (digits.empty() || digits[0] == u'$')) Fail(t, u"Invalid character code");
                // One code gives one UTF-16 unit, hence the upper limit of 65535; a surrogate pair
                // needs two codes in a row.
                if (!TryStrToInt(digits, code) || code < 0 || code > 0xFFFF) Fail(t, u"Invalid character code");
                t.text += static_cast<char16_t>(code);
            } else {
                break;
            }
        }
        return t;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

// Recursive descent over the tokens. On entry to each parsing method token_ is the first token of
// its construct, not yet consumed, and on return it is the first one after it. The constructor
// loads the first token, so a lexical error can already be raised there.
class TextIn {
public:
    TextIn(std::u16string_view text, TWriter& writer) : lexer_(text), writer_(writer) { Advance(); }

    // Writing goes along with parsing, so when a syntax error is raised the parts before it have
    // already been handed to the writer. Text after the root object's end is refused, apart from
    // blanks and comments.
    void Convert() {
        writer_.WriteSignature();
        Object(0);
        if (token_.kind != Tok::End) Lexer::Fail(token_, u"End of text expected");
    }

private:
    void Advance() { token_ = lexer_.Next(); }
    bool IsSymbol(char16_t c) const {
        return token_.kind == Tok::Symbol && token_.text.size() == 1 && token_.text[0] == c;
    }
    // Keywords are ordinary identifiers compared without case, so they carry meaning only where
    // the grammar asks for them.
    bool IsKeyword(std::u16string_view word) const { return token_.kind == Tok::Ident && SameText(token_.text, word); }
    void Expect(char16_t c) {
        if (!IsSymbol(c)) Lexer::Fail(token_, Format(u"'%s' expected", {std::u16string(1, c)}));
        Advance();
    }
    std::u16string Ident() {
        if (token_.kind != Tok::Ident) Lexer::Fail(token_, u"Identifier expected");
        std::u16string text = token_.text;
        Advance();
        return text;
    }
    std::int64_t Integer() {
        std::int64_t value = 0;
        if (token_.kind != Tok::Integer || !TryStrToInt64(token_.text, value)) Lexer::Fail(token_, u"Integer expected");
        Advance();
        return value;
    }
    // Objects and values share this one count, unlike in the other direction. Each caller lowers
    // it again at its normal end; after an error the parser is not used further.
    void Nest() {
        if (++depth_ > kMaxNesting) Lexer::Fail(token_, u"Nested too deeply");
    }

    void Object(int level) {
        Nest();
        TFilerFlags flags;
        if (IsKeyword(u"inherited"))
            flags.Include(ffInherited);
        else if (IsKeyword(u"inline"))
            flags.Include(ffInline);
        else if (!IsKeyword(u"object"))
            Lexer::Fail(token_, u"'object' expected");
        Advance();
        std::u16string name;
        // The first identifier is taken as the class until a colon shows it was the name: "object
        // TPanel" has only a class, "object Panel1: TPanel" has both.
        std::u16string className = Ident();
        if (IsSymbol(u':')) {
            Advance();
            name = className;
            className = Ident();
        }
        int childPos = 0;
        if (IsSymbol(u'[')) {
            Advance();
            childPos = static_cast<int>(Integer());
            Expect(u']');
            flags.Include(ffChildPos);
        }
        // The prefix comes first in the stored form, so the position in brackets must be parsed
        // before anything is written. The class then precedes the name, the reverse of their order
        // in the text.
        writer_.WritePrefix(flags, childPos);
        writer_.WriteStr(className);
        writer_.WriteStr(name);
        // Properties must all come before the child objects, since the first object keyword ends
        // this loop. A property found after a child meets the check for end below and is refused.
        while (!IsObjectStart() && !IsKeyword(u"end")) {
            if (token_.kind == Tok::End) Lexer::Fail(token_, u"'end' expected");
            Property();
        }
        writer_.WriteListEnd();
        while (IsObjectStart()) Object(level + 1);
        if (!IsKeyword(u"end")) Lexer::Fail(token_, u"'end' expected");
        Advance();
        // Closes the list of children, as the list end above closed the properties. Both are
        // written even when the lists are empty, because the reading side expects two.
        writer_.WriteListEnd();
        --depth_;
    }

    bool IsObjectStart() const { return IsKeyword(u"object") || IsKeyword(u"inherited") || IsKeyword(u"inline"); }

    void Property() {
        const std::u16string name = Ident();
        Expect(u'=');
        writer_.WriteStr(name);
        Value();
    }

    // Picks the kind of value by its first token alone and writes it with the matching type. Lists
    // call this method again, and collection items reach it through Property. The loops inside
    // need no test for the end of the text: an End token makes the nested Ident, Value or Fail
    // raise an error.
    void Value() {
        Nest();
        switch (token_.kind) {
            case Tok::Integer:
                writer_.WriteInteger(Integer());
                break;
            case Tok::Float:
                FloatValue();
                break;
            case Tok::String: {
                std::u16string text = token_.text;
                Advance();
                // Parts that touch ('a'#13'b') are one token; parts apart are joined by "+", also across lines.
                while (IsSymbol(u'+')) {
                    Advance();
                    if (token_.kind != Tok::String) Lexer::Fail(token_, u"String expected");
                    text += token_.text;
                    Advance();
                }
                writer_.WriteString(text);
                break;
            }
            case Tok::Ident:
                writer_.WriteIdent(Ident());
                break;
            case Tok::Symbol:
                if (IsSymbol(u'[')) {
                    Advance();
                    std::vector<std::u16string> names;
                    while (!IsSymbol(u']')) {
                        names.push_back(Ident());
                        // A comma is demanded unless the closing bracket follows. Since the loop
                        // tests for the bracket again after a comma, [a, b,] is accepted as well
                        // as [a, b].
                        if (!IsSymbol(u']')) Expect(u',');
                    }
                    Advance();
                    writer_.WriteSet(names);
                } else if (IsSymbol(u'(')) {
                    Advance();
                    writer_.WriteListBegin();
                    while (!IsSymbol(u')')) Value();
                    Advance();
                    writer_.WriteListEnd();
                } else if (IsSymbol(u'{')) {
                    const Token open = token_;
                    // The order matters: the lexer stands right after the opening brace, as no
                    // further token has been fetched, and reads the raw digits from there.
                    // Advancing first would turn them into numbers and identifiers. The Advance
                    // that follows loads the token after the closing brace.
                    const std::vector<std::uint8_t> bytes = lexer_.HexUntilBrace(open);
                    Advance();
                    writer_.WriteBinary(bytes.data(), bytes.size());
                } else if (IsSymbol(u'<')) {
                    Advance();
                    writer_.WriteValue(vaCollection);
                    while (!IsSymbol(u'>')) {
                        if (!IsKeyword(u"item")) Lexer::Fail(token_, u"'item' expected");
                        Advance();
                        if (IsSymbol(u'[')) {
                            Advance();
                            // The index is written only if the text gives one, as a plain integer
                            // in front of the item's list, which is where the other direction
                            // looks for it.
                            writer_.WriteInteger(Integer());
                            Expect(u']');
                        }
                        writer_.WriteListBegin();
                        while (!IsKeyword(u"end")) Property();
                        Advance();
                        writer_.WriteListEnd();
                    }
                    Advance();
                    writer_.WriteListEnd();
                } else {
                    Lexer::Fail(token_, u"Value expected");
                }
                break;
            case Tok::End:
                Lexer::Fail(token_, u"Value expected");
        }
        --depth_;
    }

    // Splits off the type letter, converts the rest and writes it in the type the letter names.
    // The letter cannot be mistaken for a hexadecimal digit, as numbers starting with $ are
    // integer tokens and do not come here.
    void FloatValue() {
        std::u16string text = token_.text;
        char16_t suffix = 0;
        if (!text.empty() &&
            (text.back() == u's' || text.back() == u'c' || text.back() == u'd' || text.back() == u'r')) {
            suffix = text.back();
            text.pop_back();
        }
        const std::string narrow = Utf16ToUtf8(text);
        char* end = nullptr;
        const double value = std::strtod(narrow.c_str(), &end);
        // The conversion must use up the whole text: for 1.2.3 it stops before ".3" and the token
        // is refused. This is checked before advancing so that the message points to the number.
        if (end != narrow.c_str() + narrow.size()) Lexer::Fail(token_, u"Invalid number");
        Advance();
        switch (suffix) {
            case u's':
                writer_.WriteSingle(static_cast<float>(value));
                break;
            case u'c':
                writer_.WriteCurrency(value);
                break;
            case u'd':
                writer_.WriteDate(value);
                break;
            case u'r':
                writer_.WriteDouble(value);
                break;
            default:
                writer_.WriteFloat(value);
        }
    }

    Lexer lexer_;
    TWriter& writer_;
    Token token_;
    int depth_ = 0;
};

}  // namespace

void ObjectTextToBinary(std::u16string_view text, TStream& output) {
    TWriter writer(output);
    TextIn(text, writer).Convert();
}

// The text is returned only when the whole root object has been read; an error on the way raises
// an exception and yields no partial text.
std::u16string ObjectBinaryToText(TStream& input) {
    TValueReader reader(input);
    return TextOut(reader).Convert();
}

}  // namespace lx
