#include "framework/bars/toolbar.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/cmd/command_prompts.h"
#include "framework/customize/command_catalogue.h"
#include "framework/files/archive.h"
#include "framework/frame/frame_wnd.h"
#include "framework/looks/visual_manager.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// The resting time before a button's tooltip shows, and the timer that waits for it.
constexpr UINT kToolTipTimer = 0xE001;
constexpr UINT kToolTipDelayMs = 500;
// While a button is lit, the bar checks now and then that the mouse is still over it: a missed
// leave notice must not leave a button lit and its prompt in the status bar.
constexpr UINT kHoverCheckTimer = 0xE002;
constexpr UINT kHoverCheckMs = 100;
// Commands of the customize button's own menu that never reach the command route.
constexpr UINT kResetToolbarCmd = 0xE8F0;

// The space a button takes beyond its image.
constexpr int kButtonPadX = 7;
constexpr int kButtonPadY = 7;
constexpr int kCustomizeButtonWidth = 12;

std::vector<CMFCToolBar*>& AllToolbars()
{
    static std::vector<CMFCToolBar*> bars;
    return bars;
}

// The state an update handler gives a toolbar button; remembered on the button, and the
// button repainted only when it changed.
class CToolCmdUI : public CCmdUI {
public:
    CToolCmdUI(CMFCToolBar* pBar, CMFCToolBarButton* pButton, unsigned nIndex) : m_pBar(pBar), m_pButton(pButton)
    {
        m_nID = pButton->m_nID;
        m_nIndex = nIndex;
    }
    void Enable(bool bOn) override
    {
        SetStyle(bOn ? (m_pButton->m_nStyle & ~TBBS_DISABLED) : (m_pButton->m_nStyle | TBBS_DISABLED));
        m_bEnableChanged = true;
    }
    void SetCheck(int nCheck) override
    {
        UINT style = m_pButton->m_nStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        SetStyle(style);
    }
    void SetRadio(bool bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(const char*) override {}
    bool m_bChanged = false;

private:
    void SetStyle(UINT nStyle)
    {
        if (nStyle != m_pButton->m_nStyle) {
            m_pButton->m_nStyle = nStyle;
            m_bChanged = true;
        }
    }
    CMFCToolBar* m_pBar;
    CMFCToolBarButton* m_pButton;
};

}  // namespace

bool CMFCToolBar::ReadToolBarResource(UINT nIDResource, SIZE& sizeImage, std::vector<UINT>& ids)
{
    HINSTANCE hInstance = GetModuleHandleA(nullptr);
    HRSRC hResource = FindResourceA(hInstance, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(RT_TOOLBAR_LAYOUT));
    if (hResource == nullptr)
        return false;
    const DWORD size = SizeofResource(hInstance, hResource);
    HGLOBAL hData = LoadResource(hInstance, hResource);
    const auto* words = hData != nullptr ? static_cast<const uint16_t*>(LockResource(hData)) : nullptr;
    if (words == nullptr || size < 8)
        return false;
    const uint16_t version = words[0];
    const uint16_t count = words[3];
    if (version != 1 || words[1] == 0 || words[2] == 0 || size < 8u + 2u * count)
        return false;
    sizeImage = SIZE{words[1], words[2]};
    ids.assign(words + 4, words + 4 + count);
    return true;
}

CMFCToolBar::CMFCToolBar()
{
    AllToolbars().push_back(this);
}

CMFCToolBar::~CMFCToolBar()
{
    auto& bars = AllToolbars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

const std::vector<CMFCToolBar*>& CMFCToolBar::GetAllToolbars()
{
    return AllToolbars();
}

bool CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, RECT rcBorders, UINT nID)
{
    m_bFlat = (dwCtrlStyle & TBSTYLE_FLAT) != 0;
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // Window styles live in the high word, bar styles in the rest.
    const DWORD windowStyle = dwStyle & (WS_VISIBLE | WS_DISABLED);
    const DWORD barStyle = dwStyle & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD);
    if (!CreatePane(pParentWnd, windowStyle, barStyle, nID))
        return false;
    if (m_dwStyle & CBRS_TOOLTIPS)
        m_toolTip.Create(this);
    return true;
}

bool CMFCToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, RECT{1, 1, 1, 1}, nID);
}

