/*
 * Builds command prompts and button tooltips from the command's string resource and an accelerator
 * table. Splitting the string and naming the keys are left to the core helpers.
 */
#include "framework/cmd/command_prompts.h"

#include "framework/res/load_string.h"

core::CommandPrompt AfxLoadCommandPrompt(UINT nID)
{
    std::string text;
    AfxLoadString(nID, text);
    return core::SplitCommandPrompt(text);
}

std::vector<core::AcceleratorKey> AfxAcceleratorKeys(HACCEL hAccel)
{
    std::vector<core::AcceleratorKey> keys;
    if (hAccel == nullptr)
        return keys;
    // The call with no buffer returns the table's entry count; the second call copies that many
    // entries.
    const int count = CopyAcceleratorTableA(hAccel, nullptr, 0);
    std::vector<ACCEL> entries(static_cast<size_t>(count > 0 ? count : 0));
    if (!entries.empty())
        CopyAcceleratorTableA(hAccel, entries.data(), count);
    for (const ACCEL& entry : entries) {
        if ((entry.fVirt & FVIRTKEY) == 0)
            continue;  // character entries have no key name
        keys.push_back({entry.key, (entry.fVirt & FCONTROL) != 0, (entry.fVirt & FSHIFT) != 0,
                        (entry.fVirt & FALT) != 0, entry.cmd});
    }
    return keys;
}

std::string AfxCommandTooltip(UINT nID, HACCEL hAccel, bool bShowKeys)
{
    const core::CommandPrompt prompt = AfxLoadCommandPrompt(nID);
    // A string with no tooltip part gives "" even when keys are bound to the command.
    if (!prompt.hasTooltip)
        return {};
    if (!bShowKeys)
        return prompt.tooltip;
    const auto keys = AfxAcceleratorKeys(hAccel);
    // Only the first key bound to nID is named, even when several are.
    return core::TooltipWithKey(prompt.tooltip, core::FirstKeyLabel(keys, nID));
}
