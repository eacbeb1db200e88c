// The window-manager dialog ("Windows"): lists the document windows and activates, saves or
// closes several at once; arranging them is offered only for windows that have a system menu,
// which tabbed windows have not.
#pragma once

#include <string>
#include <vector>

#include "framework/dialog/dialog.h"

class CMDIFrameWnd;

class CMFCWindowsManagerDialog : public CDialogEx {
public:
    CMFCWindowsManagerDialog(CMDIFrameWnd* pMDIFrame, bool bHelpButton);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The document windows in the order listed: the tabs' order when tabbed.
    std::vector<HWND> ListedWindows() const;
    void FillWindowList();
    // Selects the active document window's entry, as when the list is first filled.
    void SelectActiveWindow();
    // After Save or Close Window(s): the list filled again, the active window selected, the
    // buttons brought up to date, and the keyboard focus on a control that can take it (the
    // button just pressed may have turned grey).
    void RefillAfterCommand();
    std::vector<HWND> SelectedWindows() const;
    void UpdateButtons();
    void OnActivate();
    void OnSave();
    void OnClose();
    void OnArrange(UINT nButton);
    HWND Item(int nID) const { return GetDlgItem(m_hWnd, nID); }

    CMDIFrameWnd* m_pMDIFrame;
    bool m_bHelpButton;
};
