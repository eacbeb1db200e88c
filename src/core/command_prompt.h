// Prompt strings of commands: "status prompt\ntooltip", and the key label a tooltip shows.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace core {

struct CommandPrompt {
    std::string status;   // before the first newline, at most 255 characters
    std::string tooltip;  // after it
    bool hasTooltip = false;  // false when the string has no newline
};

CommandPrompt SplitCommandPrompt(std::string_view text);

// One entry of an accelerator table, as far as labels care.
struct AcceleratorKey {
    unsigned virtualKey = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    unsigned command = 0;
};

// "Ctrl+Z", "Shift+F6", "Alt+Backspace" ...
std::string KeyLabel(const AcceleratorKey& key);

// The label of the first entry bound to the command, or "" when none is.
std::string FirstKeyLabel(std::span<const AcceleratorKey> table, unsigned command);

// The tooltip with the command's key appended as " (key)", when it has one.
std::string TooltipWithKey(const std::string& tooltip, const std::string& keyLabel);

}  // namespace core
