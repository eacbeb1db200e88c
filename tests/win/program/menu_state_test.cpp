// Menus the user edited: the items of the menu bar's menus and of the Edit context menu, changed
// in place, are saved at exit and come back at the next start; what the program adds while it
// runs (the window list, the recent files) is never saved; Reset brings the program's own items
// back.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/bar_state.h"
#include "framework/app/context_menu_manager.h"
#include "framework/bars/menu_tree.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/settings/recent_file_list.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// Registry path under HKEY_CURRENT_USER that each saved bar's sub key is appended to; the trailing
// backslash lets a plain concatenation with the sub key name give a full key path.
constexpr char kWorkspace[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\";
// The document menu's state under the menu bar (59398) and the Edit context menu's (0, 119).
constexpr char kDocumentMenuKey[] = "MFCToolBar-5939882";
constexpr char kEditContextMenuKey[] = "MFCToolBar-077";
// The id that the menu bar's ResetMenu takes for the document menu.
constexpr UINT kDocumentMenu = 130;
// The id that the context menu manager takes for the Edit context menu; 128 is checked below to
// give no context menu.
constexpr UINT kEditContextMenu = 119;

// Reads the "Buttons" binary value of one saved bar in two calls: the first only asks for the
// size, the second fills a buffer of that size. A value that is absent or not binary gives an
// empty vector.
std::vector<BYTE> ReadButtons(const char* sub)
{
    const std::string key = std::string(kWorkspace) + sub;
    DWORD size = 0;
    // A null data pointer makes this call report the size alone.
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "Buttons", RRF_RT_REG_BINARY, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    // Sized from the first call so that the second call fits its data exactly.
    std::vector<BYTE> bytes(size);
    RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "Buttons", RRF_RT_REG_BINARY, nullptr, bytes.data(), &size);
    return bytes;
}

// Writes a whole "Buttons" value as REG_BINARY; the tests use it to plant a tree before a
// Restart(false), so that the next frame starts from these bytes.
void WriteButtons(const char* sub, const std::vector<uint8_t>& bytes)
{
    RegSetKeyValueA(HKEY_CURRENT_USER, (std::string(kWorkspace) + sub).c_str(), "Buttons", REG_BINARY, bytes.data(),
                    static_cast<DWORD>(bytes.size()));
}

// Text of the item at position i, cut to 127 characters; the zeroed buffer gives an empty string
// if GetMenuStringA reads nothing.
std::string TextAt(HMENU hMenu, int i)
{
    char text[128] = {};
    GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
    return text;
}

