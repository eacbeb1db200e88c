// The tooltip of toolbar buttons: a small topmost popup with the tip in bold and the command's
// status prompt as a second line, drawn by the visual style.
#pragma once

#include <string>

#include "framework/wnd/wnd.h"

class CMFCToolTipCtrl : public CWnd {
public:
    CMFCToolTipCtrl() = default;

    bool Create(CWnd* pOwner);
    // Shows the tip below the point (screen coordinates); an empty tip hides it.
    void Show(const std::string& strTip, const std::string& strDescription, POINT ptScreen);
    void Hide();
    bool IsShown() const { return m_hWnd != nullptr && IsWindowVisible(); }
    const std::string& GetTipText() const { return m_strTip; }
    const std::string& GetDescription() const { return m_strDescription; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    SIZE Measure(HDC hdc) const;
    void Paint();

    std::string m_strTip;
    std::string m_strDescription;
};
