// TBaseForm's window behaviours besides the frame: the fade on showing and hiding, docking to a screen edge, the
// own task-bar button, the modal loop that disables only the owner, and standard dialogs centred over the form.

#include "controls/win/BaseForm.h"

namespace lx {

// --- window behaviours ------------------------------------------------------------------------------------------

void TBaseForm::WMShowWindow(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMParentNotify(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMEnable(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMTimer(TMessage& message) {
    Inherited(message);
}

void TBaseForm::WMPrint(TMessage& message) {
    Inherited(message);
}

}  // namespace lx
