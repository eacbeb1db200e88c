/*
 * Lets the user choose how one toolbar button shows: its image, its text or both, which image from
 * the standard or user grid, and its label. The constructor copies the button's state into
 * members, OnInitDialog puts them into the controls, and ReadChoices and the grid notifications
 * bring the user's choices back. Only OnOK writes them to the button, so cancelling leaves it
 * untouched. User images that are edited or added go into the shared user image list at once,
 * whether or not OK follows.
 */
#include "framework/customize/button_appearance_dialog.h"

#include "framework/bars/toolbar.h"
#include "framework/bars/toolbar_button.h"
#include "framework/bars/toolbar_images.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/image_editor_dialog.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"

namespace {

// The longest label the edit box accepts. ReadChoices' buffer holds this many characters plus the
// terminator.
constexpr int kLongestText = 255;

}  // namespace

CMFCButtonAppearanceDialog::CMFCButtonAppearanceDialog(CMFCToolBarButton* pButton, CWnd* pParent)
    : CDialog(AFX_IDD_BUTTON_APPEARANCE, pParent), m_pButton(pButton)
{
    if (pButton != nullptr) {
        // Image alone needs the image flag without the text flag; a button with neither flag is
        // shown as text.
        m_show = pButton->m_bImage && pButton->m_bText ? Show::ImageAndText
                 : pButton->m_bText || !pButton->m_bImage ? Show::Text
                                                           : Show::Image;
        // -1 means no image is chosen, and m_bUserImage is only set when an image is.
        m_iImage = pButton->HasImage() ? pButton->m_iImage : -1;
        m_bUserImage = m_iImage >= 0 && pButton->m_bUserImage;
        // An empty label falls back to the command's name for display. OnOK turns that name back
        // into "" again.
        m_strText = pButton->m_strText.empty() ? CMFCCommandCatalogue::Get().GetCommandName(pButton->m_nID)
                                               : pButton->m_strText;
    }
}

bool CMFCButtonAppearanceDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    m_standard.SubclassWindow(GetDlgItem(m_hWnd, AFX_IDC_APPEAR_STANDARD));
    m_user.SubclassWindow(GetDlgItem(m_hWnd, AFX_IDC_APPEAR_USER));
    m_standard.SetImages(&catalogue.GetImages());
    m_user.SetImages(catalogue.GetUserImages());
    (m_bUserImage ? m_user : m_standard).SetSelected(m_iImage);

    const UINT radio = m_show == Show::Image ? AFX_IDC_APPEAR_IMAGE
                       : m_show == Show::Text ? AFX_IDC_APPEAR_TEXT
                                              : AFX_IDC_APPEAR_IMAGE_TEXT;
    CheckRadioButton(m_hWnd, AFX_IDC_APPEAR_IMAGE, AFX_IDC_APPEAR_IMAGE_TEXT, static_cast<int>(radio));
    HWND hText = GetDlgItem(m_hWnd, AFX_IDC_APPEAR_BUTTON_TEXT);
    ::SendMessageA(hText, EM_LIMITTEXT, kLongestText, 0);
    ::SetWindowTextA(hText, m_strText.c_str());
    UpdateControls();
    // The way the button shows is what one changes first.
    ::SetFocus(GetDlgItem(m_hWnd, static_cast<int>(radio)));
    // False tells the dialog manager that the focus has already been set here.
    return false;
}

void CMFCButtonAppearanceDialog::ReadChoices()
{
    if (IsDlgButtonChecked(m_hWnd, AFX_IDC_APPEAR_TEXT) == BST_CHECKED)
        m_show = Show::Text;
    else if (IsDlgButtonChecked(m_hWnd, AFX_IDC_APPEAR_IMAGE_TEXT) == BST_CHECKED)
        m_show = Show::ImageAndText;
    else
        m_show = Show::Image;
    char text[kLongestText + 1] = {};
    ::GetDlgItemTextA(m_hWnd, AFX_IDC_APPEAR_BUTTON_TEXT, text, sizeof(text));
    m_strText = text;
}

void CMFCButtonAppearanceDialog::UpdateControls()
{
    // Reads the radio buttons first, so the enabled controls follow the current choice.
    ReadChoices();
    const bool bImages = m_show != Show::Text;
    const bool bUserImages = CMFCCommandCatalogue::Get().GetUserImages() != nullptr;
    ::EnableWindow(m_standard.m_hWnd, bImages);
    ::EnableWindow(m_user.m_hWnd, bImages && bUserImages);
    ::EnableWindow(GetDlgItem(m_hWnd, AFX_IDC_APPEAR_USER_LABEL), bUserImages);
    ::EnableWindow(GetDlgItem(m_hWnd, AFX_IDC_APPEAR_EDIT), bImages && bUserImages && m_user.GetSelected() >= 0);
    ::EnableWindow(GetDlgItem(m_hWnd, AFX_IDC_APPEAR_NEW), bImages && bUserImages);
    // A control turned off with the focus in it would leave the keyboard nowhere.
    HWND hFocus = ::GetFocus();
    if (hFocus == nullptr || !::IsWindowEnabled(hFocus))
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
}

bool CMFCButtonAppearanceDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case AFX_IDC_APPEAR_IMAGE:
    case AFX_IDC_APPEAR_TEXT:
    case AFX_IDC_APPEAR_IMAGE_TEXT:
        if (nCode == BN_CLICKED)
            UpdateControls();
        return true;
    case AFX_IDC_APPEAR_STANDARD:
    case AFX_IDC_APPEAR_USER: {
        // One image is chosen at a time, from one of the two grids.
        CMFCImageGrid& chosen = nID == AFX_IDC_APPEAR_USER ? m_user : m_standard;
        CMFCImageGrid& other = nID == AFX_IDC_APPEAR_USER ? m_standard : m_user;
        // Selection and double-click both make the clicked image the chosen one and clear the
        // other grid.
        if (nCode == CMFCImageGrid::kImageGridSelChange || nCode == CMFCImageGrid::kImageGridDblClk) {
            m_iImage = chosen.GetSelected();
            m_bUserImage = nID == AFX_IDC_APPEAR_USER;
            other.SetSelected(-1);
            UpdateControls();
        }
        // A double-clicked user image also opens the editor; standard images are not edited.
        if (nCode == CMFCImageGrid::kImageGridDblClk && nID == AFX_IDC_APPEAR_USER)
            OnEditImage(false);
        return true;
    }
    case AFX_IDC_APPEAR_EDIT:
        if (nCode == BN_CLICKED)
            OnEditImage(false);
        return true;
    case AFX_IDC_APPEAR_NEW:
        if (nCode == BN_CLICKED)
            OnEditImage(true);
        return true;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CMFCButtonAppearanceDialog::OnEditImage(bool bNew)
{
    CMFCToolBarImages* pUserImages = CMFCCommandCatalogue::Get().GetUserImages();
    if (pUserImages == nullptr)
        return;
    const int iImage = bNew ? -1 : m_user.GetSelected();
    if (!bNew && iImage < 0)
        return;
    const SIZE size = pUserImages->GetPixelSize();
    // A new image starts as a zero-filled buffer of the list's image size: for example, a 16 by 15
    // list gives 240 pixels.
    std::vector<uint32_t> pixels = bNew ? std::vector<uint32_t>(static_cast<size_t>(size.cx * size.cy), 0)
                                        : pUserImages->GetImagePixels(iImage);
    // When the editor is cancelled, nothing changes.
    if (!AfxRunImageEditor(m_hWnd, size, pixels))
        return;
    int changed = iImage;
    if (bNew)
        changed = pUserImages->AddImage(pixels);
    else
        pUserImages->SetImagePixels(iImage, pixels);
    // A negative index from AddImage means no image was added, so the selection stays as it was.
    if (changed < 0)
        return;
    // The grid is loaded again so that it shows the new or changed picture.
    m_user.SetImages(pUserImages);
    m_user.SetSelected(changed);
    m_standard.SetSelected(-1);
    m_iImage = changed;
    m_bUserImage = true;
    UpdateControls();
    // Every toolbar is redrawn, because other buttons may show the same user image.
    AfxRedrawToolbars();
}

void CMFCButtonAppearanceDialog::OnOK()
{
    // Read again because OK can come without any radio click.
    ReadChoices();
    if (m_pButton != nullptr) {
        m_pButton->m_bImage = m_show != Show::Text;
        m_pButton->m_bText = m_show != Show::Image;
        // With no image chosen, the button keeps its old image.
        if (m_iImage >= 0) {
            m_pButton->m_iImage = m_iImage;
            m_pButton->m_bUserImage = m_bUserImage;
        }
        // The command's own name stays the command's: a later change of the menus renames it.
        const std::string name = CMFCCommandCatalogue::Get().GetCommandName(m_pButton->m_nID);
        m_pButton->m_strText = m_strText == name ? std::string() : m_strText;
    }
    CDialog::OnOK();
}

bool AfxShowButtonAppearance(CMFCToolBar* pBar, int nIndex)
{
    CMFCToolBarButton* pButton = pBar != nullptr ? pBar->GetButton(nIndex) : nullptr;
    // Separators have no appearance to choose, so no dialog opens for them.
    if (pButton == nullptr || pButton->IsSeparator())
        return false;
    CMFCButtonAppearanceDialog dialog(pButton, nullptr);
    // The dialog is built without a parent, so its owner comes from the bar.
    dialog.SetOwnerWindow(AfxButtonDialogOwner(pBar));
    if (dialog.DoModal() != IDOK)
        return false;
    // The bar is told only when OK has changed the button.
    pBar->OnContentsChanged();
    return true;
}
