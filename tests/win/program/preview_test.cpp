// Print preview in-process on the test printer: starting it in the document's window, its bar,
// keys and enabling; the slots' geometry and the three zoom steps; paging and its clamps; one
// and two pages and their setting across runs; ending it with the view as it was; the faults
// (no printer, a failing printer, tiny windows, a text emptied or closed underneath); and the
// proof that the preview is paper: what it draws on each page against what the printer wrote.

#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/bars/status_bar.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/gdi/dc.h"
#include "framework/print/preview_dc.h"
#include "framework/print/preview_view_ex.h"
#include "framework/print/print_dialog.h"
#include "framework/print/print_job.h"
#include "printer/printed_pages.h"
#include "printer/test_printer.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// Numbers as the behaviour gives them, typed here so that a wrong id fails.
constexpr UINT kPreview = 57609;
constexpr UINT kPrint = 57607;
constexpr UINT kClose = 58112;
constexpr UINT kNumPage = 58113;
constexpr UINT kNext = 58114;
constexpr UINT kPrev = 58115;
constexpr UINT kPreviewPrint = 58116;
constexpr UINT kZoomIn = 58117;
constexpr UINT kZoomOut = 58118;
constexpr UINT kMainPane = 59648;
constexpr UINT kEditCopy = 57634;
constexpr UINT kEditFind = 57636;
// Zoom states in the order that Zoom In steps through them, as GetZoomState gives them.
constexpr unsigned kOut = 0, kMiddle = 1, kIn = 2;

// A text of `lines` numbered lines, CR LF after each.
std::string NumberedLines(int lines, const std::string& tail = " of the previewed text")
{
    // Zero lines give an empty text; the tail follows each number, so a tail holding tabs puts
    // columns on every line.
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "line " + std::to_string(i) + tail + "\r\n";
    return text;
}

// Zero in any field means the test printer could not be read; lineHeight and linesPerPage are in
// printer pixels.
struct PrinterFacts {
    int ppiX = 0, ppiY = 0, physW = 0, physH = 0, lineHeight = 0, linesPerPage = 0;
};

// The test printer's own numbers, asked of a fresh surface.
PrinterFacts ReadPrinterFacts()
{
    // Every field stays zero when there is no default printer or no printer surface can be made.
    PrinterFacts facts;
    // A dialog that is never shown; GetDefaults fills in the default printer's device handles,
    // which are freed at the end.
    CPrintDialog defaults(true);
    if (!defaults.GetDefaults())
        return facts;
    HDC hDC = defaults.CreatePrinterDC();
    if (hDC != nullptr) {
        facts.ppiX = GetDeviceCaps(hDC, LOGPIXELSX);
        facts.ppiY = GetDeviceCaps(hDC, LOGPIXELSY);
        facts.physW = GetDeviceCaps(hDC, PHYSICALWIDTH);
        facts.physH = GetDeviceCaps(hDC, PHYSICALHEIGHT);
        TEXTMETRICA tm{};
        GetTextMetricsA(hDC, &tm);
        // Height of one line, external leading included. For example a height of 90 and leading of
        // 10 give 100, and a printable height of 6600 then gives 66 lines per page.
        facts.lineHeight = tm.tmHeight + tm.tmExternalLeading;
        // Guarded so that a zero height gives zero lines and no division by zero.
        facts.linesPerPage = facts.lineHeight > 0 ? GetDeviceCaps(hDC, VERTRES) / facts.lineHeight : 0;
        DeleteDC(hDC);
    }
    // GetDefaults allocated both handles; both are freed whether or not a surface was made.
    GlobalFree(defaults.m_pd.hDevMode);
    GlobalFree(defaults.m_pd.hDevNames);
    return facts;
}

// Installs the test printer before each test and starts every preview from its default page count.
class PreviewTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Install returns an empty string on success; any other text is the reason it failed.
        ASSERT_EQ(test_printer::Install(test_printer::kPrinterName, "FILE:"), "") << "the test printer";
        FreePrinter();
        // Zero before and after each test, so no page count chosen in one test carries into the
        // next preview; the first test expects one page.
        theApp.m_nNumPreviewPages = 0;
    }
    void TearDown() override
    {
        FreePrinter();
        theApp.m_nNumPreviewPages = 0;
        ProgramTest::TearDown();
    }

    // A new document whose view holds exactly the given text, with no file behind it.
    CVantor1View* DocumentWith(const std::string& text)
    {
        CVantorDoc* pDoc = NewDocument();
        EXPECT_NE(pDoc, nullptr);
        CVantor1View* pView = ViewOf(pDoc);
        pView->SetWindowText(text.c_str());
        return pView;
    }

    // A command as the menu, a key or a button sends it.
    void Command(UINT nID) { m_pMain->SendMessage(WM_COMMAND, nID, 0); }
    // Asks the command's update handlers, through a recorder, whether nID is on. enabled stays
    // false unless an Enable call reaches the recorder; m_bEnableChanged tells DoUpdate that a
    // handler has answered.
    bool Enabled(UINT nID)
    {
        struct Recorder : CCmdUI {
            bool enabled = false;
            void Enable(bool bOn) override
            {
                enabled = bOn;
                m_bEnableChanged = true;
            }
        } ui;
        ui.m_nID = nID;
        ui.DoUpdate(m_pMain, true);
        return ui.enabled;
    }
    // A key pressed while the window hWnd has the focus, through the main window's keys.
    bool PressKey(HWND hWnd, UINT vk)
    {
        MSG msg{hWnd, WM_KEYDOWN, vk, 1, 0, {}};
        return m_pMain->PreTranslateMessage(&msg);
    }

    // The preview is the frame's child with the main pane id; when the pane is the text view, or
    // no object is attached to that window, the cast gives null.
    static CPreviewViewEx* PreviewIn(CWnd* pFrame)
    {
        return dynamic_cast<CPreviewViewEx*>(CWnd::FromHandlePermanent(GetDlgItem(pFrame->m_hWnd, kMainPane)));
    }
    // Starts the preview of pView's document window from the menu command; paints it.
    CPreviewViewEx* StartPreview(CVantor1View* pView)
    {
        Command(kPreview);
        CPreviewViewEx* pPreview = PreviewIn(pView->GetParentFrame());
        Paint(pPreview);
        return pPreview;
    }
    // Invalidates and repaints, lets pending messages run, then paints once more. The second
    // UpdateWindow runs only if the window still exists, since the pump may destroy it, for
    // example when the document closes.
    static void Paint(CWnd* pWnd)
    {
        if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
            RedrawWindow(pWnd->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        if (pWnd != nullptr && IsWindow(pWnd->m_hWnd))
            UpdateWindow(pWnd->m_hWnd);
    }
    // Pane 0 holds the prompts and the page indicator.
    std::string StatusText() { return m_pMain->m_wndStatusBar.GetPaneText(0); }
};

// ---- Starting ----

