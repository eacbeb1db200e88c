// Editing menus while the program is customized: a menu of the menu bar opens beside it at a
// click, commands dragged from toolbars and the dialog go where the drop line shows, items are
// moved, removed and edited in the menu itself, new menus go onto the bar and into menus, and
// menus are moved along the bar or off it.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/bars/menu_bar.h"
#include "framework/customize/button_drag.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/menu_editor.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "program_fixture.h"
#include "support/modal_script.h"
#include "support/real_input.h"

namespace {

constexpr UINT kCustomize = 126;
// Commands of the Edit menu and the Standard toolbar.
constexpr UINT kUndo = 57643;
constexpr UINT kCut = 57635;
constexpr UINT kCopy = 57634;
constexpr UINT kPaste = 57637;
constexpr UINT kSelectAll = 57642;
constexpr UINT kFind = 57636;
constexpr UINT kFindNext = 57640;
constexpr UINT kReplace = 57641;
constexpr UINT kNew = 57600;
constexpr UINT kAbout = 57664;
// The button context menu's choices.
constexpr UINT kButtonReset = 16560;
constexpr UINT kButtonDelete = 16563;
constexpr UINT kButtonStartGroup = 16568;

// The ids of a menu's items in order (0 for separators, -1 for submenus).
std::vector<int> IdsOf(HMENU hMenu)
{
    // Position 0 is the top item. Each item becomes -1 when it opens a submenu and its command id
    // otherwise, so a separator shows up as 0. The count is read again on each pass.
    std::vector<int> ids;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        ids.push_back(GetSubMenu(hMenu, i) != nullptr ? -1 : static_cast<int>(GetMenuItemID(hMenu, i)));
    return ids;
}

std::string ItemText(HMENU hMenu, int nPosition)
{
    // The buffer is zeroed first, so a position with no text gives an empty string. Text longer
    // than the buffer is cut off.
    char text[128] = {};
    GetMenuStringA(hMenu, static_cast<UINT>(nPosition), text, sizeof(text), MF_BYPOSITION);
    return text;
}

class MenuEditingTest : public CustomizationTest {
protected:
    void SetUp() override
    {
        // The base setup runs first. The new document is pumped so the bar shows the document menu
        // before Customize starts.
        CustomizationTest::SetUp();
        // A document window: the menu bar shows the document menu, Edit among its menus.
        NewDocument();
        Pump();
        // The main frame is brought to the foreground before the Customize command is sent, since
        // the tests later click and drag in it with real mouse input.
        SetForegroundWindow(m_pMain->m_hWnd);
        m_pMain->SendMessage(WM_COMMAND, kCustomize, 0);
        Pump();
        // Every test here needs customization running, so SetUp stops the test when the dialog did
        // not open.
        ASSERT_NE(CMFCToolBarsCustomizeDialog::GetActive(), nullptr);
        m_pBar = m_pMain->GetMenuBar();
        ASSERT_NE(m_pBar, nullptr);
    }
    void TearDown() override
    {
        ParkPointer();
        CustomizationTest::TearDown();
    }

