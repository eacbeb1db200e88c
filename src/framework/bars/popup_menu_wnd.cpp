/*
 * The window of one open menu level. Layout measures each item of an HMENU whose item data points
 * to menu-item buttons and stacks their rectangles, and Paint draws them through the visual
 * manager into an off-screen bitmap. ShowAt places the window and may animate its opening (fade,
 * unfold or slide) from a timer; once that ends, two strips copied from the screen and darkened
 * form its shadow. Mouse messages, in screen coordinates, and timers other than its own go to the
 * m_onMouse and m_onTimer callbacks, and the window never takes activation. Destroyed objects
 * leave their window hidden in a process-wide spare list, which Create takes again for a menu with
 * the same owner.
 */
#include "framework/bars/popup_menu_wnd.h"

#include <algorithm>

#include "framework/bars/menu_item_button.h"
#include "framework/bars/popup_menu.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"

namespace {

constexpr const char* kShadowClassName = "AfxPopupMenuShadow";
// WindowProc handles this timer and kShadowTimer itself, so callers' own timers passed on through
// m_onTimer must use other ids.
constexpr UINT_PTR kAnimationTimer = 0xE1A0;
// The shadow follows once the menu is painted, so it never holds the menu back.
constexpr UINT_PTR kShadowTimer = 0xE1A3;
// Ten milliseconds lets the paint the move or show triggered reach the screen before ShowShadow
// copies it.
constexpr UINT kShadowDelayMs = 10;
// Menu windows closed are kept hidden for the next menu: making a window costs more than
// showing one again.
constexpr std::size_t kSpareWindows = 4;
// One list for the whole process: the destructor adds hidden windows, Create takes them out or
// drops entries that are no longer ours.
std::vector<HWND>& SpareWindows()
{
    static std::vector<HWND> spare;
    return spare;
}
// With kAnimationMs at 150, an opening takes about ten timer steps, but StepAnimation goes by
// elapsed time, so late timers only mean fewer frames.
constexpr UINT kAnimationStepMs = 15;
// The whole opening animation: short enough never to keep the user waiting.
constexpr DWORD kAnimationMs = 150;
// The shadow's width in pixels and the length of its fade ramp both across the strip and at its
// ends.
constexpr int kShadowDepth = 4;
constexpr int kEmptyMenuWidth = 100;
constexpr int kEmptyMenuPadY = 6;
// The darkest the shadow makes what lies under it, in 256ths.
constexpr int kShadowStrength = 110;
// Not in every mingw header set: the window is never activated by a click.
constexpr DWORD kExNoActivate = 0x08000000L;
// Asks a menu window for its menu handle.
constexpr UINT kGetMenuHandle = 0x01E1;

// The shadow window never activates and reports HTTRANSPARENT, so clicks on it go to whatever lies
// beneath. It paints the bitmap kept in GWLP_USERDATA and owns it, deleting it on WM_NCDESTROY.
LRESULT CALLBACK ShadowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        // The bitmap was captured once, when the strip was made; the strip does not follow later
        // changes beneath it.
        auto hBitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (hBitmap != nullptr) {
            HDC hdcMem = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(hdcMem, hBitmap);
            RECT client{};
            GetClientRect(hWnd, &client);
            BitBlt(hdc, 0, 0, client.right, client.bottom, hdcMem, 0, 0, SRCCOPY);
            SelectObject(hdcMem, old);
            DeleteDC(hdcMem);
        }
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        // The strip's bitmap is freed here, with the window, so HideShadow only needs to destroy
        // the window.
        if (auto hBitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)))
            DeleteObject(hBitmap);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Both classes are registered once per process, sharing CS_SAVEBITS.
void RegisterClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_SAVEBITS;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Create swaps in CPopupMenuWnd::WindowProc after CreateWindowExA, so messages sent during
    // creation reach only DefWindowProcA.
    wc.lpfnWndProc = DefWindowProcA;  // replaced with the menu's own at creation
    wc.lpszClassName = CPopupMenuWnd::kClassName;
    RegisterClassExA(&wc);
    wc.lpfnWndProc = &ShadowProc;
    wc.lpszClassName = kShadowClassName;
    RegisterClassExA(&wc);
}