TEST_F(PreviewTest, ThePreviewTakesTheViewsPlaceWithItsBarItsKeysAndPageOne)
{
    CVantor1View* pView = DocumentWith(NumberedLines(300));
    CFrameWnd* pFrame = pView->GetParentFrame();
    // Kept to check that the preview replaces the frame's key table.
    HACCEL hOwnKeys = pFrame->m_hAccelTable;
    EXPECT_TRUE(Enabled(kPreview)) << "Print Preview is available with a text view";

    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr) << "the preview is the document window's main pane";
    EXPECT_EQ(pPreview->GetParentFrame(), pFrame) << "inside the document's own window";
    EXPECT_FALSE(IsWindowVisible(pView->m_hWnd)) << "the text view is hidden, not destroyed";
    EXPECT_TRUE(IsWindow(pView->m_hWnd));
    EXPECT_EQ(pFrame->GetActiveView(), pPreview);
    EXPECT_TRUE(pFrame->IsInPreviewMode());

    // Keys: table 30997 in place of the window's own.
    ASSERT_NE(pFrame->m_hAccelTable, hOwnKeys);
    // Eight entries are room enough; the count compared below shows whether the whole table was
    // read.
    ACCEL keys[8] = {};
    const int count = CopyAcceleratorTableA(pFrame->m_hAccelTable, keys, 8);
    std::map<WORD, WORD> byKey;
    // By key, so each key's command can be checked without relying on the order of the table.
    for (int i = 0; i < count; ++i)
        byKey[keys[i].key] = keys[i].cmd;
    EXPECT_EQ(byKey[VK_NEXT], kNext);
    EXPECT_EQ(byKey[VK_PRIOR], kPrev);
    EXPECT_EQ(byKey[VK_ESCAPE], kClose);
    HACCEL hPreviewKeys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(30997));
    // A null buffer asks only for the entry count; an equal count shows the frame has table 30997
    // and no more keys.
    EXPECT_EQ(CopyAcceleratorTableA(hPreviewKeys, nullptr, 0), count);

    // The bar spans the window's top; the preview lies below it.
    HWND hBar = GetDlgItem(pFrame->m_hWnd, 0xE805);
    ASSERT_NE(hBar, nullptr);
    RECT frameClient{}, bar{}, preview{};
    GetClientRect(pFrame->m_hWnd, &frameClient);
    GetWindowRect(hBar, &bar);
    GetWindowRect(pPreview->m_hWnd, &preview);
    // The bar's width equals the frame's client width, so it spans the whole top.
    EXPECT_EQ(bar.right - bar.left, frameClient.right);
    EXPECT_GT(bar.bottom - bar.top, 16);
    // Screen coordinates: the preview starts where the bar ends.
    EXPECT_EQ(preview.top, bar.bottom);

    // The toolbar: buttons in order, Print with image and text, Close with text only.
    CMFCPrintPreviewToolBar* pBar = pPreview->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetCount(); ++i)
        ids.push_back(pBar->GetButton(i)->m_nID);
    // Buttons in the bar's order: Print, Next, Previous, the one/two toggle, Zoom In, Zoom Out,
    // Close.
    EXPECT_EQ(ids, (std::vector<UINT>{kPreviewPrint, kNext, kPrev, kNumPage, kZoomIn, kZoomOut, kClose}));
    EXPECT_EQ(pBar->GetButton(0)->m_strText, "&Print");
    EXPECT_GE(pBar->GetButton(0)->m_iImage, 0);
    EXPECT_EQ(pBar->GetButton(6)->m_strText, "&Close");
    // The toggle's text names the state a click gives, not the one now shown.
    EXPECT_EQ(pBar->GetButton(3)->m_strText, "&Two Page") << "one page shown: the toggle offers two";
    EXPECT_EQ(pBar->GetPreviewImages().GetCount(), 8);
    EXPECT_EQ(pBar->GetPreviewImages().GetImageSize().cx, 16);
    EXPECT_EQ(pBar->GetPreviewImages().GetImageSize().cy, 16);
    // Only the first nine characters, "Next Page", are compared, so any text after them is not
    // tested.
    EXPECT_EQ(pBar->GetButtonTooltip(*pBar->GetButton(1)).substr(0, 9), "Next Page");

    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    EXPECT_EQ(pPreview->GetZoomState(), kOut);
    EXPECT_EQ(StatusText(), "Page 1");
    // Starting a preview with a working printer asks nothing.
    EXPECT_TRUE(Prompts().asked.empty());
}

TEST_F(PreviewTest, TheToolbarsPromptsShowWhileTheMouseRestsAndThePageIndicatorComesBack)
{
    CVantor1View* pView = DocumentWith(NumberedLines(300));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    CMFCPrintPreviewToolBar* pBar = pPreview->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    // Bar button index and the status prompt expected while the mouse rests on it.
    const struct {
        int index;
        const char* prompt;
    } buttons[] = {{0, "Print Document"}, {1, "Next Page"}, {2, "Previous Page"}, {3, "Toggle One/Two Pages display"},
                   {4, "Zoom In"}, {5, "Zoom Out"}, {6, "Close Print Preview"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.prompt);
        const RECT r = pBar->GetButton(b.index)->m_rect;
        // A mouse move to the centre of the button, in the bar's client coordinates.
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        EXPECT_EQ(StatusText(), b.prompt);
    }
    // When the mouse leaves, the page indicator comes back instead of the idle text.
    pBar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(StatusText(), "Page 1") << "the page indicator, not the idle text, while previewing";

    // The resources behind the bar, the keys and the cursor are there under their numbers.
    HINSTANCE hInstance = GetModuleHandleA(nullptr);
    EXPECT_NE(FindResourceA(hInstance, MAKEINTRESOURCEA(16960), MAKEINTRESOURCEA(241)), nullptr) << "toolbar 16960";
    EXPECT_NE(FindResourceA(hInstance, MAKEINTRESOURCEA(16960), MAKEINTRESOURCEA(2)), nullptr) << "bitmap 16960";
    EXPECT_NE(FindResourceA(hInstance, MAKEINTRESOURCEA(16957), MAKEINTRESOURCEA(2)), nullptr) << "bitmap 16957";
    EXPECT_NE(FindResourceA(hInstance, MAKEINTRESOURCEA(16658), MAKEINTRESOURCEA(5)), nullptr) << "dialog 16658";
    EXPECT_NE(LoadCursorA(hInstance, MAKEINTRESOURCEA(30978)), nullptr) << "the magnifier 30978";
}

TEST_F(PreviewTest, CommandsAreEnabledAsTheTableSays)
{
    CVantor1View* pView = DocumentWith(NumberedLines(300));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    struct Row {
        const char* state;
        std::map<UINT, bool> enabled;
    };
    // Checks each command in a row against its expected state; SCOPED_TRACE names the row in any
    // failure.
    auto Check = [&](const Row& row) {
        SCOPED_TRACE(row.state);
        for (const auto& [id, on] : row.enabled)
            EXPECT_EQ(Enabled(id), on) << "command " << id;
    };
    // On page 1, zoomed out, Previous and Zoom Out are off; while the preview shows, the view's
    // Copy and Find and the plain Print are off too.
    Check({"page 1, zoomed out",
           {{kPreviewPrint, true}, {kNext, true}, {kPrev, false}, {kNumPage, true}, {kZoomIn, true}, {kZoomOut, false},
            {kClose, true}, {kEditCopy, false}, {kEditFind, false}, {kPrint, false}}});
    Command(kNext);
    Paint(pPreview);
    Check({"page 2", {{kPrev, true}, {kNext, true}}});
    Command(kZoomIn);
    // Once zoomed, the one/two toggle is off.
    Check({"middle", {{kNumPage, false}, {kZoomIn, true}, {kZoomOut, true}}});
    Command(kZoomIn);
    Check({"in", {{kNumPage, false}, {kZoomIn, false}, {kZoomOut, true}}});
    // At the top of the range Next is off: the first page shown plus pages shown less one
    // reaches 65535.
    Command(kZoomOut);
    // Two Zoom Outs return to the out state with one page, so the checks below see one page.
    Command(kZoomOut);
    pPreview->SetCurrentPage(65535, true);
    Check({"page 65535, one page", {{kNext, false}, {kPrev, true}}});
    pPreview->SetCurrentPage(65534, true);
    Check({"page 65534, one page", {{kNext, true}}});
    // Two pages from 65534 reach 65534 + 2 - 1 = 65535, so Next goes off a page earlier than with
    // one page.
    Command(kNumPage);
    pPreview->SetCurrentPage(65534, true);
    Check({"page 65534, two pages", {{kNext, false}}});
}

