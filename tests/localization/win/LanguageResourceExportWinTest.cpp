/*
 * Runs the language export against the resources of the running test executable. It lists the
 * resource names, picks out the stored forms, then exports them to an XML file in a temporary
 * folder and reads that file back. WithSwitch supplies only the command-line switch and hands
 * resource access to the platform's own system, so real resources are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LanguageTestSupport.h"
#include "foundation/Text.h"
#include "localization/LanguageResourceExport.h"
#include "xml/XmlDocument.h"

namespace lx::test {
namespace {

// The platform's services, with a switch of the test's choosing instead of the process's command line.
class WithSwitch final : public TResourceExportSystem {
public:
    explicit WithSwitch(std::u16string value) : value_(std::move(value)) {}
    bool FindSwitch(std::u16string_view name, std::u16string& value) override {
        // For another name the caller's value stays as it was and the result is false, as for an
        // absent switch.
        if (name != kMakeFormResSwitch) return false;
        value = value_;
        return true;
    }
    bool ResourceNames(std::vector<std::u16string>& names) override { return platform_->ResourceNames(names); }
    std::unique_ptr<TStream> OpenResource(const std::u16string& name) override { return platform_->OpenResource(name); }
    void ShowInformation(const std::u16string&, const std::u16string&) override {}

private:
    std::u16string value_;
    std::unique_ptr<TResourceExportSystem> platform_ = CreateResourceExportSystem();
};

TEST(LanguageResourceExportWin, TheExecutablesStoredFormsAreExported) {
    const std::unique_ptr<TResourceExportSystem> system = CreateResourceExportSystem();
    std::vector<std::u16string> names;
    ASSERT_TRUE(system->ResourceNames(names));
    std::vector<std::u16string> forms;
    for (const std::u16string& name : names) {
        if (IsFormResource(*system, name)) forms.push_back(name);
    }
    for (const char16_t* name : {u"DVCLAL", u"PACKAGEINFO", u"TNOFORM", u"TSHORT", u"#101", u"TEXPORTSAMPLE"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << Utf16ToUtf8(name);
    // The names checked above are all present, yet only one passes IsFormResource, so the others
    // prove that non-forms are turned away.
    EXPECT_EQ(forms, std::vector<std::u16string>{u"TEXPORTSAMPLE"});
    EXPECT_TRUE(system->OpenResource(u"#101"));
    EXPECT_FALSE(system->OpenResource(u"TNOSUCHRESOURCE"));

    TempFolder folder;
    // The switch value starts with a colon, so the path reads as in ":C:\temp\forms.xml".
    WithSwitch withSwitch(std::u16string(u":").append(folder.Path()).append(u"\\forms.xml"));
    std::u16string written;
    ASSERT_TRUE(ExportLanguageResource(withSwitch, written));
    const IXMLDocument document = XMLDocFromFile(written);
    ASSERT_TRUE(document);
    // Forms holds one child for each exported form, and the first is enough because just one
    // resource qualified.
    const IXMLNode exported = document->DocumentElement()->ChildNodes()->FindNode(u"Forms")->ChildNodes()->Item(0);
    EXPECT_EQ(exported->NodeName(), u"TExportSample");
    EXPECT_EQ(exported->GetAttribute(u"Name"), u"frmExportSample");
    EXPECT_EQ(exported->GetAttribute(u"Caption"), u"Sample");
}

}  // namespace
}  // namespace lx::test