bool CMFCToolBar::LoadToolBar(UINT nIDResource)
{
    SIZE sizeImage{};
    std::vector<UINT> ids;
    if (!ReadToolBarResource(nIDResource, sizeImage, ids))
        return false;

    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    CMFCToolBarImages& images = catalogue.GetImages();
    int firstImage = catalogue.GetBitmapStart(nIDResource);
    if (firstImage < 0) {
        if (images.GetCount() == 0)
            images.SetImageSize(sizeImage);
        else if (images.GetImageSize().cx != sizeImage.cx || images.GetImageSize().cy != sizeImage.cy)
            return false;
        firstImage = images.Load(nIDResource);
        if (firstImage < 0)
            return false;
        catalogue.SetBitmapStart(nIDResource, firstImage);
    }

    m_nIDResource = nIDResource;
    m_sizeImage = sizeImage;
    m_buttons.clear();
    m_originalButtons.clear();
    int image = firstImage;
    for (UINT id : ids) {
        if (id == 0) {
            m_buttons.push_back(std::make_unique<CMFCToolBarButton>(0, -1, std::string(), TBBS_SEPARATOR));
            continue;
        }
        m_buttons.push_back(std::make_unique<CMFCToolBarButton>(id, image));
        // The first image found for a command is the one its menu items show.
        catalogue.SetCmdImage(id, image);
        ++image;
    }
    for (const auto& button : m_buttons)
        m_originalButtons.push_back(button->Clone());
    AdjustLayout();
    return true;
}

CMFCToolBarButton* CMFCToolBar::GetButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_buttons[static_cast<size_t>(nIndex)].get();
}

int CMFCToolBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[static_cast<size_t>(i)]->m_nID == nID && !m_buttons[static_cast<size_t>(i)]->IsSeparator())
            return i;
    }
    return -1;
}

void CMFCToolBar::InsertButton(std::unique_ptr<CMFCToolBarButton> pButton, int nIndex)
{
    if (!pButton)
        return;
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_buttons.insert(m_buttons.begin() + nIndex, std::move(pButton));
    m_iSelected = -1;
    m_iHot = -1;
    m_iPressed = -1;
    AdjustLayout();
}

bool CMFCToolBar::RemoveButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return false;
    m_buttons.erase(m_buttons.begin() + nIndex);
    m_iSelected = -1;
    m_iHot = -1;
    m_iPressed = -1;
    AdjustLayout();
    return true;
}

void CMFCToolBar::RemoveAllButtons()
{
    m_buttons.clear();
    m_iHot = -1;
    m_iPressed = -1;
    AdjustLayout();
}

void CMFCToolBar::SetButtonHidden(int nIndex, bool bHidden)
{
    CMFCToolBarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    if (bHidden)
        pButton->m_nStyle |= TBBS_HIDDEN;
    else
        pButton->m_nStyle &= ~TBBS_HIDDEN;
    AdjustLayout();
    if (CFrameWnd* pFrame = GetDockSiteFrameWnd())
        pFrame->RecalcLayout();
}

void CMFCToolBar::RestoreOriginalState()
{
    m_iSelected = -1;
    m_buttons.clear();
    for (const auto& button : m_originalButtons)
        m_buttons.push_back(button->Clone());
    m_iHot = -1;
    m_iPressed = -1;
    AdjustLayout();
    if (CFrameWnd* pFrame = GetDockSiteFrameWnd())
        pFrame->RecalcLayout();
}

std::vector<uint16_t> CMFCToolBar::GetResourceButtons() const
{
    std::vector<uint16_t> ids;
    if (m_nIDResource == 0)
        return ids;
    for (const auto& button : m_originalButtons)
        ids.push_back(button->IsSeparator() ? 0 : static_cast<uint16_t>(button->m_nID));
    return ids;
}

void CMFCToolBar::ResetImages()
{
    const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    for (const auto& pButton : m_buttons) {
        if (pButton->IsSeparator() || pButton->m_nID == 0 || pButton->OpensMenu())
            continue;
        const int image = catalogue.GetCmdImage(pButton->m_nID);
        if (image >= 0) {
            pButton->m_iImage = image;
            pButton->m_bUserImage = false;
        }
    }
    AdjustLayout();
}