// ---- Geometry and zoom ----

TEST_F(PreviewTest, SlotsAndRatiosFollowTheWindowWithTruncatingDivision)
{
    const PrinterFacts printer = ReadPrinterFacts();
    ASSERT_GT(printer.ppiX, 0);
    CVantor1View* pView = DocumentWith(NumberedLines(300));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);

    HDC hScreen = GetDC(nullptr);
    const int screenX = GetDeviceCaps(hScreen, LOGPIXELSX), screenY = GetDeviceCaps(hScreen, LOGPIXELSY);
    ReleaseDC(nullptr, hScreen);
    // The printer's page in screen pixels, each axis by its own resolutions. For example 5100
    // printer pixels at 600 ppi on a 96 dpi screen give 816; MulDiv rounds.
    const int pageW = MulDiv(printer.physW, screenX, printer.ppiX);
    const int pageH = MulDiv(printer.physH, screenY, printer.ppiY);
    EXPECT_EQ(pPreview->GetUnscaledPageSize().cx, pageW);
    EXPECT_EQ(pPreview->GetUnscaledPageSize().cy, pageH);

    for (unsigned pages : {1u, 2u}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        // The toggle is sent only when the count differs, so each pass of the loop sees the count
        // it names.
        if (pPreview->GetPagesShown() != pages)
            Command(kNumPage);
        Paint(pPreview);
        RECT client{};
        GetClientRect(pPreview->m_hWnd, &client);
        const int W = client.right, H = client.bottom;
        // The second slot starts halfway across what is left after an 8-pixel margin.
        EXPECT_EQ(pPreview->GetSecondPageOffset(), (W - 8) / 2);
        // Space for one sheet: 8-pixel margins left, right and between with two pages, giving W -
        // 24 split in two; W - 16 with one page; H - 16 in height.
        const int spaceW = pages == 2 ? (W - 24) / 2 : W - 16;
        const int spaceH = H - 16;
        // Height over height, unless the width would then overflow.
        long long c = spaceH, d = pageH;
        // For example with spaceH 600, pageH 1056, pageW 816 and spaceW 984: 816 * 600 / 1056 =
        // 463 fits, so the ratio stays 600/1056; only when that width passes spaceW is the ratio
        // taken from the widths.
        if (pageW * c / d > spaceW) {
            c = spaceW;
            d = pageW;
        }
        EXPECT_EQ(pPreview->GetScaleRatio(0).cx, c);
        EXPECT_EQ(pPreview->GetScaleRatio(0).cy, d);
        // The page scaled by the ratio, divided last and truncated, as the preview does.
        const int w = static_cast<int>(pageW * c / d), h = static_cast<int>(pageH * c / d);
        // The sheet is the scaled page plus 3 pixels each way, set in the 8-pixel margin and then
        // centred in its space, less one pixel.
        RECT sheet{8, 8, 8 + w + 3, 8 + h + 3};
        OffsetRect(&sheet, (spaceW - (w + 3)) / 2 - 1, (spaceH - (h + 3)) / 2 - 1);
        const RECT shown = pPreview->GetSheetRect(0);
        EXPECT_EQ(shown.left, sheet.left);
        EXPECT_EQ(shown.top, sheet.top);
        EXPECT_EQ(shown.right, sheet.right);
        EXPECT_EQ(shown.bottom, sheet.bottom);
        if (pages == 2) {
            const RECT second = pPreview->GetSheetRect(1);
            // The second sheet is the first moved right by the second slot's offset.
            EXPECT_EQ(second.left, sheet.left + (W - 8) / 2);
            EXPECT_EQ(second.top, sheet.top);
        }

        // Middle and in, with c < d here (the page is larger than the window).
        ASSERT_LT(c, d);
        Command(kZoomIn);
        EXPECT_EQ(pPreview->GetZoomState(), kMiddle);
        EXPECT_EQ(pPreview->GetPagesShown(), 1u) << "zoomed, one page";
        // The middle step lies halfway between the fit ratio and 1:1, over the same denominator:
        // for example 600/1056 becomes 828/1056.
        EXPECT_EQ(pPreview->GetScaleRatio(0).cx, (c + d) / 2);
        EXPECT_EQ(pPreview->GetScaleRatio(0).cy, d);
        EXPECT_TRUE(GetWindowLongA(pPreview->m_hWnd, GWL_STYLE) & WS_VSCROLL) << "scroll bars when zoomed";
        Command(kZoomIn);
        EXPECT_EQ(pPreview->GetZoomState(), kIn);
        EXPECT_EQ(pPreview->GetScaleRatio(0).cx, 1);
        EXPECT_EQ(pPreview->GetScaleRatio(0).cy, 1);
        // At 1:1 the view scrolls to 0,0, the first page's top left.
        EXPECT_EQ(pPreview->GetScrollPosition().x, 0) << "Zoom In keeps the first page's top-left in view";
        EXPECT_EQ(pPreview->GetScrollPosition().y, 0);
        Command(kZoomOut);
        Command(kZoomOut);
        EXPECT_EQ(pPreview->GetZoomState(), kOut);
        // Zooming shows one page; coming all the way out shows again the count from before.
        EXPECT_EQ(pPreview->GetPagesShown(), pages) << "zooming out restores the pages shown";
        EXPECT_FALSE(GetWindowLongA(pPreview->m_hWnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) << "no scroll bar zoomed out";
    }
}

TEST_F(PreviewTest, ClickingASheetGoesMiddleInAndOutCentringThePoint)
{
    CVantor1View* pView = DocumentWith(NumberedLines(300));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    // With two pages, a click on the second sheet makes its page the current one.
    Command(kNumPage);  // two pages: a click on the second makes it the current page
    Paint(pPreview);
    const RECT second = pPreview->GetSheetRect(1);
    // Centre of the second sheet, in the preview's client coordinates, as the click is sent.
    const POINT click{(second.left + second.right) / 2, second.top + (second.bottom - second.top) / 2};
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
    EXPECT_EQ(pPreview->GetZoomState(), kMiddle);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u) << "the clicked page becomes the current one";
    // The clicked point of the page is now the middle of the window (as far as scrolling goes).
    RECT client{};
    GetClientRect(pPreview->m_hWnd, &client);
    const RECT sheet = pPreview->GetSheetRect(0);
    const int expectY = sheet.top + (sheet.bottom - sheet.top) / 2;
    // Within 3 pixels, as scrolling and integer division allow.
    EXPECT_NEAR(expectY, client.bottom / 2, 3);
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Page 2");

    // A second click goes to the in state, a third back out to two pages.
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom / 2));
    EXPECT_EQ(pPreview->GetZoomState(), kIn);
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom / 2));
    EXPECT_EQ(pPreview->GetZoomState(), kOut) << "a third click shows the whole page again";
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);

    // A click beside the sheets changes nothing.
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(pPreview->GetZoomState(), kOut);
}

