// Keys and the mouse on a surface, as on an edit control: arrows, words, lines and pages, each
// with Shift to select; typing, Backspace and Delete; clicking, dragging and double-clicking.
#include <algorithm>

#include "framework/text/text_surface_state.h"

namespace text_surface {

namespace {

enum class ByteKind { space, lineBreak, word };

ByteKind KindOf(char c)
{
    if (c == ' ' || c == '\t')
        return ByteKind::space;
    if (c == '\r' || c == '\n')
        return ByteKind::lineBreak;
    return ByteKind::word;
}

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

}  // namespace

std::size_t Surface::CharLeft(std::size_t offset) const
{
    if (offset == 0)
        return 0;
    // A line break is one step, whatever bytes it is made of.
    const std::size_t hard = m_lines.LineOf(offset);
    if (offset == m_lines.Start(hard) && hard > 0)
        return m_lines.TextEnd(m_text, hard - 1);
    return core::PreviousCharStart(m_text, m_widths, offset);
}

std::size_t Surface::CharRight(std::size_t offset) const
{
    if (offset >= m_text.size())
        return m_text.size();
    const std::size_t hard = m_lines.LineOf(offset);
    if (offset >= m_lines.TextEnd(m_text, hard) && hard + 1 < m_lines.Count())
        return m_lines.Start(hard + 1);
    return core::NextCharEnd(m_text, m_widths, offset);
}

std::size_t Surface::WordRight(std::size_t offset) const
{
    const std::size_t size = m_text.size();
    if (offset < size && KindOf(m_text.at(offset)) == ByteKind::lineBreak)
        return CharRight(offset);
    while (offset < size && KindOf(m_text.at(offset)) == ByteKind::word)
        ++offset;
    while (offset < size && KindOf(m_text.at(offset)) == ByteKind::space)
        ++offset;
    return offset;
}

std::size_t Surface::WordLeft(std::size_t offset) const
{
    if (offset > 0 && KindOf(m_text.at(offset - 1)) == ByteKind::lineBreak)
        return CharLeft(offset);
    while (offset > 0 && KindOf(m_text.at(offset - 1)) == ByteKind::space)
        --offset;
    while (offset > 0 && KindOf(m_text.at(offset - 1)) == ByteKind::word)
        --offset;
    return offset;
}

std::size_t Surface::LineUpDown(std::size_t offset, long lines) const
{
    // From the caret's own x, as the edit control does: no column is remembered across a short line.
    const std::size_t line = m_layout.LineOf(offset);
    const int x = core::XOf(m_text, m_widths, m_layout.Start(line), offset);
    const long target = std::clamp(static_cast<long>(line) + lines, 0L, static_cast<long>(m_layout.Count()) - 1);
    const auto t = static_cast<std::size_t>(target);
    return core::OffsetAtX(m_text, m_widths, m_layout.Start(t), m_layout.TextEnd(m_text, m_lines, t), x);
}

void Surface::MoveCaret(std::size_t offset, bool bExtend)
{
    Select(bExtend ? m_anchor : offset, offset);
    ScrollCaretIntoView();
}

void Surface::OnKeyDown(UINT key)
{
    const bool bShift = KeyDown(VK_SHIFT);
    const bool bCtrl = KeyDown(VK_CONTROL);
    const bool bSelection = SelStart() != SelEnd();
    const std::size_t line = m_layout.LineOf(m_caret);
    switch (key) {
    // Without Shift a selection goes and the caret moves on from where it was, as in the edit
    // control: a selection does not collapse to one of its ends first.
    case VK_LEFT:
        MoveCaret(bCtrl ? WordLeft(m_caret) : CharLeft(m_caret), bShift);
        break;
    case VK_RIGHT:
        MoveCaret(bCtrl ? WordRight(m_caret) : CharRight(m_caret), bShift);
        break;
    case VK_UP:
        MoveCaret(LineUpDown(m_caret, -1), bShift);
        break;
    case VK_DOWN:
        MoveCaret(LineUpDown(m_caret, 1), bShift);
        break;
    case VK_HOME:
        MoveCaret(bCtrl ? 0 : m_layout.Start(line), bShift);
        break;
    case VK_END:
        MoveCaret(bCtrl ? m_text.size() : m_layout.TextEnd(m_text, m_lines, line), bShift);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // The caret goes to the character a page's height above or below it, and the text
        // scrolls only as far as it takes to show it there, as in the edit control.
        const POINT at = PosOf(m_caret);
        const long height = m_format.bottom - m_format.top;
        MoveCaret(OffsetAt(POINT{at.x, key == VK_PRIOR ? at.y - height : at.y + height}), bShift);
        break;
    }
    case VK_DELETE:
        if (m_style & ES_READONLY)
            break;
        if (bShift) {
            Copy();
            DeleteSelection();
        } else {
            if (!bSelection)
                Select(m_caret, CharRight(m_caret));
            DeleteSelection();
        }
        break;
    case VK_INSERT:
        if (bCtrl)
            Copy();
        else if (bShift && (m_style & ES_READONLY) == 0)
            Paste();
        break;
    default:
        break;
    }
}