void CMFCToolBar::EnableCustomizeButton(bool bEnable, UINT nCustomizeCmd, const std::string& strCustomizeText,
                                        bool bQuickCustomize)
{
    if (bEnable)
        m_pCustomizeButton = std::make_unique<CMFCCustomizeButton>(nCustomizeCmd, strCustomizeText, bQuickCustomize);
    else
        m_pCustomizeButton.reset();
    AdjustLayout();
}

SIZE CMFCToolBar::GetButtonSize() const
{
    const int scale = CMFCCommandCatalogue::Get().Options().largeIcons ? 2 : 1;
    return SIZE{m_sizeImage.cx * scale + kButtonPadX, m_sizeImage.cy * scale + kButtonPadY};
}

SIZE CMFCToolBar::CalcFixedLayout(bool bStretch, bool bHorz)
{
    const SIZE button = GetButtonSize();
    HDC hdc = GetDC(m_hWnd);
    int length = 0;
    int thickness = bHorz ? button.cy : button.cx;
    for (const auto& pButton : m_buttons) {
        if (pButton->IsHidden())
            continue;
        pButton->m_pToolBar = this;
        const SIZE size = pButton->OnCalculateSize(hdc, button, bHorz);
        length += bHorz ? size.cx : size.cy;
        thickness = std::max<int>(thickness, bHorz ? size.cy : size.cx);
    }
    // A bar without buttons keeps room for a few, so that buttons can be dropped on it.
    if (length == 0 && !StretchesAlongEdge())
        length = 3 * (bHorz ? button.cx : button.cy);
    if (m_pCustomizeButton) {
        const SIZE size = m_pCustomizeButton->OnCalculateSize(hdc, button, bHorz);
        length += bHorz ? size.cx : size.cy;
    }
    ReleaseDC(m_hWnd, hdc);

    const int gripper = HasGripper() ? CMFCVisualManager::GetInstance()->GetGripperSize() + 2 : 0;
    length += gripper;
    if (bHorz) {
        SIZE size{length + m_cxLeftBorder + m_cxRightBorder + 2, thickness + m_cyTopBorder + m_cyBottomBorder + 2};
        if (bStretch)
            size.cx = 32767;
        return size;
    }
    SIZE size{thickness + m_cxLeftBorder + m_cxRightBorder + 2, length + m_cyTopBorder + m_cyBottomBorder + 2};
    if (bStretch)
        size.cy = 32767;
    return size;
}

void CMFCToolBar::AdjustLayout()
{
    if (m_hWnd == nullptr)
        return;
    const bool bHorz = IsHorizontal();
    RECT content = GetContentRect();
    InflateRect(&content, -1, -1);
    const SIZE button = GetButtonSize();
    HDC hdc = GetDC(m_hWnd);

    // The customize button keeps its place at the far end.
    RECT customize{};
    if (m_pCustomizeButton) {
        const SIZE size = m_pCustomizeButton->OnCalculateSize(hdc, button, bHorz);
        if (bHorz) {
            customize = RECT{content.right - size.cx, content.top, content.right, content.bottom};
            content.right = customize.left;
        } else {
            customize = RECT{content.left, content.bottom - size.cy, content.right, content.bottom};
            content.bottom = customize.top;
        }
        m_pCustomizeButton->m_rect = customize;
    }

    // Along the bar the buttons follow one another; across it each takes its own size.
    std::vector<core::ButtonSlot> slots;
    std::vector<SIZE> sizes;
    for (const auto& pButton : m_buttons) {
        pButton->m_pToolBar = this;
        const SIZE size = pButton->IsHidden() ? SIZE{0, 0} : pButton->OnCalculateSize(hdc, button, bHorz);
        sizes.push_back(size);
        slots.push_back(core::ButtonSlot{bHorz ? size.cx : size.cy, pButton->IsHidden(), pButton->IsSeparator()});
    }
    const auto placed = core::LayoutButtonRow(slots, bHorz ? content.left : content.top,
                                              bHorz ? content.right : content.bottom);
    bool bHidden = false;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CMFCToolBarButton& b = *m_buttons[i];
        if (b.IsHidden()) {
            b.m_rect = RECT{0, 0, 0, 0};
            b.m_bVisibleOnBar = false;
            continue;
        }
        if (bHorz)
            b.m_rect = RECT{placed[i].begin, content.top, placed[i].end, content.top + sizes[i].cy};
        else
            b.m_rect = RECT{content.left, placed[i].begin, content.left + sizes[i].cx, placed[i].end};
        b.m_bVisibleOnBar = placed[i].onBar;
        bHidden = bHidden || !placed[i].onBar;
    }
    if (m_pCustomizeButton)
        m_pCustomizeButton->m_bHasHiddenButtons = bHidden;
    ReleaseDC(m_hWnd, hdc);
    InvalidatePart(nullptr);
}

