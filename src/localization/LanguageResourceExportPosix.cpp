// Natively the program does not run: there is no command line to ask for an export and no resources to export.

#include "localization/LanguageResourceExport.h"

namespace lx {

namespace {

class TPosixResourceExportSystem final : public TResourceExportSystem {
public:
    bool FindSwitch(std::u16string_view, std::u16string&) override { return false; }
    bool ResourceNames(std::vector<std::u16string>& names) override {
        names.clear();
        return true;
    }
    std::unique_ptr<TStream> OpenResource(const std::u16string&) override { return nullptr; }
    void ShowInformation(const std::u16string&, const std::u16string&) override {}
};

}  // namespace

std::unique_ptr<TResourceExportSystem> CreateResourceExportSystem() {
    return std::make_unique<TPosixResourceExportSystem>();
}

}  // namespace lx
