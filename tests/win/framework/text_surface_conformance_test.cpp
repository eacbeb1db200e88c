// The text surface against the platform's edit control: the same scripted steps (messages, keys,
// the clipboard) run on both, side by side in one window, with the same style, font and size.
// After every step both must hold the same text and selection, the same modified flag and undo
// ability, the same lines (count, starts, lengths and contents as the reading messages give them)
// and must have sent the same notifications. A row that differs on purpose says why.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>
#include <imm.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/text/text_surface.h"

namespace {

// The text view's own style: multi-line, wrapping at the window's edge, vertical bar.
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
// Control ids. ParentProc files notices by window handle, not by these ids.
constexpr int kEditId = 101;
constexpr int kSurfaceId = 102;

// Notification names for each control handle. ParentProc fills it, and it is cleared before each
// step so that Observe shows only that step's notices.
std::map<HWND, std::vector<std::string>> g_notices;
// Off where both controls are clicked in turn: focus then goes back and forth between them, and
// the order of those notices tells which was clicked last, not how either behaves.
bool g_bFocusNotices = true;

// Any code outside the listed ones still appears, as its number, so an unexpected notification
// from one side makes the two observations differ.
std::string NoticeName(WORD code)
{
    switch (code) {
    case EN_CHANGE: return "change";
    case EN_UPDATE: return "update";
    case EN_MAXTEXT: return "maxtext";
    case EN_SETFOCUS: return "setfocus";
    case EN_KILLFOCUS: return "killfocus";
    case EN_VSCROLL: return "vscroll";
    case EN_HSCROLL: return "hscroll";
    case EN_ERRSPACE: return "errspace";
    default: return "code " + std::to_string(code);
    }
}

LRESULT CALLBACK ParentProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only a WM_COMMAND with a control handle in lParam is a notification. Menu and accelerator
    // commands carry zero there and are not recorded.
    if (msg == WM_COMMAND && lParam != 0)
        g_notices[reinterpret_cast<HWND>(lParam)].push_back(NoticeName(HIWORD(wParam)));
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Everything a reader of an edit control can ask, in one comparable text.
std::string Observe(HWND hWnd)
{
    std::ostringstream out;
    const auto length = static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
    // One extra byte for the terminator that WM_GETTEXT writes. The string is then cut to the
    // count actually copied, so a short copy shows up beside the reported length.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    DWORD start = 0, end = 0;
    // Both ends come back through pointers, which avoids the 16-bit limit of the packed return
    // value.
    SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    out << "text \"" << text << "\" (" << length << ")\n";
    out << "selection " << start << "-" << end << "\n";
    out << "modified " << SendMessageA(hWnd, EM_GETMODIFY, 0, 0) << ", can undo " << SendMessageA(hWnd, EM_CANUNDO, 0, 0) << "\n";
    const auto lines = static_cast<int>(SendMessageA(hWnd, EM_GETLINECOUNT, 0, 0));
    // A wParam of -1 asks for the current line (EM_LINEFROMCHAR) and that line's first character
    // (EM_LINEINDEX).
    out << "lines " << lines << ", caret line " << SendMessageA(hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)
        << ", caret line start " << SendMessageA(hWnd, EM_LINEINDEX, static_cast<WPARAM>(-1), 0) << "\n";
    // At most twelve lines are listed, which bounds the output. In the forty-line scrolling test,
    // lines past the twelfth are compared only through the counts and indexes.
    for (int i = 0; i < lines && i < 12; ++i) {
        const LRESULT lineStart = SendMessageA(hWnd, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
        char buffer[256] = {};
        *reinterpret_cast<WORD*>(buffer) = sizeof(buffer) - 1;
        // The return value counts the characters copied, with no terminator, so the string below
        // is built from that count.
        const auto got = static_cast<int>(SendMessageA(hWnd, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer)));
        // EM_LINELENGTH takes a character index, not a line number, so the line's start is passed.
        out << "  line " << i << " at " << lineStart << " length "
            << SendMessageA(hWnd, EM_LINELENGTH, static_cast<WPARAM>(lineStart), 0) << " \""
            << std::string(buffer, static_cast<std::size_t>(std::max(0, got))) << "\"\n";
    }
    // Asks for the start of the line one past the last, so both controls must agree on that
    // out-of-range answer too.
    out << "line past the end starts at " << SendMessageA(hWnd, EM_LINEINDEX, static_cast<WPARAM>(lines), 0)
        << ", first visible line " << SendMessageA(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0) << "\n";
    // Where the text goes: the formatting rectangle, the margins, and the first character of the
    // first two lines.
    RECT format{};
    SendMessageA(hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // The left margin comes back in the low word and the right margin in the high word.
    const LRESULT margins = SendMessageA(hWnd, EM_GETMARGINS, 0, 0);
    out << "rect " << format.left << "," << format.top << "," << format.right << "," << format.bottom << " margins "
        << LOWORD(margins) << "," << HIWORD(margins);
    for (int i = 0; i < lines && i < 2; ++i) {
        // EM_POSFROMCHAR packs x and y as 16-bit values. The short casts keep positions above or
        // left of the client area negative.
        const LRESULT pos = SendMessageA(hWnd, EM_POSFROMCHAR, static_cast<WPARAM>(SendMessageA(hWnd, EM_LINEINDEX, i, 0)), 0);
        out << " line " << i << " at " << static_cast<short>(LOWORD(pos)) << "," << static_cast<short>(HIWORD(pos));
    }
    out << "\n";
    out << "notices";
    for (const std::string& notice : g_notices[hWnd])
        if (g_bFocusNotices || (notice != "setfocus" && notice != "killfocus")) out << " " << notice;
    return out.str();
}

// Sent messages never pass through the keyboard, so the modifier state a handler asks for comes
// from this thread's key state, which is set here. 0x80 marks a key as down.
void SetModifiers(bool bShift, bool bCtrl)
{
    BYTE state[256] = {};
    // Read first, so every key other than Shift and Ctrl keeps its state.
    GetKeyboardState(state);
    state[VK_SHIFT] = bShift ? 0x80 : 0;
    state[VK_CONTROL] = bCtrl ? 0x80 : 0;
    SetKeyboardState(state);
}

// A key as the message loop hands it over: key down, its character (when it has one), key up.
void Key(HWND hWnd, UINT vk, bool bShift = false, bool bCtrl = false, int repeat = 1)
{
    // Modifiers are set for the whole key and cleared afterwards, so the next step starts with
    // none held.
    SetModifiers(bShift, bCtrl);
    for (int i = 0; i < repeat; ++i) {
        SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
        // Only Backspace and Enter get a WM_CHAR here. Arrows, Home, End, Delete and the paging
        // keys act on WM_KEYDOWN alone.
        if (vk == VK_BACK) SendMessageA(hWnd, WM_CHAR, '\b', 1);
        if (vk == VK_RETURN) SendMessageA(hWnd, WM_CHAR, '\r', 1);
        // 0xC0000001 means a repeat count of 1 with the previous-state and transition bits set, as
        // a key-up carries.
        SendMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
    }
    SetModifiers(false, false);
}

void Type(HWND hWnd, const std::string& text)
{
    // Cast through unsigned char so that bytes above 127 are not sign-extended into huge WPARAM
    // values.
    for (const char c : text) SendMessageA(hWnd, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void SetText(HWND hWnd, const char* text)
{
    SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void Select(HWND hWnd, int start, int end)
{
    // A start of -1 drops the selection, and an end of -1 selects to the end of the text, as the
    // rows use them.
    SendMessageA(hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

struct Row {
    const char* step;
    // Called once for each control with that control's handle, so it must do the same thing to
    // both.
    std::function<void(HWND)> act;
    const char* differsBecause = nullptr;  // set only where we differ from the control on purpose
};

class TextSurfaceConformanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SurfaceConformanceParent";
        // The class outlives each test's windows, so registering it again in later tests fails
        // harmlessly and the result is not checked.
        RegisterClassA(&wc);
        m_parent = CreateWindowA("SurfaceConformanceParent", "conformance", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900,
                                 400, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_parent, nullptr);
        // The surface's class must be available before it is used to create the second window
        // below.
        ASSERT_NE(TextSurfaceClassName(), nullptr);
        // The view's sunken edge as well: it moves the text in by a pixel.
        m_edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", kViewStyle, 0, 0, 304, 204, m_parent,
                                 reinterpret_cast<HMENU>(kEditId), wc.hInstance, nullptr);
        // Same size, style and edge as the edit control; only x differs. At 400 pixels apart,
        // neither overlaps the other inside the 900-pixel parent.
        m_surface = CreateWindowExA(WS_EX_CLIENTEDGE, TextSurfaceClassName(), "", kViewStyle, 400, 0, 304, 204, m_parent,
                                    reinterpret_cast<HMENU>(kSurfaceId), wc.hInstance, nullptr);
        ASSERT_NE(m_edit, nullptr);
        ASSERT_NE(m_surface, nullptr);
        for (HWND h : {m_edit, m_surface}) {
            SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
            // Both get the same 0x100000-character limit, so no step reaches a limit on one side
            // only.
            SendMessageA(h, EM_LIMITTEXT, 0x100000, 0);
        }
        // Drops the notices sent during creation and font setting.
        g_notices.clear();
    }
    void TearDown() override
    {
        // Restored for the next test, since only the mouse table turns focus notices off.
        g_bFocusNotices = true;
        // Destroying the parent destroys both controls with it.
        DestroyWindow(m_parent);
        SetModifiers(false, false);
    }

    // Runs every row on both and compares after each.
    void RunTable(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            // Cleared per step, so each observation holds only the notices of the step just run.
            g_notices.clear();
            // The edit control acts first and the surface second. The clipboard is shared, so a
            // paste in a later step reads what the surface put there, which matches only while
            // both cut or copied the same text.
            row.act(m_edit);
            row.act(m_surface);
            const std::string edit = Observe(m_edit);
            const std::string surface = Observe(m_surface);
            // A row marked as differing on purpose still runs on both controls, so later rows
            // start from its result. Its reason is recorded as a test property instead of a
            // comparison.
            if (row.differsBecause != nullptr) {
                RecordProperty(row.step, row.differsBecause);
                continue;
            }
            // The edit control's observation is the expected value and the surface's is the actual
            // one.
            EXPECT_EQ(surface, edit) << "after: " << row.step;
        }
    }

    HWND m_parent = nullptr;
    HWND m_edit = nullptr;
    HWND m_surface = nullptr;
};

TEST_F(TextSurfaceConformanceTest, SettingReplacingAndUndoing)
{
    RunTable({
        {"WM_SETTEXT with CR LF, a lone LF and a lone CR", [](HWND h) { SetText(h, "one two three\r\nfour\nfive\rsix"); }},
        {"EM_SETSEL 4-7", [](HWND h) { Select(h, 4, 7); }},
        {"EM_SETSEL backwards 7-4", [](HWND h) { Select(h, 7, 4); }},
        {"EM_SETSEL 2 to the end (-1)", [](HWND h) { Select(h, 2, -1); }},
        {"EM_SETSEL -1 drops the selection", [](HWND h) { Select(h, -1, 0); }},
        {"EM_SETSEL past the end", [](HWND h) { Select(h, 500, 600); }},
        {"EM_REPLACESEL that can be undone",
         [](HWND h) {
             Select(h, 4, 7);
             // wParam TRUE makes the replacement undoable, so the following EM_UNDO rows have
             // something to undo.
             SendMessageA(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("2"));
         }},
        {"EM_UNDO", [](HWND h) { SendMessageA(h, EM_UNDO, 0, 0); }},
        {"EM_UNDO again restores", [](HWND h) { SendMessageA(h, EM_UNDO, 0, 0); }},
        {"WM_UNDO", [](HWND h) { SendMessageA(h, WM_UNDO, 0, 0); }},
        {"EM_REPLACESEL that cannot be undone",
         [](HWND h) { SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("X\r\nY")); }},
        {"EM_SETMODIFY FALSE", [](HWND h) { SendMessageA(h, EM_SETMODIFY, FALSE, 0); }},
        {"EM_EMPTYUNDOBUFFER after typing",
         [](HWND h) {
             Type(h, "ab");
             // Typing creates undo state that this then empties, so the step checks that the
             // modified flag survives while undo ability goes away.
             SendMessageA(h, EM_EMPTYUNDOBUFFER, 0, 0);
         }},
        {"EM_FMTLINES FALSE", [](HWND h) { SendMessageA(h, EM_FMTLINES, FALSE, 0); }},
    });
}

TEST_F(TextSurfaceConformanceTest, TypingDeletingAndTheSizeLimit)
{
    RunTable({
        {"typing on an empty text", [](HWND h) { Type(h, "hello"); }},
        {"Enter and more", [](HWND h) { Key(h, VK_RETURN); Type(h, "world"); }},
        {"Backspace twice", [](HWND h) { Key(h, VK_BACK, false, false, 2); }},
        {"undo of typing and Backspace", [](HWND h) { SendMessageA(h, EM_UNDO, 0, 0); }},
        {"Backspace over the line break", [](HWND h) { Select(h, 7, 7); Key(h, VK_BACK); }},
        {"Delete at a line's end joins the lines",
         [](HWND h) {
             SetText(h, "ab\r\ncd");
             // The caret sits just before the CR LF pair that follows "ab".
             Select(h, 2, 2);
             Key(h, VK_DELETE);
         }},
        {"Delete three times", [](HWND h) { Select(h, 0, 0); Key(h, VK_DELETE, false, false, 3); }},
        {"undo of the Deletes", [](HWND h) { SendMessageA(h, EM_UNDO, 0, 0); }},
        {"typing over a selection", [](HWND h) { Select(h, 1, 3); Type(h, "Z"); }},
        {"a tab", [](HWND h) { Type(h, "\t"); }},
        {"EM_LIMITTEXT below the text, then typing",
         [](HWND h) {
             SendMessageA(h, EM_LIMITTEXT, 6, 0);
             // The selection is dropped and Ctrl+End moves the caret to the end, so the typed
             // digits run into the limit of 6 just set.
             Select(h, -1, 0);
             Key(h, VK_END, false, true);
             Type(h, "123456");
         }},
        {"EM_REPLACESEL past the limit", [](HWND h) {
             // The new limit of 8 leaves less room than the six characters offered, so both
             // controls must agree on how much of the replacement goes in.
             SendMessageA(h, EM_LIMITTEXT, 8, 0);
             SendMessageA(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abcdef"));
         }},
        {"read-only ignores typing and Delete",
         [](HWND h) {
             // The limit is raised first, so only the read-only flag can refuse the typing. The
             // flag is cleared at the end of the step for later rows.
             SendMessageA(h, EM_LIMITTEXT, 100, 0);
             SendMessageA(h, EM_SETREADONLY, TRUE, 0);
             Type(h, "nope");
             Select(h, 0, 0);
             Key(h, VK_DELETE);
             SendMessageA(h, EM_SETREADONLY, FALSE, 0);
         }},
    });
}

TEST_F(TextSurfaceConformanceTest, MovingAndSelectingByKeys)
{
    // Each row starts where the previous one left the caret and selection, so an early difference
    // shows up in every later observation.
    RunTable({
        {"a text of three lines", [](HWND h) { SetText(h, "alpha beta gamma\r\ndelta  epsilon\r\nzeta"); }},
        {"Ctrl+End", [](HWND h) { Key(h, VK_END, false, true); }},
        {"Ctrl+Home", [](HWND h) { Key(h, VK_HOME, false, true); }},
        {"End", [](HWND h) { Key(h, VK_END); }},
        {"Right over the line break", [](HWND h) { Key(h, VK_RIGHT); }},
        {"Left over the line break", [](HWND h) { Key(h, VK_LEFT); }},
        {"Home", [](HWND h) { Key(h, VK_HOME); }},
        {"Ctrl+Right twice", [](HWND h) { Key(h, VK_RIGHT, false, true, 2); }},
        {"Ctrl+Left", [](HWND h) { Key(h, VK_LEFT, false, true); }},
        {"Shift+Right three times", [](HWND h) { Key(h, VK_RIGHT, true, false, 3); }},
        {"Left drops the selection at its start", [](HWND h) { Key(h, VK_LEFT); }},
        {"Shift+End", [](HWND h) { Key(h, VK_END, true); }},
        {"Down keeps the column", [](HWND h) { Select(h, 3, 3); Key(h, VK_DOWN); }},
        {"Down again to a shorter line", [](HWND h) { Key(h, VK_DOWN); }},
        {"Up", [](HWND h) { Key(h, VK_UP); }},
        {"Shift+Ctrl+Home", [](HWND h) { Key(h, VK_HOME, true, true); }},
    });
}

TEST_F(TextSurfaceConformanceTest, TheClipboard)
{
    RunTable({
        {"a text", [](HWND h) { SetText(h, "cut me\r\npaste here"); }},
        {"WM_CUT of a selection", [](HWND h) { Select(h, 0, 4); SendMessageA(h, WM_CUT, 0, 0); }},
        {"WM_PASTE at the end", [](HWND h) { Select(h, -1, 0); Key(h, VK_END, false, true); SendMessageA(h, WM_PASTE, 0, 0); }},
        {"undo of the paste", [](HWND h) { SendMessageA(h, EM_UNDO, 0, 0); }},
        {"WM_COPY over a line break, then WM_PASTE over a selection",
         [](HWND h) {
             Select(h, 2, 10);
             // Copy and paste happen in one step on each control, so each pastes its own copy
             // before the other control touches the clipboard.
             SendMessageA(h, WM_COPY, 0, 0);
             Select(h, 0, 1);
             SendMessageA(h, WM_PASTE, 0, 0);
         }},
        {"WM_CLEAR", [](HWND h) { Select(h, 0, 3); SendMessageA(h, WM_CLEAR, 0, 0); }},
        {"WM_CUT with nothing selected", [](HWND h) { Select(h, 1, 1); SendMessageA(h, WM_CUT, 0, 0); }},
    });
}

TEST_F(TextSurfaceConformanceTest, LinesAsReadersSeeThem)
{
    RunTable({
        {"short lines with every kind of break", [](HWND h) { SetText(h, "a\r\n\r\nb\nc\rd\r\r\ne"); }},
        {"an empty text", [](HWND h) { SetText(h, ""); }},
        {"a text ending with a line break", [](HWND h) { SetText(h, "last\r\n"); }},
        {"a paragraph wider than the window wraps at spaces",
         [](HWND h) {
             // Far wider than the 304-pixel window, so both controls must break it into several
             // lines at the same spaces.
             SetText(h, "The quick brown fox jumps over the lazy dog and keeps running until the field ends at a "
                        "river where it stops to drink.");
         }},
        {"margins set by hand", [](HWND h) {
             // MAKELONG(7, 2) gives a left margin of 7 pixels and a right margin of 2. The text is
             // set afterwards so its lines are laid out with the new margins.
             SendMessageA(h, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(7, 2));
             SetText(h, "a\r\nb");
         }},
        {"margins from the font again", [](HWND h) {
             // EC_USEFONTINFO in both halves asks each control to take its margins from the font
             // again.
             SendMessageA(h, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(EC_USEFONTINFO, EC_USEFONTINFO));
         }},
        {"a window made narrower", [](HWND h) {
             // Resized to 150 by 100 without moving, so the text set afterwards wraps at the
             // narrower width.
             SetWindowPos(h, nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER);
             SetText(h, "The quick brown fox jumps over the lazy dog.");
         }},
        {"spaces at a wrap", [](HWND h) {
             std::string text;
             // Each word is followed by one to four spaces in turn (i % 4 + 1): i=0 adds one space
             // and i=3 adds four. This puts some line ends inside runs of spaces.
             for (int i = 0; i < 40; ++i) text += "word" + std::string(static_cast<std::size_t>(i % 4 + 1), ' ');
             SetText(h, text.c_str());
         },
         "the edit control under Wine counts the spaces before a wrap in the line's width, so a word that fits "
         "exactly with its spaces after it goes down a line; the surface lets those spaces hang past the edge, as "
         "the printed page does (spaces at a break vanish), so screen and paper break a line alike"},
        {"a word wider than the window", [](HWND h) { SetText(h, std::string(120, 'w').c_str()); },
         "the edit control cuts a word wider than the line one character early (34 characters of 8 pixels in a "
         "283-pixel line, where 35 fit); the surface keeps every character that fits"},
    });
}

// A mouse message at a point of the client area, with the keys held as `keys` says.
void Mouse(HWND hWnd, UINT msg, int x, int y, WPARAM keys = 0)
{
    // The key state is set to match the flags the message carries, so a handler that asks either
    // one sees the same modifiers.
    SetModifiers((keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
    SendMessageA(hWnd, msg, keys, MAKELPARAM(x, y));
    SetModifiers(false, false);
}

void Click(HWND hWnd, int x, int y, WPARAM keys = 0)
{
    // Button down carries MK_LBUTTON and button up does not, matching the button state each
    // message reports.
    Mouse(hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON | keys);
    Mouse(hWnd, WM_LBUTTONUP, x, y, keys);
}

TEST_F(TextSurfaceConformanceTest, TheMouse)
{
    // Points in the client area, the same for both: the same font, size and margins put the same
    // characters under them.
    g_bFocusNotices = false;
    // Every step lets the edit control run first and then the surface, so focus moves between them
    // on each click.
    RunTable({
        {"a text", [](HWND h) { SetText(h, "first line of words\r\nsecond line\r\nthird"); }},
        {"a click inside a word", [](HWND h) { Click(h, 30, 5); }},
        {"a click right of a line's end", [](HWND h) { Click(h, 250, 20); }},
        // Painted first: the edit control under Wine measures a line's characters when it first
        // paints it, and until then answers a click on it with the line's start.
        {"a click below the last line", [](HWND h) { UpdateWindow(h); Click(h, 10, 150); }},
        {"a double-click just before a word takes the word before", [](HWND h) {
             UpdateWindow(h);
             // A pixel into "line": the nearest place is before it.
             const LRESULT pos = SendMessageA(h, EM_POSFROMCHAR, 6, 0);
             // The point comes from each control's own EM_POSFROMCHAR for character 6, so each is
             // clicked where it places that character. The extra 2 on y keeps the point inside the
             // line.
             const int x = static_cast<short>(LOWORD(pos)) + 1;
             const int y = static_cast<short>(HIWORD(pos)) + 2;
             Click(h, x, y);
             // The double-click follows a full click and then gets its own button-up, the same
             // down, up, double-click, up order the system sends.
             Mouse(h, WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
             Mouse(h, WM_LBUTTONUP, x, y);
         }},
        {"Shift+click extends from the caret", [](HWND h) { Click(h, 30, 5); Click(h, 40, 20, MK_SHIFT); }},
        {"a double-click selects the word", [](HWND h) {
             Click(h, 60, 5);
             Mouse(h, WM_LBUTTONDBLCLK, 60, 5, MK_LBUTTON);
             Mouse(h, WM_LBUTTONUP, 60, 5);
         }},
        {"a drag from one line into the next", [](HWND h) {
             // The button is held through two moves, the second ending lower at y 20, and released
             // there.
             Mouse(h, WM_LBUTTONDOWN, 12, 5, MK_LBUTTON);
             Mouse(h, WM_MOUSEMOVE, 40, 12, MK_LBUTTON);
             Mouse(h, WM_MOUSEMOVE, 30, 20, MK_LBUTTON);
             Mouse(h, WM_LBUTTONUP, 30, 20);
         }},
    });
}

TEST_F(TextSurfaceConformanceTest, ScrollingByBarAndWheel)
{
    RunTable({
        {"forty lines", [](HWND h) {
             std::string text;
             for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
             SetText(h, text.c_str());
         },
         "the edit control under Wine takes a new text in with the caret at its end, scrolling there and back "
         "to the top, and reports both scrolls (EN_VSCROLL twice) though nothing moved on the screen; the "
         "surface takes the text without scrolling and reports nothing"},
        {"the same text read again", [](HWND) {}},
        {"WM_VSCROLL line down twice", [](HWND h) {
             SendMessageA(h, WM_VSCROLL, SB_LINEDOWN, 0);
             SendMessageA(h, WM_VSCROLL, SB_LINEDOWN, 0);
         }},
        {"WM_VSCROLL page down", [](HWND h) { SendMessageA(h, WM_VSCROLL, SB_PAGEDOWN, 0); }},
        {"WM_VSCROLL line up", [](HWND h) { SendMessageA(h, WM_VSCROLL, SB_LINEUP, 0); }},
        {"WM_VSCROLL to the bottom", [](HWND h) { SendMessageA(h, WM_VSCROLL, SB_BOTTOM, 0); }},
        {"WM_VSCROLL to the top", [](HWND h) { SendMessageA(h, WM_VSCROLL, SB_TOP, 0); }},
        {"EM_LINESCROLL 5 lines", [](HWND h) { SendMessageA(h, EM_LINESCROLL, 0, 5); }},
        {"EM_SCROLL page up", [](HWND h) { SendMessageA(h, EM_SCROLL, SB_PAGEUP, 0); }},
        {"the wheel turned one notch towards the user", [](HWND h) {
             // A negative WHEEL_DELTA is one notch towards the user. The point in lParam is in
             // screen coordinates.
             SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(500, 100));
         }},
        {"Ctrl+End brings the caret into view", [](HWND h) { Key(h, VK_END, false, true); }},
        {"Page Up from the end", [](HWND h) { Key(h, VK_PRIOR); }},
        {"EM_SCROLLCARET after a selection far down", [](HWND h) {
             Select(h, 10, 10);
             SendMessageA(h, EM_SCROLLCARET, 0, 0);
         }},
    });
}

// Where a character after tabs is drawn, for each font and tab-stop setting the view can use.
TEST_F(TextSurfaceConformanceTest, TabStopsFallWhereTheControlPutsThem)
{
    // A height of -13 asks for a character height of 13 pixels rather than a cell height.
    HFONT tahoma = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    HFONT courier = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
    const struct {
        const char* name;
        HFONT font;
    } fonts[] = {{"default GUI", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))},
                 {"ANSI variable", static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT))},
                 {"system", static_cast<HFONT>(GetStockObject(SYSTEM_FONT))},
                 {"Tahoma 13", tahoma},
                 {"Courier New 13", courier}};
    const char kText[] = "a\tb\t\tc\r\nabcdefghij\tk\r\n\tl";
    for (const auto& font : fonts) {
        // With 0, no stops are sent, so each control uses its default. With 32 or 16, one value is
        // sent, and each control repeats it as the spacing between stops.
        for (const int stops : {0, 32, 16}) {
            std::string places[2];
            int i = 0;
            for (HWND h : {m_edit, m_surface}) {
                SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), TRUE);
                SendMessageA(h, EM_SETTABSTOPS, stops == 0 ? 0 : 1, reinterpret_cast<LPARAM>(&stops));
                SetText(h, kText);
                // Characters 2, 5, 19 and 23 are b, c, k and l, each placed after one or more
                // tabs.
                for (const int at : {2, 5, 19, 23}) {
                    const LRESULT pos = SendMessageA(h, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0);
                    // Only x is compared, kept signed.
                    places[i] += std::to_string(static_cast<short>(LOWORD(pos))) + " ";
                }
                ++i;
            }
            // Within one font and stop setting, both controls must place all four characters
            // alike.
            EXPECT_EQ(places[1], places[0]) << font.name << ", tab stops " << stops << " dialog units";
        }
    }
    DeleteObject(tahoma);
    DeleteObject(courier);
}

