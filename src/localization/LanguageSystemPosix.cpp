// The language manager's platform services on systems without windows: files are found by their name pattern,
// no locale names are known, and there are no windows to ask or tell.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Text.h"
#include "localization/LanguageSystem.h"

namespace lx {

namespace {

// Matches a file name against a pattern of "*" and "?" wildcards, as the Windows enumeration does for simple
// masks (case-sensitive, as the native file system is).
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name) {
    std::size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

class TPosixLanguageSystem final : public TLanguageSystem {
public:
    std::vector<std::u16string> FindFiles(const std::u16string& mask) override {
        const std::size_t slash = mask.find_last_of(u"/\\");
        const std::u16string folder = slash == std::u16string::npos ? u"." : mask.substr(0, slash);
        const std::u16string pattern = slash == std::u16string::npos ? mask : mask.substr(slash + 1);
        std::vector<std::u16string> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Utf16ToUtf8(folder), error)) {
            if (entry.is_directory(error)) continue;
            const std::u16string name = Utf8ToUtf16(entry.path().filename().string());
            if (WildcardMatch(pattern, name)) files.push_back(folder + u"/" + name);
        }
        // Directory order is arbitrary here; sorted names make runs repeatable.
        std::sort(files.begin(), files.end());
        return files;
    }
    bool LocaleLanguageName(int, std::u16string&) override { return false; }
    bool QueryTranslated(TComponent&, TPersistent&, TLanguageItem&) override { return false; }
    void BroadcastLanguageChanged(TComponent&, TLanguageItem&) override {}
};

}  // namespace

std::unique_ptr<TLanguageSystem> CreateLanguageSystem() {
    return std::make_unique<TPosixLanguageSystem>();
}

}  // namespace lx
