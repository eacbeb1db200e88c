/*
 * Builds the styled print preview: a toolbar whose buttons come from the preview toolbar resource,
 * a dialog-based bar window that hosts it, a preview view that adds the toolbar and keeps its
 * one/two-page toggle in step, and the start-up routine. AfxDoPrintPreview puts the frame into
 * preview mode, creates the bar and the view in the main pane's place, and on any failure undoes
 * each step in reverse. Once running, CPreviewViewEx::OnCreate builds the toolbar inside the bar.
 * Later page changes and command updates reach SetNumPagesShown, so the toggle always offers the
 * other page count.
 */
#include "framework/print/preview_view_ex.h"

#include <algorithm>
#include <cstdint>

#include "framework/app/win_app.h"
#include "framework/bars/bar_styles.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/cmd/runtime_class.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// A button showing its image is the image size plus these pads (see GetButtonSize). A text-only
// button starts at kButtonPadX wide.
constexpr int kButtonPadX = 7;
constexpr int kButtonPadY = 7;
constexpr int kTextGap = 4;
// The toolbar's control id inside the preview's bar.
constexpr UINT kPreviewToolBarId = 0xE820;

// A preview toolbar button: its picture from the preview's own images, its text, or both.
class CPreviewToolBarButton : public CMFCToolBarButton {
public:
    // pImages is not owned: it points at the toolbar's image list, which must outlive every button
    // built from it.
    CPreviewToolBarButton(UINT nID, int iImage, const std::string& strText, bool bShowImage, bool bShowText,
                          const CMFCToolBarImages* pImages)
        : CMFCToolBarButton(nID, iImage, strText), m_bShowImage(bShowImage), m_bShowText(bShowText), m_pImages(pImages)
    {
    }

    // Copies the style as well as the fields, because LoadPreviewToolBar keeps these clones as the
    // original button set.
    std::unique_ptr<CMFCToolBarButton> Clone() const override
    {
        auto copy = std::make_unique<CPreviewToolBarButton>(m_nID, m_iImage, m_strText, m_bShowImage, m_bShowText, m_pImages);
        copy->m_nStyle = m_nStyle;
        return copy;
    }

    // For a horizontal button 23 wide by default, with 30-pixel text, the width is 23 + 30 + 4 =
    // 57 with its image, or 7 + 30 + 4 + 4 = 45 with text only. Separators and vertical bars keep
    // the base size.
    SIZE OnCalculateSize(HDC hdc, SIZE sizeDefault, bool bHorz) override
    {
        if (IsSeparator() || !bHorz)
            return CMFCToolBarButton::OnCalculateSize(hdc, sizeDefault, bHorz);
        int cx = m_bShowImage ? sizeDefault.cx : kButtonPadX;
        if (m_bShowText && !m_strText.empty())
            cx += TextWidth(hdc) + kTextGap + (m_bShowImage ? 0 : kTextGap);
        return SIZE{cx, sizeDefault.cy};
    }