RECT CMFCToolBar::ButtonRect(int iIndex) const
{
    if (iIndex == -2 && m_pCustomizeButton)
        return m_pCustomizeButton->m_rect;
    const CMFCToolBarButton* pButton = GetButton(iIndex);
    return pButton != nullptr ? pButton->m_rect : RECT{0, 0, 0, 0};
}

void CMFCToolBar::InvalidateButton(int iIndex)
{
    if (iIndex == -1)
        return;
    RECT rect = ButtonRect(iIndex);
    if (!IsRectEmpty(&rect))
        InvalidatePart(&rect);
}

int CMFCToolBar::HitTest(POINT pt) const
{
    if (m_pCustomizeButton && PtInRect(&m_pCustomizeButton->m_rect, pt))
        return -2;
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton& button = *m_buttons[static_cast<size_t>(i)];
        if (!button.IsHidden() && !button.IsSeparator() && button.m_bVisibleOnBar && PtInRect(&button.m_rect, pt))
            return i;
    }
    return -1;
}

void CMFCToolBar::DoPaint(HDC hdc)
{
    CPane::DoPaint(hdc);
    const bool bHorz = IsHorizontal();
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton& button = *m_buttons[static_cast<size_t>(i)];
        if (button.IsHidden() || !button.m_bVisibleOnBar)
            continue;
        button.OnDraw(hdc, this, i == m_iHot, i == m_iPressed && (m_iHot == m_iPressed), bHorz);
    }
    if (m_pCustomizeButton)
        m_pCustomizeButton->OnDraw(hdc, this, m_iHot == -2, m_iPressed == -2, bHorz);

    DrawCustomization(hdc, bHorz);
}


void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHandler)
{
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton* pButton = m_buttons[static_cast<size_t>(i)].get();
        if (pButton->IsSeparator() || pButton->m_nID == 0 || pButton->IsHidden())
            continue;
        CToolCmdUI state(this, pButton, static_cast<unsigned>(i));
        state.DoUpdate(pTarget, bDisableIfNoHandler);
        // Only a button whose look changed is drawn again.
        if (state.m_bChanged)
            InvalidateButton(i);
    }
}

std::string CMFCToolBar::GetButtonTooltip(const CMFCToolBarButton& button) const
{
    if (!button.m_strText.empty() || button.m_nID == 0) {
        std::string text;
        for (char ch : button.m_strText) {
            if (ch != '&')
                text += ch;
        }
        return text;
    }
    HACCEL hAccel = nullptr;
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        hAccel = pFrame->m_hAccelTable;
    return AfxCommandTooltip(button.m_nID, hAccel, CMFCCommandCatalogue::Get().Options().showShortcutKeys);
}

void CMFCToolBar::ShowToolTipOf(int nIndex)
{
    const CMFCToolBarButton* pButton = nIndex == -2 ? m_pCustomizeButton.get() : GetButton(nIndex);
    if (pButton == nullptr || !CMFCCommandCatalogue::Get().Options().showTooltips || m_toolTip.m_hWnd == nullptr) {
        m_toolTip.Hide();
        return;
    }
    std::string tip;
    std::string description;
    if (nIndex == -2) {
        tip = pButton->m_strText;
    } else {
        tip = GetButtonTooltip(*pButton);
        description = AfxLoadCommandPrompt(pButton->m_nID).status;
    }
    POINT pt{};
    GetCursorPos(&pt);
    pt.y += 20;
    m_iToolTipButton = nIndex;
    m_toolTip.Show(tip, description, pt);
}

void CMFCToolBar::UpdateToolTip()
{
    if (m_iHot != m_iToolTipButton) {
        m_toolTip.Hide();
        m_iToolTipButton = -1;
        KillTimer(m_hWnd, kToolTipTimer);
        if (m_iHot != -1 && !m_bMouseDown)
            SetTimer(m_hWnd, kToolTipTimer, kToolTipDelayMs, nullptr);
    }
}

