// The status window of a print job: document, page, printer and port, and a Cancel button that
// sets the user-abort flag. Modeless, so the page loop keeps running while it shows.
#pragma once

#include "framework/dialog/dialog.h"

class CPrintingDialog : public CDialog {
public:
    // The window is owned by (the top-level window of) pParent and centred over pParent, with
    // the caption given (the application's name).
    CPrintingDialog(CWnd* pParent, std::string strCaption);
    ~CPrintingDialog() override;

    // Creates the window (hidden until shown) and clears the user-abort flag.
    bool Create();
    void SetField(int nID, const std::string& text);

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    std::string m_strCaption;
};
