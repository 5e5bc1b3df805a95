#pragma once
// TResourceStream: a read-only stream over a resource of a module (the module keeps the bytes).

#include <string>

#include "foundation/win/Win32.h"
#include "rtl/MemoryStream.h"

namespace lx {

class TResourceStream : public TCustomMemoryStream {
    LX_CLASS(TResourceStream, TCustomMemoryStream)
public:
    // The resource of that name and type (RT_RCDATA, or a type name) in the module (null: the executable).
    // Raises EResNotFound "Resource %s not found" with the name when the module has no such resource.
    TResourceStream(HMODULE instance, const std::u16string& name, const wchar_t* type);
};

}  // namespace lx
