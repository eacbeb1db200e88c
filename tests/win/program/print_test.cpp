// Printing in-process on the test printer: the current printer and its default, Print Setup,
// the print job's rules (range, direction, print to file, status window, Cancel, failures) and
// what lands on paper, read back with ghostscript and compared page by page with the layout.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/page_layout.h"
#include "framework/gdi/dc.h"
#include "framework/print/dc_text_surface.h"
#include "framework/print/print_dialog.h"
#include "framework/print/print_spooler.h"
#include "printer/printed_pages.h"
#include "printer/test_printer.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"
#include "core/command_line.h"
#include "framework/print/print_job.h"

// After the program's headers: the spooler header names a macro DocumentEvent.
#include <winspool.h>

namespace {

// The real spooler, with a record of the calls and failures where a test asks for them.
class RecordingSpooler : public CPlatformPrintSpooler {
public:
    // Ordered log of every overridden spooler call, one entry per call; tests compare it whole, so
    // they clear it between jobs that share one fixture.
    std::vector<std::string> calls;
    // Nonzero makes StartDoc return -1 after the document name and output are recorded, without
    // opening a job in the real spooler.
    int failStartDoc = 0;       // StartDoc fails
    // Zero never matches, because StartPage has already counted at least one page by the time
    // EndPage runs. The real EndPage still runs first, so a failed page has reached the spooler.
    unsigned failEndPageAt = 0;  // EndPage of this page (1-based count of pages started) fails
    // Returned as is by IsJobRestarting, which never asks the real spooler.
    bool jobRestarting = false;
    // Runs before the real StartPage, so it sees the status window as the job stands just before
    // that page is drawn.
    std::function<void(unsigned)> onStartPage;  // called with the count of pages started
    // Never reset by the class; a test that uses failEndPageAt across several jobs resets it so
    // the count starts again at each job.
    unsigned pagesStarted = 0;
    std::string lastDocName;
    std::string lastOutput;

