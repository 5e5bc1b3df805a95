/*
 * Reads the settings file beside the given module whole into memory and leaves its meaning to
 * KeyFromSettingText. The default key is chosen here only when the file or its folder is missing;
 * an unknown module path or any other failure to open or read gives no key.
 */
#include "utilities/win/KeyFile.h"

#include <string>

#include "foundation/Text.h"
#include "foundation/WidePaths.h"
#include "foundation/win/UniqueHandle.h"
#include "foundation/win/WideFileUtils.h"
#include "utilities/KeySetting.h"

namespace lx::utilities {

std::optional<CipherKey> LoadConfiguredKey(HMODULE module) {
    const std::u16string modulePath = WideGetModuleFileName(module);
    if (modulePath.empty()) return std::nullopt;
    const std::u16string path = WideExtractFilePath(modulePath) + Latin1ToUtf16(kKeySettingFileName);

    const HANDLE handle = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return absent ? std::optional<CipherKey>(DefaultCipherKey()) : std::nullopt;
    }
    const TKernelHandle file(handle);
    LARGE_INTEGER size{};
    // The limit is checked before the buffer is allocated, so a huge file costs no memory.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > static_cast<LONGLONG>(kMaxKeySettingFileBytes))
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips the read and is parsed as empty text; a short read counts as failure.
    if (!bytes.empty() &&
        (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()))
        return std::nullopt;
    return KeyFromSettingText(bytes);
}

}  // namespace lx::utilities
