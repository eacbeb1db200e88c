// A main window of the real program, with helpers to open documents in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/vantor.h"
#include "doc/vantordoc.h"
#include "doc/vantorview.h"
#include "frame/childfrm.h"
#include "frame/mainfrm.h"
#include "framework/cmd/runtime_class.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/files/file.h"

#include <memory>

// A text document whose loads and stores go through a file of the given class (a test's
// failing file, say) instead of the usual one.
template <class TFile>
class DocWithFile : public CVantorDoc {
public:
    std::unique_ptr<CFile> GetFile(const char* pszFileName, unsigned nOpenFlags, CFileException* pError) override
    {
        auto pFile = std::make_unique<TFile>();
        if (!pFile->Open(pszFileName, nOpenFlags, pError))
            return nullptr;
        return pFile;
    }
};

// What a menu item says about itself: text, id, checked.
struct MenuItem {
    std::string text;
    UINT id;
    bool checked;
    bool operator==(const MenuItem&) const = default;
};
std::vector<MenuItem> MenuItemsOf(HMENU hMenu);

// The menu bar's buttons by their texts, in the bar's order, hidden ones marked "-".
std::string MenuBarButtons(const CMFCMenuBar& bar);

class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // File New and opening a path, as the document manager does them.
    static CVantorDoc* NewDocument();
    static CVantorDoc* OpenFile(const std::string& path);
    static CMultiDocTemplate* Template();

    // Opens a document window on pDoc with a view of the given class.
    CChildFrame* AddWindow(CDocument* pDoc, const CRuntimeClass* pViewClass = RuntimeClassOf<CVantor1View>());
    static CVantor1View* ViewOf(CDocument* pDoc, size_t index = 0);
    static std::string TextOf(CWnd* pView);
    int DocumentWindowCount() const;
    // Lets posted messages and paints run.
    static void Pump();
    // Lets the program take its input for ms milliseconds, as the application's loop does.
    static void PumpFor(DWORD ms);
    // The document type outlives the frames of this process: a test that edits its menu puts the
    // program's menu back in the handle the type keeps, for the tests after.
    static void RestoreDocumentMenu();
    // Forgets the application's current printer, so the next print or preview looks it up again.
    static void FreePrinter();

    CMainFrame* m_pMain = nullptr;
};

// Tests of customization: command images, names and usage from nothing, the context menus
// registered, the workspace under the program's key; after the test, any Customize dialog
// closed, the document menu the program's again, and the catalogue emptied.
class CustomizationTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
