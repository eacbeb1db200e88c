// The user-toolbar side of the extended MDI frame: toolbars the user makes, names and deletes in
// the customization dialog, in the ten slots the frame allows.
#include "framework/frame/mdi_frame_wnd_ex.h"

#include <algorithm>
#include <cstdio>

#include "core/customize_state.h"
#include "framework/app/trace.h"
#include "framework/app/win_app.h"
#include "framework/bars/toolbar.h"
#include "framework/docking/pane_frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "framework/settings/workspace.h"

CMDIFrameWndEx::CMDIFrameWndEx() : m_dockManager(this) {}

CMDIFrameWndEx::~CMDIFrameWndEx() = default;

// Registered on the first call only. The system hands back the same number for the same string to
// every caller in the session, so any window can send this request and the frame can recognise it.
UINT AfxCreateToolbarMessage()
{
    static const UINT nMessage = RegisterWindowMessageA("TOOLBAR_CREATE");
    return nMessage;
}

// Compares addresses only, so it is true just for bars this frame made through CreateUserToolbar
// and still holds.
bool CMDIFrameWndEx::IsUserToolbar(const CBasePane* pPane) const
{
    return std::any_of(m_userToolbars.begin(), m_userToolbars.end(),
                       [pPane](const auto& pBar) { return pBar.get() == pPane; });
}

CMFCToolBar* CMDIFrameWndEx::CreateUserToolbar(UINT nID, const std::string& strName)
{
    // A zero first ID means the frame has no user-toolbar range; an ID outside the range, or one
    // already taken by a pane, is refused with null.
    if (m_nFirstUserToolbarID == 0 || nID < m_nFirstUserToolbarID || nID > m_nLastUserToolbarID || GetPane(nID) != nullptr)
        return nullptr;
    auto pBar = std::make_unique<CMFCToolBar>();
    // If creation fails, the unique_ptr frees the half-made bar on return; on success
    // m_userToolbars owns it until DeleteToolBar.
    if (!pBar->CreateEx(this, TBSTYLE_FLAT,
                        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                        RECT{1, 1, 1, 1}, nID))
        return nullptr;
    pBar->SetWindowText(strName.c_str());
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_userToolbars.push_back(std::move(pBar));
    return m_userToolbars.back().get();
}

LRESULT CMDIFrameWndEx::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    const char* pszName = reinterpret_cast<const char*>(lParam);
    const std::string name = core::CleanToolbarName(pszName != nullptr ? pszName : "");
    if (name.empty() || m_nFirstUserToolbarID == 0)
        return 0;
    // An ID past the last one is counted as used, so the slot search can only choose IDs in range;
    // with IDs 100 to 104, slots 5 onward are marked used.
    bool used[core::kUserToolbarSlots] = {};
    for (int i = 0; i < core::kUserToolbarSlots; ++i) {
        const UINT nID = m_nFirstUserToolbarID + static_cast<UINT>(i);
        used[i] = nID > m_nLastUserToolbarID || GetPane(nID) != nullptr;
    }
    const int slot = core::FirstFreeUserToolbarSlot(used);
    const int slots = static_cast<int>(m_nLastUserToolbarID - m_nFirstUserToolbarID + 1);
    if (slot < 0 || slot >= slots) {
        char text[256] = {};
        // The loaded message serves as a printf format that receives the number of slots.
        std::snprintf(text, sizeof(text), AfxLoadString(AFX_IDS_TOO_MANY_TOOLBARS).c_str(), slots);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CMFCToolBar* pBar = CreateUserToolbar(m_nFirstUserToolbarID + static_cast<UINT>(slot), name);
    if (pBar == nullptr) {
        AfxTrace("Failed to create a new toolbar!\n");
        return 0;
    }
    // Floating at the centre of the screen, where the user looks for it.
    const SIZE size = pBar->CalcFixedLayout(false, true);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    // Centred on the screen but kept from starting left of or above the work area; a 300-pixel bar
    // on a 1920-pixel screen gets x = 810.
    const int x = std::max<int>(work.left, (cx - size.cx) / 2);
    const int y = std::max<int>(work.top, (cy - size.cy) / 2);
    m_dockManager.FloatPane(pBar, RECT{x, y, x + size.cx, y + size.cy});
    // Above the frame on the screen too, though another window (the dialog) is the active one.
    m_dockManager.RaiseMiniFrames();
    return reinterpret_cast<LRESULT>(pBar);
}

bool CMDIFrameWndEx::DeleteToolBar(CMFCToolBar* pToolBar)
{
    const auto it = std::find_if(m_userToolbars.begin(), m_userToolbars.end(),
                                 [pToolBar](const auto& pBar) { return pBar.get() == pToolBar; });
    if (pToolBar == nullptr || it == m_userToolbars.end())
        return false;
    // Read before the window is destroyed; the workspace's saved state for this ID is then
    // removed, so a later bar given the same ID starts afresh.
    const UINT nID = pToolBar->GetDlgCtrlID();
    // Destroying the bar takes it out of its row or its mini-frame, which goes too.
    pToolBar->DestroyWindow();
    // Erasing drops the last owner, so the object is freed after its window.
    m_userToolbars.erase(it);
    if (CWorkspace* pWorkspace = AfxGetWorkspace())
        pWorkspace->DeleteBarState(nID);
    RecalcLayout();
    return true;
}

void CMDIFrameWndEx::OnToolbarContentsChanged(CMFCToolBar* pToolBar)
{
    if (pToolBar == nullptr || pToolBar->m_hWnd == nullptr)
        return;
    pToolBar->AdjustLayout();
    // A floating bar's mini-frame is resized to the new layout before the frame's own layout is
    // recalculated.
    if (CPaneFrameWnd* pMiniFrame = m_dockManager.GetMiniFrame(pToolBar))
        pMiniFrame->SizeToPane();
    RecalcLayout();
}
