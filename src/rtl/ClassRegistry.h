#pragma once
// The registry of classes that stored forms may name: readers create components by class name through it.

#include <initializer_list>
#include <string_view>

#include "rtl/ClassInfo.h"

namespace lx {

// Registers a class (and makes it findable by its name, compared without case). Registering the same class
// again does nothing; another class of the same name raises EFilerError "A class named %s already exists".
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
// The registered class of that name, or null.
TClass GetClass(std::u16string_view name);
// The registered class of that name; raises EClassNotFound "Class %s not found".
TClass FindClass(std::u16string_view name);

}  // namespace lx
