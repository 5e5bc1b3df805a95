#include "rtl/StringStream.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TStringStream) {
}

TStringStream::TStringStream(std::string_view bytes) {
    WriteString(bytes);
    SetPosition(0);
}

std::string TStringStream::DataString() const {
    return std::string(reinterpret_cast<const char*>(Memory()), MemorySize());
}

std::string TStringStream::ReadString(std::size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(Read(bytes.data(), count));
    return bytes;
}

void TStringStream::WriteString(std::string_view bytes) {
    WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace lx
