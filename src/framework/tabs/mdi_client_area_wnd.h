// The tabbed client area of a multiple-document frame: the MDI client window, taken over so
// that its document windows fill tab groups instead of floating. Each group is a row of tabs
// above the space its windows share; the window of the group's active tab lies on top. Groups
// split the area side by side or one above the other, with draggable splitters between them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/tab_groups.h"
#include "framework/tabs/mfc_tab_ctrl.h"
#include "framework/wnd/wnd.h"

class CMDIFrameWnd;

class CMDIClientAreaWnd : public CWnd, public CMFCTabCtrlOwner {
public:
    CMDIClientAreaWnd() = default;
    ~CMDIClientAreaWnd() override;

    // Takes over the frame's MDI client: document windows created from now on are tabbed.
    bool EnableTabs(CMDIFrameWnd* pFrame, const CMFCTabCtrl::Options& options, bool bGroups);
    bool AreTabsEnabled() const { return m_hWnd != nullptr; }
    // The area of an MDI client window, or nullptr when it is not tabbed.
    static CMDIClientAreaWnd* FromClient(HWND hWndClient);

    // ---- What the document windows report ----
    void OnChildShown(HWND hWnd, bool bShown);
    // Where a window about to be shown will lie once it joins its tab group (client
    // coordinates): shown there at once, it is not drawn first somewhere else.
    RECT GetPlaceForShownWindow(HWND hWnd) const;
    // Where a window made now will lie once it is shown (client coordinates).
    RECT GetPlaceForNewWindow() const;
    // Whether a tabbed window lies elsewhere than its group puts the window on top, and where
    // that is (client coordinates); false for a window in its place or on no tab.
    bool IsOutOfPlace(HWND hWnd, RECT& place) const;
    void OnChildActivated(HWND hWnd);
    void OnChildTextChanged(HWND hWnd);
    void OnChildDestroyed(HWND hWnd);

    // ---- Queries and commands ----
    // All tabbed windows: groups in order, tabs in order.
    std::vector<HWND> GetTabOrder() const;
    // The window after (before) hWnd in tab order, wrapping; nullptr when there is none.
    HWND GetNextWindow(HWND hWnd, bool bForward) const;
    int GetGroupCount() const { return static_cast<int>(m_groups.Groups().size()); }
    core::GroupSplit GetGroupSplit() const { return m_groups.Split(); }
    // The windows of a group in tab order; its row of tabs.
    std::vector<HWND> GetGroupWindows(int group) const;
    CMFCTabCtrl* GetTabCtrl(int group) const;
    bool MoveToNewGroup(HWND hWnd, bool bVertical);
    bool MoveToNextGroup(HWND hWnd, bool bNext);
    bool MoveToGroup(HWND hWnd, int group, int index = -1);
    // Where a group's windows lie (client coordinates).
    RECT GetGroupRect(int group) const;

    // The frame's document-list popup at a screen point: the open windows, the active checked.
    void ShowDocumentList(POINT ptScreen);
    // The context menu of a tab at a screen point.
    void ShowTabMenu(HWND hWnd, POINT ptScreen);

    // Context-menu commands of a tab (the menu's own ids; they do not travel the command route).
    enum TabMenuCommand : UINT {
        kNewHorizontalGroup = 1,
        kNewVerticalGroup,
        kMoveToNextGroup,
        kMoveToPreviousGroup,
        kCloseWindow,
    };

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // CMFCTabCtrlOwner
    void OnTabActivate(CMFCTabCtrl* pTabs, HWND hWnd) override;
    void OnTabCloseButton(CMFCTabCtrl* pTabs, HWND hWnd) override;
    void OnTabReordered(CMFCTabCtrl* pTabs, HWND hWnd, int newIndex) override;
    void OnTabDragOut(CMFCTabCtrl* pTabs, HWND hWnd, POINT ptScreen, bool bDrop, bool bCancel) override;
    void OnTabContextMenu(CMFCTabCtrl* pTabs, HWND hWnd, POINT ptScreen) override;
    void OnDocumentListButton(CMFCTabCtrl* pTabs, POINT ptScreen) override;

private:
    // Where a tab dragged out of its row would go.
    struct DropTarget {
        enum class Kind { None, Group, NewVertical, NewHorizontal } kind = Kind::None;
        int group = -1;
        int index = -1;
        RECT feedback{};  // client coordinates
    };
    DropTarget FindDropTarget(HWND hWnd, POINT ptClient) const;
    void ShowDropFeedback(const RECT* pRect);

    core::GroupPlace AreaPlace() const;
    int RowHeight() const;
    // The windows' part of a group's place: all of it below the row of tabs.
    RECT WindowsRect(const core::GroupPlace& place, int rowHeight) const;
    // The place of the window with this id once it has joined the groups (as the active window).
    RECT PlaceJoining(core::WindowId id) const;
    // Where a window lies now (client coordinates).
    RECT CurrentPlace(HWND hWnd) const;
    // Whether no other window of its group lies above the window.
    bool IsTopOfGroup(HWND hWnd, int group) const;
    // Lays the rows and windows out and brings the tabs up to date.
    void Layout();
    // Hands every row its windows, labels, colours and active tab; a row redraws only what
    // changed.
    void UpdateTabs();
    void Activate(HWND hWnd);
    void BringGroupWindowsToTop();
    // The window's caption, read from the window.
    static std::string LabelOf(HWND hWnd);
    void RetireSpareRows();

    CMDIFrameWnd* m_pFrame = nullptr;
    CMFCTabCtrl::Options m_options;
    bool m_bGroups = false;
    core::TabGroups m_groups;
    std::vector<std::unique_ptr<CMFCTabCtrl>> m_rows;     // one per group, in group order
    std::vector<std::unique_ptr<CMFCTabCtrl>> m_retired;  // rows of vanished groups, destroyed later
    // What each tabbed window shows on its tab: its caption (kept as it changes, so laying the
    // tabs out asks no window for its text) and the colour index it was handed.
    struct TabFace {
        std::string label;
        int color = 0;
    };
    std::unordered_map<HWND, TabFace> m_faces;
    int m_nextColor = 0;
    bool m_bInLayout = false;

    int m_iSplitter = -1;  // the splitter being dragged
    RECT m_feedback{};     // the drop feedback drawn now, empty when none
    bool m_bFeedback = false;
};
