#include "framework/app/win_app_ex.h"

#include <algorithm>
#include <string>
#include <vector>

#include <cstdio>

#include "core/command_line.h"
#include "core/customize_state.h"
#include "core/window_placement.h"
#include "framework/bars/menu_bar.h"
#include "framework/bars/toolbar.h"
#include "framework/bars/toolbar_state.h"
#include "framework/customize/command_catalogue.h"
#include "framework/docking/docking_manager.h"
#include "framework/docking/docking_state.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/frame/frame_wnd.h"
#include "framework/frame/mdi_frame_wnd_ex.h"
#include "framework/res/framework_ids.h"
#include "framework/settings/keyboard_state.h"
#include "framework/settings/settings_store.h"

namespace {

constexpr char kVersionKey[] = "ControlBarVersion";
constexpr char kPlacementKey[] = "WindowPlacement";
constexpr char kParametersKey[] = "MFCToolBarParameters";
constexpr char kCommandsKey[] = "CommandManager";
// The keyboard shortcuts of the main frame (keyboard state number 0).
constexpr char kKeyboardKey[] = "Keyboard-0";
// The summary of old-style bars, an application-profile section: always 0 bars here.
constexpr char kSummarySuffix[] = "\\ControlBars-Summary";
constexpr int kLayoutMajor = 10;
constexpr int kLayoutMinor = 0;

// The work area of the monitor nearest a point, or the primary one.
RECT WorkAreaNear(POINT pt)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (HMONITOR hMonitor = MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST); hMonitor && GetMonitorInfoA(hMonitor, &info))
        return info.rcWork;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The bars of a frame, in creation order: its toolbars (the menu bar among them) first.
std::vector<CBasePane*> BarsOf(CFrameWnd* pFrame)
{
    std::vector<CBasePane*> bars;
    CDockingManager* pManager = pFrame->GetDockingManager();
    if (pManager == nullptr)
        return bars;
    for (CBasePane* pPane : pManager->GetPanes())
        if (pPane->m_hWnd != nullptr && dynamic_cast<CMFCToolBar*>(pPane) != nullptr)
            bars.push_back(pPane);
    for (CBasePane* pPane : pManager->GetPanes())
        if (pPane->m_hWnd != nullptr && dynamic_cast<CMFCToolBar*>(pPane) == nullptr)
            bars.push_back(pPane);
    return bars;
}

bool IsUserToolbarID(const CBasePane& bar)
{
    const UINT id = bar.GetDlgCtrlID();
    return id >= IDW_USER_TOOLBAR_FIRST && id <= IDW_USER_TOOLBAR_LAST;
}

std::string Numbered(const char* pszPrefix, UINT nNumber)
{
    return pszPrefix + std::to_string(nNumber);
}

// The key of one menu's state kept by a bar: the bar's number in decimal, the menu's resource
// number in hexadecimal ("MFCToolBar-" 59398 and 128: "MFCToolBar-5939880").
std::string NumberedMenu(const char* pszPrefix, UINT nBar, UINT nMenuResId)
{
    char hex[16] = {};
    std::snprintf(hex, sizeof(hex), "%x", nMenuResId);
    return Numbered(pszPrefix, nBar) + hex;
}

// The menus a frame's menu bar can show: the frame's own, and each document type's.
void RegisterMenus(CMFCMenuBar& menuBar, const CFrameWnd& frame, const CDocManager* pDocManager)
{
    menuBar.RegisterMenu(frame.m_nIDHelp, frame.m_hMenuDefault);
    if (pDocManager == nullptr)
        return;
    for (const auto& pTemplate : pDocManager->GetTemplates())
        menuBar.RegisterMenu(pTemplate->m_nIDResource, pTemplate->m_hMenuShared);
}

bool MenuHasCommand(HMENU hMenu, UINT nCmd)
{
    for (int i = 0; hMenu != nullptr && i < GetMenuItemCount(hMenu); ++i) {
        if (HMENU hSub = GetSubMenu(hMenu, i)) {
            if (MenuHasCommand(hSub, nCmd))
                return true;
        } else if (GetMenuItemID(hMenu, i) == nCmd) {
            return true;
        }
    }
    return false;
}

}  // namespace

