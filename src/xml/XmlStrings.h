#pragma once
// The texts a node carries, kept small because a document has many nodes:
//   XmlName   a name shared by every node that carries it (the parser makes one per distinct name of a document);
//   XmlValue  a node's value in one pooled block (from the document's arena while parsing) that starts with its
//             length, so that the node holds one pointer; no block for an empty value.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "xml/XmlPool.h"
#include "xml/XmlRef.h"

namespace lx {

class XmlName {
public:
    // A new name with no reference yet (hold it in a Ref).
    static XmlName* Make(std::u16string_view text) { return new XmlName(text); }
    XmlName(const XmlName&) = delete;
    XmlName& operator=(const XmlName&) = delete;

    void AddRef() const noexcept { ++refs_; }
    void Release() const noexcept {
        if (--refs_ == 0) delete this;
    }
    const std::u16string& Text() const noexcept { return text_; }

    static void* operator new(std::size_t size) { return XmlPoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { XmlPoolFree(block, size); }

private:
    explicit XmlName(std::u16string_view text) : text_(text) {}
    ~XmlName() = default;

    std::u16string text_;
    mutable std::uint32_t refs_ = 0;
};

using XmlNameRef = Ref<const XmlName>;

class XmlValue {
public:
    XmlValue() noexcept = default;
    ~XmlValue() { Free(); }
    XmlValue(const XmlValue&) = delete;
    XmlValue& operator=(const XmlValue&) = delete;

    std::u16string_view View() const noexcept {
        return block_ ? std::u16string_view(Text(block_), *block_) : std::u16string_view();
    }
    bool Empty() const noexcept { return !block_; }
    void Assign(std::u16string_view text) {
        std::uint32_t* block = nullptr;
        if (!text.empty()) {
            if constexpr (sizeof(std::size_t) > sizeof(std::uint32_t)) {
                if (text.size() > UINT32_MAX) throw std::length_error("XML value too long");
            }
            block = static_cast<std::uint32_t*>(XmlPoolAllocate(BlockSize(text.size())));
            *block = static_cast<std::uint32_t>(text.size());
            text.copy(Text(block), text.size());
        }
        Free();
        block_ = block;
    }

private:
    // The block: the length in units, then the units.
    static std::size_t BlockSize(std::size_t length) noexcept { return sizeof(std::uint32_t) + length * 2; }
    static char16_t* Text(std::uint32_t* block) noexcept { return reinterpret_cast<char16_t*>(block + 1); }
    static const char16_t* Text(const std::uint32_t* block) noexcept {
        return reinterpret_cast<const char16_t*>(block + 1);
    }
    void Free() noexcept {
        if (block_) XmlPoolFree(block_, BlockSize(*block_));
    }

    std::uint32_t* block_ = nullptr;  // empty for an empty value: a node's one word
};

}  // namespace lx
