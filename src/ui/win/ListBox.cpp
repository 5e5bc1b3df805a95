/*
 * Wraps the system list box and keeps its lines in a TListBoxStrings, whose indexes must match
 * those of the window. Each change goes into the vector first and is then sent to the window if
 * there is one; sorting is done here and not by the window. The selection lives in the window
 * while it exists and in pendingItemIndex_ otherwise: DestroyWnd saves it, and CreateWnd fills the
 * new window before restoring it. Styles that are fixed at creation are changed by making the
 * window again. User actions come back as reflected WM_COMMAND notifications in Dispatch.
 */
#include "ui/win/ListBox.h"

#include <algorithm>
#include <vector>

#include "rtl/Errors.h"
#include "ui/win/PublishedControl.h"

namespace lx {

// The lines of a list box: kept here, and mirrored into the window while it exists.
class TListBoxStrings : public TStrings {
    LX_CLASS(TListBoxStrings, TStrings)
public:
    // Only the reference is stored, which matters because the list box is still being constructed
    // at this point.
    explicit TListBoxStrings(TListBox& listBox) : listBox_(listBox) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    std::u16string Get(int index) const override { return items_[Checked(index)].text; }
    TObject* GetObject(int index) const override { return items_[Checked(index)].object; }
    // Objects are kept only here and are not passed to the window, so no message is needed.
    void PutObject(int index, TObject* object) override { items_[Checked(index)].object = object; }
    void Put(int index, const std::u16string& text) override {
        const std::size_t i = Checked(index);
        // Taken before Delete, which removes the entry that holds the pointer.
        TObject* object = items_[i].object;
        const int selected = listBox_.ItemIndex();
        Delete(index);
        InsertItem(listBox_.Sorted() ? SortedIndex(text) : static_cast<int>(i), text, object);
        if (selected == index) listBox_.SetItemIndex(index);
    }
    void Insert(int index, const std::u16string& text) override {
        // An index equal to Count is allowed and appends. In a sorted list the index is still
        // checked, but the collation order decides the place.
        if (index < 0 || index > Count()) RaiseListError(SListIndexError, index);
        InsertItem(listBox_.Sorted() ? SortedIndex(text) : index, text, nullptr);
    }
    int Add(const std::u16string& text) override { return AddObject(text, nullptr); }
    int AddObject(const std::u16string& text, TObject* object) override {
        // The index returned is the real place of the line, which in a sorted list need not be the
        // end.
        const int index = listBox_.Sorted() ? SortedIndex(text) : Count();
        InsertItem(index, text, object);
        return index;
    }
    void Delete(int index) override {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
        if (listBox_.HandleAllocated()) SendMessageW(listBox_.Handle(), LB_DELETESTRING, index, 0);
    }
    void Clear() override {
        items_.clear();
        if (listBox_.HandleAllocated()) SendMessageW(listBox_.Handle(), LB_RESETCONTENT, 0, 0);
    }

    // Puts every line into a new window.
    void FillWindow() const {
        for (const Item& item : items_)
            SendMessageW(listBox_.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item.text)));
    }
    // Sorts the lines in the user's collation order (Sorted was switched on).
    void Sort() {
        // A stable sort leaves lines that differ only in case in their previous order.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return Collate(a.text, b.text) < 0; });
        if (!listBox_.HandleAllocated()) return;
        SendMessageW(listBox_.Handle(), LB_RESETCONTENT, 0, 0);
        FillWindow();
    }

protected:
    void SetUpdateState(bool updating) override {
        if (!listBox_.HandleAllocated()) return;
        SendMessageW(listBox_.Handle(), WM_SETREDRAW, updating ? FALSE : TRUE, 0);
        // Changes made while redrawing was off have not been painted, so the whole list is painted
        // once at the end.
        if (!updating) listBox_.Invalidate();
    }

