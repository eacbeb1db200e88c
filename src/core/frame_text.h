// Texts the main frame shows: which string the status bar's message pane shows for a
// highlighted menu item, and the main window's title.
#pragma once

#include <optional>
#include <string>

namespace core {

// What is highlighted in a menu, as the menu-selection notice describes it.
struct MenuHighlight {
    unsigned id = 0;          // the item's command, or its position for a popup
    bool isPopup = false;     // the item opens a submenu
    bool isSeparator = false;
    bool menuClosed = false;  // the menus were closed
};

// The number of the string whose status prompt the message pane shows: the command itself, a
// system-menu prompt (61184 + (id - 61440) / 16 for 61440..61935), "Activate this window"
// (61215) for document-window list items (65280 and up), the print-preview Close prompt
// (61445) while previewing, the idle text (57345) when the menus close; 0 for an empty text
// (popups and separators).
unsigned PromptStringForMenuItem(const MenuHighlight& item, bool inPrintPreview);

// The main window's title: the active document's title (with ":n" when it has several
// windows), " - " and the application title; or the active document window's own caption;
// or the application title alone.
struct MainTitleInput {
    std::string appTitle;                // "Tessaro Editor"
    bool hasActiveWindow = false;        // a document window is active
    bool activeWindowMaximized = false;
    std::optional<std::string> documentTitle;  // the document found for the active window
    int windowCount = 1;                 // the document's windows
    int windowNumber = 0;                // the active window's number among them
    std::string activeWindowCaption;
    bool documentNameFirst = true;       // the prefix-title style
};
std::string MainFrameTitle(const MainTitleInput& input);

}  // namespace core
