/*
 * Reads windows that belong to another process. Class names and titles come from calls that send
 * the window no message. Window text and list box entries go through SendMessageTimeout, bounded
 * by kMessageTimeoutMs, so a hung program yields an empty string rather than stalling the driver.
 * Descendant searches walk EnumChildWindows with a small struct passed through LPARAM. Failures
 * come back as an empty string, nullptr or -1.
 */
#include "support/remote_windows.h"

namespace e2e {

std::string ClassOf(HWND hwnd)
{
    char name[256] = {};
    // A longer name is cut to fit the buffer and stays null-terminated.
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

// Titles of top-level windows are read without sending a message, so a busy program cannot block it.
std::string TitleOf(HWND hwnd)
{
    char title[512] = {};
    GetWindowTextA(hwnd, title, sizeof(title));
    return title;
}

HWND FindDescendant(HWND parent, const char* className, int id)
{
    struct Search { const char* cls; int id; HWND found; } search{className, id, nullptr};
    // EnumChildWindows walks every depth, parents before their children.
    EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (lstrcmpiA(ClassOf(hwnd).c_str(), s->cls) != 0)
                return TRUE;
            // With a negative id any control of the class matches, so the first one in enumeration
            // order wins.
            if (s->id >= 0 && GetDlgCtrlID(hwnd) != s->id)
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string DialogText(HWND dialog)
{
    std::string text;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) -> BOOL {
            auto* t = reinterpret_cast<std::string*>(param);
            if (ClassOf(child) == "Static" && IsWindowVisible(child)) {
                const std::string line = WindowText(child);
                // Empty statics are skipped and the rest are joined by newlines, so the text has
                // no blank lines and no trailing newline.
                if (!line.empty())
                    *t += (t->empty() ? "" : "\n") + line;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

HWND FindFileNameBox(HWND fileDialog)
{
    constexpr int kFileNameCombo = 0x47C;  // cmb13
    constexpr int kFileNameEdit = 0x480;   // edt1
    // The combo with id cmb13 is looked for first, as ComboBoxEx32 and then as ComboBox; only when
    // neither holds an edit is the plain edt1 box used.
    for (const char* comboClass : {"ComboBoxEx32", "ComboBox"}) {
        if (HWND combo = FindDescendant(fileDialog, comboClass, kFileNameCombo))
            if (HWND edit = FindDescendant(combo, "Edit"))
                return edit;
    }
    return FindDescendant(fileDialog, "Edit", kFileNameEdit);
}

std::string WindowText(HWND hwnd)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &length))
        return {};
    // One extra character leaves room for the terminator WM_GETTEXT writes: a length of 5 gives a
    // buffer of 6, and 5 copied resizes it back to 5.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                             kMessageTimeoutMs, &copied))
        return {};
    // A count that is not below the buffer size is capped at size minus one, so the terminator
    // never becomes part of the text.
    text.resize(copied < text.size() ? copied : text.size() - 1);
    return text;
}

std::string ListEntryText(HWND list, int index)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0, SMTO_NORMAL, kMessageTimeoutMs,
                             &length) ||
        static_cast<LRESULT>(length) == LB_ERR)
        return {};
    // LB_ERR, the reply for an index outside the list, was already ruled out, so `length` is a
    // real character count here.
    std::wstring wide(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.data()),
                             SMTO_NORMAL, kMessageTimeoutMs, &copied) ||
        static_cast<LRESULT>(copied) == LB_ERR)
        return {};
    wide.resize(copied < wide.size() ? copied : wide.size() - 1);
    // The first call measures the ANSI size and the second fills the string; wide.size() leaves
    // out the terminator, so no null byte ends up in the text.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), bytes, nullptr, nullptr);
    return text;
}

int FindListEntry(HWND list, const std::string& text)
{
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, &count))
        return -1;
    // An entry whose text cannot be read compares as empty, so it matches only an empty `text`.
    for (int i = 0; i < static_cast<int>(count); ++i) {
        if (ListEntryText(list, i) == text)
            return i;
    }
    return -1;
}

bool WaitForText(HWND hwnd, const std::string& expected, DWORD timeoutMs)
{
    return WaitUntil([&] { return WindowText(hwnd) == expected; }, timeoutMs);
}

}  // namespace e2e
