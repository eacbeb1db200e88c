// The toolbar as a list of buttons: made from its resource, buttons added, moved, hidden and
// removed, the customize button, the update of each button's state at idle time, and the buttons
// as the workspace saves them. Laying out and drawing are in toolbar_paint.cpp, the mouse, the
// tooltips and the customize button's menu in toolbar_input.cpp.
#include "framework/bars/toolbar.h"

#include <algorithm>
#include <cstdint>

#include "framework/cmd/cmd_ui.h"
#include "framework/customize/command_catalogue.h"
#include "framework/frame/frame_wnd.h"

namespace {

// A function-local static, so the list exists before the first toolbar is built, even a static
// one; the constructor appends and the destructor removes, keeping creation order.
std::vector<CMFCToolBar*>& AllToolbars()
{
    static std::vector<CMFCToolBar*> bars;
    return bars;
}

// The state an update handler gives a toolbar button; remembered on the button, and the
// button repainted only when it changed.
class CToolCmdUI : public CCmdUI {
public:
    // The button's id and index go into the CCmdUI fields DoUpdate reads.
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
        // Both check bits are cleared first: 1 sets TBBS_CHECKED, 2 sets TBBS_INDETERMINATE, any
        // other value leaves neither.
        UINT style = m_pButton->m_nStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        SetStyle(style);
    }
    void SetRadio(bool bOn) override { SetCheck(bOn ? 1 : 0); }
    // Handlers cannot change a toolbar button's text, so text from the route is ignored.
    void SetText(const char*) override {}
    // Set by SetStyle when the style actually changed; OnUpdateCmdUI reads it after DoUpdate to
    // decide on a repaint.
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

// Reads four 16-bit words (version, image width, image height, count) then count ids; five ids
// need at least 8 + 10 = 18 bytes, and a shorter resource or a version other than 1 fails.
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
    // The tooltip window waits for the first tip (see ShowToolTipOf): a window of its own for
    // each bar would cost every start-up a top-level window per bar.
    m_bToolTips = (barStyle & CBRS_TOOLTIPS) != 0;
    return CreatePane(pParentWnd, windowStyle, barStyle, nID);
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
    // The catalogue remembers where a resource's images start in the shared list, so a second
    // toolbar from the same resource reuses them instead of loading them again.
    int firstImage = catalogue.GetBitmapStart(nIDResource);
    if (firstImage < 0) {
        // The first bitmap sets the shared image size; a later one of another size fails, since
        // one list holds one size.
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
    // Both lists are replaced only after the image checks, so a failure above leaves the bar as it
    // was.
    m_buttons.clear();
    m_originalButtons.clear();
    int image = firstImage;
    // Separators take no image; each command takes the next one, so ids {100, 0, 101} from first
    // image 7 get images 7 and 8.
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
    // These clones are the reset copy that RestoreOriginalState clones back and GetResourceButtons
    // reads.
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
        // A separator never matches, even for id 0; the first command button with the id wins.
        if (m_buttons[static_cast<size_t>(i)]->m_nID == nID && !m_buttons[static_cast<size_t>(i)]->IsSeparator())
            return i;
    }
    return -1;
}

void CMFCToolBar::InsertButton(std::unique_ptr<CMFCToolBarButton> pButton, int nIndex)
{
    if (!pButton)
        return;
    // An index out of range appends at the end.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_buttons.insert(m_buttons.begin() + nIndex, std::move(pButton));
    // Inserting shifts positions, so the selected, hot and pressed indices are dropped.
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
    // Hiding changes the bar's size, so the frame lays its bars out again.
    AdjustLayout();
    if (CFrameWnd* pFrame = GetDockSiteFrameWnd())
        pFrame->RecalcLayout();
}

void CMFCToolBar::RestoreOriginalState()
{
    m_iSelected = -1;
    m_buttons.clear();
    // Cloned again, so the originals stay for the next reset.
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
    // A bar not loaded from a resource reports no resource buttons.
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
        // Separators and menu buttons keep their images; a command with no catalogue image keeps
        // its current image and user flag.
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
    // Enabling again replaces the existing customize button with a new one.
    if (bEnable)
        m_pCustomizeButton = std::make_unique<CMFCCustomizeButton>(nCustomizeCmd, strCustomizeText, bQuickCustomize);
    else
        m_pCustomizeButton.reset();
    AdjustLayout();
}

void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHandler)
{
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton* pButton = m_buttons[static_cast<size_t>(i)].get();
        // Hidden buttons keep their last state until shown.
        if (pButton->IsSeparator() || pButton->m_nID == 0 || pButton->IsHidden())
            continue;
        CToolCmdUI state(this, pButton, static_cast<unsigned>(i));
        state.DoUpdate(pTarget, bDisableIfNoHandler);
        // Only a button whose look changed is drawn again.
        if (state.m_bChanged)
            InvalidateButton(i);
    }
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
            // The user-image flag is written only with a valid image.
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
                // Menu buttons are saved with id 0; SetButtonRecords refuses Popup records, so a
                // plain toolbar never loads them.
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
    // The limits are read once; a record's image indexes either the shared list or the user
    // images, by its flag.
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
        // An index out of range becomes -1, no image: 40 against a limit of 32 gives -1.
        const int image = record.iImage >= 0 && record.iImage < limit ? record.iImage : -1;
        auto pButton = std::make_unique<CMFCToolBarButton>(record.nID, image, record.text, style);
        pButton->m_bUserImage = bUserImage && image >= 0;
        pButton->m_bText = (record.flags & core::ToolbarButtonRecord::ShowText) != 0;
        pButton->m_bImage = (record.flags & core::ToolbarButtonRecord::NoImage) == 0;
        buttons.push_back(std::move(pButton));
    }
    // The new buttons replace the old in one step, then the indices are dropped and the bar laid
    // out.
    m_buttons = std::move(buttons);
    m_iSelected = -1;
    m_iHot = -1;
    m_iPressed = -1;
    AdjustLayout();
    return true;
}
