// A row of tabs, one per window of a tab group. It lays the tabs out (shrinking, then scrolling
// when they do not fit), draws them only through the visual style, and tells its owner what the
// user did: a tab clicked, the close button pressed, a tab dragged along the row or out of it,
// the document-list button pressed, a tab right-clicked.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/tab_row.h"
#include "framework/wnd/wnd.h"

class CMFCTabCtrl;

// What the row tells the window that owns it. Points are in screen coordinates.
class CMFCTabCtrlOwner {
public:
    virtual ~CMFCTabCtrlOwner() = default;
    virtual void OnTabActivate(CMFCTabCtrl* pTabs, HWND hWnd) = 0;
    virtual void OnTabCloseButton(CMFCTabCtrl* pTabs, HWND hWnd) = 0;
    // The tab order changed by a drag along the row.
    virtual void OnTabReordered(CMFCTabCtrl* pTabs, HWND hWnd, int newIndex) = 0;
    // A tab is dragged outside its row (bDrop: the button was released there; bCancel: the
    // drag ended without a drop).
    virtual void OnTabDragOut(CMFCTabCtrl* pTabs, HWND hWnd, POINT ptScreen, bool bDrop, bool bCancel) = 0;
    virtual void OnTabContextMenu(CMFCTabCtrl* pTabs, HWND hWnd, POINT ptScreen) = 0;
    virtual void OnDocumentListButton(CMFCTabCtrl* pTabs, POINT ptScreen) = 0;
};

class CMFCTabCtrl : public CWnd {
public:
    // What a row answers about itself, also to other processes (accessibility tools, test
    // drivers): the number of tabs; the window of tab wParam; the span of tab wParam as
    // MAKELRESULT(left, right) in client coordinates (0 when it is not shown); the index of the
    // active tab (-1 when none); the span of the close button, as for a tab.
    static constexpr UINT WM_TABROW_GETCOUNT = WM_APP + 0x3F0;
    static constexpr UINT WM_TABROW_GETTABWND = WM_APP + 0x3F1;
    static constexpr UINT WM_TABROW_GETTABSPAN = WM_APP + 0x3F2;
    static constexpr UINT WM_TABROW_GETACTIVE = WM_APP + 0x3F3;
    static constexpr UINT WM_TABROW_GETCLOSESPAN = WM_APP + 0x3F4;

    // The numbered styles: 0 classic raised, 1 flat, 2 flat with separated tabs, 3 raised with
    // no gaps (the framework default), 4 raised with a taller row (this program's), 5 compact,
    // 6 rounded, 7 rounded and separated.
    static constexpr int kStyleCount = 8;

    struct Options {
        int style = 3;
        bool closeOnActive = false;
        bool autoColor = false;
        bool documentList = false;
        bool enableSwap = true;
        bool flatFrame = true;
        int borderSize = -1;  // -1: the style's value
    };

    bool Create(HWND hWndParent, CMFCTabCtrlOwner* pOwner, const Options& options);
    void SetOptions(const Options& options);
    const Options& GetOptions() const { return m_options; }

    // The height of the row for the current style and font, its bottom border included.
    int GetRowHeight() const;
    // The border between the row and the windows: the option's, else the visual style's.
    int GetBorderSize() const;

    // Tabs, each standing for one window; colours are indexes into the style's colour list.
    void SetTabs(const std::vector<HWND>& windows, const std::vector<std::string>& labels,
                 const std::vector<int>& colors, HWND hActive);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    HWND GetTabWnd(int index) const;
    std::string GetTabLabel(int index) const;
    HWND GetActiveWnd() const;
    int GetActiveTab() const { return m_iActive; }
    // Where a tab and its close button are, in client coordinates (empty when not shown).
    RECT GetTabRect(int index) const;
    RECT GetCloseButtonRect() const;
    RECT GetListButtonRect() const;
    int GetFirstVisibleTab() const { return m_layout.firstVisible; }
    bool IsScrolling() const { return m_layout.scrolling; }
    // The tab under a point in client coordinates, -1 when none.
    int TabFromPoint(POINT pt) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Tab {
        HWND hWnd = nullptr;
        std::string label;
        int color = 0;
        int labelWidth = -1;  // -1 until measured
    };
    struct StyleShape {
        int extraHeight;  // row height beyond the text height
        int gap;          // between tabs
        int raise;        // inactive tabs sit this much lower than the active one
        int radius;       // rounded top corners, 0 for square
    };
    static const StyleShape& Shape(int style);

    void Relayout();
    // Measures the labels not measured yet, or all of them (after a change of font or style).
    void MeasureLabels(bool bAll);
    static bool SamePlaces(const core::TabRowLayout& a, const core::TabRowLayout& b);
    void OnPaint();
    void DrawArrowButton(HDC hdc, RECT rect, int direction, bool bEnabled, bool bHot);
    void OnLButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnLButtonUp(POINT pt);
    void EndDrag(bool bCancel, POINT pt);
    core::TabRowInput RowInput() const;
    core::TabRowMetrics Metrics() const;
    RECT PlaceRect(int index) const;

    CMFCTabCtrlOwner* m_pOwner = nullptr;
    Options m_options;
    std::vector<Tab> m_tabs;
    int m_iActive = -1;
    int m_firstVisible = 0;
    bool m_bKeepActiveInView = true;
    core::TabRowLayout m_layout;

    // Mouse state.
    int m_iPressed = -1;       // tab the button went down on
    bool m_bDragging = false;  // moved far enough to count as a drag
    bool m_bOutside = false;   // the drag left the row
    POINT m_ptDown{};
    bool m_bClosePressed = false;
    core::TabPart m_hotPart = core::TabPart::None;
};
