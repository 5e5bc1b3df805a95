// ZrUtilities.dll: deciphers the suite's settings values and opens web addresses for the suite's programs.
// Built twice from this file: the product, and a recording build for tests (LX_UTILITIES_RECORDING) that writes
// down what it was asked instead of opening anything.

#include "utilities/win/UtilitiesExports.h"

#include <objbase.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "foundation/win/WideFileUtils.h"
#include "utilities/AddressFilter.h"
#include "utilities/ValueCipher.h"
#include "utilities/win/AnsiText.h"
#include "utilities/win/KeyFile.h"

#if LX_UTILITIES_RECORDING
#include "utilities/win/CallRecord.h"
#endif

namespace {

HMODULE ThisModule = nullptr;

bool Decipher(char* output, int outputSize, const char* input) {
    if (!input) return false;
    const std::size_t length = strnlen(input, lx::utilities::kMaxEncipheredLength + 1);
    if (length > lx::utilities::kMaxEncipheredLength) return false;
    const auto key = lx::utilities::LoadConfiguredKey(ThisModule);
    if (!key) return false;
    const auto plaintext = lx::utilities::DecipherValue(*key, std::string_view(input, length));
    if (!plaintext) return false;
    const auto ansi = lx::utilities::Utf8ToAnsi(*plaintext);
    // A text that does not fit is refused rather than cut: half an address is worse than none.
    if (!ansi || ansi->size() >= static_cast<std::size_t>(outputSize)) return false;
    std::memcpy(output, ansi->data(), ansi->size());
    output[ansi->size()] = '\0';
    return true;
}

bool OpenAddress(const std::u16string& address) {
#if LX_UTILITIES_RECORDING
    (void)address;
    return true;
#else
    // The shell may hand the address to a COM server; initialise COM for this call when the thread has not.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Through the shell looked up on first use: the library is loaded at every start of the suite's programs,
    // the shell only when an address is opened.
    const INT_PTR result = lx::WideShellExecute(nullptr, u"open", address, u"", u"", SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
    return result > 32;
#endif
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ThisModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" BOOL __stdcall DecryptString(char* output, int outputSize, const char* input) {
    if (!output || outputSize <= 0) return FALSE;
    output[0] = '\0';
    try {
#if LX_UTILITIES_RECORDING
        lx::utilities::AppendRecordLine(
            "DecryptString\t" + std::to_string(outputSize) + "\t" +
            lx::utilities::EscapeAnsiForRecord(input ? std::string_view(input, strnlen(input, 1 << 20)) : "(null)"));
#endif
        if (Decipher(output, outputSize, input)) return TRUE;
    } catch (...) {
        // Nothing may leave through the C interface; out of memory simply gives no value.
    }
    output[0] = '\0';
    return FALSE;
}

extern "C" BOOL __stdcall ZrOpenURLW(const wchar_t* address, int flag) {
    try {
        if (!address) return FALSE;
        const std::size_t length = wcsnlen(address, lx::utilities::kMaxAddressLength + 1);
        const std::u16string text = lx::U(address, length);
        const bool openable = length <= lx::utilities::kMaxAddressLength && lx::utilities::IsOpenableAddress(text);
#if LX_UTILITIES_RECORDING
        lx::utilities::AppendRecordLine("ZrOpenURLW\t" + std::to_string(flag) + "\t" + (openable ? "open" : "refused") +
                                        "\t" + lx::utilities::EscapeWideForRecord(text));
#else
        (void)flag;
#endif
        return openable && OpenAddress(text) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}
