// The language manager's platform services on Windows: files through the wide find routines, locale names
// through the national-language functions, and the language messages sent to a form's controls.

#include <algorithm>
#include <vector>

#include "foundation/WidePaths.h"
#include "foundation/win/WideFileUtils.h"
#include "foundation/win/Win32.h"
#include "localization/LanguageItem.h"
#include "localization/LanguageSystem.h"
#include "localization/MultiLang.h"
#include "ui/win/Form.h"
#include "ui/win/Messages.h"
#include "ui/win/ScrollingWinControl.h"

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

// Asks the control and then its windowed children, depth first, whether a scrolling container among them
// translates the target itself.
bool QueryScrollingControls(TWinControl& control, TPersistent& target, TLanguageItem& item) {
    if (control.InheritsFrom(TScrollingWinControl::StaticClass()) &&
        control.Perform(TranslateQueryMessage, reinterpret_cast<WPARAM>(&target), reinterpret_cast<LPARAM>(&item)) != 0)
        return true;
    // Indexes are read afresh each time: a handler may have removed controls.
    for (int i = 0; i < control.ControlCount(); ++i) {
        if (auto* child = dynamic_cast<TWinControl*>(control.Controls(i))) {
            if (QueryScrollingControls(*child, target, item)) return true;
        }
    }
    return false;
}

// Tells the control, then its children depth first, that the language changed. A control that leaves the
// message unanswered gets the skin-changed message instead, so that it refreshes what it shows; forms do not.
void TellLanguageChanged(TControl& control, TLanguageItem& item) {
    TMessage message{LangChangedMessage, static_cast<WPARAM>(item.LangID()), reinterpret_cast<LPARAM>(&item), 0};
    control.WindowProc(message);
    if (message.Result == 0 && !dynamic_cast<TCustomForm*>(&control)) control.Perform(CM_SKINCHANGED, 0, 0);
    if (auto* container = dynamic_cast<TWinControl*>(&control)) {
        for (int i = 0; i < container->ControlCount(); ++i) TellLanguageChanged(*container->Controls(i), item);
    }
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

    bool QueryTranslated(TComponent& container, TPersistent& target, TLanguageItem& item) override {
        auto* control = dynamic_cast<TWinControl*>(&container);
        return control && QueryScrollingControls(*control, target, item);
    }

    void BroadcastLanguageChanged(TComponent& form, TLanguageItem& item) override {
        if (auto* control = dynamic_cast<TControl*>(&form)) TellLanguageChanged(*control, item);
    }
};

}  // namespace

std::unique_ptr<TLanguageSystem> CreateLanguageSystem() {
    return std::make_unique<TWinLanguageSystem>();
}

}  // namespace lx
