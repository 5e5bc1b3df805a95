/*
 * Builds four XML documents in memory for benchmarks to parse. One comes from a system file and is
 * encoded a second time as UTF-16, while the other two are generated by loops whose counters alone
 * decide the text, so their bytes are the same on every run. The first call to the public function
 * does all the work, including the file read, and later calls hand back the same vector.
 */
#include "BenchInputs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/Text.h"

namespace bench {

namespace {

constexpr const char* kMimeDatabase = "/usr/share/mime/packages/freedesktop.org.xml";

std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    // Two of the four inputs come from this file, so the process ends here with status 1 instead
    // of going on with an empty string.
    if (!file) {
        std::fprintf(stderr, "missing %s (install shared-mime-info)\n", path);
        std::exit(1);
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string Utf16WithMark(const std::string& utf8) {
    const std::u16string text = lx::Utf8ToUtf16(utf8);
    std::string bytes = "\xFF\xFE";
    // The units are copied in the machine's own byte order, which agrees with the FF FE mark on a
    // little-endian machine. Ten units give 20 bytes after the 2 of the mark.
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return bytes;
}

// The shape of a language file: a header, default font, strings and forms with translated properties.
std::string LanguageFile() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LanguageResource Id=\"DEU\" name=\"Deutsch\" "
        "LangID=\"1031\" CodePage=\"1252\">\r\n  <Default>\r\n    <Font Charset=\"DEFAULT_CHARSET\" "
        "Name=\"Tahoma\" Size=\"8\" Color=\"clWindowText\" Style=\"\"/>\r\n    <Help file=\"help.chm\"/>"
        "\r\n  </Default>\r\n  <Strings>\r\n";
    for (int i = 0; i < 6000; ++i) {
        const std::string n = std::to_string(i);
        xml += "    <sMessage" + n + ">Das Programm hat einen unbekannten Fehler (Nr. " + n +
               ") festgestellt &amp; wurde geschlossen. Bitte starten Sie es neu.</sMessage" + n + ">\r\n";
    }
    xml += "  </Strings>\r\n  <Forms>\r\n";
    for (int i = 0; i < 1500; ++i) {
        const std::string n = std::to_string(i);
        xml +=
            "    <frmDialog" + n + " Caption=\"Fehlerbericht " + n +
            "\" Hint=\"\">\r\n      <lblMessage Caption=\""
            "Das Programm hat einen unbekannten Fehler festgestellt.\"/>\r\n      <btnDetails Caption=\"&amp;Details "
            "&gt;&gt;\" Hint=\"Weitere Informationen\"/>\r\n      <btnClose Caption=\"Schlie&#223;en\"/>\r\n"
            "      <lstItems>Erste Zeile&#10;Zweite Zeile&#10;Dritte \u00c4nderung</lstItems>\r\n    </frmDialog" +
            n + ">\r\n";
    }
    xml += "  </Forms>\r\n</LanguageResource>\r\n";
    return xml;
}

std::string AttributeHeavyFile() {
    std::string xml = "<?xml version=\"1.0\"?>\n<items>\n";
    for (int i = 0; i < 20000; ++i) {
        const std::string n = std::to_string(i);
        // The remainders vary the coordinates without random numbers: item 700 gets x 60 and y
        // 220.
        xml += "<item id=\"" + n + "\" name=\"item" + n + "\" x=\"" + std::to_string(i % 640) + "\" y=\"" +
               std::to_string(i % 480) +
               "\" width=\"120\" height=\"24\" visible=\"True\" enabled=\"False\" "
               "color=\"clBtnFace\" caption=\"Caption &quot;" +
               n + "&quot;\" hint='single &apos;quoted&apos;'/>\n";
    }
    xml += "</items>\n";
    return xml;
}

}  // namespace

const std::vector<Input>& Inputs() {
    // Callers may keep pointers to the elements, since the static vector is const and lives until
    // the program exits.
    static const std::vector<Input> inputs = [] {
        const std::string mime = ReadFile(kMimeDatabase);
        return std::vector<Input>{
            {"mime-utf8", mime},
            {"mime-utf16", Utf16WithMark(mime)},
            {"language", LanguageFile()},
            {"attributes", AttributeHeavyFile()},
        };
    }();
    return inputs;
}

}  // namespace bench
