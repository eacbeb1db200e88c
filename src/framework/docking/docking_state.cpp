/*
 * Saves and restores a frame's docking through a settings store. The whole layout is written as
 * one binary value encoded by the core and read back the same way. Per-bar records hold a docking
 * pane's remembered places and each bar's visibility. Loading the layout changes the manager only
 * when the key, the value and the decoding all succeed. Loading a bar's record only updates what
 * the manager remembers and the bar's visibility; it does not move the bar.
 */
#include "framework/docking/docking_state.h"

#include <vector>

#include "core/bar_state.h"
#include "framework/bars/menu_bar.h"
#include "framework/bars/pane.h"
#include "framework/docking/docking_manager.h"
#include "framework/frame/frame_wnd.h"
#include "framework/settings/settings_store.h"

namespace {

constexpr char kLayoutValue[] = "DockingPaneAndPaneDividers";

// The manager is reached through the bar's top-level frame; with no frame the result is null.
CDockingManager* ManagerOf(CBasePane& pane)
{
    CFrameWnd* pFrame = pane.GetTopLevelFrame();
    return pFrame != nullptr ? pFrame->GetDockingManager() : nullptr;
}

// On top of the core check, the rectangle must have a positive width and a positive height.
bool IsPlausible(const RECT& rect)
{
    return core::IsPlausibleWindowRect(core::Rect{rect.left, rect.top, rect.right, rect.bottom}) &&
           rect.right > rect.left && rect.bottom > rect.top;
}

}  // namespace

bool AfxSaveDockingLayout(const std::string& keyPath, const CDockingManager& manager)
{
    const std::vector<uint8_t> bytes = core::EncodeDockingLayout(manager.GetLayout());
    CSettingsStore store(false, false);
    // False when the key cannot be created or the value cannot be written.
    return store.CreateKey(keyPath.c_str()) && store.Write(kLayoutValue, bytes.data(), bytes.size());
}

bool AfxLoadDockingLayout(const std::string& keyPath, CDockingManager& manager)
{
    CSettingsStore store(false, true);
    std::vector<uint8_t> bytes;
    if (!store.Open(keyPath.c_str()) || !store.Read(kLayoutValue, bytes))
        return false;
    const auto layout = core::DecodeDockingLayout(bytes);
    if (!layout)
        return false;
    // Reached only with a decoded layout; any earlier failure returns false with the manager
    // untouched.
    manager.SetLayout(*layout);
    return true;
}

void AfxSavePaneState(const std::string& paneKeyPath, const std::string& basePaneKeyPath, CBasePane& pane)
{
    if (pane.m_hWnd == nullptr)
        return;
    CDockingManager* pManager = ManagerOf(pane);
    // The docking record is written only for a docking pane whose frame has a manager. The
    // visibility below is written for every bar with a window.
    if (dynamic_cast<CPane*>(&pane) != nullptr && pManager != nullptr) {
        CSettingsStore store(false, false);
        if (store.CreateKey(paneKeyPath.c_str())) {
            const core::DockedPaneRecord recent = pManager->GetRecentDocked(&pane);
            RECT window{};
            GetWindowRect(pane.m_hWnd, &window);
            store.Write("ID", static_cast<int>(pane.GetDlgCtrlID()));
            store.Write("RecentFrameAlignment", static_cast<int>(AfxAlignmentOfEdge(recent.edge)));
            store.Write("RecentRowIndex", static_cast<int>(recent.nRow));
            store.Write("IsFloating", pManager->IsFloating(&pane) ? 1 : 0);
            store.Write("MRUWidth", static_cast<int>(window.right - window.left));
            store.Write("PinState", 0);
            // The floating rectangle is in screen coordinates; the docked one is in the frame's
            // client coordinates, as GetRecentDockedRect gives it.
            store.Write("RectRecentFloat", pManager->GetRecentFloatRect(&pane));
            store.Write("RectRecentDocked", pManager->GetRecentDockedRect(&pane));
        }
    }
    CSettingsStore store(false, false);
    if (store.CreateKey(basePaneKeyPath.c_str()))
        store.Write("IsVisible", pane.IsVisible() ? 1 : 0);
}

void AfxLoadPaneState(const std::string& paneKeyPath, const std::string& basePaneKeyPath, CBasePane& pane)
{
    if (pane.m_hWnd == nullptr)
        return;
    CDockingManager* pManager = ManagerOf(pane);
    if (dynamic_cast<CPane*>(&pane) != nullptr && pManager != nullptr) {
        CSettingsStore store(false, true);
        if (store.Open(paneKeyPath.c_str())) {
            int id = 0;
            int alignment = 0;
            int row = -1;
            // Only a key that names this bar, with an edge and a row that exist, says anything.
            if (store.Read("ID", id) && id == static_cast<int>(pane.GetDlgCtrlID()) &&
                store.Read("RecentFrameAlignment", alignment) && store.Read("RecentRowIndex", row) && row >= 0 &&
                row < core::kMostDockRows) {
                // The alignment must name an edge and carry no bits outside CBRS_ALIGN_ANY;
                // otherwise the docked place is dropped. The floating rectangle below is still
                // read.
                if (const auto edge = AfxEdgeOfAlignment(static_cast<DWORD>(alignment));
                    edge && (static_cast<DWORD>(alignment) & ~CBRS_ALIGN_ANY) == 0) {
                    pManager->SetRecentDocked(&pane, core::DockedPaneRecord{static_cast<uint16_t>(id), *edge,
                                                                           static_cast<uint16_t>(row), 0});
                }
                RECT floatRect{};
                // A rectangle that passes is also brought onto a work area by SetRecentFloatRect.
                if (store.Read("RectRecentFloat", floatRect) && IsPlausible(floatRect))
                    pManager->SetRecentFloatRect(&pane, floatRect);
            }
        }
    }
    CSettingsStore store(false, true);
    int visible = 1;
    // Visibility changes only when the value is read; a missing key leaves the bar as it is.
    if (store.Open(basePaneKeyPath.c_str()) && store.Read("IsVisible", visible)) {
        // The menu bar always comes back: with every bar hidden, its View menu and the bar
        // menu are the way to show them again.
        const bool bMenuBar = dynamic_cast<CMFCMenuBar*>(&pane) != nullptr;
        pane.ShowPane(visible != 0 || bMenuBar, false, false);
    }
}
