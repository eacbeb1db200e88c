/*
 * Runs a modal pixel editor over one toolbar button image and writes the result back into the
 * toolbar image lists. The dialog owns the pixel vector and the colour in use; three subclassed
 * child controls (canvas, palette, two swatches) keep a reference to it, read its state while
 * painting, and change it only through SetPixel and SetColour, which invalidate exactly the
 * controls that show the changed state. AfxEditButtonImage decides where the picture comes from
 * and where it goes, AfxRunImageEditor hands a copy to the dialog and copies it back only on OK,
 * and AfxRedrawToolbars makes every bar show the new image.
 */
#include "framework/customize/image_editor_dialog.h"

#include <windowsx.h>
// windowsx.h names a macro after the window wrapper's method.
#undef SubclassWindow

#include <algorithm>
#include <cstdlib>

#include "framework/bars/toolbar.h"
#include "framework/bars/toolbar_button.h"
#include "framework/bars/toolbar_images.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/dialog/dialog.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"

namespace {

// The 16 standard colours, as 0xRRGGBB, in the order paint programs show them.
constexpr uint32_t kStandardColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
// The palette's cells: the 16 colours, then see-through.
constexpr int kPaletteCells = 17;
// Four columns over 17 cells give five rows, the last holding only see-through.
constexpr int kPaletteColumns = 4;
// Alpha 0, so every test of the top byte treats it as see-through.
constexpr uint32_t kSeeThrough = 0;
// The canvas's cells are this many pixels a side at most.
constexpr int kLargestCell = 12;

// Drops the alpha byte and reorders 0xAARRGGBB into GDI's COLORREF.
COLORREF ToColorRef(uint32_t px)
{
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

// See-through shows as a light checker, as image editors show it.
void FillSeeThrough(HDC hdc, const RECT& rect)
{
    FillRect(hdc, &rect, GetSysColorBrush(COLOR_WINDOW));
    HBRUSH hGrey = CreateSolidBrush(RGB(204, 204, 204));
    // The top-left and bottom-right quarters go grey; at least 1 pixel so a tiny box still gets a
    // checker.
    const int half = std::max<int>(1, (rect.right - rect.left) / 2);
    RECT a{rect.left, rect.top, rect.left + half, rect.top + half};
    RECT b{rect.left + half, rect.top + half, rect.right, rect.bottom};
    // Boxes no taller than half their width keep only the plain window colour.
    if (half < rect.bottom - rect.top) {
        FillRect(hdc, &a, hGrey);
        FillRect(hdc, &b, hGrey);
    }
    DeleteObject(hGrey);
}

void FillPixel(HDC hdc, const RECT& rect, uint32_t px)
{
    // Alpha 0 is see-through whatever the colour bytes hold; any other alpha paints fully opaque.
    if ((px >> 24) == 0) {
        FillSeeThrough(hdc, rect);
        return;
    }
    HBRUSH hBrush = CreateSolidBrush(ToColorRef(px));
    FillRect(hdc, &rect, hBrush);
    DeleteObject(hBrush);
}

class CImageEditorDialog;

// The picture, a cell per pixel.
class CCanvas : public CWnd {
public:
    explicit CCanvas(CImageEditorDialog& editor) : m_editor(editor) {}
    // Side of one cell in client pixels; OnInitDialog sets it before the first paint.
    int m_nCell = 8;
    // Keyboard cursor in cells; while dragging it also holds the last cell painted, where the next
    // line starts.
    POINT m_cursor{0, 0};

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Paints the cell under a client point and, while dragging, every cell on the straight line
    // from the last one painted: a quick mouse skips cells between its moves.
    void PaintAt(POINT ptClient, bool bSeeThrough, bool bFromLast);
    CImageEditorDialog& m_editor;
    // True between a button press and its release or loss of capture.
    bool m_bPainting = false;
    // Which button started the drag: the right one paints see-through.
    bool m_bSeeThrough = false;
};

// The colours to choose from.
class CPalette : public CWnd {
public:
    explicit CPalette(CImageEditorDialog& editor) : m_editor(editor) {}

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    RECT CellRect(int nCell) const;
    CImageEditorDialog& m_editor;
};

// A box painted by the dialog: the colour in use or the picture at its real size.
class CSwatch : public CWnd {
public:
    // bPreview picks what the box shows: false the colour in use, true the picture at real size.
    CSwatch(CImageEditorDialog& editor, bool bPreview) : m_editor(editor), m_bPreview(bPreview) {}

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CImageEditorDialog& m_editor;
    bool m_bPreview;
};

class CImageEditorDialog : public CDialog {
public:
    // Takes its own copy of the pixels, so the caller's vector is untouched until OK.
    CImageEditorDialog(HWND hOwner, SIZE size, std::vector<uint32_t> pixels)
        : CDialog(AFX_IDD_IMAGE_EDITOR), m_size(size), m_pixels(std::move(pixels)), m_canvas(*this),
          m_palette(*this), m_current(*this, false), m_preview(*this, true)
    {
        SetOwnerWindow(hOwner);
    }

    SIZE m_size;
    std::vector<uint32_t> m_pixels;
    // 0 to 15 are the standard colours, 16 is see-through.
    int m_nColour = 0;  // a palette cell

    uint32_t Colour() const
    {
        // Opaque alpha is added to the palette colour; cell 16 gives kSeeThrough.
        return m_nColour < 16 ? 0xFF000000u | kStandardColours[m_nColour] : kSeeThrough;
    }
    // No bounds check: callers loop within m_size or pass a clamped cursor.
    uint32_t PixelAt(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_size.cx + x]; }
    void SetPixel(int x, int y, uint32_t px)
    {
        // Out-of-range cells are ignored, so a line may run past the edge without harm.
        if (x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy)
            return;
        uint32_t& cell = m_pixels[static_cast<size_t>(y) * m_size.cx + x];
        // Skipping unchanged cells avoids repainting during a drag over cells already this colour.
        if (cell == px)
            return;
        cell = px;
        // Only the one cell of the canvas is invalidated; the preview shows every pixel so it is
        // redrawn whole.
        RECT rect{x * m_canvas.m_nCell, y * m_canvas.m_nCell, (x + 1) * m_canvas.m_nCell, (y + 1) * m_canvas.m_nCell};
        ::InvalidateRect(m_canvas.m_hWnd, &rect, FALSE);
        ::InvalidateRect(m_preview.m_hWnd, nullptr, FALSE);
    }
    void SetColour(int nCell)
    {
        // Clamping lets keyboard moves pass any neighbour index; e.g. Right from 16 asks for 17
        // and stays on 16.
        m_nColour = std::clamp(nCell, 0, kPaletteCells - 1);
        ::InvalidateRect(m_palette.m_hWnd, nullptr, FALSE);
        ::InvalidateRect(m_current.m_hWnd, nullptr, FALSE);
    }

protected:
    bool OnInitDialog() override
    {
        // Subclassing comes first: the sizing below needs the canvas window handle.
        m_canvas.SubclassWindow(GetDlgItem(m_hWnd, AFX_IDC_EDITOR_CANVAS));
        m_palette.SubclassWindow(GetDlgItem(m_hWnd, AFX_IDC_EDITOR_PALETTE));
        m_current.SubclassWindow(GetDlgItem(m_hWnd, AFX_IDC_EDITOR_CURRENT));
        m_preview.SubclassWindow(GetDlgItem(m_hWnd, AFX_IDC_EDITOR_PREVIEW));
        // The canvas takes whole cells: as large as its room allows, the picture's proportions.
        RECT room{};
        ::GetClientRect(m_canvas.m_hWnd, &room);
        // Whole cells that fit both ways, kept within 2 to 12; e.g. a 200x180 room for a 16x15
        // picture gives min(12, 12) = 12.
        const int cell = std::clamp<int>(std::min(room.right / std::max<LONG>(1, m_size.cx),
                                                  room.bottom / std::max<LONG>(1, m_size.cy)),
                                         2, kLargestCell);
        m_canvas.m_nCell = cell;
        RECT window{};
        ::GetWindowRect(m_canvas.m_hWnd, &window);
        RECT client{};
        ::GetClientRect(m_canvas.m_hWnd, &client);
        // Width lost to the frame on both sides together; the same amount is assumed for the
        // height.
        const int border = (window.right - window.left) - client.right;
        ::SetWindowPos(m_canvas.m_hWnd, nullptr, 0, 0, cell * m_size.cx + border, cell * m_size.cy + border,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CDialog::OnInitDialog();
        return true;  // the focus goes to the canvas, the first control
    }

private:
    CCanvas m_canvas;
    CPalette m_palette;
    CSwatch m_current;
    CSwatch m_preview;
};

void CCanvas::PaintAt(POINT pt, bool bSeeThrough, bool bFromLast)
{
    // Integer division maps a client point to its cell; negative points are rejected below before
    // any use.
    const int x = pt.x / m_nCell;
    const int y = pt.y / m_nCell;
    if (pt.x < 0 || pt.y < 0 || x >= m_editor.m_size.cx || y >= m_editor.m_size.cy)
        return;
    const uint32_t px = bSeeThrough ? kSeeThrough : m_editor.Colour();
    // A press starts a one-cell line at the point itself; a move continues from the last cell
    // painted.
    POINT from = bFromLast ? m_cursor : POINT{x, y};
    // Bresenham's line from the last cell to this one.
    const int dx = std::abs(x - static_cast<int>(from.x));
    // dy is kept negative so one error term balances both axes.
    const int dy = -std::abs(y - static_cast<int>(from.y));
    const int sx = from.x < x ? 1 : -1;
    const int sy = from.y < y ? 1 : -1;
    // E.g. from (0,0) to (3,1): dx 3, dy -1, error 2; the loop paints (0,0), (1,0), (2,1), (3,1).
    int error = dx + dy;
    for (;;) {
        m_editor.SetPixel(from.x, from.y, px);
        if (from.x == x && from.y == y)
            break;
        const int twice = 2 * error;
        // Both steps may happen in one pass, giving a diagonal move.
        if (twice >= dy) {
            error += dy;
            from.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            from.y += sy;
        }
    }
    // The whole canvas is invalidated so the focus frame is erased from the old cell and drawn on
    // the new one.
    if (x != m_cursor.x || y != m_cursor.y) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        m_cursor = POINT{x, y};
    }
}

LRESULT CCanvas::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETDLGCODE:
        // Arrows and characters come to the canvas instead of moving the dialog's focus.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        // WM_PAINT covers the whole client area, so skipping the erase avoids flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        // The face colour fills any room right or below the last whole cell.
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
        HPEN hGrid = CreatePen(PS_SOLID, 1, RGB(224, 224, 224));
        HGDIOBJ oldPen = SelectObject(hdc, hGrid);
        for (int y = 0; y < m_editor.m_size.cy; ++y) {
            for (int x = 0; x < m_editor.m_size.cx; ++x) {
                RECT cell{x * m_nCell, y * m_nCell, (x + 1) * m_nCell, (y + 1) * m_nCell};
                FillPixel(hdc, cell, m_editor.PixelAt(x, y));
            }
        }
        // Thin lines between the cells, so single pixels can be aimed at.
        for (int x = 1; x < m_editor.m_size.cx; ++x) {
            MoveToEx(hdc, x * m_nCell, 0, nullptr);
            LineTo(hdc, x * m_nCell, m_editor.m_size.cy * m_nCell);
        }
        for (int y = 1; y < m_editor.m_size.cy; ++y) {
            MoveToEx(hdc, 0, y * m_nCell, nullptr);
            LineTo(hdc, m_editor.m_size.cx * m_nCell, y * m_nCell);
        }
        SelectObject(hdc, oldPen);
        DeleteObject(hGrid);
        // The cursor frame shows only while the canvas has focus; WM_SETFOCUS and WM_KILLFOCUS
        // repaint to add or remove it.
        if (::GetFocus() == m_hWnd) {
            RECT cursor{m_cursor.x * m_nCell, m_cursor.y * m_nCell, (m_cursor.x + 1) * m_nCell,
                        (m_cursor.y + 1) * m_nCell};
            HBRUSH hInk = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FrameRect(hdc, &cursor, hInk);
            DeleteObject(hInk);
        }
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ::SetFocus(m_hWnd);
        m_bPainting = true;
        m_bSeeThrough = msg == WM_RBUTTONDOWN;
        // Capture keeps moves coming while the mouse is outside; PaintAt ignores points off the
        // picture, so a drag resumes its line from the last cell inside.
        SetCapture(m_hWnd);
        PaintAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, m_bSeeThrough, false);
        return 0;
    case WM_MOUSEMOVE:
        if (m_bPainting)
            PaintAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, m_bSeeThrough, true);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (m_bPainting) {
            m_bPainting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Any loss of capture ends the drag, including the one ReleaseCapture causes.
        m_bPainting = false;
        return 0;
    case WM_KEYDOWN: {
        POINT next = m_cursor;
        switch (wParam) {
        case VK_LEFT: --next.x; break;
        case VK_RIGHT: ++next.x; break;
        case VK_UP: --next.y; break;
        case VK_DOWN: ++next.y; break;
        // Home and End jump along the current row only.
        case VK_HOME: next.x = 0; break;
        case VK_END: next.x = m_editor.m_size.cx - 1; break;
        case VK_SPACE:
            m_editor.SetPixel(m_cursor.x, m_cursor.y, m_editor.Colour());
            return 0;
        case VK_DELETE:
            m_editor.SetPixel(m_cursor.x, m_cursor.y, kSeeThrough);
            return 0;
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
        }
        // Clamping keeps the cursor on the picture; e.g. Left at column 0 leaves it at 0.
        m_cursor.x = std::clamp<LONG>(next.x, 0, m_editor.m_size.cx - 1);
        m_cursor.y = std::clamp<LONG>(next.y, 0, m_editor.m_size.cy - 1);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    }
    case WM_CHAR:
        return 0;  // Space is handled as a key; no beeps for the characters it makes
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

RECT CPalette::CellRect(int nCell) const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Ceiling division: 17 cells over 4 columns gives 5 rows.
    const int rows = (kPaletteCells + kPaletteColumns - 1) / kPaletteColumns;
    const int width = client.right / kPaletteColumns;
    const int height = client.bottom / rows;
    // E.g. cell 16, see-through, is column 0 of row 4.
    const int x = (nCell % kPaletteColumns) * width;
    const int y = (nCell / kPaletteColumns) * height;
    return RECT{x, y, x + width, y + height};
}