// How dark the shadow is at a strip's pixel: fading out from the menu's edge (across) and in at
// the strip's ends (along), so the corners are soft.
int ShadowAlpha(int across, int along, int length)
{
    // Worked values with depth 4 and strength 110: next to the menu, mid-strip (across 0, ends 4)
    // gives 110*16*4/64 = 110; at the outer pixel (fadeAcross 1) it gives 110*1*4/64 = 6; at a
    // strip end next to the menu (ends 1) it gives 110*16*1/64 = 27.
    const int fadeAcross = kShadowDepth - across;  // kShadowDepth next to the menu, 1 at the outside
    const int fadeIn = std::min(along + 1, kShadowDepth);
    const int fadeOut = std::min(length - along, kShadowDepth);
    const int ends = std::min(fadeIn, fadeOut);
    return kShadowStrength * fadeAcross * fadeAcross * ends / (kShadowDepth * kShadowDepth * kShadowDepth);
}

// A strip of shadow: what the screen shows there now, darkened, in a window of its own.
HWND MakeShadowStrip(HWND hWndOwner, const RECT& strip, bool bVertical)
{
    const int width = strip.right - strip.left;
    const int height = strip.bottom - strip.top;
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so pixel row y is screen row strip.top + y.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HDC hdcScreen = GetDC(nullptr);
    HBITMAP hBitmap = CreateDIBSection(hdcScreen, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr) {
        ReleaseDC(nullptr, hdcScreen);
        return nullptr;
    }
    HDC hdcMem = CreateCompatibleDC(hdcScreen);
    HGDIOBJ old = SelectObject(hdcMem, hBitmap);
    // The strip starts as a copy of the screen under it; GdiFlush makes sure the blit has finished
    // before the pixels are changed directly.
    BitBlt(hdcMem, 0, 0, width, height, hdcScreen, strip.left, strip.top, SRCCOPY);
    GdiFlush();
    auto* pPixels = static_cast<BYTE*>(pBits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For the right strip x runs across and y along it; for the bottom strip it is the
            // other way round.
            const int alpha = bVertical ? ShadowAlpha(x, y, height) : ShadowAlpha(y, x, width);
            // Four bytes per pixel with rows of exactly width*4 bytes; only the first three (blue,
            // green, red) are darkened.
            BYTE* pPixel = pPixels + (static_cast<size_t>(y) * width + x) * 4;
            for (int c = 0; c < 3; ++c)
                pPixel[c] = static_cast<BYTE>(pPixel[c] * (256 - alpha) / 256);
        }
    }
    SelectObject(hdcMem, old);
    DeleteDC(hdcMem);
    ReleaseDC(nullptr, hdcScreen);

    // The menu window owns its shadow strips, so they go when it is destroyed.
    HWND hWnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | kExNoActivate, kShadowClassName, "", WS_POPUP,
                                strip.left, strip.top, width, height, hWndOwner, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
    if (hWnd == nullptr) {
        DeleteObject(hBitmap);
        return nullptr;
    }
    // From here the window owns the bitmap.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hBitmap));
    SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return hWnd;
}

}  // namespace

core::ScreenRect AfxScreenRect(const RECT& rect)
{
    return core::ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

// The work area of the monitor nearest pt; when GetMonitorInfoA fails, the primary work area from
// SystemParametersInfoA is used.
core::ScreenRect AfxWorkAreaAt(POINT pt)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info))
        return AfxScreenRect(info.rcWork);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return AfxScreenRect(work);
}

CPopupMenuWnd::CPopupMenuWnd(HMENU hMenu, HWND hWndOwner) : m_hMenu(hMenu), m_hWndOwner(hWndOwner) {}

// Unbinds the window from this object and either destroys it or, while fewer than kSpareWindows
// are kept, hides it for reuse.
CPopupMenuWnd::~CPopupMenuWnd()
{
    HideShadow();
    if (m_hWnd == nullptr || !IsWindow(m_hWnd))
        return;
    KillTimer(m_hWnd, kAnimationTimer);
    KillTimer(m_hWnd, kShadowTimer);
    // Clearing the pointer first means any later message to a spare window finds no object and
    // goes to DefWindowProcA instead of a deleted CPopupMenuWnd.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    std::vector<HWND>& spare = SpareWindows();
    if (spare.size() >= kSpareWindows) {
        DestroyWindow(m_hWnd);
        return;
    }
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A fade cut short leaves WS_EX_LAYERED on at low alpha; clearing it keeps the next use from
    // starting invisible.
    SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    spare.push_back(m_hWnd);
}