// ---- Paging ----

TEST_F(PreviewTest, PagingStopsAtTheLastPageAndTwoPagesShowAnEmptySheetThere)
{
    const PrinterFacts printer = ReadPrinterFacts();
    // Zero lines per page would make the text below empty.
    ASSERT_GT(printer.linesPerPage, 0);
    // Two and a half pages.
    CVantor1View* pView = DocumentWith(NumberedLines(printer.linesPerPage * 2 + printer.linesPerPage / 2));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    // Page Down is translated by the preview's key table.
    ASSERT_TRUE(PressKey(pPreview->m_hWnd, VK_NEXT)) << "Page Down pages the preview";
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Page 2");
    Command(kNext);
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Page 3");
    Command(kNext);
    Paint(pPreview);
    // Next on the last page leaves it as the current page.
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u) << "Next on the last page shows the last page again";
    EXPECT_EQ(StatusText(), "Page 3");

    Command(kNumPage);
    Paint(pPreview);
    // From the last page two slots leave the second one empty, so the indicator names one page.
    EXPECT_EQ(StatusText(), "Page 3") << "on the last page, two slots: the one-page indicator";
    // Page Up from page 3 with two pages shows 2 and 3.
    PressKey(pPreview->m_hWnd, VK_PRIOR);
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Pages 2-3");
    Command(kPrev);
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Pages 1-2");
    Command(kPrev);
    // Previous on page 1 stays on page 1.
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u) << "never below page 1";

    // Far past the end: clamped to 65535, then the preview comes back to the last page at once.
    pPreview->SetCurrentPage(100000, true);
    EXPECT_EQ(pPreview->GetCurrentPage(), 65535u);
    Paint(pPreview);
    Paint(pPreview);
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
}

TEST_F(PreviewTest, AnEmptyDocumentPreviewsAsOneBlankPage)
{
    CVantor1View* pView = DocumentWith("");
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    std::vector<std::string> drawn;
    // The preview surface calls this for each run of text it draws; an empty text must draw none.
    pPreview->GetPreviewDC()->m_onDrawRun = [&](const CPreviewDC::DrawnRun& run) { drawn.push_back(run.text); };
    // Next on the only page changes nothing.
    Command(kNext);
    Paint(pPreview);
    Paint(pPreview);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(StatusText(), "Page 1");
    EXPECT_TRUE(drawn.empty());
}

TEST_F(PreviewTest, EachCharacterIsPlacedWhereThePrintersWidthsPutIt)
{
    // Tabs at odd positions and narrow and wide letters, so any wrong width moves the bytes after
    // it.
    const std::string line = "a\tbb\tccc WWW iii lll MMM\t.";
    CVantor1View* pView = DocumentWith(line + "\r\n");
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    std::vector<CPreviewDC::DrawnRun> runs;
    pPreview->GetPreviewDC()->m_onDrawRun = [&](const CPreviewDC::DrawnRun& run) { runs.push_back(run); };
    // The middle step's ratio is not a simple fraction, so screen places that were rounded early
    // would differ from the ones computed here.
    Command(kZoomIn);  // the middle step: an odd ratio
    // Draws once with the recorder attached; the recorder is then detached, since it refers to the
    // local vector.
    UpdateWindow(pPreview->m_hWnd);
    pPreview->GetPreviewDC()->m_onDrawRun = nullptr;
    // The whole line, tabs included, is drawn as a single run.
    ASSERT_EQ(runs.size(), 1u);
    const CPreviewDC::DrawnRun& run = runs[0];
    ASSERT_EQ(run.text, line);

    // The printer's own places: its partial extents, tabs at multiples of one tab byte's width
    // (32 quarters of an average width, in eighths of the tab byte) from the left edge.
    CPrintDialog defaults(true);
    ASSERT_TRUE(defaults.GetDefaults());
    HDC hPrinter = defaults.CreatePrinterDC();
    ASSERT_NE(hPrinter, nullptr);
    // Width of one tab byte on the printer, with no tab stops given.
    const int tabByte = LOWORD(GetTabbedTextExtentA(hPrinter, "\t", 1, 0, nullptr));
    // 32 * tabByte is a multiple of 8, and 4 * tabByte a multiple of 4, so tab equals tabByte
    // exactly: for example 50 gives 1600 / 8 = 200 and 200 / 4 = 50.
    const int tab = 32 * tabByte / 8 / 4;
    ASSERT_GT(tab, 0);
    std::vector<int> expected;
    // Printer places are counted from the run's own left edge.
    int cur = run.x;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '\t') {
            expected.push_back(cur);
            // A tab moves to the next multiple of tab from the left edge, and always moves
            // forward: with tab 50, 120 goes to 150 and 100 goes to 150.
            cur = run.x + ((cur - run.x) / tab + 1) * tab;
            ++i;
            continue;
        }
        // The bytes up to the next tab or the line's end; the segment is never empty, since byte i
        // is not a tab.
        const size_t end = line.find('\t', i) == std::string::npos ? line.size() : line.find('\t', i);
        std::vector<INT> extents(end - i);
        SIZE size{};
        // extents[j] is the width of the first j + 1 bytes of the segment, so byte k starts at the
        // width of the bytes before it.
        GetTextExtentExPointA(hPrinter, line.c_str() + i, static_cast<int>(end - i), 0, nullptr, extents.data(), &size);
        for (size_t k = i; k < end; ++k)
            expected.push_back(cur + (k == i ? 0 : extents[k - i - 1]));
        // After the segment the place moves on by its whole width.
        cur += extents.back();
        i = end;
    }
    EXPECT_EQ(run.printerX, expected);

    // On the screen, each at its printer place times the ratio and the two resolutions.
    const SIZE ratio = pPreview->GetScaleRatio(0);
    // Screen place = printer place * ratio.cx * screen ppi / (ratio.cy * printer ppi); 64-bit
    // products avoid overflow.
    const long long num = static_cast<long long>(ratio.cx) * pPreview->GetPreviewDC()->GetScreenPPI().cx;
    const long long den = static_cast<long long>(ratio.cy) * GetDeviceCaps(hPrinter, LOGPIXELSX);
    ASSERT_EQ(run.screenX.size(), line.size());
    for (size_t k = 1; k < line.size(); ++k) {
        // Each place is truncated on its own and measured from byte 0, so the run's screen origin
        // cancels out.
        const long long want = expected[k] * num / den - expected[0] * num / den;
        EXPECT_EQ(run.screenX[k] - run.screenX[0], want) << "byte " << k;
    }
    DeleteDC(hPrinter);
    GlobalFree(defaults.m_pd.hDevMode);
    GlobalFree(defaults.m_pd.hDevNames);
}

