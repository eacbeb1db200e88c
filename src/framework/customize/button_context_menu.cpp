/*
 * Carries out the context menu of a toolbar button. AfxShowButtonContextMenu loads the menu
 * resource and sets its checks and grayed items from the button's current state and from the
 * copied image. It then tracks the menu and hands the chosen command to AfxDoButtonMenuCommand,
 * which changes the button's fields or the bar and then calls OnContentsChanged. The copied image
 * is kept in two file-level variables shared by Copy and Paste, so an image copied on one bar can
 * be pasted onto a button of any bar until another copy replaces it. The appearance and
 * image-editor commands return their own results and skip the final OnContentsChanged.
 */
#include "framework/customize/button_context_menu.h"

#include "framework/bars/popup_menu.h"
#include "framework/bars/toolbar.h"
#include "framework/customize/button_appearance_dialog.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/image_editor_dialog.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"

namespace {

// The image copied with "Copy Button Image", until another is copied, and whether it is one of
// the user images.
int g_iCopiedImage = -1;
// This is read together with g_iCopiedImage, so a pasted index is looked up in the same strip
// (standard or user) it was copied from. g_iCopiedImage stays -1 until the first copy, which keeps
// Paste grayed in the menu and refused in AfxDoButtonMenuCommand.
bool g_bCopiedUserImage = false;

bool StartsGroup(const CMFCToolBar& bar, int nIndex)
{
    // A null result for the entry before the button, as for a button at index 0, counts as no
    // group.
    const CMFCToolBarButton* pBefore = bar.GetButton(nIndex - 1);
    return pBefore != nullptr && pBefore->IsSeparator();
}

void SetMenuCheck(HMENU hMenu, UINT nID, bool bOn, bool bRadio = false)
{
    // The current state and type are read first so that only the check bit changes and other
    // state, such as grayed, is kept; bRadio adds the bullet look used for the three display
    // choices, of which only one is checked.
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_FTYPE;
    GetMenuItemInfoA(hMenu, nID, FALSE, &info);
    if (bRadio)
        info.fType |= MFT_RADIOCHECK;
    info.fState = (info.fState & ~MFS_CHECKED) | (bOn ? MFS_CHECKED : 0);
    SetMenuItemInfoA(hMenu, nID, FALSE, &info);
}

}  // namespace

bool AfxDoButtonMenuCommand(CMFCToolBar* pBar, int nIndex, UINT nCmd)
{
    // A null bar, an index with no button, or a separator returns false and changes nothing.
    CMFCToolBarButton* pButton = pBar != nullptr ? pBar->GetButton(nIndex) : nullptr;
    if (pButton == nullptr || pButton->IsSeparator())
        return false;
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    switch (nCmd) {
    case AFX_IDM_BUTTON_RESET:
        // Reset takes the image the catalogue holds for the command (-1 when it has none), drops
        // any user image and custom text, and shows the image only.
        pButton->m_iImage = catalogue.GetCmdImage(pButton->m_nID);
        pButton->m_bUserImage = false;
        pButton->m_strText.clear();
        pButton->m_bImage = true;
        pButton->m_bText = false;
        break;
    case AFX_IDM_BUTTON_COPY_IMAGE:
        // Copy only records the image, so the bar needs no new layout and the function returns
        // before OnContentsChanged.
        if (!pButton->HasImage())
            return false;
        g_iCopiedImage = pButton->m_iImage;
        g_bCopiedUserImage = pButton->m_bUserImage;
        return true;
    case AFX_IDM_BUTTON_PASTE_IMAGE:
        if (g_iCopiedImage < 0)
            return false;
        // Paste also makes the image show but leaves the text flag as it was.
        pButton->m_iImage = g_iCopiedImage;
        pButton->m_bUserImage = g_bCopiedUserImage;
        pButton->m_bImage = true;
        break;
    case AFX_IDM_BUTTON_APPEARANCE:
        // The dialog applies what OK chose and lays the bar out itself.
        return AfxShowButtonAppearance(pBar, nIndex);
    case AFX_IDM_BUTTON_EDIT_IMAGE:
        return AfxEditButtonImage(pBar, nIndex);
    case AFX_IDM_BUTTON_DELETE:
        pBar->RemoveButton(nIndex);
        break;
    case AFX_IDM_BUTTON_IMAGE:
        pButton->m_bImage = true;
        pButton->m_bText = false;
        break;
    case AFX_IDM_BUTTON_TEXT:
        pButton->m_bImage = false;
        pButton->m_bText = true;
        break;
    case AFX_IDM_BUTTON_IMAGE_AND_TEXT:
        pButton->m_bImage = true;
        pButton->m_bText = true;
        break;
    case AFX_IDM_BUTTON_START_GROUP:
        // A group starts with a separator before the button; choosing it again takes it away.
        if (StartsGroup(*pBar, nIndex)) {
            pBar->RemoveButton(nIndex - 1);
            pBar->SetSelectedButton(nIndex - 1);
        } else if (nIndex > 0) {
            pBar->InsertButton(std::make_unique<CMFCToolBarButton>(0, -1, std::string(), TBBS_SEPARATOR), nIndex);
            pBar->SetSelectedButton(nIndex + 1);
        } else {
            return false;
        }
        break;
    default:
        return false;
    }
    // Every branch that changed the button or the bar ends here, so the bar is laid out again.
    pBar->OnContentsChanged();
    return true;
}

