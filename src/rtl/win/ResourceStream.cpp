/*
 * Locates a module's resource and gives its address and size to the memory stream.
 */
#include "rtl/win/ResourceStream.h"

#include "foundation/Format.h"
#include "rtl/Errors.h"
#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TResourceStream) {
}

TResourceStream::TResourceStream(HMODULE instance, const std::u16string& name, const wchar_t* type) {
    if (!instance) instance = GetModuleHandleW(nullptr);
    // Each step runs only if the previous one succeeded, so the one null check below covers all
    // three.
    HRSRC info = FindResourceW(instance, W(name), type);
    HGLOBAL loaded = info ? LoadResource(instance, info) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) throw EResNotFound(Format(SResNotFound, {name}));
    SetPointer(bytes, SizeofResource(instance, info));
}

}  // namespace lx