// ---- One or two pages, and the next run ----

TEST_F(PreviewTest, TheTogglesPageCountIsKeptForTheNextRun)
{
    // With a registry key set, the profile calls below read and write the registry.
    theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    CVantor1View* pView = DocumentWith(NumberedLines(300));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    Command(kNumPage);
    Paint(pPreview);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    // The application's count follows the toggle at once, not only at exit.
    EXPECT_EQ(theApp.m_nNumPreviewPages, 2);
    // The toggle's text and image are refreshed by an idle update pass.
    m_pMain->SendIdleUpdateCmdUI();
    EXPECT_EQ(pPreview->GetToolBar()->GetButton(3)->m_strText, "&One Page") << "two shown: the toggle offers one";
    const int oneImage = pPreview->GetToolBar()->GetButton(3)->m_iImage;
    Command(kNumPage);
    m_pMain->SendIdleUpdateCmdUI();
    EXPECT_EQ(pPreview->GetToolBar()->GetButton(3)->m_strText, "&Two Page");
    EXPECT_NE(pPreview->GetToolBar()->GetButton(3)->m_iImage, oneImage) << "and its picture shows the other state";
    Command(kNumPage);
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Pages 1-2");
    Command(kClose);

    // Written at exit, read by the next start, used by its first preview.
    theApp.SaveStdProfileSettings();
    EXPECT_EQ(theApp.GetProfileInt("Settings", "PreviewPages", 0), 2);
    // Zeroed so that only the load can bring the 2 back.
    theApp.m_nNumPreviewPages = 0;
    theApp.LoadStdProfileSettings(10);
    EXPECT_EQ(theApp.m_nNumPreviewPages, 2);
    pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    // A preview started with two pages has the right toggle text already when it opens.
    EXPECT_EQ(pPreview->GetToolBar()->GetButton(3)->m_strText, "&One Page") << "from the start, before any idle pass";
    // Back to one page, which the next save writes as 1.
    Command(kNumPage);
    Command(kClose);
    theApp.SaveStdProfileSettings();
    EXPECT_EQ(theApp.GetProfileInt("Settings", "PreviewPages", 0), 1);

    // A stored count above two shows two pages.
    theApp.m_nNumPreviewPages = 7;
    pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    Command(kClose);
}

// ---- Ending ----

TEST_F(PreviewTest, EndingGivesTheViewBackAsItWas)
{
    CVantor1View* pView = DocumentWith(NumberedLines(400));
    CFrameWnd* pFrame = pView->GetParentFrame();
    HACCEL hOwnKeys = pFrame->m_hAccelTable;
    // A selection and a scroll position to find again once the preview ends.
    pView->SendMessage(EM_SETSEL, 1234, 1240);
    pView->SendMessage(EM_LINESCROLL, 0, 100);
    const LRESULT firstLine = pView->SendMessage(EM_GETFIRSTVISIBLELINE);
    ASSERT_GT(firstLine, 0);

    // A name for the trace and the act that ends the preview.
    struct Ending {
        const char* how;
        std::function<void(CPreviewViewEx*)> end;
    };
    const std::vector<Ending> endings = {
        {"Close", [&](CPreviewViewEx*) { Command(kClose); }},
        {"Esc", [&](CPreviewViewEx* p) { EXPECT_TRUE(PressKey(p->m_hWnd, VK_ESCAPE)); }},
        {"closing the document's window", [&](CPreviewViewEx*) { pFrame->SendMessage(WM_CLOSE); }},
    };
    // Each ending starts a fresh preview and leaves it on page 2, zoomed in, so that the view
    // comes back from a preview in another state than its start.
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        CPreviewViewEx* pPreview = StartPreview(pView);
        ASSERT_NE(pPreview, nullptr);
        Command(kNext);
        Command(kZoomIn);
        Paint(pPreview);
        ending.end(pPreview);
        Pump();
        EXPECT_EQ(PreviewIn(pFrame), nullptr) << "the preview is gone";
        EXPECT_TRUE(IsWindow(pFrame->m_hWnd)) << "the document's window stays";
        EXPECT_FALSE(pFrame->IsInPreviewMode());
        EXPECT_EQ(GetDlgItem(pFrame->m_hWnd, kMainPane), pView->m_hWnd);
        EXPECT_EQ(GetDlgItem(pFrame->m_hWnd, 0xE805), nullptr) << "the bar is gone";
        EXPECT_TRUE(IsWindowVisible(pView->m_hWnd));
        EXPECT_EQ(pFrame->GetActiveView(), pView);
        EXPECT_EQ(pFrame->m_hAccelTable, hOwnKeys);
        DWORD start = 0, end = 0;
        pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 1234u);
        EXPECT_EQ(end, 1240u);
        EXPECT_EQ(pView->SendMessage(EM_GETFIRSTVISIBLELINE), firstLine);
        EXPECT_EQ(StatusText(), "Ready");
        // The page starts of the run are dropped once the preview ends.
        EXPECT_TRUE(pView->GetPageStarts().empty()) << "the run is over";
        EXPECT_TRUE(Enabled(kEditCopy)) << "the view's own commands work again";
        // Page Down is no longer an accelerator, so the view handles it itself.
        EXPECT_FALSE(PressKey(pView->m_hWnd, VK_NEXT)) << "Page Down is the view's own again";
    }
    EXPECT_EQ(pView->GetDocument()->IsModified(), false) << "nothing changed in the document";
}

TEST_F(PreviewTest, PrintFromThePreviewEndsItFirstThenShowsThePrintDialog)
{
    CVantor1View* pView = DocumentWith(NumberedLines(20));
    CFrameWnd* pFrame = pView->GetParentFrame();
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    bool previewGoneWhenAsked = false;
    // Checked while the dialog is up: by then the preview must be gone. Cancel keeps the job from
    // printing.
    Prompts().printAnswers.push_back([&](PRINTDLGA&) {
        previewGoneWhenAsked = PreviewIn(pFrame) == nullptr && !pFrame->IsInPreviewMode();
        return IDCANCEL;
    });
    Command(kPreviewPrint);
    ASSERT_EQ(Prompts().printDialogs.size(), 1u);
    // The dialog has no PD_PRINTSETUP flag, so it is the Print dialog.
    EXPECT_EQ(Prompts().printDialogs[0].Flags & PD_PRINTSETUP, 0u) << "the Print dialog, not Print Setup";
    EXPECT_TRUE(previewGoneWhenAsked);
}

// ---- Faults ----

