// The status bar's text for a highlighted menu item, and the main window's title.
#include <gtest/gtest.h>

#include "core/frame_text.h"

namespace {

using core::MenuHighlight;
using core::PromptStringForMenuItem;

// MenuHighlight is filled in order: the id, then flags that the cases use for a popup, a separator
// and the menus closing.
struct PromptCase {
    MenuHighlight item;
    bool inPreview;
    unsigned expected;
    const char* what;
};

TEST(FrameText, HighlightedMenuItemsShowTheirPromptStrings)
{
    // System ids from 61440 map in steps of 16 onto prompts counted up from 61184: 61728 is 18
    // steps on, giving 61202, and 61935 is 30 steps, giving 61214, while 61936 lies past them and
    // keeps its own id. Ids from 65280 share 61215, and in preview Close uses 61445 instead.
    const PromptCase cases[] = {
        {{57601}, false, 57601, "a command shows its own prompt"},
        {{131}, false, 131, "Windows... shows string 131 itself"},
        {{2, true}, false, 0, "a popup shows nothing"},
        {{0, false, true}, false, 0, "a separator shows nothing"},
        {{0, false, false, true}, false, 57345, "closing the menus shows the idle text"},
        {{61440}, false, 61184, "size"},
        {{61456}, false, 61185, "move"},
        {{61472}, false, 61186, "minimize"},
        {{61488}, false, 61187, "maximize"},
        {{61504}, false, 61188, "next window"},
        {{61520}, false, 61189, "previous window"},
        {{61536}, false, 61190, "close"},
        {{61728}, false, 61202, "restore"},
        {{61744}, false, 61203, "task list"},
        {{61455}, false, 61184, "sixteen ids share a prompt"},
        {{61935}, false, 61214, "the last system command"},
        {{61936}, false, 61936, "past the system commands: its own string"},
        {{65280}, false, 61215, "the first document-window item"},
        {{65289}, false, 61215, "a later document-window item"},
        {{61536}, true, 61445, "Close while previewing"},
        {{61440}, true, 61184, "other system items while previewing"},
    };
    for (const PromptCase& c : cases)
        EXPECT_EQ(PromptStringForMenuItem(c.item, c.inPreview), c.expected) << c.what;
}

TEST(FrameText, TitleFollowsTheActiveDocumentWindow)
{
    // Only the app title is set, so there is no active window and the title is the app title
    // alone.
    core::MainTitleInput none;
    none.appTitle = "Tessaro Editor";
    EXPECT_EQ(core::MainFrameTitle(none), "Tessaro Editor");

    core::MainTitleInput one = none;
    one.hasActiveWindow = true;
    one.documentTitle = "Tessaro1";
    one.activeWindowCaption = "Tessaro1";
    EXPECT_EQ(core::MainFrameTitle(one), "Tessaro1 - Tessaro Editor");

    // The active window's caption, not the document title, is shown, so its ':2' suffix reaches
    // the main title.
    core::MainTitleInput second = one;
    second.windowCount = 2;
    second.windowNumber = 2;
    second.activeWindowCaption = "Tessaro1:2";
    EXPECT_EQ(core::MainFrameTitle(second), "Tessaro1:2 - Tessaro Editor");

    core::MainTitleInput maximized = one;
    // A maximized active window leaves only the app title.
    maximized.activeWindowMaximized = true;
    EXPECT_EQ(core::MainFrameTitle(maximized), "Tessaro Editor");

    // Without a document title the caption alone is used; an empty caption leaves just the app
    // title.
    core::MainTitleInput noDocument = none;
    noDocument.hasActiveWindow = true;
    noDocument.activeWindowCaption = "Loose window";
    EXPECT_EQ(core::MainFrameTitle(noDocument), "Loose window - Tessaro Editor");
    noDocument.activeWindowCaption.clear();
    EXPECT_EQ(core::MainFrameTitle(noDocument), "Tessaro Editor");

    core::MainTitleInput appFirst = one;
    // The app title comes first, still joined by ' - '.
    appFirst.documentNameFirst = false;
    EXPECT_EQ(core::MainFrameTitle(appFirst), "Tessaro Editor - Tessaro1");
}

}  // namespace
