/*
 * Turns a node tree into XML text by walking it with an explicit stack of frames instead of
 * recursion. Open writes what precedes a node's children and pushes a frame when they are still to
 * be visited; Close writes the end tag once that frame runs out of children. Markup is gathered in
 * one reused buffer and then handed to the stream, which also receives the line break and indent
 * requests. An indent raised in Open is lowered in Close, so a node that raises it must also push
 * a frame.
 */
#include "xml/XmlWriter.h"

#include <vector>

#include "xml/XmlDocument.h"

namespace lx {

namespace {

// Text values: every LF becomes "&#10;" and every CR "&#13;", so the text reads back as it is.
void AppendTextValue(std::u16string& out, std::u16string_view value) {
    std::size_t start = 0;
    // White space at the start of a text would be skipped when the text is read back: keep it as a reference.
    if (!value.empty() && (value[0] == u' ' || value[0] == u'\t')) {
        // Just the first character needs this: " \tb" becomes "&#32;\tb", where the tab no longer
        // starts the text. A leading CR or LF needs no case here, since AppendEscaped turns it
        // into a reference anyway.
        out += value[0] == u' ' ? u"&#32;" : u"&#9;";
        start = 1;
    }
    AppendEscaped(out, value.substr(start), TEscaping::Text);
}

// Comments: each LF becomes CR LF; nothing is escaped.
void AppendWithCrLf(std::u16string& out, std::u16string_view value) {
    for (char16_t c : value) {
        if (c == u'\n') out.push_back(u'\r');
        out.push_back(c);
    }
}

class Writer {
public:
    explicit Writer(TXMLTextStream& stream) : stream_(stream) {}

    void Write(TXMLNode& root) {
        // A root with nothing to visit below it, such as a text or an empty element, pushes no
        // frame, and the loop is skipped.
        Open(root);
        while (!frames_.empty()) {
            Frame& frame = frames_.back();
            const auto& items = frame.node->ChildNodes()->Items();
            if (frame.next < items.size()) {
                // Starts at the second child, so no break is requested here ahead of the
                // document's first node.
                if (frame.next > 0 && frame.node->NodeType() == ntDocument) stream_.BreakLine(true);
                // The index moves on before Open runs: Open may push a frame and reallocate the
                // vector, after which `frame` must not be used.
                TXMLNode& child = *items[frame.next++];
                Open(child);
                continue;
            }
            // Both values are taken out first because pop_back destroys the frame they come from.
            TXMLNode& node = *frame.node;
            const bool textElement = frame.textElement;
            frames_.pop_back();
            Close(node, textElement);
        }
    }

private:
    // A node whose children are being written; `next` is the index of the child to open next. The
    // node is borrowed, so the tree must stay unchanged during the walk.
    struct Frame {
        TXMLNode* node;
        std::size_t next;
        bool textElement;
    };

    void Emit(std::u16string_view text) { stream_.WriteText(text); }

