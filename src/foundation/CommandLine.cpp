/*
 * Splits a command line into parameters and looks up switches in it. WideGetParamStr does the
 * splitting; the other functions call it repeatedly, feeding each returned offset into the next
 * call, and take an empty param as the end of the line. The first parameter is the program name,
 * which counting and switch search pass over.
 */
#include "foundation/CommandLine.h"

namespace lx {

std::size_t WideGetParamStr(std::u16string_view commandLine, std::size_t offset, std::u16string& param) {
    const std::u16string_view s = commandLine;
    const std::size_t n = s.size();
    std::size_t i = offset;
    for (;;) {
        while (i < n && s[i] >= 1 && s[i] <= 32) ++i;
        if (i + 1 < n && s[i] == u'"' && s[i + 1] == u'"') {
            i += 2;
            continue;
        }
        break;
    }
    param.clear();
    // For a"b c"d e the parameter is ab cd and the returned offset is 7, the space after the d.
    while (i < n && s[i] > 32 && param.size() < kMaxParamLength) {
        if (s[i] == u'"') {
            ++i;
            // A quoted run longer than a parameter holds is consumed whole and cut, so that its tail does not
            // turn into parameters of its own.
            while (i < n && s[i] != u'"') {
                if (param.size() < kMaxParamLength) param.push_back(s[i]);
                ++i;
            }
            if (i < n) ++i;
        } else {
            param.push_back(s[i++]);
        }
    }
    return i;
}

int ParamCountOf(std::u16string_view commandLine) {
    std::u16string param;
    std::size_t offset = WideGetParamStr(commandLine, 0, param);
    int count = 0;
    for (;;) {
        offset = WideGetParamStr(commandLine, offset, param);
        if (param.empty()) return count;
        ++count;
    }
}

std::u16string ParamStrOf(std::u16string_view commandLine, int index) {
    std::u16string param;
    std::size_t offset = 0;
    // Walks from the program name at index 0; a line that ends early leaves param empty, which is
    // then the result.
    for (int i = 0; i <= index; ++i) {
        offset = WideGetParamStr(commandLine, offset, param);
        if (param.empty()) break;
    }
    return param;
}

bool FindCmdLineSwitchIn(std::u16string_view commandLine, std::u16string_view switchName,
                         std::u16string_view switchChars, bool ignoreCase, std::u16string& value,
                         IgnoreCaseEquals equalsIgnoringCase) {
    const std::size_t n = switchName.size();
    std::u16string param;
    std::size_t offset = WideGetParamStr(commandLine, 0, param);  // the program name
    for (;;) {
        offset = WideGetParamStr(commandLine, offset, param);
        if (param.empty()) return false;
        const char16_t first = param[0];
        const bool accepted =
            switchChars.empty() || (first < 256 && switchChars.find(first) != std::u16string_view::npos);
        if (!accepted) continue;
        const std::u16string_view name = std::u16string_view(param).substr(1, n);
        const bool equal = ignoreCase ? equalsIgnoringCase(name, switchName) : name == switchName;
        if (equal) {
            // For the switch name port, -port8080 gives 8080 and -port gives an empty value. Only
            // the first n characters after the switch character are compared, so the name p would
            // match both.
            value = param.size() > n + 1 ? param.substr(n + 1) : std::u16string();
            return true;
        }
    }
}

}  // namespace lx
