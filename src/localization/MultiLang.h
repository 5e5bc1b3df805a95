#pragma once
// The language manager's entry points used at start-up and by the dialog.
//
// The language manager itself is not built yet: until it is, no language file is read, no language is ever
// current, and every text is its default.

#include <string>

namespace lx {

// Loads the header of every language file matching mask; returns how many were accepted.
int LoadLanguages(const std::u16string& mask);
// Makes the language with this Id current; false when there is none.
bool SelectLanguage(const std::u16string& id);
// The current language's text for key, or defaultText.
std::u16string LangText(const std::u16string& key, const std::u16string& defaultText);

}  // namespace lx