// A menu's items in one line: commands as "id text", separators "-", popups "[text: items]".
std::string Describe(HMENU hMenu)
{
    // The null check in the loop makes a null menu describe as an empty string, so a failed
    // PopupOf lookup shows up as a failed string comparison.
    std::string out;
    for (int i = 0; hMenu != nullptr && i < GetMenuItemCount(hMenu); ++i) {
        if (!out.empty())
            out += " | ";
        // Popups are tested first so that a submenu is always written as "[text: items]" and never
        // by an id. Separators come next because a separator would otherwise read as "0 " with an
        // empty text.
        if (HMENU hSub = GetSubMenu(hMenu, i))
            out += "[" + TextAt(hMenu, i) + ": " + Describe(hSub) + "]";
        else if ((GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            out += "-";
        else
            out += std::to_string(GetMenuItemID(hMenu, i)) + " " + TextAt(hMenu, i);
    }
    return out;
}

// The popup of a menu with this text.
HMENU PopupOf(HMENU hMenu, const std::string& text)
{
    // The text must match exactly, ampersand included, as in "&Edit"; the first popup that matches
    // wins, and anything that is not a popup is never returned.
    for (int i = 0; hMenu != nullptr && i < GetMenuItemCount(hMenu); ++i) {
        if (GetSubMenu(hMenu, i) != nullptr && TextAt(hMenu, i) == text)
            return GetSubMenu(hMenu, i);
    }
    return nullptr;
}

// Position of the first item carrying nID, or -1 when no item has it; the callers pass the result
// on to DeleteMenu as a position.
int IndexOf(HMENU hMenu, UINT nID)
{
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        if (GetMenuItemID(hMenu, i) == nID)
            return i;
    }
    return -1;
}


// The Edit menu of the document menu as the program has it.
constexpr char kResourceEditMenu[] =
    "57643 &Undo\tCtrl+Z | - | 57635 Cu&t\tCtrl+X | 57634 &Copy\tCtrl+C | 57637 &Paste\tCtrl+V | "
    "57642 Select A&ll\tCtrl+A | - | 57636 &Find...\tCtrl+F | 57640 F&ind Next\tF3 | 57641 R&eplace\tCtrl+H";
// The Edit context menu as the program has it: Cut, Copy, Paste, a separator, Select All.
constexpr char kResourceEditContextMenu[] =
    "57635 Cu&t\tCtrl+X | 57634 &Copy\tCtrl+C | 57637 &Paste\tCtrl+V | - | 57642 Select A&ll\tCtrl+A";

// Adds to the customization fixture the document template's shared menu, the application's context
// menu manager, and a restart that runs the same save-and-load path as exit and start.
class MenuStateTest : public CustomizationTest {
protected:

    // The shared menu of the document template, which the document frames show; the tests edit
    // this menu in place and expect the save to see those edits.
    static HMENU DocumentMenu() { return Template()->m_hMenuShared; }
    // Taken by reference from the application each time, so it still refers to the application's
    // manager after a Restart.
    static CContextMenuManager& ContextMenus() { return *theApp.GetContextMenuManager(); }


    // Closes the main frame as the program does at exit, and starts a new one (with a document
    // open, so that the document menu shows) from the same registry.
    void Restart(bool bSave = true)
    {
        // With bSave false the registry stays exactly as the test wrote it, so the new frame loads
        // planted bytes and not the old frame's state.
        if (bSave)
            theApp.SaveState(m_pMain);
        // Documents close before the frame is destroyed, the same order as at exit.
        theApp.CloseAllDocuments(true);
        m_pMain->DestroyWindow();
        // Lets the messages from the destruction run before the new frame is built.
        Pump();
        RestoreDocumentMenu();
        // Clears the command catalogue before the new frame is made, so the category count checked
        // after a restart holds only what the new frame registers.
        CMFCCommandCatalogue::Get().Reset();
        // Frame resource 128 is loaded with the usual overlapped style; the pointer is made the
        // application's main window so that SaveState and the menu calls that follow act on it.
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        // A document is opened so that the document menu, and not the frame's own menu, is the one
        // loaded and shown.
        ASSERT_NE(NewDocument(), nullptr);
        Pump();
    }
};

TEST_F(MenuStateTest, ItemsEditedInPlaceComeBackAfterARestart)
{
    // The document window makes the document menu the current one before its Edit popup is looked
    // up.
    ASSERT_NE(NewDocument(), nullptr);
    Pump();
    HMENU hEdit = PopupOf(DocumentMenu(), "&Edit");
    ASSERT_NE(hEdit, nullptr);
    // Precondition: the edits below start from the program's own Edit menu.
    ASSERT_EQ(Describe(hEdit), kResourceEditMenu);
    // Find moved to the top, Cut removed, a menu of the user's own with Copy in it at the end.
    DeleteMenu(hEdit, static_cast<UINT>(IndexOf(hEdit, 57636)), MF_BYPOSITION);
    // Find (57636) is first deleted from its place near the end and then inserted at position 0,
    // so it moves to the top.
    InsertMenuA(hEdit, 0, MF_BYPOSITION | MF_STRING, 57636, "&Find...\tCtrl+F");
    // Cut (57635) is found by id, since the insertion above has shifted every position by one.
    DeleteMenu(hEdit, static_cast<UINT>(IndexOf(hEdit, 57635)), MF_BYPOSITION);
    HMENU hNew = CreatePopupMenu();
    AppendMenuA(hNew, MF_STRING, 57634, "&Copy\tCtrl+C");
    // A popup of the user's own, holding a second Copy, goes at the end of Edit; it must come back
    // whole after the restart.
    AppendMenuA(hEdit, MF_POPUP, reinterpret_cast<UINT_PTR>(hNew), "New Menu");
    // The expected result: Find first, Cut gone, the rest in their old order, the new popup last.
    const std::string edited =
        "57636 &Find...\tCtrl+F | 57643 &Undo\tCtrl+Z | - | 57634 &Copy\tCtrl+C | 57637 &Paste\tCtrl+V | "
        "57642 Select A&ll\tCtrl+A | - | 57640 F&ind Next\tF3 | 57641 R&eplace\tCtrl+H | [New Menu: 57634 &Copy\tCtrl+C]";
    ASSERT_EQ(Describe(hEdit), edited);
    // Rebuilds the bar's buttons from the edited menu, as customizing does, so the state saved
    // next is that of the edited menu.
    m_pMain->m_wndMenuBar.CreateFromMenu(DocumentMenu());

    Restart();
    hEdit = PopupOf(DocumentMenu(), "&Edit");
    EXPECT_EQ(Describe(hEdit), edited);
    // The user's popup sits inside Edit, so the top level of the bar keeps its six menus.
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &Edit &View &Skin &Window &Help");
    // The bar's Edit button opens the rebuilt popup.
    auto* pEditButton = dynamic_cast<CMFCToolBarMenuButton*>(m_pMain->m_wndMenuBar.GetButton(1));
    ASSERT_NE(pEditButton, nullptr);
    // The bar's Edit button and the template's menu hold one and the same popup handle, so an edit
    // through either is seen by both.
    EXPECT_EQ(pEditButton->m_hPopup, hEdit);
    // The user's menu is no category of the Commands page.
    for (const auto& category : CMFCCommandCatalogue::Get().GetCategories())
        EXPECT_NE(category.name, "New Menu");
    // One category per top-level menu, six in all; the user's popup adds none.
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetCategories().size(), 6u) << "File Edit View Skin Window Help";
}

