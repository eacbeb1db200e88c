// The base of every bar of a frame (toolbars, the menu bar, the status bar, docking panes): a
// child window of the frame with a bar style, a size it asks for in the frame's layout, a
// double-buffered paint through the visual style, and idle-time updates through the frame's
// command route.
#pragma once

#include <string>

#include "framework/bars/bar_styles.h"
#include "framework/wnd/wnd.h"

class CFrameWnd;

class CBasePane : public CWnd {
public:
    CBasePane() = default;

    // Creates the bar's window as a child of pParentWnd with the given bar style and control id.
    bool CreatePane(CWnd* pParentWnd, DWORD dwWindowStyle, DWORD dwBarStyle, UINT nID, const char* pszTitle = "");

    DWORD GetPaneStyle() const { return m_dwStyle; }
    virtual void SetPaneStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void SetPaneAlignment(DWORD dwAlignment);
    DWORD GetCurrentAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    // Laid out along the top or bottom edge (or floating horizontally).
    virtual bool IsHorizontal() const;

    // The size the bar needs: along its edge (bStretch: the whole length it is given) and across.
    virtual SIZE CalcFixedLayout(bool bStretch, bool bHorz);

    // Whether the bar is shown; and showing or hiding it, which lays the frame out again.
    bool IsVisible() const;
    virtual void ShowPane(bool bShow, bool bDelay = false, bool bActivate = true);

    // Whether this is the menu bar, which the visual styles draw apart from every other bar.
    virtual bool IsMenuBar() const { return false; }

    // The bar's title: the toolbar name the bar menu lists.
    std::string GetPaneName() const { return GetWindowText(); }

    // Brings the bar's items up to date through pTarget's command route (idle time).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHandler);

    // The frame the bar belongs to (its parent; for a floating bar, its mini-frame's owner).
    CFrameWnd* GetDockSiteFrameWnd() const;
    // The top-level frame whose route the bar's commands take and whose status bar shows prompts.
    CFrameWnd* GetTopLevelFrame() const;

    // Number of repaints this bar has asked for (tests and the benchmark read it).
    unsigned long m_nInvalidateCount = 0;
    // The style that painted the bar last and how many paints it had (tests and the benchmark
    // read them to find a bar left in an old look).
    const char* m_pszDrawnBy = nullptr;
    unsigned long m_nPaintCount = 0;

protected:
    // Draws the whole bar into hdc (an off-screen bitmap the size of the client area).
    virtual void DoPaint(HDC hdc);
    // Asks for a repaint of part of the bar (the whole bar when pRect is null).
    void InvalidatePart(const RECT* pRect);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnContextMenu(HWND hWnd, POINT point) override;

    DWORD m_dwStyle = 0;  // CBRS_ styles
    int m_cxLeftBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 0;
    int m_cyBottomBorder = 0;

private:
    void OnPaint();
};

// The window class every bar is created with: double-clicks, arrow cursor, no background (bars
// paint all of themselves).
const char* AfxRegisterPaneClass();
