/*
 * Puts a named skin item onto a form and then shapes, paints and erases the window from that
 * item's parts. ApplySkinByName does the switching: it looks the item up in the engine, has
 * ApplySkinItem bind its parts to the frame, the caption buttons and the named controls, then
 * corrects the form's size and window region. SetSkinName and LoadSkin lead into it, the latter
 * each time CM_SKINCHANGED arrives. The painting methods read skinItem_ afresh, so they follow the
 * item applied last. Since applying a skin can end in the form's destruction, the callers hold an
 * alive check and test it before touching members again.
 */
#include "controls/win/SkinForm.h"

#include <algorithm>
#include <utility>

#include "controls/FrameGeometry.h"
#include "controls/SkinFormItem.h"
#include "controls/win/CaptionButtonSkin.h"
#include "foundation/ScopeGuard.h"
#include "foundation/win/UniqueHandle.h"
#include "foundation/win/WideFileUtils.h"
#include "forms/XMLFormFiles.h"
#include "rtl/Liveness.h"
#include "rtl/Published.h"
#include "rtl/win/ResourceDesigns.h"
#include "skin/LxSkinEngine.h"
#include "skin/SkinItem.h"
#include "skin/SkinItemPart.h"
#include "skin/win/ControlSkinPart.h"
#include "skin/win/SkinStateDrawing.h"
#include "ui/win/Canvas.h"
#include "ui/win/Messages.h"

