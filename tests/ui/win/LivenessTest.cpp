// A handler that frees its own form: the code that called it must not touch the form afterwards.
//
// Reading a freed object does not fail by itself, so this program replaces the global allocation functions: while
// a test arms the poison, a freed block stays allocated and each of its pointer-sized slots holds the poison value.
// A window control that reads its window handle after being freed then reads the handle of a spy window, and the
// spy sees the message the default procedure sends to it. Disarmed, the functions are plain malloc and free.

#include <gtest/gtest.h>

#include <malloc.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "ui/win/Form.h"
#include "ui/win/Label.h"

namespace {

std::atomic<std::uintptr_t> gPoison{0};

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    if (!block) return;
    if (const std::uintptr_t poison = gPoison.load()) {
        auto* slots = static_cast<std::uintptr_t*>(block);
        for (std::size_t i = 0; i < _msize(block) / sizeof(std::uintptr_t); ++i) slots[i] = poison;
        return;
    }
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace lx::test {
namespace {

// A window that counts the context-menu requests it receives.
class TSpyWindow {
public:
    TSpyWindow() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"LxLivenessSpy";
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, L"LxLivenessSpy", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    }
    ~TSpyWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }
    static inline int contextMenus = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_CONTEXTMENU) ++contextMenus;
        return DefWindowProcW(window, msg, wParam, lParam);
    }
    HWND window_;
};

// Frees the form from a mouse event of one of its controls, as a Close link or button may do.
struct TFormFreer : TObject {
    std::unique_ptr<TForm> form;
    void MouseUp(TObject*, TMouseButton, TShiftState, int, int) { form.reset(); }
};

TEST(Liveness, AControlThatFreesItsFormEndsTheFormsMessageThere) {
    TSpyWindow spy;
    ASSERT_NE(spy.Handle(), nullptr);
    TFormFreer freer;
    freer.form = CreateNewForm<TForm>();
    auto* label = new TLabel(freer.form.get());
    label->SetBounds(10, 10, 60, 20);
    label->SetParent(freer.form.get());
    label->OnMouseUp = TMouseEvent::Of<&TFormFreer::MouseUp>(&freer);
    const HWND window = freer.form->Handle();

    // The release over the label goes to the label, whose handler frees the form; the default procedure would
    // answer a right-button release with WM_CONTEXTMENU to the form's window, read from the freed form.
    gPoison = reinterpret_cast<std::uintptr_t>(spy.Handle());
    SendMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(15, 15));
    gPoison = 0;

    EXPECT_EQ(freer.form, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(TSpyWindow::contextMenus, 0);
}

}  // namespace
}  // namespace lx::test
