// One button of a toolbar as an object: its command, image, text and style. Customization
// adds, moves, removes and relabels buttons; the toolbar keeps them in order and saves them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

class CMFCToolBar;
class CMFCToolBarImages;

// Button styles.
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_CHECKED = 0x0100;
constexpr UINT TBBS_INDETERMINATE = 0x0200;
constexpr UINT TBBS_DISABLED = 0x0400;
constexpr UINT TBBS_PRESSED = 0x0800;
constexpr UINT TBBS_HIDDEN = 0x1000;  // hidden by the user through "Add or Remove Buttons"

class CMFCToolBarButton {
public:
    CMFCToolBarButton() = default;
    CMFCToolBarButton(UINT nID, int iImage, const std::string& strText = {}, UINT nStyle = TBBS_BUTTON);
    virtual ~CMFCToolBarButton() = default;

    // A copy of this button (of the same class), as customization copies buttons between bars.
    virtual std::unique_ptr<CMFCToolBarButton> Clone() const;

    UINT m_nID = 0;
    int m_iImage = -1;
    // The image index is into the user images, not the standard ones.
    bool m_bUserImage = false;
    std::string m_strText;  // the button's own text; empty: its command's tooltip names it
    UINT m_nStyle = TBBS_BUTTON;
    // What the button shows (customization): its image, its text, or both.
    bool m_bImage = true;
    bool m_bText = false;
    // The bar the button is on, set by the bar as it lays the button out.
    const CMFCToolBar* m_pToolBar = nullptr;
    // The text shown beside the image: the button's own, else its command's name.
    std::string GetDisplayText() const;
    // The image list the button's image comes from (the user images may be missing: null).
    const CMFCToolBarImages* GetImageList() const;
    // Whether the button has an image it can draw.
    bool HasImage() const;

    bool IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
    bool IsHidden() const { return (m_nStyle & TBBS_HIDDEN) != 0; }
    bool IsDisabled() const { return (m_nStyle & TBBS_DISABLED) != 0; }
    bool IsChecked() const { return (m_nStyle & TBBS_CHECKED) != 0; }

    // Where the toolbar put the button (client coordinates of the toolbar).
    RECT m_rect{};
    // Whether the button fits on the bar's current length; buttons that do not are reached
    // through the customize button.
    bool m_bVisibleOnBar = true;

    // The size the button needs on a toolbar with the given button size.
    virtual SIZE OnCalculateSize(HDC hdc, SIZE sizeDefault, bool bHorz);
    // Draws the button; images come from the toolbar's image list.
    virtual void OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz);
    // True for buttons that open a menu when clicked (menu-bar buttons, the customize button).
    virtual bool OpensMenu() const { return false; }
};