    // Records the call, the job name and the output file (null pointers as empty strings) before
    // deciding whether to fail.
    int StartDoc(HDC hDC, const DOCINFOA& docInfo) override
    {
        calls.push_back("StartDoc");
        lastDocName = docInfo.lpszDocName != nullptr ? docInfo.lpszDocName : "";
        lastOutput = docInfo.lpszOutput != nullptr ? docInfo.lpszOutput : "";
        if (failStartDoc)
            return -1;
        return CPlatformPrintSpooler::StartDoc(hDC, docInfo);
    }
    // Counts the page first, so the hook and EndPage see a 1-based number: the second StartPage of
    // a run is page 2.
    int StartPage(HDC hDC) override
    {
        calls.push_back("StartPage");
        ++pagesStarted;
        if (onStartPage)
            onStartPage(pagesStarted);
        return CPlatformPrintSpooler::StartPage(hDC);
    }
    // The forced failure replaces the real result only after the real EndPage has run, and it
    // leaves ERROR_PRINT_CANCELLED as the last error for the caller to read.
    int EndPage(HDC hDC) override
    {
        calls.push_back("EndPage");
        const int result = CPlatformPrintSpooler::EndPage(hDC);
        if (pagesStarted == failEndPageAt) {
            SetLastError(ERROR_PRINT_CANCELLED);
            return -1;
        }
        return result;
    }
    int EndDoc(HDC hDC) override
    {
        calls.push_back("EndDoc");
        return CPlatformPrintSpooler::EndDoc(hDC);
    }
    int AbortDoc(HDC hDC) override
    {
        calls.push_back("AbortDoc");
        return CPlatformPrintSpooler::AbortDoc(hDC);
    }
    // Both arguments are ignored: the answer comes only from jobRestarting.
    bool IsJobRestarting(const std::string&, int) override
    {
        calls.push_back("IsJobRestarting");
        return jobRestarting;
    }
};

// The status window of a running job: the dialog of this thread that has field 201.
HWND FindStatusWindow()
{
    // Only top-level windows of the calling thread are searched, and a window must hold both
    // fields 201 and 204. The first match stops the enumeration, and nullptr means no job window
    // is open.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            if (GetDlgItem(hWnd, 201) != nullptr && GetDlgItem(hWnd, 204) != nullptr) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The zeroed buffer makes a missing control read as an empty string. Text longer than 1023
// characters is cut.
std::string ItemText(HWND hDlg, int id)
{
    char text[1024] = {};
    GetDlgItemTextA(hDlg, id, text, sizeof(text));
    return text;
}

// What the status window showed while a page was being started.
struct StatusSeen {
    // False means no status window existed when the watched page started; every other field then
    // keeps its default.
    bool found = false;
    bool visible = false;
    bool mainWindowEnabled = true;
    std::string caption, document, page, printer, port;
};

// The layout's promise for a text on the test printer: the lines drawn on each page.
class RecordingSurface : public CDCTextSurface {
public:
    using CDCTextSurface::CDCTextSurface;
    // One entry per DrawTabbed call, passed through the same NormalizeLine as the printed pages so
    // both sides compare alike. Position and tab arguments are dropped.
    std::vector<std::string> lines;
    void DrawTabbed(int, int, const char* text, std::size_t length, int, int) override
    {
        lines.push_back(test_printer::NormalizeLine(std::string(text, length)));
    }
};

// Lays the text out on a DC of the default printer, one page per LayOutPage call, each using the
// same printable area. Each call returns the offset where the next page begins, and the loop stops
// once that offset reaches the text's end.
std::vector<std::vector<std::string>> PromisedPages(const std::string& text)
{
    CPrintDialog defaults(true);
    EXPECT_TRUE(defaults.GetDefaults());
    HDC hDC = defaults.CreatePrinterDC();
    RecordingSurface surface(hDC);
    core::PageLayout layout(surface, 32);
    CDC dc;
    dc.Attach(hDC);
    const RECT area = dc.GetPrintableArea();
    std::vector<std::vector<std::string>> pages;
    size_t start = 0;
    // A do-while, so an empty text still yields one page, with no lines, matching the one blank
    // page a job prints.
    do {
        surface.lines.clear();
        core::LayoutRect rect{area.left, area.top, area.right, area.bottom};
        start = layout.LayOutPage(text.c_str(), text.size(), start, text.size(), rect);
        std::vector<std::string> page;
        // Empty lines are left out, so a page is compared by its visible lines only.
        for (const auto& line : surface.lines)
            if (!line.empty())
                page.push_back(line);
        pages.push_back(page);
    } while (start < text.size());
    // Frees the printer records that GetDefaults returned.
    GlobalFree(defaults.m_pd.hDevMode);
    GlobalFree(defaults.m_pd.hDevNames);
    return pages;
}

// A text of `lines` numbered lines ("line 1 ..."), CR LF after each.
std::string NumberedLines(int lines, const std::string& tail = " of the printed text")
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "line " + std::to_string(i) + tail + "\r\n";
    return text;
}

class PrintTest : public ProgramTest {
protected:
    // Each test starts with the test printer installed on FILE: and no current printer in the
    // application, so the first need picks the system default. The recording spooler is handed to
    // the application, and the fixture keeps only a raw pointer to it.
    void SetUp() override
    {
        ProgramTest::SetUp();
        const std::string error = test_printer::Install(test_printer::kPrinterName, "FILE:");
        ASSERT_EQ(error, "") << "the test printer";
        FreePrinter();
        auto spooler = std::make_unique<RecordingSpooler>();
        m_pSpooler = spooler.get();
        theApp.SetPrintSpooler(std::move(spooler));
    }
    // The spooler is taken back from the application before the printer records are freed. The
    // second printer is removed whether or not the test installed it.
    void TearDown() override
    {
        theApp.SetPrintSpooler(nullptr);
        FreePrinter();
        test_printer::Remove(test_printer::kSecondPrinterName);
        ProgramTest::TearDown();
    }
    static PrinterNames CurrentNames()
    {
        PrinterNames names;
        ReadPrinterNames(theApp.m_hDevNames, names);
        return names;
    }
    // Reads the orientation of the application's current printer settings, or 0 when there are
    // none to lock.
    static short CurrentOrientation()
    {
        const auto* pMode = static_cast<const DEVMODEA*>(GlobalLock(theApp.m_hDevMode));
        const short orientation = pMode != nullptr ? pMode->dmOrientation : 0;
        GlobalUnlock(theApp.m_hDevMode);
        return orientation;
    }

