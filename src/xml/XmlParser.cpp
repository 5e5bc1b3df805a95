/*
 * Turns the characters of a text stream into nodes below an existing document, in one forward
 * pass. Run makes the document the bottom frame of open_, and ParseNodes picks a parse method by
 * what follows "<". New nodes wait in pending_ and pendingAttributes_ and move to their parents'
 * lists when the start tag or the element ends, or when the parse stops. begin_, end_ and p_ point
 * into the input's own string, so a change of code page must be followed by Refresh. A failure
 * sets the stream's position and throws EXMLException, and the nodes made so far stay in the
 * document.
 */
#include "xml/XmlParser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/ScopeGuard.h"
#include "foundation/Text.h"
#include "xml/XmlCharClasses.h"

namespace lx {

namespace {

// Names of the characters 160 to 255, in order, as the character-entity table spells them.
constexpr std::array<std::u16string_view, 96> kLatin1EntityNames = {
    u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",   u"uml",    u"copy",
    u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",   u"deg",    u"plusm",  u"sup2",   u"sup3",
    u"acute",  u"micro",  u"para",   u"middot", u"cedil",  u"supl",   u"ordm",   u"raquo",  u"frac14", u"frac12",
    u"frac34", u"iquest", u"Agrave", u"Aacute", u"circ",   u"Atilde", u"Auml",   u"ring",   u"AElig",  u"Ccedil",
    u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",   u"ETH",    u"Ntilde",
    u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",  u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",
    u"Uuml",   u"Yacute", u"THORN",  u"szlig",  u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",
    u"aelig",  u"ccedil", u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",
    u"ieth",   u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide", u"oslash", u"ugrave",
    u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml"};

// Characters that end a run of text or of an attribute value, or need a look (CR is turned into LF in text). NUL
// stops a run too, to be refused: it is no character in any XML, and a document whose text began with it would be
// saved in UTF-16 as FF FE 00 00, which reads back as a UTF-32 mark. Other control characters are taken as they
// are: stored files may hold them.
constexpr std::array<bool, 128> MakeStops(std::u16string_view chars) {
    // Indexed by character code, so the characters passed in must be below 128; SkipUntil treats
    // the rest as ordinary without a lookup.
    std::array<bool, 128> table{};
    table[0] = true;
    for (char16_t c : chars) table[c] = true;
    return table;
}

constexpr auto kTextStops = MakeStops(u"<&\r");
// Both quotes are stops because one table serves both kinds of value; ParseAttribute steps over
// the kind that did not open the value.
constexpr auto kValueStops = MakeStops(u"<&\"'");

// Sets value only when the character is a digit; on false the caller's variable is left as it was.
bool IsHexDigit(char16_t c, unsigned& value) {
    if (c >= u'0' && c <= u'9') return value = c - u'0', true;
    if (c >= u'a' && c <= u'f') return value = c - u'a' + 10, true;
    if (c >= u'A' && c <= u'F') return value = c - u'A' + 10, true;
    return false;
}

// Production Char of XML 1.0, over code points.
bool IsCharCodePoint(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Code points from 0x10000 up become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
// bits 0x3D and lower ten bits 0x200 give D83D DE00. Callers check with IsCharCodePoint first, so
// no lone surrogate arrives here.
void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

// Every CR LF pair and lone CR of the input become LF: line ends read the same in text, comments, CDATA sections,
// processing instructions and document types. Character references are never normalised: they give exactly their
// character.
void AppendNormalized(std::u16string& out, const char16_t* from, const char16_t* to) {
    for (const char16_t* p = from; p < to; ++p) {
        if (*p == u'\r') {
            out.push_back(u'\n');
            // Only the LF directly behind a CR is swallowed, so CR LF CR gives two line feeds, not
            // one or three.
            if (p + 1 < to && p[1] == u'\n') ++p;
        } else {
            out.push_back(*p);
        }
    }
}

// A hash of a name for the parser's name table: eight bytes at a time, as names are short.
std::size_t NameHash(std::u16string_view text) noexcept {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    // Starting from the length sets apart names that differ only in how many units they have.
    std::uint64_t hash = text.size();
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t word;
        // Copying avoids a misaligned read, as a name can start at any character of the input.
        std::memcpy(&word, text.data() + i, sizeof word);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    for (; i < text.size(); ++i) hash = (hash ^ text[i]) * kMultiplier;
    // The table index is taken from the low bits, so the high half is folded into them.
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// The first character from `p` on that is one of `stops`, or `end`. The parser's position is a member, so the hot
// loops run on a local pointer.
const char16_t* SkipUntil(const char16_t* p, const char16_t* end, const std::array<bool, 128>& stops) noexcept {
    // The range test must come first: the table has no entry for characters from 128 up.
    const auto stop = [&stops](char16_t c) { return c < 128 && stops[c]; };
    // The distance is compared, not p + 4 with end, so no pointer beyond the end is ever formed;
    // the loop below takes the last three or fewer.
    while (end - p >= 4) {
        if (stop(p[0])) return p;
        if (stop(p[1])) return p + 1;
        if (stop(p[2])) return p + 2;
        if (stop(p[3])) return p + 3;
        p += 4;
    }
    while (p < end && !stop(*p)) ++p;
    return p;
}

const char16_t* SkipNameChars(const char16_t* p, const char16_t* end) noexcept {
    while (p < end && IsXmlNameChar(*p)) ++p;
    return p;
}

// Gives `to` when the character does not occur, which callers test for.
const char16_t* Find(const char16_t* from, const char16_t* to, char16_t c) {
    while (from < to && *from != c) ++from;
    return from;
}

}  // namespace

// Returns 0 for an unknown name. The comparison is case-sensitive, which the table needs: "Agrave"
// at index 32 gives 192, "agrave" at index 64 gives 224.
char16_t CharacterEntity(std::u16string_view name) noexcept {
    if (name == u"quot") return u'"';
    if (name == u"amp") return u'&';
    if (name == u"apos") return u'\'';
    if (name == u"lt") return u'<';
    if (name == u"gt") return u'>';
    for (std::size_t i = 0; i < kLatin1EntityNames.size(); ++i) {
        if (kLatin1EntityNames[i] == name) return static_cast<char16_t>(160 + i);
    }
    return 0;
}

// Parsing starts at the stream's current position, not necessarily at the start of its text.
XmlParser::XmlParser(TXMLTextStream& input, TXMLDocument& document)
    : input_(input), document_(document), preserveWhiteSpace_(document.PreserveWhiteSpace()) {
    Refresh(input_.Position());
}

// Takes the pointers afresh from the input's string. The position is an offset in UTF-16 units and
// is clamped, so p_ stays within the text even if that is shorter than the offset.
void XmlParser::Refresh(std::size_t position) {
    const std::u16string& text = input_.Input();
    begin_ = text.data();
    end_ = begin_ + text.size();
    p_ = begin_ + std::min(position, text.size());
}

// Does not return. With the failing character at offset 5 the stream is left at 6; a failure at
// end_ leaves it at the end.
void XmlParser::Fail(const char16_t* at, int domCode, int errorIndex, std::initializer_list<FormatArg> args) {
    // The position counts the failing character as read.
    input_.SetPosition(static_cast<std::size_t>(std::min(at + 1, end_) - begin_));
    throw EXMLException(domCode, errorIndex, args);
}

// For input that ends inside markup. It points at the last character, so it needs input that is
// not empty; callers have read at least a "<" by then.
void XmlParser::FailCutOff() {
    Fail(end_ - 1, kDomInvalidCharacterErr, kXmlErrExpectedGreaterThan);
}

// Like Fail, for a message that is already put together instead of one looked up by index.
void XmlParser::FailText(const char16_t* at, std::u16string message) {
    input_.SetPosition(static_cast<std::size_t>(std::min(at + 1, end_) - begin_));
    throw EXMLException(kDomInvalidCharacterErr, std::move(message));
}

// Gives equal spellings one shared XmlName, through open addressing with linear probing. The
// comparison is exact, so "a" and "A" get separate entries. The reference points into the table
// and is good only until the next growth, so callers copy it at once.
const XmlNameRef& XmlParser::Name(const char16_t* from, const char16_t* to) {
    const std::u16string_view text(from, static_cast<std::size_t>(to - from));
    // Works as a remainder only while the table size is a power of two; GrowNames keeps that by
    // doubling.
    const std::size_t mask = names_.size() - 1;
    for (std::size_t i = NameHash(text) & mask;; i = (i + 1) & mask) {
        XmlNameRef& slot = names_[i];
        if (!slot) {
            // The table stays at most half full, so a probe always meets an empty slot and ends.
            // With 64 slots the 33rd name makes it grow, as 2 * 33 exceeds 64.
            if (2 * (nameCount_ + 1) <= names_.size()) {
                slot = XmlName::Make(text);
                ++nameCount_;
                return slot;
            }
            GrowNames();
            // Growing moved the entries and changed the mask, so the search starts over; `slot` no
            // longer refers to anything valid.
            return Name(from, to);
        }
        const std::u16string& known = slot->Text();
        if (known.size() == text.size() && std::memcmp(known.data(), text.data(), text.size() * 2) == 0) return slot;
    }
}

void XmlParser::GrowNames() {
    std::vector<XmlNameRef> old(names_.size() * 2);
    // After the swap names_ is the empty table of double size and old holds the entries.
    // Allocating first means that a failed allocation leaves the table untouched.
    old.swap(names_);
    const std::size_t mask = names_.size() - 1;
    for (XmlNameRef& name : old) {
        if (!name) continue;
        // The entries are known to differ, so the first free slot will do and no texts are
        // compared.
        std::size_t i = NameHash(name->Text()) & mask;
        while (names_[i]) i = (i + 1) & mask;
        names_[i] = std::move(name);
    }
}

// Makes a node as the next child of the innermost open frame. pending_ holds the reference, so the
// plain pointer returned stays valid while the caller fills in name and value.
TXMLNode* XmlParser::NewChild(TXMLNodeType kind) {
    IXMLNode made(document_.ClassOf(kind)());
    TXMLNode* node = made.get();
    const Frame& frame = open_.back();
    // The index the child will have in its parent's list. With 2 existing children, firstPending 5
    // and 7 nodes pending, it is 2 + 7 - 5 = 4.
    node->indexHint_ = static_cast<std::uint32_t>(frame.existing + pending_.size() - frame.firstPending);
    pending_.push_back(std::move(made));
    node->owner_ = document_.owner_;
    node->parent_ = frame.node;
    return node;
}

TXMLNode* XmlParser::NewAttribute(TXMLNode* element) {
    IXMLNode made(document_.ClassOf(ntAttribute)());
    TXMLNode* node = made.get();
    node->indexHint_ = static_cast<std::uint32_t>(pendingAttributes_.size());
    pendingAttributes_.push_back(std::move(made));
    node->owner_ = document_.owner_;
    node->parent_ = element;
    return node;
}

// The pending attributes belong to a single element, as they are placed before the next start tag
// is read; the first one's parent therefore stands for them all.
void XmlParser::PlaceAttributes() {
    if (pendingAttributes_.empty()) return;
    TXMLNode* element = pendingAttributes_.front()->parent_;
    auto& items = element->OwnAttributeMap().items_;
    items.reserve(items.size() + pendingAttributes_.size());
    for (IXMLNode& attr : pendingAttributes_) items.push_back(std::move(attr));
    pendingAttributes_.clear();
}

void XmlParser::CloseElement() {
    // A copy, because the pop destroys the frame that the rest of the method still needs.
    const Frame frame = open_.back();
    open_.pop_back();
    // Leaves a childless element without a list, which OwnChildList would otherwise make.
    if (pending_.size() == frame.firstPending) return;
    auto& items = frame.node->OwnChildList().items_;
    items.reserve(items.size() + pending_.size() - frame.firstPending);
    // pending_ works as a stack shared by the open frames: the children of the innermost one are
    // its tail. With firstPending 3 and 5 nodes pending, nodes 3 and 4 move and the size goes back
    // to 3.
    for (std::size_t i = frame.firstPending; i < pending_.size(); ++i) items.push_back(std::move(pending_[i]));
    pending_.resize(frame.firstPending);
}

// Frames are closed from the innermost outwards, as CloseElement takes everything from the frame's
// mark to the end of pending_. Closing an outer frame first would give it the inner one's
// children.
void XmlParser::PlaceAll() {
    PlaceAttributes();
    while (!open_.empty()) CloseElement();
}

void XmlParser::SkipWhiteSpace() noexcept {
    const char16_t* p = p_;
    while (p < end_ && IsXmlWhiteSpace(*p)) ++p;
    p_ = p;
}

void XmlParser::Run() {
    // Must come before the guard: locals go in reverse order, so the nodes are placed while the
    // arena scope is still in force.
    XmlArenaScope scope(document_.owner_->arena);
    // The document may already have children; their count is kept so that indexHint_ continues
    // from it.
    open_.assign(1, {&document_, 0, document_.ChildItems().size()});
    // Nodes parsed so far reach their parents' lists also when the parse fails.
    const ScopeGuard place([this] { PlaceAll(); });
    ParseNodes();
}

void XmlParser::ParseNodes() {
    for (;;) {
        SkipWhiteSpace();
        if (p_ >= end_) break;
        if (*p_ != u'<') {
            ParseText();
            continue;
        }
        ++p_;
        // White space after "<" is passed over, so "< a>" opens an element just as "<a>" does.
        SkipWhiteSpace();
        if (p_ >= end_) FailCutOff();
        const char16_t c = *p_;
        if (c == u'?') {
            ++p_;
            ParseProcessingInstruction();
        } else if (c == u'!') {
            ++p_;
            ParseMarkupDeclaration();
        } else if (c == u'/') {
            ++p_;
            ParseEndTag();
            // An end tag carrying the document's own NodeName closes the bottom frame. Parsing has
            // to stop then, as NewChild and ParseEndTag use the back of open_ unchecked.
            if (open_.empty()) break;
        } else if (IsXmlLetter(c) || c == u'_') {
            ParseElement();
        } else {
            Fail(p_, kDomInvalidCharacterErr, kXmlErrBadNameStart);
        }
    }
    input_.SetPosition(static_cast<std::size_t>(p_ - begin_));
}

// Text without references or CRs is taken straight from the input; otherwise it is rebuilt in
// scratch_. "a &lt; b" followed by CR LF is rebuilt as "a < b" and LF, and trimming then removes
// the LF unless white space is preserved.
void XmlParser::ParseText() {
    const char16_t* start = p_;
    bool plain = true;
    p_ = SkipUntil(p_, end_, kTextStops);
    if (p_ < end_) {
        if (*p_ == 0) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadCharValue);
        // Only "<" or the end of the input leaves the run usable as it stands.
        plain = *p_ == u'<';
    }
    const char16_t* valueBegin = start;
    const char16_t* valueEnd = p_;
    if (!plain) {
        scratch_.assign(start, p_);
        while (p_ < end_ && *p_ != u'<') {
            const char16_t* run = p_;
            p_ = SkipUntil(p_, end_, kTextStops);
            scratch_.append(run, p_);
            if (p_ >= end_ || *p_ == u'<') break;
            if (*p_ == 0) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadCharValue);
            if (*p_ == u'&') {
                ParseReference(scratch_);
            } else {  // CR: a CR LF pair or a lone CR becomes LF
                scratch_.push_back(u'\n');
                ++p_;
                if (p_ < end_ && *p_ == u'\n') ++p_;
            }
        }
        valueBegin = scratch_.data();
        valueEnd = valueBegin + scratch_.size();
    }
    // Trimming follows the resolving of references, so white space written as a reference goes
    // too: "&#32;a" becomes "a".
    if (!preserveWhiteSpace_) {
        while (valueBegin < valueEnd && IsXmlWhiteSpace(*valueBegin)) ++valueBegin;
        while (valueEnd > valueBegin && IsXmlWhiteSpace(valueEnd[-1])) --valueEnd;
    }
    // Text that is empty after trimming makes no node.
    if (valueBegin == valueEnd) return;
    // Literal line ends were normalised above; a CR that a reference gave stays a CR.
    NewChild(ntText)->value_.Assign({valueBegin, static_cast<std::size_t>(valueEnd - valueBegin)});
}

// The caller has checked the first character of the name. The element is in pending_ before its
// attributes are read, so it reaches the tree even if one of them fails.
void XmlParser::ParseElement() {
    const char16_t* nameStart = p_++;
    p_ = SkipNameChars(p_, end_);
    if (p_ < end_ && !IsXmlWhiteSpace(*p_) && *p_ != u'/' && *p_ != u'>') {
        Fail(p_, kDomInvalidCharacterErr, kXmlErrBadNameChar);
    }
    TXMLNode* element = NewChild(ntElement);
    element->name_ = Name(nameStart, p_);
    ParseAttributes(element);
    PlaceAttributes();
}

// Reads up to the end of the start tag. After "/>" no frame is opened and the next node becomes a
// sibling; after ">" the element becomes the parent of what follows.
void XmlParser::ParseAttributes(TXMLNode* element) {
    for (;;) {
        SkipWhiteSpace();
        if (p_ >= end_) FailCutOff();
        const char16_t c = *p_;
        if (c == u'/') {
            ++p_;
            if (p_ >= end_) FailCutOff();
            if (*p_ == u'>') {
                ++p_;
                return;
            }
            Fail(p_, kDomInvalidCharacterErr,
                 IsXmlWhiteSpace(*p_) ? kXmlErrUnexpectedWhitespace : kXmlErrExpectedGreaterThan);
        }
        if (c == u'>') {
            // open_ also holds the document's frame, so its size before the push is the level of
            // the new element: 1 for a top-level one. An element exactly at the limit passes, and
            // one closed by "/>" is not tested.
            if (static_cast<int>(open_.size()) > kXmlMaxNestingDepth) {
                FailText(p_, Format(u"Elements are nested more than %d levels deep.", {kXmlMaxNestingDepth}));
            }
            ++p_;
            // The element itself is already in pending_, so the mark lies just behind it, where
            // its first child will go.
            open_.push_back({element, pending_.size(), 0});
            return;
        }
        if (!IsXmlLetter(c) && c != u'_') Fail(p_, kDomInvalidCharacterErr, kXmlErrBadNameStart);
        ParseAttribute(element);
    }
}

// Where the input ends early this just returns; the next check in ParseAttributes then reports the
// cut-off, and the attribute read so far is kept.
void XmlParser::ParseAttribute(TXMLNode* element) {
    const char16_t* nameStart = p_++;
    p_ = SkipNameChars(p_, end_);
    TXMLNode* attr = NewAttribute(element);
    attr->name_ = Name(nameStart, p_);
    if (p_ >= end_) return;
    if (*p_ != u'=') {
        if (!IsXmlWhiteSpace(*p_)) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadNameChar);
        SkipWhiteSpace();
        if (p_ >= end_) return;
        if (*p_ != u'=') Fail(p_, kDomInvalidCharacterErr, kXmlErrMissingEquals);
    }
    ++p_;
    SkipWhiteSpace();
    if (p_ >= end_) return;
    const char16_t quote = *p_;
    if (quote != u'"' && quote != u'\'') Fail(p_, kDomInvalidCharacterErr, kXmlErrMissingQuote);
    ++p_;
    const char16_t* start = p_;
    bool plain = true;
    // scratch_ is used only once a reference turns up; `start` marks the run not yet copied. For
    // x&amp;y the "x" is appended, then "&", and "y" after the loop.
    scratch_.clear();
    for (;;) {
        p_ = SkipUntil(p_, end_, kValueStops);
        if (p_ >= end_) break;
        const char16_t c = *p_;
        if (c == quote) break;
        if (c == u'<') Fail(p_, kDomInvalidCharacterErr, kXmlErrLessThanInAttribute);
        if (c == 0) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadCharValue);
        if (c == u'&') {
            scratch_.append(start, p_);
            plain = false;
            ParseReference(scratch_);
            start = p_;
        } else {
            ++p_;  // the other kind of quote
        }
    }
    if (plain) {
        attr->value_.Assign({start, static_cast<std::size_t>(p_ - start)});
    } else {
        scratch_.append(start, p_);
        attr->value_.Assign(scratch_);
    }
    if (p_ < end_) ++p_;
}

