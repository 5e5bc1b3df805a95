// Reading and writing documents: the document's load and save operations and the unit's helpers.
#include "foundation/FileHandle.h"
#include "rtl/HandleStream.h"
#include "rtl/MemoryStream.h"
#include "xml/XmlDocument.h"
#include "xml/XmlParser.h"
#include "xml/XmlWriter.h"

namespace lx {

std::u16string TXMLNode::XML() {
    std::u16string text;
    {
        // The inner block destroys the stream before text is returned, so the stream is finished
        // with the string by then.
        TXMLTextStream stream(text);
        WriteXmlNode(*this, stream);
    }
    return text;
}

void TXMLNode::WriteXML(TXMLTextStream& stream) {
    WriteXmlNode(*this, stream);
}

bool TXMLDocument::LoadFromStream(TStream& stream, unsigned codePage) {
    // The old tree and document type go before parsing starts, so a failed load does not leave
    // them in place.
    Kids().Clear();
    docTypeNode_ = nullptr;
    TXMLParseError& record = *parseError_;
    record.Reset();
    // The guard clears the URL on each way out, exceptions included. The record is filled before
    // the guard runs, so it still gets the name that Load stored.
    struct ClearSourceUrl {
        std::u16string& url;
        ~ClearSourceUrl() { url.clear(); }
    } clearSourceUrl{sourceURL_};

    // The stream is declared outside the try block because the handler reads the place of the
    // failure from it. Only EXMLException turns into a false result; other exceptions reach the
    // caller.
    TXMLTextStream input(stream, codePage, TXMLTextStream::kRead);
    try {
        XmlParser(input, *this).Run();
    } catch (const EXMLException& e) {
        record.errorCode = e.ErrorIndex();
        record.filePos = static_cast<std::int32_t>(input.FilePos());
        record.line = input.Line();
        record.linePos = input.Column();
        record.reason = e.Message();
        record.srcText = input.CurrentLineText();
        // When the current line has no text, the one character before the reading position stands
        // in for it.
        if (record.srcText.empty() && input.Position() > 0)
            record.srcText = input.Input().substr(input.Position() - 1, 1);
        record.url = sourceURL_;
        MarkChildListDirty();
        return false;
    }
    // If child classes are registered, the next Kids call then wraps the loaded children that
    // match them.
    MarkChildListDirty();
    return true;
}

bool TXMLDocument::Load(const std::u16string& fileName) {
    sourceURL_ = fileName;
    TMemoryStream memory;
    {
        // The file is copied whole and closed before parsing begins. Others may read it during the
        // copy but not write to it.
        TWideFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
        memory.LoadFromStream(file);
    }
    return LoadFromStream(memory, kCpUtf8);
}

bool TXMLDocument::LoadXML(std::u16string_view text) {
    // The mark announces little-endian UTF-16. For the text <a/> the memory then holds 2 + 4 * 2 =
    // 10 bytes.
    static constexpr std::uint8_t kMark[] = {0xFF, 0xFE};
    TMemoryStream memory;
    memory.WriteBuffer(kMark, 2);
    memory.WriteBuffer(text.data(), text.size() * 2);
    // Writing left the position at the end, so without the rewind there would be nothing to read.
    memory.SetPosition(0);
    return LoadFromStream(memory, kCpUtf16);
}

void TXMLDocument::SaveToStream(TStream& stream, TXMLOutputFormat outputFormat, unsigned codePage) {
    const unsigned declared = CodePageOfName(XMLEncoding());
    TXMLTextStream output(stream, declared != 0 ? declared : codePage, TXMLTextStream::kWrite);
    output.SetOutputFormat(outputFormat);
    WriteXML(output);
    output.Flush();
}

void TXMLDocument::SaveToFile(const std::u16string& fileName, TXMLOutputFormat outputFormat, unsigned codePage) {
    TWideFileStream file(fileName, fmCreate);
    SaveToStream(file, outputFormat, codePage);
}

IXMLDocument XMLDocFromFile(const std::u16string& fileName) {
    // Only a missing file gives no document. One that exists but cannot be opened (locked, access denied) is an
    // error of Load that reaches the caller: an open as the existence test would pass such a file over silently.
    if (!FileExists(fileName)) return {};
    IXMLDocument document = TXMLDocument::Create();
    // The result is dropped: malformed content still gives a document, whose ParseError holds the
    // reason.
    document->Load(fileName);
    return document;
}

IXMLDocument XMLDocFromString(std::u16string_view text) {
    IXMLDocument document = TXMLDocument::Create();
    document->SetXMLEncoding(u"UTF-16");
    document->LoadXML(text);
    return document;
}

bool SaveXMLDocToFile(TXMLDocument& document, const std::u16string& fileName) {
    // UTF-8 is the fallback here, since SaveToStream prefers a known encoding named in the
    // declaration.
    document.SaveToFile(fileName, xfIndented, kCpUtf8);
    return true;
}

}  // namespace lx
