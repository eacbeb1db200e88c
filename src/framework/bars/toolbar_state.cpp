#include "framework/bars/toolbar_state.h"

#include <vector>

#include "core/bar_state.h"
#include "framework/bars/toolbar.h"
#include "framework/settings/settings_store.h"

bool AfxSaveToolbarState(const std::string& keyPath, const CMFCToolBar& toolbar)
{
    if (toolbar.m_hWnd == nullptr)
        return false;
    CSettingsStore store(false, false);
    if (!store.CreateKey(keyPath.c_str()))
        return false;
    const std::vector<uint8_t> bytes = core::EncodeToolbarButtons(toolbar.GetButtonRecords());
    return store.Write("Name", toolbar.GetPaneName().c_str()) && store.Write("Buttons", bytes.data(), bytes.size());
}

bool AfxLoadToolbarState(const std::string& keyPath, CMFCToolBar& toolbar)
{
    CSettingsStore store(false, true);
    std::vector<uint8_t> bytes;
    if (toolbar.m_hWnd == nullptr || !store.Open(keyPath.c_str()) || !store.Read("Buttons", bytes))
        return false;
    const auto records = core::DecodeToolbarButtons(bytes);
    return records && toolbar.SetButtonRecords(*records);
}
