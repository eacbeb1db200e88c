// A toolbar's key of the saved workspace ("MFCToolBar-%d"): its title ("Name") and its buttons
// as customized ("Buttons", our own checked record, which also holds "Show text labels"). Damaged or foreign buttons are skipped and
// the bar keeps the buttons it has.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bar_state.h"

class CMFCToolBar;

// With the buttons go "Show text labels" and the buttons of the bar's resource, so that the next
// start can tell whether the program's toolbar changed since.
bool AfxSaveToolbarState(const std::string& keyPath, const CMFCToolBar& toolbar);
// True when saved buttons were found and taken (with the bar's text labels). *pResourceChanged
// is set when the state was saved from other resource buttons than the bar has now.
bool AfxLoadToolbarState(const std::string& keyPath, CMFCToolBar& toolbar, bool* pResourceChanged = nullptr);
// Every toolbar's buttons take their commands' resource images again (after a change of the
// program's toolbars, whose old image numbers mean other pictures now).
void AfxResetToolbarImages();

// The options every bar shares ("MFCToolBarParameters": "Tooltips", "ShortcutKeys", "LargeIcons",
// "MenuAnimation", "RecentlyUsedMenus", "MenuShadows", "ShowAllMenusAfterDelay", and the usage
// counts "CommandsUsage") and the command images ("CommandManager": "CommandsWithoutImages",
// "MenuUserImages"). On load a value missing, out of range or damaged leaves its option as it is.
bool AfxSaveToolbarParameters(const std::string& parametersKeyPath, const std::string& commandsKeyPath);
void AfxLoadToolbarParameters(const std::string& parametersKeyPath, const std::string& commandsKeyPath);

// A menu's state kept with a bar's keys (the menu bar's menus, the context menus) under the
// toolbar form of key, with the bar's title as "Name": as a tree of its items, or as a list of its
// popups alone (a menu bar menu whose items are the program's own).
bool AfxSaveMenuState(const std::string& keyPath, const std::string& name, const core::SavedMenu& menu);
// The saved state, or nothing when the key is missing or its "Buttons" do not decode.
std::optional<core::SavedMenu> AfxLoadMenuState(const std::string& keyPath);
// The pane keys of a menu that is never docked (a context menu): number 0, no edge, no places,
// not visible.
bool AfxSavePopupMenuPaneState(const std::string& paneKeyPath, const std::string& basePaneKeyPath);

// The user images, when they were loaded from a file and have been edited or added to since:
// written back to that file (see CMFCToolBarImages::SaveToFile). Unchanged images are not
// written; a file that cannot be replaced keeps its old images, without a message. True when
// written.
bool AfxSaveUserImages();