void Surface::OnChar(UINT ch)
{
    const auto c = static_cast<unsigned char>(ch);
    if (m_pendingLead != 0) {
        const char pair[2] = {static_cast<char>(m_pendingLead), static_cast<char>(c)};
        m_pendingLead = 0;
        if ((m_style & ES_READONLY) == 0)
            ReplaceSelection(std::string_view(pair, 2), true, true);
        return;
    }
    switch (c) {
    case 0x01:  // Ctrl+A
        Select(0, m_text.size());
        return;
    case 0x03:  // Ctrl+C
        Copy();
        return;
    case 0x16:  // Ctrl+V
        if ((m_style & ES_READONLY) == 0)
            Paste();
        return;
    case 0x18:  // Ctrl+X
        Copy();
        if ((m_style & ES_READONLY) == 0)
            DeleteSelection();
        return;
    case 0x1A:  // Ctrl+Z
        Undo();
        return;
    default:
        break;
    }
    if (m_style & ES_READONLY)
        return;
    if (c == '\b') {
        if (SelStart() == SelEnd())
            Select(CharLeft(m_caret), m_caret);
        DeleteSelection();
    } else if (c == '\r') {
        ReplaceSelection("\r\n", true, true);
    } else if (c == '\t' || c >= 0x20) {
        if (m_widths.lead[c]) {
            m_pendingLead = c;  // the trail byte comes with the next character message
            return;
        }
        const char one = static_cast<char>(c);
        ReplaceSelection(std::string_view(&one, 1), true, true);
    }
}

void Surface::OnMouse(UINT msg, WPARAM keys, POINT point)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != m_hWnd)
            SetFocus(m_hWnd);
        const std::size_t offset = OffsetAt(point);
        if (keys & MK_SHIFT)
            MoveCaret(offset, true);
        else
            MoveCaret(offset, false);
        SetCapture(m_hWnd);
        m_bDragging = true;
        // Keeps the selection growing while the pointer rests beyond the top or bottom edge.
        SetTimer(m_hWnd, 1, 100, nullptr);
        break;
    }
    case WM_LBUTTONDBLCLK: {
        // As the edit control: from the place clicked, back to the start of the word before it
        // and on to the start of the next word, within the line. So a word comes with the
        // spaces after it, and a click just before a word takes the word before.
        const std::size_t at = OffsetAt(point);
        const std::size_t line = m_layout.LineOf(at);
        const std::size_t lineStart = m_layout.Start(line);
        const std::size_t lineEnd = m_layout.TextEnd(m_text, m_lines, line);
        const auto wordStarts = [&](std::size_t i) {
            return i > lineStart && KindOf(m_text.at(i)) == ByteKind::word && KindOf(m_text.at(i - 1)) == ByteKind::space;
        };
        std::size_t start = at > lineStart ? at - 1 : at;
        while (start > lineStart && !wordStarts(start))
            --start;
        std::size_t end = at;
        while (end < lineEnd && !wordStarts(end))
            ++end;
        Select(start, end);
        ScrollCaretIntoView();
        break;
    }
    case WM_MOUSEMOVE:
        if (m_bDragging)
            MoveCaret(OffsetAt(point), true);
        break;
    case WM_TIMER:
        if (m_bDragging) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(m_hWnd, &cursor);
            if (cursor.y < m_format.top || cursor.y >= m_format.bottom)
                MoveCaret(OffsetAt(cursor), true);
        }
        break;
    case WM_LBUTTONUP:
        if (m_bDragging)
            ReleaseCapture();
        break;
    default:
        break;
    }
}

}  // namespace text_surface