    // A disabled button is always drawn in the normal state, whether hot or pressed. Pressed
    // buttons shift image and text by the visual manager's offset.
    void OnDraw(HDC hdc, CMFCToolBar*, bool bHot, bool bPressed, bool) override
    {
        CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
        const bool bDisabled = IsDisabled();
        ButtonState state = ButtonState::Normal;
        if (!bDisabled && bPressed)
            state = ButtonState::Pressed;
        else if (!bDisabled && bHot)
            state = ButtonState::Hot;
        pStyle->OnFillButtonInterior(hdc, this, m_rect, state);
        pStyle->OnDrawButtonBorder(hdc, this, m_rect, state);
        const SIZE offset = state == ButtonState::Pressed ? pStyle->GetPressedButtonOffset() : SIZE{0, 0};

        int x = m_rect.left + offset.cx;
        // The image is drawn only when its index lies within the loaded images, so a bad index
        // draws text alone.
        if (m_bShowImage && m_pImages != nullptr && m_iImage >= 0 && m_iImage < m_pImages->GetCount()) {
            const SIZE image = m_pImages->GetImageSize();
            // With no press offset the image sits at left + 7/2 + 1 = left + 4, centred
            // vertically. The text then starts kTextGap past the image's right edge.
            const POINT pt{x + kButtonPadX / 2 + 1, m_rect.top + (m_rect.bottom - m_rect.top - image.cy) / 2 + offset.cy};
            pStyle->OnDrawButtonImage(hdc, *m_pImages, m_iImage, pt, bDisabled, state);
            x = pt.x + image.cx;
        }
        if (m_bShowText && !m_strText.empty()) {
            HGDIOBJ hOldFont = ::SelectObject(hdc, GetGlobalData().fontRegular);
            ::SetBkMode(hdc, TRANSPARENT);
            ::SetTextColor(hdc, pStyle->GetToolbarButtonTextColor(this, state, bDisabled));
            RECT text{x + kTextGap, m_rect.top + offset.cy, m_rect.right, m_rect.bottom + offset.cy};
            ::DrawTextA(hdc, m_strText.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            ::SelectObject(hdc, hOldFont);
        }
    }

    bool m_bShowImage;
    bool m_bShowText;

private:
    // Measures with the same regular font that OnDraw selects, so the computed width matches the
    // drawn text.
    int TextWidth(HDC hdc) const
    {
        HGDIOBJ hOldFont = ::SelectObject(hdc, GetGlobalData().fontRegular);
        RECT rect{0, 0, 0, 0};
        ::DrawTextA(hdc, m_strText.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT);
        ::SelectObject(hdc, hOldFont);
        return rect.right - rect.left;
    }

    const CMFCToolBarImages* m_pImages;
};

// The second line of a command's prompt string: its tooltip, and the text of a button that
// shows one.
std::string ButtonTextOf(UINT nID)
{
    // A prompt of the form "A\nB" gives "B". A prompt without a newline, or one that fails to
    // load, gives an empty string and therefore no button text.
    const std::string prompt = AfxLoadString(nID);
    const size_t newline = prompt.find('\n');
    return newline == std::string::npos ? std::string() : prompt.substr(newline + 1);
}

// The bar above the preview: the dialog resource's window, holding the toolbar across it.
class CPreviewBar : public CWnd {
public:
    CMFCToolBar* m_pToolBar = nullptr;

protected:
    // On WM_SIZE the toolbar is stretched over the whole client area and laid out again. On
    // WM_ERASEBKGND the bar background is painted by the visual manager, and returning 1 marks it
    // erased.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_SIZE:
            if (m_pToolBar != nullptr && m_pToolBar->m_hWnd != nullptr) {
                ::MoveWindow(m_pToolBar->m_hWnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
                m_pToolBar->AdjustLayout();
            }
            return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            ::GetClientRect(m_hWnd, &client);
            CMFCVisualManager::GetInstance()->OnFillBarBackground(reinterpret_cast<HDC>(wParam), nullptr, client);
            return 1;
        }
        default:
            break;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    // Once subclassed, destroying the bar's window also deletes this object, so the failure path
    // in AfxDoPrintPreview must not delete it a second time.
    void PostNcDestroy() override { delete this; }
};

// Accepts the default focus on WM_INITDIALOG and leaves every other message unhandled.
INT_PTR CALLBACK PreviewBarDialogProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

// ---- CMFCPrintPreviewToolBar ----

CMFCPrintPreviewToolBar::CMFCPrintPreviewToolBar() : m_pImages(std::make_unique<CMFCToolBarImages>()) {}

CMFCPrintPreviewToolBar::~CMFCPrintPreviewToolBar() = default;

// Each non-zero id in the resource takes the next image index from the first loaded one. The
// two-page image id takes an index but gets no button. Only Print and Close get text; Close shows
// no image; the page toggle shows text once SetNumPagesShown fills it.
bool CMFCPrintPreviewToolBar::LoadPreviewToolBar()
{
    SIZE sizeImage{};
    std::vector<UINT> ids;
    if (!CMFCToolBar::ReadToolBarResource(AFX_IDR_PREVIEW_TOOLBAR, sizeImage, ids))
        return false;
    m_pImages->Clear();
    m_pImages->SetImageSize(sizeImage);
    // The high-colour images where the display shows them, the 16-colour ones elsewhere.
    HDC hScreen = ::GetDC(nullptr);
    // The display counts as high-colour at 16 bits or more, taken as bits per pixel times planes.
    const bool bHighColor = ::GetDeviceCaps(hScreen, BITSPIXEL) * ::GetDeviceCaps(hScreen, PLANES) >= 16;
    ::ReleaseDC(nullptr, hScreen);
    // If the high-colour images fail to load, or are not wanted, the 16-colour strip is tried
    // before giving up.
    int first = bHighColor ? m_pImages->Load(AFX_IDB_PREVIEW_TOOLBAR_HC) : -1;
    if (first < 0)
        first = m_pImages->Load(AFX_IDR_PREVIEW_TOOLBAR);
    if (first < 0)
        return false;

    m_sizeImage = sizeImage;
    m_nIDResource = AFX_IDR_PREVIEW_TOOLBAR;
    m_buttons.clear();
    m_originalButtons.clear();
    int image = first;
    for (UINT id : ids) {
        // Id 0 is a separator and consumes no image index.
        if (id == 0) {
            m_buttons.push_back(std::make_unique<CMFCToolBarButton>(0, -1, std::string(), TBBS_SEPARATOR));
            continue;
        }
        const int iImage = image++;
        // The extra picture is the toggle's two-page image, no button of its own.
        if (id == AFX_ID_PREVIEW_TWOPAGE_IMAGE) {
            m_iTwoPageImage = iImage;
            continue;
        }
        const bool bPrint = id == AFX_ID_PREVIEW_PRINT;
        const bool bClose = id == AFX_ID_PREVIEW_CLOSE;
        const bool bToggle = id == AFX_ID_PREVIEW_NUMPAGE;
        if (bToggle)
            m_iOnePageImage = iImage;
        const std::string text = bPrint || bClose ? ButtonTextOf(id) : std::string();
        m_buttons.push_back(
            std::make_unique<CPreviewToolBarButton>(id, iImage, text, !bClose, bPrint || bClose || bToggle, m_pImages.get()));
    }
    // The clones keep a snapshot of the freshly built buttons, separate from the live list.
    for (const auto& button : m_buttons)
        m_originalButtons.push_back(button->Clone());
    // The preview opens on one page, so the toggle starts by offering two.
    SetNumPagesShown(1);
    AdjustLayout();
    return true;
}

// The toggle shows the action a click would take. When one page is shown it offers two pages with
// the two-page image, if that image was found. Otherwise it offers one page with its own image.
// Layout is redone only when something changed, and a missing toggle is ignored.
void CMFCPrintPreviewToolBar::SetNumPagesShown(unsigned nPages)
{
    const int index = CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    auto* pButton = dynamic_cast<CPreviewToolBarButton*>(GetButton(index));
    if (pButton == nullptr)
        return;
    const std::string text = AfxLoadString(nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    const int iImage = nPages == 1 && m_iTwoPageImage >= 0 ? m_iTwoPageImage : m_iOnePageImage;
    if (pButton->m_strText == text && pButton->m_iImage == iImage)
        return;
    pButton->m_strText = text;
    pButton->m_iImage = iImage;
    AdjustLayout();
}

SIZE CMFCPrintPreviewToolBar::GetButtonSize() const
{
    return SIZE{m_sizeImage.cx + kButtonPadX, m_sizeImage.cy + kButtonPadY};
}

// Passes straight to the base layout.
SIZE CMFCPrintPreviewToolBar::CalcFixedLayout(bool bStretch, bool bHorz)
{
    return CMFCToolBar::CalcFixedLayout(bStretch, bHorz);
}

// ---- CPreviewViewEx ----

const CommandEntry CPreviewViewEx::s_commandEntries[] = {
    UpdateRow<&CPreviewViewEx::OnUpdateNumPageChange>(AFX_ID_PREVIEW_NUMPAGE),
};
DEFINE_COMMAND_TABLE(CPreviewViewEx)

CPreviewViewEx::CPreviewViewEx() = default;

CPreviewViewEx::~CPreviewViewEx() = default;

// Uses the visual manager's preview colour instead of the system workspace colour.
COLORREF CPreviewViewEx::GetBackgroundColor() const
{
    return CMFCVisualManager::GetInstance()->GetPrintPreviewBackgroundColor();
}

// m_pToolBar is the CPreviewBar that AfxDoPrintPreview sets before creating this window. The view
// owns the toolbar, and the bar keeps a raw pointer to it for resizing. cyBar records the
// toolbar's height for the frame's layout of the bar.
int CPreviewViewEx::OnCreate(CREATESTRUCTA* pCreate)
{
    if (CPreviewView::OnCreate(pCreate) == -1)
        return -1;
    // Without its toolbar the preview still runs: the keys page and close it.
    auto* pBar = dynamic_cast<CPreviewBar*>(m_pToolBar);
    if (pBar == nullptr)
        return 0;
    auto pToolBar = std::make_unique<CMFCPrintPreviewToolBar>();
    if (!pToolBar->Create(pBar, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, kPreviewToolBarId) ||
        !pToolBar->LoadPreviewToolBar()) {
        if (pToolBar->m_hWnd != nullptr)
            pToolBar->DestroyWindow();
        return 0;
    }
    pBar->m_pToolBar = pToolBar.get();
    m_pWndToolBar = std::move(pToolBar);
    if (m_pPreviewState != nullptr)
        m_pPreviewState->cyBar = m_pWndToolBar->CalcFixedLayout(false, true).cy;
    return 0;
}

// The base call may change m_nPages, so the toggle is refreshed afterwards, but only when the
// toolbar window exists.
void CPreviewViewEx::SetCurrentPage(unsigned nPage, bool bClearRatios)
{
    CPreviewView::SetCurrentPage(nPage, bClearRatios);
    if (m_pWndToolBar && m_pWndToolBar->m_hWnd != nullptr)
        m_pWndToolBar->SetNumPagesShown(m_nPages);
}

// Runs on every update pass, keeping the toggle in step even when m_nPages changes elsewhere.
void CPreviewViewEx::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    CPreviewView::OnUpdateNumPageChange(pCmdUI);
    if (m_pWndToolBar && m_pWndToolBar->m_hWnd != nullptr)
        m_pWndToolBar->SetNumPagesShown(m_nPages);
}

// ---- Starting ----

bool AfxDoPrintPreview(UINT nIDResource, CView* pPrintView, const CRuntimeClass* pPreviewViewClass)
{
    // Fails without touching anything if the view has no window, no frame can be found, or the
    // frame is already previewing.
    if (pPrintView == nullptr || pPrintView->m_hWnd == nullptr)
        return false;
    CFrameWnd* pParent = pPrintView->GetParentFrame();
    if (pParent == nullptr)
        pParent = dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
    if (pParent == nullptr || pParent->IsInPreviewMode())
        return false;

    // The frame steps into preview mode: view hidden, the preview's keys in force.
    auto* pState = new CPrintPreviewState;
    // Records the main pane's id, the view to reactivate and the close procedure before preview
    // mode begins.
    pState->nIDMainPane = AFX_IDW_PANE_FIRST;
    pState->pViewActiveOld = pParent->GetActiveView();
    pState->lpfnCloseProc = &AfxPreviewCloseProc;
    pParent->OnSetPreviewMode(true, pState);

    // The bar and the preview in the main pane's place.
    auto* pView = dynamic_cast<CPreviewView*>(pPreviewViewClass != nullptr ? pPreviewViewClass->CreateObject() : nullptr);
    auto* pBar = new CPreviewBar;
    HWND hBar = ::CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nIDResource), pParent->m_hWnd,
                                     &PreviewBarDialogProc, 0);
    // Short-circuits, so the bar is subclassed only when both the view object and the bar window
    // exist.
    bool bBuilt = pView != nullptr && hBar != nullptr && pBar->SubclassWindow(hBar);
    if (bBuilt) {
        ::SetWindowLongPtrA(hBar, GWLP_ID, AFX_IDW_PREVIEW_BAR);
        pState->hWndBar = hBar;
        pView->m_pOrigView = pPrintView;
        pView->m_pPreviewState = pState;
        pView->m_pToolBar = pBar;
        // Kept false during CreateEx so that a failed create leaves the object for the explicit
        // delete below. It is set true afterwards so that closing the window destroys the view.
        pView->m_bDeleteWithWindow = false;
        bBuilt = pView->CreateEx(0, nullptr, nullptr, AFX_WS_DEFAULT_VIEW, RECT{0, 0, 0, 0}, pParent->m_hWnd,
                                 AFX_IDW_PANE_FIRST);
        if (bBuilt)
            pView->m_bDeleteWithWindow = true;
    }
    if (!bBuilt) {
        // Either failed: undo all of it and tell the user.
        if (pBar->m_hWnd != nullptr)
            pBar->DestroyWindow();  // deletes the bar object
        else {
            // A bar window that was never subclassed must be destroyed and its object deleted
            // separately.
            if (hBar != nullptr)
                ::DestroyWindow(hBar);
            delete pBar;
        }
        delete pView;
        // The bar window is already gone, so the state no longer names it when preview mode is
        // left.
        pState->hWndBar = nullptr;
        pParent->OnSetPreviewMode(false, pState);
        delete pState;
        // Focus returns to the frame's active view, if it still has a window.
        if (pParent->GetActiveView() != nullptr && pParent->GetActiveView()->m_hWnd != nullptr)
            ::SetFocus(pParent->GetActiveView()->m_hWnd);
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return false;
    }
    ::ShowWindow(hBar, SW_SHOW);
    // The preview becomes the active view, so commands route to it.
    pParent->SetActiveView(pView);

    // The job on the current printer; none (and Print Setup cancelled) ends the preview quietly.
    if (!pView->SetPrintView(pPrintView)) {
        // OnPreviewClose destroys the view and restores the frame, so pView is not used after it.
        pView->OnPreviewClose();
        return false;
    }
    // The frame is laid out only once the job exists, placing the bar at its recorded height and
    // the view beneath it.
    pParent->RecalcLayout();

    // It opens on page 1.
    pView->SetCurrentPage(1, true);
    ::UpdateWindow(pView->m_hWnd);
    return true;
}

// Starts the styled preview with the standard preview bar dialog and CPreviewViewEx as the view
// class.
bool AFXPrintPreview(CView* pView)
{
    return AfxDoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, pView, RuntimeClassOf<CPreviewViewEx>());
}
