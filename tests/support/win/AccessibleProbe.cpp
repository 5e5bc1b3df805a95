/*
 * Fetches a window's client accessibility object, copies what it reports into plain values, and
 * lists a window with its descendants. Each query asks for the object itself through the variant
 * from Self, and returned strings pass through Take, which frees them.
 */
#include "tests/support/win/AccessibleProbe.h"

namespace lx::test {

IAccessible* ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

namespace {

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

std::u16string Take(BSTR text) {
    // SysStringLen reads the stored length, so embedded NULs survive; a null BSTR becomes an empty
    // string.
    std::u16string result =
        text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : std::u16string();
    SysFreeString(text);
    return result;
}

}  // namespace

AccessibleFacts ReadAccessible(IAccessible* object) {
    AccessibleFacts facts;
    if (!object) return facts;
    facts.Found = true;
    const VARIANT self = Self();
    BSTR text = nullptr;
    // Only S_OK counts: S_FALSE also passes SUCCEEDED but means there is no name.
    if (object->get_accName(self, &text) == S_OK) facts.Name = Take(text);
    text = nullptr;
    if (object->get_accDefaultAction(self, &text) == S_OK) facts.DefaultAction = Take(text);
    VARIANT value;
    VariantInit(&value);
    if (object->get_accRole(self, &value) == S_OK && value.vt == VT_I4) facts.Role = value.lVal;
    // A role may come back as a string, which leaves Role at 0 and must be freed before the
    // variant is reused.
    VariantClear(&value);
    if (object->get_accState(self, &value) == S_OK && value.vt == VT_I4) facts.State = value.lVal;
    VariantClear(&value);
    return facts;
}

bool DoDefaultAction(IAccessible* object) {
    return object && object->accDoDefaultAction(Self()) == S_OK;
}

std::vector<HWND> WindowTree(HWND window) {
    std::vector<HWND> windows{window};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace lx::test
