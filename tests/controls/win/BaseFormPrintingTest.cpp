// The skinned base form printing itself (WM_PRINT, PrintWindow) into a memory DC under Wine: our frame in the
// caption band, the client and a child control at their places, each part only when asked for; the window's style
// and layered attributes come back; a hidden window prints too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/win/BaseForm.h"
#include "rtl/Published.h"
#include "tests/inspector/Inspect.h"
#include "tests/support/win/MessagePump.h"
#include "ui/win/Application.h"
#include "ui/win/Panel.h"

namespace lx {
namespace {

constexpr COLORREF kPaintedColour = RGB(20, 60, 220);
// What the form paints itself (its paint handler, not its background), in client coordinates.
constexpr TRect kPaintedBounds{200, 100, 240, 130};

class TPrintForm : public TBaseForm {
    LX_CLASS(TPrintForm, TBaseForm)
public:
    using TBaseForm::SetSkinned;
    using TBaseForm::TBaseForm;

protected:
    void Paint() override {
        Canvas()->Brush().SetColor(static_cast<TColor>(kPaintedColour));
        Canvas()->FillRect(kPaintedBounds);
    }
};
LX_PUBLISHED(TPrintForm) {
}

constexpr COLORREF kUnpainted = RGB(255, 0, 255);
constexpr COLORREF kClientColour = RGB(0, 128, 0);
constexpr COLORREF kChildColour = RGB(200, 30, 30);
// The child panel's place in the client area.
constexpr TRect kChildBounds{40, 30, 140, 90};
constexpr LPARAM kEverything = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;

// A 300 x 200 form with a 30-pixel caption band below a 3-pixel top side, its skin switched on, a green client
// area and a red child panel.
struct TPrintFixture {
    std::unique_ptr<TPrintForm> form = CreateNewForm<TPrintForm>();
    TPanel* child = new TPanel(form.get());