// Names must match exactly, letter case included: "</A>" does not close "<a>", although list
// lookups by name ignore case.
void XmlParser::ParseEndTag() {
    const char16_t* nameStart = p_;
    const char16_t* close = Find(p_, end_, u'>');
    if (close >= end_) FailCutOff();
    const std::u16string_view name(nameStart, static_cast<std::size_t>(close - nameStart));
    TXMLNode* parent = open_.back().node;
    if (name != parent->NodeName()) {
        Fail(close, kDomHierarchyRequestErr, kXmlErrTagMismatch, {name, parent->NodeName()});
    }
    p_ = close + 1;
    CloseElement();
}

void XmlParser::ParseProcessingInstruction() {
    if (p_ >= end_) FailCutOff();
    if (!IsXmlNameStart(*p_)) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadNameStart);
    const char16_t* targetStart = p_++;
    p_ = SkipNameChars(p_, end_);
    const char16_t* targetEnd = p_;
    if (p_ < end_ && !IsXmlWhiteSpace(*p_)) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadNameChar);
    SkipWhiteSpace();
    const char16_t* dataStart = p_;
    while (p_ + 1 < end_ && !(p_[0] == u'?' && p_[1] == u'>')) ++p_;
    // Fewer than two characters left means that "?>" was not found. The node is made only after
    // this test, so a cut-off instruction leaves none behind.
    if (p_ + 1 >= end_) FailCutOff();
    TXMLNode* pi = NewChild(ntProcessingInstruction);
    pi->name_ = Name(targetStart, targetEnd);
    scratch_.clear();
    AppendNormalized(scratch_, dataStart, p_);
    pi->value_.Assign(scratch_);
    p_ += 2;
    // Has to be the last step, after p_ has passed "?>": a switch renews the pointers, and
    // targetStart and dataStart could no longer be used.
    if (SameText(pi->NodeName(), u"xml")) SwitchEncoding(pi->value_.View());
}

