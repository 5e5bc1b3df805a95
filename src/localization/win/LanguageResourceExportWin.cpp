// The export's platform services on Windows: the switches of the process's command line, the RCDATA resources of
// the executable, and a message box.

#include <exception>

#include "foundation/Text.h"
#include "foundation/win/WideFileUtils.h"
#include "foundation/win/Win32.h"
#include "localization/LanguageResourceExport.h"
#include "rtl/win/ResourceStream.h"

namespace lx {

namespace {

BOOL CALLBACK AddResourceName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    auto& list = *reinterpret_cast<std::vector<std::u16string>*>(names);
    // A resource identified by number is named as the resource functions accept it: "#" and the number.
    if (IS_INTRESOURCE(name))
        list.push_back(
            std::u16string(u"#").append(IntToStr(static_cast<std::int64_t>(reinterpret_cast<ULONG_PTR>(name)))));
    else
        list.push_back(U(name));
    return TRUE;
}

class TWinResourceExportSystem final : public TResourceExportSystem {
public:
    bool FindSwitch(std::u16string_view name, std::u16string& value) override {
        return WideFindCmdLineSwitch(name, u"-/", true, value);
    }

    bool ResourceNames(std::vector<std::u16string>& names) override {
        names.clear();
        return EnumResourceNamesW(GetModuleHandleW(nullptr), RT_RCDATA, AddResourceName,
                                  reinterpret_cast<LONG_PTR>(&names)) != FALSE;
    }

    std::unique_ptr<TStream> OpenResource(const std::u16string& name) override {
        try {
            return std::make_unique<TResourceStream>(GetModuleHandleW(nullptr), name, RT_RCDATA);
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    void ShowInformation(const std::u16string& text, const std::u16string& caption) override {
        MessageBoxW(nullptr, W(text), W(caption), MB_OK | MB_ICONINFORMATION);
    }
};

}  // namespace

std::unique_ptr<TResourceExportSystem> CreateResourceExportSystem() {
    return std::make_unique<TWinResourceExportSystem>();
}

}  // namespace lx
