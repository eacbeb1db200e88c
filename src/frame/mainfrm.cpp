#include "frame/mainfrm.h"

#include "app/vantor.h"
#include "core/look_table.h"
#include "framework/app/trace.h"
#include "framework/app/wait_cursor.h"
#include "framework/bars/docking_mode.h"
#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/looks/visual_manager.h"
#include "framework/looks/visual_manager_office2003.h"
#include "framework/looks/visual_manager_office2007.h"
#include "framework/looks/visual_manager_office_xp.h"
#include "framework/looks/visual_manager_vs2005.h"
#include "framework/looks/visual_manager_vs2008.h"
#include "framework/looks/visual_manager_windows.h"
#include "framework/looks/visual_manager_windows7.h"
#include "framework/res/framework_ids.h"
#include "framework/res/load_string.h"
#include "framework/settings/workspace.h"
#include "res/resource.h"

namespace {

// The status bar's panes: the message, then Caps Lock, Num Lock and Scroll Lock.
const UINT kIndicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

// Commands that personalized menus always show.
const std::vector<UINT> kBasicCommands = {
    ID_FILE_NEW,           ID_FILE_OPEN,           ID_FILE_SAVE,          ID_FILE_PRINT,
    ID_APP_EXIT,           ID_EDIT_CUT,            ID_EDIT_PASTE,         ID_EDIT_UNDO,
    ID_APP_ABOUT,          ID_VIEW_STATUS_BAR,     ID_VIEW_TOOLBAR,       ID_SKIN_OFFICE_2003,
    ID_SKIN_VS_2005,       ID_SKIN_OFFICE_2007_BLUE, ID_SKIN_OFFICE_2007_SILVER, ID_SKIN_OFFICE_2007_BLACK,
    ID_SKIN_OFFICE_2007_AQUA, ID_SKIN_WINDOWS_7,
};

// A user image file larger than this is not loaded.
constexpr long long kLargestUserImageFile = 819200;

}  // namespace

const CommandEntry CMainFrame::s_commandEntries[] = {
    CommandRangeRow<&CMainFrame::OnApplicationLook>(ID_SKIN_FIRST, ID_SKIN_LAST),
    CommandRow<&CMainFrame::OnWindowManager>(ID_WINDOW_LIST_DIALOG),
    CommandRow<&CMainFrame::OnViewCustomize>(ID_VIEW_CUSTOMIZE_BARS),
    UpdateRangeRow<&CMainFrame::OnUpdateApplicationLook>(ID_SKIN_FIRST, ID_SKIN_LAST),
};
DEFINE_COMMAND_TABLE(CMainFrame)

CMainFrame::CMainFrame()
{
    // The look is kept in the workspace, like the rest of what the user made of the window.
    theApp.m_nLookId = static_cast<UINT>(theApp.GetWorkspace()->GetInt("ApplicationLook", ID_SKIN_OFFICE_2007_AQUA));
}

CMainFrame::~CMainFrame()
{
    if (CMFCCommandCatalogue::Get().GetUserImages() == &m_UserImages)
        CMFCCommandCatalogue::Get().SetUserImages(nullptr);
}

bool CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CMDIFrameWndEx::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCTA* pCreate)
{
    // The client area and the frame's own parts.
    if (CMDIFrameWndEx::OnCreate(pCreate) == -1)
        return -1;

    // The look, before any bar exists, so that every bar draws in it from the start.
    OnApplicationLook(theApp.m_nLookId);

    // Document tabs, in tab groups.
    CMDITabInfo mdiTabParams;
    mdiTabParams.m_style = 4;
    mdiTabParams.m_bActiveTabCloseButton = true;
    mdiTabParams.m_bTabIcons = false;
    mdiTabParams.m_bAutoColor = true;
    mdiTabParams.m_bDocumentMenu = true;
    EnableMDITabbedGroups(true, mdiTabParams);

    // The menu bar.
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE, IDW_MENU_BAR)) {
        AfxTrace("Failed to create menubar\n");
        return -1;
    }
    // It sizes to its row, shows tooltips and puts a command's prompt on the status bar.
    m_wndMenuBar.SetPaneStyle(m_wndMenuBar.GetPaneStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Opening a menu leaves the keyboard focus in the document window.
    CMFCPopupMenu::SetForceMenuFocus(false);

    // The Standard toolbar.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               RECT{1, 1, 1, 1}, ID_VIEW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        AfxTrace("Failed to create toolbar\n");
        return -1;
    }
    // Its name, in the bar menu and on its caption when floating.
    m_wndToolBar.SetWindowText(AfxLoadString(IDS_TOOLBAR_STANDARD).c_str());
    // The customize button at its end.
    const std::string customize = AfxLoadString(IDS_TOOLBAR_CUSTOMIZE);
    m_wndToolBar.EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE_BARS, customize);
    // Slots for the toolbars the user makes; their buttons use the standard images.
    InitUserToolbars(nullptr, IDW_USER_TOOLBAR_FIRST, IDW_USER_TOOLBAR_LAST);

    // The status bar.
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, ID_VIEW_STATUS_BAR)) {
        AfxTrace("Failed to create status bar\n");
        return -1;
    }
    // Its panes: the message, then the lock keys.
    m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(sizeof(kIndicators) / sizeof(kIndicators[0])));

    // Docking on every edge; menu bar, then toolbar, at the top.
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&m_wndMenuBar);
    DockPane(&m_wndToolBar);

    // Docking guides while a pane is dragged.
    AfxSetDockingMode(DockingMode::Smart);
    // The edges panes may auto-hide on are only recorded: no pane of this program hides.
    EnableAutoHidePanes(CBRS_ALIGN_ANY);

    // The window-manager dialog, always offered, without Help.
    EnableWindowsDialog(ID_WINDOW_LIST_DIALOG, AfxLoadString(ID_WINDOW_LIST_DIALOG), true, false);
    // The bar menu: the bars, then Customize; the View menu shows the same list in place of its
    // Toolbar item.
    EnablePaneMenu(true, ID_VIEW_CUSTOMIZE_BARS, customize, ID_VIEW_TOOLBAR);
    // Alt+drag of toolbar buttons.
    CMFCCommandCatalogue::Get().EnableQuickCustomization(true);

    // User images from the current directory, when small enough.
    if (CMFCCommandCatalogue::Get().GetUserImages() == nullptr) {
        m_UserImages.SetImageSize(SIZE{16, 16});
        if (m_UserImages.LoadFromFile(".\\UserImages.bmp", kLargestUserImageFile))
            CMFCCommandCatalogue::Get().SetUserImages(&m_UserImages);
    }

    // The commands personalized menus always show.
    CMFCCommandCatalogue::Get().SetBasicCommands(kBasicCommands);
    // The document name first in the title.
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(GetStyle() | FWS_PREFIXTITLE));
    return 0;
}

