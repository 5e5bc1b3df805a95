#include "app/SysConfigs.h"

#include "app/IniUtils.h"
#include "foundation/win/WideFileUtils.h"

namespace lx {

TConfig SysConfig;

TConfig ConfigOpen(const std::u16string& path) {
    return TConfig{path};
}

std::u16string ConfigReadString(const TConfig& config, const std::u16string& section, const std::u16string& key,
                                const std::u16string& defaultValue) {
    return IniReadString(config.FileName, section, key, defaultValue);
}

std::u16string ConfigReadStringEx(const TConfig& config, const std::u16string& section, const std::u16string& key,
                                  const std::u16string& defaultValue) {
    return IniReadStringEx(config.FileName, section, key, defaultValue);
}

void ConfigClose(const TConfig& config) {
    if (!config.FileName.empty()) IniFlush(config.FileName);
}

std::u16string FindConfigFile(const std::u16string& parameter) {
    std::u16string path = parameter;
    if (path.empty() || !WideFileExists(path)) path = ExeRelativePath(u"Config.ini");
    path = WideChangeFileExt(path, u".ini");
    // The profile functions look for a name without a folder in the Windows folder, not in the current one
    // where the existence test found it; a full path makes them read the file that was tested.
    const std::u16string full = WideExpandFileName(path);
    return full.empty() ? path : full;
}

void FinalizeSysConfigs() {
    ConfigClose(SysConfig);
    SysConfig = TConfig{};
}

}  // namespace lx
