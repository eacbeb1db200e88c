// Load and store of the largest text (1,048,575 bytes) through the real document and view:
// prints the times and how many read and write requests reached the file.
// Run with tools/bench (under Wine); never part of the tests.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/vantor.h"
#include "doc/vantordoc.h"
#include "doc/vantorview.h"
#include "frame/childfrm.h"
#include "frame/mainfrm.h"
#include "framework/cmd/runtime_class.h"
#include "framework/files/file.h"
#include "res/resource.h"

namespace {

// Counts of the read and write requests that reached the file and the bytes they carried. main
// zeroes the global before the load and before the store and copies it right after each, so every
// printed figure covers one operation only.
struct Requests {
    int reads = 0;
    int writes = 0;
    unsigned long long bytesRead = 0;
    unsigned long long bytesWritten = 0;
};
Requests g_requests;

// Tallies each Read and Write call into g_requests before passing it to CFile, so the counts are
// requests reaching the file, not calls made on the archive.
class CountingFile : public CFile {
public:
    unsigned Read(void* p, unsigned n) override
    {
        ++g_requests.reads;
        // Only the bytes actually returned are added, so a short read at the end of the file
        // counts what came back, not what was asked.
        const unsigned got = CFile::Read(p, n);
        g_requests.bytesRead += got;
        return got;
    }
    void Write(const void* p, unsigned n) override
    {
        ++g_requests.writes;
        g_requests.bytesWritten += n;
        CFile::Write(p, n);
    }
};

class CountingDoc : public CVantorDoc {
public:
    // Gives the document a CountingFile to load from and store to; when Open fails it returns null
    // instead of the file.
    std::unique_ptr<CFile> GetFile(const char* pszFileName, unsigned nOpenFlags, CFileException* pError) override
    {
        auto pFile = std::make_unique<CountingFile>();
        if (!pFile->Open(pszFileName, nOpenFlags, pError))
            return nullptr;
        return pFile;
    }
};

// Builds exactly size bytes from numbered lines of about seventy bytes; the last line is cut by
// substr to the bytes still missing, so for 1048575 the text ends on that length even mid-line.
std::string LinesOfSize(size_t size)
{
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        std::string line = "line " + std::to_string(text.size()) + " of a text of ordinary lines, about seventy bytes\r\n";
        text += line.substr(0, size - text.size());
    }
    return text;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// SendMessage waits until the view has handled each WM_CHAR, so the time covers the control's work
// for count letters, a to z in turn.
double TypeCharacters(CWnd* pView, int count)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        pView->SendMessage(WM_CHAR, 'a' + i % 26, 0);
    return MillisecondsSince(start);
}

// A document window on pDoc with a text view, as the template makes them; returns its view.
CWnd* OpenDocumentWindow(CMainFrame* pMain, CVantorDoc* pDoc, CChildFrame*& pFrame)
{
    CCreateContext context;
    context.m_pNewViewClass = RuntimeClassOf<CVantor1View>();
    context.m_pCurrentDoc = pDoc;
    pFrame = new CChildFrame;
    // The context's view class makes the frame create a CVantor1View on pDoc; the front() below
    // relies on that view having been made.
    pFrame->LoadFrame(IDR_TESSARO_DOCTYPE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMain, &context);
    pFrame->InitialUpdateFrame(pDoc, true);
    return pDoc->GetViews().front();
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

    // Source and target live in the temp folder; the source is written with plain Win32 calls, so
    // what is loaded does not depend on the code being measured.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string source = std::string(temp) + "tessaro-bench-load.txt";
    const std::string target = std::string(temp) + "tessaro-bench-store.txt";
    const std::string text = LinesOfSize(1048575);
    {
        HANDLE h = CreateFileA(source.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(h);
    }

    const int rounds = 5;
    std::printf("text: %zu bytes of ~70-byte lines, %d rounds\n", text.size(), rounds);
    // Each round builds a new document and window, so no round starts with text or state left by
    // the one before.
    for (int round = 0; round < rounds; ++round) {
        auto* pDoc = new CountingDoc;
        CChildFrame* pFrame = nullptr;
        CWnd* pView = OpenDocumentWindow(pMain, pDoc, pFrame);

        g_requests = {};
        auto start = std::chrono::steady_clock::now();
        const bool loaded = pDoc->OnOpenDocument(source.c_str());
        const double loadMs = MillisecondsSince(start);
        const Requests load = g_requests;

        // Typing with the loaded text in the control, to compare with typing after the store.
        const double typingBefore = TypeCharacters(pView, 50);

        g_requests = {};
        start = std::chrono::steady_clock::now();
        const bool stored = pDoc->OnSaveDocument(target.c_str());
        const double storeMs = MillisecondsSince(start);
        const Requests store = g_requests;

        const double typingAfter = TypeCharacters(pView, 50);

        // The view hands the archive one write; the file sees the whole buffers, then the rest.
        std::printf("round %d: load %s %.1f ms (%d read requests, %llu bytes)  store %s %.1f ms (%d write requests "
                    "to the file, %llu bytes)  50 keys typed: %.1f ms before the store, %.1f ms after\n",
                    round + 1, loaded ? "ok" : "FAILED", loadMs, load.reads, load.bytesRead, stored ? "ok" : "FAILED",
                    storeMs, store.writes, store.bytesWritten, typingBefore, typingAfter);
        // Destroying the child frame ends the round's window before the next document is made.
        pFrame->DestroyWindow();
    }
    {
        // For comparison: the same text set with WM_SETTEXT, the control never asked for its buffer.
        CChildFrame* pFrame = nullptr;
        // A plain CVantorDoc, since no file is read or written here.
        CWnd* pView = OpenDocumentWindow(pMain, new CVantorDoc, pFrame);
        auto start = std::chrono::steady_clock::now();
        SetWindowTextA(pView->m_hWnd, text.c_str());
        const double setMs = MillisecondsSince(start);
        std::printf("WM_SETTEXT of the same text: %.1f ms; 50 keys typed: %.1f ms\n", setMs, TypeCharacters(pView, 50));
        pFrame->DestroyWindow();
    }
    DeleteFileA(source.c_str());
    DeleteFileA(target.c_str());
    pMain->DestroyWindow();
    return 0;
}