private:
    struct Item {
        std::u16string text;
        TObject* object = nullptr;  // not owned
    };

    // CompareStringW answers 1, 2 or 3 for less, equal and greater; subtracting CSTR_EQUAL, which
    // is 2, gives -1, 0 or 1.
    static int Collate(const std::u16string& a, const std::u16string& b) {
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, W(a), static_cast<int>(a.size()), W(b),
                              static_cast<int>(b.size())) -
               CSTR_EQUAL;
    }
    // Requires lines already in collation order. A line equal to existing ones goes after them:
    // with "apple", "Pear" and "plum" present, "pear" gets index 2.
    int SortedIndex(const std::u16string& text) const {
        const auto it = std::upper_bound(items_.begin(), items_.end(), text,
                                         [](const std::u16string& t, const Item& i) { return Collate(t, i.text) < 0; });
        return static_cast<int>(it - items_.begin());
    }
    // Guards each indexed access to the vector and raises the list error for an index below 0 or
    // from Count on.
    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
        return static_cast<std::size_t>(index);
    }
    void InsertItem(int index, const std::u16string& text, TObject* object) {
        items_.insert(items_.begin() + index, Item{text, object});
        // LB_INSERTSTRING puts the line exactly at the index given, so the window follows the
        // order worked out here.
        if (listBox_.HandleAllocated())
            SendMessageW(listBox_.Handle(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(W(text)));
    }

    TListBox& listBox_;
    std::vector<Item> items_;
};

LX_PUBLISHED(TListBoxStrings) {
}

LX_PUBLISHED(TListBox) {
    PublishLayout(c);
    c.Property(u"BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle).Default(bsSingle);
    PublishAppearance(c, clWindow, false);
    c.Property(u"IntegralHeight", &TListBox::IntegralHeight, &TListBox::SetIntegralHeight).Default(false);
    c.Property(u"Items", &TListBox::Items, &TListBox::SetItems);
    c.Property(u"MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).Default(false);
    c.Property(u"Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false);
    PublishState(c);
    PublishFocus(c, true);
    PublishMouseEvents(c);
}

// The starting colour, border and flags match the defaults published above.
TListBox::TListBox(TComponent* owner) : TWinControl(owner), items_(std::make_unique<TListBoxStrings>(*this)) {
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

// Defined here because the unique_ptr needs the complete TListBoxStrings, which the header only
// declares.
TListBox::~TListBox() = default;

TStrings* TListBox::Items() const {
    return items_.get();
}

void TListBox::SetItems(TStrings* value) {
    items_->Assign(value);
}

int TListBox::Count() const {
    return items_->Count();
}

void TListBox::Clear() {
    items_->Clear();
}

void TListBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"LISTBOX");
    // LBS_NOTIFY makes the window send the selection and double-click notifications that Dispatch
    // handles. LBS_SORT is left out on purpose of the indexes: the window must not reorder lines.
    params.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
    if (multiSelect_) params.Style |= LBS_EXTENDEDSEL;
    if (!integralHeight_) params.Style |= LBS_NOINTEGRALHEIGHT;
    if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    // Without these class styles a change of size does not repaint the whole list.
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TListBox::CreateWnd() {
    TWinControl::CreateWnd();
    items_->FillWindow();
    // The lines must be in the window first, or there would be nothing to select. An index that no
    // longer exists becomes -1 in SetItemIndex.
    if (pendingItemIndex_ >= 0) SetItemIndex(pendingItemIndex_);
}

void TListBox::DestroyWnd() {
    // Has to be read before the inherited call, while the window can still answer.
    pendingItemIndex_ = ItemIndex();
    TWinControl::DestroyWnd();
}

int TListBox::ItemIndex() const {
    if (!HandleAllocated()) return pendingItemIndex_;
    HWND window = const_cast<TListBox*>(this)->Handle();
    return static_cast<int>(SendMessageW(window, multiSelect_ ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int value) {
    // Out-of-range values clear the selection instead of raising an error.
    if (value < -1 || value >= Count()) value = -1;
    if (!HandleAllocated()) {
        pendingItemIndex_ = value;
        return;
    }
    if (multiSelect_) {
        // An index of -1 addresses all lines, so this clears the whole selection before one line
        // is selected.
        SendMessageW(Handle(), LB_SETSEL, FALSE, -1);
        if (value >= 0) {
            SendMessageW(Handle(), LB_SETSEL, TRUE, value);
            SendMessageW(Handle(), LB_SETCARETINDEX, value, FALSE);
        }
    } else {
        // Here -1 removes the selection. Selecting by message sends no LBN_SELCHANGE, so setting
        // the index from code does not fire OnClick.
        SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(value), 0);
    }
}

bool TListBox::Selected(int index) const {
    if (!HandleAllocated()) return index == pendingItemIndex_;
    const LRESULT result = SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_GETSEL, index, 0);
    if (result == LB_ERR) RaiseListError(SListIndexError, index);
    return result > 0;
}

void TListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count()) RaiseListError(SListIndexError, index);
    if (!multiSelect_) {
        if (value)
            SetItemIndex(index);
        else if (ItemIndex() == index)
            SetItemIndex(-1);
        return;
    }
    if (HandleAllocated()) SendMessageW(Handle(), LB_SETSEL, value ? TRUE : FALSE, index);
}

int TListBox::SelCount() const {
    if (!HandleAllocated()) return pendingItemIndex_ >= 0 ? 1 : 0;
    HWND window = const_cast<TListBox*>(this)->Handle();
    // LB_GETSELCOUNT fails for a single-selection list, so the current line is asked for instead.
    if (!multiSelect_) return SendMessageW(window, LB_GETCURSEL, 0, 0) >= 0 ? 1 : 0;
    return static_cast<int>(SendMessageW(window, LB_GETSELCOUNT, 0, 0));
}

int TListBox::ItemAtPos(TPoint point, bool existing) const {
    if (!HandleAllocated()) return -1;
    HWND window = const_cast<TListBox*>(this)->Handle();
    const LRESULT result = SendMessageW(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.X, point.Y));
    const int index = LOWORD(result);
    const bool outside = HIWORD(result) != 0;
    // With five lines, a point outside whose nearest line is 2 gives 2, and one nearest to the
    // last line, 4, gives 5.
    if (outside) return existing ? -1 : (index < Count() - 1 ? index : Count());
    return index;
}

