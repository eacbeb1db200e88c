#include "framework/settings/workspace.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/customize_state.h"
#include "framework/app/win_app_ex.h"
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
constexpr char kParametersKey[] = "MFCToolBarParameters";
constexpr char kCommandsKey[] = "CommandManager";
// The keyboard shortcuts of the main frame (keyboard state number 0).
constexpr char kKeyboardKey[] = "Keyboard-0";
// The summary of old-style bars: always 0 bars here.
constexpr char kSummaryKey[] = "ControlBars-Summary";
constexpr int kLayoutMajor = 10;
constexpr int kLayoutMinor = 0;

// The bars of a frame, in creation order: its toolbars (the menu bar among them) first.
std::vector<CBasePane*> BarsOf(CFrameWnd& frame)
{
    std::vector<CBasePane*> bars;
    CDockingManager* pManager = frame.GetDockingManager();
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

CWorkspace* AfxGetWorkspace()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->GetWorkspace() : nullptr;
}

CWorkspace::~CWorkspace()
{
    if (m_hSavedAccelTable != nullptr)
        DestroyAcceleratorTable(m_hSavedAccelTable);
}

std::string CWorkspace::GetRegSectionPath(const char* pszSubKey) const
{
    std::string path = "SOFTWARE\\";
    path += m_app.m_pszRegistryKey != nullptr ? m_app.m_pszRegistryKey : "";
    path += "\\";
    path += m_app.m_pszProfileName != nullptr ? m_app.m_pszProfileName : "";
    path += "\\" + m_app.m_strRegSection + "\\";
    if (pszSubKey != nullptr && *pszSubKey != '\0') {
        path += pszSubKey;
        if (path.back() != '\\')
            path += "\\";
    }
    return path;
}

std::string CWorkspace::BarPath(const char* pszPrefix, UINT nBar) const
{
    return GetRegSectionPath(Numbered(pszPrefix, nBar).c_str());
}

std::string CWorkspace::MenuPath(const char* pszPrefix, UINT nBar, UINT nMenuResId) const
{
    return GetRegSectionPath(NumberedMenu(pszPrefix, nBar, nMenuResId).c_str());
}

bool CWorkspace::HasRegistryKey() const
{
    return m_app.m_pszRegistryKey != nullptr && m_app.m_pszProfileName != nullptr;
}

int CWorkspace::GetInt(const char* pszEntry, int nDefault) const
{
    CSettingsStore store(false, true);
    int value = nDefault;
    if (store.Open(GetRegSectionPath().c_str()) && store.Read(pszEntry, value))
        return value;
    return nDefault;
}

bool CWorkspace::WriteInt(const char* pszEntry, int nValue)
{
    CSettingsStore store(false, false);
    return store.CreateKey(GetRegSectionPath().c_str()) && store.Write(pszEntry, nValue);
}

std::string CWorkspace::GetString(const char* pszEntry, const char* pszDefault) const
{
    CSettingsStore store(false, true);
    std::string value;
    if (store.Open(GetRegSectionPath().c_str()) && store.Read(pszEntry, value))
        return value;
    return pszDefault != nullptr ? pszDefault : "";
}

bool CWorkspace::WriteString(const char* pszEntry, const char* pszValue)
{
    CSettingsStore store(false, false);
    return store.CreateKey(GetRegSectionPath().c_str()) && store.Write(pszEntry, pszValue);
}

// ---- Loading, while the main frame is created ----