// Layout runs first because a new window is made at m_size. The spare scan drops handles that are
// gone or now run another window procedure, and takes the first spare with the same owner. Returns
// false only when a new window cannot be made.
bool CPopupMenuWnd::Create()
{
    RegisterClasses();
    Layout();
    // A spare window of the same owner, still there (its owner may have gone, and it with it).
    std::vector<HWND>& spare = SpareWindows();
    for (auto it = spare.begin(); it != spare.end();) {
        const HWND hWnd = *it;
        const bool bOurs = IsWindow(hWnd) && GetWindowLongPtrA(hWnd, GWLP_WNDPROC) ==
                                                 reinterpret_cast<LONG_PTR>(&CPopupMenuWnd::WindowProc);
        if (!bOurs) {
            it = spare.erase(it);
            continue;
        }
        // Checking m_hWnd takes only one spare, while the loop goes on pruning dead entries.
        if (GetWindow(hWnd, GW_OWNER) == m_hWndOwner && m_hWnd == nullptr) {
            m_hWnd = hWnd;
            it = spare.erase(it);
            continue;
        }
        ++it;
    }
    if (m_hWnd == nullptr) {
        m_hWnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | kExNoActivate, kClassName, "", WS_POPUP, 0, 0,
                                 m_size.cx, m_size.cy, m_hWndOwner, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (m_hWnd == nullptr)
            return false;
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CPopupMenuWnd::WindowProc));
    }
    // Binds the window to this object; the destructor clears it again, so the object must not go
    // away without it.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

// Puts another menu in the same window: the selection is cleared, the items are measured again and
// the window resized. The shadow would no longer fit the new size, so it is removed; it returns
// only when ShowAt or the animation shows it again.
void CPopupMenuWnd::SetMenu(HMENU hMenu)
{
    m_hMenu = hMenu;
    m_iSelected = -1;
    Layout();
    if (m_hWnd != nullptr) {
        HideShadow();
        SetWindowPos(m_hWnd, nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

// Items are measured with the regular font on a screen DC and stacked from kBorder down, all then
// widened to the widest. An item without data still takes a zero-height slot, so indexes stay menu
// positions. Example: heights 20 and 22 give rects kBorder..kBorder+20 and kBorder+20..kBorder+42,
// and a height of 42 + 2*kBorder.
void CPopupMenuWnd::Layout()
{
    m_items.clear();
    m_itemRects.clear();
    const int count = m_hMenu != nullptr ? GetMenuItemCount(m_hMenu) : 0;
    HDC hdc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(hdc, GetGlobalData().fontRegular);
    int width = 0;
    int y = kBorder;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        GetMenuItemInfoA(m_hMenu, static_cast<UINT>(i), TRUE, &info);
        auto* pItem = reinterpret_cast<CMFCToolBarMenuItem*>(info.dwItemData);
        SIZE size{0, 0};
        if (pItem != nullptr)
            size = pItem->MeasureMenuItem(hdc);
        m_items.push_back(pItem);
        m_itemRects.push_back(RECT{kBorder, y, 0, y + size.cy});
        width = std::max(width, static_cast<int>(size.cx));
        y += size.cy;
    }
    SelectObject(hdc, oldFont);
    ReleaseDC(nullptr, hdc);
    // A menu with no items yet (a new one being edited) still shows a place to drop into.
    if (count == 0) {
        width = kEmptyMenuWidth;
        y += GetGlobalData().nTextHeight + kEmptyMenuPadY;
    }
    for (RECT& rect : m_itemRects)
        rect.right = kBorder + width;
    m_size = SIZE{width + 2 * kBorder, y + kBorder};
}

// The line marks the insertion point above item nIndex; nIndex at or past the count puts it under
// the last item, and a negative index hides it. The window is repainted at once so the line
// follows a drag.
void CPopupMenuWnd::SetDropLine(int nIndex)
{
    if (nIndex == m_nDropLine)
        return;
    m_nDropLine = nIndex;
    if (m_hWnd != nullptr) {
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
    }
}

CMFCToolBarMenuItem* CPopupMenuWnd::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_items[static_cast<size_t>(nIndex)] : nullptr;
}

// GetMenuState gives -1 for a bad position; that reads here as an enabled, unchecked item.
UINT CPopupMenuWnd::GetItemState(int nIndex) const
{
    const UINT state = GetMenuState(m_hMenu, static_cast<UINT>(nIndex), MF_BYPOSITION);
    return state == static_cast<UINT>(-1) ? 0 : state;
}

// An item without data counts as a separator, the same as a real one.
std::vector<core::MenuItemKind> CPopupMenuWnd::GetItemKinds() const
{
    std::vector<core::MenuItemKind> kinds;
    for (const CMFCToolBarMenuItem* pItem : m_items) {
        core::MenuItemKind kind;
        kind.separator = pItem == nullptr || pItem->IsSeparator();
        if (pItem != nullptr)
            kind.mnemonic = MenuMnemonic(pItem->m_strText);
        kinds.push_back(kind);
    }
    return kinds;
}

bool CPopupMenuWnd::Contains(POINT ptScreen) const
{
    const RECT rect = GetScreenRect();
    return PtInRect(&rect, ptScreen) != FALSE;
}

// Containment uses m_pt, the position ShowAt recorded; points over the border or below the items
// give -1.
int CPopupMenuWnd::HitTest(POINT ptScreen) const
{
    if (m_hWnd == nullptr || !Contains(ptScreen))
        return -1;
    POINT pt = ptScreen;
    ScreenToClient(m_hWnd, &pt);
    for (int i = 0; i < GetCount(); ++i) {
        if (PtInRect(&m_itemRects[static_cast<size_t>(i)], pt))
            return i;
    }
    return -1;
}

RECT CPopupMenuWnd::GetItemScreenRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return RECT{};
    RECT rect = m_itemRects[static_cast<size_t>(nIndex)];
    OffsetRect(&rect, m_pt.x, m_pt.y);
    return rect;
}

