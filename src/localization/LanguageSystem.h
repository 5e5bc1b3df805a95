#pragma once
// What the language manager needs from the platform: finding language files, the system's names of locales, and
// the two window messages that let forms and controls take part in a translation. The manager makes the
// platform's own implementation on creation; tests substitute their own.

#include <memory>
#include <string>
#include <vector>

namespace lx {

class TComponent;
class TPersistent;
class TLanguageItem;

class TLanguageSystem {
public:
    virtual ~TLanguageSystem() = default;

    // Full paths of the files (not folders) that match the mask ("folder\*.dat"), in the platform's enumeration
    // order.
    virtual std::vector<std::u16string> FindFiles(const std::u16string& mask) = 0;
    // The system's localised name of the language of a locale identifier; false when the system does not know
    // that locale.
    virtual bool LocaleLanguageName(int langId, std::u16string& name) = 0;
    // Asks the container and its scrolling windowed controls, depth first, whether one of them translates the
    // target itself (TranslateQueryMessage); true at the first that claims it.
    virtual bool QueryTranslated(TComponent& container, TPersistent& target, TLanguageItem& item) = 0;
    // Tells the form and every control in it that the language changed (LangChangedMessage, with the skin-changed
    // message for controls that do not answer).
    virtual void BroadcastLanguageChanged(TComponent& form, TLanguageItem& item) = 0;
};

// The implementation of the platform the program is built for.
std::unique_ptr<TLanguageSystem> CreateLanguageSystem();

}  // namespace lx
