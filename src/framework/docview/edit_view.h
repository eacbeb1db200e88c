// A view over the program's text surface (a multi-line control that answers the edit control's
// messages): the surface does the typing, caret, selection, clipboard and undo; the view
// configures it, exposes its text, turns its change notifications into the document's modified
// flag and takes the editing commands.
#pragma once

#include "framework/res/framework_ids.h"

#include <memory>
#include <string>
#include <vector>

#include "core/page_layout.h"
#include "framework/docview/ctrl_view.h"

#undef FindText  // commdlg.h's name for FindTextA would rename the search below

class CArchive;

// The most text the control is allowed to hold, and so the largest file that loads.
constexpr unsigned kEditTextLimit = 0xFFFFF;

class CEditView : public CCtrlView {
public:
    CEditView();
    ~CEditView() override;

    HWND GetEditCtrl() const { return m_hWnd; }

    // The whole text, NUL-terminated, valid until UnlockBuffer and the next change of the text.
    // It is the surface's own buffer, read in place.
    const char* LockBuffer() const;
    void UnlockBuffer() const;
    // Bytes of text.
    unsigned GetBufferLength() const;

    // The selected text up to its first carriage return.
    void GetSelectedText(std::string& strResult) const;
    // Searches from the selection (see core::FindText); on a find, selects the occurrence,
    // scrolls it into view and returns true. On failure nothing changes.
    bool FindText(const char* pszFind, bool bNext = true, bool bCase = true);

    // Moves the whole text to or from the stream, byte for byte.
    void SerializeRaw(CArchive& ar);
    void SetTabStops(int nTabStops);

    // Printing: pages are laid out once per run, in order, as they are first asked for; page k
    // starts at m_aPageStart[k - 1] and is drawn from the lines kept for it, so paging back and
    // forth (and the preview's zoom) never lays the text out again. A change of the text
    // during a run throws the kept pages away.
    bool OnPreparePrinting(CPrintJob* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintJob* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintJob* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintJob* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintJob* pInfo) override;
    // Lays out (and draws what the clip lets through) the text from nIndexStart up to nIndexStop
    // into rect; returns where the next page starts and sets rect's bottom below the last line.
    unsigned PrintInsideRect(CDC* pDC, RECT& rect, unsigned nIndexStart, unsigned nIndexStop);
    const std::vector<unsigned>& GetPageStarts() const { return m_aPageStart; }
    // Lays out pages on pDC's printable area until page nPage is known; false when the text
    // ends before it. Nothing is drawn.
    bool PaginateTo(CDC* pDC, unsigned nPage);
    // The number of pages, laying out the rest of the text if need be (0 outside a run).
    unsigned GetPageCount(CDC* pDC);
    // Pages laid out so far in this run (their lines are kept).
    unsigned GetLaidOutPageCount() const { return static_cast<unsigned>(m_aPageBottom.size()); }

protected:
    // Replaces the whole text with exactly nLen bytes from the stream.
    void ReadFromArchive(CArchive& ar, unsigned nLen);
    void WriteToArchive(CArchive& ar);
    // Takes the Find/Replace dialog's requests, and counts the changes of the text: every
    // message that can change it passes here.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void InvalidateTextCopy() const;
    // Called on every change of the text; sets the document's modified flag.
    virtual void OnEditChange();

    // Requests of the Find/Replace dialog: Find Next, Replace, Replace All; and what a failed
    // search does (a beep).
    virtual void OnFindNext(const char* pszFind, bool bNext, bool bCase);
    virtual void OnReplaceSel(const char* pszFind, bool bNext, bool bCase, const char* pszReplace);
    virtual void OnReplaceAll(const char* pszFind, const char* pszReplace, bool bCase);
    virtual void OnTextNotFound(const char* pszFind);

    // Opens the shared dialog as a Find or a Replace dialog owned by this view.
    void OnEditFindReplace(bool bFindOnly);
    // True when the selection holds an occurrence of the last search text, ready to be
    // replaced; otherwise searches for the next one (which is then selected) and returns false.
    bool InitializeReplace();
    // Whether the selection holds exactly this text under the case rule.
    bool SameAsSelected(const char* pszFind, bool bCase) const;
    // The whole text replaced at once, as one change without undo.
    void ReplaceWholeText(const std::string& text);

    void OnDestroy() override;

    int OnCreate(CREATESTRUCTA* pCreate) override;
    void OnSetFont(HFONT hFont, bool bRedraw) override;
    void OnContextMenu(HWND hWnd, POINT point) override;
    bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateNeedSel(CCmdUI* pCmdUI);
    void OnUpdateNeedClip(CCmdUI* pCmdUI);
    void OnUpdateNeedText(CCmdUI* pCmdUI);
    void OnUpdateNeedFind(CCmdUI* pCmdUI);

    DECLARE_COMMAND_TABLE(CEditView)

    int m_nTabStops = 32;  // dialog units: a stop every 8 average characters
    std::vector<unsigned> m_aPageStart;  // empty outside a print or preview run

private:
    // Lays out the page after the last one laid out, on the surface given.
    void LayOutNextPage(core::PageLayout& layout, const char* pText, unsigned nLength);
    // Starts the run's pages afresh when the text or the area changed since they were laid out.
    void CheckKeptPages(const RECT& area);
    void ClearKeptPages();

    // The pages laid out in this run: page k's visual lines are
    // m_aPageLines[m_aPageLineFirst[k - 1], m_aPageLineFirst[k]) and the y below its last line
    // m_aPageBottom[k - 1].
    // Kept compact (offsets in a text of at most kEditTextLimit bytes fit 32 bits): the lines of
    // a 1 MiB text take a third of a megabyte.
    struct KeptLine {
        unsigned start;
        unsigned end;
        int y;
    };
    std::vector<KeptLine> m_aPageLines;
    std::vector<core::VisualLine> m_aScratchLines;  // one page's lines, as the layout takes them
    std::vector<size_t> m_aPageLineFirst{0};
    std::vector<int> m_aPageBottom;
    RECT m_rectPages{};               // the area they were laid out in
    unsigned m_nPagesGeneration = 0;  // the text they were laid out from (see m_nTextGeneration)
    // Counts the changes (and possible changes) of the text.
    mutable unsigned m_nTextGeneration = 0;

    LRESULT OnFindReplaceCmd(LPARAM lParam);
    void GetSel(unsigned& nStart, unsigned& nEnd) const;
};
