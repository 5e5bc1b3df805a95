#pragma once
// TPersistent: an object that can copy itself from another (Assign) and takes part in stored forms (its published
// properties and its DefineProperties).

#include <string>

#include "rtl/Object.h"

namespace lx {

class TFiler;

class TPersistent : public TObject {
    LX_CLASS(TPersistent, TObject)
public:
    // Copies from the source. The base asks the source to copy itself into this object (AssignTo); when neither
    // side knows the other, EConvertError "Cannot assign a %s to a %s" (source class or "nil", this class).
    virtual void Assign(const TPersistent* source);
    // The object's path for messages: its owner's path, ".", and its class name; components give their Name.
    virtual std::u16string GetNamePath() const;
    // Declares properties that are stored without being published (DefineProperty, DefineBinaryProperty).
    virtual void DefineProperties(TFiler& filer);
    // The object this one belongs to, for GetNamePath (a collection's owner, an item's collection), or null.
    virtual TPersistent* GetOwner() const { return nullptr; }

protected:
    // Copies this object into dest; the base raises the conversion error of Assign.
    virtual void AssignTo(TPersistent& dest) const;
    // Raises EConvertError "Cannot assign a %s to a %s" with the source's class name (or "nil") and this class's.
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

}  // namespace lx
