// A view over the platform's multi-line EDIT control: the control does the typing, caret,
// selection, clipboard and undo; the view configures it, exposes its text, turns its change
// notifications into the document's modified flag and takes the editing commands.
#pragma once

#include "framework/res/framework_ids.h"

#include <memory>

#include "framework/docview/ctrl_view.h"

class CArchive;

// The most text the control is allowed to hold, and so the largest file that loads.
constexpr unsigned kEditTextLimit = 0xFFFFF;

class CEditView : public CCtrlView {
public:
    CEditView();
    ~CEditView() override;

    HWND GetEditCtrl() const { return m_hWnd; }

    // The whole text, NUL-terminated, valid until UnlockBuffer and the next change of the text.
    const char* LockBuffer() const;
    void UnlockBuffer() const;
    // Bytes of text before the first NUL.
    unsigned GetBufferLength() const;

    // Moves the whole text to or from the stream, byte for byte.
    void SerializeRaw(CArchive& ar);
    void SetTabStops(int nTabStops);

protected:
    // Replaces the whole text with exactly nLen bytes from the stream.
    void ReadFromArchive(CArchive& ar, unsigned nLen);
    void WriteToArchive(CArchive& ar);
    // The control's own text buffer, or nullptr where the control does not hand it out.
    virtual HLOCAL GetControlBufferHandle() const;
    // Called on every change of the text; sets the document's modified flag.
    virtual void OnEditChange();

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
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateNeedSel(CCmdUI* pCmdUI);
    void OnUpdateNeedClip(CCmdUI* pCmdUI);
    void OnUpdateNeedText(CCmdUI* pCmdUI);

    static const CommandEntry s_commandEntries[];
    static const CommandTable s_commandTable;
    const CommandTable* GetCommandTable() const override { return &s_commandTable; }

    int m_nTabStops = 32;  // dialog units: a stop every 8 average characters

private:
    void DiscardShadow() const;

    // The copy of the text used where the control's own buffer is not available.
    mutable std::unique_ptr<char[]> m_pShadowBuffer;
    mutable unsigned m_nShadowSize = 0;
    mutable HLOCAL m_hLockedBuffer = nullptr;
};
