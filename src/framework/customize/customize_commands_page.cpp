// The Commands page: categories, their commands with images, dragged out onto toolbars.
#include "framework/customize/customize_pages.h"

#include "framework/bars/menu_bar.h"
#include "framework/bars/toolbar.h"
#include "framework/cmd/command_prompts.h"
#include "framework/customize/button_drag.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/looks/visual_manager.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// The "New Menu" entry: an empty menu of the user's own, for the menu bar and into menus (not
// for toolbars, which hold commands).
constexpr UINT kNewMenuEntry = 0;
// The fixed row height of the owner-drawn command list, which leaves room for an image.
constexpr int kItemHeight = 20;

}  // namespace

CMFCToolBarsCustomizeDialog* CMFCCustomizePage::GetDialog() const
{
    // The sheet is taken to be the customize dialog, and no check is made.
    return static_cast<CMFCToolBarsCustomizeDialog*>(GetSheet());
}

CMDIFrameWndEx* CMFCCustomizePage::GetFrame() const
{
    return GetDialog() != nullptr ? GetDialog()->GetFrame() : nullptr;
}

// The command list: a press that turns into a drag takes the command along.
class CMFCCustomizeCommandsPage::CCommandList : public CWnd {
public:
    explicit CCommandList(CMFCCustomizeCommandsPage* pPage) : m_pPage(pPage) {}

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_LBUTTONDOWN)
            return CWnd::WindowProc(msg, wParam, lParam);
        // The default handling runs first so that the click changes the selection. The page is
        // then told of the new selection, and the description is updated before any drag loop
        // starts.
        const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);  // the click selects
        ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(AFX_IDC_COMMANDS, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(m_hWnd));
        // The coordinates are cast to short so that negative client positions keep their sign.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(m_hWnd, &pt);
        const int sel = static_cast<int>(::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0));
        const std::vector<UINT> listed = m_pPage->GetListedCommands();
        // DragDetect returns false when the button is released without moving far enough, so a
        // plain click only selects.
        if (sel < 0 || sel >= static_cast<int>(listed.size()) || !DragDetect(m_hWnd, pt))
            return result;
        const UINT nID = listed[static_cast<size_t>(sel)];
        // ID 0 can mark New Menu because the catalogue never lists command 0.
        if (nID == kNewMenuEntry) {
            // An empty menu, made when it is dropped.
            AfxDragNewButton(m_hWnd, std::make_unique<CMFCToolBarMenuButton>(AfxLoadString(AFX_IDS_NEW_MENU), nullptr));
            return result;
        }
        // The new button takes the catalogue's image for the command, or -1 when there is none.
        AfxDragNewButton(m_hWnd, std::make_unique<CMFCToolBarButton>(nID, CMFCCommandCatalogue::Get().GetCmdImage(nID)));
        return result;
    }

private:
    CMFCCustomizeCommandsPage* m_pPage;
};

CMFCCustomizeCommandsPage::CMFCCustomizeCommandsPage() : CMFCCustomizePage(AFX_IDD_CUSTOMIZE_COMMANDS) {}

std::vector<std::string> CMFCCustomizeCommandsPage::GetCategoryNames() const
{
    return m_categories;
}

