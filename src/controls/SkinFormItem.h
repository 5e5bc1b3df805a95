#pragma once
// How a skinned form takes its look from its skin item, as plain rules over the form's settings: the frame part
// (part 0) gives the non-client metrics, the extended frame, the window shape and the size rule; the parts from 7
// on that carry a name and no state place the form's child controls of that name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/NCMetrics.h"
#include "controls/SkinFormShape.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/SkinnedControl.h"
#include "ui/ControlTypes.h"

namespace lx {

// The first part number that may place a child control.
inline constexpr int kFirstControlPartId = 7;

// The form's settings that the frame part decides.
struct TSkinFormFrameSettings {
    TSkinFormShape* FormShape = nullptr;
    TExtendFrame* ExtendFrame = nullptr;
    TNCMetrics* NCMetrics = nullptr;
};

// The non-client metrics of a frame part's margins: the skin's top margin covers the window's real top frame
// (realTopFrame thick) and the caption band below it; the other sides are the margins as they are.
TFrameMetrics FrameMetricsFromMargins(const TBorderMargins& margins, std::int32_t realTopFrame);

// Applies the frame part to the form's settings: a part with content is drawn opaque; the shape is the part's
// (a shape set in the design is replaced); a non-empty Padding becomes the extended frame (an empty one leaves it
// as designed); the metrics come from the margins, set without notifications. Answers the part's size rule when
// it states one, for the form to take.
std::optional<TKeepingSizeType> ApplyFramePart(TSkinItemPart& frame, std::int32_t realTopFrame,
                                               const TSkinFormFrameSettings& settings);

// A form that was skinned and has no item any more: no extended frame, the default metrics.
void ClearFrameSettings(const TSkinFormFrameSettings& settings);

// The parts that place the form's child controls: Id 7 or more, a Name and no state, in list order.
std::vector<const TSkinItemPart*> NamedControlParts(const TSkinItem& item);

// Applies each of those parts to the form's control of its name, when findControl answers one (a component of
// that name that is no control answers null).
void PlaceNamedControls(const TSkinItem& item,
                        const std::function<ISkinnedControl*(const std::u16string& name)>& findControl);

// Whether the skin frame is painted through the whole client area: as the form's flag says, or because the form
// has no border, or because a side of the extended frame is -1 (the whole client area).
bool IsFullSkin(bool fullSkinFlag, TFormBorderStyle borderStyle, const TExtendFrame& extendFrame);

}  // namespace lx
