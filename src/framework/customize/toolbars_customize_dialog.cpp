#include "framework/customize/toolbars_customize_dialog.h"

#include "framework/app/win_app.h"
#include "framework/bars/menu_bar.h"
#include "framework/bars/menu_tree.h"
#include "framework/bars/toolbar.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/menu_editor.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/frame/mdi_frame_wnd_ex.h"
#include "framework/res/framework_res.h"

namespace {

CMFCToolBarsCustomizeDialog* g_pActiveDialog = nullptr;

}  // namespace

CMFCToolBarsCustomizeDialog::CMFCToolBarsCustomizeDialog(CMDIFrameWndEx* pWndParentFrame, bool bAutoSetFromMenus,
                                                         UINT uiFlags)
    : CPropertySheet(AFX_IDS_CUSTOMIZE), m_pFrame(pWndParentFrame), m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_uiFlags(uiFlags)
{
    // The pages in their order, each where its condition holds: a keyboard page for a frame
    // with keys, a menu page for a frame with a menu bar while context menus are managed. No
    // mouse or tools page.
    AddPage(&m_pageCommands);
    AddPage(&m_pageToolbars);
    if (m_pFrame != nullptr && m_pFrame->m_hAccelTable != nullptr)
        AddPage(&m_pageKeyboard);
    if (m_pFrame != nullptr && m_pFrame->GetMenuBar() != nullptr)
        AddPage(&m_pageMenu);
    AddPage(&m_pageOptions);
}

CMFCToolBarsCustomizeDialog::~CMFCToolBarsCustomizeDialog()
{
    if (g_pActiveDialog == this)
        g_pActiveDialog = nullptr;
}

CMFCToolBarsCustomizeDialog* CMFCToolBarsCustomizeDialog::GetActive()
{
    return g_pActiveDialog;
}

std::vector<CMFCToolBar*> CMFCToolBarsCustomizeDialog::GetToolbars() const
{
    std::vector<CMFCToolBar*> bars;
    if (m_pFrame == nullptr)
        return bars;
    for (CBasePane* pPane : m_pFrame->GetPanes()) {
        if (auto* pBar = dynamic_cast<CMFCToolBar*>(pPane); pBar != nullptr && pBar->m_hWnd != nullptr)
            bars.push_back(pBar);
    }
    return bars;
}

bool CMFCToolBarsCustomizeDialog::Create()
{
    if (m_pFrame == nullptr || g_pActiveDialog != nullptr)
        return false;
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    if (m_bAutoSetFromMenus) {
        // The program's menus as its resources have them: a menu the user added is no category.
        std::vector<CResourceMenu> resources;
        resources.emplace_back(m_pFrame->m_nIDHelp);
        if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->GetDocManager() != nullptr) {
            for (const auto& pTemplate : pApp->GetDocManager()->GetTemplates())
                resources.emplace_back(pTemplate->m_nIDResource);
        }
        std::vector<HMENU> menus;
        for (const CResourceMenu& resource : resources)
            menus.push_back(resource.Get());
        catalogue.BuildCategories(menus, m_pFrame->GetPanePlaceholderID());
    }
    catalogue.SetCustomizeMode(true);
    g_pActiveDialog = this;
    if (!CPropertySheet::Create(m_pFrame)) {
        catalogue.SetCustomizeMode(false);
        g_pActiveDialog = nullptr;
        return false;
    }
    return true;
}

void CMFCToolBarsCustomizeDialog::PostNcDestroy()
{
    CMFCCommandCatalogue::Get().SetCustomizeMode(false);
    g_pActiveDialog = nullptr;
    CMenuEditor::Get().Close();
    // The bar shows the active window's menu again (another may have been chosen for editing).
    if (m_pFrame != nullptr && m_pFrame->m_hWnd != nullptr)
        m_pFrame->ShowMenuOnBar(nullptr);
    // The bars forget the button chosen for editing.
    for (CMFCToolBar* pBar : GetToolbars())
        pBar->SetSelectedButton(-1);
    delete this;
}