bool CWorkspace::Load(CFrameWnd* pFrame)
{
    m_app.PreLoadState();
    // Bars are recreated, docked, floated and shown one by one below; the frame is laid out once,
    // when all of them are in place.
    if (pFrame != nullptr)
        pFrame->HoldLayout();

    CSettingsStore versionStore(false, true);
    int major = -1;
    int minor = -1;
    if (versionStore.Open(GetRegSectionPath(kVersionKey).c_str()) && versionStore.Read("Major", major) &&
        versionStore.Read("Minor", minor)) {
        m_app.m_iSavedVersionMajor = major;
        m_app.m_iSavedVersionMinor = minor;
    }
    AfxLoadToolbarParameters(GetRegSectionPath(kParametersKey), GetRegSectionPath(kCommandsKey));

    bool bResourceChanged = false;
    if (pFrame != nullptr) {
        LoadBars(*pFrame, bResourceChanged);
        LoadUserToolbars(*pFrame);
    }

    // The old-style bar summary is read for its own sake (its key is made when missing); this
    // program has no old-style bars.
    if (HasRegistryKey()) {
        CSettingsStore summary(false, false);
        int bars = 0;
        if (summary.CreateKey(GetRegSectionPath(kSummaryKey).c_str()))
            summary.Read("Bars", bars);
    }
    // The docking layout only goes with the layout version it was saved under.
    if (pFrame != nullptr && major != -1 && minor != -1) {
        if (CDockingManager* pManager = pFrame->GetDockingManager())
            AfxLoadDockingLayout(BarPath("DockingManager-", pFrame->m_nIDHelp), *pManager);
    }

    if (pFrame != nullptr && m_app.m_bReloadWindowPlacement && !m_app.IsStartedByAnotherProgram())
        ReloadWindowPlacement(pFrame->m_hWnd);

    if (CContextMenuManager* pContextMenus = m_app.GetContextMenuManager()) {
        for (const auto& [nMenuResId, name] : pContextMenus->GetMenus()) {
            if (const auto records = AfxLoadMenuState(MenuPath("MFCToolBar-", 0, nMenuResId)))
                pContextMenus->SetMenuRecords(nMenuResId, *records);
        }
    }
    if (pFrame != nullptr)
        LoadKeyboard(*pFrame);

    // The program's toolbars changed since the state was saved: old image numbers would show
    // other pictures, so buttons take their commands' images again.
    if (bResourceChanged && pFrame != nullptr) {
        AfxResetToolbarImages();
        pFrame->RecalcLayout();
    }
    if (pFrame != nullptr)
        pFrame->ReleaseLayout();

    m_app.LoadCustomState();
    m_app.m_iSavedVersionMajor = kLayoutMajor;
    m_app.m_iSavedVersionMinor = kLayoutMinor;
    return true;
}

// Each bar's buttons, places and visibility (toolbars the user made are recreated by
// LoadUserToolbars, not here); the menu bar's menus. bResourceChanged is set when a toolbar's
// buttons were saved from another resource than the program's own now.
void CWorkspace::LoadBars(CFrameWnd& frame, bool& bResourceChanged)
{
    for (CBasePane* pBar : BarsOf(frame)) {
        if (IsUserToolbarID(*pBar))
            continue;
        const UINT id = pBar->GetDlgCtrlID();
        if (auto* pToolBar = dynamic_cast<CMFCToolBar*>(pBar))
            AfxLoadToolbarState(BarPath("MFCToolBar-", id), *pToolBar, &bResourceChanged);
        AfxLoadPaneState(BarPath("Pane-", id), BarPath("BasePane-", id), *pBar);
        // The menu bar's own place and visibility stand for all its menus; each menu brings
        // its buttons.
        if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pBar)) {
            RegisterMenus(*pMenuBar, frame, m_app.GetDocManager());
            for (const UINT nMenuResId : pMenuBar->GetMenuIDs()) {
                if (const auto records = AfxLoadMenuState(MenuPath("MFCToolBar-", id, nMenuResId)))
                    pMenuBar->SetMenuRecords(nMenuResId, *records);
            }
        }
    }
}

// The user's own toolbars whose keys exist and load, each on its own: a damaged one is skipped
// and the others still come back.
void CWorkspace::LoadUserToolbars(CFrameWnd& frame)
{
    auto* pFrameEx = dynamic_cast<CMDIFrameWndEx*>(&frame);
    if (pFrameEx == nullptr || !m_app.m_bLoadUserToolbars || pFrameEx->GetFirstUserToolbarID() == 0)
        return;
    for (UINT id = pFrameEx->GetFirstUserToolbarID(); id <= pFrameEx->GetLastUserToolbarID(); ++id) {
        CSettingsStore store(false, true);
        std::string name;
        std::vector<uint8_t> buttons;
        if (!store.Open(BarPath("MFCToolBar-", id).c_str()) || !store.Read("Name", name) ||
            !store.Read("Buttons", buttons))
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
        AfxLoadPaneState(BarPath("Pane-", id), BarPath("BasePane-", id), *pToolBar);
    }
}

