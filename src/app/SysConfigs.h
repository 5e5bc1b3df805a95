#pragma once
// The configuration record of the program: one ini file, read only.

#include <string>

namespace lx {

// One ini file; an empty FileName stands for no file.
struct TConfig {
    std::u16string FileName;
};

// The program's configuration, valid from the moment start-up found the file until the program ends.
extern TConfig SysConfig;

TConfig ConfigOpen(const std::u16string& path);
std::u16string ConfigReadString(const TConfig& config, const std::u16string& section, const std::u16string& key,
                                const std::u16string& defaultValue);
std::u16string ConfigReadStringEx(const TConfig& config, const std::u16string& section, const std::u16string& key,
                                  const std::u16string& defaultValue);
void ConfigClose(const TConfig& config);

// The configuration file for command-line parameter 1: the parameter when it names an existing file, else
// Config.ini beside the executable; in both cases with its extension changed to ".ini" and as a full path.
std::u16string FindConfigFile(const std::u16string& parameter);

// Unit finalisation: closes SysConfig once more and clears it.
void FinalizeSysConfigs();

}  // namespace lx
