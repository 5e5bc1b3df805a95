/*
 * Carries a skin item's parts over to a form's settings and child controls. ApplyFramePart feeds
 * the frame part into the three objects TSkinFormFrameSettings points at, which must all be set,
 * and ClearFrameSettings takes back the extended frame and the metrics but not the shape.
 * PlaceNamedControls works on the parts that NamedControlParts selects from the item.
 */
#include "controls/SkinFormItem.h"

namespace lx {

TFrameMetrics FrameMetricsFromMargins(const TBorderMargins& margins, std::int32_t realTopFrame) {
    TFrameMetrics metrics;
    metrics.Left = margins.Left();
    metrics.Top = realTopFrame;
    metrics.Right = margins.Right();
    // With a top margin of 30 and a real top frame of 8, Top is 8 and the caption 22, so the two
    // add up to the margin.
    metrics.CaptionHeight = margins.Top() - realTopFrame;
    metrics.Bottom = margins.Bottom();
    return metrics;
}

std::optional<TKeepingSizeType> ApplyFramePart(TSkinItemPart& frame, std::int32_t realTopFrame,
                                               const TSkinFormFrameSettings& settings) {
    if (!frame.IsEmpty()) frame.SetOpaque(true);
    settings.FormShape->Assign(&frame.Shape());
    if (!frame.Padding().IsEmpty()) settings.ExtendFrame->Assign(&frame.Padding());
    settings.NCMetrics->BeginUpdate();
    settings.NCMetrics->SetValues(FrameMetricsFromMargins(frame.Margins(), realTopFrame));
    settings.NCMetrics->EndUpdate();
    if (frame.KeepingSize() == kstUndefine) return std::nullopt;
    return frame.KeepingSize();
}

void ClearFrameSettings(const TSkinFormFrameSettings& settings) {
    settings.ExtendFrame->Clear();
    settings.NCMetrics->Reset();
}

std::vector<const TSkinItemPart*> NamedControlParts(const TSkinItem& item) {
    std::vector<const TSkinItemPart*> parts;
    for (int i = 0; i < item.PartCount(); ++i) {
        const TSkinItemPart* part = item.Parts(i);
        if (part->Id() >= kFirstControlPartId && !part->Name().empty() && part->StateCount() == 0)
            parts.push_back(part);
    }
    return parts;
}

void PlaceNamedControls(const TSkinItem& item,
                        const std::function<ISkinnedControl*(const std::u16string& name)>& findControl) {
    // Two parts with the same name both act on the control, the later one in the list last.
    for (const TSkinItemPart* part : NamedControlParts(item))
        if (ISkinnedControl* control = findControl(part->Name())) part->ApplyToControl(control);
}

bool IsFullSkin(bool fullSkinFlag, TFormBorderStyle borderStyle, const TExtendFrame& extendFrame) {
    // One side at exactly -1 is enough.
    const bool wholeClient = extendFrame.Left() == -1 || extendFrame.Top() == -1 || extendFrame.Right() == -1 ||
                             extendFrame.Bottom() == -1;
    return fullSkinFlag || borderStyle == bsNone || wholeClient;
}

}  // namespace lx