LRESULT CPalette::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
        for (int i = 0; i < kPaletteCells; ++i) {
            RECT cell = CellRect(i);
            // Two pixels of face colour between neighbours leave room for the selection mark.
            InflateRect(&cell, -2, -2);
            FillPixel(hdc, cell, i < 16 ? 0xFF000000u | kStandardColours[i] : kSeeThrough);
            FrameRect(hdc, &cell, GetSysColorBrush(COLOR_BTNSHADOW));
            if (i == m_editor.m_nColour) {
                RECT mark = CellRect(i);
                // The mark sits between the cell's frame and its edge, drawn in text colour.
                InflateRect(&mark, -1, -1);
                HBRUSH hInk = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
                FrameRect(hdc, &mark, hInk);
                DeleteObject(hInk);
                if (::GetFocus() == m_hWnd) {
                    RECT focus = CellRect(i);
                    // Focus rectangle around the whole cell of the colour in use.
                    DrawFocusRect(hdc, &focus);
                }
            }
        }
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN: {
        ::SetFocus(m_hWnd);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; i < kPaletteCells; ++i) {
            const RECT cell = CellRect(i);
            // Points in the leftover strip right of or below the grid match no cell and change
            // nothing.
            if (PtInRect(&cell, pt)) {
                m_editor.SetColour(i);
                break;
            }
        }
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT: m_editor.SetColour(m_editor.m_nColour - 1); return 0;
        case VK_RIGHT: m_editor.SetColour(m_editor.m_nColour + 1); return 0;
        // From the first row this goes negative and SetColour clamps it to cell 0.
        case VK_UP: m_editor.SetColour(m_editor.m_nColour - kPaletteColumns); return 0;
        case VK_DOWN:
            // Down is checked here because clamping would move to cell 16 from a column with
            // nothing below.
            if (m_editor.m_nColour + kPaletteColumns < kPaletteCells)
                m_editor.SetColour(m_editor.m_nColour + kPaletteColumns);
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

