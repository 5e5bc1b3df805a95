#include "SampleDialog.h"

#include "rtl/Published.h"

namespace lx::test {

LX_PUBLISHED(TSampleDialog) {
    c.Field<&TSampleDialog::Image1>(u"Image1");
    c.Field<&TSampleDialog::lblSorry>(u"lblSorry");
    c.Field<&TSampleDialog::lblPlease>(u"lblPlease");
    c.Field<&TSampleDialog::btnDetail>(u"btnDetail");
    c.Field<&TSampleDialog::btnClose>(u"btnClose");
    c.Field<&TSampleDialog::pnlDetail>(u"pnlDetail");
    c.Field<&TSampleDialog::lblErrorContact>(u"lblErrorContact");
    c.Field<&TSampleDialog::lblErrorLog>(u"lblErrorLog");
    c.Field<&TSampleDialog::lblContactLink>(u"lblContactLink");
    c.Field<&TSampleDialog::lstLog>(u"lstLog");
    c.Method<&TSampleDialog::FormCreate>(u"FormCreate");
    c.Method<&TSampleDialog::btnDetailClick>(u"btnDetailClick");
    c.Method<&TSampleDialog::btnCloseClick>(u"btnCloseClick");
}

void TSampleDialog::FormCreate(TObject* /*sender*/) {
    events.push_back("create " + std::to_string(ComponentCount()));
    // The link follows its label at a gap of 5 pixels, whatever the label's text.
    lblContactLink->SetLeft(lblErrorContact->Left() + lblErrorContact->Width() + 5);
}

void TSampleDialog::btnDetailClick(TObject* /*sender*/) {
    events.push_back("details");
    // Opens or closes the details panel; the form and the Close button make room for it.
    const int delta = pnlDetail->Height() + 10;
    if (pnlDetail->Visible()) {
        pnlDetail->Hide();
        SetClientHeight(ClientHeight() - delta);
        btnClose->SetTop(btnClose->Top() - delta);
    } else {
        SetClientHeight(ClientHeight() + delta);
        btnClose->SetTop(btnClose->Top() + delta);
        pnlDetail->Show();
    }
}

void TSampleDialog::btnCloseClick(TObject* /*sender*/) {
    events.push_back("close");
    Close();
}

}  // namespace lx::test