TEST_F(PreviewTest, NoPrinterAsksWithPrintSetupAndCancelledEndsWithoutAWord)
{
    CVantor1View* pView = DocumentWith("text");
    CFrameWnd* pFrame = pView->GetParentFrame();
    HACCEL hOwnKeys = pFrame->m_hAccelTable;
    ASSERT_TRUE(test_printer::Remove(test_printer::kPrinterName));
    // Cancel for the Print Setup dialog that asks for a printer.
    Prompts().printAnswers.push_back(PrintDialogAnswer(IDCANCEL));
    Command(kPreview);
    Pump();
    ASSERT_EQ(Prompts().printDialogs.size(), 1u);
    // The preview's job asks with the Print Setup dialog.
    EXPECT_TRUE(Prompts().printDialogs[0].Flags & PD_PRINTSETUP) << "a preview's job has the Print Setup settings";
    EXPECT_EQ(PreviewIn(pFrame), nullptr);
    EXPECT_FALSE(pFrame->IsInPreviewMode());
    EXPECT_TRUE(IsWindowVisible(pView->m_hWnd));
    EXPECT_EQ(pFrame->m_hAccelTable, hOwnKeys);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    // Cancelling ends the start of the preview without a message.
    EXPECT_TRUE(Prompts().asked.empty()) << "no message";
}

TEST_F(PreviewTest, APrinterThatGivesNoSurfaceEndsThePreviewQuietly)
{
    CVantor1View* pView = DocumentWith("text");
    CFrameWnd* pFrame = pView->GetParentFrame();
    // The current printer names one that does not exist: its surface cannot be made.
    const char names[] = "winspool\0No Such Printer\0FILE:\0";
    // Zeroed, so wDefault is 0 and the names follow the header directly.
    HGLOBAL hNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + sizeof(names));
    auto* pNames = static_cast<DEVNAMES*>(GlobalLock(hNames));
    pNames->wDriverOffset = sizeof(DEVNAMES);
    pNames->wDeviceOffset = sizeof(DEVNAMES) + 9;
    pNames->wOutputOffset = sizeof(DEVNAMES) + 9 + 16;
    memcpy(reinterpret_cast<char*>(pNames) + sizeof(DEVNAMES), names, sizeof(names));
    GlobalUnlock(hNames);
    theApp.m_hDevNames = hNames;
    Command(kPreview);
    Pump();
    EXPECT_EQ(PreviewIn(pFrame), nullptr);
    EXPECT_FALSE(pFrame->IsInPreviewMode());
    EXPECT_TRUE(IsWindowVisible(pView->m_hWnd));
    EXPECT_TRUE(Prompts().asked.empty());
}

TEST_F(PreviewTest, TinyAndHugeWindowsAndATextChangedOrClosedUnderThePreview)
{
    const PrinterFacts printer = ReadPrinterFacts();
    CVantor1View* pView = DocumentWith(NumberedLines(printer.linesPerPage * 3));
    CFrameWnd* pFrame = pView->GetParentFrame();
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);

    // One pixel of space per page, none at all, and a window far larger than the screen.
    for (SIZE size : {SIZE{25, 17}, SIZE{1, 1}, SIZE{0, 0}, SIZE{9000, 7000}}) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        MoveWindow(pPreview->m_hWnd, 0, 0, size.cx, size.cy, TRUE);
        // The two toggles and the matched zooms leave the preview zoomed out with the page count
        // it started with.
        for (UINT step : {kNumPage, kZoomIn, kZoomIn, kZoomOut, kZoomOut, kNumPage}) {
            Command(step);
            // Pages are placed after every step, so each size and state goes through the layout.
            pPreview->PositionPages();
            UpdateWindow(pPreview->m_hWnd);
        }
        EXPECT_EQ(pPreview->GetZoomState(), kOut);
        // The ratio's denominator stays at least 1 even when there is no space.
        EXPECT_GE(pPreview->GetScaleRatio(0).cy, 1) << "never a zero denominator";
        // A click in the middle of each size must not fail, even with no sheet under it.
        pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(size.cx / 2, size.cy / 2));
        UpdateWindow(pPreview->m_hWnd);
        // Back to the out state before the next size.
        pPreview->SetZoomState(kOut, 0, POINT{0, 0});
    }
    // Gives the preview its normal size in the frame again.
    pFrame->RecalcLayout();

    // The text emptied underneath while page 3 shows: the preview follows it to its one page.
    Command(kNext);
    Command(kNext);
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Page 3");
    // The text emptied while page 3 shows; the preview comes back to its one page within two
    // paints.
    pView->SetWindowText("");
    Paint(pPreview);
    Paint(pPreview);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(StatusText(), "Page 1");

    // The document closed while previewing: its window goes, preview and all.
    CDocument* pDoc = pView->GetDocument();
    // Closing the document takes its window, and the preview in it, away; the status bar is back
    // to "Ready".
    pDoc->OnCloseDocument();
    Pump();
    EXPECT_EQ(DocumentWindowCount(), 0);
    EXPECT_EQ(StatusText(), "Ready");
}

TEST_F(PreviewTest, WindowNewWhilePreviewingOpensTheDocumentAgainAndThatWindowPreviewsOnItsOwn)
{
    CVantor1View* pView = DocumentWith(NumberedLines(100));
    CDocument* pDoc = pView->GetDocument();
    CFrameWnd* pFirst = pView->GetParentFrame();
    CPreviewViewEx* pFirstPreview = StartPreview(pView);
    ASSERT_NE(pFirstPreview, nullptr);
    EXPECT_EQ(pFirst->GetActiveDocument(), pDoc) << "the previewing window still shows its document";
    const std::string caption = pFirst->GetWindowText();
    EXPECT_NE(caption.find(pDoc->GetTitle()), std::string::npos) << "and its caption says so: " << caption;

    // 57648 opens a second window on the active document, here the one that shows the preview.
    Command(57648);  // Window New
    ASSERT_EQ(pDoc->GetViews().size(), 2u) << "a second window on the same document";
    auto* pSecondView = dynamic_cast<CVantor1View*>(pDoc->GetViews()[1]);
    ASSERT_NE(pSecondView, nullptr);
    CFrameWnd* pSecond = pSecondView->GetParentFrame();
    EXPECT_NE(pSecond, pFirst);
    EXPECT_FALSE(pSecond->IsInPreviewMode());
    // The second window previews while the first still does.
    CPreviewViewEx* pSecondPreview = StartPreview(pSecondView);
    ASSERT_NE(pSecondPreview, nullptr);
    EXPECT_TRUE(pFirst->IsInPreviewMode()) << "two previews side by side";
    // Close reaches the active frame, the second one; the first window's preview is still up.
    Command(kClose);
    EXPECT_FALSE(pSecond->IsInPreviewMode());
    EXPECT_EQ(PreviewIn(pFirst), pFirstPreview);
    // Closing the first window ends its preview too.
    pFirst->SendMessage(WM_CLOSE);
    EXPECT_FALSE(pFirst->IsInPreviewMode());
}

TEST_F(PreviewTest, ASecondWindowOfTheDocumentPreviewsOnItsOwn)
{
    CVantor1View* pView = DocumentWith(NumberedLines(200));
    // A second window on the same document.
    CChildFrame* pSecond = AddWindow(pView->GetDocument());
    ASSERT_NE(pSecond, nullptr);
    auto* pSecondView = dynamic_cast<CVantor1View*>(pSecond->GetActiveView());
    ASSERT_NE(pSecondView, nullptr);
    pSecondView->SetWindowText(NumberedLines(200).c_str());
    // The second window is made active, so the preview command reaches it.
    pSecond->ActivateFrame();
    CPreviewViewEx* pPreview = StartPreview(pSecondView);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(IsWindowVisible(pView->m_hWnd) || !pView->GetParentFrame()->IsInPreviewMode());
    // Only the active window goes into preview.
    EXPECT_FALSE(pView->GetParentFrame()->IsInPreviewMode()) << "the first window keeps its view";
    Command(kClose);
    EXPECT_FALSE(pSecond->IsInPreviewMode());
}

