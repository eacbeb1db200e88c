// What every bar and style draws with and is shared by all of them: the system's colours and
// the interface fonts, made once and made again when the system settings change.
#pragma once

#include <windows.h>

class CGlobalData {
public:
    CGlobalData();
    ~CGlobalData();
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;

    // Re-reads colours and fonts (after WM_SETTINGCHANGE or WM_SYSCOLORCHANGE).
    void UpdateSysColors();
    void UpdateFonts();

    COLORREF clrBtnFace = 0;
    COLORREF clrBtnShadow = 0;
    COLORREF clrBtnDkShadow = 0;
    COLORREF clrBtnHilite = 0;
    COLORREF clrBtnLight = 0;
    COLORREF clrBtnText = 0;
    COLORREF clrGrayedText = 0;
    COLORREF clrWindow = 0;
    COLORREF clrWindowText = 0;
    COLORREF clrHilite = 0;
    COLORREF clrTextHilite = 0;
    COLORREF clrMenu = 0;
    COLORREF clrMenuText = 0;
    COLORREF clrAppWorkspace = 0;
    COLORREF clrInfoBk = 0;
    COLORREF clrInfoText = 0;
    COLORREF clrActiveCaption = 0;
    COLORREF clrInactiveCaption = 0;
    COLORREF clrCaptionText = 0;
    COLORREF clrInactiveCaptionText = 0;

    // Brushes of the colours above that are painted most.
    HBRUSH brBtnFace = nullptr;
    HBRUSH brMenu = nullptr;
    HBRUSH brHilite = nullptr;
    HBRUSH brWindow = nullptr;
    HBRUSH brInfoBk = nullptr;

    HFONT fontRegular = nullptr;  // menus, buttons, status bar
    HFONT fontBold = nullptr;     // the tooltip's title line
    int nTextHeight = 0;          // height of a line of fontRegular

private:
    void FreeBrushes();
    void FreeFonts();
};

// The one instance, made on first use.
CGlobalData& GetGlobalData();
