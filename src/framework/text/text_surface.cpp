/*
 * Registers the surface's window class and routes its messages. The window procedure creates a
 * Surface on WM_NCCREATE, keeps it in the window's one extra slot, hands each later message to
 * Surface::Handle and deletes it on WM_NCDESTROY. Handle turns the edit control's messages into
 * the Surface's own selection, scrolling, clipboard, undo and line methods. A bad_alloc from any
 * of them is caught here and reported as EN_ERRSPACE instead of escaping. Two free functions let
 * tests and tools read the text in place after checking the window's class name, and WM_GETOBJECT
 * is answered by a proxy that presents the window as an edit control.
 */
#include "framework/text/text_surface.h"

#include <unknwn.h>

#include <algorithm>
#include <new>

#include "framework/text/text_surface_state.h"

namespace {

// SurfaceOfClass compares against this name through a 32-byte buffer, so a name that does not fit
// there would never match.
constexpr char kClassName[] = "TessaroText";

// Reads slot 0, which cbWndExtra sizes for one pointer. It is null before WM_NCCREATE and after
// WM_NCDESTROY, and meaningless for windows of other classes; callers outside the window procedure
// go through SurfaceOfClass.
text_surface::Surface* SurfaceOf(HWND hWnd)
{
    return reinterpret_cast<text_surface::Surface*>(GetWindowLongPtrA(hWnd, 0));
}

// The system's accessibility proxy for an edit control reads this window through the same
// messages a screen reader would send an edit control. Loaded on first use: oleacc is not
// needed until an assistive tool asks.
LRESULT AccessibleObject(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // Wine has only stubs for the proxy, and a stub ends the process when called: there the
    // system's plain client object answers, as for any window.
    static const bool bProxyMissing =
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    // Only the client object gets the proxy; other object ids go to the default handling.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || bProxyMissing)
        return DefWindowProcA(hWnd, WM_GETOBJECT, wParam, lParam);
    static const GUID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    using CreateProxy = HRESULT(WINAPI*)(HWND, LPCWSTR, LONG, REFIID, void**);
    using Result = LRESULT(WINAPI*)(REFIID, WPARAM, IUnknown*);
    // The module is loaded once per process and kept. A failed load stays null in the static, so
    // later requests return 0 without trying again.
    static HMODULE hOleAcc = LoadLibraryA("oleacc.dll");
    if (hOleAcc == nullptr)
        return 0;
    auto create = reinterpret_cast<CreateProxy>(reinterpret_cast<void*>(GetProcAddress(hOleAcc, "CreateStdAccessibleProxyW")));
    auto result = reinterpret_cast<Result>(reinterpret_cast<void*>(GetProcAddress(hOleAcc, "LresultFromObject")));
    // If either entry point is missing, 0 is returned and no object is offered.
    if (create == nullptr || result == nullptr)
        return 0;
    IUnknown* pProxy = nullptr;
    if (FAILED(create(hWnd, L"EDIT", static_cast<LONG>(OBJID_CLIENT), kIAccessible, reinterpret_cast<void**>(&pProxy))) ||
        pProxy == nullptr)
        return 0;
    // LresultFromObject takes its own reference for the asker, so the reference from creation is
    // released right after, whatever the result.
    const LRESULT answer = result(kIAccessible, wParam, pProxy);
    pProxy->Release();
    return answer;
}

LRESULT CALLBACK TextSurfaceProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The Surface is built before DefWindowProcA handles WM_NCCREATE, so it exists for WM_CREATE
    // and every later message. Returning FALSE when it cannot be allocated makes window creation
    // fail.
    if (msg == WM_NCCREATE) {
        auto* pCreate = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* pSurface = new (std::nothrow) text_surface::Surface(hWnd, *pCreate);
        if (pSurface == nullptr)
            return FALSE;
        SetWindowLongPtrA(hWnd, 0, reinterpret_cast<LONG_PTR>(pSurface));
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
    text_surface::Surface* pSurface = SurfaceOf(hWnd);
    // The slot is cleared before the delete, so a message sent while the Surface is being
    // destroyed finds null and goes to DefWindowProcA.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hWnd, 0, 0);
        delete pSurface;
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
    // Handled before the null check, because the proxy needs only the window handle.
    if (msg == WM_GETOBJECT)
        return AccessibleObject(hWnd, wParam, lParam);
    // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, have no Surface yet.
    if (pSurface == nullptr)
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    // Only bad_alloc is caught; ReplaceRange throws it when the buffer cannot take an edit. Any
    // other exception still leaves the procedure.
    try {
        return pSurface->Handle(msg, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // Never past the window procedure: the text is as it was before the message.
        SendMessageA(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), EN_ERRSPACE),
                     reinterpret_cast<LPARAM>(hWnd));
        // Zero is the answer for any message that failed this way, whatever it would normally
        // return.
        return 0;
    }
}

}  // namespace

