// Property sheets on the platform's own (comctl32): a page is a dialog template bound to a
// CPropertyPage; a sheet gathers pages under tabs. Sheets here are modeless: the sheet's window
// lives until its Close button (or Esc, or its close box), then it destroys itself.
#pragma once

#include <windows.h>
#include <commctrl.h>
#undef SubclassWindow  // a windowsx.h macro that would rename CWnd::SubclassWindow

#include <vector>

#include "framework/wnd/wnd.h"

class CPropertySheet;

class CPropertyPage : public CWnd {
public:
    explicit CPropertyPage(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    UINT GetTemplateID() const { return m_nIDTemplate; }
    CPropertySheet* GetSheet() const { return m_pSheet; }

protected:
    friend class CPropertySheet;
    // Called once the page's controls exist (the first time the page is shown).
    virtual bool OnInitDialog() { return true; }
    // Called each time the page comes to the front.
    virtual void OnSetActive() {}
    // A button or other control of the page sent a command: its id and notification code.
    virtual bool OnControlCommand(UINT nID, UINT nCode, HWND hWndCtrl);
    // A control's WM_NOTIFY; true (with *pResult) when handled.
    virtual bool OnNotify(NMHDR* pHeader, LRESULT* pResult);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    HWND Item(UINT nID) const { return GetDlgItem(m_hWnd, static_cast<int>(nID)); }

    UINT m_nIDTemplate;
    CPropertySheet* m_pSheet = nullptr;

private:
    static INT_PTR CALLBACK PageProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(UINT nIDCaption) : m_nIDCaption(nIDCaption) {}

    // Pages are shown in the order added; the sheet does not own them.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nIndex) const { return m_pages[static_cast<size_t>(nIndex)]; }
    // The page in front, and bringing one to the front.
    int GetActiveIndex() const;
    bool SetActivePage(int nIndex);

    // Creates the sheet modeless, owned by pParentWnd, centred over it. False when it failed.
    bool Create(CWnd* pParentWnd);

protected:
    // Called just after the sheet's window was made and its first page shown.
    virtual void OnInitSheet() {}
    // Dialog keys (Tab, Enter, Esc, Ctrl+Tab) work the sheet before anyone's accelerators.
    bool PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The platform's sheet has ended (Close): the window goes.
    void DestroyIfEnded();

    UINT m_nIDCaption;
    std::vector<CPropertyPage*> m_pages;
};