    // Writes what comes before the node's children; pushes a frame when it has children to write.
    void Open(TXMLNode& node) {
        buffer_.clear();
        switch (node.NodeType()) {
            case ntDocument:
                stream_.IncIndent();
                frames_.push_back({&node, 0, false});
                return;
            // A fragment has no markup of its own and leaves the indent alone, so its children are
            // written at the current level.
            case ntDocumentFragment:
                frames_.push_back({&node, 0, false});
                return;
            case ntElement: {
                stream_.BreakLine(false);
                buffer_ += u'<';
                buffer_ += node.NodeName();
                for (const auto& attr : node.Attributes()->Items()) {
                    buffer_ += u' ';
                    buffer_ += attr->NodeName();
                    buffer_ += u"=\"";
                    AppendEscaped(buffer_, attr->NodeValue(), TEscaping::Attribute);
                    buffer_ += u'"';
                }
                const auto& children = node.ChildNodes()->Items();
                const bool textElement = node.IsTextElement();
                // Collapses to "<a/>", or "<a />" when indented. It returns without raising the
                // indent or pushing a frame, so Close never runs for it. The emptiness test must
                // come first, as front() needs an element.
                if (children.empty() || (textElement && children.front()->Text().empty())) {
                    if (stream_.OutputFormat() == xfIndented) buffer_ += u' ';
                    buffer_ += u"/>";
                    Emit(buffer_);
                    return;
                }
                buffer_ += u'>';
                Emit(buffer_);
                // Raised after the start tag is out, so it applies to the content; Close lowers it
                // again.
                stream_.IncIndent();
                frames_.push_back({&node, 0, textElement});
                return;
            }
            // An element writes its attributes itself; this case serves an attribute node that is
            // opened on its own, and keeps the leading space.
            case ntAttribute:
                buffer_ += u' ';
                buffer_ += node.NodeName();
                buffer_ += u"=\"";
                AppendEscaped(buffer_, node.NodeValue(), TEscaping::Attribute);
                buffer_ += u'"';
                break;
            // No line break is requested before text, as it would become part of the content.
            case ntText:
                AppendTextValue(buffer_, node.NodeValue());
                break;
            case ntCDATASection:
                stream_.BreakLine(true);
                buffer_ += u"<![CDATA[";
                // References are not recognised inside a CDATA section, so the value is copied
                // unescaped.
                buffer_ += node.NodeValue();
                buffer_ += u"]]>";
                break;
            case ntComment:
                stream_.BreakLine(true);
                buffer_ += u"<!--";
                AppendWithCrLf(buffer_, node.NodeValue());
                buffer_ += u"-->";
                break;
            case ntProcessingInstruction:
                stream_.BreakLine(false);
                buffer_ += u"<?";
                buffer_ += node.NodeName();
                buffer_ += u' ';
                buffer_ += node.NodeValue();
                buffer_ += u"?>";
                break;
            case ntDocumentType:
                stream_.BreakLine(false);
                buffer_ += u"<!DOCTYPE ";
                buffer_ += node.NodeValue();
                buffer_ += u'>';
                break;
            // Other node types write nothing, and without a frame their children are not visited
            // either.
            default:
                return;
        }
        Emit(buffer_);
    }

    void Close(TXMLNode& node, bool textElement) {
        switch (node.NodeType()) {
            case ntDocument:
                stream_.DecIndent();
                return;
            case ntElement:
                // Lowered before the break, so that the end tag is placed at the level of its
                // start tag. A text element gets no break, which keeps "<a>text</a>" together and
                // adds no white space to its value.
                stream_.DecIndent();
                if (!textElement) stream_.BreakLine(false);
                buffer_.assign(u"</");
                buffer_ += node.NodeName();
                buffer_ += u'>';
                Emit(buffer_);
                return;
            default:
                return;
        }
    }

    TXMLTextStream& stream_;
    std::vector<Frame> frames_;
    std::u16string buffer_;
};

}  // namespace

// Copies unchanged runs in one go and puts references between them: for "a<b" it appends "a", then
// "&lt;", then the tail "b". `value` must not point into `out`, whose storage may move while it
// grows.
void AppendEscaped(std::u16string& out, std::u16string_view value, TEscaping escaping) {
    const bool isText = escaping == TEscaping::Text;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        const char16_t* replacement = nullptr;
        switch (c) {
            case u'"':
                replacement = u"&quot;";
                break;
            case u'&':
                replacement = u"&amp;";
                break;
            case u'\'':
                if (isText) replacement = u"&apos;";
                break;
            case u'<':
                replacement = u"&lt;";
                break;
            case u'>':
                replacement = u"&gt;";
                break;
            case u'\r':
                replacement = isText ? u"&#13;" : u"&#10;";
                break;
            // A parser turns a literal line feed in an attribute value into a space; the reference
            // preserves it.
            case u'\n':
                replacement = u"&#10;";
                break;
            default:
                break;
        }
        if (!replacement) continue;
        out.append(value.data() + runStart, i - runStart);
        out += replacement;
        // In an attribute value a CR LF pair is one line break.
        if (!isText && c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') ++i;
        // After a CR LF pair in an attribute `i` already stands on the LF, so "a\r\nb" gives
        // "a&#10;b"; as text it gives "a&#13;&#10;b".
        runStart = i + 1;
    }
    out.append(value.data() + runStart, value.size() - runStart);
}

void WriteXmlNode(TXMLNode& node, TXMLTextStream& stream) {
    Writer(stream).Write(node);
}

}  // namespace lx