// Looks for a quoted name behind "encoding=". In version="1.0" encoding="UTF-8" the word is found
// at 14, the quote is at 23, and the name looked up is "utf-8". If the name is missing, unquoted,
// unknown or unsupported, the text stays as it is.
void XmlParser::SwitchEncoding(std::u16string_view data) {
    // A byte-order mark is certain; a declaration that contradicts it is ignored.
    if (input_.HadByteOrderMark()) return;
    const std::u16string lowered = LowerCase(data);
    const std::size_t at = lowered.find(u"encoding=");
    if (at == std::u16string::npos) return;
    const std::size_t quotePos = at + 9;
    if (quotePos >= lowered.size() || (lowered[quotePos] != u'"' && lowered[quotePos] != u'\'')) return;
    const std::size_t close = lowered.find(lowered[quotePos], quotePos + 1);
    if (close == std::u16string::npos) return;
    const unsigned codePage = CodePageOfName(std::u16string_view(lowered).substr(quotePos + 1, close - quotePos - 1));
    if (codePage == 0 || !IsCodePageSupported(codePage)) return;
    // Kept as an offset because the change of code page can invalidate p_. Resuming there relies
    // on the part already read keeping its length in UTF-16 units.
    const std::size_t position = static_cast<std::size_t>(p_ - begin_);
    input_.SetPosition(position);
    input_.SetCodePage(codePage);
    Refresh(position);
}

