// The Toolbars page: the bars with check boxes, text labels, and the user's own toolbars.
#include "framework/customize/customize_pages.h"

#include <cstdio>

#include "core/customize_state.h"
#include "framework/app/win_app.h"
#include "framework/bars/toolbar.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/frame/mdi_frame_wnd_ex.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// A message built from a string with one "%s" and a name.
std::string WithName(UINT nIDFormat, const std::string& name)
{
    const std::string format = AfxLoadString(nIDFormat);
    // The buffer fits the format plus the name because "%s" is replaced. For example, a
    // 20-character format and a 7-character name give 25 characters in a 28-byte buffer. snprintf
    // cuts off anything longer.
    std::vector<char> text(format.size() + name.size() + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), name.c_str());
    return text.data();
}

}  // namespace

// Tests replace this pointer to answer the name prompt without a dialog.
bool (*CMFCCustomizeToolbarsPage::s_pfnAskName)(HWND, std::string&) = &AfxAskToolbarName;

CMFCCustomizeToolbarsPage::CMFCCustomizeToolbarsPage() : CMFCCustomizePage(AFX_IDD_CUSTOMIZE_TOOLBARS) {}

bool CMFCCustomizeToolbarsPage::OnInitDialog()
{
    HWND hList = Item(AFX_IDC_TOOLBARS_LIST);
    ListView_SetExtendedListViewStyle(hList, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT client{};
    ::GetClientRect(hList, &client);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    // The single column spans the client width minus a vertical scroll bar, so names need no
    // horizontal scrolling.
    column.cx = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    const bool bLabels = GetDialog() != nullptr && (GetDialog()->GetFlags() & AFX_CUSTOMIZE_TEXT_LABELS) != 0;
    ::ShowWindow(Item(AFX_IDC_TOOLBAR_TEXT_LABELS), bLabels ? SW_SHOW : SW_HIDE);
    const bool bUser = GetDialog() != nullptr && GetDialog()->AreUserToolbarsEnabled();
    // New, Rename and Delete are shown only when the dialog allows user toolbars.
    for (UINT nID : {AFX_IDC_TOOLBAR_NEW, AFX_IDC_TOOLBAR_RENAME, AFX_IDC_TOOLBAR_DELETE})
        ::ShowWindow(Item(nID), bUser ? SW_SHOW : SW_HIDE);
    FillList();
    SelectToolbar(0);
    return true;
}

void CMFCCustomizeToolbarsPage::OnSetActive()
{
    // Bars shown or hidden elsewhere meanwhile (the bar menu, a mini-frame's close box).
    const int selected = GetSelectedToolbar();
    FillList();
    SelectToolbar(selected >= 0 ? selected : 0);
}

void CMFCCustomizeToolbarsPage::FillList()
{
    if (m_hWnd == nullptr || GetDialog() == nullptr)
        return;
    // While this is set, OnNotify ignores LVN_ITEMCHANGED. Otherwise inserting rows and setting
    // their check boxes would show or hide bars.
    m_bFilling = true;
    HWND hList = Item(AFX_IDC_TOOLBARS_LIST);
    ListView_DeleteAllItems(hList);
    // m_toolbars is reloaded in step with the rows, so row i is m_toolbars[i] for OnNotify and the
    // buttons.
    m_toolbars = GetDialog()->GetToolbars();
    for (size_t i = 0; i < m_toolbars.size(); ++i) {
        std::string name = m_toolbars[i]->GetPaneName();
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = name.data();
        ::SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        ListView_SetCheckState(hList, static_cast<int>(i), m_toolbars[i]->IsVisible());
    }
    m_bFilling = false;
    UpdateButtons();
}

void CMFCCustomizeToolbarsPage::SelectToolbar(int nIndex)
{
    HWND hList = Item(AFX_IDC_TOOLBARS_LIST);
    ListView_SetItemState(hList, nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(hList, nIndex, FALSE);
    UpdateButtons();
}

int CMFCCustomizeToolbarsPage::GetSelectedToolbar() const
{
    if (m_hWnd == nullptr)
        return -1;
    return ListView_GetNextItem(Item(AFX_IDC_TOOLBARS_LIST), -1, LVNI_SELECTED);
}

// Rename and Delete are enabled only for user toolbars, and Reset only for bars that are neither
// the menu bar nor a user toolbar. With no selection, every one of these buttons is disabled.
void CMFCCustomizeToolbarsPage::UpdateButtons()
{
    const int sel = GetSelectedToolbar();
    CMFCToolBar* pBar = sel >= 0 && sel < static_cast<int>(m_toolbars.size()) ? m_toolbars[static_cast<size_t>(sel)] : nullptr;
    const bool bUser = pBar != nullptr && GetFrame() != nullptr && GetFrame()->IsUserToolbar(pBar);
    ::EnableWindow(Item(AFX_IDC_TOOLBAR_RENAME), bUser);
    ::EnableWindow(Item(AFX_IDC_TOOLBAR_DELETE), bUser);
    // The menu bar's buttons come from its menus: nothing of its own to reset or label.
    const bool bPlain = pBar != nullptr && !pBar->IsMenuBar();
    ::EnableWindow(Item(AFX_IDC_TOOLBAR_RESET), bPlain && !bUser);
    ::EnableWindow(Item(AFX_IDC_TOOLBAR_TEXT_LABELS), bPlain);
    ::SendMessageA(Item(AFX_IDC_TOOLBAR_TEXT_LABELS), BM_SETCHECK,
                   bPlain && pBar->HasTextLabels() ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CMFCCustomizeToolbarsPage::OnNotify(NMHDR* pHeader, LRESULT*)
{
    if (pHeader->idFrom != AFX_IDC_TOOLBARS_LIST || pHeader->code != LVN_ITEMCHANGED || m_bFilling)
        return false;
    const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(pHeader);
    if ((pChange->uChanged & LVIF_STATE) == 0)
        return false;
    // The check box (state image 2 checked, 1 not) shows or hides the bar.
    if (((pChange->uNewState ^ pChange->uOldState) & LVIS_STATEIMAGEMASK) != 0 && pChange->iItem >= 0 &&
        pChange->iItem < static_cast<int>(m_toolbars.size()) && (pChange->uOldState & LVIS_STATEIMAGEMASK) != 0) {
        // The state image index sits in bits 12 to 15. After the shift, 2 means checked and 1
        // unchecked.
        const bool bShow = ((pChange->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
        CMFCToolBar* pBar = m_toolbars[static_cast<size_t>(pChange->iItem)];
        if (pBar->IsVisible() != bShow)
            pBar->ShowPane(bShow, false, false);
    }
    if (((pChange->uNewState ^ pChange->uOldState) & LVIS_SELECTED) != 0)
        UpdateButtons();
    // false lets the list view's default processing go on.
    return false;
}

bool CMFCCustomizeToolbarsPage::OnControlCommand(UINT nID, UINT nCode, HWND)
{
    if (nCode != BN_CLICKED)
        return false;
    switch (nID) {
    case AFX_IDC_TOOLBAR_NEW: OnNewToolbar(); return true;
    case AFX_IDC_TOOLBAR_RENAME: OnRenameToolbar(); return true;
    case AFX_IDC_TOOLBAR_DELETE: OnDeleteToolbar(); return true;
    case AFX_IDC_TOOLBAR_RESET: OnResetToolbar(); return true;
    case AFX_IDC_TOOLBAR_RESET_ALL: OnResetAllToolbars(); return true;
    case AFX_IDC_TOOLBAR_TEXT_LABELS: {
        const int sel = GetSelectedToolbar();
        if (sel >= 0 && sel < static_cast<int>(m_toolbars.size()))
            m_toolbars[static_cast<size_t>(sel)]->SetTextLabels(
                ::SendMessageA(Item(AFX_IDC_TOOLBAR_TEXT_LABELS), BM_GETCHECK, 0, 0) == BST_CHECKED);
        return true;
    }
    default:
        return false;
    }
}

// The frame creates the bar when it gets the registered message with the name in lParam, and
// returns the bar. After the refill, the row holding that pointer is selected. If none matches,
// nothing is selected, since FillList clears the list.
void CMFCCustomizeToolbarsPage::OnNewToolbar()
{
    CMDIFrameWndEx* pFrame = GetFrame();
    std::string name;
    if (pFrame == nullptr || !s_pfnAskName(GetSheet()->m_hWnd, name))
        return;
    const auto* pBar = reinterpret_cast<CMFCToolBar*>(
        pFrame->SendMessage(AfxCreateToolbarMessage(), 0, reinterpret_cast<LPARAM>(name.c_str())));
    FillList();
    for (size_t i = 0; i < m_toolbars.size(); ++i) {
        if (m_toolbars[i] == pBar)
            SelectToolbar(static_cast<int>(i));
    }
}

void CMFCCustomizeToolbarsPage::OnRenameToolbar()
{
    const int sel = GetSelectedToolbar();
    if (sel < 0 || sel >= static_cast<int>(m_toolbars.size()) || !GetFrame()->IsUserToolbar(m_toolbars[static_cast<size_t>(sel)]))
        return;
    CMFCToolBar* pBar = m_toolbars[static_cast<size_t>(sel)];
    // The prompt starts with the bar's current name.
    std::string name = pBar->GetPaneName();
    if (!s_pfnAskName(GetSheet()->m_hWnd, name))
        return;
    // The window text is the name GetPaneName shows in the refilled list.
    pBar->SetWindowText(name.c_str());
    pBar->OnContentsChanged();
    FillList();
    SelectToolbar(sel);
}

void CMFCCustomizeToolbarsPage::OnDeleteToolbar()
{
    const int sel = GetSelectedToolbar();
    if (sel < 0 || sel >= static_cast<int>(m_toolbars.size()) || !GetFrame()->IsUserToolbar(m_toolbars[static_cast<size_t>(sel)]))
        return;
    CMFCToolBar* pBar = m_toolbars[static_cast<size_t>(sel)];
    if (AfxMessageBox(WithName(AFX_IDS_DELETE_TOOLBAR_ASK, pBar->GetPaneName()).c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    GetFrame()->DeleteToolBar(pBar);
    FillList();
    // After deletion the row above is selected, or row 0 when the first row was deleted.
    SelectToolbar(sel > 0 ? sel - 1 : 0);
}

void CMFCCustomizeToolbarsPage::OnResetToolbar()
{
    const int sel = GetSelectedToolbar();
    if (sel < 0 || sel >= static_cast<int>(m_toolbars.size()))
        return;
    CMFCToolBar* pBar = m_toolbars[static_cast<size_t>(sel)];
    // The menu bar and user toolbars are never reset, even when this is called directly.
    if (pBar->IsMenuBar() || GetFrame()->IsUserToolbar(pBar))
        return;
    if (AfxMessageBox(WithName(AFX_IDS_RESET_TOOLBAR_ASK, pBar->GetPaneName()).c_str(), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    pBar->RestoreOriginalState();
    pBar->OnContentsChanged();
}

void CMFCCustomizeToolbarsPage::OnResetAllToolbars()
{
    if (AfxMessageBox(AfxLoadString(AFX_IDS_RESET_ALL_ASK).c_str(), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    // Only the bars from the last FillList are reset; menu bars and user toolbars are skipped.
    for (CMFCToolBar* pBar : m_toolbars) {
        if (pBar->IsMenuBar() || GetFrame()->IsUserToolbar(pBar))
            continue;
        pBar->RestoreOriginalState();
        pBar->OnContentsChanged();
    }
}
