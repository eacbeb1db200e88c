/*
 * Both functions open the clipboard without an owner window, retrying through WaitUntil until the
 * timeout, and close it again once it is open. Reading copies the CF_TEXT data up to its first
 * zero byte; writing empties the clipboard and hands it a movable global block holding the text
 * and a terminator.
 */
#include "support/clipboard.h"

namespace e2e {

namespace {

// The program may hold the clipboard open for a moment while it copies or pastes.
bool OpenClipboardSoon(DWORD timeoutMs)
{
    // OpenClipboard fails while another process holds the clipboard open, so it is retried until
    // the timeout.
    return WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, timeoutMs);
}

}  // namespace

std::optional<std::string> ClipboardText(DWORD timeoutMs)
{
    if (!OpenClipboardSoon(timeoutMs))
        return std::nullopt;
    std::optional<std::string> text;
    // With no CF_TEXT data, or a failed lock, text stays empty and nothing is returned even though
    // the clipboard opened.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = std::string(bytes);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool SetClipboardText(const std::string& text, DWORD timeoutMs)
{
    if (!OpenClipboardSoon(timeoutMs))
        return false;
    bool ok = EmptyClipboard() != FALSE;
    // One extra byte for the terminating zero; when EmptyClipboard fails, nothing is allocated and
    // the result is false.
    HGLOBAL memory = ok ? GlobalAlloc(GMEM_MOVEABLE, text.size() + 1) : nullptr;
    if (memory != nullptr) {
        if (auto* bytes = static_cast<char*>(GlobalLock(memory))) {
            text.copy(bytes, text.size());
            bytes[text.size()] = '\0';
            GlobalUnlock(memory);
        }
        // On success the clipboard owns the memory.
        ok = SetClipboardData(CF_TEXT, memory) != nullptr;
        // The block is freed only when the clipboard did not take it.
        if (!ok)
            GlobalFree(memory);
    } else {
        ok = false;
    }
    CloseClipboard();
    return ok;
}

}  // namespace e2e
