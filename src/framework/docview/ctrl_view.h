// A view that is a control window of a named class (the text surface for text views).
#pragma once

#include <string>

#include "framework/docview/view.h"

class CCtrlView : public CView {
public:
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

protected:
    CCtrlView(const char* pszClass, DWORD dwStyle) : m_strClass(pszClass), m_dwDefaultStyle(dwStyle) {}

    std::string m_strClass;
    DWORD m_dwDefaultStyle;
};
