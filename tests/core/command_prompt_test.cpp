/*
 * Tests for how a command's prompt text becomes status-bar text and a tooltip, and how a key bound
 * to the command is named and shown in that tooltip. SplitCommandPrompt splits at the first
 * newline and cuts the status part to 255 characters. FirstKeyLabel names the first accelerator
 * entry for a command, and TooltipWithKey puts that label in parentheses only when one was found.
 */
#include "core/command_prompt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;

TEST(CommandPrompt, SplitsAtTheFirstNewline)
{
    // Only the first newline splits, so "a\nb\nc" keeps "b\nc" as the tooltip. hasTooltip follows
    // whether a newline was present, not whether the tooltip is empty: "\nTip only" has one with
    // an empty status, and "" has none.
    const struct {
        const char* text;
        const char* status;
        const char* tooltip;
        bool hasTooltip;
    } cases[] = {
        {"Create a new document\nNew", "Create a new document", "New", true},
        {"Repeat the last action\nRepeat", "Repeat the last action", "Repeat", true},
        {"&Windows...", "&Windows...", "", false},
        {"", "", "", false},
        {"\nTip only", "", "Tip only", true},
        {"a\nb\nc", "a", "b\nc", true},
    };
    for (const auto& c : cases) {
        const CommandPrompt prompt = SplitCommandPrompt(c.text);
        EXPECT_EQ(prompt.status, c.status) << c.text;
        EXPECT_EQ(prompt.tooltip, c.tooltip) << c.text;
        EXPECT_EQ(prompt.hasTooltip, c.hasTooltip) << c.text;
    }
}

TEST(CommandPrompt, StatusPromptIsCutAt255Characters)
{
    // 300 characters before the newline become the first 255. The tooltip after the newline is not
    // shortened.
    const std::string longStatus(300, 's');
    const CommandPrompt prompt = SplitCommandPrompt(longStatus + "\ntip");
    EXPECT_EQ(prompt.status, longStatus.substr(0, 255));
    EXPECT_EQ(prompt.tooltip, "tip");
}

TEST(CommandPrompt, TooltipShowsTheFirstKeyBoundToTheCommand)
{
    // The entry fields are key, Ctrl, Shift, Alt and command, which is why {0x08, false, false,
    // true} reads as Alt+Backspace.
    const std::vector<AcceleratorKey> table = {
        {'Z', true, false, false, 57643},    // Ctrl+Z undo
        {0x08, false, false, true, 57643},   // Alt+Backspace undo
        {0x2E, false, true, false, 57635},   // Shift+Delete cut
        {'X', true, false, false, 57635},    // Ctrl+X cut, stored after Shift+Delete here
        {0x72, false, false, false, 57640},  // F3
        {0x75, false, true, false, 57681},   // Shift+F6
    };
    EXPECT_EQ(TooltipWithKey("Undo", FirstKeyLabel(table, 57643)), "Undo (Ctrl+Z)");
    // "First" means first in table order, not a preference for Ctrl: Shift+Delete comes before
    // Ctrl+X, so it is the one shown.
    EXPECT_EQ(TooltipWithKey("Cut", FirstKeyLabel(table, 57635)), "Cut (Shift+Del)");
    EXPECT_EQ(TooltipWithKey("Find Next", FirstKeyLabel(table, 57640)), "Find Next (F3)");
    EXPECT_EQ(FirstKeyLabel(table, 57681), "Shift+F6");
    // 57601 has no entry, so the label is empty and the tooltip comes back unchanged.
    EXPECT_EQ(TooltipWithKey("Open", FirstKeyLabel(table, 57601)), "Open") << "no key, no parentheses";
}

TEST(CommandPrompt, KeyLabelsNameModifiersInOrder)
{
    EXPECT_EQ(KeyLabel({'S', true, true, true, 0}), "Ctrl+Shift+Alt+S");
    // Named keys take short labels such as "Ins" and "Del", while letter and digit keys print as
    // their character.
    EXPECT_EQ(KeyLabel({0x2D, true, false, false, 0}), "Ctrl+Ins");
    EXPECT_EQ(KeyLabel({'7', false, false, false, 0}), "7");
}
