/*
 * Keeps the application's messages flowing while a test waits, and turns control events into short
 * texts in order of arrival. Handlers run inside the message processing, so a condition can look
 * at what an event log has gathered so far.
 */
#include "UiTestSupport.h"

#include "foundation/Text.h"
#include "rtl/Component.h"
#include "ui/win/Application.h"

namespace lx::test {

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        Application().ProcessMessages();
        // Asked before the time is checked, so even a timeout of 0 handles messages and tests the
        // condition once.
        if (condition()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32.
        if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return false;
        Sleep(5);
    }
}

void Pump(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

namespace {

std::string NameOf(TObject* sender) {
    const auto* component = dynamic_cast<TComponent*>(sender);
    return component ? Utf16ToUtf8(component->Name()) : "?";
}

}  // namespace

std::string TEventLog::Joined() const {
    std::string result;
    for (const std::string& entry : entries) {
        if (!result.empty()) result += ", ";
        result += entry;
    }
    return result;
}

void TEventLog::Click(TObject* sender) {
    Add(NameOf(sender) + " click");
}

void TEventLog::Enter(TObject* sender) {
    Add(NameOf(sender) + " enter");
}

void TEventLog::Leave(TObject* sender) {
    Add(NameOf(sender) + " leave");
}

void TEventLog::MouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
    Add(NameOf(sender) + " down");
}

void TEventLog::MouseUp(TObject* sender, TMouseButton, TShiftState, int, int) {
    Add(NameOf(sender) + " up");
}

}  // namespace lx::test
