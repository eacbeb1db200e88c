/*
 * Builds, measures and paints the items of popup menus drawn by the visual style. FromMenuEntry
 * turns a menu entry into an item: it splits the entry's text at the tab into a label and a key,
 * takes a command's key from the accelerator table when one is given, and looks up the command's
 * image. AppendTo copies the entry into a shown menu and stores the item object as the entry's
 * item data. MeasureMenuItem and DrawMenuItem go through the visual manager, with their own cases
 * for separators and the expand item.
 */
#include "framework/bars/menu_item_button.h"

#include "core/command_prompt.h"
#include "framework/cmd/command_prompts.h"
#include "framework/customize/command_catalogue.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"

namespace {

// Room after the text before the key, and for the submenu arrow.
constexpr int kAccelGap = 24;
// kNarrowest is the least width of any measured item, and kExpandHeight is the height of the
// expand item.
constexpr int kArrowWidth = 18;
constexpr int kTextIndent = 6;
constexpr int kExpandHeight = 14;
constexpr int kNarrowest = 40;

int TextWidth(HDC hdc, const std::string& text)
{
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT only measures, using the font selected in hdc, and draws nothing.
    DrawTextA(hdc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    return rect.right - rect.left;
}

// Draws the double chevron of the expand item in the middle of rect.
void DrawExpandArrow(HDC hdc, const RECT& rect)
{
    // The pen is made and deleted on each call, and the old pen is put back before the delete.
    HPEN hPen = CreatePen(PS_SOLID, 1, GetGlobalData().clrBtnText);
    HGDIOBJ oldPen = SelectObject(hdc, hPen);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    // Two V shapes, each stroke drawn twice one pixel apart. With cy 10, the chevrons start at
    // tops 6 and 10.
    for (int chevron = 0; chevron < 2; ++chevron) {
        const int top = cy - 4 + chevron * 4;
        for (int d = 0; d < 2; ++d) {
            MoveToEx(hdc, cx - 3, top + d, nullptr);
            LineTo(hdc, cx, top + 3 + d);
            LineTo(hdc, cx + 4, top - 1 + d);
        }
    }
    SelectObject(hdc, oldPen);
    DeleteObject(hPen);
}

// Lightens the image margin of an item only the full menu shows.
void LightenMargin(HDC hdc, const RECT& margin)
{
    // A 1x1 white bitmap is stretched over the margin at constant alpha 140 of 255, which lays
    // about 55% white over what the style drew.
    HDC hdcLight = CreateCompatibleDC(hdc);
    HBITMAP hLight = CreateCompatibleBitmap(hdc, 1, 1);
    HGDIOBJ oldLight = SelectObject(hdcLight, hLight);
    SetPixel(hdcLight, 0, 0, RGB(255, 255, 255));
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 140, 0};
    AlphaBlend(hdc, margin.left, margin.top, margin.right - margin.left, margin.bottom - margin.top, hdcLight, 0, 0, 1,
               1, blend);
    SelectObject(hdcLight, oldLight);
    DeleteObject(hLight);
    DeleteDC(hdcLight);
}

}  // namespace

std::unique_ptr<CMFCToolBarMenuItem> CMFCToolBarMenuItem::FromMenuEntry(const MENUITEMINFOA& info,
                                                                       const char* pszText, HACCEL hAccel)
{
    auto item = std::make_unique<CMFCToolBarMenuItem>();
    item->m_nID = info.wID;
    // A separator gets only the separator style, but its id and text are still copied.
    if ((info.fType & MFT_SEPARATOR) != 0)
        item->m_nStyle = TBBS_SEPARATOR;
    item->m_bRadio = (info.fType & MFT_RADIOCHECK) != 0;
    item->m_bPopup = info.hSubMenu != nullptr;
    const std::string text = pszText != nullptr ? pszText : "";
    // "Open\tCtrl+O" gives the text "Open" and the key "Ctrl+O". With no tab, substr(0, npos)
    // keeps the whole text.
    const size_t tab = text.find('\t');
    item->m_strText = text.substr(0, tab);
    if (tab != std::string::npos)
        item->m_strAccel = text.substr(tab + 1);
    const bool bCommand = !item->IsSeparator() && !item->m_bPopup;
    // For a command, the label from the accelerator table replaces the key taken from the text.
    if (bCommand && hAccel != nullptr)
        item->m_strAccel = core::FirstKeyLabel(AfxAcceleratorKeys(hAccel), info.wID);
    if (bCommand)
        item->m_iImage = CMFCCommandCatalogue::Get().GetCmdImage(item->m_nID);
    return item;
}

