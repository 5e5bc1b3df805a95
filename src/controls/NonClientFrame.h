#pragma once
// TNonClientFrame: the portable half of a self-drawn form frame. It owns what the frame is made of (the skinned
// metrics, the thickness of the system's own frame, the six caption buttons) and answers the questions of the
// form's Win32 message handlers: which component is at this point, what are the client insets, which client
// rectangle to give the system. The handlers do the Win32 work (coordinates, message parameters, painting) and
// never compute geometry themselves.
//
//   // WM_NCHITTEST, after the library's answer, while the skin is active:
//   message.Result = Frame().ComponentAt(FrameWindow(), WindowPoint(message), message.Result, ControlAt(point));

#include "controls/CaptionButton.h"
#include "controls/FrameGeometry.h"
#include "controls/NCMetrics.h"

namespace lx {

class TNonClientFrame {
public:
    TNonClientFrame() = default;
    TNonClientFrame(const TNonClientFrame&) = delete;
    TNonClientFrame& operator=(const TNonClientFrame&) = delete;

    // The skinned frame's thickness (published by the form; its notifications are the form's).
    TNCMetrics& Metrics() { return metrics_; }
    const TNCMetrics& Metrics() const { return metrics_; }
    // The thickness of the system's frame for the window's current border style (RecalcSystemMetrics).
    TNCMetrics& SystemMetrics() { return systemMetrics_; }
    const TNCMetrics& SystemMetrics() const { return systemMetrics_; }
    TCaptionButtons& Buttons() { return buttons_; }
    const TCaptionButtons& Buttons() const { return buttons_; }

    // Which component of the window is at the point (window coordinates); see SkinnedHitTest.
    std::int32_t ComponentAt(const TFrameWindow& window, TPoint point, std::int32_t defaultCode,
                             bool overControl) const {
        return SkinnedHitTest(window, point, defaultCode, overControl, metrics_.Values(), buttons_);
    }
    // How far the client area lies inside the window's edges.
    TClientInsets ClientInsets() const { return SkinnedClientInsets(metrics_.Values()); }
    // The client rectangle for WM_NCCALCSIZE, from the one the default procedure computed for the system's frame.
    TRect ClientRectFor(const TRect& systemClientRect) const {
        return SkinnedClientRect(systemClientRect, metrics_.Values(), systemMetrics_.Values());
    }
    // The system's frame for the border style, from the platform's sizes.
    void RecalcSystemMetrics(TFormBorderStyle style, std::optional<bool> toolWindowExStyle,
                             const TSystemFrameSizes& sizes) {
        systemMetrics_.SetValues(SystemFrameMetrics(style, toolWindowExStyle, sizes, systemMetrics_.Values()));
    }
    // The client strips outside SystemClientRect are where the system's frame would paint over the client.
    TRect SystemClientRect(TSize window) const {
        return lx::SystemClientRect(window, metrics_.Values(), systemMetrics_.Values());
    }
    bool FrameThinnerThanSystem() const {
        return lx::FrameThinnerThanSystem(metrics_.Values(), systemMetrics_.Values());
    }

private:
    TNCMetrics metrics_;
    TNCMetrics systemMetrics_;
    TCaptionButtons buttons_;
};

}  // namespace lx
