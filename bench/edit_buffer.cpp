// The two ways of reaching an ANSI EDIT control's text, measured per operation on the largest text
// (1,048,575 bytes of ~70-byte lines): the control's own buffer (EM_SETHANDLE at load,
// EM_GETHANDLE and LocalLock to read) against a copy kept beside it (WM_SETTEXT at load, WM_GETTEXT
// into the copy after a change). Both run in the text view's own window, in the same process, and
// do the same file work; only the hand-over and the reads differ. Medians in ms.
// Run with tools/bench (under Wine); never part of the tests. The figures are quoted where the
// view makes its choice (framework/docview/edit_view.cpp).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/vantor.h"
#include "doc/vantordoc.h"
#include "doc/vantorview.h"
#include "frame/childfrm.h"
#include "frame/mainfrm.h"
#include "framework/cmd/runtime_class.h"
#include "res/resource.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string LinesOfSize(size_t size)
{
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        const std::string line =
            "line " + std::to_string(text.size()) + " of a text of ordinary lines, about seventy bytes\r\n";
        text += line.substr(0, size - text.size());
    }
    return text;
}

// One read request of the whole file into `p`.
bool ReadWhole(const std::string& path, char* p, DWORD n)
{
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD got = 0;
    const bool ok = h != INVALID_HANDLE_VALUE && ReadFile(h, p, n, &got, nullptr) && got == n;
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    return ok;
}

void WriteWhole(const std::string& path, const char* p, size_t n)
{
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, p, static_cast<DWORD>(n), &written, nullptr);
    CloseHandle(h);
}

// How the text is handed over and read back.
struct Access {
    virtual ~Access() = default;
    virtual void Load(HWND edit, const std::string& path, DWORD size) = 0;
    virtual const char* Lock(HWND edit) = 0;
    virtual void Unlock(HWND edit) = 0;
    virtual void Changed() {}
};

struct ControlBuffer : Access {
    HLOCAL locked = nullptr;
    void Load(HWND edit, const std::string& path, DWORD size) override
    {
        HLOCAL h = LocalAlloc(LMEM_MOVEABLE, size + 1);
        auto* p = static_cast<char*>(LocalLock(h));
        ReadWhole(path, p, size);
        p[size] = '\0';
        LocalUnlock(h);
        HLOCAL old = reinterpret_cast<HLOCAL>(SendMessageA(edit, EM_GETHANDLE, 0, 0));
        SendMessageA(edit, EM_SETHANDLE, reinterpret_cast<WPARAM>(h), 0);
        if (old != nullptr && old != h)
            LocalFree(old);
        InvalidateRect(edit, nullptr, TRUE);
    }
    const char* Lock(HWND edit) override
    {
        locked = reinterpret_cast<HLOCAL>(SendMessageA(edit, EM_GETHANDLE, 0, 0));
        return static_cast<const char*>(LocalLock(locked));
    }
    void Unlock(HWND) override { LocalUnlock(locked); }
};

struct CachedCopy : Access {
    std::unique_ptr<char[]> copy;
    unsigned size = 0;
    bool valid = false;
    void Load(HWND edit, const std::string& path, DWORD n) override
    {
        copy.reset(new char[n + 1]);
        ReadWhole(path, copy.get(), n);
        copy[n] = '\0';
        SetWindowTextA(edit, copy.get());
        InvalidateRect(edit, nullptr, TRUE);
        size = n + 1;
        valid = true;
    }
    const char* Lock(HWND edit) override
    {
        if (!valid) {
            const unsigned n = static_cast<unsigned>(GetWindowTextLengthA(edit));
            if (size < n + 1) {
                copy.reset(new char[n + 1]);
                size = n + 1;
            }
            GetWindowTextA(edit, copy.get(), static_cast<int>(size));
            valid = true;
        }
        return copy.get();
    }
    void Unlock(HWND) override {}
    void Changed() override { valid = false; }
};

struct Results {
    std::vector<double> load, key, idle, findChanged, findAgain, store;
};

