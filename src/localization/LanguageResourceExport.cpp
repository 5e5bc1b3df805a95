/*
 * Walks the program's RCDATA resources once, converts those that pass the form check and collects
 * the results in one document, which is saved only after the last resource. A form is opened
 * twice, once to test its signature and once to convert it, so the conversion starts on a fresh
 * stream. The start-up check ends the program only when a file was written.
 */
#include "localization/LanguageResourceExport.h"

#include <cstring>
#include <exception>

#include "rtl/ExitProcs.h"
#include "rtl/Filer.h"
#include "forms/FormToXml.h"

namespace lx {

namespace {

constexpr char16_t kRootName[] = u"LanguageResource";
constexpr char16_t kFormsName[] = u"Forms";
constexpr char16_t kDoneMessage[] = u"Make language resource file successfully complete.\r\n";
constexpr char16_t kDoneCaption[] = u"Information";

}  // namespace

bool IsFormResource(TResourceExportSystem& system, const std::u16string& name) {
    // Testing the name first rejects other resources, such as a numbered "#101", without opening
    // them.
    if (name.empty() || name[0] != u'T') return false;
    const std::unique_ptr<TStream> stream = system.OpenResource(name);
    if (!stream) return false;
    char signature[4] = {};
    try {
        if (stream->Read(signature, 4) != 4) return false;
    } catch (const std::exception&) {
        return false;
    }
    return std::memcmp(signature, kFormSignature, 4) == 0;
}

bool AddFormResource(TResourceExportSystem& system, const std::u16string& name, TXMLNode& root, bool languageMode) {
    const std::unique_ptr<TStream> stream = system.OpenResource(name);
    if (!stream) return false;
    IXMLDocument converted;
    try {
        converted = ConvertFormResourceToXML(*stream, languageMode);
    } catch (const std::exception&) {
        // A damaged form is left out; the others are still written.
        return false;
    }
    // Half a form (the elements read before a parse error) would look complete to a translator: leave it out.
    if (!FormXmlParsed(*converted)) return false;
    // The section is fetched only after the conversion succeeded, so a failure leaves the root
    // untouched. The element is cloned for the root's document because it belongs to the converted
    // one.
    const IXMLNode forms = root.EnsureChild(kFormsName);
    forms->ChildNodes()->RemoveByName(name);
    forms->ChildNodes()->Add(converted->DocumentElement()->CloneNodeTo(root.OwnerDocument().get(), true));
    return true;
}

bool ExportLanguageResource(TResourceExportSystem& system, std::u16string& outFileName) {
    outFileName.clear();
    std::u16string value;
    const bool languageMode = system.FindSwitch(kMakeLangResSwitch, value);
    if (!languageMode && !system.FindSwitch(kMakeFormResSwitch, value)) return false;
    // With -MakeLangRes:a.xml the value arrives as ":a.xml" and the file becomes "a.xml".
    if (!value.empty() && value[0] == u':') value.erase(0, 1);
    // A lone ":" leaves no name either: the default is used rather than a file without a name.
    const std::u16string fileName = !value.empty() ? value : languageMode ? kMakeLangResFile : kMakeFormResFile;

    std::vector<std::u16string> names;
    if (!system.ResourceNames(names)) return false;
    const IXMLDocument document = TXMLDocument::Create(kRootName);
    const IXMLNode root = document->DocumentElement();
    for (const std::u16string& name : names) {
        // The result is ignored: a form that fails to convert is skipped and the export still
        // succeeds.
        if (IsFormResource(system, name)) AddFormResource(system, name, *root, languageMode);
    }
    SaveXMLDocToFile(*document, fileName);
    // Set only after saving returned, so an exception leaves the name empty.
    outFileName = fileName;
    return true;
}

void CheckLanguageResourceExport(TResourceExportSystem& system) {
    std::u16string fileName;
    if (!ExportLanguageResource(system, fileName)) return;
    system.ShowInformation(kDoneMessage + fileName, kDoneCaption);
    Halt(0);
}

void CheckLanguageResourceExport() {
    // The temporary lives until the call returns, so the reference stays valid throughout.
    CheckLanguageResourceExport(*CreateResourceExportSystem());
}

}  // namespace lx
