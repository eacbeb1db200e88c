#include "framework/docview/ctrl_view.h"

#include "framework/frame/frame_wnd.h"

bool CCtrlView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.lpszClass = m_strClass.c_str();
    // The frame's plain request for a bordered child view means "the control's own default".
    if ((static_cast<DWORD>(cs.style) | WS_BORDER) == AFX_WS_DEFAULT_VIEW)
        cs.style = static_cast<LONG>(m_dwDefaultStyle & (static_cast<DWORD>(cs.style) | ~WS_BORDER));
    return CView::PreCreateWindow(cs);
}