void XmlParser::ParseMarkupDeclaration() {
    // Only comments, document types and CDATA sections are known. Anything else is reported: skipping an unknown
    // declaration would drop the document up to wherever a known one happened to start.
    const char16_t* start = p_;
    SkipWhiteSpace();
    if (p_ >= end_) FailCutOff();
    // The first character settles which keyword is possible, and the rest must match it exactly.
    // "<!DOCTYPO" matches six characters and stops at the last "O", so the message reads "Invalid
    // node <!DOCTYPO".
    const std::u16string_view keyword = *p_ == u'-' ? u"--" : *p_ == u'D' ? u"DOCTYPE" : *p_ == u'[' ? u"[CDATA[" : u"";
    std::size_t matched = 0;
    while (matched < keyword.size() && p_ < end_ && *p_ == keyword[matched]) ++p_, ++matched;
    if (!keyword.empty() && matched == keyword.size()) {
        if (keyword[0] == u'-') {
            ParseComment();
        } else if (keyword[0] == u'D') {
            ParseDocType();
        } else {
            ParseCData();
        }
        return;
    }
    // Must precede the message, which reads the character at p_.
    if (p_ >= end_) FailCutOff();
    // The message shows the declaration as far as it was read, the failing character included.
    FailText(p_, Format(u"Invalid node %s", {u"<!" + std::u16string(start, p_ + 1)}));
}