void CMFCToolBarMenuItem::AppendTo(HMENU hShown, const MENUITEMINFOA& info, HMENU hSubShown)
{
    // The shown text is rebuilt from the label and the key, so a key from the accelerator table
    // appears in place of the one in the text.
    std::string shown = m_strText;
    if (!m_strAccel.empty())
        shown += "\t" + m_strAccel;
    MENUITEMINFOA copy{};
    copy.cbSize = sizeof(copy);
    copy.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU | MIIM_STRING;
    // Only the separator and radio-check type bits are copied, and any other type bits are
    // dropped.
    copy.fType = info.fType & (MFT_SEPARATOR | MFT_RADIOCHECK);
    // The highlight is cleared so that the copy does not appear selected.
    copy.fState = info.fState & ~MFS_HILITE;
    copy.wID = info.wID;
    // shown is local, but the menu keeps its own copy of the string when the item is inserted.
    copy.dwTypeData = IsSeparator() ? nullptr : shown.data();
    if (IsSeparator())
        copy.fMask &= ~MIIM_STRING;
    // The item pointer travels as item data, so this object must outlive the entry in the shown
    // menu.
    copy.dwItemData = reinterpret_cast<ULONG_PTR>(this);
    copy.hSubMenu = hSubShown;
    // Inserting at position count appends the entry at the end.
    InsertMenuItemA(hShown, static_cast<UINT>(GetMenuItemCount(hShown)), TRUE, &copy);
}

std::unique_ptr<CMFCToolBarButton> CMFCToolBarMenuItem::Clone() const
{
    return std::make_unique<CMFCToolBarMenuItem>(*this);
}

SIZE CMFCToolBarMenuItem::MeasureMenuItem(HDC hdc) const
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    if (m_bExpand)
        return SIZE{kNarrowest, kExpandHeight};
    if (IsSeparator())
        return SIZE{10, pStyle->GetMenuSeparatorHeight()};
    // Room for the arrow is kept even without a submenu. A margin of 24 and a 50 px text give
    // 24+6+50+18 = 98. A 40 px key adds 24+40, for 162.
    int width = pStyle->GetMenuImageMargin() + kTextIndent + TextWidth(hdc, m_strText) + kArrowWidth;
    if (!m_strAccel.empty())
        width += kAccelGap + TextWidth(hdc, m_strAccel);
    return SIZE{width > kNarrowest ? width : kNarrowest, pStyle->GetMenuItemHeight()};
}

void CMFCToolBarMenuItem::DrawMenuItem(HDC hdc, RECT rect, const DrawState& state) const
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // An empty rectangle returns before the viewport is touched.
    if (width <= 0 || height <= 0)
        return;
    // The style draws items from their own top-left corner.
    POINT oldOrigin{};
    GetViewportOrgEx(hdc, &oldOrigin);
    // Moving the origin lets the style draw in local coordinates from (0,0). The origin is
    // restored at the end.
    SetViewportOrgEx(hdc, oldOrigin.x + rect.left, oldOrigin.y + rect.top, nullptr);
    const RECT local{0, 0, width, height};
    const int margin = pStyle->GetMenuImageMargin();

    if (m_bExpand) {
        pStyle->OnFillPopupMenuBackground(hdc, local);
        // The expand item gets the highlight look only while highlighted, and its arrow is drawn
        // in both cases.
        if (state.highlighted) {
            MenuItemLook look;
            look.highlighted = true;
            pStyle->OnDrawMenuItem(hdc, local, look);
        }
        DrawExpandArrow(hdc, local);
    } else if (IsSeparator()) {
        pStyle->OnFillPopupMenuBackground(hdc, local);
        pStyle->OnDrawPopupMenuImageMargin(hdc, RECT{0, 0, margin, height});
        pStyle->OnDrawMenuItemSeparator(hdc, RECT{margin + 2, 0, width, height});
    } else {
        MenuItemLook look;
        look.text = m_strText;
        look.accel = m_strAccel;
        look.highlighted = state.highlighted;
        look.disabled = state.disabled;
        look.checked = state.checked;
        look.radio = m_bRadio;
        look.popup = m_bPopup;
        look.noAccelPrefix = state.noAccelPrefix;
        const CMFCToolBarImages& images = CMFCCommandCatalogue::Get().GetImages();
        // Only an index inside the catalogue's image list counts as an image, so -1 or a stale
        // index draws none.
        look.hasImage = m_iImage >= 0 && m_iImage < images.GetCount();
        pStyle->OnDrawMenuItem(hdc, local, look);
        // A rarely used item's margin is lightened only while the item is not highlighted.
        if (m_bRarelyUsed && !look.highlighted)
            LightenMargin(hdc, RECT{0, 0, margin, height});
        if (look.hasImage) {
            const SIZE image = images.GetImageSize();
            // The image is centred in the margin. A margin of 24 and a 16 px image give x = 4.
            const POINT pt{(margin - image.cx) / 2, (height - image.cy) / 2};
            if (look.checked)
                pStyle->OnDrawMenuImageFrame(hdc, RECT{pt.x, pt.y, pt.x + image.cx, pt.y + image.cy},
                                             look.highlighted);
            pStyle->OnDrawButtonImage(hdc, images, m_iImage, pt, look.disabled, ButtonState::Normal);
        }
    }
    SetViewportOrgEx(hdc, oldOrigin.x, oldOrigin.y, nullptr);
}
