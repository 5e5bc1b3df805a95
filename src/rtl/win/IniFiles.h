#pragma once
// TIniFile: the class library's reader of ini files, over the platform's profile functions. Names are matched
// as the platform matches them (without regard to case); values come back as the platform returns them, blanks
// around and one pair of enclosing quotes removed. The file name is passed to the platform as it is: a name
// without a folder means a file in the Windows folder, so callers give full paths. Nothing is written.

#include <string>
#include <vector>

namespace lx {

// A value is read into a buffer of this many characters, so at most one less is seen.
inline constexpr unsigned kIniValueBufferSize = 2048;

class TIniFile {
public:
    explicit TIniFile(std::u16string fileName);

    const std::u16string& FileName() const noexcept { return fileName_; }

    // The value read into a buffer of kIniValueBufferSize characters; defaultValue when the file, the section or
    // the key is missing.
    std::u16string ReadString(const std::u16string& section, const std::u16string& ident,
                              const std::u16string& defaultValue) const;
    // Decimal, or hexadecimal after "$" or "0x"; defaultValue when missing or not a number that fits.
    int ReadInteger(const std::u16string& section, const std::u16string& ident, int defaultValue) const;
    // An integer value other than 0 is true; defaultValue when missing or not a number.
    bool ReadBool(const std::u16string& section, const std::u16string& ident, bool defaultValue) const;

    // The key names of a section, in file order; empty when the file or the section is missing.
    std::vector<std::u16string> ReadSection(const std::u16string& section) const;
    // The section names of the file, in file order.
    std::vector<std::u16string> ReadSections() const;
    // True when the section holds at least one key (an empty section counts as missing, as in the class library).
    bool SectionExists(const std::u16string& section) const;
    bool ValueExists(const std::u16string& section, const std::u16string& ident) const;

private:
    std::u16string fileName_;
};

}  // namespace lx
