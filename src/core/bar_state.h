// The saved state of bars, as bytes: a toolbar's button list and the docking layout of a frame.
// Both are framed records of our own (tag, version, length) and are checked field by field on
// read; anything damaged, truncated or foreign decodes to nothing, and the bar keeps its
// defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/window_placement.h"

namespace core {

// ---- Toolbar buttons ("Buttons" of a toolbar's key) ----

struct ToolbarButtonRecord {
    enum Flags : uint8_t {
        Separator = 0x01,
        CheckBox = 0x02,
        Hidden = 0x04,     // hidden by the user, still on the bar's list
        UserImage = 0x08,  // the image index is into the user images
        Popup = 0x10,      // a menu button: opens a popup, has a text and no command
        ShowText = 0x20,   // the button shows its text
        NoImage = 0x40,    // the button shows no image (text only)
    };
    static constexpr uint8_t kKnownFlags = Separator | CheckBox | Hidden | UserImage | Popup | ShowText | NoImage;

    uint16_t nID = 0;     // 0 for separators and popups, never 0 for a command button
    int32_t iImage = -1;  // -1: no image
    uint8_t flags = 0;
    std::string text;     // the user's own text for the button; empty: the command's

    bool operator==(const ToolbarButtonRecord&) const = default;
};

constexpr std::size_t kMostToolbarButtons = 512;
constexpr std::size_t kLongestButtonText = 255;
constexpr int32_t kMostButtonImages = 0xFFFF;

// A button list alone (the menus' saved items).
std::vector<uint8_t> EncodeToolbarButtons(std::span<const ToolbarButtonRecord> buttons);
// The buttons of either a button list or a whole toolbar state.
std::optional<std::vector<ToolbarButtonRecord>> DecodeToolbarButtons(std::span<const uint8_t> bytes);

// A toolbar's whole saved state: its buttons, whether every button shows its text ("Show text
// labels"), and the buttons its resource had when the state was saved (command ids, 0 for a
// separator), which tell at the next start whether the program's toolbar changed since. States
// saved as a button list alone decode with no labels and no resource buttons.
struct ToolbarState {
    std::vector<ToolbarButtonRecord> buttons;
    bool textLabels = false;
    std::optional<std::vector<uint16_t>> resourceButtons;  // none: not known (no resource, or an older state)

    bool operator==(const ToolbarState&) const = default;
};

std::vector<uint8_t> EncodeToolbarState(const ToolbarState& state);
std::optional<ToolbarState> DecodeToolbarState(std::span<const uint8_t> bytes);
// Whether a saved state was made from other resource buttons than `current`; false when the
// state does not know them.
bool ResourceButtonsDiffer(const ToolbarState& saved, std::span<const uint16_t> current);

// ---- Menus as the user arranged them ("Buttons" of a menu's key) ----

// One item of a menu tree, in pre-order: a popup's items follow it one level deeper. Depth 0 is
// the menu itself (the menu bar's popups, or a context menu's items).
struct MenuTreeRecord {
    uint8_t depth = 0;
    ToolbarButtonRecord item;

    bool operator==(const MenuTreeRecord&) const = default;
};

constexpr std::size_t kMostMenuTreeRecords = 1024;
// Depths run from 0 to kMostMenuDepth - 1.
constexpr uint8_t kMostMenuDepth = 8;

std::vector<uint8_t> EncodeMenuTree(std::span<const MenuTreeRecord> tree);
// A saved tree: the items of every level with their depths.
std::optional<std::vector<MenuTreeRecord>> DecodeMenuTree(std::span<const uint8_t> bytes);

// What a menu's key holds: a whole tree, or (as menus were saved before, and as an unedited menu
// bar menu still is) a list of its top-level records only, every one at depth 0.
struct SavedMenu {
    std::vector<MenuTreeRecord> records;
    bool withItems = false;  // a tree: the records hold the items of its popups too

    bool operator==(const SavedMenu&) const = default;
};
std::optional<SavedMenu> DecodeSavedMenu(std::span<const uint8_t> bytes);
// Whether records make a tree: depth 0 first, one level deeper only right after a popup, every
// popup named, within the bounds, every record a sound button.
bool IsMenuTree(std::span<const MenuTreeRecord> tree);

// ---- Docking layout ("DockingPaneAndPaneDividers" of the frame's docking-manager key) ----

enum class DockEdge : uint8_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// A pane docked in a row along an edge of the frame.
struct DockedPaneRecord {
    uint16_t nID = 0;
    DockEdge edge = DockEdge::Top;
    uint16_t nRow = 0;    // 0 is the row nearest the edge
    int32_t nOffset = 0;  // distance from the row's start, in pixels

    bool operator==(const DockedPaneRecord&) const = default;
};

// A pane floating in its own mini-frame, with the place it goes back to when docked again.
struct FloatingPaneRecord {
    uint16_t nID = 0;
    Rect rect;            // the mini-frame, in screen coordinates
    DockedPaneRecord lastDocked;

    bool operator==(const FloatingPaneRecord&) const = default;
};

struct DockingLayout {
    std::vector<DockedPaneRecord> docked;
    std::vector<FloatingPaneRecord> floating;

    bool operator==(const DockingLayout&) const = default;
};

constexpr std::size_t kMostDockingPanes = 64;
constexpr uint16_t kMostDockRows = 64;

std::vector<uint8_t> EncodeDockingLayout(const DockingLayout& layout);
// Also refuses a pane listed twice, an edge outside the four, and rectangles no screen could
// hold.
std::optional<DockingLayout> DecodeDockingLayout(std::span<const uint8_t> bytes);

// Whether a saved rectangle is one a window could have: ordered, not absurdly large, within
// coordinates any screen arrangement reaches.
bool IsPlausibleWindowRect(const Rect& rect);

// Where a saved bar or mini-frame goes so that the user can reach it: unchanged when enough of
// it lies on one of the monitors; otherwise moved (and shrunk when larger) into the work area.
// A rectangle that is not plausible comes back empty at the work area's corner.
Rect BringOntoWorkArea(const Rect& rect, std::span<const Rect> monitors, const Rect& workArea);

}  // namespace core