// An input method shows what is being composed at the caret, in the text's font, and hands the
// result over as code-page characters.
TEST_F(TextSurfaceConformanceTest, InputMethodsComposeAtTheCaret)
{
    for (HWND h : {m_edit, m_surface}) {
        SetText(h, "first line\r\nsecond");
        // 15 falls inside "second", since "first line\r\n" takes 12 characters.
        Select(h, 15, 15);
    }
    // Where the edit control shows the caret's character is where the composition must open.
    const LRESULT expected = SendMessageA(m_edit, EM_POSFROMCHAR, 15, 0);
    // Focus goes to the surface because an input method composes in the focused window.
    SetFocus(m_surface);
    SendMessageA(m_surface, WM_IME_STARTCOMPOSITION, 0, 0);
    // Paired with ImmReleaseContext below, once the context has been read.
    HIMC hImc = ImmGetContext(m_surface);
    ASSERT_NE(hImc, nullptr);
    COMPOSITIONFORM form{};
    ASSERT_TRUE(ImmGetCompositionWindow(hImc, &form));
    // CFS_POINT places the composition window at a point, which must match the edit control's
    // place for character 15.
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_POINT));
    EXPECT_EQ(form.ptCurrentPos.x, static_cast<short>(LOWORD(expected)));
    EXPECT_EQ(form.ptCurrentPos.y, static_cast<short>(HIWORD(expected)));
    LOGFONTA font{}, given{};
    // The composition font must match the default GUI font given to both controls in SetUp, in
    // both height and face.
    ASSERT_TRUE(ImmGetCompositionFontA(hImc, &font));
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(given), &given);
    EXPECT_EQ(font.lfHeight, given.lfHeight);
    EXPECT_STREQ(font.lfFaceName, given.lfFaceName);

    // The caret moving during composition takes the window along.
    Select(m_surface, 2, 2);
    // Read again after the caret moved to character 2. Only x is compared against the edit
    // control's position for that character.
    ASSERT_TRUE(ImmGetCompositionWindow(hImc, &form));
    EXPECT_EQ(form.ptCurrentPos.x, static_cast<short>(LOWORD(SendMessageA(m_edit, EM_POSFROMCHAR, 2, 0))));
    ImmReleaseContext(m_surface, hImc);
    SendMessageA(m_surface, WM_IME_ENDCOMPOSITION, 0, 0);

    // A double-byte result comes as one message, lead byte high; a single byte as itself.
    SendMessageA(m_surface, WM_IME_CHAR, 0x82A0, 1);
    // The caret is at 2 from the selection above, so the two bytes go in after "fi", lead byte
    // first, followed by x.
    SendMessageA(m_surface, WM_IME_CHAR, 'x', 1);
    char text[64] = {};
    GetWindowTextA(m_surface, text, sizeof(text));
    EXPECT_STREQ(text, "fi\x82\xA0xrst line\r\nsecond");
}

