/*
 * Copies, names, measures and draws a single toolbar button. Its text and images come from the
 * command catalogue: a button without its own text takes its command's name, and m_bUserImage
 * picks the catalogue's user image list over the standard one. OnCalculateSize and OnDraw both
 * decide through ShowsText, so a button sized with room for text is also drawn with text. OnDraw
 * asks the visual manager for the face, border and image of each state, and places the image and
 * text itself.
 */
#include "framework/bars/toolbar_button.h"

#include <cstdint>

#include "framework/bars/toolbar.h"
#include "framework/customize/command_catalogue.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"

CMFCToolBarButton::CMFCToolBarButton(UINT nID, int iImage, const std::string& strText, UINT nStyle)
    : m_nID(nID), m_iImage(iImage), m_strText(strText), m_nStyle(nStyle)
{
}

std::unique_ptr<CMFCToolBarButton> CMFCToolBarButton::Clone() const
{
    // The constructor covers only id, image, text and style, so the display flags are copied after
    // it; m_rect, m_bVisibleOnBar and m_pToolBar keep their defaults for the receiving bar's
    // layout to set.
    auto copy = std::make_unique<CMFCToolBarButton>(m_nID, m_iImage, m_strText, m_nStyle);
    copy->m_bImage = m_bImage;
    copy->m_bUserImage = m_bUserImage;
    copy->m_bText = m_bText;
    return copy;
}

std::string CMFCToolBarButton::GetDisplayText() const
{
    const std::string text = m_strText.empty() ? CMFCCommandCatalogue::Get().GetCommandName(m_nID) : m_strText;
    std::string shown;
    // Each '&' is removed, so a name such as "&Open" is shown and measured as "Open".
    for (char ch : text) {
        if (ch != '&')
            shown += ch;
    }
    return shown;
}

const CMFCToolBarImages* CMFCToolBarButton::GetImageList() const
{
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    // The user image list can be absent, so this can return null; the standard list is a
    // reference, so its address is never null.
    return m_bUserImage ? catalogue.GetUserImages() : &catalogue.GetImages();
}

bool CMFCToolBarButton::HasImage() const
{
    const CMFCToolBarImages* pImages = GetImageList();
    // The index is checked against the list it belongs to, e.g. index 5 in a list of 5 images
    // counts as no image.
    return m_iImage >= 0 && pImages != nullptr && m_iImage < pImages->GetCount();
}

namespace {

// Whether the button draws its text: asked for, the bar shows labels, or nothing else to show.
bool ShowsText(const CMFCToolBarButton& button, const CMFCToolBar* pToolBar)
{
    const bool hasImage = button.m_bImage && button.HasImage();
    // A button with no drawable image, or with m_bImage off, always shows its text, so it is never
    // blank.
    return button.m_bText || !hasImage || (pToolBar != nullptr && pToolBar->HasTextLabels());
}

}  // namespace

SIZE CMFCToolBarButton::OnCalculateSize(HDC hdc, SIZE sizeDefault, bool bHorz)
{
    // Separators are 8 pixels thick along the bar and keep the default breadth across it.
    if (IsSeparator())
        return bHorz ? SIZE{8, sizeDefault.cy} : SIZE{sizeDefault.cx, 8};
    // A button without text, or with no device context to measure in, takes the bar's default
    // size.
    if (!ShowsText(*this, m_pToolBar) || hdc == nullptr)
        return sizeDefault;
    const std::string text = GetDisplayText();
    HGDIOBJ oldFont = SelectObject(hdc, GetGlobalData().fontRegular);
    SIZE extent{};
    GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(hdc, oldFont);
    const bool withImage = m_bImage && HasImage();
    // The image cell, or a 6-pixel margin without an image, plus the text plus 6 pixels after it,
    // e.g. a 23-pixel cell and 40-pixel text give 69; a vertical bar puts this length in cy.
    const int width = (withImage ? sizeDefault.cx : 6) + extent.cx + 6;
    return bHorz ? SIZE{width, sizeDefault.cy} : SIZE{sizeDefault.cx, width};
}

void CMFCToolBarButton::OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz)
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    if (IsSeparator()) {
        pStyle->OnDrawSeparator(hdc, pToolBar, m_rect, bHorz);
        return;
    }
    const bool bDisabled = IsDisabled();
    ButtonState state = ButtonState::Normal;
    // A disabled button never looks pressed or hot, and pressed takes precedence over hot.
    if (!bDisabled && bPressed)
        state = ButtonState::Pressed;
    else if (!bDisabled && bHot)
        state = ButtonState::Hot;

    // A checked button keeps its checked face while hot, but a press shows the ordinary pressed
    // face.
    if (IsChecked() && state != ButtonState::Pressed) {
        pStyle->OnDrawCheckedButton(hdc, this, m_rect, state == ButtonState::Hot);
    } else {
        pStyle->OnFillButtonInterior(hdc, this, m_rect, state);
        pStyle->OnDrawButtonBorder(hdc, this, m_rect, state);
    }

    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    const bool bText = ShowsText(*this, pToolBar);
    RECT textRect = m_rect;
    if (m_bImage && HasImage()) {
        const CMFCToolBarImages& images = *GetImageList();
        // Large icons: toolbars draw their images at twice the size (menus keep theirs).
        const int scale = pToolBar != nullptr && !pToolBar->IsMenuBar() && catalogue.Options().largeIcons ? 2 : 1;
        const SIZE image{images.GetImageSize().cx * scale, images.GetImageSize().cy * scale};
        SIZE offset{0, 0};
        // Pressed and checked images are shifted by the style's offset so they look pushed in.
        if (state == ButtonState::Pressed || IsChecked())
            offset = pStyle->GetPressedButtonOffset();
        // With text on a horizontal bar the image sits in a cell of the bar's button width, with
        // the text after it; otherwise it is centred in the whole button, e.g. a 23-pixel cell and
        // a 16-pixel image start 3 pixels in.
        const int cell = bHorz && bText ? (pToolBar != nullptr ? pToolBar->GetButtonSizeNow().cx : image.cx + 7)
                                        : m_rect.right - m_rect.left;
        const POINT pt{m_rect.left + (cell - image.cx) / 2 + offset.cx,
                       m_rect.top + (m_rect.bottom - m_rect.top - image.cy) / 2 + offset.cy};
        // The scale is set on the shared image list only for this draw and reset to 1 afterwards,
        // so other draws from the same list stay at normal size.
        images.SetDrawScale(scale);
        pStyle->OnDrawButtonImage(hdc, images, m_iImage, pt, bDisabled, state);
        images.SetDrawScale(1);
        textRect.left += cell;
    } else {
        // Without an image the text starts 6 pixels in, the same margin OnCalculateSize counted.
        textRect.left += 6;
    }
    if (bText) {
        HGDIOBJ oldFont = SelectObject(hdc, GetGlobalData().fontRegular);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, pStyle->GetToolbarButtonTextColor(this, state, bDisabled));
        const std::string text = GetDisplayText();
        // DT_NOPREFIX keeps DrawTextA from treating any character as an accelerator mark; the '&'
        // are already gone.
        DrawTextA(hdc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        SelectObject(hdc, oldFont);
    }
}
