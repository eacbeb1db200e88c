/*
 * Works out the two texts the main frame shows from plain inputs: the string number of a
 * highlighted menu item's status prompt, and the main window's title. Both functions are pure and
 * share no state.
 */
#include "core/frame_text.h"

namespace core {

namespace {
constexpr unsigned kFirstSystemCommand = 61440;  // size
constexpr unsigned kLastSystemCommand = 61935;
constexpr unsigned kSystemPromptBase = 61184;
constexpr unsigned kSystemClose = 61536;
constexpr unsigned kFirstWindowListItem = 65280;
constexpr unsigned kActivateThisWindow = 61215;
constexpr unsigned kPreviewClosePrompt = 61445;
constexpr unsigned kIdleMessage = 57345;
}  // namespace

unsigned PromptStringForMenuItem(const MenuHighlight& item, bool inPrintPreview)
{
    // The order of the tests matters: a close notice wins over any id, and popups, separators and
    // id 0 give 0 before any range is tested.
    if (item.menuClosed)
        return kIdleMessage;
    if (item.isPopup || item.isSeparator || item.id == 0)
        return 0;
    if (item.id == kSystemClose && inPrintPreview)
        return kPreviewClosePrompt;
    if (item.id >= kFirstSystemCommand && item.id <= kLastSystemCommand)
        return kSystemPromptBase + (item.id - kFirstSystemCommand) / 16;
    if (item.id >= kFirstWindowListItem)
        return kActivateThisWindow;
    return item.id;
}

std::string MainFrameTitle(const MainTitleInput& input)
{
    if (!input.hasActiveWindow || input.activeWindowMaximized)
        return input.appTitle;
    std::string name;
    if (input.documentTitle) {
        name = *input.documentTitle;
        // ":n" is added only when the document has several windows and the active one is numbered:
        // "Notes" with two windows, as window 2, gives "Notes:2".
        if (input.windowCount > 1 && input.windowNumber > 0)
            name += ":" + std::to_string(input.windowNumber);
    } else {
        name = input.activeWindowCaption;
    }
    // An empty name or an empty application title leaves out the " - " separator, so it never
    // dangles.
    if (name.empty())
        return input.appTitle;
    if (input.appTitle.empty())
        return name;
    return input.documentNameFirst ? name + " - " + input.appTitle : input.appTitle + " - " + name;
}

}  // namespace core
