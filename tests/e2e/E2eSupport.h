#pragma once
// Shared pieces of the end-to-end tests: a private copy of the program in a folder of its own, and a running copy
// of it that is always ended.

#include <string>

#include "tests/inspector/Inspect.h"

namespace lx::e2e {

// The program under test as built, as a Windows path.
std::u16string ProgramPath();
// A file in the screenshot folder of the build tree, as a Windows path.
std::u16string ScreenshotPath(const std::u16string& name);

// A temporary folder holding a copy of the program and, on request, of the sample folder; removed at the end.
class ProgramFolder {
public:
    enum class Contents { ProgramOnly, WithSample };
    explicit ProgramFolder(Contents contents = Contents::WithSample);
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    ~ProgramFolder();

    // The folder, with a trailing backslash.
    const std::u16string& Path() const { return path_; }
    std::u16string Exe() const { return path_ + u"ZrError.exe"; }
    // Writes a file (creating its folders) with the given bytes; relative to the folder.
    void WriteFile(const std::u16string& relative, const std::string& bytes) const;
    void MakeFolder(const std::u16string& relative) const;
    void Remove(const std::u16string& relative) const;
    // Copies a file into the folder under a name of its own.
    void CopyIn(const std::u16string& source, const std::u16string& relative) const;

private:
    std::u16string path_;
};

// A copy of the program that is killed at the end of the test if it still runs.
class RunningProgram {
public:
    explicit RunningProgram(const std::u16string& parameters = {}, const std::u16string& exe = ProgramPath());
    ~RunningProgram();
    inspect::Process& Process() { return process_; }
    // The program's main window once visible; null when none appeared in time.
    HWND WaitForWindow(DWORD timeoutMs = 30000);

private:
    inspect::Process process_;
};

}  // namespace lx::e2e
