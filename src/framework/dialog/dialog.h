// Modal dialogs from a template resource. The dialog object is bound to its window for the
// dialog's lifetime; OK, Cancel (Escape) and the close box end it.
#pragma once

#include "framework/wnd/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

    // Runs the dialog with the owner disabled until it ends; returns the button that ended it,
    // or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(INT_PTR nResult);
    // Creates the dialog as a modeless window owned by the parent (or the main window); false
    // when it could not be created.
    bool CreateModeless();
    // An owner given by its window alone (one we did not make, such as another dialog).
    void SetOwnerWindow(HWND hWndOwner) { m_hWndOwner = hWndOwner; }

protected:
    // Called once the controls exist; the default centres the dialog over its owner.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Centres the dialog over the visible owner, or the primary work area, kept on the screen.
    void CenterWindow(HWND hWndAlternateOwner = nullptr);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    HWND m_hWndOwner = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

// The dialog of the extended frame classes; nothing beyond CDialog is needed here.
class CDialogEx : public CDialog {
public:
    using CDialog::CDialog;
};
