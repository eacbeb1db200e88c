// Find and Replace All on the largest text (1,048,575 bytes of ~70-byte lines), through the real
// view and the real Replace dialog, side by side with Wine's notepad doing the same Replace All
// through its own dialog. Prints times and ratios. Run with tools/bench (under Wine); never part
// of the tests.
#include <windows.h>

#include <dlgs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/vantor.h"
#include "core/text_search.h"
#include "doc/vantordoc.h"
#include "doc/vantorview.h"
#include "frame/childfrm.h"
#include "frame/mainfrm.h"
#include "framework/cmd/runtime_class.h"
#include "framework/dialog/find_replace_dialog.h"
#include "framework/docview/code_page_rules.h"
#include "framework/docview/edit_state.h"
#include "res/resource.h"

namespace {

constexpr std::size_t kLimit = 1048575;
constexpr UINT kFindNext = 57640;
constexpr UINT kReplace = 57641;
constexpr DWORD kNotepadTimeoutMs = 180000;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ordinary prose in lines of 70 bytes (68 and CR LF), cut to exactly size bytes.
std::string Prose(std::size_t size)
{
    static const char* const words[] = {"the", "editor", "keeps", "every", "line", "of", "text", "as", "bytes",
                                        "and", "a", "search", "finds", "each", "place", "where", "it", "stands",
                                        "replace", "all", "changes", "them", "at", "once"};
    std::string text;
    text.reserve(size + 80);
    std::string line;
    std::size_t w = 0;
    while (text.size() < size) {
        const std::string word = words[w++ % (sizeof(words) / sizeof(words[0]))];
        if (line.size() + word.size() + 1 > 68) {
            line.resize(68, ' ');
            text += line + "\r\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    text.resize(size);
    return text;
}

std::size_t Count(const std::string& text, char c)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// The longest prefix of text in which doubling every 'a' stays within the limit.
std::string UnderTheLimitForDoubling(const std::string& text)
{
    std::size_t size = 0;
    std::size_t grown = 0;
    while (size < text.size() && size + 1 + grown + (text[size] == 'a' ? 1 : 0) <= kLimit) {
        grown += text[size] == 'a' ? 1 : 0;
        ++size;
    }
    return text.substr(0, size);
}

template <class F>
double MedianMs(int rounds, F&& run)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(MillisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

CWnd* OpenDocumentWindow(CMainFrame* pMain, CChildFrame*& pFrame)
{
    auto* pDoc = new CVantorDoc;
    CCreateContext context;
    context.m_pNewViewClass = RuntimeClassOf<CVantor1View>();
    context.m_pCurrentDoc = pDoc;
    pFrame = new CChildFrame;
    pFrame->LoadFrame(IDR_TESSARO_DOCTYPE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMain, &context);
    pFrame->InitialUpdateFrame(pDoc, true);
    return pDoc->GetViews().front();
}

// Tessaro's Replace All through its own Replace dialog, until the window has painted again.
double TessaroReplaceAll(CMainFrame* pMain, CWnd* pView, const std::string& text, const char* pszFind,
                         const char* pszReplace, std::size_t& nResultLength)
{
    SetWindowTextA(pView->m_hWnd, text.c_str());
    pView->SendMessage(EM_SETSEL, 0, 0);
    pMain->SendMessage(WM_COMMAND, kReplace);
    HWND hDialog = AfxGetEditState().pFindReplaceDlg->m_hWnd;
    SetDlgItemTextA(hDialog, edt1, pszFind);
    SetDlgItemTextA(hDialog, edt2, pszReplace);
    CheckDlgButton(hDialog, chx2, BST_CHECKED);
    const auto start = Clock::now();
    SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(psh2, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDialog, psh2)));
    UpdateWindow(pView->m_hWnd);
    const double ms = MillisecondsSince(start);
    nResultLength = static_cast<std::size_t>(GetWindowTextLengthA(pView->m_hWnd));
    DestroyWindow(hDialog);
    return ms;
}

// ---- Wine's notepad, driven from outside through its own Replace dialog ----

struct NotepadRun {
    double ms = -1;           // -1: did not finish within the timeout
    std::size_t nLength = 0;  // the text's length afterwards
    std::string failure;
};

HWND FindProcessWindow(DWORD pid, const char* pszClass)
{
    struct Search {
        DWORD pid;
        const char* cls;
        HWND found;
    } search{pid, pszClass, nullptr};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            char cls[64] = {};
            GetClassNameA(h, cls, sizeof(cls));
            if (pid == s->pid && IsWindowVisible(h) && (s->cls == nullptr || lstrcmpiA(cls, s->cls) == 0)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Another process's control: its text length only through the message (GetWindowTextLength
// reads just the caption of a window in another process).
std::size_t RemoteTextLength(HWND hWnd)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutA(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kNotepadTimeoutMs, &length);
    return static_cast<std::size_t>(length);
}

// The class and title of each visible top-level window of a process, for failure reports.
std::string DescribeWindows(DWORD pid)
{
    struct Search {
        DWORD pid;
        std::string text;
    } search{pid, {}};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == s->pid && IsWindowVisible(h)) {
                char cls[64] = {};
                char title[128] = {};
                GetClassNameA(h, cls, sizeof(cls));
                GetWindowTextA(h, title, sizeof(title));
                s->text += std::string(s->text.empty() ? "" : "; ") + cls + " \"" + title + "\"";
                for (HWND c = GetWindow(h, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
                    GetClassNameA(c, cls, sizeof(cls));
                    s->text += std::string(" [child ") + cls + ", " + std::to_string(RemoteTextLength(c)) + " bytes]";
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text.empty() ? "none" : search.text;
}

template <class F>
bool WaitFor(F&& condition, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > ms)
            return false;
        Sleep(20);
    }
    return true;
}

void PressChord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD k : keys) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = k;
        inputs.push_back(in);
    }
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *--it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

NotepadRun NotepadReplaceAll(const std::string& path, const char* pszFind, const char* pszReplace)
{
    NotepadRun run;
    std::string command = "notepad.exe \"" + path + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        run.failure = "notepad.exe did not start";
        return run;
    }
    WaitForInputIdle(pi.hProcess, 20000);
    HWND hMain = nullptr;
    HWND hEdit = nullptr;
    WaitFor([&] { return (hMain = FindProcessWindow(pi.dwProcessId, "Notepad")) != nullptr; }, 20000);
    if (hMain != nullptr)
        hEdit = FindWindowExA(hMain, nullptr, "Edit", nullptr);
    const bool loaded = hEdit != nullptr && WaitFor([&] { return RemoteTextLength(hEdit) > 0; }, 20000);
    HWND hDialog = nullptr;
    if (loaded) {
        // Its Replace dialog, opened by its own key.
        SetForegroundWindow(hMain);
        WaitFor([&] { return GetForegroundWindow() == hMain; }, 5000);
        PressChord({VK_CONTROL, 'H'});
        WaitFor(
            [&] {
                HWND h = FindProcessWindow(pi.dwProcessId, "#32770");
                if (h != nullptr && GetDlgItem(h, psh2) != nullptr)
                    hDialog = h;
                return hDialog != nullptr;
            },
            10000);
    }
    if (hDialog == nullptr) {
        run.failure = loaded ? "notepad's Replace dialog did not open" : "notepad did not show the text";
        run.failure += " (its windows: " + DescribeWindows(pi.dwProcessId) + ")";
    } else {
        SendMessageA(GetDlgItem(hDialog, edt1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszFind));
        SendMessageA(GetDlgItem(hDialog, edt2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszReplace));
        SendMessageA(GetDlgItem(hDialog, chx2), BM_SETCHECK, BST_CHECKED, 0);
        DWORD_PTR result = 0;
        const auto start = Clock::now();
        // The button's handler returns once notepad has replaced everything.
        if (SendMessageTimeoutA(hDialog, WM_COMMAND, MAKEWPARAM(psh2, BN_CLICKED),
                                reinterpret_cast<LPARAM>(GetDlgItem(hDialog, psh2)), SMTO_NORMAL, kNotepadTimeoutMs,
                                &result)) {
            SendMessageTimeoutA(hMain, WM_NULL, 0, 0, SMTO_NORMAL, kNotepadTimeoutMs, &result);
            run.ms = MillisecondsSince(start);
            run.nLength = RemoteTextLength(hEdit);
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return run;
}

void PrintSideBySide(const char* what, double tessaroMs, std::size_t tessaroLength, const NotepadRun& notepad,
                     std::size_t expectedLength)
{
    std::printf("Replace All %-12s Tessaro %8.1f ms (%s)", what, tessaroMs,
                tessaroLength == expectedLength ? "result length right" : "RESULT LENGTH WRONG");
    if (!notepad.failure.empty())
        std::printf("   notepad: %s\n", notepad.failure.c_str());
    else if (notepad.ms < 0)
        std::printf("   notepad did not finish in %.0f s: ratio > %.0fx\n", kNotepadTimeoutMs / 1000.0,
                    kNotepadTimeoutMs / tessaroMs);
    else
        std::printf("   notepad %9.1f ms (%s)   notepad/Tessaro %.0fx\n", notepad.ms,
                    notepad.nLength == expectedLength ? "result length right" : "result length differs", notepad.ms / tessaroMs);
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
    // A failed search beeps; nobody needs to hear it here.
    struct Silent : CBeepService {
        void Beep() override {}
    };
    theApp.SetBeepService(std::make_unique<Silent>());

    const std::string text = Prose(kLimit);
    const std::string missing = "every editor";  // common first letter, never in the text
    std::printf("text: %zu bytes of 70-byte lines, %zu 'e', %zu 'a'; \"%s\" does not occur\n", text.size(),
                Count(text, 'e'), Count(text, 'a'), missing.c_str());

    // ---- a full scan: Find Next that finds nothing ----
    const core::CodePageRules& rules = AfxGetCodePageRules();
    const int rounds = 21;
    volatile std::size_t sink = 0;
    const double memchrMs = MedianMs(rounds, [&] { sink = sink + (std::memchr(text.data(), '\x01', text.size()) != nullptr); });
    const double coreCaseMs = MedianMs(rounds, [&] {
        sink = sink + core::FindText(text, {0, 0}, missing, true, true, rules).value_or(0);
    });
    const double coreNoCaseMs = MedianMs(rounds, [&] {
        sink = sink + core::FindText(text, {0, 0}, missing, true, false, rules).value_or(0);
    });
    std::printf("scan of the whole text, median of %d:\n", rounds);
    std::printf("  memchr for an absent byte     %7.3f ms\n", memchrMs);
    std::printf("  search, match case on         %7.3f ms  (%.1fx memchr)\n", coreCaseMs, coreCaseMs / memchrMs);
    std::printf("  search, match case off        %7.3f ms  (%.1fx memchr)\n", coreNoCaseMs, coreNoCaseMs / memchrMs);

    CChildFrame* pFrame = nullptr;
    CWnd* pView = OpenDocumentWindow(pMain, pFrame);
    SetWindowTextA(pView->m_hWnd, text.c_str());
    _AFX_EDIT_STATE& state = AfxGetEditState();
    state.strFind = missing;
    for (bool bCase : {true, false}) {
        state.bCase = bCase;
        const double ms = MedianMs(rounds, [&] {
            pView->SendMessage(EM_SETSEL, 0, 0);
            pMain->SendMessage(WM_COMMAND, kFindNext);
        });
        std::printf("  F3 through the view, case %s  %7.3f ms  (%.1fx memchr; the rest is reading the control)\n",
                    bCase ? "on " : "off", ms, ms / memchrMs);
    }

    // ---- Replace All, Tessaro and notepad on the same texts ----
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "tessaro-bench-replace.txt";
    const auto writeFile = [&](const std::string& bytes) {
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    };

    const std::string doubling = UnderTheLimitForDoubling(text);
    struct Job {
        const char* name;
        const std::string& text;
        const char* find;
        const char* replace;
        std::size_t expected;
    } jobs[] = {
        {"'e' -> 'E'", text, "e", "E", text.size()},
        {"'a' -> 'aa'", doubling, "a", "aa", doubling.size() + Count(doubling, 'a')},
    };
    for (const Job& job : jobs) {
        std::size_t length = 0;
        std::vector<double> times;
        for (int i = 0; i < 3; ++i)
            times.push_back(TessaroReplaceAll(pMain, pView, job.text, job.find, job.replace, length));
        std::sort(times.begin(), times.end());
        writeFile(job.text);
        const NotepadRun notepad = NotepadReplaceAll(path, job.find, job.replace);
        std::printf("(%zu bytes, %zu matches) ", job.text.size(), Count(job.text, job.find[0]));
        PrintSideBySide(job.name, times[1], length, notepad, job.expected);
    }
    // What handing a whole text to the surface costs by itself, for comparison.
    {
        std::vector<double> setText;
        std::vector<double> setHandle;
        for (int i = 0; i < 3; ++i) {
            SetWindowTextA(pView->m_hWnd, "");
            auto start = Clock::now();
            SetWindowTextA(pView->m_hWnd, text.c_str());
            UpdateWindow(pView->m_hWnd);
            setText.push_back(MillisecondsSince(start));

            HLOCAL hText = LocalAlloc(LMEM_MOVEABLE, text.size() + 1);
            std::memcpy(LocalLock(hText), text.c_str(), text.size() + 1);
            LocalUnlock(hText);
            HLOCAL hOld = reinterpret_cast<HLOCAL>(pView->SendMessage(EM_GETHANDLE));
            start = Clock::now();
            pView->SendMessage(EM_SETHANDLE, reinterpret_cast<WPARAM>(hText));
            UpdateWindow(pView->m_hWnd);
            setHandle.push_back(MillisecondsSince(start));
            if (hOld != nullptr && hOld != hText)
                LocalFree(hOld);
        }
        std::sort(setText.begin(), setText.end());
        std::sort(setHandle.begin(), setHandle.end());
        const double lockMs = MedianMs(5, [&] {
            pView->SendMessage(EM_SETMODIFY, TRUE);
            static_cast<CEditView*>(pView)->LockBuffer();
            static_cast<CEditView*>(pView)->UnlockBuffer();
        });
        std::printf("for comparison: the whole text set with WM_SETTEXT %.1f ms, with EM_SETHANDLE %.1f ms; "
                    "LockBuffer and UnlockBuffer %.1f ms\n",
                    setText[1], setHandle[1], lockMs);
    }
    DeleteFileA(path.c_str());
    pFrame->DestroyWindow();
    pMain->DestroyWindow();
    return 0;
}