LRESULT CSwatch::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ERASEBKGND)
        return 1;
    if (msg != WM_PAINT)
        return CWnd::WindowProc(msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (!m_bPreview) {
        FillPixel(hdc, client, m_editor.Colour());
    } else {
        // The picture at its real size on a button's face, as a toolbar shows it.
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
        // Centred in the box; a picture larger than the box gets negative offsets and is clipped
        // by the device context.
        const int left = (client.right - m_editor.m_size.cx) / 2;
        const int top = (client.bottom - m_editor.m_size.cy) / 2;
        for (int y = 0; y < m_editor.m_size.cy; ++y) {
            for (int x = 0; x < m_editor.m_size.cx; ++x) {
                const uint32_t px = m_editor.PixelAt(x, y);
                // See-through pixels are left as the button face, as on a toolbar.
                if ((px >> 24) != 0)
                    ::SetPixel(hdc, left + x, top + y, ToColorRef(px));
            }
        }
    }
    EndPaint(m_hWnd, &ps);
    return 0;
}

}  // namespace

bool AfxRunImageEditor(HWND hOwner, SIZE size, std::vector<uint32_t>& pixels)
{
    // A vector whose length does not match the size is refused before the dialog opens.
    if (size.cx <= 0 || size.cy <= 0 || pixels.size() != static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy))
        return false;
    CImageEditorDialog dialog(hOwner, size, pixels);
    if (dialog.DoModal() != IDOK)
        return false;
    // Only OK replaces the caller's pixels; Cancel or a failed dialog leaves them as they were.
    pixels = dialog.m_pixels;
    return true;
}

