// A document window: one text view inside the main window.
#pragma once

#include "framework/frame/mdi_child_wnd_ex.h"

class CChildFrame : public CMDIChildWndEx {
public:
    CChildFrame() = default;

    // The base's preparation, unchanged.
    bool PreCreateWindow(CREATESTRUCTA& cs) override { return CMDIChildWndEx::PreCreateWindow(cs); }
};