// The commands' names and categories, then the saved keyboard shortcuts, which keep only keys
// for commands the program knows.
void CWorkspace::LoadKeyboard(CFrameWnd& frame)
{
    auto* pFrameEx = dynamic_cast<CMDIFrameWndEx*>(&frame);
    // A command the program knows: one with a prompt string, a menu item or a key of its own.
    std::vector<HMENU> menus{frame.m_hMenuDefault};
    if (m_app.GetDocManager() != nullptr) {
        for (const auto& pTemplate : m_app.GetDocManager()->GetTemplates())
            menus.push_back(pTemplate->m_hMenuShared);
    }
    // The commands' names and categories, from the same menus (buttons show their names).
    CMFCCommandCatalogue::Get().BuildCategories(menus, pFrameEx != nullptr ? pFrameEx->GetPanePlaceholderID() : 0);
    HACCEL hOwnKeys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(frame.m_nIDHelp));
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
        frame.m_hAccelTable = hAccel;
    }
}

// ---- Saving, when the main frame closes ----

bool CWorkspace::Save(CFrameWnd* pFrame)
{
    if (!m_app.m_bSaveState)
        return false;
    CSettingsStore versionStore(false, false);
    if (versionStore.CreateKey(GetRegSectionPath(kVersionKey).c_str())) {
        versionStore.Write("Major", kLayoutMajor);
        versionStore.Write("Minor", kLayoutMinor);
    }
    AfxSaveToolbarParameters(GetRegSectionPath(kParametersKey), GetRegSectionPath(kCommandsKey));

    if (HasRegistryKey()) {
        CSettingsStore summary(false, false);
        if (summary.CreateKey(GetRegSectionPath(kSummaryKey).c_str())) {
            summary.Write("Bars", 0);
            summary.Write("ScreenCX", GetSystemMetrics(SM_CXSCREEN));
            summary.Write("ScreenCY", GetSystemMetrics(SM_CYSCREEN));
        }
    }

    if (pFrame != nullptr)
        SaveBars(*pFrame);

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
    if (CContextMenuManager* pContextMenus = m_app.GetContextMenuManager()) {
        for (const auto& [nMenuResId, name] : pContextMenus->GetMenus()) {
            AfxSaveMenuState(MenuPath("MFCToolBar-", 0, nMenuResId), name,
                             pContextMenus->GetMenuRecords(nMenuResId));
            AfxSavePopupMenuPaneState(MenuPath("Pane-", 0, nMenuResId),
                                      MenuPath("BasePane-", 0, nMenuResId));
        }
    }
    if (pFrame != nullptr)
        AfxSaveKeyboardState(GetRegSectionPath(kKeyboardKey), pFrame->m_hAccelTable);
    m_app.SaveCustomState();
    return true;
}

// The docking layout, then each bar's buttons, places and visibility, and each menu of the
// menu bar.
void CWorkspace::SaveBars(CFrameWnd& frame)
{
    if (CDockingManager* pManager = frame.GetDockingManager())
        AfxSaveDockingLayout(BarPath("DockingManager-", frame.m_nIDHelp), *pManager);
    for (CBasePane* pBar : BarsOf(frame)) {
        const UINT id = pBar->GetDlgCtrlID();
        if (auto* pToolBar = dynamic_cast<CMFCToolBar*>(pBar))
            AfxSaveToolbarState(BarPath("MFCToolBar-", id), *pToolBar);
        AfxSavePaneState(BarPath("Pane-", id), BarPath("BasePane-", id), *pBar);
        if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pBar)) {
            RegisterMenus(*pMenuBar, frame, m_app.GetDocManager());
            for (const UINT nMenuResId : pMenuBar->GetMenuIDs()) {
                AfxSaveMenuState(MenuPath("MFCToolBar-", id, nMenuResId),
                                 pMenuBar->GetPaneName(), pMenuBar->GetMenuRecords(nMenuResId));
                AfxSavePaneState(MenuPath("Pane-", id, nMenuResId),
                                 MenuPath("BasePane-", id, nMenuResId), *pBar);
            }
        }
    }
}

CContextMenuManager* CWorkspace::GetContextMenuManager() const
{
    return m_app.GetContextMenuManager();
}

void CWorkspace::DeleteBarState(UINT nBarID)
{
    CSettingsStore store(false, false);
    for (const char* pszPrefix : {"MFCToolBar-", "Pane-", "BasePane-"}) {
        const std::string path = BarPath(pszPrefix, nBarID);
        CSettingsStore probe(false, true);
        if (probe.Open(path.c_str())) {
            probe.Close();
            store.DeleteKey(path.c_str());
        }
    }
}