CWinAppEx::~CWinAppEx()
{
    if (m_hSavedAccelTable != nullptr)
        DestroyAcceleratorTable(m_hSavedAccelTable);
}

bool CWinAppEx::InitContextMenuManager()
{
    if (m_pContextMenuManager)
        return false;
    m_pContextMenuManager = std::make_unique<CContextMenuManager>();
    return true;
}

std::string CWinAppEx::GetRegSectionPath(const char* pszSubKey) const
{
    std::string path = "SOFTWARE\\";
    path += m_pszRegistryKey != nullptr ? m_pszRegistryKey : "";
    path += "\\";
    path += m_pszProfileName != nullptr ? m_pszProfileName : "";
    path += "\\" + m_strRegSection + "\\";
    if (pszSubKey != nullptr && *pszSubKey != '\0') {
        path += pszSubKey;
        if (path.back() != '\\')
            path += "\\";
    }
    return path;
}

int CWinAppEx::GetInt(const char* pszEntry, int nDefault)
{
    CSettingsStore store(false, true);
    int value = nDefault;
    if (store.Open(GetRegSectionPath().c_str()) && store.Read(pszEntry, value))
        return value;
    return nDefault;
}

bool CWinAppEx::WriteInt(const char* pszEntry, int nValue)
{
    CSettingsStore store(false, false);
    return store.CreateKey(GetRegSectionPath().c_str()) && store.Write(pszEntry, nValue);
}

std::string CWinAppEx::GetString(const char* pszEntry, const char* pszDefault)
{
    CSettingsStore store(false, true);
    std::string value;
    if (store.Open(GetRegSectionPath().c_str()) && store.Read(pszEntry, value))
        return value;
    return pszDefault != nullptr ? pszDefault : "";
}

bool CWinAppEx::WriteString(const char* pszEntry, const char* pszValue)
{
    CSettingsStore store(false, false);
    return store.CreateKey(GetRegSectionPath().c_str()) && store.Write(pszEntry, pszValue);
}

bool CWinAppEx::IsStartedByAnotherProgram() const
{
    core::CCommandLineInfo info;
    core::ParseCommandLine(info, core::SplitCommandLine(m_lpCmdLine != nullptr ? m_lpCmdLine : ""));
    return info.m_bRunEmbedded || info.m_bRunAutomated;
}