TEST_F(MenuStateTest, TheWindowListAndFurtherRecentFilesAreNeverSaved)
{
    TempDir dir;
    // A recent-file list of up to 10 entries, loaded from the profile.
    theApp.LoadStdProfileSettings(10);
    CRecentFileList* pList = theApp.GetRecentFileList();
    ASSERT_NE(pList, nullptr);
    // Empties the list: an empty text at index 0 marks a list with no entries.
    while ((*pList)[0] != "")
        pList->Remove(0);
    // Three real files enter the list, so opening the File menu puts recent-file items into it.
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFileBytes(dir.File(name), name);
        theApp.AddToRecentFileList(dir.File(name).c_str());
    }
    // Two documents, so the Window menu's list holds more than one window.
    ASSERT_NE(NewDocument(), nullptr);
    ASSERT_NE(NewDocument(), nullptr);
    Pump();
    // The user adds About at the end of the Window menu; then the menus open as usual: the
    // window list is appended, the recent files take the place of "Recent File".
    HMENU hWindow = PopupOf(DocumentMenu(), "&Window");
    HMENU hFile = PopupOf(DocumentMenu(), "&File");
    ASSERT_TRUE(hWindow != nullptr && hFile != nullptr);
    // The user's one edit: 57664 appended after New Window, so it sits at index 1 before the menus
    // are first opened.
    AppendMenuA(hWindow, MF_STRING, 57664, "&About Tessaro...");
    // Opened twice, so that the second pass has to replace what the first put in, not add to it,
    // and the user's item has to stay where it was.
    for (int opening = 0; opening < 2; ++opening) {
        UpdateMenuCommandState(hFile, m_pMain, true);
        UpdateMenuCommandState(hWindow, m_pMain, true);
        m_pMain->m_wndMenuBar.m_pfnPreparePopup(hWindow);
    }
    // 57618 lies in the range that the saved tree must not hold (57617 to 57631), so the File menu
    // really holds recent files when it is saved.
    ASSERT_NE(IndexOf(hFile, 57618), -1) << Describe(hFile);
    // An id of 0xFF00 or above is a document window entry, so the window list really was appended
    // when the menu is saved.
    ASSERT_NE(IndexOf(hWindow, 0xFF01), -1) << Describe(hWindow);
    // Index 1, right after New Window: the window list was appended after the user's item and did
    // not push it down.
    EXPECT_EQ(IndexOf(hWindow, 57664), 1) << "kept where the user put it: " << Describe(hWindow);

    theApp.SaveState(m_pMain);
    const auto saved = core::DecodeSavedMenu(ReadButtons(kDocumentMenuKey));
    ASSERT_TRUE(saved.has_value());
    // The Window menu was edited, so whole items are saved and not only popups.
    ASSERT_TRUE(saved->withItems);
    int recentPlaces = 0;
    std::vector<std::string> window;
    bool bInWindow = false;
    // The records are walked in order; each depth 0 record opens a top-level popup, and the deeper
    // records after it belong to that popup until the next depth 0 record.
    for (const core::MenuTreeRecord& record : saved->records) {
        // No document window entry is saved.
        EXPECT_LT(record.item.nID, 0xFF00) << "a document window";
        // Only the placeholder 57616 of the recent-file range is saved; the entries the program
        // put there are not.
        EXPECT_FALSE(record.item.nID > 57616 && record.item.nID <= 57631) << record.item.nID;
        // The placeholder is saved exactly once, with an empty label.
        if (record.item.nID == 57616) {
            ++recentPlaces;
            EXPECT_EQ(record.item.text, "");
        }
        // bInWindow is true while the records belong to the top-level "&Window" popup.
        if (record.depth == 0)
            bInWindow = record.item.text == "&Window";
        else if (bInWindow)
            window.push_back(std::to_string(record.item.nID) + " " + record.item.text);
    }
    EXPECT_EQ(recentPlaces, 1);
    // Labels the program's menu gives the same commands are kept empty: the program's come back.
    EXPECT_EQ(window, (std::vector<std::string>{"57648 ", "57664 "}));

    // After the restart both empty labels are filled in again, and no window or recent-file entry
    // comes back from the save.
    Restart();
    EXPECT_EQ(Describe(PopupOf(DocumentMenu(), "&Window")), "57648 &New Window | 57664 &About Tessaro...");
}

