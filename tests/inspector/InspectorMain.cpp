// inspector: a console tool over Inspect.h for scripts and people.
//
//   inspector list <pid>                      windows and controls of a process
//   inspector wait <pid> [timeout-ms]         waits for a visible window, prints its handle
//   inspector start <exe> [parameters...]     starts a program, prints its process id
//   inspector click <hwnd> [x y]              clicks the middle of a window, or a client point
//   inspector close <hwnd>                    sends WM_CLOSE
//   inspector shot <hwnd> <file.png>          saves the window as seen on the screen
//   inspector snapshot <file.png> <exe> [parameters...]
//                                             starts, waits for the window, saves it, closes the program

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Text.h"
#include "tests/inspector/Inspect.h"

#include <shellapi.h>

namespace {

using namespace lx;
using namespace lx::inspect;

void Print(const std::u16string& text) {
    const std::string bytes = Utf16ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

int Fail(const std::u16string& message) {
    const std::string bytes = Utf16ToUtf8(message + u"\n");
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    return 2;
}

HWND ParseWindow(const std::u16string& text) {
    std::int64_t value = 0;
    TryStrToInt64(u"$" + text, value);
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value));
}

std::u16string JoinParameters(const std::vector<std::u16string>& args, std::size_t from) {
    std::u16string joined;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (!joined.empty()) joined += u' ';
        const bool quote = args[i].find(u' ') != std::u16string::npos;
        joined += quote ? u"\"" + args[i] + u"\"" : args[i];
    }
    return joined;
}

int Run(const std::vector<std::u16string>& args) {
    if (args.size() < 2) return Fail(u"usage: inspector list|wait|start|click|close|shot|snapshot ...");
    const std::u16string& command = args[1];
    if (command == u"list" && args.size() >= 3) {
        for (const auto& window : TopLevelWindows(static_cast<DWORD>(StrToIntDef(args[2], 0)))) Print(ToText(window));
        return 0;
    }
    if (command == u"wait" && args.size() >= 3) {
        const DWORD timeout = args.size() >= 4 ? static_cast<DWORD>(StrToIntDef(args[3], 20000)) : 20000;
        HWND window = WaitForVisibleWindow(static_cast<DWORD>(StrToIntDef(args[2], 0)), timeout);
        if (!window) return Fail(u"no visible window");
        Print(IntToHex(reinterpret_cast<std::uintptr_t>(window), 0) + u"\n");
        return 0;
    }
    if (command == u"start" && args.size() >= 3) {
        Process process = Process::Start(args[2], JoinParameters(args, 3));
        if (!process.Started()) return Fail(u"cannot start " + args[2]);
        Print(IntToStr(process.Id()) + u"\n");
        return 0;
    }
    if (command == u"click" && args.size() >= 3) {
        HWND window = ParseWindow(args[2]);
        if (args.size() >= 5)
            ClickAt(window, POINT{StrToIntDef(args[3], 0), StrToIntDef(args[4], 0)});
        else
            Click(window);
        return 0;
    }
    if (command == u"close" && args.size() >= 3) {
        Close(ParseWindow(args[2]));
        return 0;
    }
    if (command == u"shot" && args.size() >= 4) {
        return SaveWindowImage(ParseWindow(args[2]), args[3]) ? 0 : Fail(u"cannot save " + args[3]);
    }
    if (command == u"snapshot" && args.size() >= 4) {
        Process process = Process::Start(args[3], JoinParameters(args, 4));
        if (!process.Started()) return Fail(u"cannot start " + args[3]);
        HWND window = WaitForVisibleWindow(process.Id(), 30000);
        if (!window) {
            process.Kill();
            return Fail(u"the program showed no window");
        }
        Settle(1500);
        const bool saved = SaveWindowImage(window, args[2]);
        Close(window);
        if (!process.WaitForExit(10000)) process.Kill();
        return saved ? 0 : Fail(u"cannot save " + args[2]);
    }
    return Fail(u"unknown command or missing arguments: " + command);
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::u16string> args;
    for (int i = 0; i < count; ++i) args.push_back(U(argv[i]));
    LocalFree(argv);
    return Run(args);
}