void AfxShowButtonContextMenu(CMFCToolBar* pBar, int nIndex, POINT ptScreen)
{
    const CMFCToolBarButton* pButton = pBar != nullptr ? pBar->GetButton(nIndex) : nullptr;
    if (pButton == nullptr || pButton->IsSeparator())
        return;
    // The menu comes from the executable's own module; without the resource no menu is shown.
    HMENU hResource = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(AFX_IDR_BUTTON_MENU));
    if (hResource == nullptr)
        return;
    HMENU hMenu = GetSubMenu(hResource, 0);
    const bool hasImage = pButton->HasImage();
    // The three display choices become radio checks; a button with neither flag set leaves all
    // three unchecked.
    const bool imageOnly = pButton->m_bImage && !pButton->m_bText;
    const bool textOnly = !pButton->m_bImage && pButton->m_bText;
    SetMenuCheck(hMenu, AFX_IDM_BUTTON_IMAGE, imageOnly, true);
    SetMenuCheck(hMenu, AFX_IDM_BUTTON_TEXT, textOnly, true);
    SetMenuCheck(hMenu, AFX_IDM_BUTTON_IMAGE_AND_TEXT, pButton->m_bImage && pButton->m_bText, true);
    SetMenuCheck(hMenu, AFX_IDM_BUTTON_START_GROUP, StartsGroup(*pBar, nIndex));
    EnableMenuItem(hMenu, AFX_IDM_BUTTON_COPY_IMAGE, MF_BYCOMMAND | (hasImage ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenu, AFX_IDM_BUTTON_PASTE_IMAGE, MF_BYCOMMAND | (g_iCopiedImage >= 0 ? MF_ENABLED : MF_GRAYED));
    // Start Group is grayed for the first button, matching the refusal in AfxDoButtonMenuCommand.
    EnableMenuItem(hMenu, AFX_IDM_BUTTON_START_GROUP, MF_BYCOMMAND | (nIndex > 0 ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenu, AFX_IDM_BUTTON_EDIT_IMAGE,
                   MF_BYCOMMAND | (AfxCanEditButtonImage(*pButton) ? MF_ENABLED : MF_GRAYED));

    CWnd* pOwner = pBar->GetTopLevelFrame();
    // The top-level frame owns the tracked menu when there is one, otherwise the bar itself does.
    const UINT nCmd = CMFCPopupMenu::Track(hMenu, ptScreen.x, ptScreen.y, pOwner != nullptr ? pOwner : pBar);
    // DestroyMenu also frees the submenu shown, so it runs after tracking is done and before the
    // command, which may remove the button.
    DestroyMenu(hResource);
    // A result of 0 means the menu was dismissed without a choice.
    if (nCmd != 0)
        AfxDoButtonMenuCommand(pBar, nIndex, nCmd);
}