// Gives an empty rectangle while there is no window.
TRect TListBox::ItemRect(int index) const {
    RECT r{};
    if (HandleAllocated())
        SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return Rect(r.left, r.top, r.right, r.bottom);
}

int TListBox::TopIndex() const {
    if (!HandleAllocated()) return 0;
    return static_cast<int>(SendMessageW(const_cast<TListBox*>(this)->Handle(), LB_GETTOPINDEX, 0, 0));
}

void TListBox::SetTopIndex(int value) {
    if (HandleAllocated()) SendMessageW(Handle(), LB_SETTOPINDEX, value, 0);
}

void TListBox::SetSorted(bool value) {
    if (sorted_ == value) return;
    sorted_ = value;
    // Switching sorting off keeps the present order; only later insertions change their behaviour.
    if (value) items_->Sort();
}

void TListBox::SetMultiSelect(bool value) {
    if (multiSelect_ == value) return;
    multiSelect_ = value;
    RecreateWnd();
}

void TListBox::SetIntegralHeight(bool value) {
    if (integralHeight_ == value) return;
    integralHeight_ = value;
    RecreateWnd();
}

void TListBox::SetBorderStyle(TBorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    RecreateWnd();
}

void TListBox::Dispatch(TMessage& message) {
    if (message.Msg == CN_COMMAND) {
        switch (HIWORD(message.WParam)) {
            case LBN_SELCHANGE:
                Click();
                break;
            case LBN_DBLCLK:
                DblClick();
                break;
            default:
                break;
        }
        // Other notification codes are dropped here too and do not reach the inherited Dispatch.
        return;
    }
    TWinControl::Dispatch(message);
}

}  // namespace lx