bool CMFCCustomizeCommandsPage::OnInitDialog()
{
    const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    m_categories.clear();
    for (const auto& category : catalogue.GetCategories())
        m_categories.push_back(category.name);
    // The list shows the catalogue's categories, then All Commands, then New Menu; FillCommands
    // relies on this order.
    m_categories.push_back(AfxLoadString(AFX_IDS_ALL_COMMANDS));
    m_categories.push_back(AfxLoadString(AFX_IDS_NEW_MENU));
    for (const std::string& name : m_categories)
        ::SendMessageA(Item(AFX_IDC_CATEGORIES), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessageA(Item(AFX_IDC_COMMANDS), LB_SETITEMHEIGHT, 0, kItemHeight);
    // The subclassing wrapper is created here and deleted in WindowProc on WM_DESTROY.
    m_pList = new CCommandList(this);
    m_pList->SubclassWindow(Item(AFX_IDC_COMMANDS));
    SelectCategory(0);
    return true;
}

void CMFCCustomizeCommandsPage::SelectCategory(int nIndex)
{
    ::SendMessageA(Item(AFX_IDC_CATEGORIES), LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    FillCommands();
}

void CMFCCustomizeCommandsPage::FillCommands()
{
    const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    const int category = static_cast<int>(::SendMessageA(Item(AFX_IDC_CATEGORIES), LB_GETCURSEL, 0, 0));
    // "New Menu" follows "All Commands".
    m_listed = catalogue.GetCommandsOfListedCategory(category);
    // For example, with three categories, index 3 lists all commands and index 4 is New Menu. For
    // index 4 the catalogue returns an empty list, which is replaced by the single entry.
    if (category == static_cast<int>(catalogue.GetCategories().size()) + 1)
        m_listed = {kNewMenuEntry};
    HWND hList = Item(AFX_IDC_COMMANDS);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (UINT nID : m_listed) {
        const std::string name = nID == kNewMenuEntry ? AfxLoadString(AFX_IDS_NEW_MENU) : catalogue.GetCommandName(nID);
        ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ShowDescription();
}

void CMFCCustomizeCommandsPage::ShowDescription()
{
    const int sel = static_cast<int>(::SendMessageA(Item(AFX_IDC_COMMANDS), LB_GETCURSEL, 0, 0));
    std::string text;
    // The description stays empty with no selection and for New Menu.
    if (sel >= 0 && sel < static_cast<int>(m_listed.size()) && m_listed[static_cast<size_t>(sel)] != kNewMenuEntry)
        text = AfxLoadCommandPrompt(m_listed[static_cast<size_t>(sel)]).status;
    ::SetWindowTextA(Item(AFX_IDC_DESCRIPTION), text.c_str());
}

bool CMFCCustomizeCommandsPage::OnControlCommand(UINT nID, UINT nCode, HWND)
{
    if (nID == AFX_IDC_CATEGORIES && nCode == LBN_SELCHANGE) {
        FillCommands();
        return true;
    }
    if (nID == AFX_IDC_COMMANDS && nCode == LBN_SELCHANGE) {
        ShowDescription();
        return true;
    }
    return false;
}

LRESULT CMFCCustomizeCommandsPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DRAWITEM && wParam == AFX_IDC_COMMANDS) {
        const auto* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // An itemID of -1 comes with an empty list: there is nothing to draw.
        if (pDraw->itemID == static_cast<UINT>(-1))
            return TRUE;
        const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
        RECT rect = pDraw->rcItem;
        FillRect(pDraw->hDC, &rect, GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
        // An item past m_listed is drawn like New Menu, without an image.
        const UINT nID = pDraw->itemID < m_listed.size() ? m_listed[pDraw->itemID] : kNewMenuEntry;
        const int image = nID != kNewMenuEntry ? catalogue.GetCmdImage(nID) : -1;
        const CMFCToolBarImages& images = CMFCCommandCatalogue::Get().GetImages();
        // The text margin reserves the image width plus 8 even on rows without an image, so all
        // names line up.
        const int margin = images.GetImageSize().cx + 8;
        if (image >= 0 && image < images.GetCount()) {
            // The image is centred vertically in the row.
            const int y = rect.top + (rect.bottom - rect.top - images.GetImageSize().cy) / 2;
            images.Draw(pDraw->hDC, rect.left + 3, y, image);
        }
        char text[256] = {};
        ::SendMessageA(pDraw->hwndItem, LB_GETTEXT, pDraw->itemID, reinterpret_cast<LPARAM>(text));
        SetBkMode(pDraw->hDC, TRANSPARENT);
        SetTextColor(pDraw->hDC, GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT textRect{rect.left + margin, rect.top, rect.right, rect.bottom};
        // DT_NOPREFIX shows an "&" left in a name (from a doubled one) as it stands.
        DrawTextA(pDraw->hDC, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if ((pDraw->itemState & ODS_FOCUS) != 0)
            DrawFocusRect(pDraw->hDC, &rect);
        return TRUE;
    }
    if (msg == WM_DESTROY && m_pList != nullptr) {
        // The list is unsubclassed before its wrapper is deleted, so the window no longer calls
        // into freed memory.
        m_pList->UnsubclassWindow();
        delete m_pList;
        m_pList = nullptr;
    }
    return CMFCCustomizePage::WindowProc(msg, wParam, lParam);
}
