/*
 * Keeps the status bar's panes as a vector of id, style, measured text width, text and rectangle,
 * and lays them out, paints them and feeds them from the command route. SetIndicators builds the
 * panes and measures each text once. RecalcPanes turns the widths into rectangles whenever the
 * client size or a stretch style changes, and DoPaint only reads those rectangles. The setters
 * compare with the stored value and invalidate just the touched pane, so idle-time updates through
 * CStatusCmdUI repaint only what changed. The window procedure also answers text queries with the
 * first pane's text and turns a press on the size grip into a resize of the frame.
 */
#include "framework/bars/status_bar.h"

#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "framework/app/trace.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/frame/frame_wnd.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"
#include "framework/res/load_string.h"

namespace {

// Added after every pane, stretching or not, both when RecalcPanes sums the fixed widths and when
// it advances x.
constexpr int kPaneGap = 2;       // between panes
constexpr int kPaneTextPad = 4;   // inside a pane, left and right of its text
constexpr int kBarBorderTop = 2;  // above the panes
// With kBarBorderTop and two more pixels this gives the bar's height in CalcFixedLayout: 16-pixel
// text makes 16 + 6 + 2 + 2 = 26.
constexpr int kPaneVertPad = 3;   // above and below the text, inside the pane

// The state an update handler gives an indicator pane; the pane is repainted only on change.
class CStatusCmdUI : public CCmdUI {
public:
    // m_nIndex and m_nID belong to CCmdUI and are filled here for DoUpdate; GetItemID gives 0 for
    // an index out of range.
    CStatusCmdUI(CMFCStatusBar* pBar, int nIndex) : m_pBar(pBar)
    {
        m_nIndex = static_cast<unsigned>(nIndex);
        m_nID = pBar->GetItemID(nIndex);
    }
    void Enable(bool bOn) override
    {
        const int index = static_cast<int>(m_nIndex);
        const UINT style = m_pBar->GetPaneStyle(index);
        // SetPaneStyle runs only when the SBPS_DISABLED bit actually flips, so a handler that
        // enables an enabled pane on every idle pass causes no repaint; m_bEnableChanged is set
        // either way.
        const UINT wanted = bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        if (wanted != style)
            m_pBar->SetPaneStyle(index, wanted);
        m_bEnableChanged = true;
    }
    void SetCheck(int nCheck) override
    {
        const int index = static_cast<int>(m_nIndex);
        const UINT style = m_pBar->GetPaneStyle(index);
        // Any nonzero check value, including 2, shows the pane as SBPS_POPOUT.
        const UINT wanted = nCheck != 0 ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        if (wanted != style)
            m_pBar->SetPaneStyle(index, wanted);
    }
    void SetRadio(bool bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(const char* pszText) override
    {
        // A null text leaves the pane's text as it is rather than clearing it.
        if (pszText != nullptr)
            m_pBar->SetPaneText(static_cast<int>(m_nIndex), pszText);
    }

private:
    CMFCStatusBar* m_pBar;
};

// Measures with a screen DC and the same regular font DoPaint selects, so cxText matches the drawn
// text; the old font is put back before the DC is released.
int TextWidth(const std::string& text)
{
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, GetGlobalData().fontRegular);
    SIZE size{};
    GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    return size.cx;
}

}  // namespace

bool CMFCStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // For the default WS_CHILD | WS_VISIBLE | CBRS_BOTTOM the window gets WS_VISIBLE and the bar
    // style keeps CBRS_BOTTOM.
    const DWORD windowStyle = dwStyle & (WS_VISIBLE | WS_DISABLED);
    const DWORD barStyle = dwStyle & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD);
    return CreatePane(pParentWnd, windowStyle, barStyle, nID);
}

