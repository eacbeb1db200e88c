// Menus as the user arranged them, as trees of records: read from a menu, put back into one in
// place (the menu keeps its handle, as the frame and the menu bar hold it), and reset from the
// program's resource. What the program adds while it runs (the document windows of the Window
// menu, the recent files) is never part of the tree.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/bar_state.h"

// Item data of what is added to a menu each time it opens (the document windows at the end of
// the Window menu): left out of the arranged menu, and taken away before the next opening.
constexpr ULONG_PTR kRunTimeMenuItem = 0x544D5254;
// Item data of a context-menu item the user hid: it stays in the menu and is not shown.
constexpr ULONG_PTR kHiddenMenuItem = 0x544D4844;

// Whether the program knows a command (one a saved menu may name).
using MenuCommandTest = std::function<bool(UINT nID)>;

// A menu resource loaded for the caller, destroyed with the object.
class CResourceMenu {
public:
    explicit CResourceMenu(UINT nResId);
    ~CResourceMenu();
    CResourceMenu(CResourceMenu&& other) noexcept : m_hMenu(other.m_hMenu) { other.m_hMenu = nullptr; }
    CResourceMenu(const CResourceMenu&) = delete;
    CResourceMenu& operator=(const CResourceMenu&) = delete;
    CResourceMenu& operator=(CResourceMenu&&) = delete;

    HMENU Get() const { return m_hMenu; }
    // A context menu's resource: the items are those of its first popup.
    HMENU FirstPopup() const { return m_hMenu != nullptr ? GetSubMenu(m_hMenu, 0) : nullptr; }

private:
    HMENU m_hMenu = nullptr;
};

// hMenu's items in pre-order, the first at nDepth: separators, popups by their text, commands by
// id with their label (the text before the tab; the key shown is the one in force). A label the
// same command has in hResource is kept empty, so the program's own text comes back. Left out:
// items marked kRunTimeMenuItem, window-list commands, and every recent file after the first;
// the first (57616) is kept with an empty text. Items marked kHiddenMenuItem are flagged Hidden.
std::vector<core::MenuTreeRecord> AfxMenuTreeOf(HMENU hMenu, HMENU hResource = nullptr, uint8_t nDepth = 0);

// What to do with records the user hid.
enum class HiddenMenuItems { Keep, Skip };

// Replaces hMenu's items by the tree's, keeping the handle. Skipped, one record at a time: a
// command isCommand refuses (no test: every command is taken), a command with no text to show,
// hidden records when asked; a popup that is skipped takes its whole subtree with it. A command
// with an empty text takes the text of the same command in hResource (with its key), or the
// command's name. Returns the number of records skipped.
int AfxFillMenuFromTree(HMENU hMenu, std::span<const core::MenuTreeRecord> tree, HMENU hResource,
                        const MenuCommandTest& isCommand, HiddenMenuItems hidden);

// Replaces hMenu's items by copies of hSource's (submenus copied too), keeping the handle.
void AfxCopyMenuItems(HMENU hMenu, HMENU hSource);
// hMenu's items back to those of menu resource nResId (bFirstPopup: of its first popup, as for a
// context menu). False when the resource does not load; the items are then left as they are.
bool AfxResetMenuItems(HMENU hMenu, UINT nResId, bool bFirstPopup);
// Whether hMenu's arranged items differ from those of hResource.
bool AfxMenuDiffers(HMENU hMenu, HMENU hResource);

// Whether some item of hMenu or of its submenus is marked kHiddenMenuItem.
bool AfxHasHiddenMenuItems(HMENU hMenu);
// A new popup with hMenu's items less the hidden ones (submenus copied the same way); the
// caller destroys it.
HMENU AfxCreateShownCopy(HMENU hMenu);

// The test of a command the program knows: one with a prompt string, an item in one of menus,
// or a key in hOwnKeys. The menus must outlive the test.
MenuCommandTest AfxMakeCommandTest(std::vector<HMENU> menus, HACCEL hOwnKeys);
