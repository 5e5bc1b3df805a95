/*
 * Gives a windowless control a window of no size that takes focus, keys and screen reader queries
 * in its place. Dispatch receives the messages; Enter, a released Space and the posted default
 * action all end in Activate, which clicks the control. WM_GETOBJECT creates one accessible object
 * on first need, and that object asks the proxy for the control's current facts and bounds when it
 * is called. The object is reference counted and may outlive the proxy, so the destructor
 * disconnects it before giving up its reference. The holder creates the proxy and passes later
 * changes on through Sync.
 */
#include "controls/win/WindowlessProxy.h"

#include <oleacc.h>

#include <atomic>

#include "foundation/win/SystemLibrary.h"
#include "rtl/Liveness.h"
#include "rtl/Published.h"
#include "ui/win/Messages.h"

namespace lx {

LX_PUBLISHED(TWindowlessProxy) {
}

namespace {

// Posted to the proxy itself: run the control's default action from the message loop.
constexpr UINT kDefaultActionMessage = WM_USER + 1;

// The element has no children, so CHILDID_SELF as a VT_I4 is the one child id accepted; a VT_EMPTY
// variant is refused as well.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// An empty text answers S_FALSE with a null string, which tells the client that the property has
// no value. Otherwise the client owns the returned BSTR and frees it.
HRESULT ReturnText(const std::u16string& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The accessibility library is loaded when a client first asks, not at every start of the program.
HRESULT AccessibleObjectOfWindow(HWND window, LONG objectId, REFIID iid, void** object) {
    // Looked up on the first call and kept for the process; if the library or function is missing,
    // this and later calls answer E_NOTIMPL.
    static const auto function =
        SystemFunction<decltype(&AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    return function ? function(window, static_cast<DWORD>(objectId), iid, object) : E_NOTIMPL;
}

LRESULT ResultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) {
    static const auto function = SystemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    return function ? function(iid, wParam, object) : 0;
}

// Clears the variant without freeing what it held, as fits an output argument that arrives
// uninitialised.
HRESULT ReturnLong(long value, VARIANT* out) {
    if (!out) return E_INVALIDARG;
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

}  // namespace

// The accessible object of one proxy: a single element (no children) that reads everything from the proxy while
// the proxy lives. A screen reader may hold it longer; once the proxy is gone every call answers that the object
// is disconnected.
class TWindowlessAccessible final : public IAccessible {
public:
    explicit TWindowlessAccessible(TWindowlessProxy* proxy) : proxy_(proxy) {}

    // Called from the proxy's destructor. Afterwards Check and the methods that test proxy_
    // themselves answer CO_E_OBJNOTCONNECTED instead of reaching into the freed proxy.
    void Disconnect() { proxy_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three interfaces.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied to a local because the member no longer exists after delete this.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: clients of this object call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_INVALIDARG;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_INVALIDARG;
        *parent = nullptr;
        if (!proxy_) return CO_E_OBJNOTCONNECTED;
        // The parent in the accessibility tree is the client object of the window that contains
        // the control. Without a parent window, or when its object cannot be had, the answer is
        // S_FALSE with a null parent.
        TWinControl* owner = proxy_->Parent();
        if (!owner || !owner->HandleAllocated()) return S_FALSE;
        const HRESULT result =
            AccessibleObjectOfWindow(owner->Handle(), OBJID_CLIENT, IID_IDispatch, reinterpret_cast<void**>(parent));
        return SUCCEEDED(result) ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_INVALIDARG;
        *count = 0;
        return proxy_ ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
        // No child id is valid here, but the output is still nulled so that the client does not
        // use a stale pointer.
        if (child) *child = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Text(child, name, [](const TAccessibleFacts& facts) { return facts.Name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Text(child, value, [](const TAccessibleFacts&) { return std::u16string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Text(child, description, [](const TAccessibleFacts&) { return std::u16string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // S_OK is 0, so the branch is taken just for errors. Check must come before any use of
        // proxy_, which may be null by now.
        if (const HRESULT refused = Check(child)) return refused;
        return ReturnLong(proxy_->Facts().Role, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (const HRESULT refused = Check(child)) return refused;
        return ReturnLong(proxy_->Facts().State, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Text(child, help, [](const TAccessibleFacts&) { return std::u16string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Text(child, shortcut, [](const TAccessibleFacts&) { return std::u16string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_INVALIDARG;
        VariantInit(focus);
        if (!proxy_) return CO_E_OBJNOTCONNECTED;
        if (!proxy_->Focused()) return S_FALSE;
        return ReturnLong(CHILDID_SELF, focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_INVALIDARG;
        VariantInit(selection);
        return proxy_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Text(child, action, [](const TAccessibleFacts& facts) { return facts.DefaultAction; });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        if (const HRESULT refused = Check(child)) return refused;
        // Taking focus is the one selection that makes sense for a single element. Other flags
        // given along with SELFLAG_TAKEFOCUS are ignored; without it the call is refused.
        if ((flags & SELFLAG_TAKEFOCUS) == 0) return E_INVALIDARG;
        if (!proxy_->CanFocus()) return S_FALSE;
        proxy_->SetFocus();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_INVALIDARG;
        // The four outputs stay untouched when the call is refused.
        if (const HRESULT refused = Check(child)) return refused;
        const TRect bounds = proxy_->ScreenBounds();
        *left = bounds.Left;
        *top = bounds.Top;
        *width = bounds.Width();
        *height = bounds.Height();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT start, VARIANT* end) override {
        if (end) VariantInit(end);
        if (const HRESULT refused = Check(start)) return refused;
        return S_FALSE;  // a single element: the parent navigates among its children
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (!child) return E_INVALIDARG;
        VariantInit(child);
        if (!proxy_) return CO_E_OBJNOTCONNECTED;
        const TRect bounds = proxy_->ScreenBounds();
        // Right and bottom lie outside: with Left 10 and Right 30, x = 29 hits and x = 30 misses.
        if (x < bounds.Left || x >= bounds.Right || y < bounds.Top || y >= bounds.Bottom) return S_FALSE;
        return ReturnLong(CHILDID_SELF, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (const HRESULT refused = Check(child)) return refused;
        if (!proxy_->Control().Enabled()) return E_FAIL;
        // The click comes later, so S_OK means that the request was accepted, not that the control
        // has acted.
        proxy_->PostDefaultAction();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // S_OK (0) when the call is about this element of a living proxy, else the error to answer.
    HRESULT Check(const VARIANT& child) const {
        if (!proxy_) return CO_E_OBJNOTCONNECTED;
        return IsSelf(child) ? S_OK : E_INVALIDARG;
    }
    // Shared path of the text properties: the output is nulled before Check, so a refused call
    // leaves no stale string, and field picks one text from freshly gathered facts.
    template <class Field>
    HRESULT Text(const VARIANT& child, BSTR* out, Field field) {
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        if (const HRESULT refused = Check(child)) return refused;
        return ReturnText(field(proxy_->Facts()), out);
    }

    TWindowlessProxy* proxy_;
    // Starts at 1 for the reference that the proxy keeps in accessible_ and releases in its
    // destructor.
    std::atomic<ULONG> references_{1};
};

TWindowlessProxy::TWindowlessProxy(TControl& control, TDescribe describe)
    : TWinControl(&control), control_(control), describe_(std::move(describe)) {
    // Places the window under the control's parent at once; until then it has an owner but no
    // parent.
    Sync();
}

TWindowlessProxy::~TWindowlessProxy() {
    // Null when no client ever asked for the object. Disconnect has to precede Release: a screen
    // reader's own references can keep the object alive, and its proxy_ would then dangle.
    if (accessible_) {
        accessible_->Disconnect();
        accessible_->Release();
    }
}

void TWindowlessProxy::Sync() {
    if (Parent() != control_.Parent()) SetParent(control_.Parent());
    // Without a describe function the proxy is a tab stop, in line with the default of Actionable
    // in TAccessibleFacts.
    SetTabStop(!describe_ || describe_().Actionable);
    // Only the position follows the control. The zero size keeps the window from covering it,
    // which is why ScreenBounds measures the control and not this window.
    SetBounds(control_.Left(), control_.Top(), 0, 0);
    SetVisible(control_.Visible());
    SetEnabled(control_.Enabled());
}

bool TWindowlessProxy::ShowsFocusCue() {
    if (!HandleAllocated() || !Focused()) return false;
    // The window's UI state has UISF_HIDEFOCUS set while focus cues are hidden, so a clear bit
    // means that the cue should show.
    return (SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

// States are added to those the control describes and none is removed. An actionable, focused,
// enabled and visible control that describes state 0 gets 0x100000 | 0x4 = 0x100004.
TAccessibleFacts TWindowlessProxy::Facts() {
    TAccessibleFacts facts = describe_ ? describe_() : TAccessibleFacts{};
    if (facts.Actionable) facts.State |= STATE_SYSTEM_FOCUSABLE;
    if (Focused()) facts.State |= STATE_SYSTEM_FOCUSED;
    if (!control_.Enabled()) facts.State |= STATE_SYSTEM_UNAVAILABLE;
    if (!control_.Visible()) facts.State |= STATE_SYSTEM_INVISIBLE;
    return facts;
}

TRect TWindowlessProxy::ScreenBounds() const {
    const TPoint origin = control_.ClientOrigin();
    // Origin plus size gives exclusive right and bottom edges: origin 100, 50 and size 80 by 20
    // end at 180, 70.
    return TRect{origin.X, origin.Y, origin.X + control_.Width(), origin.Y + control_.Height()};
}

void TWindowlessProxy::PostDefaultAction() {
    // Without a window there is no queue to post to, and the request is dropped.
    if (HandleAllocated()) PostMessageW(Handle(), kDefaultActionMessage, 0, 0);
}

void TWindowlessProxy::Activate() {
    // Conditions are tested when the click is due, not when it was requested: a control disabled
    // after PostDefaultAction but before its message arrives is not clicked.
    if (control_.Enabled() && control_.Visible() && Facts().Actionable) control_.Click();
}

IAccessible* TWindowlessProxy::AccessibleObject() {
    // The new object's count of 1 belongs to the proxy, and the AddRef below adds the caller's.
    // The first call therefore returns with a count of 2, and each caller must release its own
    // reference.
    if (!accessible_) accessible_ = new TWindowlessAccessible(this);  // counted: Release frees it
    accessible_->AddRef();
    return accessible_;
}

void TWindowlessProxy::WMGetObject(TMessage& message) {
    // The object id arrives in the low 32 bits; on 64-bit Windows the rest of lParam is not defined.
    const auto objectId = static_cast<LONG>(static_cast<DWORD>(message.LParam));
    // Other object ids, such as those for the caret or the window frame, are left to the base
    // class. The qualified call also avoids coming back into this class's Dispatch.
    if (objectId != OBJID_CLIENT) {
        TWinControl::Dispatch(message);
        return;
    }
    IAccessible* object = AccessibleObject();
    // The result encodes the object for the asking process. It is 0 when the accessibility library
    // is unavailable, which tells the client that no object was provided.
    message.Result = ResultFromObject(IID_IAccessible, message.WParam, object);
    object->Release();  // LresultFromObject took its own reference
}

void TWindowlessProxy::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_GETOBJECT:
            WMGetObject(message);
            return;
        case WM_NCHITTEST:
            // Tells the system to look for the mouse target in the windows beneath this one, so
            // mouse input goes to the parent that hosts the control.
            message.Result = HTTRANSPARENT;
            return;
        case CM_WANTSPECIALKEY:
            // Enter clicks the focused control, as on a focused push button; Escape and Tab stay the dialog's.
            message.Result = message.WParam == VK_RETURN ? 1 : 0;
            return;
        case WM_GETDLGCODE:
            message.Result = DLGC_BUTTON;
            return;
        case WM_KEYDOWN:
            if (message.WParam == VK_RETURN) {
                // Clicking runs the control's own handlers, which may destroy the control and this
                // proxy with it; nothing here touches a member after Activate.
                Activate();
                return;
            }
            if (message.WParam == VK_SPACE) {
                // Only arms the click. Key repeat sends this message again while Space is held,
                // which just sets the flag again.
                spaceDown_ = true;
                return;
            }
            break;
        case WM_KEYUP:
            // Space clicks when it is released, as the system's buttons do.
            if (message.WParam == VK_SPACE && spaceDown_) {
                // Cleared before Activate, as the proxy may not survive the click. Testing the
                // flag means that a Space pressed in another window and released here does not
                // click.
                spaceDown_ = false;
                Activate();
                return;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_UPDATEUISTATE: {
            // A focus change abandons a Space that is still held, so releasing it later does not
            // click.
            spaceDown_ = false;
            // Taken before the base class handles the message, since focus handlers may destroy
            // the proxy. control_ is a member, so it may be used only while the proxy is alive.
            const TAliveCheck alive = AliveCheck();
            TWinControl::Dispatch(message);
            if (alive) control_.Invalidate();  // the focus cue shows or goes
            return;
        }
        case kDefaultActionMessage:
            // Sent by PostDefaultAction; the screen reader's call does not wait for this click.
            Activate();
            return;
        default:
            break;
    }
    TWinControl::Dispatch(message);
}

void TWindowlessProxyHolder::SetParent(TControl& control, const TWindowlessProxy::TDescribe& describe) {
    // Once a proxy exists it is kept across parent changes, along with the describe function it
    // was made with; a different one passed later is ignored. Sync then moves it to the new
    // parent, and does nothing while there is no proxy.
    if (!proxy_ && control.Parent() && !control.ComponentState().Contains(csDesigning))
        proxy_ = new TWindowlessProxy(control, describe);  // owned by the control
    Sync();
}

}  // namespace lx
