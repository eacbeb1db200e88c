#include "framework/settings/workspace.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/customize_state.h"
#include "framework/app/win_app_ex.h"
#include "framework/app/context_menu_manager.h"
#include "framework/bars/menu_bar.h"
#include "framework/bars/menu_tree.h"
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

// The program's own menus as its resources have them, loaded for the time of a load: the
// frame's, each document type's, and the context menus'. The commands' categories and the test of
// which commands the program knows come from these, never from the menus as the user changed them.
struct ProgramMenus {
    std::vector<CResourceMenu> frameMenus;
    std::vector<CResourceMenu> contextMenus;

    ProgramMenus(const CFrameWnd& frame, const CDocManager* pDocManager, const CContextMenuManager* pContextMenus)
    {
        frameMenus.emplace_back(frame.m_nIDHelp);
        if (pDocManager != nullptr) {
            for (const auto& pTemplate : pDocManager->GetTemplates())
                frameMenus.emplace_back(pTemplate->m_nIDResource);
        }
        if (pContextMenus != nullptr) {
            for (const auto& [nMenuResId, name] : pContextMenus->GetMenus())
                contextMenus.emplace_back(nMenuResId);
        }
    }
    std::vector<HMENU> FrameMenus() const
    {
        std::vector<HMENU> menus;
        for (const CResourceMenu& menu : frameMenus)
            menus.push_back(menu.Get());
        return menus;
    }
    std::vector<HMENU> All() const
    {
        std::vector<HMENU> menus = FrameMenus();
        for (const CResourceMenu& menu : contextMenus)
            menus.push_back(menu.Get());
        return menus;
    }
};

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

    // A command the program knows: one with a prompt string, an item in its menus or a key of
    // its own. Saved menus and keys naming anything else are not taken.
    std::unique_ptr<ProgramMenus> pMenus;
    MenuCommandTest isCommand;
    if (pFrame != nullptr) {
        pMenus = std::make_unique<ProgramMenus>(*pFrame, m_app.GetDocManager(), m_app.GetContextMenuManager());
        isCommand = AfxMakeCommandTest(
            pMenus->All(), LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pFrame->m_nIDHelp)));
    }

    bool bResourceChanged = false;
    if (pFrame != nullptr) {
        LoadBars(*pFrame, bResourceChanged, isCommand);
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
            if (const auto saved = AfxLoadMenuState(MenuPath("MFCToolBar-", 0, nMenuResId)))
                pContextMenus->SetMenuRecords(nMenuResId, saved->records, isCommand);
        }
    }
    if (pFrame != nullptr)
        LoadKeyboard(*pFrame, pMenus->FrameMenus(), isCommand);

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
void CWorkspace::LoadBars(CFrameWnd& frame, bool& bResourceChanged, const MenuCommandTest& isCommand)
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
                if (const auto saved = AfxLoadMenuState(MenuPath("MFCToolBar-", id, nMenuResId)))
                    pMenuBar->SetSavedMenu(nMenuResId, *saved, isCommand);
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
void CWorkspace::LoadKeyboard(CFrameWnd& frame, const std::vector<HMENU>& programMenus,
                              const MenuCommandTest& isCommand)
{
    auto* pFrameEx = dynamic_cast<CMDIFrameWndEx*>(&frame);
    // The commands' names and categories (buttons show their names), from the program's menus:
    // a menu the user added is no category.
    CMFCCommandCatalogue::Get().BuildCategories(programMenus, pFrameEx != nullptr ? pFrameEx->GetPanePlaceholderID() : 0);
    if (HACCEL hAccel = AfxLoadKeyboardState(GetRegSectionPath(kKeyboardKey),
                                             [&isCommand](uint16_t nCmd) { return isCommand(nCmd); })) {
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
                             core::SavedMenu{pContextMenus->GetMenuRecords(nMenuResId), true});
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
                                 pMenuBar->GetPaneName(), pMenuBar->GetSavedMenu(nMenuResId));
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