// ---- Interplay ----

TEST_F(PreviewTest, TheSystemMenusCloseItemHasThePreviewsPromptWhilePreviewing)
{
    CVantor1View* pView = DocumentWith(NumberedLines(10));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    HMENU hSysMenu = GetSystemMenu(m_pMain->m_hWnd, FALSE);
    // What the menu sends when the system menu's Close item is selected; the status bar shows that
    // item's prompt.
    m_pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_SYSMENU), reinterpret_cast<LPARAM>(hSysMenu));
    // While previewing, the prompt is the preview's own.
    EXPECT_EQ(StatusText(), "Close print preview mode");
    Command(kClose);
    m_pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_SYSMENU), reinterpret_cast<LPARAM>(hSysMenu));
    // Once the preview has ended, the usual prompt comes back.
    EXPECT_EQ(StatusText(), "Close the active window and prompts to save the documents");
}

TEST_F(PreviewTest, ALookSwitchRedrawsTheToolbarAndTheBackgroundInTheNewLook)
{
    CVantor1View* pView = DocumentWith(NumberedLines(10));
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    // A pixel at 2,2, inside the 8-pixel margin, so it shows the background and no sheet.
    auto BackgroundPixel = [&] {
        HDC hdc = GetDC(pPreview->m_hWnd);
        const COLORREF clr = GetPixel(hdc, 2, 2);
        ReleaseDC(pPreview->m_hWnd, hdc);
        return clr;
    };
    // 205 selects the look whose background is the system's workspace colour, as the comment
    // beside it says.
    Command(205);  // Windows 2000: the system's application-workspace colour
    Paint(m_pMain);
    Paint(pPreview);
    // m_pszDrawnBy names the look that last drew the bar.
    EXPECT_STREQ(pPreview->GetToolBar()->m_pszDrawnBy, "Windows 2000");
    EXPECT_EQ(BackgroundPixel(), GetSysColor(COLOR_APPWORKSPACE));
    const COLORREF plain = BackgroundPixel();
    Command(218);  // Aqua: the style's own background
    Paint(m_pMain);
    Paint(pPreview);
    EXPECT_STRNE(pPreview->GetToolBar()->m_pszDrawnBy, "Windows 2000");
    EXPECT_NE(BackgroundPixel(), plain);
    EXPECT_EQ(PreviewIn(pView->GetParentFrame()), pPreview) << "the look switch leaves the preview up";
}

TEST_F(PreviewTest, QuittingWhilePreviewingAsksTheUsualQuestionAndLosesNothing)
{
    CVantor1View* pView = DocumentWith(NumberedLines(10));
    CDocument* pDoc = pView->GetDocument();
    pDoc->SetModifiedFlag(true);
    const std::string title = pDoc->GetTitle();
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);

    // Cancel keeps everything, the preview included.
    Prompts().answers.push_back(IDCANCEL);
    m_pMain->SendMessage(WM_CLOSE);
    ASSERT_EQ(Prompts().asked.size(), 1u);
    // The one question is the usual save question with the document's title.
    EXPECT_EQ(Prompts().asked[0].text, "Save changes to " + title + "?");
    ASSERT_TRUE(IsWindow(m_pMain->m_hWnd));
    EXPECT_EQ(PreviewIn(pView->GetParentFrame()), pPreview);
    EXPECT_EQ(pView->GetWindowText(), NumberedLines(10));
    EXPECT_TRUE(pDoc->IsModified());

    // No: the program closes, the preview with it, without a crash.
    HWND hMain = m_pMain->m_hWnd;
    Prompts().answers.push_back(IDNO);
    m_pMain->SendMessage(WM_CLOSE);
    EXPECT_EQ(Prompts().asked.size(), 2u);
    // The program closes, preview and all.
    EXPECT_FALSE(IsWindow(hMain));
}

TEST_F(PreviewTest, CtrlTabLeavesAndComesBackToAPreviewStillShowing)
{
    CVantor1View* pFirst = DocumentWith(NumberedLines(10));
    CVantor1View* pSecond = DocumentWith(NumberedLines(100));
    CFrameWnd* pSecondFrame = pSecond->GetParentFrame();
    CPreviewViewEx* pPreview = StartPreview(pSecond);
    ASSERT_NE(pPreview, nullptr);
    // Sets Ctrl down in the thread's keyboard state, sends the key through the main window's
    // PreTranslateMessage, then lifts Ctrl again so no later key is read with Ctrl down.
    const auto PressWithCtrl = [&](WPARAM vk) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        MSG msg{GetFocus(), WM_KEYDOWN, vk, 1, 0, {}};
        const bool handled = m_pMain->PreTranslateMessage(&msg);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        Pump();
        return handled;
    };
    EXPECT_TRUE(PressWithCtrl(VK_TAB));
    EXPECT_EQ(m_pMain->MDIGetActive(), pFirst->GetParentFrame()) << "Ctrl+Tab goes to the other tab";
    // Esc is not handled in the other window, since only the previewing frame has the preview's
    // keys.
    EXPECT_FALSE(PressKey(pFirst->m_hWnd, VK_ESCAPE)) << "the other window has its own keys";
    EXPECT_TRUE(PressWithCtrl(VK_TAB));
    EXPECT_EQ(m_pMain->MDIGetActive(), pSecondFrame);
    EXPECT_EQ(PreviewIn(pSecondFrame), pPreview) << "the preview is still there";
    // Once the preview's window is active again, its page indicator is shown again.
    Paint(pPreview);
    EXPECT_EQ(StatusText(), "Page 1");
    EXPECT_TRUE(PressKey(pPreview->m_hWnd, VK_ESCAPE));
    EXPECT_EQ(PreviewIn(pSecondFrame), nullptr);
}

// A preview whose window cannot be made.
class CUnbuildablePreview : public CPreviewViewEx {
protected:
    int OnCreate(CREATESTRUCTA*) override { return -1; }
};

TEST_F(PreviewTest, APreviewThatCannotBeBuiltSaysCommandFailedAndUndoesItself)
{
    CVantor1View* pView = DocumentWith(NumberedLines(10));
    CFrameWnd* pFrame = pView->GetParentFrame();
    HACCEL hOwnKeys = pFrame->m_hAccelTable;
    // Answers the failure message that follows.
    Prompts().answers.push_back(IDOK);
    // 16658 is the resource that the earlier test finds as a dialog; the preview cannot be made,
    // so the call returns false.
    EXPECT_FALSE(AfxDoPrintPreview(16658, pView, RuntimeClassOf<CUnbuildablePreview>()));
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Command failed.");
    EXPECT_FALSE(pFrame->IsInPreviewMode());
    // The failed start leaves the frame as it was: the view in the main pane, no bar, the frame's
    // own keys.
    EXPECT_EQ(GetDlgItem(pFrame->m_hWnd, kMainPane), pView->m_hWnd);
    EXPECT_EQ(GetDlgItem(pFrame->m_hWnd, 0xE805), nullptr);
    EXPECT_TRUE(IsWindowVisible(pView->m_hWnd));
    EXPECT_EQ(pFrame->m_hAccelTable, hOwnKeys);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
}

