/*
 * One global Script holds the steps, the windows open at construction, the step cursor and the
 * cancel count. The constructor fills it and starts a 60 ms thread timer whose procedure, RunStep,
 * does the work. RunStep runs only when a loop of this thread dispatches the timer, so the steps
 * advance inside whatever modal loop the tested code enters. The input helpers post messages
 * rather than send them, so that same loop handles them in queue order after the step returns.
 */
#include "support/modal_script.h"

#include <algorithm>

namespace {

struct Script {
    std::vector<std::function<void()>> steps;
    std::vector<HWND> before;  // dialogs open before the script began (a modeless one, say)
    // Index of the next step to run; it equals steps.size() once all have run.
    size_t next = 0;
    // Counts each IDCANCEL posted, so a dialog still shown on a later tick is counted again.
    int cancelled = 0;
    UINT_PTR timer = 0;
};
// The timer procedure receives no user data, so it reaches the script through this pointer.
Script* g_pScript = nullptr;



bool IsShownDialog(HWND hWnd)
{
    // #32770 is the system class of dialog boxes; a longer class name is cut by the buffer and
    // never matches.
    char cls[32] = {};
    GetClassNameA(hWnd, cls, sizeof(cls));
    // A dialog under a modal child is disabled by that child, so only the one taking input counts.
    return std::string(cls) == "#32770" && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd);
}

// Whether a dialog of this thread that the script's own steps brought shows now and takes input
// (not one behind another dialog, not one that was open before).
bool DialogReady(const Script& script)
{
    struct Search {
        const Script* pScript;
        bool ready;
    } search{&script, false};
    // Visits every top-level window of this thread and never stops early; any new shown dialog
    // sets ready.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            const auto& before = pSearch->pScript->before;
            if (IsShownDialog(hWnd) && std::find(before.begin(), before.end(), hWnd) == before.end())
                pSearch->ready = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.ready;
}

// Set with no window, so it runs only when a loop of this thread dispatches thread timer messages,
// as modal dialog loops do.
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD)
{
    Script* pScript = g_pScript;
    if (pScript == nullptr)
        return;
    // A dialog shows once its loop first runs idle: the steps wait for it.
    if (!DialogReady(*pScript))
        return;
    if (pScript->next < pScript->steps.size()) {
        // The step may open a dialog of its own, whose loop runs the next steps.
        const size_t step = pScript->next++;
        // next is advanced before the call, so ticks dispatched by a loop the step enters do not
        // run it again.
        pScript->steps[step]();
        return;
    }
    // Whatever the steps left open is cancelled, a dialog at a time (the topmost takes input).
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pScript = reinterpret_cast<Script*>(lParam);
            if (IsShownDialog(hWnd) &&
                std::find(pScript->before.begin(), pScript->before.end(), hWnd) == pScript->before.end()) {
                // Posted, not sent, so each dialog closes from its own loop after this callback
                // returns.
                PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
                ++pScript->cancelled;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(pScript));
}

}  // namespace

ModalScript::ModalScript(std::vector<std::function<void()>> steps)
{
    // next, cancelled and timer start at zero; before is filled next, so dialogs already open are
    // never cancelled.
    g_pScript = new Script{std::move(steps), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            reinterpret_cast<Script*>(lParam)->before.push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(g_pScript));
    // A null window with id 0 gets a new timer id, kept for KillTimer.
    g_pScript->timer = SetTimer(nullptr, 0, 60, &RunStep);
}

ModalScript::~ModalScript()
{
    // After this no tick is dispatched; RunStep also returns early once the pointer is null.
    KillTimer(nullptr, g_pScript->timer);
    delete g_pScript;
    g_pScript = nullptr;
}

bool ModalScript::Finished() const
{
    return g_pScript->next == g_pScript->steps.size();
}

int ModalScript::Cancelled() const
{
    return g_pScript->cancelled;
}

// Takes the first visible top-level window of this thread whose whole caption, cut to 127
// characters, matches; it need not be a dialog.
HWND FindDialog(const char* pszCaption)
{
    struct Search {
        const char* caption;
        HWND found;
    } search{pszCaption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            char text[128] = {};
            GetWindowTextA(hWnd, text, sizeof(text));
            if (std::string(text) == pSearch->caption && IsWindowVisible(hWnd)) {
                pSearch->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Focus()
{
    return GetFocus();
}

int FocusId()
{
    // 0 when no window of this thread has the focus.
    return GetFocus() != nullptr ? GetDlgCtrlID(GetFocus()) : 0;
}

void PressKey(WORD vk)
{
    HWND hFocus = GetFocus();
    // lParam holds the scan code in bits 16 to 23 and a repeat count of 1; key-up adds bits 30 and
    // 31.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(hFocus, WM_KEYDOWN, vk, scan | 1);
    if (vk == VK_SPACE)
        PostMessageA(hFocus, WM_CHAR, ' ', scan | 1);
    PostMessageA(hFocus, WM_KEYUP, vk, scan | 1 | (3u << 30));
}

void TypeText(const std::string& text)
{
    HWND hFocus = GetFocus();
    // One WM_CHAR per byte, through unsigned char so bytes above 127 stay positive; no key
    // messages are posted.
    for (char ch : text)
        PostMessageA(hFocus, WM_CHAR, static_cast<unsigned char>(ch), 1);
}

void ClickAt(HWND hWnd, POINT pt, bool bRight)
{
    // x goes in the low word and y in the high word, in client coordinates.
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    // Button down carries the button's MK flag; the up carries none, since nothing is held after
    // it.
    PostMessageA(hWnd, bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, bRight ? MK_RBUTTON : MK_LBUTTON, at);
    PostMessageA(hWnd, bRight ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
}

void DragAcross(HWND hWnd, const std::vector<POINT>& points)
{
    if (points.empty())
        return;
    // Press at the first point, a move with the button held at every point including the first,
    // release at the last.
    PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(points.front().x, points.front().y));
    for (const POINT& pt : points)
        PostMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PostMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(points.back().x, points.back().y));
}
