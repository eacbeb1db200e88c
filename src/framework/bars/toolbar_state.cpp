/*
 * Saves and restores toolbar customizations, menu layouts and the global bar options through
 * CSettingsStore keys, turning each into bytes with the core encoders and back. Saving functions
 * create their key and report whether every write succeeded. Loading functions open an existing
 * key and leave the current state as it is when a value is missing or does not decode. A toolbar
 * or menu is stored as a "Name" value and a "Buttons" value under its own key. Options and usage
 * counts go under one key, and per-command image data under another. AfxSaveUserImages writes the
 * shared user image strip back to the file it was loaded from.
 */
#include "framework/bars/toolbar_state.h"

#include <vector>

#include "core/bar_state.h"
#include "core/command_state.h"
#include "framework/bars/toolbar.h"
#include "framework/customize/command_catalogue.h"
#include "framework/settings/settings_store.h"

// Needs a created window. Resource buttons are stored only for bars made from a resource, so a
// later load can tell whether that resource's buttons changed.
bool AfxSaveToolbarState(const std::string& keyPath, const CMFCToolBar& toolbar)
{
    if (toolbar.m_hWnd == nullptr)
        return false;
    CSettingsStore store(false, false);
    if (!store.CreateKey(keyPath.c_str()))
        return false;
    core::ToolbarState state;
    state.buttons = toolbar.GetButtonRecords();
    state.textLabels = toolbar.HasTextLabels();
    if (toolbar.GetResourceID() != 0)
        state.resourceButtons = toolbar.GetResourceButtons();
    const std::vector<uint8_t> bytes = core::EncodeToolbarState(state);
    // Buttons is written only if Name was written; either failure gives false.
    return store.Write("Name", toolbar.GetPaneName().c_str()) && store.Write("Buttons", bytes.data(), bytes.size());
}

// Returns false without changing the bar when the key or value is missing, when decoding fails or
// when SetButtonRecords refuses. *pResourceChanged is only ever set to true, never cleared, so the
// caller sets its starting value.
bool AfxLoadToolbarState(const std::string& keyPath, CMFCToolBar& toolbar, bool* pResourceChanged)
{
    CSettingsStore store(false, true);
    std::vector<uint8_t> bytes;
    if (toolbar.m_hWnd == nullptr || !store.Open(keyPath.c_str()) || !store.Read("Buttons", bytes))
        return false;
    const auto state = core::DecodeToolbarState(bytes);
    if (!state || !toolbar.SetButtonRecords(state->buttons))
        return false;
    toolbar.SetTextLabels(state->textLabels);
    if (pResourceChanged != nullptr && toolbar.GetResourceID() != 0 &&
        core::ResourceButtonsDiffer(*state, toolbar.GetResourceButtons()))
        *pResourceChanged = true;
    return true;
}

void AfxResetToolbarImages()
{
    // Every toolbar that exists right now resets its images.
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        pBar->ResetImages();
}

bool AfxSaveToolbarParameters(const std::string& parametersKeyPath, const std::string& commandsKeyPath)
{
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    bool bSaved = true;
    CSettingsStore parameters(false, false);
    if (parameters.CreateKey(parametersKeyPath.c_str())) {
        for (const core::NamedOption& option : core::SaveBarOptions(catalogue.Options()))
            bSaved = parameters.Write(option.name.c_str(), option.value) && bSaved;
        const std::vector<uint8_t> usage =
            core::EncodeCommandMap(core::CommandMapKind::UsageCounts, catalogue.GetUsage().Counts());
        bSaved = parameters.Write("CommandsUsage", usage.data(), usage.size()) && bSaved;
    } else {
        bSaved = false;
    }
    CSettingsStore commands(false, false);
    if (commands.CreateKey(commandsKeyPath.c_str())) {
        const std::vector<uint8_t> withoutImages = core::EncodeCommandSet(catalogue.CommandsWithoutImages());
        const std::vector<uint8_t> userImages =
            core::EncodeCommandMap(core::CommandMapKind::MenuUserImages, catalogue.MenuUserImages());
        bSaved = commands.Write("CommandsWithoutImages", withoutImages.data(), withoutImages.size()) && bSaved;
        bSaved = commands.Write("MenuUserImages", userImages.data(), userImages.size()) && bSaved;
    } else {
        bSaved = false;
    }
    return bSaved;
}

