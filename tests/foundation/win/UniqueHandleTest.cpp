/*
 * Checks the owning wrappers for Windows handles on real events, searches, windows and icons. The
 * tests keep the raw handle and ask the system about it, because an emptied wrapper cannot tell
 * whether the object was closed. Ownership passes by move, Release and Reset, and the object must
 * be closed once at the end of that chain.
 */
#include "foundation/win/UniqueHandle.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

bool IsOpenKernelHandle(HANDLE handle) {
    DWORD flags = 0;
    // The call fails for a closed handle. Windows may reuse handle values, so the answer counts
    // only while nothing else has opened a handle since.
    return GetHandleInformation(handle, &flags) != 0;
}

TEST(UniqueHandle, ClosesOnceAndHandsOverOwnership) {
    HANDLE raw = nullptr;
    {
        TKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        ASSERT_TRUE(event);
        raw = event.Get();
        TKernelHandle moved(std::move(event));
        EXPECT_FALSE(event);
        EXPECT_EQ(moved.Get(), raw);
        TKernelHandle assigned;
        // Now assigned is the only owner. All three wrappers end with the block, but just this one
        // has something to close.
        assigned = std::move(moved);
        EXPECT_TRUE(IsOpenKernelHandle(raw));
    }
    EXPECT_FALSE(IsOpenKernelHandle(raw));

    TKernelHandle kept(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // Release gives the handle up without closing it, so the caller owes the close. Reset(raw)
    // takes it back, and Reset without an argument closes it.
    raw = kept.Release();
    EXPECT_FALSE(kept);
    EXPECT_TRUE(IsOpenKernelHandle(raw));
    kept.Reset(raw);
    kept.Reset();
    EXPECT_FALSE(IsOpenKernelHandle(raw));
}

TEST(UniqueHandle, EachKindKnowsItsOwnNoHandleValue) {
    // FindFirstFileW answers INVALID_HANDLE_VALUE, not null, when nothing matches.
    WIN32_FIND_DATAW data;
    const TFindHandle none(FindFirstFileW(L"C:\\no-such-folder-for-lx\\*", &data));
    EXPECT_FALSE(none);
    const TFindHandle some(FindFirstFileW(L"C:\\*", &data));
    EXPECT_TRUE(some);
    // LoadLibraryW reports failure with null, unlike the search above, so this kind has to treat
    // null as empty.
    EXPECT_FALSE(TModuleHandle(LoadLibraryW(L"no-such-library-for-lx.dll")));
    EXPECT_FALSE(TKernelHandle());
}

TEST(UniqueHandle, AWindowTheSystemDestroyedAlreadyIsNotDestroyedAgain) {
    TWindowHandle parent(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    TWindowHandle child(
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, parent.Get(), nullptr, nullptr, nullptr));
    ASSERT_TRUE(parent && child);
    const HWND childWindow = child.Get();
    parent.Reset();  // takes the child with it
    EXPECT_FALSE(IsWindow(childWindow));
    child.Reset();  // no second DestroyWindow of a handle that may be reused
    EXPECT_FALSE(child);
}

TEST(UniqueHandle, IconInfoOwnsTheBitmapsItWasGiven) {
    // A monochrome 16 x 16 icon: rows of two bytes.
    const BYTE andMask[32] = {};
    const BYTE xorMask[32] = {};
    const TIconHandle icon(CreateIcon(nullptr, 16, 16, 1, 1, andMask, xorMask));
    ASSERT_TRUE(icon);
    HBITMAP mask = nullptr;
    {
        const TIconInfo info(icon.Get());
        ASSERT_TRUE(info);
        EXPECT_TRUE(info.IsIcon());
        // This is only a borrowed handle: the bitmap belongs to info and goes away with it.
        mask = info.Mask();
        EXPECT_EQ(GetObjectType(mask), static_cast<DWORD>(OBJ_BITMAP));
    }
    // GetObjectType returns 0 for something that is no GDI object, which shows that the mask was
    // deleted at the end of the block.
    EXPECT_EQ(GetObjectType(mask), 0u);
    EXPECT_FALSE(TIconInfo(nullptr));
}

}  // namespace
}  // namespace lx
