// The Menu and Options pages, and the "Toolbar Name" dialog.
#include "framework/customize/customize_pages.h"

#include "core/customize_state.h"
#include "framework/app/context_menu_manager.h"
#include "framework/app/win_app.h"
#include "framework/bars/menu_bar.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/menu_editor.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/dialog/dialog.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/frame/mdi_frame_wnd_ex.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "framework/settings/workspace.h"

namespace {

// BST_INDETERMINATE counts as unchecked.
bool IsChecked(HWND hButton)
{
    return ::SendMessageA(hButton, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND hButton, bool bOn)
{
    ::SendMessageA(hButton, BM_SETCHECK, bOn ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The menus the menu bar shows, by resource number: the frame's own, then each document type's.
std::vector<std::pair<UINT, std::string>> FrameMenus(const CMDIFrameWndEx& frame)
{
    // Entry 0 is the frame's own menu, with m_nIDHelp as its resource id. Then comes one entry per
    // template in template order, including templates with an empty name. The indexes match
    // FrameMenuHandle's.
    std::vector<std::pair<UINT, std::string>> menus{{frame.m_nIDHelp, AfxLoadString(AFX_IDS_DEFAULT_FRAME)}};
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->GetDocManager() != nullptr) {
        for (const auto& pTemplate : pApp->GetDocManager()->GetTemplates())
            menus.emplace_back(pTemplate->m_nIDResource, pTemplate->GetDocString(CDocTemplate::DocStringIndex::docName));
    }
    return menus;
}

// The menu handle of entry nIndex of FrameMenus.
HMENU FrameMenuHandle(const CMDIFrameWndEx& frame, size_t nIndex)
{
    // Index 0 is the frame's default menu, and index i is template i-1's shared menu. A CB_ERR
    // selection cast to size_t stays too large after the subtraction, so it gives nullptr like any
    // other out-of-range index.
    if (nIndex == 0)
        return frame.m_hMenuDefault;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->GetDocManager() == nullptr)
        return nullptr;
    const auto& templates = pApp->GetDocManager()->GetTemplates();
    return nIndex - 1 < templates.size() ? templates[nIndex - 1]->m_hMenuShared : nullptr;
}

// The registered context menus (the Edit context menu), kept with the workspace.
CContextMenuManager* ContextMenus()
{
    CWorkspace* pWorkspace = AfxGetWorkspace();
    // nullptr when there is no workspace; callers then skip everything about context menus.
    return pWorkspace != nullptr ? pWorkspace->GetContextMenuManager() : nullptr;
}

}  // namespace

// ---- Menu ----

CMFCCustomizeMenuPage::CMFCCustomizeMenuPage() : CMFCCustomizePage(AFX_IDD_CUSTOMIZE_MENU) {}

bool CMFCCustomizeMenuPage::OnInitDialog()
{
    if (CMDIFrameWndEx* pFrame = GetFrame()) {
        const auto menus = FrameMenus(*pFrame);
        size_t shown = 0;
        for (size_t i = 0; i < menus.size(); ++i) {
            ::SendMessageA(Item(AFX_IDC_MENU_FRAME), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(menus[i].second.c_str()));
            // shown stays 0 when no entry matches the bar's menu. If several entries share the
            // bar's handle, the last one wins.
            if (pFrame->GetMenuBar() != nullptr && FrameMenuHandle(*pFrame, i) == pFrame->GetMenuBar()->GetHMenu())
                shown = i;
        }
        // The menu the bar shows now comes chosen.
        ::SendMessageA(Item(AFX_IDC_MENU_FRAME), CB_SETCURSEL, shown, 0);
    }
    // The combo lists the menus in GetMenus order. Later handlers map the combo index back by
    // stepping through GetMenus again, so that order has to stay the same between calls.
    if (CContextMenuManager* pContextMenus = ContextMenus()) {
        for (const auto& [nResId, name] : pContextMenus->GetMenus())
            ::SendMessageA(Item(AFX_IDC_CONTEXT_MENU), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(Item(AFX_IDC_CONTEXT_MENU), CB_SETCURSEL, 0, 0);
    }
    // Without a dialog, flags is 0, so animation is disabled and the shadows box is hidden.
    const UINT flags = GetDialog() != nullptr ? GetDialog()->GetFlags() : 0;
    HWND hAnimation = Item(AFX_IDC_MENU_ANIMATION);
    for (UINT nID : {AFX_IDS_MENU_ANIMATION_NONE, AFX_IDS_MENU_ANIMATION_UNFOLD, AFX_IDS_MENU_ANIMATION_SLIDE,
                     AFX_IDS_MENU_ANIMATION_FADE})
        ::SendMessageA(hAnimation, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AfxLoadString(nID).c_str()));
    // menuAnimation is used directly as the combo index, so the four strings above must stay in
    // the order of its values.
    const core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    ::SendMessageA(hAnimation, CB_SETCURSEL, static_cast<WPARAM>(options.menuAnimation), 0);
    ::EnableWindow(hAnimation, (flags & AFX_CUSTOMIZE_MENU_ANIMATIONS) != 0);
    SetChecked(Item(AFX_IDC_MENU_SHADOWS), options.menuShadows);
    ::ShowWindow(Item(AFX_IDC_MENU_SHADOWS), (flags & AFX_CUSTOMIZE_MENU_SHADOWS) != 0 ? SW_SHOW : SW_HIDE);
    return true;
}

bool CMFCCustomizeMenuPage::OnControlCommand(UINT nID, UINT nCode, HWND)
{
    // Changes go straight into the catalogue's shared options, with no Apply step.
    core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    switch (nID) {
    case AFX_IDC_MENU_FRAME:
        // The bar shows the chosen menu, to be edited, until the dialog closes.
        if (nCode == CBN_SELCHANGE) {
            // A CB_ERR selection makes FrameMenuHandle return nullptr, so nothing changes.
            const auto sel = static_cast<size_t>(::SendMessageA(Item(nID), CB_GETCURSEL, 0, 0));
            if (CMDIFrameWndEx* pFrame = GetFrame(); pFrame != nullptr) {
                if (HMENU hMenu = FrameMenuHandle(*pFrame, sel)) {
                    CMenuEditor::Get().Close();
                    pFrame->ShowMenuOnBar(hMenu);
                }
            }
        }
        return true;
    case AFX_IDC_MENU_ANIMATION:
        if (nCode == CBN_SELCHANGE) {
            const auto sel = static_cast<int>(::SendMessageA(Item(nID), CB_GETCURSEL, 0, 0));
            // The index is applied through ApplyBarOption under the "MenuAnimation" key rather
            // than written to the field.
            core::ApplyBarOption(options, "MenuAnimation", sel);
        }
        return true;
    case AFX_IDC_MENU_SHADOWS:
        if (nCode == BN_CLICKED)
            options.menuShadows = IsChecked(Item(nID));
        return true;
    case AFX_IDC_MENU_RESET:
        if (nCode == BN_CLICKED) {
            CMDIFrameWndEx* pFrame = GetFrame();
            const auto sel = static_cast<size_t>(::SendMessageA(Item(AFX_IDC_MENU_FRAME), CB_GETCURSEL, 0, 0));
            // Without a frame, the list is empty, so the size check below fails before pFrame is
            // used.
            const auto menus = pFrame != nullptr ? FrameMenus(*pFrame) : decltype(FrameMenus(*pFrame)){};
            if (sel < menus.size() && pFrame->GetMenuBar() != nullptr &&
                AfxMessageBox(AfxLoadString(AFX_IDS_RESET_MENU_ASK).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                // Its menus are made again: one shown for editing goes first.
                CMenuEditor::Get().Close();
                // The chosen entry's resource id picks which menu is rebuilt. RecalcLayout follows
                // because the bar's contents have changed.
                pFrame->GetMenuBar()->ResetMenu(menus[sel].first);
                pFrame->RecalcLayout();
            }
        }
        return true;
    case AFX_IDC_CONTEXT_MENU:
        // The chosen context menu shows beside the dialog, to be edited like the bar's menus.
        if (nCode == CBN_SELENDOK || nCode == CBN_SELCHANGE)
            ShowContextMenuForEditing();
        return true;
    case AFX_IDC_CONTEXT_MENU_RESET:
        if (nCode == BN_CLICKED) {
            CContextMenuManager* pManager = ContextMenus();
            const auto sel = static_cast<size_t>(::SendMessageA(Item(AFX_IDC_CONTEXT_MENU), CB_GETCURSEL, 0, 0));
            // The list is a copy: its position must stay valid while it is walked.
            const auto menus = pManager != nullptr ? pManager->GetMenus() : decltype(pManager->GetMenus()){};
            if (sel < menus.size() &&
                AfxMessageBox(AfxLoadString(AFX_IDS_RESET_CONTEXT_MENU_ASK).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                auto it = menus.begin();
                // GetMenus is walked with an iterator rather than indexed; the entry at position
                // sel gives the resource id to reset.
                std::advance(it, static_cast<std::ptrdiff_t>(sel));
                CMenuEditor::Get().Close();
                pManager->ResetMenu(it->first);
            }
        }
        return true;
    default:
        return false;
    }
}

// Opens the chosen context menu in the menu editor, 8 pixels right of the sheet's right edge and
// 40 below its top, owned by the frame window. Choosing the menu that is already open does
// nothing, so it isn't reopened.
void CMFCCustomizeMenuPage::ShowContextMenuForEditing()
{
    CContextMenuManager* pManager = ContextMenus();
    CMDIFrameWndEx* pFrame = GetFrame();
    const auto sel = static_cast<size_t>(::SendMessageA(Item(AFX_IDC_CONTEXT_MENU), CB_GETCURSEL, 0, 0));
    const auto menus = pManager != nullptr ? pManager->GetMenus() : decltype(pManager->GetMenus()){};
    if (pFrame == nullptr || sel >= menus.size())
        return;
    auto it = menus.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(sel));
    HMENU hMenu = pManager->GetMenuForEditing(it->first);
    if (hMenu == nullptr || CMenuEditor::Get().GetMenu() == hMenu)
        return;
    RECT sheet{};
    ::GetWindowRect(GetDialog()->m_hWnd, &sheet);
    CMenuEditor::Get().Open(hMenu, POINT{sheet.right + 8, sheet.top + 40}, pFrame->m_hWnd);
}

// ---- Options ----

CMFCCustomizeOptionsPage::CMFCCustomizeOptionsPage() : CMFCCustomizePage(AFX_IDD_CUSTOMIZE_OPTIONS) {}

// The check boxes start from the shared options. EnableDependents then greys out the options that
// depend on an unchecked one.
bool CMFCCustomizeOptionsPage::OnInitDialog()
{
    const core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    SetChecked(Item(AFX_IDC_OPT_RECENT_FIRST), options.recentlyUsedMenus);
    SetChecked(Item(AFX_IDC_OPT_FULL_AFTER_DELAY), options.showAllMenusAfterDelay);
    SetChecked(Item(AFX_IDC_OPT_LARGE_ICONS), options.largeIcons);
    SetChecked(Item(AFX_IDC_OPT_SCREENTIPS), options.showTooltips);
    SetChecked(Item(AFX_IDC_OPT_SHORTCUT_KEYS), options.showShortcutKeys);
    EnableDependents();
    return true;
}

// It reads the check boxes rather than the options, so it gives the same result both before and
// after OnOptionChanged copies them.
void CMFCCustomizeOptionsPage::EnableDependents()
{
    ::EnableWindow(Item(AFX_IDC_OPT_FULL_AFTER_DELAY), IsChecked(Item(AFX_IDC_OPT_RECENT_FIRST)));
    ::EnableWindow(Item(AFX_IDC_OPT_RESET_USAGE), IsChecked(Item(AFX_IDC_OPT_RECENT_FIRST)));
    ::EnableWindow(Item(AFX_IDC_OPT_SHORTCUT_KEYS), IsChecked(Item(AFX_IDC_OPT_SCREENTIPS)));
}

// All five boxes are copied on every click, whichever was clicked. A box that is greyed out is
// still copied as it stands.
void CMFCCustomizeOptionsPage::OnOptionChanged()
{
    core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    // The old value is kept so that the toolbars are laid out again only when large icons actually
    // changed.
    const bool bLargeIcons = options.largeIcons;
    options.recentlyUsedMenus = IsChecked(Item(AFX_IDC_OPT_RECENT_FIRST));
    options.showAllMenusAfterDelay = IsChecked(Item(AFX_IDC_OPT_FULL_AFTER_DELAY));
    options.largeIcons = IsChecked(Item(AFX_IDC_OPT_LARGE_ICONS));
    options.showTooltips = IsChecked(Item(AFX_IDC_OPT_SCREENTIPS));
    options.showShortcutKeys = IsChecked(Item(AFX_IDC_OPT_SHORTCUT_KEYS));
    EnableDependents();
    // Large icons change every toolbar's size.
    if (bLargeIcons != options.largeIcons && GetDialog() != nullptr) {
        for (CMFCToolBar* pBar : GetDialog()->GetToolbars())
            pBar->OnContentsChanged();
    }
}

void CMFCCustomizeOptionsPage::OnResetUsage()
{
    // Usage counts are cleared only on Yes.
    if (AfxMessageBox(AfxLoadString(AFX_IDS_RESET_USAGE_ASK).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        CMFCCommandCatalogue::Get().GetUsage().Reset();
}

bool CMFCCustomizeOptionsPage::OnControlCommand(UINT nID, UINT nCode, HWND)
{
    // Only clicks are handled; any other notification returns false.
    if (nCode != BN_CLICKED)
        return false;
    switch (nID) {
    case AFX_IDC_OPT_RECENT_FIRST:
    case AFX_IDC_OPT_FULL_AFTER_DELAY:
    case AFX_IDC_OPT_LARGE_ICONS:
    case AFX_IDC_OPT_SCREENTIPS:
    case AFX_IDC_OPT_SHORTCUT_KEYS:
        OnOptionChanged();
        return true;
    case AFX_IDC_OPT_RESET_USAGE:
        OnResetUsage();
        return true;
    default:
        return false;
    }
}

// ---- The "Toolbar Name" dialog ----

namespace {

class CToolbarNameDialog : public CDialog {
public:
    // m_name holds the starting name, and after OK the cleaned name.
    CToolbarNameDialog(std::string name, CWnd* pOwner) : CDialog(AFX_IDD_TOOLBAR_NAME, pOwner), m_name(std::move(name)) {}
    std::string m_name;

protected:
    bool OnInitDialog() override
    {
        // The edit control is limited to core::kLongestToolbarName characters before the starting
        // name is put in.
        CDialog::OnInitDialog();
        HWND hEdit = GetDlgItem(m_hWnd, AFX_IDC_TOOLBAR_NAME);
        ::SendMessageA(hEdit, EM_LIMITTEXT, core::kLongestToolbarName, 0);
        ::SetWindowTextA(hEdit, m_name.c_str());
        // OK starts disabled when the starting name cleans to empty, as with the empty name
        // OnNewToolbar passes.
        UpdateOk();
        return true;
    }
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Each edit re-checks the name, so OK is enabled exactly while the cleaned text is
        // non-empty.
        if (LOWORD(wParam) == AFX_IDC_TOOLBAR_NAME && HIWORD(wParam) == EN_CHANGE) {
            UpdateOk();
            return true;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override
    {
        // A name of blanks only is no name: the dialog stays until one is given.
        const std::string name = core::CleanToolbarName(Text());
        if (name.empty()) {
            MessageBeep(MB_ICONWARNING);
            return;
        }
        m_name = name;
        CDialog::OnOK();
    }

private:
    std::string Text() const
    {
        // The buffer takes up to 1023 characters; GetDlgItemTextA cuts off anything longer.
        char buffer[1024] = {};
        ::GetDlgItemTextA(m_hWnd, AFX_IDC_TOOLBAR_NAME, buffer, sizeof(buffer));
        return buffer;
    }
    void UpdateOk() { ::EnableWindow(GetDlgItem(m_hWnd, IDOK), !core::CleanToolbarName(Text()).empty()); }
};

}  // namespace

// name is both the starting text and the result. On cancel it is left unchanged and the function
// returns false.
bool AfxAskToolbarName(HWND hWndOwner, std::string& name)
{
    CToolbarNameDialog dialog(name, CWnd::FromHandlePermanent(hWndOwner));
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.m_name;
    return true;
}