// A fresh document window with a text view, as the template makes them.
CChildFrame* NewWindow(CMainFrame* pMain, CWnd*& pView)
{
    CCreateContext context;
    context.m_pNewViewClass = RuntimeClassOf<CVantor1View>();
    auto* pDoc = new CVantorDoc;
    context.m_pCurrentDoc = pDoc;
    auto* pFrame = new CChildFrame;
    pFrame->LoadFrame(IDR_TESSARO_DOCTYPE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMain, &context);
    pFrame->InitialUpdateFrame(pDoc, true);
    pView = pDoc->GetViews().front();
    return pFrame;
}

void Measure(CMainFrame* pMain, Access& access, const std::string& source, const std::string& target, DWORD size,
             Results& r)
{
    CWnd* pView = nullptr;
    CChildFrame* pFrame = NewWindow(pMain, pView);
    const HWND edit = pView->m_hWnd;

    auto start = Clock::now();
    access.Load(edit, source, size);
    UpdateWindow(edit);
    r.load.push_back(MsSince(start));

    // The idle pass: the main window's commands, the view's Cut, Copy and Undo among them.
    for (int i = 0; i < 5; ++i) {
        start = Clock::now();
        theApp.OnIdle(0);
        r.idle.push_back(MsSince(start));
    }

    SendMessageA(edit, EM_SETSEL, 0, 0);
    for (int i = 0; i < 20; ++i) {
        start = Clock::now();
        SendMessageA(edit, WM_CHAR, 'a' + i % 26, 0);
        access.Changed();
        UpdateWindow(edit);
        r.key.push_back(MsSince(start));
    }

    // A find for the last line's words, first after the change, then again.
    const char* needle = "line 1048";
    for (int i = 0; i < 2; ++i) {
        start = Clock::now();
        const char* p = access.Lock(edit);
        const bool found = std::strstr(p, needle) != nullptr;
        access.Unlock(edit);
        (i == 0 ? r.findChanged : r.findAgain).push_back(MsSince(start));
        if (!found)
            std::printf("  (the find missed)\n");
    }

    access.Changed();
    start = Clock::now();
    const char* p = access.Lock(edit);
    WriteWhole(target, p, std::strlen(p));
    access.Unlock(edit);
    r.store.push_back(MsSince(start));

    pFrame->DestroyWindow();
}

}  // namespace

int main()
{
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    auto* pMain = new CMainFrame;
    if (!pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return 1;
    theApp.m_pMainWnd = pMain;
    pMain->ShowWindow(SW_SHOW);

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string source = std::string(temp) + "tessaro-bench-buffer.txt";
    const std::string target = std::string(temp) + "tessaro-bench-buffer-out.txt";
    const std::string text = LinesOfSize(1048575);
    WriteWhole(source, text.data(), text.size());

    Results handle, copy;
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        ControlBuffer h;
        CachedCopy c;
        Measure(pMain, h, source, target, static_cast<DWORD>(text.size()), handle);
        Measure(pMain, c, source, target, static_cast<DWORD>(text.size()), copy);
    }
    std::printf("text: %zu bytes of ~70-byte lines, %d rounds; medians in ms\n", text.size(), rounds);
    std::printf("%-30s %18s %12s\n", "", "control's buffer", "cached copy");
    const auto row = [](const char* what, const std::vector<double>& a, const std::vector<double>& b) {
        std::printf("%-30s %18.2f %12.2f\n", what, Median(a), Median(b));
    };
    row("load (read + hand over)", handle.load, copy.load);
    row("one typed key, painted", handle.key, copy.key);
    row("idle update pass", handle.idle, copy.idle);
    row("find after a change", handle.findChanged, copy.findChanged);
    row("find again, no change", handle.findAgain, copy.findAgain);
    row("store (read + write)", handle.store, copy.store);
    DeleteFileA(source.c_str());
    DeleteFileA(target.c_str());
    pMain->DestroyWindow();
    return 0;
}
