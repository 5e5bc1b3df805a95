#pragma once
// Helpers of the control-layer tests: running the message loop for a while or until something happened, and a
// recorder of events in the order they arrive.

#include <functional>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "ui/ControlTypes.h"

namespace lx::test {

// Handles messages until the condition holds or the time is up; returns the condition's last answer.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Handles messages for the given time.
void Pump(int milliseconds);

// Records what happened, as short texts, in order; its methods fit the controls' events.
class TEventLog : public TObject {
public:
    std::vector<std::string> entries;

    void Add(const std::string& entry) { entries.push_back(entry); }
    std::string Joined() const;
    void Clear() { entries.clear(); }
    // "<name> click", "<name> enter", ...; the sender's Name.
    void Click(TObject* sender);
    void Enter(TObject* sender);
    void Leave(TObject* sender);
    void MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
};

}  // namespace lx::test
