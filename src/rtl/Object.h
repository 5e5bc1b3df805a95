#pragma once
// TObject: the root of the class library. It knows its class (name, parent, published properties) and is neither
// copied nor moved: objects live at one address, referenced by owners, lists and method references.

#include <string>

#include "rtl/ClassInfo.h"

namespace lx {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    // The most derived class that declared LX_CLASS.
    virtual TClass ClassType() const { return StaticClass(); }
    const std::u16string& ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
    // Address of a published method of this object's class, or null.
    TMethod::CodePtr MethodAddress(std::u16string_view name) const { return ClassType()->MethodAddress(name); }
    std::u16string MethodName(TMethod::CodePtr code) const { return ClassType()->MethodName(code); }
};

}  // namespace lx
