#pragma once
// A fresh folder for one test, with its files: written, read, copied in, and all removed at the end.

#include <string>

#include "foundation/win/Win32.h"

namespace lx::test {

class ScratchFolder {
public:
    // A new folder under the temporary folder, named after the prefix, the process and a counter.
    explicit ScratchFolder(const std::u16string& prefix);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // The folder with a trailing backslash.
    const std::u16string& Path() const noexcept { return path_; }
    std::u16string File(const std::u16string& name) const { return path_ + name; }

    // Writes bytes to a file of the folder, replacing it; returns its path.
    std::u16string Write(const std::u16string& name, const std::string& bytes) const;
    // The bytes of a file of the folder; empty when it is missing.
    std::string Read(const std::u16string& name) const;
    bool Exists(const std::u16string& name) const;
    // Copies a file (a Windows path) into the folder under the given name; returns the new path.
    std::u16string CopyIn(const std::u16string& source, const std::u16string& name) const;

private:
    std::u16string path_;
};

}  // namespace lx::test
