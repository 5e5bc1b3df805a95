#pragma once
// The sample dialog of the control-layer tests: a form designed as a text form (forms/TSampleDialog.txt), compiled
// into the executable, with an icon, labels, buttons, a panel and a list. Its handlers record what ran.

#include <string>
#include <vector>

#include "ui/win/Button.h"
#include "ui/win/Form.h"
#include "ui/win/Image.h"
#include "ui/win/Label.h"
#include "ui/win/ListBox.h"
#include "ui/win/Panel.h"

namespace lx::test {

class TSampleDialog : public TForm {
    LX_CLASS(TSampleDialog, TForm)
public:
    explicit TSampleDialog(TComponent* owner) : TForm(owner) {}

    TImage* Image1 = nullptr;
    TLabel* lblSorry = nullptr;
    TLabel* lblPlease = nullptr;
    TButton* btnDetail = nullptr;
    TButton* btnClose = nullptr;
    TPanel* pnlDetail = nullptr;
    TLabel* lblErrorContact = nullptr;
    TLabel* lblErrorLog = nullptr;
    TLabel* lblContactLink = nullptr;
    TListBox* lstLog = nullptr;

    // What the handlers saw: "create" with the number of components present, then the clicks.
    std::vector<std::string> events;

    void FormCreate(TObject* sender);
    void btnDetailClick(TObject* sender);
    void btnCloseClick(TObject* sender);
};

}  // namespace lx::test
