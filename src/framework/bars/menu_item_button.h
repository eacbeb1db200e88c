// One item of a popup menu as a button object, of the family toolbar buttons belong to: its
// command, image and text, and the key shown right-aligned beside the text. A popup menu lays
// its items out in a column; the visual style draws each one.
#pragma once

#include <windows.h>

#include <string>

#include "framework/bars/toolbar_button.h"

class CMFCToolBarMenuItem : public CMFCToolBarButton {
public:
    CMFCToolBarMenuItem() = default;
    CMFCToolBarMenuItem(UINT nID, int iImage, const std::string& strText) : CMFCToolBarButton(nID, iImage, strText) {}
    std::unique_ptr<CMFCToolBarButton> Clone() const override;

    // The item of an entry of a source menu (info read with its id, type and submenu, pszText
    // its text): its command, its text and key (the key in force now when hAccel is given, as
    // the user may have changed it), its image, and whether it is a separator, a radio item or
    // opens a submenu.
    static std::unique_ptr<CMFCToolBarMenuItem> FromMenuEntry(const MENUITEMINFOA& info, const char* pszText,
                                                             HACCEL hAccel);
    // Appends the item to a menu a popup window shows: the entry's state, the text with the key,
    // hSubShown as its submenu, and the item itself as the entry's data.
    void AppendTo(HMENU hShown, const MENUITEMINFOA& info, HMENU hSubShown);

    std::string m_strAccel;      // the key that carries out the command ("Ctrl+X")
    bool m_bPopup = false;       // opens a submenu
    bool m_bRadio = false;       // checked, it shows a dot instead of a tick
    bool m_bRarelyUsed = false;  // shown only in the full menu: its margin drawn lighter
    bool m_bExpand = false;      // the arrow at the bottom of a short menu that shows every item

    // How the item is shown now.
    struct DrawState {
        bool highlighted = false;
        bool disabled = false;
        bool checked = false;
        bool noAccelPrefix = false;  // no mnemonic underline (the menu was opened by the mouse)
    };
    // The width the item needs and its height, with hdc's font the menu font.
    SIZE MeasureMenuItem(HDC hdc) const;
    void DrawMenuItem(HDC hdc, RECT rect, const DrawState& state) const;
};