const char* TextSurfaceClassName()
{
    // Registration runs once, in a static initializer. A class already registered counts as
    // success, while a failed registration is never retried, so every later call returns nullptr.
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        // CS_GLOBALCLASS lets any module of the process create the class by name.
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = TextSurfaceProc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
        wc.lpszClassName = kClassName;
        return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? kClassName : nullptr;
}

namespace {

text_surface::Surface* SurfaceOfClass(HWND hWnd)
{
    char name[32] = "";
    // Checking the class first keeps the exported readers from taking slot 0 of a foreign window
    // as a Surface pointer.
    if (GetClassNameA(hWnd, name, sizeof(name)) == 0 || lstrcmpA(name, kClassName) != 0)
        return nullptr;
    return SurfaceOf(hWnd);
}

}  // namespace

const char* LockTextSurfaceText(HWND hWnd, std::size_t* pLength)
{
    text_surface::Surface* pSurface = SurfaceOfClass(hWnd);
    if (pSurface == nullptr)
        return nullptr;
    // CString gives nullptr when no byte for the NUL can be had; pLength is then left untouched.
    const char* pText = pSurface->Text().CString();
    if (pText != nullptr && pLength != nullptr)
        *pLength = pSurface->Text().size();
    return pText;
}

bool GetTextSurfaceSpans(HWND hWnd, TextSurfaceSpans& spans)
{
    const text_surface::Surface* pSurface = SurfaceOfClass(hWnd);
    if (pSurface == nullptr)
        return false;
    const core::TextBuffer& text = pSurface->Text();
    // The two runs on either side of the gap, either of which may be empty; they are valid only
    // until the text changes.
    const auto [first, second] = text.Spans(0, text.size());
    spans = {first.data(), first.size(), second.data(), second.size()};
    return true;
}

