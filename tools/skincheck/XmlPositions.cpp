/*
 * Goes through the raw text of an XML document once and notes the line and column of each start
 * tag and of each attribute in it. The TXmlPositions constructor drives a TScanner over the text
 * and fills tags_; the lookups afterwards only read that list. An element's index is its place
 * among the start tags, so whatever is not a start tag has to be skipped whole or the later
 * indexes would shift. ReadXmlText supplies the decoded text, with a second decoding when the XML
 * declaration asks for another code page.
 */
#include "tools/skincheck/XmlPositions.h"

#include <exception>

#include "foundation/FileModes.h"
#include "foundation/Text.h"
#include "rtl/HandleStream.h"
#include "rtl/MemoryStream.h"
#include "xml/XmlCodec.h"
#include "xml/XmlTextStreams.h"

namespace lx::skincheck {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Walks the text keeping the line and column of the current character.
class TScanner {
public:
    explicit TScanner(std::u16string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives 0 past the end, which equals none of the characters the callers look for, so they can
    // compare without testing AtEnd first.
    char16_t Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : 0; }
    bool StartsWith(std::u16string_view s) const { return text_.substr(pos_).starts_with(s); }
    TSourcePosition Here() const { return {line_, column_}; }
    // The one place where the position moves, which keeps line and column in step with it. Only a
    // line feed starts a new line; a carriage return before it counts as one more column. At the
    // end it does nothing, so Skip may ask for more characters than are left.
    void Next() {
        if (AtEnd()) return;
        if (text_[pos_] == u'\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++pos_;
    }
    void Skip(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Next();
    }
    // Moves just past the next occurrence of `end` (to the end of the text when there is none).
    void SkipPast(std::u16string_view end) {
        while (!AtEnd() && !StartsWith(end)) Next();
        Skip(end.size());
    }
    void SkipSpaces() {
        while (!AtEnd() && IsSpace(Peek())) Next();
    }
    // Returns an empty name without moving when the current character is already a delimiter, so a
    // caller that loops has to step on by itself.
    std::u16string TakeName() {
        std::u16string name;
        while (!AtEnd() && !IsSpace(Peek()) && Peek() != u'=' && Peek() != u'/' && Peek() != u'>') {
            name.push_back(Peek());
            Next();
        }
        return name;
    }

private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

// A declaration or document type: up to the ">" outside quotes and brackets.
void SkipMarkupDeclaration(TScanner& scan) {
    int depth = 0;
    char16_t quote = 0;
    while (!scan.AtEnd()) {
        const char16_t c = scan.Peek();
        // Consumed before it is examined, so the return below leaves the scanner just past the
        // closing ">".
        scan.Next();
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            --depth;
        } else if (c == u'>' && depth <= 0) {
            // In <!DOCTYPE a [<!ENTITY b "x>y">]> the first ">" is inside quotes and the second at
            // depth 1; only the last, back at depth 0, ends the declaration.
            return;
        }
    }
}

}  // namespace

TXmlPositions::TXmlPositions(std::u16string_view text) {
    TScanner scan(text);
    while (!scan.AtEnd()) {
        if (scan.Peek() != u'<') {
            scan.Next();
        } else if (scan.StartsWith(u"<!--")) {
            scan.SkipPast(u"-->");
        } else if (scan.StartsWith(u"<![CDATA[")) {
            // Markup inside a CDATA section is plain text: a "<b>" there must not be counted as an
            // element.
            scan.SkipPast(u"]]>");
        } else if (scan.StartsWith(u"<?")) {
            scan.SkipPast(u"?>");
        } else if (scan.StartsWith(u"<!")) {
            // Tested after comments and CDATA sections, because their openings begin with "<!" too
            // and would otherwise end at the first ">" inside them.
            SkipMarkupDeclaration(scan);
        } else if (scan.StartsWith(u"</")) {
            scan.SkipPast(u">");
        } else {
            // The position is taken before the "<" is consumed, so it points at the bracket and
            // not at the name.
            Tag tag{scan.Here(), {}};
            scan.Next();
            scan.TakeName();
            for (;;) {
                scan.SkipSpaces();
                if (scan.AtEnd() || scan.Peek() == u'>' || scan.Peek() == u'/') break;
                const TSourcePosition at = scan.Here();
                std::u16string name = scan.TakeName();
                if (name.empty()) {  // a stray "=": step over it
                    // TakeName does not move on "=", so without this step the loop would never
                    // end.
                    scan.Next();
                    continue;
                }
                // Stored before the "=" is looked for, so a name without a value has its position
                // as well.
                tag.Attributes.emplace_back(std::move(name), at);
                scan.SkipSpaces();
                if (scan.Peek() != u'=') continue;
                scan.Next();
                scan.SkipSpaces();
                const char16_t quote = scan.Peek();
                if (quote != u'"' && quote != u'\'') continue;
                scan.Next();
                // Looks for the same kind of quote that opened the value, so in title="it's a>b"
                // neither the apostrophe nor the ">" ends anything.
                scan.SkipPast(std::u16string_view(&quote, 1));
            }
            tags_.push_back(std::move(tag));
            scan.SkipPast(u">");
        }
    }
}

TSourcePosition TXmlPositions::Element(int index) const {
    if (index < 0 || index >= ElementCount()) return {};
    return tags_[static_cast<std::size_t>(index)].Start;
}

TSourcePosition TXmlPositions::Attribute(int index, std::u16string_view name) const {
    if (index < 0 || index >= ElementCount()) return {};
    const Tag& tag = tags_[static_cast<std::size_t>(index)];
    // The first match wins when two names differ only in case.
    for (const auto& [attribute, at] : tag.Attributes) {
        if (SameText(attribute, name)) return at;
    }
    return tag.Start;
}

std::u16string ReadXmlText(const std::u16string& path) {
    try {
        // The bytes are held in memory because they may be decoded twice; the file stream is gone
        // before the decoding starts.
        TMemoryStream memory;
        {
            TWideFileStream file(path, fmOpenRead | fmShareDenyWrite);
            memory.LoadFromStream(file);
        }
        const auto decode = [&memory](unsigned codePage) {
            // Each decoding has to start at the first byte, and an earlier one has moved the
            // position.
            memory.SetPosition(0);
            TXMLTextStream stream(memory, codePage, TXMLTextStream::kRead);
            return std::pair<std::u16string, bool>(stream.Input(), stream.HadByteOrderMark());
        };
        auto [text, marked] = decode(kCpUtf8);
        // A byte-order mark outranks the declaration, and text without a declaration names no
        // encoding; in both cases the first decoding stands.
        if (marked || !text.starts_with(u"<?xml")) return text;
        // The declaration's encoding decides, as it does for the parser.
        const std::size_t end = text.find(u"?>");
        // Limits the search to the declaration, so the word "encoding" further down in the
        // document has no effect.
        const std::u16string declaration = text.substr(0, end);
        const std::size_t key = declaration.find(u"encoding");
        if (key == std::u16string::npos) return text;
        const std::size_t open = declaration.find_first_of(u"\"'", key);
        if (open == std::u16string::npos) return text;
        // The closing quote must be of the kind that opened the name, as the declaration may use
        // either.
        const std::size_t close = declaration.find(declaration[open], open + 1);
        const unsigned codePage = CodePageOfName(declaration.substr(open + 1, close - open - 1));
        // Code page 0, UTF-8 itself and a page the system cannot convert all keep the text already
        // decoded.
        if (codePage == 0 || codePage == kCpUtf8 || !IsCodePageSupported(codePage)) return text;
        return decode(codePage).first;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace lx::skincheck