namespace lx {

// Each entry ties a design property to its getter and setter. Stored names a method asked whether
// the value is to be written, and Default gives the value to compare with.
LX_PUBLISHED(TSkinForm) {
    // A form that keeps its window size, or scrolls, stores its window size; the others their client size.
    c.Property(u"ClientHeight", &TSkinForm::ClientHeight, &TSkinForm::SetClientHeight)
        .Stored(&TSkinForm::StoresClientSize);
    c.Property(u"ClientWidth", &TSkinForm::ClientWidth, &TSkinForm::SetClientWidth)
        .Stored(&TSkinForm::StoresClientSize);
    c.Property(u"Width", &TSkinForm::Width, &TSkinForm::SetWidth).Stored(&TSkinForm::StoresWindowSize);
    c.Property(u"Height", &TSkinForm::Height, &TSkinForm::SetHeight).Stored(&TSkinForm::StoresWindowSize);
    c.Property(u"SkinName", &TSkinForm::SkinName, &TSkinForm::SetSkinName).Stored(&TSkinForm::IsSkinNameStored);
    c.Property(u"FormShape", &TSkinForm::FormShape, &TSkinForm::SetFormShape);
    c.Property(u"SkinEnabled", &TSkinForm::SkinEnabled, &TSkinForm::SetSkinEnabled).Default(true);
    c.Property(u"FullSkin", &TSkinForm::FullSkin, &TSkinForm::SetFullSkin).Stored(&TSkinForm::IsFullSkinStored);
    c.Property(u"DoubleBuffered", &TSkinForm::DoubleBuffered, &TSkinForm::SetDoubleBuffered).Default(false);
    c.Property(u"TaskIcon", &TSkinForm::TaskIcon, &TSkinForm::SetTaskIcon).Default(false);
    c.Property(u"Enabled", &TSkinForm::Enabled, &TSkinForm::SetEnabled).Default(true);
    c.Property(u"ShowAnimate", &TSkinForm::ShowAnimate, &TSkinForm::SetShowAnimate).Default(true);
    c.Property(u"AnimateTime", &TSkinForm::AnimateTime, &TSkinForm::SetAnimateTime).Default(200);
    c.Property(u"KeepingSize", &TSkinForm::KeepingSize, &TSkinForm::SetKeepingSize).Default(kstUndefine);
    c.Property(u"AutoDock", &TSkinForm::AutoDock, &TSkinForm::SetAutoDock).Default(false);
    c.Property(u"DockPos", &TSkinForm::DockPos, &TSkinForm::SetDockPos).Default(dpNone);
    c.Property(u"OnBeforeDock", &TSkinForm::OnBeforeDock, &TSkinForm::OnBeforeDock);
    c.Property(u"OnAfterDock", &TSkinForm::OnAfterDock, &TSkinForm::OnAfterDock);
    c.Property(u"OnLoadSkin", &TSkinForm::OnLoadSkin, &TSkinForm::OnLoadSkin);
    c.Property(u"CloseButton", &TSkinForm::CloseButton, &TSkinForm::SetCloseButton)
        .Stored(&TSkinForm::IsCloseButtonStored);
    c.Property(u"RestoreButton", &TSkinForm::RestoreButton, &TSkinForm::SetRestoreButton)
        .Stored(&TSkinForm::IsRestoreButtonStored);
    c.Property(u"MaxButton", &TSkinForm::MaxButton, &TSkinForm::SetMaxButton).Stored(&TSkinForm::IsMaxButtonStored);
    c.Property(u"MinButton", &TSkinForm::MinButton, &TSkinForm::SetMinButton).Stored(&TSkinForm::IsMinButtonStored);
    c.Property(u"CustomButton", &TSkinForm::CustomButton, &TSkinForm::SetCustomButton);
    c.Property(u"SysMenuIcon", &TSkinForm::SysMenuIcon, &TSkinForm::SetSysMenuIcon);
    c.Property(u"NCMetrics", &TSkinForm::NCMetrics, &TSkinForm::SetNCMetrics);
    c.Property(u"ExtendFrame", &TSkinForm::ExtendFrame, &TSkinForm::SetExtendFrame);
}

// The shape and the extend frame are created in the initialiser list because FullSkin,
// SkinnedClient and CreateWindowRegion dereference them without a null test.
TSkinForm::TSkinForm(TComponent* owner)
    : TBaseForm(owner), formShape_(std::make_unique<TSkinFormShape>()), extendFrame_(std::make_unique<TExtendFrame>()) {
    formShape_->OnChange = TNotifyEvent::Of<&TSkinForm::ShapeChanged>(this);
    extendFrame_->OnChange = TNotifyEvent::Of<&TSkinForm::ExtendFrameChanged>(this);
    if (TLxSkinEngine* engine = SkinEngine()) engine->AddListener(TSkinChangeEvent::Of<&TSkinForm::EngineSkinChanged>(this));
    SetSkinEnabled(true);
}

// The listener is found again through an event built from the same method and object as in the
// constructor. The engine is asked for anew, since it may be gone by the time the form is
// destroyed.
TSkinForm::~TSkinForm() {
    if (TLxSkinEngine* engine = SkinEngine())
        engine->RemoveListener(TSkinChangeEvent::Of<&TSkinForm::EngineSkinChanged>(this));
}

std::vector<TDesignSource> TSkinForm::DesignSources() {
    return {XmlFormDesigns(ExeRelativePath(u""), TSkinForm::StaticClass()),
            XmlFormDesigns(ExeRelativePath(u"xforms"), TSkinForm::StaticClass()),
            StoredResourceDesigns(TForm::StaticClass())};
}

// --- settings ---------------------------------------------------------------------------------------------------

void TSkinForm::SetSkinName(const std::u16string& value) {
    if (skinName_ == value) return;
    skinName_ = value;
    // The design's name is kept apart because ApplySkinByName overwrites skinName_ with the form's
    // own name when it finds an item for that; LoadSkin falls back on this copy.
    fallbackSkinName_ = value;
    // During loading only the names are recorded; applying the item is left to LoadSkin.
    if (ComponentState().Contains(csLoading)) return;
    // Taken before the skin is applied, as the check is a local that can still be asked once the
    // form itself is gone.
    const TAliveCheck alive = AliveCheck();
    ApplySkinByName(skinName_, false);
    if (!alive) return;
    if (!Skinned()) SetColor(clBtnFace);
    if (!HandleAllocated()) return;
    FrameChanged();
    RedrawAll();
}

bool TSkinForm::FullSkin() const {
    return IsFullSkin(fullSkinFlag_, BorderStyle(), *extendFrame_);
}

void TSkinForm::SetFullSkin(bool value) {
    // The flag is compared, not FullSkin(), whose answer also depends on the border style and the
    // extend frame.
    if (fullSkinFlag_ == value) return;
    fullSkinFlag_ = value;
    RedrawAll();
}

// True as soon as part of the client area shows the frame picture, while FullSkin goes by its own
// rule. With a top extension of 30 and the other sides 0 the answer is true, and the area below
// can still be plain.
bool TSkinForm::SkinnedClient() const {
    const TExtendFrame& e = *extendFrame_;
    return fullSkinFlag_ || BorderStyle() == bsNone || e.Left() != 0 || e.Top() != 0 || e.Right() != 0 ||
           e.Bottom() != 0;
}

// The part of the client area that the skin does not paint, in client or window coordinates. An
// empty rectangle means there is none, so callers test IsRectEmpty before clipping with it.
TRect TSkinForm::PlainClientRect(bool inWindowCoords) const {
    if (BorderStyle() == bsNone || !HandleAllocated()) return {};
    TRect client = ClientRect();
    if (inWindowCoords) client = ClientRectInWindow();
    // The qualifier is needed: inside the class the plain name would find this method and not the
    // free function.
    return lx::PlainClientRect(client, *extendFrame_, FullSkin());
}

// A skinned top-level form without a window has nobody to ask for its client area, so it is worked
// out from the frame insets. A width of 400 with insets of 4 on both sides gives 392; a form
// smaller than its frame gives 0, not a negative size.
TRect TSkinForm::ClientRect() const {
    if (HandleAllocated() || Parent() || !SkinEnabled() || !Skinned()) return TBaseForm::ClientRect();
    const TClientInsets insets = Frame().ClientInsets();
    return {0, 0, std::max(0, Width() - insets.Left - insets.Right), std::max(0, Height() - insets.Top - insets.Bottom)};
}

bool TSkinForm::StoresWindowSize() const {
    return KeepingSize() == kstWindow || IsFormSizeStored();
}

void TSkinForm::ShapeChanged(TObject* /*sender*/) {
    UpdateWindowRegion(true);
}

void TSkinForm::ExtendFrameChanged(TObject* /*sender*/) {
    RedrawAll();
}

// --- the skin item ----------------------------------------------------------------------------------------------

void TSkinForm::LoadSkin() {
    const TAliveCheck alive = AliveCheck();
    // The form's own item (frmError) when it makes the form skinned, else the item the design names.
    if (Name() != skinName_) {
        // With true, a missing item leaves the current skin untouched until the fallback is
        // applied. For a form named frmError whose design names another item, frmError is tried
        // first.
        if (!ApplySkinByName(Name(), true)) ApplySkinByName(fallbackSkinName_, false);
    } else if (!ApplySkinByName(Name(), false) && fallbackSkinName_ != Name()) {
        // Reached when the form's own item was in use but no longer makes the form skinned. The
        // name test avoids applying the same item twice.
        ApplySkinByName(fallbackSkinName_, false);
    }
    if (!alive) return;
    // The handler runs after the skin is in place and may free the form, hence the second check
    // before the base class is called.
    OnLoadSkin(this);
    if (!alive) return;
    TBaseForm::LoadSkin();
}

// Answers whether the form is skinned afterwards, not whether the name was found. When the name is
// unknown and onlyIfFound is false, the method goes on with a null item: that takes the present
// skin off, while skinName_ keeps its old value.
bool TSkinForm::ApplySkinByName(const std::u16string& name, bool onlyIfFound) {
    TLxSkinEngine* engine = SkinEngine();
    TSkinItem* item = engine ? engine->GetItem(name) : nullptr;
    if (!item && onlyIfFound) return false;
    if (item) {
        // Inheritance is resolved before a part of the item is used. An item that names itself as
        // its parent is passed over.
        if (!item->InheritFrom().empty()) {
            TSkinItem* parent = engine->GetItem(item->InheritFrom());
            if (parent && parent != item) item->ApplyInheritance(parent);
        }
        skinName_ = name;
    }
    // The sizes to keep are taken before the item is applied: binding the caption buttons already makes the
    // system compute the frame again with the new metrics.
    const bool wasSkinned = Skinned();
    if (wasSkinned) RecordSizes();
    // Without a window the client size is kept here (KeepSize needs the window).
    const TSize clientBefore{ClientWidth(), ClientHeight()};
    skinItem_ = item;
    const TAliveCheck alive = AliveCheck();
    ApplySkinItem(item);
    if (!alive) return false;
    // Comes after ApplySkinItem, which relies on Skinned() still telling the state before the
    // change.
    SetSkinned(item && item->IsSkinned());
    if (!alive) return false;
    if (!HandleAllocated()) {
        // Without a window, the client size read before the change is set again under the new
        // frame, unless the form is to keep its window size.
        if (KeepingSize() != kstWindow) {
            SetClientWidth(clientBefore.cx);
            SetClientHeight(clientBefore.cy);
        }
    } else if (Skinned() == wasSkinned) {
        FrameChanged();
        if (!alive) return false;
        KeepSize(1);
        if (!alive) return false;
    }
    // The new item may bring another shape. Without a window this returns at once, and CreateWnd
    // sets the region later.
    UpdateWindowRegion(true);
    return Skinned();
}

// Parts are found by number: 0 is the frame, 1 the caption text, and 2 to 6 the caption buttons
// listed in ApplySkinItem.
TSkinItemPart* TSkinForm::FramePart() const {
    return skinItem_ ? skinItem_->PartById(0) : nullptr;
}

namespace {

TControlLook LookOf(const TControl& control) {
    return TControlLook::Of(*control.Font(), control.ParentFont(), control.Color(), control.ParentColor());
}

}  // namespace

// Undoes what the item before changed, from the looks noted in plainLooks_. The empty name stands
// for the form itself; a control that has been removed since is skipped. Only values that were
// noted are put back, and the parent flags come last so that they have the final word over the
// colour and font set before them.
void TSkinForm::RestorePlainLooks() {
    for (const auto& [name, plain] : plainLooks_) {
        TControl* control = name.empty() ? this : dynamic_cast<TControl*>(FindComponent(name));
        if (!control) continue;
        plain.RestoreFont(*control->Font());
        if (plain.Color()) control->SetColor(*plain.Color());
        if (plain.ParentColor()) control->SetParentColor(*plain.ParentColor());
        if (plain.ParentFont()) control->SetParentFont(*plain.ParentFont());
    }
    plainLooks_.clear();
}

// Binds the item's parts in a fixed order: old looks back, then frame, caption buttons and named
// controls. A null item still passes through the button step, so that the buttons let go of the
// parts they had.
void TSkinForm::ApplySkinItem(TSkinItem* item) {
    const TSkinFormFrameSettings settings{formShape_.get(), extendFrame_.get(), NCMetrics()};
    // Every item styles the design's look, not what the item before left.
    RestorePlainLooks();
    if (item) {
        // An item without a frame part still binds the caption buttons; the frame settings stay as they are.
        if (TSkinItemPart* frame = item->PartById(0)) {
            if (const auto keeping = ApplyFramePart(*frame, SystemNCMetrics()->Top(), settings))
                SetKeepingSize(*keeping);
            // The look is taken before and after styling, and the pair is noted so that
            // RestorePlainLooks can later undo the change.
            const TControlLook before = LookOf(*this);
            TSkinnedControlOf form(*this);
            frame->ApplyToControl(&form);
            plainLooks_[u""].Note(before, LookOf(*this));
        }
    } else if (Skinned()) {
        // Skinned() still describes the item before at this point, so the frame settings are
        // cleared only when there was a skin to remove.
        ClearFrameSettings(settings);
    }
    const std::pair<TCaptionButton*, int> buttons[] = {
        {SysMenuIcon(), 2}, {RestoreButton(), 3}, {MinButton(), 4}, {MaxButton(), 5}, {CloseButton(), 6}};
    // A button with a SkinName of its own keeps its part (SetFormPart passes it over), found again in this skin:
    // the part of the skin before may be freed once the change is told.
    for (const auto& [button, partId] : buttons) {
        if (button->SkinName().empty())
            ButtonSkin(*button).SetFormPart(item, partId);
        else
            ButtonSkin(*button).SkinNameChanged();
    }
    UpdateCaptionButtons();
    LayoutCaptionButtons();
    if (!item) return;
    // Keeps the wrappers alive until PlaceNamedControls has returned, as the callback hands out
    // bare pointers. They are held by unique_ptr, so growth of the vector does not move them.
    std::vector<std::unique_ptr<TSkinnedControlOf>> targets;
    std::vector<std::pair<TControl*, TControlLook>> styled;
    PlaceNamedControls(*item, [&](const std::u16string& name) -> ISkinnedControl* {
        auto* control = dynamic_cast<TControl*>(FindComponent(name));
        if (!control) return nullptr;
        // A control asked for twice keeps its first snapshot; a second one would already show the
        // skin's changes and be mistaken for the plain look.
        if (std::none_of(styled.begin(), styled.end(), [&](const auto& s) { return s.first == control; }))
            styled.emplace_back(control, LookOf(*control));
        targets.push_back(std::make_unique<TSkinnedControlOf>(*control));
        return targets.back().get();
    });
    // Compared only after all placing is done, so each note covers the whole change to its
    // control.
    for (const auto& [control, before] : styled) plainLooks_[control->Name()].Note(before, LookOf(*control));
}

void TSkinForm::EngineSkinChanged(TObject* /*sender*/, int kind) {
    if (kind == kSkinChanged) BroadcastSkinChanged(*this);
}

void TSkinForm::Dispatch(TMessage& message) {
    if (message.Msg == CM_SKINCHANGED) {
        CMSkinChanged(message);
        return;
    }
    TBaseForm::Dispatch(message);
}

// The base class handles the message first. The form may be gone or on its way out after that, and
// then no skin is loaded. Otherwise the item is looked up again, and the frame is recomputed
// before the repaint so that the drawing uses the new metrics.
void TSkinForm::CMSkinChanged(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    TBaseForm::Dispatch(message);
    if (!alive || ComponentState().Contains(csDestroying)) return;
    LoadSkin();
    if (!alive) return;
    if (ComponentState().Contains(csDesigning)) LayoutCaptionButtons();
    FrameChanged();
    if (!alive) return;
    RedrawAll();
}

void TSkinForm::CreateWnd() {
    TBaseForm::CreateWnd();
    // The first WM_NCCALCSIZE comes inside CreateWindowEx, before the form knows its handle, and so gets the
    // system's frame. The window's size already holds the skinned frame (ClientRect), so the client follows.
    if (!SkinActive()) return;
    const TAliveCheck alive = AliveCheck();
    FrameChanged();
    if (alive) UpdateWindowRegion(false);
}

// --- window region ----------------------------------------------------------------------------------------------

HRGN TSkinForm::CreateWindowRegion() {
    // Also none under high contrast, where the system draws its own frame (SkinActive).
    if (!SkinActive()) return nullptr;
    // The caller owns the region returned and must delete it or give it to the system. Null means
    // that the window gets no shape.
    const TWindowRegion region =
        WindowRegionFor(formShape_->ShapeType(), formShape_->Value1(), formShape_->Value2(), {Width(), Height()});
    const TRect& b = region.Bounds;
    switch (region.Kind) {
        case TWindowRegionKind::None:
            return nullptr;
        case TWindowRegionKind::Rect:
            return CreateRectRgn(b.Left, b.Top, b.Right, b.Bottom);
        case TWindowRegionKind::RoundRect:
            return CreateRoundRectRgn(b.Left, b.Top, b.Right, b.Bottom, region.CornerWidth, region.CornerHeight);
        case TWindowRegionKind::Ellipse:
            return CreateEllipticRgn(b.Left, b.Top, b.Right, b.Bottom);
        case TWindowRegionKind::FrameState: {
            // The shape is taken from the frame state that fits the enabled and active flags,
            // scaled to the bounds. Release passes the handle on, as the owner object would
            // otherwise delete it on return.
            TSkinItemPart* frame = FramePart();
            TSkinItemState* state = frame ? frame->GetState(Enabled(), NCActive(), false, false) : nullptr;
            return state ? GetRegion(state, b.Width(), b.Height()).Release() : nullptr;
        }
    }
    return nullptr;
}

// Brings the window's region in line with the form's shape and does nothing if it already is.
// hasRegion_ and appliedRegion_ remember what was set last.
void TSkinForm::UpdateWindowRegion(bool redraw) {
    // SetWindowRgn sends position messages to the window before it returns, and their handling may
    // lead back here. The flag stops that nested call, and the guard clears it on every return
    // path.
    if (inUpdateRegion_ || !HandleAllocated()) return;
    inUpdateRegion_ = true;
    const ScopeGuard done([this] { inUpdateRegion_ = false; });
    if (IsIconic(Handle())) {
        // The minimised window is the system's: it keeps no shape.
        if (!hasRegion_) return;
        SetWindowRgn(Handle(), nullptr, redraw);
        hasRegion_ = false;
        appliedRegion_.Reset();
        if (redraw) Invalidate();
        return;
    }
    const HRGN region = CreateWindowRegion();
    if (!region && !hasRegion_) {
        Invalidate();
        return;
    }
    // The shape the window has already (a show, a restore to the same size): setting it again would only make the
    // system repaint the whole window. Callers that change the look repaint it themselves.
    if (region && hasRegion_ && IsAppliedRegion(region)) {
        // The region was made only for the comparison and was not handed to the system, so it is
        // deleted here.
        DeleteObject(region);
        if (redraw && SkinnedClient()) Invalidate();
        return;
    }
    // The system owns a region it was given, so what it was given is remembered as a copy; one it refused is
    // deleted here.
    TGdiObject<HRGN> copy(region ? CreateRectRgn(0, 0, 0, 0) : nullptr);
    // If copying fails no copy is kept. IsAppliedRegion then answers false next time and the
    // region is simply set again.
    if (copy && CombineRgn(copy.Get(), region, nullptr, RGN_COPY) == ERROR) copy.Reset();
    if (SetWindowRgn(Handle(), region, redraw)) {
        appliedRegion_ = std::move(copy);
    } else {
        if (region) DeleteObject(region);
        appliedRegion_.Reset();
    }
    if (redraw && SkinnedClient()) Invalidate();
    hasRegion_ = region != nullptr;
}

// Compares the shape, not the handle, with the copy of what was set last.
bool TSkinForm::IsAppliedRegion(HRGN region) {
    if (!appliedRegion_ || !EqualRgn(appliedRegion_.Get(), region)) return false;
    // Somebody else may have taken the window's region away meanwhile.
    const TGdiObject<HRGN> current(CreateRectRgn(0, 0, 0, 0));
    // GetWindowRgn answers ERROR for a window without a region, which counts as not applied, so
    // the shape is set again.
    const int kind = current ? GetWindowRgn(Handle(), current.Get()) : ERROR;
    return kind == SIMPLEREGION || kind == COMPLEXREGION;
}

// --- painting ---------------------------------------------------------------------------------------------------

const TSkinItemPos* TSkinForm::CaptionButtonPosition(const TCaptionButton& button) const {
    // A button without a part keeps its rectangle (it is hidden).
    if (const TSkinItemPart* part = ButtonSkin(button).Part()) return &part->Position();
    return nullptr;
}

// Draws in window coordinates over the full window size. Paint relies on this when it shifts the
// origin to continue the picture under the client area.
void TSkinForm::PaintFrame() {
    TSkinItemPart* frame = FramePart();
    if (TSkinItemState* state = frame ? frame->GetState(Enabled(), NCActive(), false, false) : nullptr)
        Draw(state, *Canvas(), {0, 0, Width(), Height()});
}

// Paints from back to front: frame, caption text, buttons. Without biSystemMenu no button is drawn
// at all, and the system menu icon needs a framed border besides. Paint passes this same method
// for the client area.
void TSkinForm::PaintNonClient() {
    PaintFrame();
    if (BorderStyle() != bsNone && skinItem_) PaintCaptionText();
    if (!BorderIcons().Contains(biSystemMenu)) return;
    TCanvas& canvas = *Canvas();
    if (IsFramedBorder(BorderStyle())) ButtonSkin(*SysMenuIcon()).Paint(canvas);
    for (TCaptionButton* button : {MaxButton(), RestoreButton(), MinButton(), CloseButton(), CustomButton()})
        ButtonSkin(*button).Paint(canvas);
}

void TSkinForm::PaintCaptionText() {
    TSkinItemPart* text = skinItem_->PartById(1);
    if (!text || !text->Visible()) return;
    TSkinItemState* state = text->GetState(Enabled(), NCActive(), false, false);
    if (!state) return;
    const bool framed = BorderStyle() == bsSingle || BorderStyle() == bsSizeable;
    TRect r = text->Position().CalcRect({0, 0, Width(), Height()});
    const bool sizeButtons = BorderIcons().Contains(biMinimize) || BorderIcons().Contains(biMaximize);
    // Keeps room on the right for the buttons: a right edge of 400 becomes 350 on a framed form
    // with minimise or maximise icons, and 375 otherwise.
    r.Right -= framed && sizeButtons ? 50 : 25;
    // The text takes the room of a hidden icon on its line.
    const TCaptionButton& icon = *SysMenuIcon();
    const TRect iconRect = icon.ButtonRect();
    // Example: a hidden icon from 4 to 20 on the text's line, with the text starting at 24, moves
    // the start to 4 + 16 / 2 = 12. An icon at another top, or one reaching past the text's start,
    // changes nothing.
    if (((!icon.Visible() && !IsRectEmpty(iconRect)) || !framed) && iconRect.Top == r.Top &&
        iconRect.Right <= r.Left)
        r.Left = iconRect.Left + (iconRect.Right - iconRect.Left) / 2;
    static const UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // The state's numbers 0, 1 and 2 mean left, right and centred, in the table's order; from 3
    // upwards the text is set left.
    const UINT alignment = state->Alignment() < 3 ? kAlignments[state->Alignment()] : DT_LEFT;
    TCanvas& canvas = *Canvas();
    // The form's font is the base and the state's font is applied over it. The clear brush lets
    // the frame picture show behind the letters. Both are put back afterwards, because the buttons
    // are painted on the same canvas next.
    canvas.SetFont(*Font());
    state->Font().ApplyTo(canvas.Font());
    const TBrushStyle brushStyle = canvas.Brush().Style();
    canvas.Brush().SetStyle(bsClear);
    canvas.DrawText(Caption(), r, alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    canvas.Brush().SetStyle(brushStyle);
    canvas.SetFont(*Font());
}

void TSkinForm::Paint() {
    if (SkinActive() && SkinnedClient()) {
        // The frame picture continues under the client area, but for the plain rectangle: painted unbuffered
        // into the client DC with the window's coordinates moved onto the client.
        const HDC dc = Canvas()->Handle();
        const int saved = SaveDC(dc);
        const TRect plain = PlainClientRect(false);
        // Must come before the origin is moved: the plain rectangle is in client coordinates, and
        // clipping calls read their numbers in the DC's current coordinates.
        if (!IsRectEmpty(plain)) ExcludeClipRect(dc, plain.Left, plain.Top, plain.Right, plain.Bottom);
        const TRect client = ClientRectInWindow();
        // With the client area at (8, 30) in the window, the window point (8, 30) now lands on
        // client point (0, 0), so the picture joins the frame without a seam. RestoreDC takes back
        // both this and the clipping.
        OffsetWindowOrgEx(dc, client.Left, client.Top, nullptr);
        DrawNonClient(dc, plain, false, false, static_cast<TPaintProc>(&TSkinForm::PaintNonClient));
        RestoreDC(dc, saved);
    }
    TBaseForm::Paint();
}

void TSkinForm::WMEraseBkgnd(TMessage& message) {
    if (!SkinActive() || !SkinnedClient()) {
        TBaseForm::WMEraseBkgnd(message);
        return;
    }
    // The library erases a double-buffered form into its own buffer (the same DC in both parameters) only.
    const bool ownBuffer = message.WParam == static_cast<WPARAM>(message.LParam);
    const TRect plain = PlainClientRect(false);
    // Only the plain rectangle gets the ordinary background. Under a full skin nothing is erased,
    // as Paint covers the area with the frame picture.
    if ((!DoubleBuffered() || ownBuffer) && !FullSkin() && !IsRectEmpty(plain)) {
        const HDC dc = reinterpret_cast<HDC>(message.WParam);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, plain.Left, plain.Top, plain.Right, plain.Bottom);
        TBaseForm::WMEraseBkgnd(message);
        RestoreDC(dc, saved);
    }
    // Tells the system that the background is done, so it does not erase the skinned part, which
    // would flicker before Paint.
    message.Result = 1;
}

// Repaints the client area less its plain rectangle. For a client of 300 by 200 whose plain part
// starts at 30 from the top and fills the rest, only the upper strip of 30 is invalidated. With an
// empty plain rectangle the whole client area is.
void TSkinForm::InvalidateSkinnedClient() {
    if (!HandleAllocated() || BorderStyle() == bsNone) return;
    const TRect client = ClientRect();
    TGdiObject<HRGN> area(CreateRectRgn(client.Left, client.Top, client.Right, client.Bottom));
    const TRect plain = PlainClientRect(false);
    if (!IsRectEmpty(plain)) {
        const TGdiObject<HRGN> kept(CreateRectRgn(plain.Left, plain.Top, plain.Right, plain.Bottom));
        CombineRgn(area.Get(), area.Get(), kept.Get(), RGN_DIFF);
    }
    RedrawWindow(Handle(), nullptr, area.Get(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_NOFRAME);
}

void TSkinForm::WMNCActivate(TMessage& message) {
    const TAliveCheck alive = AliveCheck();
    TBaseForm::WMNCActivate(message);
    if (!alive || !SkinActive()) return;
    bool invalidated = false;
    const TSkinItemPart* frame = FramePart();
    // A frame with a single state looks the same active and inactive, so the client picture need
    // not be repainted for it.
    if (SkinnedClient() && frame && frame->StateCount() > 1) {
        // The frame picture under the client area changes with the activation.
        InvalidateSkinnedClient();
        invalidated = true;
    } else if (FrameThinnerThanSystem()) {
        // The system may have drawn its thicker frame over the client's edges while activating.
        const TRect client = ClientRect();
        const TRect inner = SystemClientRect();
        // The strips are the client area less the client area the system's own frame would leave:
        // just the edges which that thicker frame can cover.
        TGdiObject<HRGN> strips(CreateRectRgn(client.Left, client.Top, client.Right, client.Bottom));
        const TGdiObject<HRGN> kept(CreateRectRgn(inner.Left, inner.Top, inner.Right, inner.Bottom));
        CombineRgn(strips.Get(), strips.Get(), kept.Get(), RGN_DIFF);
        RedrawWindow(Handle(), nullptr, strips.Get(), RDW_INVALIDATE | RDW_ERASE);
        invalidated = true;
    }
    // Paints at once instead of waiting for the next WM_PAINT, so that the client area changes
    // together with the frame.
    if (invalidated) Update();
}

}  // namespace lx