// Always the full laid-out size, even while the opening animation is still growing the window.
RECT CPopupMenuWnd::GetScreenRect() const
{
    return RECT{m_pt.x, m_pt.y, m_pt.x + m_size.cx, m_pt.y + m_size.cy};
}

// Only the old and new items are invalidated; they are redrawn at the next WM_PAINT.
void CPopupMenuWnd::SetSelected(int nIndex)
{
    if (nIndex == m_iSelected)
        return;
    if (m_hWnd != nullptr) {
        if (m_iSelected >= 0 && m_iSelected < GetCount())
            InvalidateRect(m_hWnd, &m_itemRects[static_cast<size_t>(m_iSelected)], FALSE);
        if (nIndex >= 0 && nIndex < GetCount())
            InvalidateRect(m_hWnd, &m_itemRects[static_cast<size_t>(nIndex)], FALSE);
    }
    m_iSelected = nIndex;
}

void CPopupMenuWnd::SetNoAccelPrefix(bool bNoAccel)
{
    if (bNoAccel == m_bNoAccelPrefix)
        return;
    m_bNoAccelPrefix = bNoAccel;
    if (m_hWnd != nullptr)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

// A visible window is only moved, without animation, and its shadow rebuilt after kShadowDelayMs.
// A hidden one starts its opening: Fade at full size and alpha 0, Unfold from 1x1, Slide at full
// width and 1 pixel high; with no animation the shadow follows the first paint.
void CPopupMenuWnd::ShowAt(POINT pt, core::MenuAnimation animation, bool bShadow)
{
    m_pt = pt;
    m_bShadow = bShadow;
    if (IsWindowVisible(m_hWnd)) {
        HideShadow();
        SetWindowPos(m_hWnd, HWND_TOPMOST, pt.x, pt.y, m_size.cx, m_size.cy, SWP_NOACTIVATE);
        // The shadow shows what lies under it: it waits until what the move uncovered is drawn.
        if (m_bShadow)
            SetTimer(m_hWnd, kShadowTimer, kShadowDelayMs, nullptr);
        return;
    }
    m_animation = animation;
    // Progress 1.0 means fully open; StepAnimation raises it from 0.0 to 1.0.
    m_progress = animation == core::MenuAnimation::None ? 1.0 : 0.0;
    SIZE first = m_size;
    if (animation == core::MenuAnimation::Fade) {
        SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(m_hWnd, 0, 0, LWA_ALPHA);
    } else if (animation == core::MenuAnimation::Unfold) {
        first = SIZE{1, 1};
    } else if (animation == core::MenuAnimation::Slide) {
        first.cy = 1;
    }
    SetWindowPos(m_hWnd, HWND_TOPMOST, pt.x, pt.y, first.cx, first.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (m_progress < 1.0) {
        m_animationStart = GetTickCount();
        SetTimer(m_hWnd, kAnimationTimer, kAnimationStepMs, nullptr);
    } else if (m_bShadow) {
        SetTimer(m_hWnd, kShadowTimer, kShadowDelayMs, nullptr);
    }
    // Paints the first frame now, not at the next pass of the message loop.
    UpdateWindow(m_hWnd);
}

// Progress comes from elapsed time: 75 ms in gives 0.5, so an unfolding 200x300 menu is 100x150.
// At 1.0 the timer stops, a faded window is ordinary again and the shadow is made.
void CPopupMenuWnd::StepAnimation()
{
    const DWORD elapsed = GetTickCount() - m_animationStart;
    m_progress = std::min(1.0, static_cast<double>(elapsed) / kAnimationMs);
    // At least one pixel, so the window never collapses to an empty size at the start.
    const auto part = [this](LONG full) { return std::max<LONG>(1, static_cast<LONG>(full * m_progress)); };
    switch (m_animation) {
    case core::MenuAnimation::Fade:
        SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(255 * m_progress), LWA_ALPHA);
        break;
    case core::MenuAnimation::Unfold:
        SetWindowPos(m_hWnd, nullptr, 0, 0, part(m_size.cx), part(m_size.cy),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case core::MenuAnimation::Slide:
        SetWindowPos(m_hWnd, nullptr, 0, 0, m_size.cx, part(m_size.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    default:
        break;
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
    if (m_progress >= 1.0) {
        KillTimer(m_hWnd, kAnimationTimer);
        if (m_animation == core::MenuAnimation::Fade) {
            // Done fading: an ordinary window again.
            SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        }
        // Back to None so OnPaint stops shifting the picture for a slide.
        m_animation = core::MenuAnimation::None;
        if (m_bShadow)
            ShowShadow();
    }
    UpdateWindow(m_hWnd);
}

// The right strip starts kShadowDepth below the top and the bottom strip kShadowDepth right of the
// left edge, so the shadow falls down and to the right. The strips copy the screen as it is now,
// which is why they wait for the menu to be painted.
void CPopupMenuWnd::ShowShadow()
{
    HideShadow();
    const RECT menu = GetScreenRect();
    m_hShadows[0] = MakeShadowStrip(m_hWnd, RECT{menu.right, menu.top + kShadowDepth, menu.right + kShadowDepth,
                                                 menu.bottom + kShadowDepth},
                                    true);
    m_hShadows[1] = MakeShadowStrip(m_hWnd, RECT{menu.left + kShadowDepth, menu.bottom, menu.right, menu.bottom +
                                                 kShadowDepth},
                                    false);
    for (HWND hShadow : m_hShadows) {
        if (hShadow != nullptr)
            UpdateWindow(hShadow);
    }
}

// Destroying a strip frees its bitmap too, in ShadowProc.
void CPopupMenuWnd::HideShadow()
{
    for (HWND& hShadow : m_hShadows) {
        if (hShadow != nullptr)
            DestroyWindow(hShadow);
        hShadow = nullptr;
    }
}

// Drawn back to front: background, image margin, the items the clip touches, the drop line, then
// the border over everything.
void CPopupMenuWnd::Paint(HDC hdc, const RECT& clip)
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    const RECT all{0, 0, m_size.cx, m_size.cy};
    pStyle->OnFillPopupMenuBackground(hdc, all);
    // The image column runs from border to border, past the first and last items.
    const RECT inside{kBorder, kBorder, m_size.cx - kBorder, m_size.cy - kBorder};
    pStyle->OnDrawPopupMenuImageMargin(
        hdc, RECT{inside.left, inside.top, inside.left + pStyle->GetMenuImageMargin(), inside.bottom});
    HGDIOBJ oldFont = SelectObject(hdc, GetGlobalData().fontRegular);
    for (int i = 0; i < GetCount(); ++i) {
        const RECT& rect = m_itemRects[static_cast<size_t>(i)];
        RECT common{};
        const CMFCToolBarMenuItem* pItem = m_items[static_cast<size_t>(i)];
        if (pItem == nullptr || !IntersectRect(&common, &rect, &clip))
            continue;
        // States are read from the menu at each paint, so checks and greyed items follow the menu
        // handle, not the item objects.
        const UINT state = GetItemState(i);
        CMFCToolBarMenuItem::DrawState look;
        look.highlighted = i == m_iSelected;
        look.disabled = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        look.checked = (state & MF_CHECKED) != 0;
        look.noAccelPrefix = m_bNoAccelPrefix;
        pItem->DrawMenuItem(hdc, rect, look);
    }
    SelectObject(hdc, oldFont);
    if (m_nDropLine >= 0)
        PaintDropLine(hdc);
    pStyle->OnDrawPopupMenuBorder(hdc, all);
}

// The line goes at the top of item m_nDropLine, at the bottom of the last item when the index is
// past the end, or at kBorder when the menu is empty. Clamping keeps the two-pixel stem, y-1 to
// y+1, inside the border.
void CPopupMenuWnd::PaintDropLine(HDC hdc) const
{
    int y = kBorder;
    if (m_nDropLine < GetCount())
        y = m_itemRects[static_cast<size_t>(m_nDropLine)].top;
    else if (!m_itemRects.empty())
        y = m_itemRects.back().bottom;
    y = std::clamp(y, kBorder + 1, static_cast<int>(m_size.cy) - kBorder - 1);
    // A line across the menu, two pixels thick, with short serifs at both ends.
    HBRUSH hBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
    const int left = kBorder + 1;
    const int right = m_size.cx - kBorder - 1;
    const RECT stem{left, y - 1, right, y + 1};
    const RECT start{left, y - 3, left + 2, y + 3};
    const RECT end{right - 2, y - 3, right, y + 3};
    FillRect(hdc, &stem, hBrush);
    FillRect(hdc, &start, hBrush);
    FillRect(hdc, &end, hBrush);
    DeleteObject(hBrush);
}

// Paints into a bitmap of the full menu and copies the damaged part. While sliding, the copy is
// shifted: with a menu 200 high and a client 50 high, offsetY is 150, so client rows 0..50 show
// menu rows 150..200.
void CPopupMenuWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // While sliding open, the menu's lower part shows first, coming down from the top.
    const int offsetY = m_animation == core::MenuAnimation::Slide ? m_size.cy - client.bottom : 0;
    RECT clip = ps.rcPaint;
    OffsetRect(&clip, 0, offsetY);
    HDC hdcMem = CreateCompatibleDC(hdc);
    HBITMAP hBitmap = CreateCompatibleBitmap(hdc, m_size.cx, m_size.cy);
    HGDIOBJ old = SelectObject(hdcMem, hBitmap);
    Paint(hdcMem, clip);
    BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top,
           hdcMem, ps.rcPaint.left, ps.rcPaint.top + offsetY, SRCCOPY);
    SelectObject(hdcMem, old);
    DeleteObject(hBitmap);
    DeleteDC(hdcMem);
    EndPaint(m_hWnd, &ps);
}

// Spare windows have no object bound, so their messages fall through to DefWindowProcA.
LRESULT CALLBACK CPopupMenuWnd::WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* pWnd = reinterpret_cast<CPopupMenuWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (pWnd == nullptr)
            break;
        pWnd->OnPaint();
        return 0;
    case WM_TIMER:
        if (pWnd == nullptr)
            break;
        if (wParam == kAnimationTimer) {
            pWnd->StepAnimation();
        } else if (wParam == kShadowTimer) {
            KillTimer(hWnd, kShadowTimer);
            if (pWnd->m_bShadow)
                pWnd->ShowShadow();
        } else if (pWnd->m_onTimer) {
            pWnd->m_onTimer(wParam);
        }
        return 0;
    case kGetMenuHandle:
        return pWnd != nullptr ? reinterpret_cast<LRESULT>(pWnd->m_hMenu) : 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
        if (pWnd != nullptr && pWnd->m_onMouse) {
            // The casts to short keep negative client coordinates negative before the point is
            // made a screen point.
            POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(hWnd, &pt);
            pWnd->m_onMouse(msg, pt);
            // Mouse messages taken by the callback stop here and never reach DefWindowProcA.
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