// The first "--" ends the value: "<!-- a -- b>" gives " a ".
void XmlParser::ParseComment() {
    const char16_t* start = p_;
    while (p_ + 1 < end_ && !(p_[0] == u'-' && p_[1] == u'-')) ++p_;
    if (p_ + 1 >= end_) FailCutOff();
    TXMLNode* comment = NewChild(ntComment);
    scratch_.clear();
    AppendNormalized(scratch_, start, p_);
    comment->value_.Assign(scratch_);
    // Whatever follows "--" up to ">" is dropped.
    const char16_t* close = Find(p_ + 2, end_, u'>');
    // Without a ">" the rest of the input goes with the comment, and parsing ends there without a
    // failure.
    p_ = close < end_ ? close + 1 : end_;
}

// The content is kept untrimmed and its references are not resolved; an empty section still makes
// a node, unlike empty text.
void XmlParser::ParseCData() {
    const char16_t* start = p_;
    while (p_ + 2 < end_ && !(p_[0] == u']' && p_[1] == u']' && p_[2] == u'>')) ++p_;
    if (p_ + 2 >= end_) FailCutOff();
    TXMLNode* cdata = NewChild(ntCDATASection);
    scratch_.clear();
    AppendNormalized(scratch_, start, p_);
    cdata->value_.Assign(scratch_);
    p_ += 3;
}

