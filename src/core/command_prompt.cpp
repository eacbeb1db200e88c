/*
 * Builds the texts a command shows. SplitCommandPrompt cuts a prompt string at its first newline
 * into status text and tooltip, KeyLabel names an accelerator, FirstKeyLabel finds the first
 * accelerator for a command, and TooltipWithKey appends such a label to a tooltip. The functions
 * keep no state between calls.
 */
#include "core/command_prompt.h"

#include <algorithm>

namespace core {

namespace {

constexpr size_t kMaxStatusPrompt = 255;

// Virtual-key codes of the keys that have names of their own.
struct NamedKey {
    unsigned virtualKey;
    const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},    {0x0D, "Enter"},   {0x1B, "Esc"},   {0x20, "Space"},
    {0x21, "PgUp"},      {0x22, "PgDn"},   {0x23, "End"},     {0x24, "Home"},  {0x25, "Left"},
    {0x26, "Up"},        {0x27, "Right"},  {0x28, "Down"},    {0x2D, "Ins"},   {0x2E, "Del"},
};

std::string KeyName(unsigned vk)
{
    // Digit and letter keys have codes equal to their ASCII characters, so the code itself is the
    // name.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string(1, static_cast<char>(vk));
    // For example 0x75 gives "F6".
    if (vk >= 0x70 && vk <= 0x87)  // F1..F24
        return "F" + std::to_string(vk - 0x70 + 1);
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == vk)
            return key.name;
    }
    // Any other code shows as its decimal number, e.g. 186 gives "#186".
    return "#" + std::to_string(vk);
}

}  // namespace

CommandPrompt SplitCommandPrompt(std::string_view text)
{
    CommandPrompt prompt;
    const size_t newline = text.find('\n');
    // npos is larger than 255, so the cap applies with or without a newline: 300 characters with
    // no newline give a 255-character status and no tooltip.
    prompt.status = std::string(text.substr(0, std::min(newline, kMaxStatusPrompt)));
    if (newline != std::string_view::npos) {
        // Everything after the first newline, later newlines included, is tooltip; a trailing
        // newline gives an empty tooltip with hasTooltip still true.
        prompt.tooltip = std::string(text.substr(newline + 1));
        prompt.hasTooltip = true;
    }
    return prompt;
}

std::string KeyLabel(const AcceleratorKey& key)
{
    std::string label;
    // Modifiers always appear in the order Ctrl, Shift, Alt.
    if (key.ctrl)
        label += "Ctrl+";
    if (key.shift)
        label += "Shift+";
    if (key.alt)
        label += "Alt+";
    return label + KeyName(key.virtualKey);
}

std::string FirstKeyLabel(std::span<const AcceleratorKey> table, unsigned command)
{
    // When several entries bind the command, table order decides which label is shown.
    for (const AcceleratorKey& key : table) {
        if (key.command == command)
            return KeyLabel(key);
    }
    return {};
}

std::string TooltipWithKey(const std::string& tooltip, const std::string& keyLabel)
{
    if (keyLabel.empty())
        return tooltip;
    return tooltip + " (" + keyLabel + ")";
}

}  // namespace core