namespace text_surface {

Surface::Surface(HWND hWnd, const CREATESTRUCTA& create)
    : m_hWnd(hWnd), m_style(static_cast<DWORD>(create.style))
{
    m_lines.Build(m_text);
    // The widths are first measured with no font, and WM_CREATE then sets the font through
    // SetFont.
    m_widths.Measure(nullptr, m_tabStops);
    // A window name that is a resource id is not text and is ignored.
    if (create.lpszName != nullptr && !IS_INTRESOURCE(create.lpszName))
        SetText(create.lpszName);
}

LRESULT Surface::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        SetFont(nullptr, false);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_SETTEXT:
        // A null pointer sets the empty text. FALSE tells the sender the buffer could not be
        // allocated, after SetText has already sent EN_ERRSPACE.
        return SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "") ? TRUE : FALSE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_GETTEXT: {
        // wParam is the buffer size including the NUL, so at most wParam - 1 bytes are copied: a
        // 5-byte text with wParam 4 copies 3 bytes and returns 3. With size 0 nothing is written,
        // not even the NUL.
        if (wParam == 0 || lParam == 0)
            return 0;
        auto* pBuffer = reinterpret_cast<char*>(lParam);
        const auto [first, second] = m_text.Spans(0, std::min<std::size_t>(m_text.size(), wParam - 1));
        std::copy(first.begin(), first.end(), pBuffer);
        std::copy(second.begin(), second.end(), pBuffer + first.size());
        pBuffer[first.size() + second.size()] = '\0';
        return static_cast<LRESULT>(first.size() + second.size());
    }
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_SIZE:
        UpdateFormatRect();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painted with the text, without flicker
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        Paint(hdc, ps.rcPaint);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        m_bFocused = true;
        PlaceCaret();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocused = false;
        // m_bCaretMade ensures DestroyCaret is called only for a caret this surface made.
        if (m_bCaretMade) {
            DestroyCaret();
            m_bCaretMade = false;
        }
        InvalidateRect(m_hWnd, nullptr, FALSE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_STYLECHANGED:
        // Only GWL_STYLE changes are taken, so m_style follows styles set from outside and the
        // layout is redone for them.
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            m_style = reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew;
            LayOut();
        }
        return 0;
    case WM_VSCROLL:
        return OnScroll(SB_VERT, LOWORD(wParam));
    case WM_HSCROLL:
        return OnScroll(SB_HORZ, LOWORD(wParam));
    case WM_MOUSEWHEEL: {
        UINT lines = 3;
        SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        // A positive delta scrolls up: with 3 lines per notch, a delta of 120 gives -3 steps, and
        // 60 gives -180/120 = -1 through integer division. The new top is clamped at 0 below.
        const long steps = -static_cast<short>(HIWORD(wParam)) * static_cast<long>(lines) / WHEEL_DELTA;
        const long top = static_cast<long>(m_topLine) + steps;
        ScrollTo(static_cast<std::size_t>(std::max(0L, top)), m_xOffset);
        return 0;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam));
        return 0;
    case WM_IME_STARTCOMPOSITION:
        m_bComposing = true;
        PlaceComposition();
        return DefWindowProcA(m_hWnd, msg, wParam, lParam);
    case WM_IME_ENDCOMPOSITION:
        m_bComposing = false;
        return DefWindowProcA(m_hWnd, msg, wParam, lParam);
    case WM_IME_CHAR: {
        // A double-byte character arrives whole: lead byte in the high byte.
        const auto code = static_cast<unsigned>(wParam);
        // Values up to 0xFF are single bytes and go the way of typed characters.
        if (code > 0xFF) {
            const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
            if ((m_style & ES_READONLY) == 0)
                ReplaceSelection(std::string_view(pair, 2), true, true);
        } else {
            OnChar(code);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_TIMER:
        // Coordinates are sign-extended through short, so positions left of or above the client
        // area come out negative while the mouse is captured. Timer 1, killed when capture is
        // lost, also goes to OnMouse.
        OnMouse(msg, wParam, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture to anyone ends a drag selection and stops its timer.
        m_bDragging = false;
        KillTimer(m_hWnd, 1);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        // Cut still copies in a read-only surface, but removes the text only when it is editable.
        Copy();
        if ((m_style & ES_READONLY) == 0)
            DeleteSelection();
        return 0;
    case WM_CLEAR:
        if ((m_style & ES_READONLY) == 0)
            DeleteSelection();
        return 0;
    case WM_PASTE:
        if ((m_style & ES_READONLY) == 0)
            Paste();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        Undo();
        // TRUE comes back even when Undo did nothing, for read-only text or an empty history.
        return TRUE;
    case EM_CANUNDO:
        return m_undo.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_undo.Clear();
        return 0;
    case EM_GETSEL: {
        // The pointers get the full offsets. The return value packs each into 16 bits capped at
        // 0xFFFF, so callers past 65535 need the pointers.
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart());
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd());
        return static_cast<LRESULT>(MAKELONG(std::min<std::size_t>(SelStart(), 0xFFFF), std::min<std::size_t>(SelEnd(), 0xFFFF)));
    }
    case EM_SETSEL:
        return OnSetSel(wParam, lParam);
    case EM_REPLACESEL:
        if (lParam != 0)
            ReplaceSelection(reinterpret_cast<const char*>(lParam), wParam != 0, true);
        return 0;
    case EM_GETMODIFY:
        return m_bModified ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_bModified = wParam != 0;
        return 0;
    case EM_LIMITTEXT: {
        // Zero lifts the limit as far as a multi-line control goes.
        m_limit = wParam != 0 ? static_cast<std::size_t>(wParam) : static_cast<std::size_t>(0xFFFFFFFFu);
        return 0;
    }
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_limit);
    case EM_SETREADONLY:
        m_style = wParam != 0 ? (m_style | ES_READONLY) : (m_style & ~static_cast<DWORD>(ES_READONLY));
        // Writing the style back lets GetWindowLong see ES_READONLY. The WM_STYLECHANGED this
        // sends stores m_style again and lays the text out.
        SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(m_style));
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return TRUE;
    case EM_SETTABSTOPS:
        // wParam 0 restores 32; otherwise only the array's first value is used. SetFont with the
        // current font then measures widths again with the new stops.
        if (wParam == 0)
            m_tabStops = 32;
        else if (lParam != 0)
            m_tabStops = *reinterpret_cast<const int*>(lParam);
        SetFont(m_hFont, false);
        return TRUE;
    case EM_FMTLINES:
        // Soft line breaks are never written into the text: the text is the file's bytes.
        return wParam != 0 ? FALSE : TRUE;
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(m_layout.Count());
    case EM_LINEINDEX: {
        // -1 means the caret's line; a line past the last one gives -1.
        const std::size_t line = static_cast<int>(wParam) == -1 ? m_layout.LineOf(m_caret) : wParam;
        return line < m_layout.Count() ? static_cast<LRESULT>(m_layout.Start(line)) : -1;
    }
    case EM_LINELENGTH:
        return OnLineLength(wParam);
    case EM_GETLINE:
        return OnGetLine(wParam, lParam);
    case EM_LINEFROMCHAR: {
        std::size_t index = wParam;
        // -1 means the line of the selection's start, or of the caret when nothing is selected.
        // Offsets past the end are taken as the end, which gives the last line.
        if (static_cast<int>(wParam) == -1)
            index = SelStart() != SelEnd() ? SelStart() : m_caret;
        return static_cast<LRESULT>(m_layout.LineOf(std::min(index, m_text.size())));
    }
    case EM_POSFROMCHAR: {
        // Only characters have a place: the text's end has none.
        if (wParam >= m_text.size())
            return -1;
        const POINT point = PosOf(wParam);
        return static_cast<LRESULT>(MAKELONG(static_cast<short>(point.x), static_cast<short>(point.y)));
    }
    case EM_CHARFROMPOS: {
        // As with EM_GETSEL, the packed answer caps both the offset and the line at 0xFFFF.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const std::size_t offset = OffsetAt(point);
        return static_cast<LRESULT>(MAKELONG(std::min<std::size_t>(offset, 0xFFFF),
                                             std::min<std::size_t>(m_layout.LineOf(offset), 0xFFFF)));
    }
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(m_topLine);
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = m_format;
        return 0;
    case EM_SETMARGINS:
        if ((wParam & EC_LEFTMARGIN) != 0)
            m_leftMargin = LOWORD(lParam) == EC_USEFONTINFO ? m_widths.fontMargin : LOWORD(lParam);
        if ((wParam & EC_RIGHTMARGIN) != 0)
            m_rightMargin = HIWORD(lParam) == EC_USEFONTINFO ? m_widths.fontMargin : HIWORD(lParam);
        UpdateFormatRect();
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(m_leftMargin, m_rightMargin);
    case EM_SCROLLCARET:
        ScrollCaretIntoView();
        return TRUE;
    case EM_LINESCROLL: {
        // lParam counts lines and wParam characters, turned into pixels by the average width:
        // wParam 2 with an average of 7 moves 14 pixels right. Both results are clamped at 0.
        const long top = static_cast<long>(m_topLine) + static_cast<long>(lParam);
        ScrollTo(static_cast<std::size_t>(std::max(0L, top)),
                 std::max(0, m_xOffset + static_cast<int>(wParam) * m_widths.averageWidth));
        return TRUE;
    }
    case EM_SCROLL: {
        const std::size_t before = m_topLine;
        OnScroll(SB_VERT, static_cast<WORD>(wParam));
        // The low word is the line count moved, wrapped into 16 bits, so one line up gives 0xFFFF,
        // which reads as -1.
        return MAKELRESULT(static_cast<WORD>(m_topLine - before), TRUE);
    }
    default:
        return DefWindowProcA(m_hWnd, msg, wParam, lParam);
    }
}

