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
#include "support/side_by_side.h"

namespace {

// The size of the largest text used. The doubling job's text is cut so that its result also stays
// within this size.
constexpr std::size_t kLimit = 1048575;
// Command ids sent to the main frame as WM_COMMAND: Find Next, then Replace, which opens the
// Replace dialog.
constexpr UINT kFindNext = 57640;
constexpr UINT kReplace = 57641;
// Notepad's Replace All gets this long; past it, its time is reported as more than this.
constexpr DWORD kNotepadTimeoutMs = 120000;
// Notepad's Search > Replace... menu command, which opens its Replace dialog.
constexpr UINT kNotepadReplaceCommand = 0x122;
// Wine's notepad sometimes fails inside its Replace All handler (an access violation that the
// message dispatch swallows) and returns at once with the text untouched; such a try is repeated
// with a fresh notepad, this many times at most.
constexpr int kNotepadTries = 3;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ordinary prose in lines of 70 bytes (68 and CR LF), cut to exactly size bytes.
std::string Prose(std::size_t size)
{
    // The 24 words are taken in turn, cycling for as long as the text needs.
    static const char* const words[] = {"the", "editor", "keeps", "every", "line", "of", "text", "as", "bytes",
                                        "and", "a", "search", "finds", "each", "place", "where", "it", "stands",
                                        "replace", "all", "changes", "them", "at", "once"};
    std::string text;
    text.reserve(size + 80);
    std::string line;
    std::size_t w = 0;
    // Only complete lines are appended, so the text grows in 70-byte steps. Afterwards it is cut
    // back to size, which can leave the last line partial.
    while (text.size() < size) {
        const std::string word = words[w++ % (sizeof(words) / sizeof(words[0]))];
        // The + 1 counts the separating space. A line of 66 bytes with "the" still to come gives
        // 66 + 3 + 1 = 70 > 68, so the line is padded to 68 bytes, ended with CR LF and started
        // again with "the".
        if (line.size() + word.size() + 1 > 68) {
            line.resize(68, ' ');
            text += line + "\r\n";
            line.clear();
        }
        // Only the first word of a line goes in without a space in front.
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
    // size is the length of the prefix taken so far, and grown is the number of bytes that
    // doubling its 'a's would add.
    std::size_t size = 0;
    std::size_t grown = 0;
    // The next byte is taken only if the prefix one longer, plus all its growth, still fits. A
    // 10-byte prefix holding 3 'a' doubles to 13 bytes; a further 'a' needs 10 + 1 + 3 + 1 = 15 <=
    // kLimit.
    while (size < text.size() && size + 1 + grown + (text[size] == 'a' ? 1 : 0) <= kLimit) {
        grown += text[size] == 'a' ? 1 : 0;
        ++size;
    }
    return text.substr(0, size);
}

// Every occurrence of find (one byte) replaced by replace, left to right.
std::string ReplacedEverywhere(const std::string& text, char find, const std::string& replace)
{
    std::string result;
    // Reserves an upper bound for the result: every matched byte counted once more, at the
    // replacement's full length.
    result.reserve(text.size() + Count(text, find) * replace.size());
    for (char c : text) {
        if (c == find)
            result += replace;
        else
            result += c;
    }
    return result;
}

// "same text", or where the first difference is.
std::string Compare(const std::string& actual, const std::string& expected)
{
    // An empty result means the texts are equal. Callers print "text right" for an empty verdict.
    if (actual == expected)
        return "";
    // The four-iterator mismatch stops at the shorter text. When one text is a prefix of the
    // other, the reported byte is the shorter one's length.
    const auto diff = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return "text differs from the expected one at byte " + std::to_string(diff.first - actual.begin()) + " (" +
           std::to_string(actual.size()) + " bytes, expected " + std::to_string(expected.size()) + ")";
}

// Runs the callable the given number of times and returns the middle of the sorted times: with 21
// rounds, the 11th.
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

// Makes a new document, a child frame loaded with a context naming the text view's class, and the
// frame's initial update. Returns the document's first view, with the frame given back through
// pFrame for the caller to destroy.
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
                         const char* pszReplace, std::string& result)
{
    // The text is set and the caret put at the start before the Replace command opens the dialog.
    // The dialog's handle is then read from the edit state.
    SetWindowTextA(pView->m_hWnd, text.c_str());
    pView->SendMessage(EM_SETSEL, 0, 0);
    pMain->SendMessage(WM_COMMAND, kReplace);
    HWND hDialog = AfxGetEditState().pFindReplaceDlg->m_hWnd;
    SetDlgItemTextA(hDialog, edt1, pszFind);
    SetDlgItemTextA(hDialog, edt2, pszReplace);
    // chx2 is the match-case box, the same one the notepad driver looks up below as hCase.
    CheckDlgButton(hDialog, chx2, BST_CHECKED);
    // The clock starts only after the fields are filled, so only the Replace All click and the
    // repaint are timed.
    const auto start = Clock::now();
    // psh2 is the Replace All button. The click is sent with its control handle, as the button
    // itself would send it.
    SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(psh2, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDialog, psh2)));
    UpdateWindow(pView->m_hWnd);
    const double ms = MillisecondsSince(start);
    // One byte more than the reported length leaves room for the terminator. The string is then
    // cut to the count GetWindowTextA actually copied.
    result.assign(static_cast<std::size_t>(GetWindowTextLengthA(pView->m_hWnd)) + 1, '\0');
    result.resize(static_cast<std::size_t>(GetWindowTextA(pView->m_hWnd, result.data(), static_cast<int>(result.size()))));
    // Each call destroys its dialog, so every run opens a fresh one.
    DestroyWindow(hDialog);
    return ms;
}

