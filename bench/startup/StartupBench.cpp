// Start-up of the error dialog under Wine against a bare MessageBoxW program, measured the same way for both:
// the launcher starts each with CreateProcessW and waits until its first visible top-level window is shown and
// painted (the program's thread has answered a sent message and neither the window nor a visible child has any
// part left to paint); then it reads the process's peak working set (GetProcessMemoryInfo) and closes the window.
// The runs interleave the programs, rotating which goes first, so all see the same load. More than one build of the
// product may be given (before and after a change), each measured against the same peer in the same run.
// Prints one line per run and a Markdown table of medians and ratios; "paired" is the median of each run's ratio to
// the peer of the same run, which the drifting load of a shared machine disturbs less.
//   startup_bench.exe runs peer.exe product.exe [other builds of the product...]

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct WindowSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindUnpaintedChild(HWND window, LPARAM param) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(param) = true;
        return FALSE;
    }
    return TRUE;
}

// Whether the window and its visible children have been painted: asked after the window's thread has come back to
// its message loop, where a pending WM_PAINT would be the next thing it does.
bool Painted(HWND window) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result)) return false;
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    bool unpainted = false;
    EnumChildWindows(window, FindUnpaintedChild, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

struct Sample {
    double paintedMs = -1;
    double peakWorkingSetMb = -1;
};

Sample RunOnce(const std::wstring& exe) {
    Sample sample;
    std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", exe.c_str(), GetLastError());
        return sample;
    }
    // Polling from the start would load the one wine server that both processes talk to while the program starts;
    // the first time its thread waits for input comes at or before the first paint, so polling begins there.
    WaitForInputIdle(process.hProcess, 30000);
    WindowSearch search{process.dwProcessId, nullptr};
    const double deadline = start + 30;
    while (Now() < deadline && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        if (!search.found) EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found && Painted(search.found)) {
            sample.paintedMs = (Now() - start) * 1000;
            break;
        }
        Sleep(1);
    }
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof(counters)))
        sample.peakWorkingSetMb = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    if (search.found) PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 10000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return sample;
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::wstring exe;
    std::vector<double> painted, peak, pairedRatio;
    int failures = 0;
    void Add(const Sample& s) {
        if (s.paintedMs < 0) {
            ++failures;
            return;
        }
        painted.push_back(s.paintedMs);
        peak.push_back(s.peakWorkingSetMb);
    }
};

std::wstring FullPath(const wchar_t* path) {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetFullPathNameW(path, static_cast<DWORD>(std::size(buffer)), buffer, nullptr);
    return n && n < std::size(buffer) ? std::wstring(buffer, n) : std::wstring(path);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: startup_bench runs peer.exe product.exe [other builds of the product...]\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    // The peer first, then every product build; each product is reported against the peer of the same run.
    std::vector<Series> series;
    for (int i = 2; i < argc; ++i) series.push_back(Series{FullPath(argv[i])});
    // One start of each first, not counted: it brings the programs and Wine's libraries into the page cache.
    for (const Series& s : series) RunOnce(s.exe);
    for (int run = 0; run < runs; ++run) {
        std::vector<Sample> samples(series.size());
        // Rotated each run, so no program always follows the same one.
        for (size_t k = 0; k < series.size(); ++k) {
            const size_t index = (k + static_cast<size_t>(run)) % series.size();
            Series& current = series[index];
            const Sample s = samples[index] = RunOnce(current.exe);
            current.Add(s);
            std::wprintf(L"run %2d %-40ls painted %7.1f ms  peak working set %6.2f MB\n", run + 1,
                         current.exe.substr(current.exe.find_last_of(L"\\/") + 1).c_str(), s.paintedMs,
                         s.peakWorkingSetMb);
        }
        // The time against the peer's of the same run: the load of a shared machine drifts between runs.
        for (size_t index = 0; index < series.size(); ++index)
            if (samples[index].paintedMs > 0 && samples[0].paintedMs > 0)
                series[index].pairedRatio.push_back(samples[index].paintedMs / samples[0].paintedMs);
    }
    const Series& peer = series[0];
    if (peer.painted.empty()) {
        std::fwprintf(stderr, L"no successful run of the peer\n");
        return 1;
    }
    std::wprintf(L"\nmedians of %d runs; the peer (%ls): painted %.1f ms, peak working set %.2f MB\n\n", runs,
                 peer.exe.c_str(), Median(peer.painted), Median(peer.peak));
    // With more than one product, the second program is a second reference (the peer with the product's manifest).
    const Series* second = series.size() > 2 && !series[1].painted.empty() ? &series[1] : nullptr;
    std::wprintf(L"| program | painted, ms | peak working set, MB | time / peer | time / peer, paired | "
                 L"working set / peer |%ls\n"
                 L"|---|---:|---:|---:|---:|---:|%ls\n",
                 second ? L" time / second | working set / second |" : L"", second ? L"---:|---:|" : L"");
    int result = 0;
    for (const Series& s : series) {
        // The folder and the file, so that two builds of the product tell apart.
        const size_t slash = s.exe.find_last_of(L"\\/");
        const size_t folder = slash == std::wstring::npos || slash == 0 ? 0 : s.exe.find_last_of(L"\\/", slash - 1);
        const std::wstring name = s.exe.substr(folder == std::wstring::npos ? 0 : folder + 1);
        if (s.painted.empty()) {
            std::wprintf(L"| %ls | - | - | - | - | - |%ls\n", name.c_str(), second ? L" - | - |" : L"");
            result = 1;
            continue;
        }
        std::wprintf(L"| %ls | %.1f | %.2f | %.2f | %.2f | %.2f |", name.c_str(), Median(s.painted), Median(s.peak),
                     Median(s.painted) / Median(peer.painted), Median(s.pairedRatio), Median(s.peak) / Median(peer.peak));
        if (second)
            std::wprintf(L" %.2f | %.2f |", Median(s.painted) / Median(second->painted),
                         Median(s.peak) / Median(second->peak));
        std::wprintf(L"\n");
        if (s.failures) std::wprintf(L"(%ls: %d runs without a painted window)\n", name.c_str(), s.failures);
    }
    return result;
}
