/*
 * Keeps one shared set of system colours, brushes and interface fonts, made on the first call of
 * GetGlobalData. The constructor reads the colours first and then the fonts. Each Update call
 * frees its old handles before making new ones, and the destructor frees whatever is left.
 */
#include "framework/looks/global_data.h"

#include <initializer_list>

CGlobalData& GetGlobalData()
{
    static CGlobalData data;
    return data;
}

CGlobalData::CGlobalData()
{
    UpdateSysColors();
    UpdateFonts();
}

CGlobalData::~CGlobalData()
{
    FreeBrushes();
    FreeFonts();
}

void CGlobalData::FreeBrushes()
{
    // Each handle is deleted if present and set to null, so freeing twice never deletes a handle
    // twice.
    for (HBRUSH* brush : {&brBtnFace, &brMenu, &brHilite, &brWindow, &brInfoBk}) {
        if (*brush != nullptr)
            DeleteObject(*brush);
        *brush = nullptr;
    }
}

void CGlobalData::FreeFonts()
{
    for (HFONT* font : {&fontRegular, &fontBold}) {
        if (*font != nullptr)
            DeleteObject(*font);
        *font = nullptr;
    }
}

void CGlobalData::UpdateSysColors()
{
    clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    clrBtnDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnLight = GetSysColor(COLOR_3DLIGHT);
    clrBtnText = GetSysColor(COLOR_BTNTEXT);
    clrGrayedText = GetSysColor(COLOR_GRAYTEXT);
    clrWindow = GetSysColor(COLOR_WINDOW);
    clrWindowText = GetSysColor(COLOR_WINDOWTEXT);
    clrHilite = GetSysColor(COLOR_HIGHLIGHT);
    clrTextHilite = GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrMenu = GetSysColor(COLOR_MENU);
    clrMenuText = GetSysColor(COLOR_MENUTEXT);
    clrAppWorkspace = GetSysColor(COLOR_APPWORKSPACE);
    clrInfoBk = GetSysColor(COLOR_INFOBK);
    clrInfoText = GetSysColor(COLOR_INFOTEXT);
    clrActiveCaption = GetSysColor(COLOR_ACTIVECAPTION);
    clrInactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
    clrCaptionText = GetSysColor(COLOR_CAPTIONTEXT);
    clrInactiveCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);

    FreeBrushes();
    // The brushes are made from the colours just read, so they follow a system colour change.
    brBtnFace = CreateSolidBrush(clrBtnFace);
    brMenu = CreateSolidBrush(clrMenu);
    brHilite = CreateSolidBrush(clrHilite);
    brWindow = CreateSolidBrush(clrWindow);
    brInfoBk = CreateSolidBrush(clrInfoBk);
}

void CGlobalData::UpdateFonts()
{
    FreeFonts();
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTA menuFont{};
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        menuFont = metrics.lfMenuFont;
    } else {
        // When the non-client metrics cannot be read, the stock GUI font's description is used
        // instead.
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(menuFont), &menuFont);
    }
    fontRegular = CreateFontIndirectA(&menuFont);
    LOGFONTA bold = menuFont;
    // Same face and size, only heavier.
    bold.lfWeight = FW_BOLD;
    fontBold = CreateFontIndirectA(&bold);

    // The line height is measured on a screen context with fontRegular selected, and the old font
    // is put back before the context is released.
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, fontRegular);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    nTextHeight = tm.tmHeight;
}
