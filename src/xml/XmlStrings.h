#pragma once
// The texts a node carries, kept small because a document has many nodes:
//   XmlName   a name shared by every node that carries it (the parser makes one per distinct name of a document);
//   XmlValue  a node's value in one pooled block (from the document's arena while parsing), empty without a block.

#include <cstddef>
#include <cstdint>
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
    ~XmlValue() { XmlPoolFree(data_, size_ * sizeof(char16_t)); }
    XmlValue(const XmlValue&) = delete;
    XmlValue& operator=(const XmlValue&) = delete;

    std::u16string_view View() const noexcept { return {data_, size_}; }
    bool Empty() const noexcept { return size_ == 0; }
    void Assign(std::u16string_view text) {
        char16_t* data = nullptr;
        if (!text.empty()) {
            data = static_cast<char16_t*>(XmlPoolAllocate(text.size() * sizeof(char16_t)));
            text.copy(data, text.size());
        }
        XmlPoolFree(data_, size_ * sizeof(char16_t));
        data_ = data;
        size_ = text.size();
    }

private:
    char16_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace lx
