/*
 * Builds the real program's main window around each test and closes it afterwards, with helpers
 * that open documents and windows through the document template, count document windows, run the
 * message queue, and read menus and menu bar buttons back as text. SetUp starts the application
 * once per process, then gives each test a new main frame that it also installs as the
 * application's main window. TearDown destroys that frame only if it is still the main window,
 * then drains the queue. CustomizationTest wraps these steps with catalogue resets, restoring the
 * document menu and closing any open Customize dialog.
 */
#include "program_fixture.h"

#include "framework/customize/command_catalogue.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "res/resource.h"
#include "support/real_input.h"

void ProgramTest::SetUp()
{
    // Process start and template registration run once per process, so the document template
    // registered here outlives every test's frame. That is why tests that edit its menu must call
    // RestoreDocumentMenu.
    static bool started = false;
    if (!started) {
        theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
        theApp.RegisterDocTemplate();
        started = true;
    }
    // The pointer starts in the screen's far corner, away from the windows a test opens: left by
    // an earlier test where a menu now opens, it would light the item under it.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    m_pMain = new CMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    theApp.m_pMainWnd = m_pMain;
    m_pMain->ShowWindow(SW_SHOW);
}

void ProgramTest::TearDown()
{
    // A test may have closed or replaced the main window itself, as a restart does. Only a frame
    // that is still the application's main window is destroyed here.
    if (theApp.m_pMainWnd == m_pMain)
        m_pMain->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    MSG msg;
    // Drains what the destruction posted. A WM_QUIT is removed but not dispatched, so it cannot
    // end a later test's modal loops.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    }
}

CMultiDocTemplate* ProgramTest::Template()
{
    // Takes the first registered template, the one RegisterDocTemplate added in SetUp.
    return dynamic_cast<CMultiDocTemplate*>(theApp.GetDocManager()->GetTemplates().front().get());
}

CVantorDoc* ProgramTest::NewDocument()
{
    return dynamic_cast<CVantorDoc*>(Template()->OpenDocumentFile(nullptr, true, true));
}

CVantorDoc* ProgramTest::OpenFile(const std::string& path)
{
    return dynamic_cast<CVantorDoc*>(theApp.OpenDocumentFile(path.c_str()));
}

CChildFrame* ProgramTest::AddWindow(CDocument* pDoc, const CRuntimeClass* pViewClass)
{
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pDoc;
    auto* pFrame = new CChildFrame;
    if (!pFrame->LoadFrame(IDR_TESSARO_DOCTYPE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, m_pMain, &context))
        return nullptr;
    pFrame->InitialUpdateFrame(pDoc, true);
    return pFrame;
}

CVantor1View* ProgramTest::ViewOf(CDocument* pDoc, size_t index)
{
    // A null document or an index past the last view gives nullptr instead of indexing out of
    // range. The dynamic_cast also gives nullptr for a view of another class.
    if (pDoc == nullptr || pDoc->GetViews().size() <= index)
        return nullptr;
    return dynamic_cast<CVantor1View*>(pDoc->GetViews()[index]);
}

std::string ProgramTest::TextOf(CWnd* pView)
{
    return pView->GetWindowText();
}

int ProgramTest::DocumentWindowCount() const
{
    int count = 0;
    // Walks the MDI client's child windows in Z order, from the first child to the last sibling.
    for (HWND h = GetWindow(m_pMain->m_hWndMDIClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        // Document windows only: the rows of tabs share the client area with them.
        if (GetWindow(h, GW_OWNER) == nullptr && dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h)) != nullptr)
            ++count;
    }
    return count;
}

void ProgramTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void ProgramTest::PumpFor(DWORD ms)
{
    ::PumpFor(ms, [](MSG* pMsg) { return theApp.PreTranslateMessage(pMsg); });
}

void CustomizationTest::SetUp()
{
    // The catalogue is emptied and the context menus are set up before ProgramTest::SetUp builds
    // the main frame.
    CMFCCommandCatalogue::Get().Reset();
    theApp.InitContextMenuManager();
    ProgramTest::SetUp();
    theApp.SetRegistryKey("Local AppWizard-Generated Applications");
}

void CustomizationTest::TearDown()
{
    // The dialog is destroyed, and its messages run, before the base TearDown destroys the main
    // frame.
    if (CMFCToolBarsCustomizeDialog* pDialog = CMFCToolBarsCustomizeDialog::GetActive())
        pDialog->DestroyWindow();
    Pump();
    ProgramTest::TearDown();
    // The document menu is restored after the frames are gone, and the catalogue is emptied last.
    RestoreDocumentMenu();
    CMFCCommandCatalogue::Get().Reset();
}

void ProgramTest::RestoreDocumentMenu()
{
    constexpr UINT kDocumentMenu = 130;
    HMENU hMenu = Template()->m_hMenuShared;
    // Empties the shared menu in place, so the handle the template keeps stays the same while its
    // items are replaced.
    while (GetMenuItemCount(hMenu) > 0)
        DeleteMenu(hMenu, 0, MF_BYPOSITION);
    HMENU hResource = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kDocumentMenu));
    // Moves each popup out of a newly loaded copy of the resource. RemoveMenu detaches a popup
    // without destroying it, so after AppendMenuA the shared menu owns it, and DestroyMenu below
    // frees only the emptied resource menu. Texts longer than 127 characters are cut to fit the
    // buffer.
    while (GetMenuItemCount(hResource) > 0) {
        char text[128] = {};
        GetMenuStringA(hResource, 0, text, sizeof(text), MF_BYPOSITION);
        HMENU hPopup = GetSubMenu(hResource, 0);
        RemoveMenu(hResource, 0, MF_BYPOSITION);
        AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), text);
    }
    DestroyMenu(hResource);
}

std::string MenuBarButtons(const CMFCMenuBar& bar)
{
    std::string texts;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CMFCToolBarButton* pButton = bar.GetButton(i);
        // For example, buttons "File", a hidden "Edit" and "View" give "File -Edit View".
        texts += (texts.empty() ? "" : " ") + std::string(pButton->IsHidden() ? "-" : "") + pButton->m_strText;
    }
    return texts;
}

std::vector<MenuItem> MenuItemsOf(HMENU hMenu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char text[128] = {};
        GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        const UINT state = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        // The checked flag comes from the MF_CHECKED bit of the state. For an item that opens a
        // submenu, Win32's GetMenuItemID gives -1, which reads as 0xFFFFFFFF in the UINT id.
        items.push_back({text, GetMenuItemID(hMenu, i), (state & MF_CHECKED) != 0});
    }
    return items;
}

void ProgramTest::FreePrinter()
{
    // Both handles are freed and then nulled, so a second call, or a later lookup by the
    // application, never sees a freed handle.
    if (theApp.m_hDevMode != nullptr)
        GlobalFree(theApp.m_hDevMode);
    if (theApp.m_hDevNames != nullptr)
        GlobalFree(theApp.m_hDevNames);
    theApp.m_hDevMode = nullptr;
    theApp.m_hDevNames = nullptr;
}
