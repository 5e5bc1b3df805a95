// The sample dialog as a program: the application, its main form made from the stored design, the message loop.

#include "SampleDialog.h"
#include "ui/win/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace lx;
    Application().Initialize();
    Application().SetMainFormOnTaskbar(true);
    test::TSampleDialog* dialog = nullptr;
    Application().CreateForm(dialog);
    Application().Run();
    DoneApplication();
    return 0;
}
