/*
 * Binds C++ window objects to Win32 windows and turns each window's messages into calls of virtual
 * handlers. A process-wide table maps handles to objects, and a per-thread CBT hook installed by
 * CWndCreateScope binds the pending object to the next window as it is created, then swaps in
 * AfxWndProc and keeps the class's previous procedure in m_pfnSuper. AfxWndProc looks the object
 * up and records the message for Default(). It calls WindowProc inside a catch-all, and on
 * WM_NCDESTROY it restores the old procedure, unbinds and calls PostNcDestroy. WM_COMMAND commands
 * pass an enable test through OnCmdMsg before they run.
 */
#include "framework/wnd/wnd.h"

#include <windowsx.h>
#undef SubclassWindow  // a windowsx.h macro that would rename our member

#include <new>
#include <unordered_map>

#include "framework/cmd/cmd_ui.h"

namespace {

// Which object each window of the process is bound to. Every message looks its window up here,
// so the table lives in the process: a window property would cost a round trip to the window
// server per message on some platforms. Never destroyed, so windows that outlive static
// destruction still find it.
class WindowTable {
public:
    // Lookups take the lock shared, so many threads can read at once; Bind and Unbind take it
    // exclusively.
    CWnd* Find(HWND hWnd)
    {
        AcquireSRWLockShared(&m_lock);
        const auto found = m_objects.find(hWnd);
        CWnd* pWnd = found != m_objects.end() ? found->second : nullptr;
        ReleaseSRWLockShared(&m_lock);
        return pWnd;
    }
    void Bind(HWND hWnd, CWnd* pWnd)
    {
        AcquireSRWLockExclusive(&m_lock);
        // Overwrites any earlier entry for the same handle, so a reused handle ends up bound to
        // the newest object.
        m_objects[hWnd] = pWnd;
        ReleaseSRWLockExclusive(&m_lock);
    }
    void Unbind(HWND hWnd, const CWnd* pWnd)
    {
        AcquireSRWLockExclusive(&m_lock);
        // Removes the entry only while it still names this object, so a stale object can't unbind
        // a newer binding for a reused handle.
        if (const auto found = m_objects.find(hWnd); found != m_objects.end() && found->second == pWnd)
            m_objects.erase(found);
        ReleaseSRWLockExclusive(&m_lock);
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> m_objects;
};

WindowTable& Windows()
{
    static auto* pTable = new WindowTable;
    return *pTable;
}

// The object waiting to be bound to the window that CreateWindowEx is about to create.
thread_local CWnd* t_pWndInit = nullptr;
// The hook handle of this thread's innermost CWndCreateScope, passed on by CallNextHookEx.
thread_local HHOOK t_hCbtHook = nullptr;

// The message being handled, for Default(); saved and restored around nested messages.
struct CurrentMessage {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
// Outside any message dispatched through AfxWndProc this holds the zero message.
thread_local CurrentMessage t_current;

// Who tells the user about an exception that reached a window procedure; set by the application.
WndProcExceptionReporter g_pfnReportWndProcException = nullptr;

// An enable test for a command: only remembers what the update handlers said.
class CTestCmdUI : public CCmdUI {
public:
    bool m_bEnabled = true;
    // Only the enabled state is recorded; check, radio and text updates are ignored, as the test
    // asks nothing else.
    void Enable(bool bOn) override { m_bEnabled = bOn; m_bEnableChanged = true; }
    void SetCheck(int) override {}
    void SetRadio(bool) override {}
    void SetText(const char*) override {}
};

}  // namespace

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND arrives before the window's first message, so binding here lets WM_NCCREATE
    // and WM_CREATE reach the object. Clearing t_pWndInit first means only the first window
    // created in the scope is bound; windows created while it is being created stay unbound.
    if (code == HCBT_CREATEWND && t_pWndInit != nullptr) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        pWnd->Attach(hWnd);
        auto old = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // If the class procedure were already AfxWndProc, keeping it as the super procedure would
        // make DefWindowProc call back into itself.
        if (old != &AfxWndProc)
            pWnd->m_pfnSuper = old;
    }
    return CallNextHookEx(t_hCbtHook, code, wParam, lParam);
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Windows with no bound object, or messages after Detach, get plain default handling.
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, msg, wParam, lParam);

    // A handler may send messages that re-enter here, so the outer message is put back afterwards
    // for its own Default() calls.
    const CurrentMessage saved = t_current;
    t_current = {msg, wParam, lParam};
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(msg, wParam, lParam);
    } catch (...) {
        MSG m{hWnd, msg, wParam, lParam, 0, {}};
        AfxProcessWndProcException(m);
        // Returning -1 from WM_CREATE makes CreateWindowEx destroy the window and fail, so a
        // throwing OnCreate yields no half-built window.
        result = (msg == WM_CREATE) ? -1 : 0;
    }
    t_current = saved;

    // The old procedure is put back only while ours is still installed; if another procedure was
    // layered on top, writing over it would cut that one out.
    if (msg == WM_NCDESTROY) {
        // The window is gone: unbind before the object may delete itself.
        if (pWnd->m_pfnSuper != nullptr && GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc))
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
        // Detach runs before PostNcDestroy because PostNcDestroy may delete pWnd.
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    return result;
}

