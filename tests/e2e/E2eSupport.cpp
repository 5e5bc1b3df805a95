/*
 * Runs the program under test from a temporary folder of its own and cleans up afterwards.
 * ProgramFolder builds the folder, copies the program and optionally the sample tree into it, and
 * deletes everything when destroyed; its file methods take paths relative to that folder.
 * RunningProgram holds a process and kills it on destruction if it is still running. Declare it
 * after its folder, so that it goes first: Windows does not delete the exe of a running process.
 */
#include "tests/e2e/E2eSupport.h"

#include <atomic>

#include "foundation/Text.h"

namespace lx::e2e {

std::u16string ProgramPath() {
    return inspect::FromHostPath(LX_ZRERROR_EXE);
}

std::u16string ScreenshotPath(const std::u16string& name) {
    return inspect::FromHostPath(LX_SHOT_DIR) + u"\\" + name;
}

namespace {

// Expects the path without a trailing backslash. A folder that does not exist is left at that.
void RemoveTree(const std::u16string& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(W(folder + u"\\*"), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::u16string name = U(data.cFileName);
            // Following "." or ".." would recurse without end or climb into the parent folder.
            if (name == u"." || name == u"..") continue;
            const std::u16string path = folder + u"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses read-only files, so the attribute is cleared first.
                SetFileAttributesW(W(path), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(W(path));
            }
        } while (FindNextFileW(find, &data));
        // The search handle keeps the folder in use, so it is closed before the folder is removed.
        FindClose(find);
    }
    RemoveDirectoryW(W(folder));
}

void CopyTree(const std::u16string& from, const std::u16string& to) {
    CreateDirectoryW(W(to), nullptr);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(W(from + u"\\*"), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::u16string name = U(data.cFileName);
        if (name == u"." || name == u"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + u"\\" + name, to + u"\\" + name);
        else
            CopyFileW(W(from + u"\\" + name), W(to + u"\\" + name), FALSE);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

std::atomic<int> folderCounter{0};

}  // namespace

ProgramFolder::ProgramFolder(Contents contents) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = U(temp) + u"zrerror-e2e-" + IntToStr(GetCurrentProcessId()) + u"-" + IntToStr(++folderCounter) + u"\\";
    // Process ids are reused, so an earlier run may have left a folder of this name.
    RemoveTree(path_.substr(0, path_.size() - 1));
    CreateDirectoryW(W(path_), nullptr);
    if (contents == Contents::WithSample)
        CopyTree(inspect::FromHostPath(LX_SAMPLE_DIR), path_.substr(0, path_.size() - 1));
    CopyFileW(W(ProgramPath()), W(Exe()), FALSE);
}

ProgramFolder::~ProgramFolder() {
    RemoveTree(path_.substr(0, path_.size() - 1));
}

// Creates one level at each backslash and the last one after the loop: "a\b" makes "a", then
// "a\b". Levels that exist already are kept.
void ProgramFolder::MakeFolder(const std::u16string& relative) const {
    std::u16string path = path_;
    for (char16_t c : relative) {
        if (c == u'\\') CreateDirectoryW(W(path), nullptr);
        path.push_back(c);
    }
    CreateDirectoryW(W(path), nullptr);
}

void ProgramFolder::WriteFile(const std::u16string& relative, const std::string& bytes) const {
    const auto slash = relative.find_last_of(u'\\');
    if (slash != std::u16string::npos) MakeFolder(relative.substr(0, slash));
    HANDLE file =
        CreateFileW(W(path_ + relative), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void ProgramFolder::Remove(const std::u16string& relative) const {
    const std::u16string path = path_ + relative;
    // For a missing path the attributes come back with all bits set, so it takes the folder
    // branch, where nothing is found to delete.
    if (GetFileAttributesW(W(path)) & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
    else
        DeleteFileW(W(path));
}

// Replaces an existing file but creates no subfolder; MakeFolder has to come first for that.
void ProgramFolder::CopyIn(const std::u16string& source, const std::u16string& relative) const {
    CopyFileW(W(source), W(path_ + relative), FALSE);
}

RunningProgram::RunningProgram(const std::u16string& parameters, const std::u16string& exe)
    : process_(inspect::Process::Start(exe, parameters)) {
}

RunningProgram::~RunningProgram() {
    // A wait of zero only asks whether the process has ended already.
    if (process_.Started() && !process_.WaitForExit(0)) process_.Kill();
}

HWND RunningProgram::WaitForWindow(DWORD timeoutMs) {
    return inspect::WaitForVisibleWindow(process_.Id(), timeoutMs);
}

}  // namespace lx::e2e
