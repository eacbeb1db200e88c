// The main window: holds the document windows.
#pragma once

#include "framework/frame/mdi_frame_wnd.h"

class CMainFrame : public CMDIFrameWnd {
public:
    CMainFrame() = default;
};