// ---- Wine's notepad, driven from outside through its own Replace dialog ----

struct NotepadRun {
    double ms = -1;           // -1: still running when the time was up
    std::string verdict;      // empty: its text afterwards is the expected one
    std::string failure;      // it could not be driven at all
    // The number of the try whose outcome this run reports.
    int nTries = 0;
};

using bench::FindProcessWindow;

// Another process's control: its text only through the messages (GetWindowText reads just the
// caption of a window in another process). False when the process did not answer in time.
bool RemoteTextLength(HWND hWnd, std::size_t& length, DWORD timeoutMs = 20000)
{
    // SMTO_NORMAL waits up to the timeout. A zero return, on timeout or failure, leaves length
    // untouched.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &result))
        return false;
    length = static_cast<std::size_t>(result);
    return true;
}

bool RemoteText(HWND hWnd, std::string& text)
{
    std::size_t length = 0;
    if (!RemoteTextLength(hWnd, length))
        return false;
    // The buffer has room for the terminator, and its size goes in wParam. The count copied back
    // excludes the terminator, so the resize drops it.
    text.assign(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 20000,
                             &copied))
        return false;
    text.resize(static_cast<std::size_t>(copied));
    return true;
}

struct Child {
    HWND hWnd;
    int id;
    std::string cls;
    std::string text;
};