bool CMFCStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // The old panes go first, so after a missing string the bar keeps only the panes before it;
    // the layout and repaint below still run.
    m_panes.clear();
    bool ok = true;
    // A null array gives an empty bar and returns true.
    for (int i = 0; i < nIDCount && lpIDArray != nullptr; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID != 0) {
            if (!AfxLoadString(pane.nID, pane.strText)) {
                char trace[80];
                std::snprintf(trace, sizeof(trace), "Warning: failed to load indicator string 0x%04X.\n", pane.nID);
                AfxTrace(trace);
                ok = false;
                break;
            }
            pane.cxText = TextWidth(pane.strText);
        } else {
            // A message pane's width is kept in cxText, so a fixed one keeps it: on a 1920-pixel
            // screen that is 480.
            pane.cxText = GetSystemMetrics(SM_CXSCREEN) / 4;
            // Only a message pane at index 0 stretches; a later 0 id keeps SBPS_NORMAL.
            if (i == 0)
                pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
        }
        m_panes.push_back(pane);
    }
    RecalcPanes();
    InvalidatePart(nullptr);
    return ok;
}

int CMFCStatusBar::CommandToIndex(UINT nID) const
{
    // Returns the first match; for id 0 that is the first message pane.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].nID == nID)
            return i;
    }
    return -1;
}

UINT CMFCStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

bool CMFCStatusBar::SetPaneText(int nIndex, const char* pszText, bool bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return false;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // Null is taken as empty text; the same text again returns true with no invalidation.
    const std::string text = pszText != nullptr ? pszText : "";
    if (pane.strText == text)
        return true;  // unchanged: nothing to draw
    pane.strText = text;
    // With bUpdate false the text is stored but the pane is not repainted until something else
    // invalidates it.
    if (bUpdate)
        InvalidatePane(nIndex);
    return true;
}

std::string CMFCStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].strText : std::string();
}

UINT CMFCStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nStyle : 0;
}

void CMFCStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].nStyle == nStyle)
        return;
    // The XOR keeps the bits that differ; only SBPS_STRETCH changes the other panes' widths and
    // needs a full relayout, the other bits redraw this pane alone.
    const bool bStretchChanged = ((m_panes[static_cast<size_t>(nIndex)].nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
    if (bStretchChanged) {
        RecalcPanes();
        InvalidatePart(nullptr);
    } else {
        InvalidatePane(nIndex);
    }
}

int CMFCStatusBar::GetPaneWidth(int nIndex) const
{
    // The measured text width, without the padding, not the width of the laid-out rectangle.
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].cxText : 0;
}

RECT CMFCStatusBar::GetItemRect(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].rect : RECT{0, 0, 0, 0};
}

SIZE CMFCStatusBar::CalcFixedLayout(bool, bool)
{
    // The width is as large as a SIZE can usefully ask; only the height is measured.
    const int height = GetGlobalData().nTextHeight + 2 * kPaneVertPad + kBarBorderTop + 2;
    return SIZE{32767, height};
}

bool CMFCStatusBar::HasSizeGrip() const
{
    // Only a sizable, restored frame can be resized from the corner.
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr)
        return false;
    return (pFrame->GetStyle() & WS_THICKFRAME) != 0 && !IsZoomed(pFrame->m_hWnd);
}

RECT CMFCStatusBar::SizeGripRect() const
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // A square with the side of a vertical scroll bar's width, in the bottom-right corner of the
    // client area.
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{client.right - size, client.bottom - size, client.right, client.bottom};
}

void CMFCStatusBar::RecalcPanes()
{
    // Before the window exists the rectangles stay as they were (empty at first), so
    // InvalidatePane does nothing.
    if (m_hWnd == nullptr)
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int top = client.top + kBarBorderTop;
    const int bottom = client.bottom;
    const int grip = HasSizeGrip() ? GetSystemMetrics(SM_CXVSCROLL) : 0;

    // Fixed panes take their text width; stretching panes share what is left.
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.nStyle & SBPS_STRETCH)
            ++stretching;
        else
            fixed += pane.cxText + 2 * kPaneTextPad;
        fixed += kPaneGap;
    }
    // For example, an 800-pixel client with a 17-pixel grip, a stretching message pane and
    // indicators 40 and 60 wide: fixed = 2 + 50 + 70 = 122, and the message pane gets 800 - 17 -
    // 122 = 661.
    const int available = client.right - client.left - grip - fixed;
    int x = client.left;
    for (Pane& pane : m_panes) {
        int width = pane.cxText + 2 * kPaneTextPad;
        if ((pane.nStyle & SBPS_STRETCH) && stretching > 0)
            width = available / stretching > 0 ? available / stretching : 0;
        // Each pane runs from below the top border to the client's bottom.
        pane.rect = RECT{x, top, x + width, bottom};
        x += width + kPaneGap;
    }
}

