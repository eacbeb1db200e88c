// The status bar: a row of panes along the bottom of the frame. The first pane shows a message
// (the idle text or a command's prompt); indicator panes show a fixed text, grayed while their
// command's update handler disables them. Drawn by the visual style, with a size grip.
#pragma once

#include <string>
#include <vector>

#include "framework/bars/base_pane.h"

class CMFCStatusBar : public CBasePane {
public:
    CMFCStatusBar() = default;

    // Creates the bar: window and CBRS_ styles (CBRS_BOTTOM, a top border) and control id.
    bool Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = 0xE801);

    // One pane per id: 0 makes a message pane (a quarter of the screen wide; the first pane
    // also stretches and has no border); any other id takes the string of that number as its
    // text and is as wide as the text. Stops with a trace and false at a missing string.
    bool SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT nID) const;
    UINT GetItemID(int nIndex) const;
    bool SetPaneText(int nIndex, const char* pszText, bool bUpdate = true);
    std::string GetPaneText(int nIndex) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetPaneWidth(int nIndex) const;
    RECT GetItemRect(int nIndex) const;
    // Whether an indicator pane is drawn enabled (its toggle is on).
    bool IsPaneEnabled(int nIndex) const { return (GetPaneStyle(nIndex) & SBPS_DISABLED) == 0; }

    SIZE CalcFixedLayout(bool bStretch, bool bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHandler) override;

protected:
    void DoPaint(HDC hdc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pane {
        UINT nID = 0;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0;
        std::string strText;
        RECT rect{};
    };
    void RecalcPanes();
    RECT SizeGripRect() const;
    bool HasSizeGrip() const;
    void InvalidatePane(int nIndex);

    std::vector<Pane> m_panes;
};