bool CWinAppEx::LoadState(CFrameWnd* pFrame)
{
    PreLoadState();

    CSettingsStore versionStore(false, true);
    int major = -1;
    int minor = -1;
    if (versionStore.Open(GetRegSectionPath(kVersionKey).c_str()) && versionStore.Read("Major", major) &&
        versionStore.Read("Minor", minor)) {
        m_iSavedVersionMajor = major;
        m_iSavedVersionMinor = minor;
    }
    AfxLoadToolbarParameters(GetRegSectionPath(kParametersKey), GetRegSectionPath(kCommandsKey));

    // Each bar's buttons, places and visibility (toolbars the user made are recreated by the
    // customization service, not here).
    bool bResourceChanged = false;
    if (pFrame != nullptr) {
        for (CBasePane* pBar : BarsOf(pFrame)) {
            if (IsUserToolbarID(*pBar))
                continue;
            const UINT id = pBar->GetDlgCtrlID();
            if (auto* pToolBar = dynamic_cast<CMFCToolBar*>(pBar))
                AfxLoadToolbarState(GetRegSectionPath(Numbered("MFCToolBar-", id).c_str()), *pToolBar,
                                    &bResourceChanged);
            AfxLoadPaneState(GetRegSectionPath(Numbered("Pane-", id).c_str()),
                             GetRegSectionPath(Numbered("BasePane-", id).c_str()), *pBar);
            // The menu bar's own place and visibility stand for all its menus; each menu brings
            // its buttons.
            if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pBar)) {
                RegisterMenus(*pMenuBar, *pFrame, GetDocManager());
                for (const UINT nMenuResId : pMenuBar->GetMenuIDs()) {
                    if (const auto records = AfxLoadMenuState(GetRegSectionPath(NumberedMenu("MFCToolBar-", id, nMenuResId).c_str())))
                        pMenuBar->SetMenuRecords(nMenuResId, *records);
                }
            }
        }
    }

    // The user's own toolbars whose keys exist and load, each on its own: a damaged one is
    // skipped and the others still come back.
    if (auto* pFrameEx = dynamic_cast<CMDIFrameWndEx*>(pFrame); pFrameEx != nullptr && m_bLoadUserToolbars &&
                                                               pFrameEx->GetFirstUserToolbarID() != 0) {
        for (UINT id = pFrameEx->GetFirstUserToolbarID(); id <= pFrameEx->GetLastUserToolbarID(); ++id) {
            CSettingsStore store(false, true);
            std::string name;
            std::vector<uint8_t> buttons;
            if (!store.Open(GetRegSectionPath(Numbered("MFCToolBar-", id).c_str()).c_str()) ||
                !store.Read("Name", name) || !store.Read("Buttons", buttons))
                continue;
            const auto saved = core::ReadUserToolbar(name, buttons);
            if (!saved)
                continue;
            CMFCToolBar* pToolBar = pFrameEx->CreateUserToolbar(id, saved->name);
            if (pToolBar == nullptr)
                continue;
            pToolBar->SetButtonRecords(saved->buttons);
            pToolBar->SetTextLabels(saved->textLabels);
            pFrameEx->DockPane(pToolBar);
            AfxLoadPaneState(GetRegSectionPath(Numbered("Pane-", id).c_str()),
                             GetRegSectionPath(Numbered("BasePane-", id).c_str()), *pToolBar);
        }
    }

    // The old-style bar summary is read for its own sake; this program has no old-style bars.
    GetProfileInt((m_strRegSection + kSummarySuffix).c_str(), "Bars", 0);
    // The docking layout only goes with the layout version it was saved under.
    if (pFrame != nullptr && major != -1 && minor != -1) {
        if (CDockingManager* pManager = pFrame->GetDockingManager())
            AfxLoadDockingLayout(GetRegSectionPath(Numbered("DockingManager-", pFrame->m_nIDHelp).c_str()), *pManager);
    }

    if (pFrame != nullptr && m_bReloadWindowPlacement && !IsStartedByAnotherProgram())
        ReloadWindowPlacement(pFrame->m_hWnd);

    if (m_pContextMenuManager) {
        for (const auto& [nMenuResId, name] : m_pContextMenuManager->GetMenus()) {
            if (const auto records = AfxLoadMenuState(GetRegSectionPath(NumberedMenu("MFCToolBar-", 0, nMenuResId).c_str())))
                m_pContextMenuManager->SetMenuRecords(nMenuResId, *records);
        }
    }
    if (pFrame != nullptr) {
        auto* pFrameEx = dynamic_cast<CMDIFrameWndEx*>(pFrame);
        // A command the program knows: one with a prompt string, a menu item or a key of its own.
        std::vector<HMENU> menus{pFrame->m_hMenuDefault};
        if (GetDocManager() != nullptr) {
            for (const auto& pTemplate : GetDocManager()->GetTemplates())
                menus.push_back(pTemplate->m_hMenuShared);
        }
        // The commands' names and categories, from the same menus (buttons show their names).
        CMFCCommandCatalogue::Get().BuildCategories(menus, pFrameEx != nullptr ? pFrameEx->GetPanePlaceholderID() : 0);
        HACCEL hOwnKeys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pFrame->m_nIDHelp));
        const auto isCommand = [&menus, hOwnKeys](uint16_t nCmd) {
            char text[4] = {};
            if (LoadStringA(GetModuleHandleA(nullptr), nCmd, text, sizeof(text)) > 0)
                return true;
            for (HMENU hMenu : menus) {
                if (MenuHasCommand(hMenu, nCmd))
                    return true;
            }
            const int count = hOwnKeys != nullptr ? CopyAcceleratorTableA(hOwnKeys, nullptr, 0) : 0;
            std::vector<ACCEL> own(static_cast<size_t>(count > 0 ? count : 0));
            if (count > 0)
                CopyAcceleratorTableA(hOwnKeys, own.data(), count);
            return std::any_of(own.begin(), own.end(), [nCmd](const ACCEL& a) { return a.cmd == nCmd; });
        };
        if (HACCEL hAccel = AfxLoadKeyboardState(GetRegSectionPath(kKeyboardKey), isCommand)) {
            if (m_hSavedAccelTable != nullptr)
                DestroyAcceleratorTable(m_hSavedAccelTable);
            m_hSavedAccelTable = hAccel;
            pFrame->m_hAccelTable = hAccel;
        }
    }

    // The program's toolbars changed since the state was saved: old image numbers would show
    // other pictures, so buttons take their commands' images again.
    if (bResourceChanged && pFrame != nullptr) {
        AfxResetToolbarImages();
        pFrame->RecalcLayout();
    }

    LoadCustomState();
    m_iSavedVersionMajor = kLayoutMajor;
    m_iSavedVersionMinor = kLayoutMinor;
    return true;
}

