// The state behind one text surface window and the operations its messages are made of. Split
// from the window procedure so that editing (text_surface_edit.cpp), showing (painting, caret,
// scrolling: text_surface_show.cpp) and input (keys and mouse: text_surface_input.cpp) each have
// a file of their own.
#pragma once

#include <windows.h>
#include <imm.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/edit_undo.h"
#include "core/text_buffer.h"
#include "core/text_layout.h"

namespace text_surface {

// Character widths measured with the window's font; double-byte widths on first use.
class FontWidths : public core::CharWidths {
public:
    void Measure(HFONT hFont, int tabStopsDialogUnits);
    int DoubleByte(unsigned char leadByte, unsigned char trailByte) const override;

    int lineHeight = 16;
    int averageWidth = 8;
    // The margins the edit control gives itself for this font: half a dialog base unit on
    // either side for an outline font, none for a bitmap font.
    int fontMargin = 0;

private:
    HFONT m_hFont = nullptr;
    mutable std::unordered_map<unsigned, int> m_doubleByte;
};

class Surface {
public:
    Surface(HWND hWnd, const CREATESTRUCTA& create);

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    const core::TextBuffer& Text() const { return m_text; }
    core::TextBuffer& Text() { return m_text; }

private:
    // ---- editing (text_surface_edit.cpp) ----
    // The one way the text changes: replaces the selection with `bytes`, cut to the size limit
    // (EN_MAXTEXT when cut), with or without an undo record; EN_UPDATE and EN_CHANGE when
    // `notify`. False when nothing could be inserted for lack of memory (EN_ERRSPACE).
    bool ReplaceSelection(std::string_view bytes, bool bCanUndo, bool bNotify);
    void ReplaceRange(std::size_t pos, std::size_t removed, std::string_view bytes);
    bool SetText(std::string_view bytes);
    void Undo();
    void Copy() const;
    void Paste();
    void DeleteSelection();
    void Notify(WORD code) const;
    // [start, end) of the selection, in order.
    std::size_t SelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    std::size_t SelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    void Select(std::size_t anchor, std::size_t caret);
    std::size_t ClampToChar(std::size_t offset) const;

    // Messages that read or set the text and the selection, answered as an edit control does.
    LRESULT OnGetLine(WPARAM line, LPARAM buffer) const;
    LRESULT OnLineLength(WPARAM index) const;
    LRESULT OnSetSel(WPARAM start, LPARAM end);

    // ---- showing (text_surface_show.cpp) ----
    void SetFont(HFONT hFont, bool bRedraw);
    void LayOut();
    void UpdateFormatRect();
    bool WordWrap() const { return (m_style & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0; }
    int VisibleLines() const;
    std::size_t MaxTopLine() const;
    // Scrolls so that topLine is the first line in view and xOffset pixels are scrolled off the
    // left; EN_VSCROLL and EN_HSCROLL for what moved, unless !bNotify.
    void ScrollTo(std::size_t topLine, int xOffset, bool bNotify = true);
    // Asks for the visual lines first to last to be painted again (as far as they are in view).
    static constexpr std::size_t kToTheEnd = static_cast<std::size_t>(-1);
    void InvalidateLines(std::size_t first, std::size_t last);
    void ScrollCaretIntoView();
    void UpdateScrollBars();
    void SetScrollBar(int bar, const SCROLLINFO& info);
    void PlaceCaret();
    void PlaceComposition() const;
    POINT PosOf(std::size_t offset) const;
    std::size_t OffsetAt(POINT point) const;
    void Paint(HDC hdc, const RECT& dirty);
    void PaintLine(HDC hdc, std::size_t line, int y, COLORREF text, COLORREF back);
    LRESULT OnScroll(int bar, WORD code);

    // ---- input (text_surface_input.cpp) ----
    void OnKeyDown(UINT key);
    void OnChar(UINT ch);
    void OnMouse(UINT msg, WPARAM keys, POINT point);
    void MoveCaret(std::size_t offset, bool bExtend);
    std::size_t CharLeft(std::size_t offset) const;
    std::size_t CharRight(std::size_t offset) const;
    std::size_t WordLeft(std::size_t offset) const;
    std::size_t WordRight(std::size_t offset) const;
    std::size_t LineUpDown(std::size_t offset, long lines) const;

    HWND m_hWnd;
    DWORD m_style;
    core::TextBuffer m_text;
    core::HardLines m_lines;
    core::WrapLayout m_layout;
    FontWidths m_widths;
    core::EditUndo m_undo;

    std::size_t m_anchor = 0;  // the selection runs from the anchor to the caret
    std::size_t m_caret = 0;
    bool m_bModified = false;
    std::size_t m_limit = 30000;
    int m_tabStops = 32;       // in dialog units: 8 average characters
    HFONT m_hFont = nullptr;
    RECT m_format{};           // where the text goes, in client coordinates
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    std::size_t m_topLine = 0;
    int m_xOffset = 0;
    int m_widest = 0;          // without word wrap: the widest line seen, for the horizontal bar
    SCROLLINFO m_shownBar{};   // what the vertical bar last showed, so an unchanged bar is not set again
    bool m_bFocused = false;
    bool m_bCaretMade = false;
    bool m_bDragging = false;
    bool m_bComposing = false;  // an input method is composing a character
    unsigned char m_pendingLead = 0;  // a lead byte typed, waiting for its trail byte
};

}  // namespace text_surface
