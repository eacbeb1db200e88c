// Changing the text of a surface: typing, deleting, the clipboard and undo all come down to
// ReplaceSelection or ReplaceRange.
#include <algorithm>
#include <cstring>
#include <new>

#include "framework/text/text_surface_state.h"

namespace text_surface {

void Surface::Notify(WORD code) const
{
    SendMessageA(GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_hWnd), code),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

std::size_t Surface::ClampToChar(std::size_t offset) const
{
    return core::CharStartAtOrBefore(m_text, m_widths, std::min(offset, m_text.size()));
}

void Surface::Select(std::size_t anchor, std::size_t caret)
{
    if (anchor == m_anchor && caret == m_caret)
        return;
    // Only the lines whose selected part changes are painted again; a caret that moves with no
    // selection before or after paints nothing.
    const std::size_t oldStart = SelStart();
    const std::size_t oldEnd = SelEnd();
    const bool bAnchorKept = anchor == m_anchor;
    const std::size_t oldCaret = m_caret;
    m_anchor = anchor;
    m_caret = caret;
    if (oldStart != oldEnd || SelStart() != SelEnd()) {
        if (bAnchorKept)
            InvalidateLines(m_layout.LineOf(std::min(oldCaret, caret)), m_layout.LineOf(std::max(oldCaret, caret)));
        else
            InvalidateLines(m_layout.LineOf(std::min(oldStart, SelStart())), m_layout.LineOf(std::max(oldEnd, SelEnd())));
    }
    PlaceCaret();
}

void Surface::ReplaceRange(std::size_t pos, std::size_t removed, std::string_view bytes)
{
    if (!m_text.Replace(pos, removed, bytes))
        throw std::bad_alloc();
    m_lines.Update(m_text, pos, removed, bytes.size());
    const std::size_t linesBefore = m_layout.Count();
    const std::size_t redone = m_layout.Update(m_text, m_lines, m_widths, pos, removed, bytes.size());
    // The lines laid out again (from the one before the edit's), or all below when lines came or went.
    const std::size_t first = m_layout.LineOf(pos);
    InvalidateLines(first > 0 ? first - 1 : 0, m_layout.Count() == linesBefore ? first + redone : kToTheEnd);
    if (!WordWrap()) {
        const std::size_t line = m_layout.LineOf(pos + bytes.size());
        const std::size_t start = m_layout.Start(m_layout.LineOf(pos));
        m_widest = std::max(m_widest, core::XOf(m_text, m_widths, start, m_layout.TextEnd(m_text, m_lines, line)));
    }
    m_topLine = std::min(m_topLine, MaxTopLine());
    m_bModified = true;
}

bool Surface::ReplaceSelection(std::string_view bytes, bool bCanUndo, bool bNotify)
{
    const std::size_t start = SelStart();
    const std::size_t removed = SelEnd() - start;
    // What does not fit under the limit is left out, never half a character or half a CR LF.
    const std::size_t room = m_limit > m_text.size() - removed ? m_limit - (m_text.size() - removed) : 0;
    bool bCut = false;
    if (bytes.size() > room) {
        std::size_t keep = 0;
        for (std::size_t i = 0; i < room;) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            std::size_t length = m_widths.lead[c] && i + 1 < bytes.size() ? 2 : 1;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                length = 2;
            if (i + length > room)
                break;
            i += length;
            keep = i;
        }
        bytes = bytes.substr(0, keep);
        bCut = true;
    }
    // The edit control says the text is full before it says what changed, and says it changed
    // even when nothing more fitted.
    if (bCut)
        Notify(EN_MAXTEXT);
    if (removed == 0 && bytes.empty()) {
        if (bNotify) {
            Notify(EN_UPDATE);
            Notify(EN_CHANGE);
        }
        return true;
    }
    const std::string was = m_text.Text(start, removed);
    ReplaceRange(start, removed, bytes);
    if (bCanUndo)
        m_undo.Record(start, was, bytes.size());
    else
        m_undo.Clear();
    m_anchor = m_caret = start + bytes.size();
    if (m_style & ES_AUTOVSCROLL)
        ScrollCaretIntoView();
    PlaceCaret();
    UpdateScrollBars();
    if (bNotify) {
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }
    return true;
}

bool Surface::SetText(std::string_view bytes)
{
    core::TextBuffer fresh;
    if (!fresh.Assign(bytes)) {
        Notify(EN_ERRSPACE);
        return false;
    }
    m_text = std::move(fresh);
    m_lines.Build(m_text);
    m_undo.Clear();
    m_anchor = m_caret = 0;
    m_topLine = 0;
    m_xOffset = 0;
    m_bModified = false;
    LayOut();
    return true;
}

void Surface::DeleteSelection()
{
    if (SelStart() != SelEnd())
        ReplaceSelection({}, true, true);
}

void Surface::Undo()
{
    if ((m_style & ES_READONLY) != 0 || !m_undo.CanUndo())
        return;
    const core::EditUndo::Step step = m_undo.Pending();
    const std::string was = m_text.Text(step.pos, step.length);
    // The step is undone through the same path as any edit, then the history keeps its inverse.
    ReplaceRange(step.pos, step.length, step.text);
    m_undo.Clear();
    m_undo.Record(step.pos, was, step.text.size());
    m_anchor = step.pos;
    m_caret = step.pos + step.text.size();
    ScrollCaretIntoView();
    PlaceCaret();
    UpdateScrollBars();
    // As the edit control: once for the replacement, once more when the selection is set.
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
    Notify(EN_CHANGE);
}

void Surface::Copy() const
{
    const std::size_t start = SelStart();
    const std::size_t length = SelEnd() - start;
    if (length == 0 || !OpenClipboard(m_hWnd))
        return;
    EmptyClipboard();
    if (HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, length + 1)) {
        auto* p = static_cast<char*>(GlobalLock(hText));
        const auto [first, second] = m_text.Spans(start, length);
        std::memcpy(p, first.data(), first.size());
        std::memcpy(p + first.size(), second.data(), second.size());
        p[length] = '\0';
        GlobalUnlock(hText);
        if (SetClipboardData(CF_TEXT, hText) == nullptr)
            GlobalFree(hText);
    }
    CloseClipboard();
}

void Surface::Paste()
{
    if (!OpenClipboard(m_hWnd))
        return;
    std::string bytes;
    if (HANDLE hText = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(hText))) {
            bytes.assign(p, strnlen(p, GlobalSize(hText)));
            GlobalUnlock(hText);
        }
    }
    CloseClipboard();
    if (!bytes.empty())
        ReplaceSelection(bytes, true, true);
}

}  // namespace text_surface
