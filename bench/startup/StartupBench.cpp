// Start-up of the error dialog under Wine against a bare MessageBoxW program, measured the same way for both:
// the launcher starts each with CreateProcessW and waits until its first visible top-level window is shown and
// painted (the program's thread has answered a sent message and neither the window nor a visible child has any
// part left to paint); then it reads the process's peak working set (GetProcessMemoryInfo) and closes the window.
// The runs interleave the two programs, alternating which goes first, so both see the same load.
// Prints one line per run and a Markdown table of medians and ratios.
//   startup_bench.exe runs peer.exe product.exe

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
    double shownMs = -1;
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
    WindowSearch search{process.dwProcessId, nullptr};
    const double deadline = start + 30;
    while (Now() < deadline && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        if (!search.found) {
            EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found) sample.shownMs = (Now() - start) * 1000;
        }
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
    std::vector<double> shown, painted, peak;
    int failures = 0;
    void Add(const Sample& s) {
        if (s.paintedMs < 0) {
            ++failures;
            return;
        }
        shown.push_back(s.shownMs);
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
        std::fwprintf(stderr, L"usage: startup_bench runs peer.exe product.exe\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    Series peer{FullPath(argv[2])}, product{FullPath(argv[3])};
    // One start of each first, not counted: it brings the programs and Wine's libraries into the page cache.
    RunOnce(peer.exe);
    RunOnce(product.exe);
    for (int run = 0; run < runs; ++run) {
        Series* order[2] = {&peer, &product};
        if (run % 2) std::swap(order[0], order[1]);
        for (Series* series : order) {
            const Sample s = RunOnce(series->exe);
            series->Add(s);
            std::wprintf(L"run %2d %-8ls shown %7.1f ms  painted %7.1f ms  peak working set %6.2f MB\n", run + 1,
                         series == &peer ? L"peer" : L"product", s.shownMs, s.paintedMs, s.peakWorkingSetMb);
        }
    }
    if (peer.painted.empty() || product.painted.empty()) {
        std::fwprintf(stderr, L"no successful run of %ls\n", peer.painted.empty() ? L"the peer" : L"the product");
        return 1;
    }
    const double peerTime = Median(peer.painted), productTime = Median(product.painted);
    const double peerPeak = Median(peer.peak), productPeak = Median(product.peak);
    std::wprintf(L"\n| measure (median of %d) | dialog | MessageBoxW | dialog / MessageBoxW |\n|---|---:|---:|---:|\n",
                 runs);
    std::wprintf(L"| shown, ms | %.1f | %.1f | %.2f |\n", Median(product.shown), Median(peer.shown),
                 Median(product.shown) / Median(peer.shown));
    std::wprintf(L"| shown and painted, ms | %.1f | %.1f | %.2f |\n", productTime, peerTime, productTime / peerTime);
    std::wprintf(L"| peak working set, MB | %.2f | %.2f | %.2f |\n", productPeak, peerPeak, productPeak / peerPeak);
    if (peer.failures || product.failures)
        std::wprintf(L"\nruns without a painted window: peer %d, product %d\n", peer.failures, product.failures);
    return 0;
}