LRESULT Surface::OnSetSel(WPARAM start, LPARAM end)
{
    const std::size_t size = m_text.size();
    if (static_cast<int>(start) == -1) {
        Select(m_caret, m_caret);  // no selection; the caret stays
        return TRUE;
    }
    // Offsets are read as 32-bit values, clamped to the size, and moved back to a character start
    // so no double-byte character is split. Start is the anchor and end the caret, so (10, 4)
    // selects 4..10 with the caret at 4.
    const std::size_t a = std::min<std::size_t>(static_cast<DWORD>(start), size);
    const std::size_t b = static_cast<int>(end) == -1 ? size : std::min<std::size_t>(static_cast<DWORD>(end), size);
    Select(ClampToChar(a), ClampToChar(b));
    return TRUE;
}

LRESULT Surface::OnLineLength(WPARAM index) const
{
    if (static_cast<int>(index) == -1) {
        // The unselected bytes on the lines the selection touches.
        const std::size_t first = m_layout.LineOf(SelStart());
        const std::size_t last = m_layout.LineOf(SelEnd());
        // With lines starting at 0 and 10, the second ending at 18, and a selection 4..13, this
        // gives (4-0)+(18-13)=9.
        return static_cast<LRESULT>((SelStart() - m_layout.Start(first)) +
                                    (m_layout.TextEnd(m_text, m_lines, last) - std::min(SelEnd(), m_layout.TextEnd(m_text, m_lines, last))));
    }
    // Past the end: the last line.
    const std::size_t line = m_layout.LineOf(std::min<std::size_t>(index, m_text.size()));
    return static_cast<LRESULT>(m_layout.TextEnd(m_text, m_lines, line) - m_layout.Start(line));
}

LRESULT Surface::OnGetLine(WPARAM line, LPARAM buffer) const
{
    // A line past the last one copies nothing.
    if (buffer == 0 || line >= m_layout.Count())
        return 0;
    auto* pBuffer = reinterpret_cast<char*>(buffer);
    // The caller puts the buffer's room in its first WORD, which the copy then overwrites. At most
    // that many bytes are copied, and no NUL is added.
    const std::size_t room = *reinterpret_cast<const WORD*>(pBuffer);
    const std::size_t start = m_layout.Start(line);
    const std::size_t length = std::min(room, m_layout.TextEnd(m_text, m_lines, line) - start);
    const auto [first, second] = m_text.Spans(start, length);
    std::copy(first.begin(), first.end(), pBuffer);
    std::copy(second.begin(), second.end(), pBuffer + first.size());
    return static_cast<LRESULT>(length);
}

}  // namespace text_surface