TEST_F(MenuStateTest, AnUnknownCommandInASavedTreeIsSkippedAndTheRestLoads)
{
    // LoadStringA returns 0 when no string has this id, so 12345 stands for a command the program
    // does not know.
    char text[8] = {};
    ASSERT_EQ(LoadStringA(GetModuleHandleA(nullptr), 12345, text, sizeof(text)), 0) << "12345 is nobody's";
    // One command record at the given depth, with an optional label; the empty default is the
    // label the load fills in from the program.
    const auto item = [](uint8_t depth, uint16_t nID, const char* label = "") {
        return core::MenuTreeRecord{depth, core::ToolbarButtonRecord{nID, -1, 0, label}};
    };
    // A top-level popup record with id 0, the Popup flag, and any extra flags such as Hidden.
    const auto popup = [](const char* label, uint8_t flags = 0) {
        return core::MenuTreeRecord{
            0, core::ToolbarButtonRecord{0, -1, static_cast<uint8_t>(core::ToolbarButtonRecord::Popup | flags), label}};
    };
    // File with two commands; Edit with Undo, the unknown 12345, and Paste relabeled "Put &Back";
    // Window with New Window; a hidden Help. View and Skin are absent.
    const std::vector<core::MenuTreeRecord> tree = {
        popup("&File"),   item(1, 57600), item(1, 57665),
        popup("&Edit"),   item(1, 57643), item(1, 12345, "Mystery"), item(1, 57637, "Put &Back"),
        popup("&Window"), item(1, 57648),
        popup("&Help", core::ToolbarButtonRecord::Hidden), item(1, 57664),
    };
    // Planted straight in the registry, then loaded by a restart that does not save first.
    WriteButtons(kDocumentMenuKey, core::EncodeMenuTree(tree));
    Restart(false);
    // 12345 is dropped and the other items load. The user's label is kept, and the key text
    // "\tCtrl+V" is joined to it.
    EXPECT_EQ(Describe(PopupOf(DocumentMenu(), "&Edit")), "57643 &Undo\tCtrl+Z | 57637 Put &Back\tCtrl+V");
    EXPECT_EQ(Describe(PopupOf(DocumentMenu(), "&File")), "57600 &New\tCtrl+N | 57665 E&xit");
    // The bar has exactly the tree's popups; the "-" before "&Help" marks a hidden button.
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &Edit &Window -&Help");

    // A damaged tree changes nothing.
    std::vector<uint8_t> damaged = core::EncodeMenuTree(tree);
    // Three bytes cut from the end of the encoded tree, so it no longer decodes.
    damaged.resize(damaged.size() - 3);
    WriteButtons(kDocumentMenuKey, damaged);
    Restart(false);
    // The damaged tree is refused as a whole: the program's Edit menu and all six popups come
    // back, even though the last start had loaded the planted tree.
    EXPECT_EQ(Describe(PopupOf(DocumentMenu(), "&Edit")), kResourceEditMenu);
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &Edit &View &Skin &Window &Help");
}