    // A new document with `text`, its view active.
    CVantor1View* DocumentWith(const std::string& text, const std::string& title = "")
    {
        CVantorDoc* pDoc = NewDocument();
        EXPECT_NE(pDoc, nullptr);
        if (!title.empty())
            pDoc->SetTitle(title.c_str());
        CVantor1View* pView = ViewOf(pDoc);
        pView->SetWindowText(text.c_str());
        return pView;
    }

    // Print through the Print dialog to the file `path`, with `change` to the request.
    void PrintToFile(CVantor1View* pView, const std::string& path, std::function<void(PRINTDLGA&)> change = {})
    {
        Prompts().printAnswers.push_back(PrintDialogOk([change](PRINTDLGA& pd) {
            pd.Flags |= PD_PRINTTOFILE;
            if (change)
                change(pd);
        }));
        Prompts().fileNames.push_back(path);
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }

    // Records what the status window shows when page `atPage` starts.
    void WatchStatus(StatusSeen& seen, unsigned atPage = 1)
    {
        m_pSpooler->onStartPage = [&seen, atPage, this](unsigned page) {
            if (page != atPage)
                return;
            HWND hDlg = FindStatusWindow();
            seen.found = hDlg != nullptr;
            if (!seen.found)
                return;
            seen.visible = IsWindowVisible(hDlg) != FALSE;
            // Read at the start of the page, while the job runs, not after it.
            seen.mainWindowEnabled = IsWindowEnabled(m_pMain->m_hWnd) != FALSE;
            char caption[256] = {};
            GetWindowTextA(hDlg, caption, sizeof(caption));
            seen.caption = caption;
            seen.document = ItemText(hDlg, 201);
            seen.printer = ItemText(hDlg, 202);
            seen.port = ItemText(hDlg, 203);
            seen.page = ItemText(hDlg, 204);
        };
    }

