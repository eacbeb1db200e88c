// Status prompts and tooltips as the status bar and the toolbar take them from the program's
// strings and keys.
#include "framework/cmd/command_prompts.h"
#include "program_fixture.h"
#include "res/resource.h"

namespace {

TEST(CommandPrompts, TooltipsCarryTheFirstKeyOfTheirCommand)
{
    HACCEL hAccel = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(hAccel, nullptr);
    const struct {
        UINT nID;
        const char* tooltip;
    } cases[] = {
        {ID_EDIT_UNDO, "Undo (Ctrl+Z)"},  // not Alt+Backspace, its second key
        {ID_EDIT_CUT, "Cut (Ctrl+X)"},
        {ID_FILE_NEW, "New (Ctrl+N)"},
        {ID_EDIT_REPEAT, "Repeat (F3)"},
        {ID_FILE_SAVE_AS, "Save As"},  // no key
        {ID_APP_ABOUT, "About"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxCommandTooltip(c.nID, hAccel), c.tooltip) << c.nID;
    EXPECT_EQ(AfxCommandTooltip(ID_EDIT_UNDO, hAccel, false), "Undo");
}

TEST(CommandPrompts, StatusPromptsAreTheTextBeforeTheNewline)
{
    const struct {
        UINT nID;
        const char* status;
        bool hasTooltip;
    } cases[] = {
        {ID_EDIT_REPEAT, "Repeat the last action", true},
        {ID_FILE_MRU_FILE1, "Open this document", false},
        {ID_FILE_NEW, "Create a new document", true},
        {1, "", false},  // a command without a string
    };
    for (const auto& c : cases) {
        const core::CommandPrompt prompt = AfxLoadCommandPrompt(c.nID);
        EXPECT_EQ(prompt.status, c.status) << c.nID;
        EXPECT_EQ(prompt.hasTooltip, c.hasTooltip) << c.nID;
    }
    EXPECT_EQ(AfxCommandTooltip(ID_FILE_MRU_FILE1, nullptr), "") << "no newline, no tooltip";
}

}  // namespace