TEST_F(MenuStateTest, ResetBringsTheProgramsItemsBackAndTheyAreSavedAsPopupsOnly)
{
    ASSERT_NE(NewDocument(), nullptr);
    Pump();
    HMENU hEdit = PopupOf(DocumentMenu(), "&Edit");
    ASSERT_NE(hEdit, nullptr);
    // Undo, at position 0, is deleted from Edit.
    DeleteMenu(hEdit, 0, MF_BYPOSITION);
    // An empty popup of the user's own is added at the top level of the bar.
    AppendMenuA(DocumentMenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "New Menu");
    m_pMain->m_wndMenuBar.CreateFromMenu(DocumentMenu());
    // File is hidden; MenuBarButtons shows it as "-&File".
    m_pMain->m_wndMenuBar.SetButtonHidden(0, true);
    ASSERT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "-&File &Edit &View &Skin &Window &Help New Menu");
    theApp.SaveState(m_pMain);
    // Before the reset the save holds items, because the menus were edited.
    ASSERT_TRUE(core::DecodeSavedMenu(ReadButtons(kDocumentMenuKey))->withItems);

    // 130 is kDocumentMenu; the reset is expected to undo the deleted item, the new popup and the
    // hidden button.
    m_pMain->m_wndMenuBar.ResetMenu(kDocumentMenu);
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &Edit &View &Skin &Window &Help");
    EXPECT_EQ(Describe(PopupOf(DocumentMenu(), "&Edit")), kResourceEditMenu);
    // The user's top-level popup is gone and not only hidden.
    EXPECT_EQ(PopupOf(DocumentMenu(), "New Menu"), nullptr);

    // Unedited again: only the popups are kept, and a restart shows the program's menu.
    Restart();
    const auto saved = core::DecodeSavedMenu(ReadButtons(kDocumentMenuKey));
    ASSERT_TRUE(saved.has_value());
    // After the reset nothing is edited, so the save holds popups alone.
    EXPECT_FALSE(saved->withItems);
    // One record per top-level popup of the program's menu, six in all.
    EXPECT_EQ(saved->records.size(), 6u);
    EXPECT_EQ(Describe(PopupOf(DocumentMenu(), "&Edit")), kResourceEditMenu);
    EXPECT_EQ(MenuBarButtons(m_pMain->m_wndMenuBar), "&File &Edit &View &Skin &Window &Help");
}

TEST_F(MenuStateTest, AContextMenuEditedInPlaceComesBackAndResetRestoresIt)
{
    // The menu handle that the manager keeps for the Edit context menu, which the test edits in
    // place.
    HMENU hMenu = ContextMenus().GetMenuForEditing(kEditContextMenu);
    ASSERT_NE(hMenu, nullptr);
    // Id 128 names no context menu, so no menu is given for editing.
    EXPECT_EQ(ContextMenus().GetMenuForEditing(128), nullptr) << "not a context menu";
    ASSERT_EQ(Describe(hMenu), kResourceEditContextMenu);
    // Copy removed; a submenu with Find added.
    DeleteMenu(hMenu, 1, MF_BYPOSITION);
    HMENU hSub = CreatePopupMenu();
    AppendMenuA(hSub, MF_STRING, 57636, "&Find...\tCtrl+F");
    // A submenu of the user's own, with Find in it, added at the end.
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "More");
    const std::string edited =
        "57635 Cu&t\tCtrl+X | 57637 &Paste\tCtrl+V | - | 57642 Select A&ll\tCtrl+A | [More: 57636 &Find...\tCtrl+F]";
    ASSERT_EQ(Describe(hMenu), edited);

    Restart();
    hMenu = ContextMenus().GetMenuForEditing(kEditContextMenu);
    // Find keeps its label; its key is the one in force when the menu shows.
    EXPECT_EQ(Describe(hMenu),
              "57635 Cu&t\tCtrl+X | 57637 &Paste\tCtrl+V | - | 57642 Select A&ll\tCtrl+A | [More: 57636 &Find...]");

    ContextMenus().ResetMenu(kEditContextMenu);
    // The reset changes the kept menu in place, so the handle from before the reset still shows
    // the result.
    EXPECT_EQ(ContextMenus().GetMenuForEditing(kEditContextMenu), hMenu) << "the same menu, changed in place";
    EXPECT_EQ(Describe(hMenu), kResourceEditContextMenu);
    Restart();
    // The reset menu is saved in that state and still shows after another restart.
    EXPECT_EQ(Describe(ContextMenus().GetMenuForEditing(kEditContextMenu)), kResourceEditContextMenu);
}