// ---- The preview is paper ----

// What the preview draws on page `page`: its lines as ghostscript would read them.
std::vector<std::string> PreviewLines(CPreviewViewEx* pPreview, unsigned page, std::vector<int>* ys = nullptr)
{
    std::vector<std::string> lines;
    pPreview->GetPreviewDC()->m_onDrawRun = [&](const CPreviewDC::DrawnRun& run) {
        const std::string line = test_printer::NormalizeLine(run.text);
        if (ys != nullptr)
            ys->push_back(run.y);
        if (!line.empty())
            lines.push_back(line);
    };
    // Drawing the page runs the recorder; the recorder is removed before returning, since it
    // captures locals.
    pPreview->SetCurrentPage(page, true);
    UpdateWindow(pPreview->m_hWnd);
    pPreview->GetPreviewDC()->m_onDrawRun = nullptr;
    return lines;
}

// Prints through the Print dialog to a file and reads back the pages, so they can be compared line
// for line with the preview.
class PreviewIsPaperTest : public PreviewTest {
protected:
    // Prints pages [from, to] (0: all) of pView's text to `path`; the pages as ghostscript reads them.
    std::vector<std::vector<std::string>> Printed(CVantor1View* pView, const std::string& path, unsigned from = 0,
                                                  unsigned to = 0)
    {
        // Prints to a file; a nonzero from also limits the job to pages from through to.
        Prompts().printAnswers.push_back(PrintDialogOk([from, to](PRINTDLGA& pd) {
            pd.Flags |= PD_PRINTTOFILE;
            if (from != 0) {
                pd.Flags |= PD_PAGENUMS;
                pd.nFromPage = static_cast<WORD>(from);
                pd.nToPage = static_cast<WORD>(to);
            }
        }));
        // The file name for the print-to-file question.
        Prompts().fileNames.push_back(path);
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        std::string error;
        auto pages = test_printer::ReadPrintedPages(path, error);
        // An unreadable print gives no pages, and the failure says why.
        EXPECT_TRUE(pages) << error;
        if (!pages)
            return {};
        // Ghostscript reads the glyph of a lone line feed (printed as an ordinary byte) as a NUL;
        // the screen's line has the byte itself, which the comparison counts as a blank.
        for (auto& page : *pages) {
            for (auto& line : page) {
                std::replace(line.begin(), line.end(), '\0', ' ');
                line = test_printer::NormalizeLine(line);
            }
        }
        return *pages;
    }
};

TEST_F(PreviewIsPaperTest, EveryPageOfTheTextsIsTheSameOnScreenAsOnPaper)
{
    const PrinterFacts printer = ReadPrinterFacts();
    ASSERT_GT(printer.linesPerPage, 2);
    // 400 W's, more than one line's width.
    std::string longWord(400, 'W');
    std::string paragraph;
    for (int w = 0; w < 900; ++w)
        paragraph += "word" + std::to_string(w) + (w % 13 == 0 ? "\t" : " ");
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"tabs", "a\tb\tc\r\n\tindented\ttwice\r\n12345678\tafter eight\r\n" + NumberedLines(5, "\tcolumn\tthree")},
        {"a word longer than a line", "before " + longWord + " after\r\n" + longWord + "\r\n"},
        {"lone CR and lone LF", "one\rtwo\nstill two\r\nthree\r\r\nfour\n\nfive\r\n"},
        {"a paragraph across a page break", NumberedLines(printer.linesPerPage - 3) + paragraph + "\r\nafter\r\n"},
        {"an empty text", ""},
        {"an exact page fill", NumberedLines(printer.linesPerPage)},
        {"an exact fill and one more break", NumberedLines(printer.linesPerPage) + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CVantor1View* pView = DocumentWith(c.text);
        const auto paper = Printed(pView, dir.File("paper.ps"));
        // Even an empty text prints a page.
        ASSERT_FALSE(paper.empty()) << "even an empty text prints a page";
        CPreviewViewEx* pPreview = StartPreview(pView);
        ASSERT_NE(pPreview, nullptr);
        for (unsigned page = 1; page <= paper.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            std::vector<int> ys;
            EXPECT_EQ(PreviewLines(pPreview, page, &ys), paper[page - 1]);
            // Within a page the runs are drawn from the top down.
            EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end())) << "lines go down the page";
            EXPECT_EQ(pPreview->GetCurrentPage(), page);
        }
        // One more page than paper has does not exist: the preview stays on the last.
        PreviewLines(pPreview, static_cast<unsigned>(paper.size()) + 1);
        UpdateWindow(pPreview->m_hWnd);
        EXPECT_EQ(pPreview->GetCurrentPage(), paper.size()) << "as many pages as on paper";
        Command(kClose);
        // Cleared so that closing the document asks nothing.
        pView->GetDocument()->SetModifiedFlag(false);
        pView->GetDocument()->OnCloseDocument();
    }
}

TEST_F(PreviewIsPaperTest, TheLargestTextsFirstMiddleAndLastPages)
{
    // Short lines, so the largest text has well over 500 pages.
    std::string text;
    // Rows are added until the text is within 40 bytes of 1048575; resize then sets the length at
    // exactly 1048575, padding the end with x.
    for (int i = 1; text.size() < 1048575 - 40; ++i)
        text += "row " + std::to_string(i) + " of the big one\r\n";
    text.resize(1048575, 'x');
    CVantor1View* pView = DocumentWith(text);
    ASSERT_EQ(pView->GetBufferLength(), 1048575u);
    CPreviewViewEx* pPreview = StartPreview(pView);
    ASSERT_NE(pPreview, nullptr);
    // The last page: paging far past the end comes back to it.
    pPreview->SetCurrentPage(65535, true);
    UpdateWindow(pPreview->m_hWnd);
    UpdateWindow(pPreview->m_hWnd);
    const unsigned last = pPreview->GetCurrentPage();
    ASSERT_GT(last, 500u);
    std::map<unsigned, std::vector<std::string>> shown;
    // Lines of the first, the 500th and the last page, kept to compare with paper.
    for (unsigned page : {1u, 500u, last})
        shown[page] = PreviewLines(pPreview, page);
    // Zooming redraws from the kept pages: the same lines, from the top of the page down as far
    // as the window shows.
    Command(kZoomIn);
    const auto zoomed = PreviewLines(pPreview, 500);
    ASSERT_FALSE(zoomed.empty());
    // Zoomed in, the window shows the top of the page only, so the zoomed lines must be the first
    // lines of the same page.
    ASSERT_LE(zoomed.size(), shown[500].size());
    EXPECT_TRUE(std::equal(zoomed.begin(), zoomed.end(), shown[500].begin()));
    Command(kClose);

    for (unsigned page : {1u, 500u, last}) {
        SCOPED_TRACE("page " + std::to_string(page));
        TempDir dir;
        // Each page is printed on its own, from its number to the same number, so one page comes
        // back.
        const auto paper = Printed(pView, dir.File("big.ps"), page, page);
        ASSERT_EQ(paper.size(), 1u);
        EXPECT_EQ(shown[page], paper[0]);
    }
}

}  // namespace