bool CWinAppEx::SaveState(CFrameWnd* pFrame)
{
    if (!m_bSaveState)
        return false;
    CSettingsStore versionStore(false, false);
    if (versionStore.CreateKey(GetRegSectionPath(kVersionKey).c_str())) {
        versionStore.Write("Major", kLayoutMajor);
        versionStore.Write("Minor", kLayoutMinor);
    }
    AfxSaveToolbarParameters(GetRegSectionPath(kParametersKey), GetRegSectionPath(kCommandsKey));

    const std::string summary = m_strRegSection + kSummarySuffix;
    WriteProfileInt(summary.c_str(), "Bars", 0);
    WriteProfileInt(summary.c_str(), "ScreenCX", GetSystemMetrics(SM_CXSCREEN));
    WriteProfileInt(summary.c_str(), "ScreenCY", GetSystemMetrics(SM_CYSCREEN));

    if (pFrame != nullptr) {
        if (CDockingManager* pManager = pFrame->GetDockingManager())
            AfxSaveDockingLayout(GetRegSectionPath(Numbered("DockingManager-", pFrame->m_nIDHelp).c_str()), *pManager);
        for (CBasePane* pBar : BarsOf(pFrame)) {
            const UINT id = pBar->GetDlgCtrlID();
            if (auto* pToolBar = dynamic_cast<CMFCToolBar*>(pBar))
                AfxSaveToolbarState(GetRegSectionPath(Numbered("MFCToolBar-", id).c_str()), *pToolBar);
            AfxSavePaneState(GetRegSectionPath(Numbered("Pane-", id).c_str()),
                             GetRegSectionPath(Numbered("BasePane-", id).c_str()), *pBar);
            if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pBar)) {
                RegisterMenus(*pMenuBar, *pFrame, GetDocManager());
                for (const UINT nMenuResId : pMenuBar->GetMenuIDs()) {
                    AfxSaveMenuState(GetRegSectionPath(NumberedMenu("MFCToolBar-", id, nMenuResId).c_str()),
                                     pMenuBar->GetPaneName(), pMenuBar->GetMenuRecords(nMenuResId));
                    AfxSavePaneState(GetRegSectionPath(NumberedMenu("Pane-", id, nMenuResId).c_str()),
                                     GetRegSectionPath(NumberedMenu("BasePane-", id, nMenuResId).c_str()), *pBar);
                }
            }
        }
    }

    // Slots without a toolbar keep no keys (a toolbar deleted in an earlier run, say).
    if (auto* pFrameEx = dynamic_cast<CMDIFrameWndEx*>(pFrame); pFrameEx != nullptr && pFrameEx->GetFirstUserToolbarID() != 0) {
        for (UINT id = pFrameEx->GetFirstUserToolbarID(); id <= pFrameEx->GetLastUserToolbarID(); ++id) {
            if (pFrameEx->GetPane(id) == nullptr)
                DeleteBarState(id);
        }
    }
    if (pFrame != nullptr)
        StoreWindowPlacement(pFrame->m_hWnd);
    // User images edited or added in this run go back to the file they came from.
    AfxSaveUserImages();
    if (m_pContextMenuManager) {
        for (const auto& [nMenuResId, name] : m_pContextMenuManager->GetMenus()) {
            AfxSaveMenuState(GetRegSectionPath(NumberedMenu("MFCToolBar-", 0, nMenuResId).c_str()), name,
                             m_pContextMenuManager->GetMenuRecords(nMenuResId));
            AfxSavePopupMenuPaneState(GetRegSectionPath(NumberedMenu("Pane-", 0, nMenuResId).c_str()),
                                      GetRegSectionPath(NumberedMenu("BasePane-", 0, nMenuResId).c_str()));
        }
    }
    if (pFrame != nullptr)
        AfxSaveKeyboardState(GetRegSectionPath(kKeyboardKey), pFrame->m_hAccelTable);
    SaveCustomState();
    return true;
}