TEST_F(MenuStateTest, AContextMenuItemTheUserHidStaysInTheMenuButIsNotShown)
{
    // Copy is marked Hidden; both labels are empty, so the program's labels are filled in.
    core::MenuTreeRecord copy{0, core::ToolbarButtonRecord{57634, -1, core::ToolbarButtonRecord::Hidden, ""}};
    core::MenuTreeRecord paste{0, core::ToolbarButtonRecord{57637, -1, 0, ""}};
    // Paste before Copy, the reverse of the program's order.
    const std::vector<core::MenuTreeRecord> arranged = {paste, copy};
    // The records replace the Edit context menu's items.
    ASSERT_TRUE(ContextMenus().SetMenuRecords(kEditContextMenu, arranged));
    HMENU hMenu = ContextMenus().GetMenuForEditing(kEditContextMenu);
    // The hidden item stays in the menu in its place; only the Hidden flag tells it apart.
    EXPECT_EQ(Describe(hMenu), "57637 &Paste\tCtrl+V | 57634 &Copy\tCtrl+C");
    EXPECT_TRUE(AfxHasHiddenMenuItems(hMenu));
    // A separate menu that leaves out the hidden items, for showing; the caller owns it and
    // destroys it.
    HMENU hShown = AfxCreateShownCopy(hMenu);
    EXPECT_EQ(Describe(hShown), "57637 &Paste\tCtrl+V");
    DestroyMenu(hShown);
    // Reading the records back gives exactly what was set, order and Hidden flag included.
    EXPECT_EQ(ContextMenus().GetMenuRecords(kEditContextMenu), arranged);
}

TEST_F(MenuStateTest, TheMenuPagesResetButtonsAskThenBringTheItemsBack)
{
    ASSERT_NE(NewDocument(), nullptr);
    Pump();
    HMENU hEdit = PopupOf(DocumentMenu(), "&Edit");
    ASSERT_NE(hEdit, nullptr);
    // Undo deleted from the document menu's Edit popup.
    DeleteMenu(hEdit, 0, MF_BYPOSITION);
    HMENU hContext = ContextMenus().GetMenuForEditing(kEditContextMenu);
    // Cut deleted from the Edit context menu.
    DeleteMenu(hContext, 0, MF_BYPOSITION);

    m_pMain->SendMessage(WM_COMMAND, 126, 0);  // Customize...
    Pump();
    // The dialog that the Customize command opened, still showing.
    CMFCToolBarsCustomizeDialog* pDialog = CMFCToolBarsCustomizeDialog::GetActive();
    ASSERT_NE(pDialog, nullptr);
    // Page index 3 is the menu page used below.
    pDialog->SetActivePage(3);
    Pump();
    CMFCCustomizeMenuPage& page = pDialog->m_pageMenu;
    // The document's menu is the second of "Show Menus for:".
    SendMessageA(page.GetControl(16530), CB_SETCURSEL, 1, 0);
    // The answers are taken in order: No declines the first reset, Yes accepts the second, Yes
    // accepts the context menu's reset.
    Prompts().answers = {IDNO, IDYES, IDYES};
    // 16531 is the page's reset button for the menu chosen in the combo box.
    SendMessageA(page.GetControl(16531), BM_CLICK, 0, 0);
    // Declined: the edited Edit popup is left as it was.
    EXPECT_NE(Describe(hEdit), kResourceEditMenu) << "declined";
    SendMessageA(page.GetControl(16531), BM_CLICK, 0, 0);
    // Accepted: the document menu's Edit popup is the program's again.
    EXPECT_EQ(Describe(PopupOf(DocumentMenu(), "&Edit")), kResourceEditMenu);
    // 16533 is the reset button for the context menus, answered by the third Yes.
    SendMessageA(page.GetControl(16533), BM_CLICK, 0, 0);
    EXPECT_EQ(Describe(hContext), kResourceEditContextMenu);
    // One question for each of the three clicks.
    EXPECT_EQ(Prompts().asked.size(), 3u);
    pDialog->DestroyWindow();
}

}  // namespace