std::vector<uint32_t> AfxFitImagePixels(const std::vector<uint32_t>& pixels, SIZE from, SIZE to)
{
    // The result starts all see-through at the target size; negative sizes count as 0.
    std::vector<uint32_t> fitted(static_cast<size_t>(std::max<LONG>(0, to.cx) * std::max<LONG>(0, to.cy)), 0);
    // A picture whose length does not match its size is not copied at all.
    if (pixels.size() != static_cast<size_t>(from.cx) * static_cast<size_t>(from.cy))
        return fitted;
    // Only the overlap is copied, rows and columns both measured from the top left.
    for (int y = 0; y < std::min(from.cy, to.cy); ++y) {
        for (int x = 0; x < std::min(from.cx, to.cx); ++x)
            fitted[static_cast<size_t>(y) * to.cx + x] = pixels[static_cast<size_t>(y) * from.cx + x];
    }
    return fitted;
}

bool AfxCanEditButtonImage(const CMFCToolBarButton& button)
{
    if (button.IsSeparator())
        return false;
    // A button without an image can still get one when user images exist to add it to.
    return button.HasImage() || CMFCCommandCatalogue::Get().GetUserImages() != nullptr;
}

bool AfxEditButtonImage(CMFCToolBar* pBar, int nIndex)
{
    CMFCToolBarButton* pButton = pBar != nullptr ? pBar->GetButton(nIndex) : nullptr;
    if (pButton == nullptr || !AfxCanEditButtonImage(*pButton))
        return false;
    CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    CMFCToolBarImages* pUserImages = catalogue.GetUserImages();
    HWND hOwner = AfxButtonDialogOwner(pBar);

    // A user image is edited where it is, as is a standard image when there are no user images.
    const bool bInPlace = pButton->HasImage() && (pButton->m_bUserImage || pUserImages == nullptr);
    // Otherwise the picture is edited as a new entry of the user images.
    CMFCToolBarImages* pImages = bInPlace ? const_cast<CMFCToolBarImages*>(pButton->GetImageList()) : pUserImages;
    if (pImages == nullptr)
        return false;
    // The editor works at the target list's size, so a standard image is fitted to the user image
    // size.
    const SIZE size = pImages->GetPixelSize();
    std::vector<uint32_t> pixels;
    if (bInPlace) {
        pixels = pImages->GetImagePixels(pButton->m_iImage);
    } else if (pButton->HasImage()) {
        // The standard picture, copied into a new user image once the edit is kept.
        const CMFCToolBarImages* pFrom = pButton->GetImageList();
        pixels = AfxFitImagePixels(pFrom->GetImagePixels(pButton->m_iImage), pFrom->GetPixelSize(), size);
    } else {
        // No image yet: the editor starts from an all see-through picture.
        pixels.assign(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), 0);
    }
    if (!AfxRunImageEditor(hOwner, size, pixels))
        return false;
    if (bInPlace) {
        if (!pImages->SetImagePixels(pButton->m_iImage, pixels))
            return false;
    } else {
        // A negative index means the image could not be added and the button keeps its old image.
        const int added = pImages->AddImage(pixels);
        if (added < 0)
            return false;
        // The button now points at its own new user image.
        pButton->m_iImage = added;
        pButton->m_bUserImage = true;
        pButton->m_bImage = true;
    }
    // Redraws every bar, since another bar may show the same image.
    pBar->OnContentsChanged();
    AfxRedrawToolbars();
    return true;
}

HWND AfxButtonDialogOwner(const CMFCToolBar* pBar)
{
    if (CMFCToolBarsCustomizeDialog* pCustomize = CMFCToolBarsCustomizeDialog::GetActive()) {
        // A click on the bar has just brought the main window over it: it comes back on top,
        // through the topmost band and back (the one move that works on every platform we run on).
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        // Making the window topmost and then not topmost raises it above the others without
        // activating it or changing its place.
        SetWindowPos(pCustomize->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
        SetWindowPos(pCustomize->m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
        return pCustomize->m_hWnd;
    }
    CFrameWnd* pFrame = pBar != nullptr ? pBar->GetTopLevelFrame() : nullptr;
    // Without a dialog or a bar the owner is null.
    return pFrame != nullptr ? pFrame->m_hWnd : nullptr;
}

void AfxRedrawToolbars()
{
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars()) {
        // Bars whose window is not created are skipped.
        if (pBar->m_hWnd != nullptr)
            ::InvalidateRect(pBar->m_hWnd, nullptr, TRUE);
    }
}