void CWinAppEx::DeleteBarState(UINT nBarID)
{
    CSettingsStore store(false, false);
    for (const char* pszPrefix : {"MFCToolBar-", "Pane-", "BasePane-"}) {
        const std::string path = GetRegSectionPath(Numbered(pszPrefix, nBarID).c_str());
        CSettingsStore probe(false, true);
        if (probe.Open(path.c_str())) {
            probe.Close();
            store.DeleteKey(path.c_str());
        }
    }
}

bool CWinAppEx::StoreWindowPlacement(HWND hWnd)
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (hWnd == nullptr || !GetWindowPlacement(hWnd, &wp))
        return false;
    wp.showCmd = IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // The placement is relative to the work area; the store keeps screen coordinates.
    const RECT work = WorkAreaNear(POINT{wp.rcNormalPosition.left, wp.rcNormalPosition.top});
    OffsetRect(&wp.rcNormalPosition, work.left, work.top);

    CSettingsStore store(false, false);
    if (!store.CreateKey(GetRegSectionPath(kPlacementKey).c_str()))
        return false;
    return store.Write("MainWindowRect", wp.rcNormalPosition) && store.Write("Flags", static_cast<int>(wp.flags)) &&
           store.Write("ShowCmd", static_cast<int>(wp.showCmd));
}

bool CWinAppEx::LoadWindowPlacement(RECT& rectNormal, int& nFlags, int& nShowCmd)
{
    CSettingsStore store(false, true);
    return store.Open(GetRegSectionPath(kPlacementKey).c_str()) && store.Read("MainWindowRect", rectNormal) &&
           store.Read("Flags", nFlags) && store.Read("ShowCmd", nShowCmd);
}

void CWinAppEx::ApplyWindowPlacementBeforeCreate(CREATESTRUCTA& cs)
{
    RECT saved{};
    int flags = 0;
    int showCmd = 0;
    if (!LoadWindowPlacement(saved, flags, showCmd))
        return;
    const RECT work = WorkAreaNear(POINT{saved.left, saved.top});
    const core::InitialPlacement placed = core::ComputeInitialPlacement(
        {{saved.left, saved.top, saved.right, saved.bottom}, flags, showCmd},
        {work.left, work.top, work.right, work.bottom}, m_nCmdShow);
    m_nCmdShow = placed.showCmd;
    // Made maximized, though still hidden: documents opened before the first show are laid out
    // in the size they will be seen in (an edit control lays a large text out anew at every
    // change of size), and the show itself changes no size.
    if (placed.showCmd == SW_SHOWMAXIMIZED)
        cs.style |= WS_MAXIMIZE;
    if (placed.useSavedRect) {
        cs.x = placed.rect.left;
        cs.y = placed.rect.top;
        cs.cx = placed.rect.Width();
        cs.cy = placed.rect.Height();
    }
}

bool CWinAppEx::ReloadWindowPlacement(HWND hWnd)
{
    RECT saved{};
    int flags = 0;
    int showCmd = 0;
    if (hWnd == nullptr || !LoadWindowPlacement(saved, flags, showCmd))
        return false;
    // The same rule as before creation: a damaged rectangle, or one on a monitor that has gone,
    // leaves the window where creation put it instead of squeezing it into a corner.
    const RECT work = WorkAreaNear(POINT{saved.left, saved.top});
    const auto placed =
        core::PlaceSavedRect({saved.left, saved.top, saved.right, saved.bottom},
                                {work.left, work.top, work.right, work.bottom});
    if (!placed)
        return false;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.flags = static_cast<UINT>(flags);
    wp.showCmd = static_cast<UINT>(showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // The platform takes the normal rectangle relative to the work area.
    wp.rcNormalPosition = RECT{placed->left - work.left, placed->top - work.top, placed->right - work.left,
                               placed->bottom - work.top};
    // Still hidden while the frame is being created: only the placement is set here; the first
    // show uses the application's show state.
    if (!IsWindowVisible(hWnd))
        wp.showCmd = SW_HIDE;
    return SetWindowPlacement(hWnd, &wp) != FALSE;
}