    // Texts are compared exactly, mnemonic ampersand included. The first match wins, and -1 means
    // no button has that text, for example after a menu was deleted.
    int ButtonOf(const std::string& text) const
    {
        for (int i = 0; i < m_pBar->GetCount(); ++i) {
            if (m_pBar->GetButton(i)->m_strText == text)
                return i;
        }
        return -1;
    }
    HMENU PopupOf(const std::string& text) const
    {
        // A button that is not a menu button fails the cast, so the caller gets nullptr rather
        // than a popup.
        auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(m_pBar->GetButton(ButtonOf(text)));
        return pButton != nullptr ? pButton->m_hPopup : nullptr;
    }
    RECT ButtonScreenRect(CMFCToolBar& bar, int nIndex) const
    {
        // The button's rect is in the bar's client coordinates. Mapping to a null window turns its
        // two corners into screen coordinates for real mouse input.
        RECT rect = bar.GetButton(nIndex)->m_rect;
        MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    RECT ItemRect(HMENU hMenu, int nPosition) const
    {
        RECT rect{};
        // A hidden item is recorded as a failure but does not stop the test, and the zeroed rect
        // is returned.
        EXPECT_TRUE(CMenuEditor::Get().GetItemScreenRect(hMenu, nPosition, rect)) << "item " << nPosition << " shown";
        return rect;
    }
    // A press at from, a drag in steps to to, and the release there; the drag runs its own loop
    // inside the press, so the whole gesture is queued first.
    void Drag(POINT from, POINT to)
    {
        // The pointer is moved to the start without buttons before the press, so the press lands
        // on from.
        SendInputs({MouseEvent(from, 0), MouseEvent(from, MOUSEEVENTF_LEFTDOWN)});
        // There are eight even steps, with integer division. From x 100 to x 180 the pointer
        // passes 110, 120, up to 180, so the last step already reaches to.
        for (int i = 1; i <= 8; ++i)
            SendInputs({MouseEvent(POINT{from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8}, 0)});
        SendInputs({MouseEvent(to, MOUSEEVENTF_LEFTUP)});
        // The queued gesture only runs while messages are pumped. 400 ms gives the drag loop time
        // to finish before the checks.
        PumpFor(400);
    }
    // A control of the dialog's Menu page, the page shown.
    static HWND MenuPageControl(int nID)
    {
        constexpr int kMenuPage = 3;
        CMFCToolBarsCustomizeDialog* pDialog = CMFCToolBarsCustomizeDialog::GetActive();
        // The Menu page is made current first so that its window exists and is the one the
        // current-page query returns.
        pDialog->SetActivePage(kMenuPage);
        Pump();
        return GetDlgItem(PropSheet_GetCurrentPageHwnd(pDialog->m_hWnd), nID);
    }
    void Click(POINT pt)
    {
        // Move, press and release all go to the same point and are queued together, then pumped
        // for 300 ms.
        SendInputs({MouseEvent(pt, 0), MouseEvent(pt, MOUSEEVENTF_LEFTDOWN), MouseEvent(pt, MOUSEEVENTF_LEFTUP)});
        PumpFor(300);
    }

    // This is set in SetUp from the main frame and stays valid for the test. All button lookups go
    // through it.
    CMFCMenuBar* m_pBar = nullptr;
};

TEST_F(MenuEditingTest, AClickOnTheBarShowsTheWholeMenuForEditingAndAClickElsewhereClosesIt)
{
    CMenuEditor& editor = CMenuEditor::Get();
    HMENU hEdit = PopupOf("&Edit");
    ASSERT_NE(hEdit, nullptr);
    // A single click on the Edit button opens its menu in the editor instead of running a command.
    Click(Centre(ButtonScreenRect(*m_pBar, ButtonOf("&Edit"))));
    ASSERT_EQ(editor.GetMenu(), hEdit) << "the Edit menu is shown for editing";
    // Every item, none left out as rarely used, and no command carried out.
    HMENU hShown = reinterpret_cast<HMENU>(SendMessageA(editor.GetDeepestWindow(), 0x01E1, 0, 0));
    EXPECT_EQ(IdsOf(hShown), (std::vector<int>{int(kUndo), 0, int(kCut), int(kCopy), int(kPaste), int(kSelectAll), 0,
                                              int(kFind), int(kFindNext), int(kReplace)}));
    EXPECT_TRUE(IsWindowVisible(editor.GetDeepestWindow()));

    // The same button clicked while its menu is open closes it rather than opening it again.
    Click(Centre(ButtonScreenRect(*m_pBar, ButtonOf("&Edit"))));
    EXPECT_FALSE(editor.IsOpen()) << "a second click on its button closes it";
    Click(Centre(ButtonScreenRect(*m_pBar, ButtonOf("&Edit"))));
    ASSERT_TRUE(editor.IsOpen());
    RECT client{};
    GetClientRect(m_pMain->m_hWnd, &client);
    MapWindowPoints(m_pMain->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // This point is 60 pixels in from the client area's bottom-right corner, inside the window and
    // away from the bar and the open menu.
    Click(POINT{client.right - 60, client.bottom - 60});
    EXPECT_FALSE(editor.IsOpen()) << "a click in the window elsewhere closes it";

    Click(Centre(ButtonScreenRect(*m_pBar, ButtonOf("&Edit"))));
    ASSERT_TRUE(editor.IsOpen());
    // Destroying the dialog ends customization, and the editor's menu must close with it.
    CMFCToolBarsCustomizeDialog::GetActive()->DestroyWindow();
    Pump();
    EXPECT_FALSE(editor.IsOpen()) << "closing Customize closes it";
}

TEST_F(MenuEditingTest, AButtonDraggedIntoAMenuGoesWhereTheLineShowsAndItemsMoveAndGo)
{
    CMenuEditor& editor = CMenuEditor::Get();
    // New from the toolbar onto the lower half of About in the Help menu: after it (the Help
    // menu opens right of the toolbar's first buttons, so it leaves New uncovered).
    HMENU hHelp = PopupOf("&Help");
    Click(Centre(ButtonScreenRect(*m_pBar, ButtonOf("&Help"))));
    ASSERT_EQ(editor.GetMenu(), hHelp);
    CMFCToolBar& toolbar = m_pMain->m_wndToolBar;
    const int newButton = toolbar.CommandToIndex(kNew);
    ASSERT_GE(newButton, 0);
    const RECT about = ItemRect(hHelp, 0);
    // Three pixels above About's bottom edge is its lower half, so New is expected after About at
    // position 1.
    Drag(Centre(ButtonScreenRect(toolbar, newButton)), POINT{(about.left + about.right) / 2, about.bottom - 3});
    EXPECT_EQ(IdsOf(hHelp), (std::vector<int>{int(kAbout), int(kNew)}));
    EXPECT_EQ(ItemText(hHelp, 1), "&New") << "the command's own menu text";
    // Dragging from a toolbar moves the button: the menu item is added and the toolbar loses it.
    EXPECT_EQ(toolbar.CommandToIndex(kNew), -1) << "the button moved off the toolbar";

    // Cut onto the upper half of Select All: before it.
    HMENU hEdit = PopupOf("&Edit");
    Click(Centre(ButtonScreenRect(*m_pBar, ButtonOf("&Edit"))));
    ASSERT_EQ(editor.GetMenu(), hEdit);
    const RECT cut = ItemRect(hEdit, 2);
    const RECT selectAll = ItemRect(hEdit, 5);
    // Cut is at position 2 and Select All at 5. Taking Cut out moves Select All to 4, and dropping
    // on its upper half puts Cut at 4, before it.
    Drag(Centre(cut), POINT{(selectAll.left + selectAll.right) / 2, selectAll.top + 3});
    EXPECT_EQ(IdsOf(hEdit), (std::vector<int>{int(kUndo), 0, int(kCopy), int(kPaste), int(kCut), int(kSelectAll), 0,
                                             int(kFind), int(kFindNext), int(kReplace)}));

    // Find dropped on the document, where nothing takes it: gone.
    RECT client{};
    GetClientRect(m_pMain->m_hWnd, &client);
    MapWindowPoints(m_pMain->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // After the move Find is still at position 7 (Undo, separator, Copy, Paste, Cut, Select All,
    // separator, Find). A drop where no bar or menu takes it deletes the item.
    Drag(Centre(ItemRect(hEdit, 7)), POINT{client.right - 80, client.bottom - 80});
    EXPECT_EQ(IdsOf(hEdit), (std::vector<int>{int(kUndo), 0, int(kCopy), int(kPaste), int(kCut), int(kSelectAll), 0,
                                             int(kFindNext), int(kReplace)}));
}

TEST_F(MenuEditingTest, TheButtonMenuStartsGroupsRenamesResetsAndDeletesMenuItems)
{
    CMenuEditor& editor = CMenuEditor::Get();
    HMENU hEdit = PopupOf("&Edit");
    // Start a Group before Find, which has one already: taken away; before Copy: one more.
    EXPECT_TRUE(editor.DoItemCommand(hEdit, 7, kButtonStartGroup));
    EXPECT_EQ(IdsOf(hEdit), (std::vector<int>{int(kUndo), 0, int(kCut), int(kCopy), int(kPaste), int(kSelectAll),
                                             int(kFind), int(kFindNext), int(kReplace)}));
    // Copy is at position 3, right after Cut, so a separator is added in front of it.
    EXPECT_TRUE(editor.DoItemCommand(hEdit, 3, kButtonStartGroup));
    EXPECT_EQ(IdsOf(hEdit), (std::vector<int>{int(kUndo), 0, int(kCut), 0, int(kCopy), int(kPaste), int(kSelectAll),
                                             int(kFind), int(kFindNext), int(kReplace)}));
    EXPECT_FALSE(editor.DoItemCommand(hEdit, 0, kButtonStartGroup)) << "nothing goes before the first item";

    // A renamed item goes back to the command's menu text.
    ModifyMenuA(hEdit, 4, MF_BYPOSITION | MF_STRING, kCopy, "Duplicate");
    EXPECT_TRUE(editor.DoItemCommand(hEdit, 4, kButtonReset));
    EXPECT_EQ(ItemText(hEdit, 4), "&Copy");

    // Position 5 is Paste, and only Paste goes.
    EXPECT_TRUE(editor.DoItemCommand(hEdit, 5, kButtonDelete));
    EXPECT_EQ(IdsOf(hEdit), (std::vector<int>{int(kUndo), 0, int(kCut), 0, int(kCopy), int(kSelectAll), int(kFind),
                                             int(kFindNext), int(kReplace)}));
    // Position 1 is a separator. Position 99 is past the end, and both calls return false.
    EXPECT_FALSE(editor.DoItemCommand(hEdit, 1, kButtonDelete)) << "a separator has no button menu";
    EXPECT_FALSE(editor.DoItemCommand(hEdit, 99, kButtonDelete));
}

TEST_F(MenuEditingTest, NewMenusGoOntoTheBarAndIntoMenusButNeverIntoThemselves)
{
    CMenuEditor& editor = CMenuEditor::Get();
    const int help = ButtonOf("&Help");
    ASSERT_GE(help, 0);
    ItemDropTarget onBar;
    onBar.pBar = m_pBar;
    onBar.nIndex = help;
    // Dropping at Help's index puts the new menu before Help. It takes Help's index and Help moves
    // one to the right.
    ASSERT_TRUE(AfxDropItem(onBar, std::make_unique<CMFCToolBarMenuButton>("New Menu", nullptr)));
    EXPECT_EQ(ButtonOf("New Menu"), help) << "before Help, where it was dropped";
    HMENU hNew = PopupOf("New Menu");
    ASSERT_NE(hNew, nullptr);
    EXPECT_EQ(GetMenuItemCount(hNew), 0);
    EXPECT_EQ(editor.GetMenu(), hNew) << "the new menu opens to take commands";

    ItemDropTarget intoNew;
    intoNew.hMenu = hNew;
    // Position 0 of the empty new menu is the only place a command can go.
    intoNew.nMenuPosition = 0;
    ASSERT_TRUE(AfxDropItem(intoNew, std::make_unique<CMFCToolBarButton>(kCopy, -1)));
    EXPECT_EQ(IdsOf(hNew), (std::vector<int>{int(kCopy)}));
    EXPECT_EQ(ItemText(hNew, 0), "&Copy");

    // A second one is told apart by its name.
    ASSERT_TRUE(AfxDropItem(onBar, std::make_unique<CMFCToolBarMenuButton>("New Menu", nullptr)));
    EXPECT_GE(ButtonOf("New Menu 2"), 0);

    // A menu into a menu: a submenu; never into itself or a menu inside it.
    HMENU hEdit = PopupOf("&Edit");
    // DropPlace{hEdit, 0} inserts the submenu at the top of Edit, so GetSubMenu(hEdit, 0) finds
    // it.
    ASSERT_TRUE(editor.InsertSubmenu(CMenuEditor::DropPlace{hEdit, 0}, "More", CreatePopupMenu()));
    HMENU hMore = GetSubMenu(hEdit, 0);
    ASSERT_NE(hMore, nullptr);
    // Edit into itself and Edit into More, which sits inside Edit, would both make the menu
    // contain itself, so both are refused.
    EXPECT_FALSE(editor.InsertSubmenu(CMenuEditor::DropPlace{hEdit, 1}, "Edit", hEdit));
    EXPECT_FALSE(editor.InsertSubmenu(CMenuEditor::DropPlace{hMore, 0}, "Edit", hEdit));
    ItemDropTarget onToolbar;
    onToolbar.pBar = &m_pMain->m_wndToolBar;
    onToolbar.nIndex = 0;
    EXPECT_FALSE(AfxDropItem(onToolbar, std::make_unique<CMFCToolBarMenuButton>("New Menu", nullptr)))
        << "toolbars hold commands, not menus";
    // This is a copy of the bar target used above, now offered a plain command button.
    ItemDropTarget commandOnBar = onBar;
    EXPECT_FALSE(AfxDropItem(commandOnBar, std::make_unique<CMFCToolBarButton>(kCopy, -1)))
        << "the menu bar holds menus, not commands";
}

TEST_F(MenuEditingTest, MenusAreDraggedAlongTheBarAndOffIt)
{
    const RECT file = ButtonScreenRect(*m_pBar, ButtonOf("&File"));
    const RECT help = ButtonScreenRect(*m_pBar, ButtonOf("&Help"));
    // Help onto File's left half: first.
    Drag(Centre(help), POINT{file.left + 3, (file.top + file.bottom) / 2});
    ASSERT_EQ(ButtonOf("&Help"), 0);
    EXPECT_EQ(ButtonOf("&File"), 1);

    // Skin dropped on the document: off the bar and out of the menu.
    HMENU hSkin = PopupOf("&Skin");
    ASSERT_NE(hSkin, nullptr);
    RECT client{};
    GetClientRect(m_pMain->m_hWnd, &client);
    MapWindowPoints(m_pMain->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    Drag(Centre(ButtonScreenRect(*m_pBar, ButtonOf("&Skin"))), POINT{client.right - 80, client.bottom - 80});
    EXPECT_EQ(ButtonOf("&Skin"), -1);
    // The bar's own HMENU is searched too, so the Skin popup must be gone from the menu as well as
    // from the buttons.
    HMENU hMenu = m_pBar->GetHMenu();
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        EXPECT_NE(GetSubMenu(hMenu, i), hSkin) << "the menu shown has no Skin menu any more";
}

}  // namespace

namespace {

TEST_F(MenuEditingTest, TheMenuPageChoosesWhichMenuTheBarShowsUntilTheDialogCloses)
{
    constexpr int kShowMenusFor = 16530;
    CMFCToolBarsCustomizeDialog* pDialog = CMFCToolBarsCustomizeDialog::GetActive();
    HWND hCombo = MenuPageControl(kShowMenusFor);
    ASSERT_NE(hCombo, nullptr);
    HWND hPage = GetParent(hCombo);
    HMENU hDocumentMenu = m_pBar->GetHMenu();
    // Index 1 is the document menu, chosen because the document window is active.
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 1) << "the document menu, shown now, comes chosen";

    SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL sends no notification, so the selection change is sent to the page by hand.
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(kShowMenusFor, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    // Entry 0 puts the default menu on the bar. It has a File menu but no Edit menu, which shows
    // the document menu was replaced.
    EXPECT_EQ(m_pBar->GetHMenu(), m_pMain->m_hMenuDefault) << "the main menu, to be edited";
    EXPECT_EQ(ButtonOf("&Edit"), -1);
    EXPECT_GE(ButtonOf("&File"), 0);

    pDialog->DestroyWindow();
    Pump();
    // Closing the dialog puts back the menu that was shown before, not the one chosen on the page.
    EXPECT_EQ(m_pBar->GetHMenu(), hDocumentMenu) << "the document window's menu again";
}

TEST_F(MenuEditingTest, TheContextMenuChosenOnTheMenuPageShowsBesideTheDialogToBeEdited)
{
    constexpr int kContextMenus = 16532;
    constexpr UINT kEditContextMenu = 119;
    CMFCToolBarsCustomizeDialog* pDialog = CMFCToolBarsCustomizeDialog::GetActive();
    HWND hCombo = MenuPageControl(kContextMenus);
    ASSERT_NE(hCombo, nullptr);
    HWND hPage = GetParent(hCombo);
    SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
    // As with the other combo, the notification is sent by hand, here as CBN_SELENDOK.
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(kContextMenus, CBN_SELENDOK), reinterpret_cast<LPARAM>(hCombo));
    HMENU hContext = theApp.GetContextMenuManager()->GetMenuForEditing(kEditContextMenu);
    ASSERT_NE(hContext, nullptr);
    CMenuEditor& editor = CMenuEditor::Get();
    ASSERT_EQ(editor.GetMenu(), hContext);
    RECT sheet{};
    RECT menu{};
    GetWindowRect(pDialog->m_hWnd, &sheet);
    GetWindowRect(editor.GetDeepestWindow(), &menu);
    // The editor's window must lie wholly to the right or wholly to the left of the sheet.
    EXPECT_TRUE(menu.left >= sheet.right || menu.right <= sheet.left) << "beside the dialog, not over it";

    ItemDropTarget target;
    target.hMenu = hContext;
    // A position equal to the item count appends, so Find is expected after Select All.
    target.nMenuPosition = GetMenuItemCount(hContext);
    ASSERT_TRUE(AfxDropItem(target, std::make_unique<CMFCToolBarButton>(kFind, -1)));
    EXPECT_EQ(IdsOf(hContext), (std::vector<int>{int(kCut), int(kCopy), int(kPaste), 0, int(kSelectAll), int(kFind)}));
}

TEST_F(MenuEditingTest, MenusAndItemsAreRenamedInTheButtonAppearanceDialogAndMenusDeleted)
{
    constexpr UINT kButtonAppearance = 16564;
    constexpr int kButtonText = 16588;
    // This builds a script that finds the Button Appearance dialog, replaces all text in the
    // button-text box with name, and confirms with Enter.
    const auto rename = [kButtonText](const char* name) {
        return ModalScript({[name, kButtonText] {
            HWND hDialog = FindDialog("Button Appearance");
            ASSERT_NE(hDialog, nullptr);
            SetFocus(GetDlgItem(hDialog, kButtonText));
            SendMessageA(Focus(), EM_SETSEL, 0, -1);
            TypeText(name);
            PressKey(VK_RETURN);
        }});
    };
    const int help = ButtonOf("&Help");
    HMENU hHelp = PopupOf("&Help");
    {
        // The script is created before the command because the command waits until the dialog is
        // closed. It is checked and ends within this block.
        ModalScript script = rename("&Support");
        EXPECT_TRUE(m_pBar->DoMenuCommand(help, kButtonAppearance));
        EXPECT_TRUE(script.Finished());
    }
    // Renaming keeps the button's index and its popup.
    EXPECT_EQ(ButtonOf("&Support"), help) << "renamed where it was";
    EXPECT_EQ(PopupOf("&Support"), hHelp);
    HMENU hMenu = m_pBar->GetHMenu();
    bool named = false;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        named = named || (GetSubMenu(hMenu, i) == hHelp && ItemText(hMenu, i) == "&Support");
    EXPECT_TRUE(named) << "the menu's own item has the new name";

    HMENU hEdit = PopupOf("&Edit");
    {
        ModalScript script = rename("Sni&p");
        // Position 2 is Cut here, with no earlier edits in this test.
        EXPECT_TRUE(CMenuEditor::Get().DoItemCommand(hEdit, 2, kButtonAppearance));
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(ItemText(hEdit, 2), "Sni&p");
    // Only the text changes; the item keeps Cut's command id.
    EXPECT_EQ(GetMenuItemID(hEdit, 2), kCut) << "still Cut";

    EXPECT_TRUE(m_pBar->DoMenuCommand(ButtonOf("&Support"), kButtonDelete));
    EXPECT_EQ(ButtonOf("&Support"), -1);
    // Deleting a whole menu from the bar destroys its popup along with its items, so the handle is
    // no longer a menu.
    EXPECT_FALSE(IsMenu(hHelp)) << "the deleted menu is gone with its items";
}

}  // namespace