void XmlParser::ParseDocType() {
    SkipWhiteSpace();
    const char16_t* start = p_;
    int depth = 0;
    char16_t quote = 0;
    // A ">" ends the declaration only outside quotes and brackets. In a [<!ENTITY b "x>y">]> the
    // first one is quoted, the second stands at depth 1, and the third ends it. The content is
    // stored as text and not interpreted.
    for (; p_ < end_; ++p_) {
        const char16_t c = *p_;
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            --depth;
        } else if (c == u'>' && depth <= 0) {
            break;
        }
    }
    if (p_ >= end_) FailCutOff();
    TXMLNode* docType = NewChild(ntDocumentType);
    scratch_.clear();
    AppendNormalized(scratch_, start, p_);
    docType->value_.Assign(scratch_);
    ++p_;
    // The document keeps its own reference besides the one in pending_; a later document type
    // replaces it here.
    document_.docTypeNode_ = RefCast<TXMLDocumentType>(IXMLNode(docType));
}

// Starts on the ampersand and stops behind the semicolon, appending the character to `out`. If the
// input ends inside the reference, a space is appended instead; an attribute value then fails as
// cut off in ParseAttributes, while text simply ends.
void XmlParser::ParseReference(std::u16string& out) {
    ++p_;  // the ampersand
    if (p_ >= end_) return out.push_back(u' ');
    if (IsXmlWhiteSpace(*p_)) Fail(p_, kDomInvalidCharacterErr, kXmlErrUnexpectedWhitespace);
    if (*p_ == u'#') {
        ++p_;
        if (p_ >= end_) return out.push_back(u' ');
        if (IsXmlWhiteSpace(*p_)) Fail(p_, kDomInvalidCharacterErr, kXmlErrUnexpectedWhitespace);
        // Only a small "x" marks a hexadecimal number; "&#X41;" is refused by the next check.
        const bool hex = *p_ == u'x';
        if (!hex && !(*p_ >= u'0' && *p_ <= u'9')) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadEntityChar);
        if (hex) ++p_;
        char32_t value = 0;
        for (;;) {
            if (p_ >= end_) return out.push_back(u' ');
            const char16_t c = *p_;
            if (c == u';') break;
            if (IsXmlWhiteSpace(c)) Fail(p_, kDomInvalidCharacterErr, kXmlErrUnexpectedWhitespace);
            unsigned digit;
            if (hex) {
                if (!IsHexDigit(c, digit)) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadHexDigit);
                // For "&#xe9;" this gives 14, then 14 * 16 + 9 = 233.
                value = value * 16 + digit;
            } else {
                if (!(c >= u'0' && c <= u'9')) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadDecimalDigit);
                value = value * 10 + (c - u'0');
            }
            // Checked per digit, so that the value never overflows.
            if (value > 0x10FFFF) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadCharValue);
            ++p_;
        }
        // Also refuses "&#x;", which has no digits and leaves the value 0, and numbers in the
        // surrogate range.
        if (!IsCharCodePoint(value)) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadCharValue);
        AppendCodePoint(out, value);
        ++p_;
        return;
    }
    if (!IsXmlNameStart(*p_)) Fail(p_, kDomInvalidCharacterErr, kXmlErrBadNameStart);
    const char16_t* nameStart = p_++;
    for (;;) {
        if (p_ >= end_) return out.push_back(u' ');
        if (*p_ == u';') break;
        if (!IsXmlNameChar(*p_)) Fail(p_, kDomInvalidCharacterErr, kXmlErrExpectedSemicolon);
        ++p_;
    }
    const std::u16string_view name(nameStart, static_cast<std::size_t>(p_ - nameStart));
    const char16_t c = CharacterEntity(name);
    // Only the built-in names count; entities declared in the document type are not consulted. One
    // UTF-16 unit is enough, as these characters lie below 256.
    if (c == 0) Fail(p_, kDomInvalidCharacterErr, kXmlErrUndefinedEntity, {name});
    out.push_back(c);
    ++p_;
}

}  // namespace lx