void AfxSetWndProcExceptionReporter(WndProcExceptionReporter pfnReport)
{
    g_pfnReportWndProcException = pfnReport;
}

void AfxProcessWndProcException(const MSG& msg)
{
    // An installed reporter replaces the debug trace; it runs inside the catch block of
    // AfxWndProc.
    if (g_pfnReportWndProcException != nullptr) {
        g_pfnReportWndProcException(msg);
        return;
    }
    // Nobody to tell: a command or a paint failed and the program goes on.
    OutputDebugStringA("exception caught in a window procedure\n");
}

const char* AfxRegisterWndClass(const char* pszClassName, UINT nClassStyle, HBRUSH hbrBackground)
{
    HINSTANCE hInstance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    // Registers only when this module has no class of that name yet; the name is returned either
    // way, so repeated calls are harmless.
    if (!GetClassInfoExA(hInstance, pszClassName, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInstance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = pszClassName;
        RegisterClassExA(&wc);
    }
    return pszClassName;
}

const char* AfxRegisterFrameClass()
{
    // A system colour index plus one is the Win32 form for using that system colour as the class
    // background brush.
    return AfxRegisterWndClass("AfxWnd", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

// Scopes nest: the constructor saves the outer hook and pending object, and the destructor
// restores them. Each scope installs its own thread-local hook.
CWndCreateScope::CWndCreateScope(CWnd* pWnd)
    : m_hHook(SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, GetCurrentThreadId())),
      m_hSavedHook(t_hCbtHook), m_pSavedWnd(t_pWndInit)
{
    t_hCbtHook = m_hHook;
    t_pWndInit = pWnd;
}

CWndCreateScope::~CWndCreateScope()
{
    t_pWndInit = m_pSavedWnd;
    t_hCbtHook = m_hSavedHook;
    if (m_hHook != nullptr)
        UnhookWindowsHookEx(m_hHook);
}

CWnd::~CWnd()
{
    if (m_hWnd != nullptr) {
        // Destroyed while its window still exists: the window must not call into a dead object.
        HWND hWnd = m_hWnd;
        // The procedure must be restored before Detach, which clears m_pfnSuper. DestroyWindow
        // then sends its messages to the original procedure, or to default handling, instead of
        // this dying object.
        if (m_pfnSuper != nullptr)
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        Detach();
        ::DestroyWindow(hWnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    return Windows().Find(hWnd);
}

void CWnd::Attach(HWND hWnd)
{
    m_hWnd = hWnd;
    // m_hWnd is set before the binding is published, so a lookup that finds this object sees its
    // handle.
    Windows().Bind(hWnd, this);
}

void CWnd::Detach()
{
    if (m_hWnd != nullptr)
        Windows().Unbind(m_hWnd, this);
    m_hWnd = nullptr;
    // Clears the super procedure too; callers that need to restore it must do so before calling
    // Detach.
    m_pfnSuper = nullptr;
}

bool CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterFrameClass();
    return true;
}

bool CWnd::CreateEx(DWORD dwExStyle, const char* pszClassName, const char* pszWindowName, DWORD dwStyle,
                    const RECT& rect, HWND hWndParent, UINT nID, void* lpParam)
{
    CREATESTRUCTA cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = pszClassName;
    cs.lpszName = pszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = rect.left;
    cs.y = rect.top;
    // CW_USEDEFAULT in left lets the system choose both position and size. Otherwise the rect
    // gives corners: {10, 20, 110, 70} becomes x 10, y 20, cx 100, cy 50.
    if (rect.left == CW_USEDEFAULT) {
        cs.cx = CW_USEDEFAULT;
        cs.cy = CW_USEDEFAULT;
    } else {
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
    }
    cs.hwndParent = hWndParent;
    // For child windows the hMenu slot carries the control ID; for top-level windows it would be
    // read as a menu handle, so it stays null.
    cs.hMenu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    cs.hInstance = GetModuleHandleA(nullptr);
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
        return false;

    HWND hWnd = nullptr;
    {
        // The scope ends right after CreateWindowExA, so the hook and pending object can't catch a
        // later window.
        CWndCreateScope scope(this);
        hWnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                               cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    if (hWnd == nullptr) {
        OutputDebugStringA("window creation failed\n");
        return false;
    }
    return true;
}

bool CWnd::Create(const char* pszClassName, const char* pszWindowName, DWORD dwStyle, const RECT& rect,
                  HWND hWndParent, UINT nID, void* lpParam)
{
    return CreateEx(0, pszClassName, pszWindowName, dwStyle | WS_CHILD, rect, hWndParent, nID, lpParam);
}

bool CWnd::SubclassWindow(HWND hWnd)
{
    // Refuses a null handle, an object that is already bound, and a window already bound to
    // another object.
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
        return false;
    Attach(hWnd);
    auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return true;
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    // Restores the procedure before Detach clears m_pfnSuper, then returns the handle still alive
    // but unbound.
    if (hWnd != nullptr && m_pfnSuper != nullptr)
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
    return hWnd;
}

bool CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return false;
    return ::DestroyWindow(m_hWnd) != FALSE;
}

bool CWnd::PreTranslateMessage(MSG*)
{
    return false;
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

bool CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, msg, wParam, lParam) != FALSE;
}

CWnd* CWnd::GetParent() const
{
    return FromHandlePermanent(::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts at the parent, so this window is never returned; unbound windows and non-frames are
    // skipped on the way up.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = FromHandlePermanent(h);
        if (CFrameWnd* pFrame = pWnd != nullptr ? pWnd->AsFrameWnd() : nullptr)
            return pFrame;
    }
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(UINT nID) const
{
    // Depth-first in sibling order. A bound child's ID is tested before its subtree, and unbound
    // children are neither returned nor searched below.
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        CWnd* pChild = FromHandlePermanent(h);
        if (pChild != nullptr && static_cast<UINT>(::GetDlgCtrlID(h)) == nID)
            return pChild;
        if (pChild != nullptr) {
            if (CWnd* pFound = pChild->GetDescendantWindow(nID))
                return pFound;
        }
    }
    return nullptr;
}

std::string CWnd::GetWindowText() const
{
    const int length = GetWindowTextLengthA(m_hWnd);
    // One extra char leaves room for the terminator. For "Hi", length 2 gives a 3-char buffer, 2
    // chars are copied and the string is resized to "Hi"; a failed copy leaves it empty.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void CWnd::SetWindowText(const char* pszText)
{
    ::SetWindowTextA(m_hWnd, pszText);
}

void CWnd::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, bool bDeep)
{
    // Every direct child gets the message; with bDeep the walk continues only through children
    // bound to an object.
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        ::SendMessageA(h, msg, wParam, lParam);
        if (bDeep) {
            if (CWnd* pChild = FromHandlePermanent(h))
                pChild->SendMessageToDescendants(msg, wParam, lParam, true);
        }
    }
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A procedure read from GWLP_WNDPROC has to be called through CallWindowProcA, not directly.
    if (m_pfnSuper != nullptr)
        return CallWindowProcA(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, msg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(t_current.msg, t_current.wParam, t_current.lParam);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // OnCreate's value is the message's result, so -1 aborts creation.
        return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SIZE:
        // GET_X_LPARAM and GET_Y_LPARAM sign-extend, so negative coordinates (such as -1, -1 for a
        // keyboard-invoked context menu) survive.
        OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
        return 0;
    case WM_SETFONT:
        OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession(lParam) ? TRUE : FALSE;
    case WM_ENDSESSION:
        OnEndSession(wParam != FALSE, lParam);
        return 0;
    case WM_COMMAND:
        // Only unhandled commands fall through to DefWindowProc below.
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProc(msg, wParam, lParam);
}

int CWnd::OnCreate(CREATESTRUCTA*)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnSetFocus(HWND)
{
    Default();
}

void CWnd::OnContextMenu(HWND, POINT)
{
    Default();
}

void CWnd::OnRButtonUp(UINT, POINT)
{
    Default();
}

void CWnd::OnInitMenuPopup(HMENU, UINT, bool)
{
    Default();
}

void CWnd::OnSetFont(HFONT, bool)
{
    Default();
}

// The default result is nonzero-tests to true, which WindowProc returns as TRUE.
bool CWnd::OnQueryEndSession(LPARAM)
{
    return Default() != FALSE;
}

void CWnd::OnEndSession(bool, LPARAM)
{
    Default();
}

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return false;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);

    // Control notifications are offered to the bound control first; if it doesn't consume them,
    // only BN_CLICKED goes on as a command.
    if (hWndCtrl != nullptr) {
        // A control's notification goes back to the control first.
        if (CWnd* pCtrl = FromHandlePermanent(hWndCtrl)) {
            LRESULT result = 0;
            if (pCtrl->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
                return true;
        }
        if (nCode != BN_CLICKED)
            return false;  // other notifications are not commands
    }
    // ID 0 is never treated as a command.
    if (nID == 0)
        return false;

    // Menu items and accelerators may fire while their command is disabled; ask first.
    CTestCmdUI state;
    state.m_nID = nID;
    // The enabled state starts true, so a command whose update handlers say nothing still
    // executes.
    OnCmdMsg(nID, CmdRequest::Update, &state);
    // A disabled command is swallowed and reported as handled, so it doesn't reach DefWindowProc
    // either.
    if (!state.m_bEnabled)
        return true;
    return OnCmdMsg(nID, CmdRequest::Execute, nullptr);
}