void CMFCToolBar::SetHot(int iHot)
{
    if (iHot == m_iHot)
        return;
    InvalidateButton(m_iHot);
    m_iHot = iHot;
    InvalidateButton(m_iHot);
    UpdateToolTip();
    if (m_iHot != -1)
        SetTimer(m_hWnd, kHoverCheckTimer, kHoverCheckMs, nullptr);
    else
        KillTimer(m_hWnd, kHoverCheckTimer);

    // The status bar tells what the button under the mouse does.
    if ((m_dwStyle & CBRS_FLYBY) != 0) {
        if (CFrameWnd* pFrame = GetTopLevelFrame()) {
            const CMFCToolBarButton* pButton = m_iHot == -2 ? m_pCustomizeButton.get() : GetButton(m_iHot);
            if (pButton != nullptr && pButton->m_nID != 0)
                pFrame->SendMessage(WM_SETMESSAGESTRING, pButton->m_nID, 0);
            else
                pFrame->SendMessage(WM_POPMESSAGESTRING, 0, 0);
        }
    }
}

void CMFCToolBar::OnClickButton(int nIndex)
{
    const CMFCToolBarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr || pButton->IsDisabled() || pButton->m_nID == 0)
        return;
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, 0), 0);
}

void CMFCToolBar::OnClickCustomizeButton()
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (!m_pCustomizeButton || pFrame == nullptr)
        return;

    // "Add or Remove Buttons": every button of the bar, checked while shown, then "Reset Toolbar".
    HMENU hMenu = CreatePopupMenu();
    if (m_pCustomizeButton->m_bQuickCustomize) {
        HMENU hButtons = CreatePopupMenu();
        for (int i = 0; i < GetCount(); ++i) {
            const CMFCToolBarButton& button = *m_buttons[static_cast<size_t>(i)];
            if (button.IsSeparator() || button.m_nID == 0)
                continue;
            // Named as its tooltip names it, without the shortcut.
            std::string name = button.m_strText.empty() ? AfxLoadCommandPrompt(button.m_nID).tooltip
                                                        : GetButtonTooltip(button);
            AppendMenuA(hButtons, MF_STRING | (button.IsHidden() ? MF_UNCHECKED : MF_CHECKED), button.m_nID,
                        name.c_str());
        }
        AppendMenuA(hButtons, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(hButtons, MF_STRING, kResetToolbarCmd, AfxLoadString(AFX_IDS_RESET_TOOLBAR).c_str());
        AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hButtons),
                    AfxLoadString(AFX_IDS_ADD_REMOVE_BUTTONS).c_str());
        AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuA(hMenu, MF_STRING, m_pCustomizeButton->m_nID, m_pCustomizeButton->m_strText.c_str());
    // The Customize item is enabled by the route like any command.
    CCmdUI state;
    state.m_hMenu = hMenu;
    state.m_nIndex = static_cast<unsigned>(GetMenuItemCount(hMenu) - 1);
    state.m_nID = m_pCustomizeButton->m_nID;
    state.DoUpdate(pFrame, true);

    RECT rect = m_pCustomizeButton->m_rect;
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    m_iPressed = -2;
    InvalidateButton(-2);
    m_toolTip.Hide();
    CMFCPopupMenu::TrackOptions options;
    options.pExclude = &rect;
    const UINT nCmd = CMFCPopupMenu::Track(hMenu, rect.left, rect.bottom, pFrame, options);
    DestroyMenu(hMenu);
    m_iPressed = -1;
    InvalidateButton(-2);

    if (nCmd == 0)
        return;
    if (nCmd == kResetToolbarCmd) {
        RestoreOriginalState();
    } else if (nCmd == m_pCustomizeButton->m_nID) {
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
    } else {
        const int index = CommandToIndex(nCmd);
        if (const CMFCToolBarButton* pButton = GetButton(index))
            SetButtonHidden(index, !pButton->IsHidden());
    }
}

void CMFCToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const auto count = static_cast<uint32_t>(m_buttons.size());
        const unsigned char bytes[4] = {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                                        static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
        ar.Write(bytes, 4);
        for (const auto& button : m_buttons)
            button->Serialize(ar);
        return;
    }
    unsigned char bytes[4];
    if (ar.Read(bytes, 4) != 4)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const uint32_t count = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    constexpr uint32_t kMostButtons = 1024;
    if (count > kMostButtons)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // All or nothing: a damaged list leaves the bar as it was.
    std::vector<std::unique_ptr<CMFCToolBarButton>> loaded;
    for (uint32_t i = 0; i < count; ++i) {
        auto button = std::make_unique<CMFCToolBarButton>();
        button->Serialize(ar);
        loaded.push_back(std::move(button));
    }
    m_buttons = std::move(loaded);
    m_iHot = -1;
    m_iPressed = -1;
    AdjustLayout();
}

std::vector<core::ToolbarButtonRecord> CMFCToolBar::GetButtonRecords() const
{
    std::vector<core::ToolbarButtonRecord> records;
    for (const auto& pButton : m_buttons) {
        core::ToolbarButtonRecord record;
        if (pButton->IsSeparator()) {
            record.flags = core::ToolbarButtonRecord::Separator;
        } else {
            record.nID = static_cast<uint16_t>(pButton->m_nID);
            record.iImage = pButton->m_iImage;
            record.text = pButton->m_strText;
            if (pButton->m_bUserImage && pButton->m_iImage >= 0)
                record.flags |= core::ToolbarButtonRecord::UserImage;
            if (pButton->m_nStyle & TBBS_CHECKBOX)
                record.flags |= core::ToolbarButtonRecord::CheckBox;
            if (pButton->m_bText)
                record.flags |= core::ToolbarButtonRecord::ShowText;
            if (!pButton->m_bImage)
                record.flags |= core::ToolbarButtonRecord::NoImage;
            if (pButton->OpensMenu()) {
                record.flags |= core::ToolbarButtonRecord::Popup;
                record.nID = 0;
            }
        }
        if (pButton->IsHidden())
            record.flags |= core::ToolbarButtonRecord::Hidden;
        records.push_back(std::move(record));
    }
    return records;
}

bool CMFCToolBar::SetButtonRecords(std::span<const core::ToolbarButtonRecord> records)
{
    std::vector<std::unique_ptr<CMFCToolBarButton>> buttons;
    const int imageCount = CMFCCommandCatalogue::Get().GetImages().GetCount();
    const CMFCToolBarImages* pUserImages = CMFCCommandCatalogue::Get().GetUserImages();
    for (const core::ToolbarButtonRecord& record : records) {
        // A plain toolbar has no menu buttons to give a popup record.
        if (record.flags & core::ToolbarButtonRecord::Popup)
            return false;
        UINT style = (record.flags & core::ToolbarButtonRecord::Hidden) ? TBBS_HIDDEN : 0;
        if (record.flags & core::ToolbarButtonRecord::Separator) {
            buttons.push_back(std::make_unique<CMFCToolBarButton>(0, -1, std::string(), style | TBBS_SEPARATOR));
            continue;
        }
        if (record.flags & core::ToolbarButtonRecord::CheckBox)
            style |= TBBS_CHECKBOX;
        const bool bUserImage = (record.flags & core::ToolbarButtonRecord::UserImage) != 0;
        const int limit = bUserImage ? (pUserImages != nullptr ? pUserImages->GetCount() : 0) : imageCount;
        const int image = record.iImage >= 0 && record.iImage < limit ? record.iImage : -1;
        auto pButton = std::make_unique<CMFCToolBarButton>(record.nID, image, record.text, style);
        pButton->m_bUserImage = bUserImage && image >= 0;
        pButton->m_bText = (record.flags & core::ToolbarButtonRecord::ShowText) != 0;
        pButton->m_bImage = (record.flags & core::ToolbarButtonRecord::NoImage) == 0;
        buttons.push_back(std::move(pButton));
    }
    m_buttons = std::move(buttons);
    m_iSelected = -1;
    m_iHot = -1;
    m_iPressed = -1;
    AdjustLayout();
    return true;
}

