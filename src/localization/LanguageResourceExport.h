#pragma once
// The developer switches that write an XML description of the program's forms and end the program:
//
//   -MakeLangRes[:file]   what a translation needs (language mode), default file "MakeNewLang.dat"
//   -MakeFormRes[:file]   every stored property (form mode), default file "MakeForms.xml"
//
// "/" works as well as "-", the case of the name does not matter, and the rest of the parameter after the name is
// the file (one leading ":" removed; -MakeLangResX writes X). MakeLangRes wins when both are given. The document is
// a language file without header: root LanguageResource, and in its Forms section one element per stored form of
// the program (an RCDATA resource whose name begins with "T" and whose data begins with "TPF0"), as FormToXml.h
// converts it. It is saved as UTF-8, indented.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Stream.h"

namespace lx {

class TXMLNode;

// What the export needs from the platform. The program uses the platform's own (CreateResourceExportSystem); tests
// substitute theirs.
class TResourceExportSystem {
public:
    virtual ~TResourceExportSystem() = default;

    // The rest of the command-line parameter that is the switch (after "-" or "/" and the name, any case); false
    // when the command line has none.
    virtual bool FindSwitch(std::u16string_view name, std::u16string& value) = 0;
    // The names of the program's RCDATA resources in the platform's enumeration order; a resource identified by
    // number is named "#" and its number. False when the resources cannot be enumerated.
    virtual bool ResourceNames(std::vector<std::u16string>& names) = 0;
    // A stream over the bytes of the named RCDATA resource; null when it cannot be loaded.
    virtual std::unique_ptr<TStream> OpenResource(const std::u16string& name) = 0;
    // Shows an information message without an owner window and returns when the user closed it.
    virtual void ShowInformation(const std::u16string& text, const std::u16string& caption) = 0;
};

// The implementation of the platform the program is built for. Natively no command line reaches it, so nothing is
// ever exported there.
std::unique_ptr<TResourceExportSystem> CreateResourceExportSystem();

inline constexpr char16_t kMakeLangResSwitch[] = u"MakeLangRes";
inline constexpr char16_t kMakeFormResSwitch[] = u"MakeFormRes";
inline constexpr char16_t kMakeLangResFile[] = u"MakeNewLang.dat";
inline constexpr char16_t kMakeFormResFile[] = u"MakeForms.xml";

// True for a stored form: a resource named by text beginning with an upper-case "T" whose first four bytes are
// "TPF0". A resource that cannot be loaded or read is none.
bool IsFormResource(TResourceExportSystem& system, const std::u16string& name);

// Converts the named form and puts its element into the root's Forms section (made when missing), in place of a
// child of the same name as the resource (compared without case). False, leaving the document as it was, when the
// resource cannot be converted.
bool AddFormResource(TResourceExportSystem& system, const std::u16string& name, TXMLNode& root, bool languageMode);

// Runs the export when a switch asks for one. True when the file was written; outFileName is then its name as the
// switch gave it (empty otherwise). False, writing nothing, without a switch or when the resources cannot be
// enumerated. An error while saving (a folder that does not exist) is raised to the caller.
bool ExportLanguageResource(TResourceExportSystem& system, std::u16string& outFileName);

// The check of the program's start-up: after a successful export, shows "Make language resource file successfully
// complete." with the file name and ends the program with exit code 0 (Halt); otherwise returns.
void CheckLanguageResourceExport(TResourceExportSystem& system);
void CheckLanguageResourceExport();

}  // namespace lx
