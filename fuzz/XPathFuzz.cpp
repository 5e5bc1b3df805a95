// Evaluates arbitrary text as a path against a fixed document: any path must end without a crash or a hang.
#include <cstdint>
#include <string_view>

#include "foundation/Text.h"
#include "rtl/Errors.h"
#include "xml/XPathLite.h"
#include "xml/XmlDocument.h"

using namespace lx;

namespace {

constexpr char16_t kDocument[] =
    u"<?xml version=\"1.0\"?><LanguageResource Id=\"ENU\" name=\"English\"><Forms><frmError Caption=\"E\">"
    u"<btnClose Caption=\"Close\"/></frmError><TfrmError name=\"frmError\" id=\"\"><Button caption=\"a\"/>"
    u"<Button caption=\"b\"/></TfrmError></Forms><Root><Item name=\"btnOK\" id=\"1\">a</Item><Item name=\"x\">b"
    u"<!--c--></Item></Root><r><a><x id=\"1\"/></a><x><x/></x></r></LanguageResource>";

TXMLDocument& Document() {
    static IXMLDocument document = [] {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadXML(kDocument);
        return doc;
    }();
    return *document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string path = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    TXMLDocument& doc = Document();
    for (TXMLNode* start : {static_cast<TXMLNode*>(&doc), doc.DocumentElement().get()}) {
        try {
            start->SelectNodes(path);
            start->SelectSingleNode(path);
        } catch (const EListError&) {
            // An empty path on a node with children: the documented answer.
        }
    }
    return 0;
}