bool CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIFrameWndEx::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return false;
    // Toolbars the user made, restored with the layout, get the customize button too.
    const std::string customize = AfxLoadString(IDS_TOOLBAR_CUSTOMIZE);
    for (int i = 0; i < 10; ++i) {
        if (CMFCToolBar* pUserToolbar = GetUserToolBarByIndex(i))
            pUserToolbar->EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE_BARS, customize);
    }
    return true;
}

void CMainFrame::OnApplicationLook(unsigned nID)
{
    CWaitCursor wait;
    theApp.m_nLookId = nID;

    // The style (and, for the Office 2007 looks of the menu, its colour scheme first).
    const core::LookChoice look = core::LookFor(static_cast<long>(static_cast<int>(nID)));
    if (look.turnsOnThemedTabs)
        CMFCVisualManagerWindows::m_b3DTabsXPTheme = true;
    if (look.scheme)
        CMFCVisualManagerOffice2007::SetStyle(static_cast<CMFCVisualManagerOffice2007::Style>(*look.scheme));
    switch (look.style) {
    case core::LookStyle::Windows2000: CMFCVisualManager::SetDefaultManager<CMFCVisualManager>(); break;
    case core::LookStyle::OfficeXP: CMFCVisualManager::SetDefaultManager<CMFCVisualManagerOfficeXP>(); break;
    case core::LookStyle::WindowsXP: CMFCVisualManager::SetDefaultManager<CMFCVisualManagerWindows>(); break;
    case core::LookStyle::Office2003: CMFCVisualManager::SetDefaultManager<CMFCVisualManagerOffice2003>(); break;
    case core::LookStyle::VS2005: CMFCVisualManager::SetDefaultManager<CMFCVisualManagerVS2005>(); break;
    case core::LookStyle::VS2008: CMFCVisualManager::SetDefaultManager<CMFCVisualManagerVS2008>(); break;
    case core::LookStyle::Office2007: CMFCVisualManager::SetDefaultManager<CMFCVisualManagerOffice2007>(); break;
    case core::LookStyle::Windows7: CMFCVisualManager::SetDefaultManager<CMFCVisualManagerWindows7>(); break;
    }
    // Replacing the style left standard docking; the newer looks dock with guides.
    if (look.docking == core::LookDocking::Smart)
        AfxSetDockingMode(DockingMode::Smart);

    // The whole frame, its bars, tabs and borders, at once in the new look.
    if (m_hWnd != nullptr) {
        RecalcLayout();
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ERASE);
        // Floating bars too: their mini-frames are windows of their own.
        GetDockingManager()->RedrawMiniFrames();
    }
    theApp.GetWorkspace()->WriteInt("ApplicationLook", static_cast<int>(nID));
}

void CMainFrame::OnWindowManager()
{
    ShowWindowsDialog();
}

void CMainFrame::OnViewCustomize()
{
    auto* pDlgCust = new CMFCToolBarsCustomizeDialog(this, true);
    pDlgCust->EnableUserDefinedToolbars();
    if (!pDlgCust->Create())
        delete pDlgCust;
}

LRESULT CMainFrame::OnToolbarCreateNew(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lres = CMDIFrameWndEx::OnToolbarCreateNew(wParam, lParam);
    auto* pUserToolbar = reinterpret_cast<CMFCToolBar*>(lres);
    if (pUserToolbar == nullptr)
        return 0;
    pUserToolbar->EnableCustomizeButton(true, ID_VIEW_CUSTOMIZE_BARS, AfxLoadString(IDS_TOOLBAR_CUSTOMIZE));
    OnToolbarContentsChanged(pUserToolbar);
    return lres;
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    pCmdUI->SetRadio(core::IsSkinItemMarked(pCmdUI->m_nID, static_cast<long>(static_cast<int>(theApp.m_nLookId))));
}
