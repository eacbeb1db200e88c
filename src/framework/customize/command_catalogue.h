// The command catalogue: what the program knows of each command beyond its handlers, in one
// place for toolbars, menus, the customization dialog and the keyboard page. A command's image
// (from the toolbar bitmaps), its name and category (from the frame's menus), how often it was
// used, whether its menu item shows no image; the basic commands of personalized menus; the
// options every bar shares; and whether the program is being customized now.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/customize_state.h"
#include "core/personalized_menus.h"
#include "framework/bars/toolbar_images.h"

class CMFCCommandCatalogue {
public:
    // The one catalogue of the process.
    static CMFCCommandCatalogue& Get();

    // ---- Images ----
    // Every toolbar bitmap loaded, one strip; the image of each command that has one.
    CMFCToolBarImages& GetImages() { return m_images; }
    int GetCmdImage(UINT nID) const;
    // The first image given to a command is the one it keeps.
    void SetCmdImage(UINT nID, int iImage);
    // Where the images of a toolbar bitmap start in the strip, once loaded; -1 before.
    int GetBitmapStart(UINT nBitmapID) const;
    void SetBitmapStart(UINT nBitmapID, int iFirst) { m_bitmapStarts[nBitmapID] = iFirst; }
    // The user images (".\UserImages.bmp"), when loaded; the catalogue does not own them.
    void SetUserImages(CMFCToolBarImages* pUserImages) { m_pUserImages = pUserImages; }
    CMFCToolBarImages* GetUserImages() const { return m_pUserImages; }

    // ---- Names and categories ----
    struct Category {
        std::string name;
        std::vector<UINT> commands;  // in menu order, each once
    };
    // Categories from the top-level popups of the menus (by their texts without "&"; a popup of
    // the same name in a later menu adds its new commands), commands named by their item texts.
    // Placeholders (itemPlaceholder) and the numbered, system and window-list commands are left
    // out. Called again, it starts afresh.
    void BuildCategories(const std::vector<HMENU>& menus, UINT nPlaceholderID = 0);
    const std::vector<Category>& GetCategories() const { return m_categories; }
    // Every command of every category, by name.
    std::vector<UINT> GetAllCommands() const;
    // The commands under entry `nIndex` of a list of categories as the Customize pages show it:
    // the categories in order, then "All Commands"; nothing past those.
    std::vector<UINT> GetCommandsOfListedCategory(int nIndex) const;
    // A command's name as its menu item gives it ("Save &As..." gives "Save As..."); else the
    // tooltip of its prompt string; else "".
    std::string GetCommandName(UINT nID) const;
    // The text a menu item of the command shows ("Save &As...", the key left out): as a menu
    // item of it gives it, else its name.
    std::string GetCommandMenuText(UINT nID) const;

    // ---- Personalized menus ----
    void SetBasicCommands(const std::vector<UINT>& commands) { m_basicCommands = commands; }
    const std::vector<UINT>& GetBasicCommands() const { return m_basicCommands; }
    bool IsBasicCommand(UINT nID) const;
    core::CommandUsage& GetUsage() { return m_usage; }
    // Counts a command carried out from a menu, a button or a key (not in customization mode).
    void AddUsage(UINT nID) { m_usage.AddUse(nID, m_bCustomizeMode); }
    // Whether a menu item is hidden now as rarely used.
    bool IsRarelyUsed(UINT nID) const;

    // ---- Per-command image choices ("CommandManager") ----
    std::set<uint16_t>& CommandsWithoutImages() { return m_commandsWithoutImages; }
    std::map<uint16_t, int32_t>& MenuUserImages() { return m_menuUserImages; }

    // ---- Options and modes ----
    core::BarOptions& Options() { return m_options; }
    // Alt+drag of toolbar buttons.
    void EnableQuickCustomization(bool bEnable) { m_bQuickCustomization = bEnable; }
    bool IsQuickCustomizationEnabled() const { return m_bQuickCustomization; }
    // Alt as the frame saw it go down and up. Under Wine the key state read back can lose an Alt
    // that is still held (it is synchronized with the X server's keyboard when the mouse is
    // pressed), while the key messages themselves keep their order.
    void SetAltHeld(bool bHeld) { m_bAltHeld = bHeld; }
    bool IsAltHeld() const { return m_bAltHeld; }
    // While the customization dialog is open: commands are not carried out, buttons are moved.
    void SetCustomizeMode(bool bOn) { m_bCustomizeMode = bOn; }
    bool IsCustomizeMode() const { return m_bCustomizeMode; }

    // Back to a fresh start (tests).
    void Reset();

private:
    CMFCCommandCatalogue() = default;

    CMFCToolBarImages m_images;
    std::map<UINT, int> m_cmdImages;
    std::map<UINT, int> m_bitmapStarts;
    CMFCToolBarImages* m_pUserImages = nullptr;
    std::vector<Category> m_categories;
    std::map<UINT, std::string> m_names;
    std::map<UINT, std::string> m_menuTexts;
    std::vector<UINT> m_basicCommands;
    core::CommandUsage m_usage;
    std::set<uint16_t> m_commandsWithoutImages;
    std::map<uint16_t, int32_t> m_menuUserImages;
    core::BarOptions m_options;
    bool m_bQuickCustomization = false;
    bool m_bAltHeld = false;
    bool m_bCustomizeMode = false;
};