// A screen reader asks the window for its accessible object; the surface hands out the system's
// own proxy for an edit control, which reads it through the edit control's messages.
std::string AccessibleRoleAndValue(HWND hWnd)
{
    // Asked of oleacc as an assistive tool asks it.
    using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    // Static, so oleacc is loaded once per process and never freed.
    static HMODULE hOleAcc = LoadLibraryA("oleacc.dll");
    const auto fromWindow =
        reinterpret_cast<FromWindow>(reinterpret_cast<void*>(GetProcAddress(hOleAcc, "AccessibleObjectFromWindow")));
    IAccessible* pAccessible = nullptr;
    // Any failure along the way returns the sentinel string that the screen-reader test checks
    // against.
    if (fromWindow == nullptr ||
        FAILED(fromWindow(hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&pAccessible))) ||
        pAccessible == nullptr)
        return "no accessible object";
    VARIANT self;
    VariantInit(&self);
    // VT_I4 set to CHILDID_SELF asks about the object itself rather than one of its children.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    std::string result = "role ";
    // The role is appended only when it comes back as a VT_I4; otherwise the text stops at "role
    // ".
    if (SUCCEEDED(pAccessible->get_accRole(self, &role)) && role.vt == VT_I4)
        result += std::to_string(role.lVal);
    BSTR value = nullptr;
    result += ", value ";
    if (SUCCEEDED(pAccessible->get_accValue(self, &value)) && value != nullptr) {
        // Passing -1 as the length makes this first call return the size needed, terminator
        // included.
        const int length = WideCharToMultiByte(CP_ACP, 0, value, -1, nullptr, 0, nullptr, nullptr);
        // At least one byte, so data() has room even when the size call returns 0.
        std::string narrow(static_cast<std::size_t>(std::max(length, 1)), '\0');
        WideCharToMultiByte(CP_ACP, 0, value, -1, narrow.data(), length, nullptr, nullptr);
        // Drops the terminator counted in length.
        narrow.resize(static_cast<std::size_t>(std::max(length - 1, 0)));
        result += "\"" + narrow + "\"";
        // The BSTR belongs to the caller and is freed here.
        SysFreeString(value);
    }
    pAccessible->Release();
    return result;
}

TEST_F(TextSurfaceConformanceTest, ScreenReadersReadItAsAnEditControl)
{
    // COM is set up for the accessibility calls only and released before the comparisons, after
    // both strings are built.
    CoInitialize(nullptr);
    for (HWND h : {m_edit, m_surface}) SetText(h, "read me aloud");
    const std::string edit = AccessibleRoleAndValue(m_edit);
    const std::string surface = AccessibleRoleAndValue(m_surface);
    CoUninitialize();
    // rfind with position 0 is a starts-with check on the edit control's answer.
    EXPECT_EQ(edit.rfind("role 42", 0), 0u) << "the platform control is an editable text (42): " << edit;
    // Asking must never hurt: the answer comes whatever the platform offers.
    EXPECT_NE(surface, "no accessible object");
    // This ntdll export is present only under the compatibility layer the skip message names.
    // There, the test stops after the check above has already run.
    if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr)
        GTEST_SKIP() << "Wine has no accessibility proxy to read another window class as an edit control (its "
                        "CreateStdAccessibleProxy is a stub), so the surface answers as a plain window: "
                     << surface;
    // Outside that layer, the surface must answer exactly as the edit control does, both role and
    // value.
    EXPECT_EQ(surface, edit);
}

}  // namespace
