#pragma once
// TListBox: the system's list box (a superclass of LISTBOX) with its lines in Items. The lines live in the
// control, so they survive the window being made again; a sorted list keeps them in the user's collation order.
// Selecting a line fires OnClick, a double click OnDblClick.

#include <memory>

#include "rtl/Strings.h"
#include "ui/win/WinControl.h"

namespace lx {

class TListBoxStrings;

class TListBox : public TWinControl {
    LX_CLASS(TListBox, TWinControl)
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TStrings* Items() const;
    // Copies the lines.
    void SetItems(TStrings* value);
    int Count() const;
    void Clear();
    // The selected line (the focused one in a multi-selection list), or -1.
    int ItemIndex() const;
    void SetItemIndex(int value);
    // Multi-selection lists: whether a line is selected, and how many are.
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    // The line at a point of the client area, or -1 (with `existing`, only a line that is there; else the
    // nearest one or the count, where a new line would go).
    int ItemAtPos(TPoint point, bool existing) const;
    TRect ItemRect(int index) const;
    int TopIndex() const;
    void SetTopIndex(int value);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    // Whether the height is cut to whole lines.
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

protected:
    friend class TListBoxStrings;

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;

private:
    std::unique_ptr<TListBoxStrings> items_;
    int pendingItemIndex_ = -1;
    bool sorted_ = false;
    bool multiSelect_ = false;
    bool integralHeight_ = false;
    TBorderStyle borderStyle_ = bsSingle;
};

}  // namespace lx
