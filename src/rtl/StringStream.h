#pragma once
// A memory stream made from, and read back as, a string of bytes.

#include <string>
#include <string_view>

#include "rtl/MemoryStream.h"

namespace lx {

class TStringStream : public TMemoryStream {
    LX_CLASS(TStringStream, TMemoryStream)
public:
    // The stream holds the bytes, positioned at 0.
    explicit TStringStream(std::string_view bytes = {});

    // All bytes of the stream, whatever the position.
    std::string DataString() const;
    // Reads up to count bytes from the position.
    std::string ReadString(std::size_t count);
    // Writes the bytes at the position.
    void WriteString(std::string_view bytes);
};

}  // namespace lx
