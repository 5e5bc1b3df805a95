#pragma once
// A file name in the system's temporary folder, unique to this process, removed at the end of the test.

#include <filesystem>
#include <string>

namespace lx {

class TempFile {
public:
    explicit TempFile(const std::string& stem) {
        path_ = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(Pid()) + ".tmp");
        std::filesystem::remove(path_);
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::u16string Name() const { return path_.u16string(); }
    std::uintmax_t SizeOnDisk() const { return std::filesystem::file_size(path_); }

private:
    static unsigned long Pid();
    std::filesystem::path path_;
};

}  // namespace lx