LRESULT CMFCToolBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
        AdjustLayout();
        return 0;
    case WM_MOUSEMOVE: {
        if (!m_bTrackingMouse) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
            m_bTrackingMouse = TrackMouseEvent(&track) != FALSE;
        }
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int hit = HitTest(pt);
        if (m_bMouseDown) {
            // While held, a button shows pressed only with the mouse over it.
            const int hot = hit == m_iPressed ? hit : -1;
            if (hot != m_iHot) {
                InvalidateButton(m_iPressed);
                m_iHot = hot;
            }
        } else {
            SetHot(hit);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        m_bTrackingMouse = false;
        if (!m_bMouseDown)
            SetHot(-1);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int hit = HitTest(pt);
        m_toolTip.Hide();
        KillTimer(m_hWnd, kToolTipTimer);
        if (hit == -2) {
            SetHot(-2);
            OnClickCustomizeButton();
            SetHot(-1);
            return 0;
        }
        // Customizing (or Alt held, with quick customization): buttons are moved, not pressed.
        const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
        const bool bAltHeld = (GetKeyState(VK_MENU) & 0x8000) != 0 || catalogue.IsAltHeld();
        const bool bAltDrag = catalogue.IsQuickCustomizationEnabled() && bAltHeld;
        if ((catalogue.IsCustomizeMode() || bAltDrag) && CanAcceptButtons()) {
            if (GetButton(hit) != nullptr) {
                SetHot(-1);
                OnCustomizeButtonDown(hit, pt);
            } else if (catalogue.IsCustomizeMode()) {
                SetSelectedButton(-1);
            }
            if (hit >= 0 || catalogue.IsCustomizeMode())
                return 0;
        }
        const CMFCToolBarButton* pButton = GetButton(hit);
        if (pButton == nullptr || pButton->IsDisabled())
            return CPane::WindowProc(msg, wParam, lParam);
        m_bMouseDown = true;
        m_iPressed = hit;
        m_iHot = hit;
        SetCapture(m_hWnd);
        InvalidateButton(hit);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!m_bMouseDown)
            break;
        const int pressed = m_iPressed;
        const bool bOver = m_iHot == pressed;
        m_bMouseDown = false;
        m_iPressed = -1;
        ReleaseCapture();
        InvalidateButton(pressed);
        if (bOver)
            OnClickButton(pressed);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        m_iHot = -1;
        SetHot(m_hWnd != nullptr ? HitTest(pt) : -1);
        return 0;
    }
    case WM_CONTEXTMENU:
        if (CMFCCommandCatalogue::Get().IsCustomizeMode() && CanAcceptButtons()) {
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            POINT client = screen;
            ScreenToClient(m_hWnd, &client);
            const int hit = HitTest(client);
            if (hit >= 0) {
                OnCustomizeContextMenu(hit, screen);
                return 0;
            }
        }
        break;
    case WM_CAPTURECHANGED:
        if (m_bMouseDown) {
            m_bMouseDown = false;
            InvalidateButton(m_iPressed);
            m_iPressed = -1;
        }
        break;
    case WM_TIMER:
        if (wParam == kHoverCheckTimer) {
            POINT pt{};
            GetCursorPos(&pt);
            RECT bar{};
            GetWindowRect(m_hWnd, &bar);
            if (!m_bMouseDown && !IsHotHeld() && !PtInRect(&bar, pt))
                SetHot(-1);
            return 0;
        }
        if (wParam == kToolTipTimer) {
            KillTimer(m_hWnd, kToolTipTimer);
            if (m_iHot != -1)
                ShowToolTipOf(m_iHot);
            return 0;
        }
        break;
    case WM_DESTROY:
        KillTimer(m_hWnd, kToolTipTimer);
        KillTimer(m_hWnd, kHoverCheckTimer);
        if (m_toolTip.m_hWnd != nullptr)
            m_toolTip.DestroyWindow();
        break;
    default:
        break;
    }
    return CPane::WindowProc(msg, wParam, lParam);
}

// ---- CMFCCustomizeButton ----

SIZE CMFCCustomizeButton::OnCalculateSize(HDC, SIZE sizeDefault, bool bHorz)
{
    return bHorz ? SIZE{kCustomizeButtonWidth, sizeDefault.cy} : SIZE{sizeDefault.cx, kCustomizeButtonWidth};
}

void CMFCCustomizeButton::OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz)
{
    (void)pToolBar;
    ButtonState state = bPressed ? ButtonState::Pressed : (bHot ? ButtonState::Hot : ButtonState::Normal);
    CMFCVisualManager::GetInstance()->OnDrawCustomizeButton(hdc, this, m_rect, state, bHorz, m_bHasHiddenButtons);
}