    RecordingSpooler* m_pSpooler = nullptr;
};

TEST_F(PrintTest, PrintSetupShowsTheDefaultPrinterWithSetupOnlyOptionsAndKeepsTheChoice)
{
    PrinterNames lent;
    // Reads which printer the dialog was lent, then answers with landscape written into the
    // returned settings.
    Prompts().printAnswers.push_back(PrintDialogOk([&lent](PRINTDLGA& pd) {
        ReadPrinterNames(pd.hDevNames, lent);
        auto* pMode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
        pMode->dmOrientation = DMORIENT_LANDSCAPE;
        GlobalUnlock(pd.hDevMode);
    }));
    // Print Setup is the application's: it works with no document open.
    EXPECT_TRUE(theApp.OnCmdMsg(ID_FILE_PRINT_SETUP, CmdRequest::Execute, nullptr));
    ASSERT_EQ(Prompts().printDialogs.size(), 1u);
    const PRINTDLGA& asked = Prompts().printDialogs[0];
    // Every one of these flags must be set, not just some.
    const DWORD setupOnly = PD_PRINTSETUP | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
    EXPECT_EQ(asked.Flags & setupOnly, setupOnly);
    EXPECT_EQ(asked.Flags & PD_RETURNDC, 0u) << "Print Setup makes no surface";
    EXPECT_EQ(lent.device, "Tessaro Test Printer") << "the dialog is lent the default printer";
    EXPECT_TRUE(lent.isDefault);

    // Landscape stays for the next jobs of the run: a Quick Print surface is wider than high.
    EXPECT_EQ(CurrentOrientation(), DMORIENT_LANDSCAPE);
    // A direct job makes OnPreparePrinting build its DC from the current settings, with no dialog,
    // so the DC shows whether landscape was kept.
    CPrintJob job;
    job.m_bDirect = true;
    CVantor1View* pView = DocumentWith("landscape");
    ASSERT_TRUE(pView->OnPreparePrinting(&job));
    HDC hDC = job.m_pPD->GetPrinterDC();
    EXPECT_GT(GetDeviceCaps(hDC, HORZRES), GetDeviceCaps(hDC, VERTRES));
}

TEST_F(PrintTest, TheCurrentPrinterFollowsTheDefaultOnlyWhileItIsTheDefault)
{
    ASSERT_EQ(test_printer::Install(test_printer::kSecondPrinterName, "FILE:", false), "");
    // With no current printer, the first update takes the system default, although the second
    // printer is installed.
    theApp.UpdatePrinterSelection(false);
    EXPECT_EQ(CurrentNames().device, "Tessaro Test Printer") << "first need: the default printer";

    // The system's default changes: a current default printer follows it.
    ASSERT_EQ(test_printer::MakeDefault(test_printer::kSecondPrinterName), "");
    theApp.UpdatePrinterSelection(false);
    EXPECT_EQ(CurrentNames().device, "Tessaro Second Printer");

    // The user picks the other printer, not the default: a later change of the default leaves it.
    Prompts().printAnswers.push_back(PrintDialogChoosing(test_printer::kPrinterName));
    theApp.OnCmdMsg(ID_FILE_PRINT_SETUP, CmdRequest::Execute, nullptr);
    EXPECT_EQ(CurrentNames().device, "Tessaro Test Printer");
    EXPECT_FALSE(CurrentNames().isDefault);
    // The default moves away and back to the second printer, so it has really changed while the
    // user's choice stays on the test printer.
    ASSERT_EQ(test_printer::MakeDefault(test_printer::kPrinterName), "");
    ASSERT_EQ(test_printer::MakeDefault(test_printer::kSecondPrinterName), "");
    theApp.UpdatePrinterSelection(false);
    EXPECT_EQ(CurrentNames().device, "Tessaro Test Printer");

    // Forced, the default comes back whatever was chosen.
    theApp.UpdatePrinterSelection(true);
    EXPECT_EQ(CurrentNames().device, "Tessaro Second Printer");
}

TEST_F(PrintTest, NamesThatDifferOnlyInCaseAreADifferentPrinter)
{
    theApp.UpdatePrinterSelection(true);
    ASSERT_NE(theApp.m_hDevNames, nullptr);
    // The same printer written in other case, flagged as the default: compared exactly, it is
    // not the default any more, and the default's own records replace it.
    auto* pNames = static_cast<DEVNAMES*>(GlobalLock(theApp.m_hDevNames));
    char* device = reinterpret_cast<char*>(pNames) + pNames->wDeviceOffset;
    CharLowerA(device);
    GlobalUnlock(theApp.m_hDevNames);
    ASSERT_EQ(CurrentNames().device, "tessaro test printer");
    const HGLOBAL hOldMode = theApp.m_hDevMode;
    // Compared exactly, the lowercased name is not the default's, so both names and settings are
    // replaced with new handles.
    theApp.UpdatePrinterSelection(false);
    EXPECT_EQ(CurrentNames().device, "Tessaro Test Printer");
    EXPECT_NE(theApp.m_hDevMode, hOldMode) << "the old settings go with the old names";

    // Equal names keep the current records as they are.
    const HGLOBAL hKeptNames = theApp.m_hDevNames;
    theApp.UpdatePrinterSelection(false);
    EXPECT_EQ(theApp.m_hDevNames, hKeptNames);
}

TEST_F(PrintTest, PrintToFileWritesWhereChosenAndTheStatusWindowShowsTheJob)
{
    TempDir dir;
    // The long title shows that neither the job name nor the status field is shortened.
    const std::string title = "A rather long document title that goes on well past the width of the status window.txt";
    CVantor1View* pView = DocumentWith(NumberedLines(3), title);
    StatusSeen seen;
    WatchStatus(seen);
    PrintToFile(pView, dir.File("Output.prn"));

    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    const FileDialogRequest& save = Prompts().fileDialogs[0];
    EXPECT_FALSE(save.bOpen);
    EXPECT_EQ(save.title, "Print to File");
    // The save dialog is offered the bare file name, not the folder.
    EXPECT_EQ(save.fileName, "Output.prn");
    EXPECT_EQ(save.defaultExt, "prn");
    // sizeof counts the literal's own terminator, so the expected filter ends with two NULs, as a
    // filter list must.
    const char filter[] = "Printer Files (*.prn)\0*.prn\0All Files (*.*)\0*.*\0";
    EXPECT_EQ(save.filter, std::string(filter, sizeof(filter)));
    EXPECT_EQ(save.dwFlags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

    const PRINTDLGA& asked = Prompts().printDialogs.at(0);
    EXPECT_EQ(asked.Flags & (PD_PRINTSETUP | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE), 0u);
    EXPECT_EQ(asked.Flags & (PD_NOSELECTION | PD_RETURNDC), static_cast<DWORD>(PD_NOSELECTION | PD_RETURNDC));
    // The page range offered runs from 1 to 65535, because the page count is not known before
    // printing.
    EXPECT_EQ(asked.nFromPage, 1);
    EXPECT_EQ(asked.nToPage, 65535);
    EXPECT_EQ(asked.nMinPage, 1);
    EXPECT_EQ(asked.nMaxPage, 65535);

    EXPECT_EQ(m_pSpooler->lastDocName, title) << "the job name is the whole title";
    EXPECT_EQ(m_pSpooler->lastOutput, dir.File("Output.prn"));
    EXPECT_TRUE(seen.found && seen.visible);
    EXPECT_FALSE(seen.mainWindowEnabled) << "the main window is disabled while the job runs";
    EXPECT_EQ(seen.caption, "Vantor");
    EXPECT_EQ(seen.document, title);
    EXPECT_EQ(seen.printer, "Tessaro Test Printer");
    // The port field shows the output file's name without its folder.
    EXPECT_EQ(seen.port, "Output.prn");
    EXPECT_EQ(seen.page, "Page 1");
    EXPECT_TRUE(IsWindowEnabled(m_pMain->m_hWnd));
    EXPECT_EQ(FindStatusWindow(), nullptr) << "the status window goes with the job";
    EXPECT_EQ(m_pSpooler->calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
    // After the job the view keeps no page starts, so a later run lays out afresh.
    EXPECT_TRUE(pView->GetPageStarts().empty()) << "page starts live for one run only";

    std::string error;
    const auto pages = test_printer::ReadPrintedPages(dir.File("Output.prn"), error);
    ASSERT_TRUE(pages) << error;
    EXPECT_EQ(*pages, (std::vector<std::vector<std::string>>{
                          {"line 1 of the printed text", "line 2 of the printed text", "line 3 of the printed text"}}));
    EXPECT_TRUE(Prompts().asked.empty()) << "no message";
}

TEST_F(PrintTest, PrintedPagesMatchTheLayoutPageByPage)
{
    // Long wrapped paragraphs, tabs, a lone LF inside a line, a lone CR and empty lines, over
    // several pages.
    std::string text;
    // For i = 6 the paragraph is "para6\tcol" plus 36 words; for i = 7 there are none. Each tenth
    // paragraph ends in a lone CR, and each ninth is followed by an empty line.
    for (int i = 1; i <= 70; ++i) {
        text += "para" + std::to_string(i) + "\tcol";
        for (int w = 0; w < (i % 7) * 6; ++w)
            text += " word" + std::to_string(w);
        text += i % 10 == 0 ? "\r" : "\r\n";
        if (i % 9 == 0)
            text += "\r\n";
    }
    TempDir dir;
    CVantor1View* pView = DocumentWith(text);
    PrintToFile(pView, dir.File("layout.ps"));
    std::string error;
    const auto printed = test_printer::ReadPrintedPages(dir.File("layout.ps"), error);
    ASSERT_TRUE(printed) << error;
    const auto promised = PromisedPages(text);
    // At least three pages, so the comparison crosses page breaks, not just one page.
    ASSERT_GE(promised.size(), 3u);
    EXPECT_EQ(*printed, promised);
}

TEST_F(PrintTest, APageRangePrintsTheSamePagesAsPrintingAll)
{
    const std::string text = NumberedLines(150);  // five pages
    const auto promised = PromisedPages(text);
    ASSERT_EQ(promised.size(), 5u);

    // Each case lists the 0-based pages of the whole document that the range must print, in
    // printing order.
    const struct {
        const char* name;
        WORD from;
        WORD to;
        std::vector<size_t> pages;  // 0-based pages of the whole document
    } cases[] = {
        {"pages 3 to 4", 3, 4, {2, 3}},
        {"backwards from 4 to 2", 4, 2, {3, 2, 1}},
        {"from 4 to past the end", 4, 9, {3, 4}},
        {"from 0 (clamped to 1) to 1", 0, 1, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CVantor1View* pView = DocumentWith(text);
        PrintToFile(pView, dir.File("range.ps"), [&c](PRINTDLGA& pd) {
            // PD_ALLPAGES is cleared, so the job reads nFromPage and nToPage instead of printing
            // everything.
            pd.Flags = (pd.Flags & ~static_cast<DWORD>(PD_ALLPAGES)) | PD_PAGENUMS;
            pd.nFromPage = c.from;
            pd.nToPage = c.to;
        });
        std::string error;
        const auto printed = test_printer::ReadPrintedPages(dir.File("range.ps"), error);
        ASSERT_TRUE(printed) << error;
        std::vector<std::vector<std::string>> expected;
        // The expected pages are taken from the full layout, so a range must match the same pages
        // printed as part of the whole text.
        for (size_t page : c.pages)
            expected.push_back(promised[page]);
        EXPECT_EQ(*printed, expected);
        EXPECT_EQ(m_pSpooler->calls.back(), "EndDoc");
        m_pSpooler->calls.clear();
    }
}

TEST_F(PrintTest, EdgeDocumentsEmptyExactFillAndARangePastTheEnd)
{
    // Lines per page on the test printer, from the layout itself.
    const size_t perPage = PromisedPages(NumberedLines(300, "")).front().size();
    const struct {
        const char* name;
        std::string text;
        WORD from, to;
        std::vector<std::string> calls;
        int printedPages;
    } cases[] = {
        {"empty document: one blank page", "", 1, 65535, {"StartDoc", "StartPage", "EndPage", "EndDoc"}, 1},
        {"exactly one page full", NumberedLines(static_cast<int>(perPage), ""), 1, 65535,
         {"StartDoc", "StartPage", "EndPage", "EndDoc"}, 1},
        {"one more line break: a blank second page", NumberedLines(static_cast<int>(perPage), "") + "\r\n", 1, 65535,
         {"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage", "EndDoc"}, 2},
        {"pages 2 to 3 of a one-page document: an empty job", "one page", 2, 3, {"StartDoc", "EndDoc"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        m_pSpooler->calls.clear();
        CVantor1View* pView = DocumentWith(c.text);
        PrintToFile(pView, dir.File("edge.ps"), [&c](PRINTDLGA& pd) {
            pd.Flags |= PD_PAGENUMS;
            pd.nFromPage = c.from;
            pd.nToPage = c.to;
        });
        EXPECT_EQ(m_pSpooler->calls, c.calls);
        EXPECT_EQ(test_printer::CountPrintedPages(dir.File("edge.ps")), c.printedPages);
        EXPECT_TRUE(Prompts().asked.empty()) << "no message";
    }
}

TEST_F(PrintTest, CancelInTheStatusWindowAbandonsTheJob)
{
    TempDir dir;
    CVantor1View* pView = DocumentWith(NumberedLines(230));
    // The click is posted, not sent, so it waits in the queue until the job's abort procedure
    // reads messages.
    m_pSpooler->onStartPage = [](unsigned page) {
        // The user presses Cancel while page 2 prints; the abort procedure takes the click.
        if (page == 2)
            PostMessageA(GetDlgItem(FindStatusWindow(), IDCANCEL), BM_CLICK, 0, 0);
    };
    PrintToFile(pView, dir.File("cancel.ps"));
    // The job stops after page 2 ends: no third StartPage and no EndDoc, only AbortDoc.
    EXPECT_EQ(m_pSpooler->calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage",
                                                             "AbortDoc"}));
    EXPECT_TRUE(Prompts().asked.empty()) << "no message";
    EXPECT_TRUE(IsWindowEnabled(m_pMain->m_hWnd));
}

TEST_F(PrintTest, FailuresOfTheSpoolerEndOrAbandonTheJobAsTheRulesSay)
{
    const std::string text = NumberedLines(80);  // three pages
    {
        SCOPED_TRACE("the spooler refuses the document: message after cleaning up");
        TempDir dir;
        m_pSpooler->failStartDoc = 1;
        // Answers the one message box the failed start raises.
        Prompts().answers = {IDOK};
        PrintToFile(DocumentWith(text), dir.File("refused.ps"));
        ASSERT_EQ(Prompts().asked.size(), 1u);
        EXPECT_EQ(Prompts().asked[0].text, "Could not start print job.");
        EXPECT_EQ(Prompts().asked[0].caption, "Vantor");
        EXPECT_EQ(Prompts().asked[0].nType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_TRUE(IsWindowEnabled(m_pMain->m_hWnd));
        EXPECT_EQ(FindStatusWindow(), nullptr);
        // A refused document makes no further spooler call, neither AbortDoc nor EndDoc.
        EXPECT_EQ(m_pSpooler->calls, std::vector<std::string>{"StartDoc"});
        // Reset so the later blocks start their jobs normally.
        m_pSpooler->failStartDoc = 0;
    }
    {
        SCOPED_TRACE("a page that fails to end abandons the job");
        TempDir dir;
        m_pSpooler->calls.clear();
        Prompts().asked.clear();
        // Page 2's EndPage fails. IsJobRestarting answers false, so the job is abandoned with
        // AbortDoc and no message.
        m_pSpooler->failEndPageAt = 2;
        m_pSpooler->pagesStarted = 0;
        PrintToFile(DocumentWith(text), dir.File("failed.ps"));
        EXPECT_EQ(m_pSpooler->calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage",
                                                                 "IsJobRestarting", "AbortDoc"}));
        EXPECT_TRUE(Prompts().asked.empty());
    }
    {
        SCOPED_TRACE("unless the spooler is restarting the job");
        TempDir dir;
        m_pSpooler->calls.clear();
        // failEndPageAt is still 2 from the block above, so page 2 fails again. A restarting
        // answer lets the job go on to EndDoc, and all three pages reach the file.
        m_pSpooler->jobRestarting = true;
        m_pSpooler->pagesStarted = 0;
        PrintToFile(DocumentWith(text), dir.File("restarted.ps"));
        EXPECT_EQ(m_pSpooler->calls.back(), "EndDoc");
        EXPECT_EQ(test_printer::CountPrintedPages(dir.File("restarted.ps")), 3);
    }
}

TEST_F(PrintTest, CancelledDialogsAndAMissingPrinterEndQuietly)
{
    CVantor1View* pView = DocumentWith("text");
    {
        SCOPED_TRACE("Print dialog cancelled, and a dialog that fails");
        // A cancelled dialog and a failed one (-1) both end the command before any spooler call.
        for (int answer : {IDCANCEL, -1}) {
            Prompts().printAnswers.push_back(PrintDialogAnswer(answer));
            pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        }
        EXPECT_TRUE(m_pSpooler->calls.empty());
    }
    {
        SCOPED_TRACE("Save dialog for print to file cancelled");
        Prompts().printAnswers.push_back(PrintDialogOk([](PRINTDLGA& pd) { pd.Flags |= PD_PRINTTOFILE; }));
        // An empty file name stands for a cancelled save dialog.
        Prompts().fileNames.push_back("");
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_TRUE(m_pSpooler->calls.empty());
    }
    {
        SCOPED_TRACE("no printer: Quick Print asks with the Print dialog, and cancelling it ends the command");
        FreePrinter();
        ASSERT_TRUE(test_printer::Remove(test_printer::kPrinterName));
        Prompts().printAnswers.push_back(PrintDialogAnswer(IDCANCEL));
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // Four Print dialogs so far: the cancelled one, the failed one, the print-to-file one, and
        // now the one Quick Print shows because no printer is left.
        EXPECT_EQ(Prompts().printDialogs.size(), 4u);
        EXPECT_EQ(theApp.m_hDevNames, nullptr);
        EXPECT_TRUE(m_pSpooler->calls.empty());
        Prompts().printAnswers.push_back(PrintDialogAnswer(IDCANCEL));
        // Print Setup also shows its dialog with no printer installed, and cancelling it still
        // counts as handled.
        EXPECT_TRUE(theApp.OnCmdMsg(ID_FILE_PRINT_SETUP, CmdRequest::Execute, nullptr));
        EXPECT_EQ(Prompts().printDialogs.size(), 5u);
    }
    EXPECT_TRUE(Prompts().asked.empty()) << "no message of the program's own";
}

TEST_F(PrintTest, QuickPrintUsesTheCurrentPrinterAndTheCommandLinesPrinterWhenGiven)
{
    TempDir dir;
    const std::string output = dir.File("quick.ps");
    // The test printer's port is set to the output file itself, so Quick Print, which asks for no
    // file, writes there.
    ASSERT_EQ(test_printer::Install(test_printer::kPrinterName, test_printer::UnixPath(output)), "");
    CVantor1View* pView = DocumentWith(NumberedLines(2));
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(Prompts().printDialogs.empty()) << "Quick Print shows no dialog";
    EXPECT_EQ(m_pSpooler->calls.back(), "EndDoc");
    EXPECT_EQ(test_printer::CountPrintedPages(output), 1);

    // The command line's print-to names a printer that cannot be opened.
    core::CCommandLineInfo info;
    info.m_nShellCommand = core::CCommandLineInfo::FilePrintTo;
    info.m_strPrinterName = "No Such Printer";
    info.m_strDriverName = "no-such-driver.drv";
    info.m_strPortName = "FILE:";
    // The command line info lives on the stack, so the pointer is cleared right after the command
    // that reads it.
    theApp.m_pCmdInfo = &info;
    m_pSpooler->calls.clear();
    Prompts().answers = {IDOK};
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    theApp.m_pCmdInfo = nullptr;
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Could not start print job.");
    // The failure happens before StartDoc, so the spooler sees no call at all.
    EXPECT_TRUE(m_pSpooler->calls.empty()) << "nothing printed";
}

}  // namespace
