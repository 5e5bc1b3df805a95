#pragma once
// The frame animator of images with several frames in time (animated GIF). One worker thread per process ticks
// every registered animator each 50 ms; when a frame changes it posts the GUI-thread message (rtl/win/GuiThread.h),
// and the worker's hook switches the image to the new frame and calls the animator's callback on the
// user-interface thread. The worker never touches a GDI+ image. It ends by itself after 8 seconds without
// animators.

#include <atomic>
#include <vector>

#include "rtl/TypeInfo.h"

namespace lx {

class TGPImage;

// One animated image. The worker writes CurrentFrame, Elapsed and FramePending; the user-interface thread reads
// them under the list's lock.
struct TGPImageAnimator {
    TGPImage* Image = nullptr;  // not owned
    std::atomic<int> CurrentFrame{0};
    int FrameCount = 1;
    TNotifyEvent Callback;
    bool Animated = false;
    int Elapsed = 0;          // hundredths of a second the current frame has been shown
    std::vector<int> Delays;  // hundredths of a second per frame
    std::atomic<bool> FramePending{false};

    // One tick of 50 ms; true when the frame changed.
    bool Tick();
};

// Hundredths of a second per tick, and the delay that replaces a frame delay of 0.
inline constexpr int kTickHundredths = 5;
inline constexpr int kZeroDelayHundredths = 10;

// Whether the image has a frame dimension equal to FrameDimensionTime with more than one frame.
bool IsAnimatedImage(const TGPImage& image);

// Registers an animator for the image (replacing earlier ones of the same image and callback) and starts the
// worker; none when the image is not animated. The animator stays owned by the worker's list.
TGPImageAnimator* StartImageAnimation(TGPImage& image, TNotifyEvent callback);
// Removes every animator of the image with that callback (with any callback when it is empty); the worker is
// freed when none is left.
void StopImageAnimation(const TGPImage& image, TNotifyEvent callback = {});
// Frees the worker and every animator (at the end of the process, before GDI+ shuts down).
void FreeAnimatorThread();
// Whether the worker thread exists; for tests.
bool AnimatorThreadRunning();

}  // namespace lx
