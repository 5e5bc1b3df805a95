// Loads arbitrary bytes as a document, saves what was read and loads that back: the second load must succeed and
// give the same tree.
#include <cstdio>
#include <cstdlib>

#include "XmlFuzzSupport.h"
#include "foundation/Text.h"
#include "rtl/MemoryStream.h"
#include "xml/XmlCodec.h"

using namespace lx;

namespace {

void RoundTrip(TXMLDocument& doc, unsigned codePage, TXMLOutputFormat format) {
    TMemoryStream saved;
    try {
        doc.SaveToStream(saved, format, codePage);
    } catch (const EVxTextStream&) {
        return;  // a declared code page this platform cannot convert
    }
    saved.SetPosition(0);
    IXMLDocument again = TXMLDocument::Create();
    if (!again->LoadFromStream(saved, kCpUtf8)) {
        std::fprintf(stderr, "reload failed: %s\n", Utf16ToUtf8(again->ParseError()->Reason()).c_str());
        std::abort();
    }
    const std::string difference = fuzz::Compare(doc, *again);
    if (!difference.empty()) {
        std::fprintf(stderr, "trees differ (%s) after a save in code page %u\n", difference.c_str(), codePage);
        for (TXMLNode* tree : {static_cast<TXMLNode*>(&doc), static_cast<TXMLNode*>(again.get())}) {
            std::string dump;
            for (char16_t c : tree->XML()) {
                char hex[8];
                std::snprintf(hex, sizeof hex, c >= 32 && c < 127 ? "%c" : "\\u%04x", static_cast<unsigned>(c));
                dump += hex;
            }
            std::fprintf(stderr, "  %s\n", dump.c_str());
        }
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TCustomMemoryStream input(data, size);
    IXMLDocument doc = TXMLDocument::Create();
    try {
        doc->LoadFromStream(input, kCpUtf8);  // a failed load keeps what was read: that tree must round-trip too
    } catch (const EVxTextStream&) {
        return 0;
    }
    // A declared single- or multi-byte code page cannot hold every character: such saves lose data by design.
    const unsigned declared = CodePageOfName(doc->XMLEncoding());
    if (declared != 0 && !IsUnicodeCodePage(declared)) return 0;
    RoundTrip(*doc, kCpUtf16, xfCompact);
    RoundTrip(*doc, kCpUtf8, xfCompact);
    return 0;
}