// The dialog's controls with their ids, classes and texts, as the dialog really has them.
std::vector<Child> ChildrenOf(HWND hDialog)
{
    std::vector<Child> children;
    // EnumChildWindows visits every descendant, not only direct children. The capture-less lambda
    // converts to the callback type, and the vector travels in the LPARAM. Classes are cut to 63
    // characters and texts to 127.
    EnumChildWindows(
        hDialog,
        [](HWND h, LPARAM l) -> BOOL {
            char cls[64] = {};
            char text[128] = {};
            GetClassNameA(h, cls, sizeof(cls));
            GetWindowTextA(h, text, sizeof(text));
            reinterpret_cast<std::vector<Child>*>(l)->push_back({h, GetDlgCtrlID(h), cls, text});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// Both the id and the class, compared case-insensitively, must match. The first match wins, and
// nullptr is returned when none does.
HWND ChildOfClass(const std::vector<Child>& children, int id, const char* pszClass)
{
    for (const Child& c : children)
        if (c.id == id && lstrcmpiA(c.cls.c_str(), pszClass) == 0)
            return c.hWnd;
    return nullptr;
}

std::string Describe(const std::vector<Child>& children)
{
    std::string text;
    for (const Child& c : children)
        text += " [" + std::to_string(c.id) + " " + c.cls + " \"" + c.text + "\"]";
    return text;
}

// Polls every 20 ms and returns true as soon as the condition holds, or false once more than ms
// have passed. Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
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

// Failed: notepad could not be driven or its text not read back. Untouched: the handler returned
// with the text unchanged, so the try is repeated. Done: replaced, or still replacing when the
// time ran out.
enum class TryResult { Failed, Untouched, Done };

// One notepad on the file: its Replace dialog filled in and Replace All pressed, timed until the
// handler returns; then its whole text read back and compared.
TryResult NotepadTry(const std::string& path, const std::string& original, const std::string& expected,
                     const char* pszFind, const char* pszReplace, NotepadRun& run)
{
    // CreateProcessA takes a writable command line, hence the string's own buffer through data().
    std::string command = "notepad.exe \"" + path + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        run.failure = "notepad.exe did not start";
        return TryResult::Failed;
    }
    TryResult result = TryResult::Failed;
    WaitForInputIdle(pi.hProcess, 20000);
    HWND hMain = nullptr;
    HWND hEdit = nullptr;
    // The assignment inside the lambda keeps the window found, so hMain holds it after the wait.
    WaitFor([&] { return (hMain = FindProcessWindow(pi.dwProcessId, "Notepad")) != nullptr; }, 20000);
    if (hMain != nullptr)
        hEdit = FindWindowExA(hMain, nullptr, "Edit", nullptr);
    std::size_t length = 0;
    // The text counts as loaded only when the edit control reports exactly the original's length.
    const bool loaded =
        hEdit != nullptr && WaitFor([&] { return RemoteTextLength(hEdit, length) && length == original.size(); }, 20000);
    HWND hDialog = nullptr;
    if (loaded) {
        // Posted rather than sent, so this thread goes on polling for the process's dialog-class
        // window while notepad opens its dialog.
        PostMessageA(hMain, WM_COMMAND, kNotepadReplaceCommand, 0);
        WaitFor([&] { return (hDialog = FindProcessWindow(pi.dwProcessId, "#32770")) != nullptr; }, 10000);
    }
    const std::vector<Child> children = hDialog != nullptr ? ChildrenOf(hDialog) : std::vector<Child>{};
    HWND hFind = ChildOfClass(children, edt1, "Edit");
    HWND hReplace = ChildOfClass(children, edt2, "Edit");
    HWND hCase = ChildOfClass(children, chx2, "Button");
    HWND hReplaceAll = ChildOfClass(children, psh2, "Button");
    // The failures are checked in the order the steps ran, so the first step that failed is the
    // one reported.
    if (!loaded) {
        run.failure = "notepad did not show the whole text (" + std::to_string(length) + " bytes)";
    } else if (hDialog == nullptr) {
        run.failure = "notepad's Replace dialog did not open";
    } else if (hFind == nullptr || hReplace == nullptr || hCase == nullptr || hReplaceAll == nullptr) {
        run.failure = "notepad's dialog is not the Replace dialog expected; its controls:" + Describe(children);
    } else {
        SendMessageA(hFind, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszFind));
        SendMessageA(hReplace, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszReplace));
        SendMessageA(hCase, BM_SETCHECK, BST_CHECKED, 0);
        std::string find;
        std::string replace;
        RemoteText(hFind, find);
        RemoteText(hReplace, replace);
        // The texts are read back through messages, and Replace All must be enabled, before the
        // button is pressed. Otherwise the press could act on other settings.
        if (find != pszFind || replace != pszReplace || !IsWindowEnabled(hReplaceAll)) {
            run.failure = "notepad's Replace dialog did not take the texts";
        } else {
            DWORD_PTR ignored = 0;
            const auto start = Clock::now();
            // The button's handler returns once notepad has replaced everything.
            if (SendMessageTimeoutA(hDialog, WM_COMMAND, MAKEWPARAM(psh2, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(hReplaceAll), SMTO_NORMAL, kNotepadTimeoutMs, &ignored) &&
                SendMessageTimeoutA(hMain, WM_NULL, 0, 0, SMTO_NORMAL, kNotepadTimeoutMs, &ignored)) {
                run.ms = MillisecondsSince(start);
                std::string after;
                if (!RemoteText(hEdit, after)) {
                    run.failure = "notepad's text could not be read back";
                } else if (after == original) {
                    result = TryResult::Untouched;
                } else {
                    run.verdict = Compare(after, expected);
                    result = TryResult::Done;
                }
            } else if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
                run.ms = -1;  // still replacing
                result = TryResult::Done;
            } else {
                run.failure = "notepad ended during its Replace All";
            }
        }
    }
    // Notepad is ended on every path, success included, and both handles are closed.
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

NotepadRun NotepadReplaceAll(const std::string& path, const std::string& original, const std::string& expected,
                             const char* pszFind, const char* pszReplace)
{
    NotepadRun run;
    for (run.nTries = 1; run.nTries <= kNotepadTries; ++run.nTries) {
        // Each try starts from a fresh run that keeps only the try number.
        run = NotepadRun{-1, "", "", run.nTries};
        const TryResult result = NotepadTry(path, original, expected, pszFind, pszReplace, run);
        if (result == TryResult::Failed || result == TryResult::Done)
            return run;
    }
    // Three Untouched tries end the loop with nTries one past the limit, so it is set back before
    // the failure is written.
    run.nTries = kNotepadTries;
    run.failure = "its Replace All returned without changing the text, " + std::to_string(kNotepadTries) + " times";
    return run;
}

// A failure is printed in place of notepad's time. A timed-out run prints the timeout as a lower
// bound, and its ratio to Tessaro's time as one too. A try number is shown only past the first
// try.
void PrintSideBySide(const char* what, double tessaroMs, const std::string& tessaroVerdict, const NotepadRun& notepad)
{
    std::printf("Replace All %-12s Tessaro %8.1f ms (%s)\n", what, tessaroMs,
                tessaroVerdict.empty() ? "text right" : tessaroVerdict.c_str());
    const std::string tries = notepad.nTries > 1 ? ", try " + std::to_string(notepad.nTries) : "";
    if (!notepad.failure.empty())
        std::printf("  notepad: %s\n", notepad.failure.c_str());
    else if (notepad.ms < 0)
        std::printf("  notepad  >%.0f s (still replacing when stopped%s)   notepad/Tessaro >%.0fx\n",
                    kNotepadTimeoutMs / 1000.0, tries.c_str(), kNotepadTimeoutMs / tessaroMs);
    else
        std::printf("  notepad %9.1f ms (%s%s)   notepad/Tessaro %.0fx\n", notepad.ms,
                    notepad.verdict.empty() ? "text right" : notepad.verdict.c_str(), tries.c_str(),
                    notepad.ms / tessaroMs);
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
        // Replaces the application's beep service with one that does nothing.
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
    // Summing the results into a volatile keeps every call's result used, so no timed call can be
    // dropped.
    volatile std::size_t sink = 0;
    // Searching for a byte absent from the text makes memchr scan all of it. That scan is the
    // baseline the searches are compared with.
    const double memchrMs = MedianMs(rounds, [&] { sink = sink + (std::memchr(text.data(), '\x01', text.size()) != nullptr); });
    const double coreCaseMs = MedianMs(rounds, [&] {
        // A miss gives no value, so value_or(0) adds nothing. Only the fifth argument differs
        // between the two searches, printed as match case on and off.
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
    // The text goes into the view once. Each Find Next round puts the caret back at the start, so
    // every search scans the whole text.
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

    // The doubling job uses this prefix so that its result stays within kLimit.
    const std::string doubling = UnderTheLimitForDoubling(text);
    struct Job {
        const char* name;
        const std::string& text;
        const char* find;
        const char* replace;
    } jobs[] = {
        {"'e' -> 'E'", text, "e", "E"},
        {"'a' -> 'aa'", doubling, "a", "aa"},
    };
    for (const Job& job : jobs) {
        const std::string expected = ReplacedEverywhere(job.text, job.find[0], job.replace);
        std::string result;
        std::string verdict;
        std::vector<double> times;
        // Three runs, sorted, so that times[1] is their median. The verdict keeps the first
        // mismatch found.
        for (int i = 0; i < 3; ++i) {
            times.push_back(TessaroReplaceAll(pMain, pView, job.text, job.find, job.replace, result));
            if (verdict.empty())
                verdict = Compare(result, expected);
        }
        std::sort(times.begin(), times.end());
        // Notepad opens the job's text from the file written here.
        writeFile(job.text);
        const NotepadRun notepad = NotepadReplaceAll(path, job.text, expected, job.find, job.replace);
        std::printf("(%zu bytes, %zu matches) ", job.text.size(), Count(job.text, job.find[0]));
        PrintSideBySide(job.name, times[1], verdict, notepad);
    }
    // What handing a whole text to the surface costs by itself, and reading it back in place, for
    // comparison.
    {
        std::vector<double> setText;
        for (int i = 0; i < 3; ++i) {
            // The control is emptied first, so every timed WM_SETTEXT puts the whole text into an
            // empty control.
            SetWindowTextA(pView->m_hWnd, "");
            const auto start = Clock::now();
            SetWindowTextA(pView->m_hWnd, text.c_str());
            UpdateWindow(pView->m_hWnd);
            setText.push_back(MillisecondsSince(start));
        }
        std::sort(setText.begin(), setText.end());
        const double lockMs = MedianMs(5, [&] {
            // An empty selection at the middle is replaced by one byte, so each round inserts a
            // byte before locking and unlocking the view's buffer.
            pView->SendMessage(EM_SETSEL, text.size() / 2, text.size() / 2);
            pView->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x"));
            static_cast<CEditView*>(pView)->LockBuffer();
            static_cast<CEditView*>(pView)->UnlockBuffer();
        });
        std::printf("for comparison: the whole text set with WM_SETTEXT %.1f ms; a key's worth of change in the "
                    "middle, then LockBuffer and UnlockBuffer %.1f ms\n",
                    setText[1], lockMs);
    }
    // The temporary file is deleted, then the document window and the main window are destroyed.
    DeleteFileA(path.c_str());
    pFrame->DestroyWindow();
    pMain->DestroyWindow();
    return 0;
}
