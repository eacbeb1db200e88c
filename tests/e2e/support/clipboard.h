// The clipboard, shared with the program under test.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/wait.h"

namespace e2e {

// The clipboard is shared with the program under test. Text is exchanged in the narrow format
// (CF_TEXT); the driver opens the clipboard without an owner window, so the program never has to
// wait on the driver's message queue.
// The clipboard's text, or nothing when it holds none (or stayed busy past the timeout).
std::optional<std::string> ClipboardText(DWORD timeoutMs = kDefaultTimeoutMs);
// Replaces everything on the clipboard by `text`.
bool SetClipboardText(const std::string& text, DWORD timeoutMs = kDefaultTimeoutMs);

}  // namespace e2e
