#pragma once
// The language services of the program: the one language manager, loading the language folder, selecting a
// language, texts by key with a default, and translating a form.

#include <string>

#include "localization/LanguageMgr.h"

namespace lx {

class TComponent;

// Sent (never posted) to a form and every control in it after the form was translated: WParam is the current
// language's LangID, LParam the current TLanguageItem.
inline constexpr unsigned LangChangedMessage = 1124;
// Sent to a form and its scrolling containers before an object of theirs is translated: WParam is the object,
// LParam the current TLanguageItem. A non-zero result claims the object, which is then left alone.
inline constexpr unsigned TranslateQueryMessage = 1125;

// The manager, made on the first call and destroyed when the program ends.
TLanguageMgr& LanguageMgr();
// Loads the header of every language file matching mask, then runs the language-resource export check. Returns
// how many files were accepted; no language is current afterwards.
int LoadLanguages(const std::u16string& mask);
// Makes the language with this Id (compared without case) current; false when there is none.
bool SelectLanguage(std::u16string_view id);
// The current language's text for key, or defaultText.
std::u16string LangText(std::u16string_view key, const std::u16string& defaultText);
// Translates the form into the current language (nothing happens without one).
void TranslateForm(TComponent& form);

}  // namespace lx