    TPrintFixture() {
        form->SetBounds(120, 120, 300, 200);
        form->NCMetrics()->SetValues({30, 3, 9, 9, 5});
        form->SetColor(static_cast<TColor>(kClientColour));
        form->SetCaption(u"Printed");
        form->SetShowAnimate(false);
        form->SetSkinEnabled(true);
        form->SetSkinned(true);
        child->SetParent(form.get());
        child->SetBounds(kChildBounds.Left, kChildBounds.Top, kChildBounds.Width(), kChildBounds.Height());
        child->SetBevelOuter(bvNone);
        child->SetParentBackground(false);
        child->SetColor(static_cast<TColor>(kChildColour));
        form->HandleNeeded();
        child->HandleNeeded();
    }
};

// A 32-bit top-down image of the window's size, filled with kUnpainted before the window prints into it.
class TPrintedImage {
public:
    explicit TPrintedImage(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        width_ = r.right - r.left;
        height_ = r.bottom - r.top;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        const RECT all{0, 0, width_, height_};
        const HBRUSH brush = CreateSolidBrush(kUnpainted);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~TPrintedImage() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    TPrintedImage(const TPrintedImage&) = delete;
    TPrintedImage& operator=(const TPrintedImage&) = delete;

    HDC DC() const { return dc_; }
    COLORREF Pixel(int x, int y) const {
        GdiFlush();
        const std::uint32_t p = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The rows [top, bottom) of the image.
    std::vector<COLORREF> Rows(int top, int bottom) const {
        std::vector<COLORREF> out;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width_; ++x) out.push_back(Pixel(x, y));
        return out;
    }
    bool Save(const std::u16string& name) {
        SelectObject(dc_, old_);
        const bool saved = inspect::SaveBitmapImage(bitmap_, inspect::FromHostPath(LX_SHOT_DIR) + u"\\" + name);
        SelectObject(dc_, bitmap_);
        return saved;
    }

private:
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

TPoint ClientOffset(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x - bounds.left, origin.y - bounds.top};
}

TEST(BaseFormPrinting, APrintedWindowShowsOurFrameTheClientAndTheChildWhereTheScreenDoes) {
    TPrintFixture f;
    f.form->Show();
    const HWND window = f.form->Handle();
    SetForegroundWindow(window);
    // Wine puts a window's pixels on the screen while the thread handles its messages.
    test::PumpMessagesUntil([] { return false; }, 200);
    const LONG style = GetWindowLongW(window, GWL_STYLE);

    TPrintedImage image(window);
    ASSERT_TRUE(PrintWindow(window, image.DC(), 0));
    EXPECT_TRUE(image.Save(u"baseform-printed.png"));

    // The caption band, pixel for pixel as the screen shows it: our frame, not the system's.
    RECT bounds{};
    GetWindowRect(window, &bounds);
    EXPECT_EQ(image.Rows(0, 33), inspect::ScreenPixels({bounds.left, bounds.top, bounds.right, bounds.top + 33}));
    EXPECT_NE(image.Pixel(1, 1), kUnpainted);
    const TPoint client = ClientOffset(window);
    EXPECT_EQ(image.Pixel(client.X + 2, client.Y + 2), kClientColour);
    EXPECT_EQ(image.Pixel(client.X + kChildBounds.Left + 1, client.Y + kChildBounds.Top + 1), kChildColour);
    EXPECT_EQ(image.Pixel(client.X + kChildBounds.Right - 1, client.Y + kChildBounds.Bottom - 1), kChildColour);
    EXPECT_EQ(image.Pixel(client.X + kChildBounds.Right, client.Y + kChildBounds.Bottom), kClientColour);
    EXPECT_EQ(image.Pixel(client.X + kPaintedBounds.Left + 1, client.Y + kPaintedBounds.Top + 1), kPaintedColour);

    // The caller's DC and the window are as they were.
    POINT origin{1, 1};
    GetWindowOrgEx(image.DC(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE), style);
    EXPECT_FALSE(f.form->ControlState().Contains(csPaintCopy));

    // With the skin off the frame is the system's to print (Wine's default procedure prints none), not ours; the
    // client follows the system's frame to its place.
    f.form->SetSkinned(false);
    test::PumpMessagesUntil([] { return false; }, 50);
    const TPoint systemClient = ClientOffset(window);
    TPrintedImage system(window);
    ASSERT_TRUE(PrintWindow(window, system.DC(), 0));
    EXPECT_NE(system.Pixel(systemClient.X + 40, systemClient.Y / 2), image.Pixel(client.X + 40, client.Y / 2));
    EXPECT_EQ(system.Pixel(systemClient.X + 2, systemClient.Y + 2), kClientColour);
    EXPECT_EQ(system.Pixel(systemClient.X + kChildBounds.Left + 2, systemClient.Y + kChildBounds.Top + 2),
              kChildColour);
}

TEST(BaseFormPrinting, EachPartPrintsOnlyWhenAskedFor) {
    TPrintFixture f;
    f.form->Show();
    const HWND window = f.form->Handle();
    const TPoint client = ClientOffset(window);
    struct Case {
        const char* name;
        LPARAM flags;
        bool childShown;
        // Where the client starts in the image, and the colours expected there and at the child's place.
        bool clientAtItsPlace;
        COLORREF caption, clientArea, childArea;
    };
    constexpr COLORREF kFrame = 0xFFFFFFFF;  // anything painted but the client's colours
    const Case cases[] = {
        {"everything", kEverything, true, true, kFrame, kClientColour, kChildColour},
        {"hidden child", kEverything, false, true, kFrame, kClientColour, kClientColour},
        {"hidden child, checked", kEverything | PRF_CHECKVISIBLE, false, true, kFrame, kClientColour, kClientColour},
        {"no children", kEverything & ~PRF_CHILDREN, true, true, kFrame, kClientColour, kClientColour},
        {"frame only", PRF_NONCLIENT, true, true, kFrame, kUnpainted, kUnpainted},
        {"frame and children", PRF_NONCLIENT | PRF_CHILDREN, true, true, kFrame, kUnpainted, kChildColour},
        // Without the frame the client is printed at the DC's origin.
        {"no frame", kEverything & ~PRF_NONCLIENT, true, false, kClientColour, kClientColour, kChildColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.child->SetVisible(c.childShown);
        TPrintedImage image(window);
        EXPECT_EQ(SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(image.DC()), c.flags), 1);
        const TPoint at = c.clientAtItsPlace ? client : TPoint{0, 0};
        const COLORREF caption = image.Pixel(client.X + 20, 10);
        if (c.caption == kFrame) {
            EXPECT_NE(caption, kUnpainted);
            EXPECT_NE(caption, kClientColour);
        } else {
            EXPECT_EQ(caption, c.caption);
        }
        EXPECT_EQ(image.Pixel(at.X + 2, at.Y + 2), c.clientArea);
        EXPECT_EQ(image.Pixel(at.X + kChildBounds.Left + 2, at.Y + kChildBounds.Top + 2), c.childArea);
    }
}

TEST(BaseFormPrinting, AHiddenOrLayeredWindowPrintsAndKeepsItsStyleAndAttributes) {
    TPrintFixture f;
    // Hidden after it was shown, as the system captures it for the fade out (and, before the fade in, with its
    // children already shown).
    f.form->Show();
    f.form->Hide();
    const HWND window = f.form->Handle();
    ASSERT_FALSE(IsWindowVisible(window));
    const TPoint client = ClientOffset(window);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    {
        TPrintedImage image(window);
        ASSERT_TRUE(PrintWindow(window, image.DC(), 0));
        EXPECT_NE(image.Pixel(client.X + 20, 10), kUnpainted);
        EXPECT_EQ(image.Pixel(client.X + 2, client.Y + 2), kClientColour);
        EXPECT_EQ(image.Pixel(client.X + kChildBounds.Left + 2, client.Y + kChildBounds.Top + 2), kChildColour);
    }
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE), style);
    EXPECT_FALSE(IsWindowVisible(window));

    f.form->SetAlphaBlendValue(180);
    f.form->SetAlphaBlend(true);
    f.form->Show();
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    ASSERT_NE(exStyle & WS_EX_LAYERED, 0);
    {
        TPrintedImage image(window);
        ASSERT_TRUE(PrintWindow(window, image.DC(), 0));
        EXPECT_EQ(image.Pixel(client.X + 2, client.Y + 2), kClientColour);
    }
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), exStyle);
    BYTE alpha = 0;
    DWORD layeredFlags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &layeredFlags));
    EXPECT_EQ(alpha, 180);
    EXPECT_EQ(layeredFlags, static_cast<DWORD>(LWA_ALPHA));
}

}  // namespace
}  // namespace lx
