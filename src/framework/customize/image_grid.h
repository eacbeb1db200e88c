// A grid of button images to choose one from, as the button appearance dialog shows the
// standard and the user images, with a scroll bar when they take more rows than it shows. It takes the keyboard as a list does: the arrows, Home, End,
// Page Up and Page Down move the choice; a click chooses and takes the focus. Each change of the
// choice is told to the parent as WM_COMMAND with the code kImageGridSelChange.
#pragma once

#include "framework/wnd/wnd.h"

class CMFCToolBarImages;

class CMFCImageGrid : public CWnd {
public:
    static constexpr WORD kImageGridSelChange = 0x0100;
    static constexpr WORD kImageGridDblClk = 0x0101;

    // The images shown (not owned); nullptr shows none.
    void SetImages(const CMFCToolBarImages* pImages);
    // The chosen image, -1 for none. Setting scrolls it into view and does not notify.
    void SetSelected(int iImage);
    int GetSelected() const { return m_iSelected; }
    // How many images a row holds and the rectangle of one (client coordinates), for tests.
    int GetColumns() const;
    RECT GetCellRect(int iImage) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    SIZE CellSize() const;
    int VisibleRows() const;
    int HitTest(POINT pt) const;
    void Choose(int iImage);  // sets, scrolls and notifies
    void EnsureVisible();
    // The scroll bar shows the rows there are and the first one shown.
    void UpdateScrollBar();
    void ScrollTo(int nTopRow);
    int Rows() const;
    void Paint(HDC hdc);
    int Count() const;

    const CMFCToolBarImages* m_pImages = nullptr;
    int m_iSelected = -1;
    int m_iTopRow = 0;
};
