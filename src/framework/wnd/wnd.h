// The window wrapper: one C++ object bound to one window from its first message to its last.
// Messages arrive as calls of virtual handlers; an exception never leaves the window procedure.
#pragma once

#include <windows.h>

#include <string>

#include "framework/cmd/cmd_target.h"

class CFrameWnd;

// Position and size left to the system.
inline constexpr RECT rectDefault{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // The object bound to a window, or nullptr for windows we did not create or subclass.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Creates the window and binds this object to it before its first message.
    bool CreateEx(DWORD dwExStyle, const char* pszClassName, const char* pszWindowName, DWORD dwStyle,
                  const RECT& rect, HWND hWndParent, UINT nID, void* lpParam = nullptr);
    bool Create(const char* pszClassName, const char* pszWindowName, DWORD dwStyle, const RECT& rect,
                HWND hWndParent, UINT nID, void* lpParam = nullptr);
    // Binds this object to an existing window and routes its messages through WindowProc.
    bool SubclassWindow(HWND hWnd);
    HWND UnsubclassWindow();
    virtual bool DestroyWindow();

    // Called before the window is created; may change its class, style and size.
    virtual bool PreCreateWindow(CREATESTRUCTA& cs);
    // Called for each message from the message loop before it is translated and dispatched;
    // true means it was handled here (accelerators, dialog keys).
    virtual bool PreTranslateMessage(MSG* pMsg);
    // Called after the window's last message; objects that own themselves delete themselves here.
    virtual void PostNcDestroy() {}

    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetParent() const;
    // The nearest enclosing frame window (not this window itself).
    CFrameWnd* GetParentFrame() const;
    // This window as a frame, or nullptr; lets the window layer find frames without knowing them.
    virtual CFrameWnd* AsFrameWnd() { return nullptr; }
    CWnd* GetDescendantWindow(UINT nID) const;
    UINT GetDlgCtrlID() const { return static_cast<UINT>(::GetDlgCtrlID(m_hWnd)); }
    std::string GetWindowText() const;
    void SetWindowText(const char* pszText);
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    void ShowWindow(int nCmdShow) { ::ShowWindow(m_hWnd, nCmdShow); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }

    // Sends a message to every descendant.
    void SendMessageToDescendants(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, bool bDeep = true);

protected:
    // Every message of the window passes here first; the default turns the ones we handle into
    // calls of the handlers below and sends the rest to DefWindowProc.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The window's own processing: its class's procedure, or DefWindowProc.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Runs DefWindowProc for the message now being handled.
    LRESULT Default();

    // Handlers; each default passes the message on to Default().
    virtual int OnCreate(CREATESTRUCTA* pCreate);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnSetFocus(HWND hOldWnd);
    virtual void OnContextMenu(HWND hWnd, POINT point);
    virtual void OnRButtonUp(UINT nFlags, POINT point);
    virtual void OnInitMenuPopup(HMENU hMenu, UINT nIndex, bool bSysMenu);
    virtual void OnSetFont(HFONT hFont, bool bRedraw);
    // WM_QUERYENDSESSION: may the session (or, with ENDSESSION_CLOSEAPP in lLogoffFlags, the
    // restart manager) end the program? WM_ENDSESSION: it is being ended now, when bEnding.
    virtual bool OnQueryEndSession(LPARAM lLogoffFlags);
    virtual void OnEndSession(bool bEnding, LPARAM lLogoffFlags);
    // WM_COMMAND: commands (menus, accelerators, buttons) go to OnCmdMsg after an enable test;
    // control notifications are first reflected to the control. True when handled.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification this window sent to its parent, offered back to it first. True stops it.
    virtual bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    WNDPROC m_pfnSuper = nullptr;

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
    void Attach(HWND hWnd);
    void Detach();
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// While alive, the next window created on this thread is bound to pWnd before its first message
// (for windows created other than by CWnd::CreateEx, e.g. MDI children through WM_MDICREATE).
class CWndCreateScope {
public:
    explicit CWndCreateScope(CWnd* pWnd);
    ~CWndCreateScope();
    CWndCreateScope(const CWndCreateScope&) = delete;
    CWndCreateScope& operator=(const CWndCreateScope&) = delete;

private:
    HHOOK m_hHook;
    HHOOK m_hSavedHook;
    CWnd* m_pSavedWnd;
};

// Reports an exception that reached a window procedure, as the last line of defence. It is
// called inside the catch block, so the reporter may rethrow to tell the kinds apart.
void AfxProcessWndProcException(const MSG& msg);
// The application installs the reporter that tells the user; without one the window layer
// only leaves a trace.
using WndProcExceptionReporter = void (*)(const MSG& msg);
void AfxSetWndProcExceptionReporter(WndProcExceptionReporter pfnReport);

// Registers a window class of this module once, with DefWindowProc (windows of ours are
// subclassed as they are created) and the arrow cursor; returns its name.
const char* AfxRegisterWndClass(const char* pszClassName, UINT nClassStyle, HBRUSH hbrBackground = nullptr);
// The framework's plain window class ("AfxWnd"): double-clicks, the window colour behind it.
const char* AfxRegisterFrameClass();
