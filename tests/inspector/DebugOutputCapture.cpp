/*
 * Receives debugger output on a background thread and keeps each text with its sender's process id
 * in a list that callers poll. The constructor creates or opens the named objects and starts the
 * thread only if the buffer could be mapped. The mutex guards the list, which the thread fills and
 * LinesOf copies.
 */
#include "tests/inspector/DebugOutputCapture.h"

#include <cstring>

namespace lx::inspect {

namespace {
constexpr DWORD kBufferSize = 4096;
}

DebugOutputCapture::DebugOutputCapture() {
    // Both events reset themselves, so one signal lets one waiter through.
    bufferReady_ = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY");
    dataReady_ = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferSize, L"DBWIN_BUFFER");
    if (bufferReady_ && dataReady_ && mapping_)
        view_ = static_cast<const char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, kBufferSize));
    if (view_) listener_ = std::thread([this] { Listen(); });
}

DebugOutputCapture::~DebugOutputCapture() {
    stopping_ = true;
    // The thread uses the view and the events, so it must end before they are released. Its 50 ms
    // wait lets it notice the stop soon.
    if (listener_.joinable()) listener_.join();
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    if (dataReady_) CloseHandle(dataReady_);
    if (bufferReady_) CloseHandle(bufferReady_);
}

void DebugOutputCapture::Listen() {
    // Tells writers that the buffer is free; the first one would otherwise wait in vain.
    SetEvent(bufferReady_);
    while (!stopping_) {
        if (WaitForSingleObject(dataReady_, 50) != WAIT_OBJECT_0) continue;
        DWORD processId = 0;
        std::memcpy(&processId, view_, sizeof processId);
        const char* text = view_ + sizeof(DWORD);
        // The process id takes 4 bytes, so at most 4092 are scanned even without a terminator.
        std::size_t length = 0;
        while (length < kBufferSize - sizeof(DWORD) && text[length] != 0) ++length;
        // The monitor protocol carries text in the system's ANSI code page.
        const int wide = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
        std::u16string line(static_cast<std::size_t>(wide), u'\0');
        MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), W(line.data()), wide);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(Line{processId, std::move(line)});
        }
        // Signalled only after the text is copied out, because the next writer overwrites the
        // buffer.
        SetEvent(bufferReady_);
    }
}

std::vector<std::u16string> DebugOutputCapture::LinesOf(DWORD processId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::u16string> result;
    for (const auto& line : lines_)
        if (line.ProcessId == processId) result.push_back(line.Text);
    return result;
}

// Lines received before the call count too, and a timeout of 0 still looks once.
std::u16string DebugOutputCapture::WaitForLine(DWORD processId, const std::u16string& prefix, DWORD timeoutMs) const {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        for (const auto& line : LinesOf(processId))
            if (line.compare(0, prefix.size(), prefix) == 0) return line;
        if (GetTickCount64() >= deadline) return {};
        Sleep(20);
    }
}

}  // namespace lx::inspect