void CMFCStatusBar::InvalidatePane(int nIndex)
{
    RECT rect = GetItemRect(nIndex);
    // An empty rectangle means an index out of range or a bar not yet laid out.
    if (!IsRectEmpty(&rect))
        InvalidatePart(&rect);
}

void CMFCStatusBar::DoPaint(HDC hdc)
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    const CGlobalData& g = GetGlobalData();
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // The whole client is filled first; the text below is drawn with a transparent background over
    // it.
    pStyle->OnFillStatusBarBackground(hdc, this, client);

    HGDIOBJ oldFont = SelectObject(hdc, g.fontRegular);
    SetBkMode(hdc, TRANSPARENT);
    for (const Pane& pane : m_panes) {
        pStyle->OnDrawStatusBarPaneBorder(hdc, this, pane.rect, pane.nID, pane.nStyle);
        RECT text = pane.rect;
        InflateRect(&text, -kPaneTextPad, 0);
        // The style picks the grayed color when SBPS_DISABLED is set.
        SetTextColor(hdc, pStyle->GetStatusBarPaneTextColor(this, (pane.nStyle & SBPS_DISABLED) == 0));
        // Prompts are shown as they are: an "&" is a character here, not a mnemonic.
        DrawTextA(hdc, pane.strText.c_str(), -1, &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (pane.nID != 0 ? DT_CENTER : DT_LEFT));
    }
    SelectObject(hdc, oldFont);
    // The grip is drawn last, over any pane beneath it.
    if (HasSizeGrip())
        pStyle->OnDrawStatusBarSizeBox(hdc, this, SizeGripRect());
}

void CMFCStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHandler)
{
    // The message pane is the frame's to set; indicators ask the route.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].nID == 0)
            continue;
        // A fresh CStatusCmdUI per indicator and pass, carrying the pane index as its m_nIndex.
        CStatusCmdUI state(this, i);
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

LRESULT CMFCStatusBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
        // A new width changes the stretching panes and moves every pane after them, so all are
        // laid out and repainted.
        RecalcPanes();
        InvalidatePart(nullptr);
        return 0;
    case WM_GETTEXTLENGTH:
        // The bar's text is its message, so other programs (and screen readers) can read it.
        return static_cast<LRESULT>(GetPaneText(0).size());
    case WM_GETTEXT: {
        const std::string text = GetPaneText(0);
        if (wParam == 0 || lParam == 0)
            return 0;
        // With wParam 0 rejected above, wParam - 1 cannot wrap: a 10-char buffer and a 15-char
        // text copy 9 characters plus the terminator, returning 9.
        const size_t copied = text.size() < wParam - 1 ? text.size() : wParam - 1;
        memcpy(reinterpret_cast<char*>(lParam), text.data(), copied);
        reinterpret_cast<char*>(lParam)[copied] = '\0';
        return static_cast<LRESULT>(copied);
    }
    case WM_SETCURSOR: {
        POINT pt{};
        // WM_SETCURSOR carries no position, so the cursor's is read and made client-relative.
        GetCursorPos(&pt);
        ScreenToClient(m_hWnd, &pt);
        RECT grip = SizeGripRect();
        if (HasSizeGrip() && PtInRect(&grip, pt)) {
            SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
            // TRUE keeps the cursor just set; outside the grip the base class chooses it.
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT grip = SizeGripRect();
        CFrameWnd* pFrame = GetTopLevelFrame();
        if (pFrame != nullptr && HasSizeGrip() && PtInRect(&grip, pt)) {
            // Dragging the grip resizes the frame from its bottom-right corner.
            POINT screen = pt;
            ClientToScreen(m_hWnd, &screen);
            // SC_SIZE with WMSZ_BOTTOMRIGHT starts the system's sizing from that corner at the
            // screen point; returning 0 keeps the press from the base class.
            pFrame->SendMessage(WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, MAKELPARAM(screen.x, screen.y));
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CBasePane::WindowProc(msg, wParam, lParam);
}
