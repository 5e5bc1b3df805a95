#include "controls/win/BaseForm.h"

#include "rtl/Published.h"

namespace lx {

LX_PUBLISHED(TBaseForm) {
}

TBaseForm::TBaseForm(TComponent* owner)
    : TForm(owner),
      ncMetrics_(std::make_unique<TNCMetrics>()),
      sysMenuIcon_(std::make_unique<TCaptionButton>(HTSYSMENU, 0)),
      minButton_(std::make_unique<TCaptionButton>(HTMINBUTTON, SC_MINIMIZE)),
      maxButton_(std::make_unique<TCaptionButton>(HTMAXBUTTON, SC_MAXIMIZE)),
      restoreButton_(std::make_unique<TCaptionButton>(HTMAXBUTTON, SC_RESTORE)),
      closeButton_(std::make_unique<TCaptionButton>(HTCLOSE, SC_CLOSE)),
      customButton_(std::make_unique<TCaptionButton>(TCaptionButton::kHitObject, 0)) {
    sysMenuIcon_->SetButtonRect({12, 10, 28, 26});
    customButton_->SetVisible(false);
    SetShowHint(true);
}

TBaseForm::~TBaseForm() = default;

}  // namespace lx
