// A document window: one text view inside the main window.
#pragma once

#include "framework/frame/mdi_frame_wnd.h"

class CChildFrame : public CMDIChildWnd {
public:
    CChildFrame() = default;
};
