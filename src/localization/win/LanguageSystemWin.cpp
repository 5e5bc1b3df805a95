// The language manager's platform services on Windows: files through the wide find routines, locale names
// through the national-language functions, and the language messages sent to a form's controls.

#include <algorithm>
#include <vector>

#include "foundation/WidePaths.h"
#include "foundation/win/WideFileUtils.h"
#include "foundation/win/Win32.h"
#include "localization/LanguageSystem.h"

namespace lx {

namespace {

// Locale identifiers that EnumSystemLocalesW reports as supported, gathered once. The callback has no context
// argument, so it fills this list while the enumeration runs (on the main thread only).
std::vector<LCID>* enumeratedLocales = nullptr;

BOOL CALLBACK AddEnumeratedLocale(LPWSTR text) {
    enumeratedLocales->push_back(static_cast<LCID>(wcstoul(text, nullptr, 16)));
    return TRUE;
}

const std::vector<LCID>& SupportedLocales() {
    static const std::vector<LCID> locales = [] {
        std::vector<LCID> found;
        enumeratedLocales = &found;
        EnumSystemLocalesW(AddEnumeratedLocale, LCID_SUPPORTED);
        enumeratedLocales = nullptr;
        return found;
    }();
    return locales;
}

class TWinLanguageSystem final : public TLanguageSystem {
public:
    std::vector<std::u16string> FindFiles(const std::u16string& mask) override {
        const std::u16string folder = WideIncludeTrailingBackslash(WideExtractFileDir(mask));
        std::vector<std::u16string> files;
        TSearchRecW record;
        constexpr std::uint32_t kAllButFolders = 0x3F & ~FILE_ATTRIBUTE_DIRECTORY;
        DWORD result = WideFindFirst(mask, kAllButFolders, record);
        while (result == 0) {
            files.push_back(folder + record.Name);
            result = WideFindNext(record);
        }
        WideFindClose(record);
        return files;
    }

    bool LocaleLanguageName(int langId, std::u16string& name) override {
        const std::vector<LCID>& locales = SupportedLocales();
        const LCID locale = static_cast<LCID>(langId);
        if (std::find(locales.begin(), locales.end(), locale) == locales.end()) return false;
        wchar_t buffer[LOCALE_NAME_MAX_LENGTH * 2] = {};
        const int length = GetLocaleInfoW(locale, LOCALE_SLANGUAGE, buffer, static_cast<int>(std::size(buffer)));
        if (length <= 1) return false;
        name = U(buffer);
        return true;
    }

    bool QueryTranslated(TComponent&, TPersistent&, TLanguageItem&) override {
        // Placeholder until the control layer lands: there are no controls to ask yet, so nobody claims anything.
        return false;
    }

    void BroadcastLanguageChanged(TComponent&, TLanguageItem&) override {
        // Placeholder until the control layer lands: there are no controls to tell yet.
    }
};

}  // namespace

std::unique_ptr<TLanguageSystem> CreateLanguageSystem() {
    return std::make_unique<TWinLanguageSystem>();
}

}  // namespace lx
