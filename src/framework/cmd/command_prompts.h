// Prompts of commands as the status bar and tooltips show them, from the string resources and
// the accelerator table in force.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/command_prompt.h"

// The command's prompt string split into status prompt and tooltip; empty when it has none.
core::CommandPrompt AfxLoadCommandPrompt(UINT nID);

std::vector<core::AcceleratorKey> AfxAcceleratorKeys(HACCEL hAccel);

// The tooltip of a button bound to nID: the text after the newline, plus " (key)" for the
// first key bound to it when bShowKeys; "" when the command's string has no tooltip.
std::string AfxCommandTooltip(UINT nID, HACCEL hAccel, bool bShowKeys = true);