void AfxLoadToolbarParameters(const std::string& parametersKeyPath, const std::string& commandsKeyPath)
{
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    CSettingsStore parameters(false, true);
    if (parameters.Open(parametersKeyPath.c_str())) {
        // Each option on its own: a damaged one keeps its value, the others still load.
        for (const core::NamedOption& option : core::SaveBarOptions(core::BarOptions{})) {
            int value = 0;
            if (parameters.Read(option.name.c_str(), value))
                core::ApplyBarOption(catalogue.Options(), option.name, value);
        }
        std::vector<uint8_t> bytes;
        if (parameters.Read("CommandsUsage", bytes)) {
            // Decoded counts replace the whole usage table; a value that does not decode keeps the
            // current one.
            if (auto usage = core::DecodeCommandMap(core::CommandMapKind::UsageCounts, bytes))
                catalogue.GetUsage() = core::CommandUsage(*usage);
        }
    }
    CSettingsStore commands(false, true);
    if (commands.Open(commandsKeyPath.c_str())) {
        std::vector<uint8_t> bytes;
        if (commands.Read("CommandsWithoutImages", bytes)) {
            if (auto withoutImages = core::DecodeCommandSet(bytes))
                catalogue.CommandsWithoutImages() = std::move(*withoutImages);
        }
        if (commands.Read("MenuUserImages", bytes)) {
            if (auto userImages = core::DecodeCommandMap(core::CommandMapKind::MenuUserImages, bytes))
                catalogue.MenuUserImages() = std::move(*userImages);
        }
    }
}

bool AfxSaveMenuState(const std::string& keyPath, const std::string& name, const core::SavedMenu& menu)
{
    CSettingsStore store(false, false);
    if (!store.CreateKey(keyPath.c_str()))
        return false;
    std::vector<uint8_t> bytes;
    // With items, the whole menu tree is stored; without, only each record's top-level item, as a
    // list of toolbar buttons.
    if (menu.withItems) {
        bytes = core::EncodeMenuTree(menu.records);
    } else {
        std::vector<core::ToolbarButtonRecord> top;
        for (const core::MenuTreeRecord& record : menu.records)
            top.push_back(record.item);
        bytes = core::EncodeToolbarButtons(top);
    }
    return store.Write("Name", name.c_str()) && store.Write("Buttons", bytes.data(), bytes.size());
}

std::optional<core::SavedMenu> AfxLoadMenuState(const std::string& keyPath)
{
    CSettingsStore store(false, true);
    std::vector<uint8_t> bytes;
    if (!store.Open(keyPath.c_str()) || !store.Read("Buttons", bytes))
        return std::nullopt;
    return core::DecodeSavedMenu(bytes);
}

bool AfxSavePopupMenuPaneState(const std::string& paneKeyPath, const std::string& basePaneKeyPath)
{
    const RECT none{};
    CSettingsStore pane(false, false);
    // Writes a pane record with every field 0 and empty rectangles, and marks the base pane not
    // visible. The base key is written even when the pane record failed.
    bool bSaved = pane.CreateKey(paneKeyPath.c_str()) && pane.Write("ID", 0) &&
                  pane.Write("RecentFrameAlignment", 0) && pane.Write("RecentRowIndex", 0) &&
                  pane.Write("IsFloating", 0) && pane.Write("MRUWidth", 0) && pane.Write("PinState", 0) &&
                  pane.Write("RectRecentFloat", none) && pane.Write("RectRecentDocked", none);
    CSettingsStore basePane(false, false);
    return basePane.CreateKey(basePaneKeyPath.c_str()) && basePane.Write("IsVisible", 0) && bSaved;
}

bool AfxSaveUserImages()
{
    CMFCToolBarImages* pImages = CMFCCommandCatalogue::Get().GetUserImages();
    // Does nothing and returns false when there are no user images, nothing was edited, or the
    // images have no file. The modified flag is cleared only after a successful save, so a failed
    // save leaves them marked modified.
    if (pImages == nullptr || !pImages->IsModified() || pImages->GetFileName().empty())
        return false;
    if (!pImages->SaveToFile(pImages->GetFileName().c_str()))
        return false;
    pImages->SetModified(false);
    return true;
}
