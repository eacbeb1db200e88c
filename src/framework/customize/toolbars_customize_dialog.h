// The customization dialog: a modeless property sheet titled "Customize" owned by the main
// frame. While it is open the program is in customization mode: menus, buttons and keys carry
// nothing out, and toolbar buttons are dragged, dropped, edited and deleted.
#pragma once

#include <vector>

#include "framework/customize/customize_pages.h"
#include "framework/dialog/property_sheet.h"

class CMDIFrameWndEx;
class CMFCToolBar;

// What the dialog offers.
constexpr UINT AFX_CUSTOMIZE_MENU_SHADOWS = 0x0001;
constexpr UINT AFX_CUSTOMIZE_TEXT_LABELS = 0x0002;
constexpr UINT AFX_CUSTOMIZE_MENU_ANIMATIONS = 0x0004;
constexpr UINT AFX_CUSTOMIZE_NOHELP = 0x0008;

class CMFCToolBarsCustomizeDialog : public CPropertySheet {
public:
    // bAutoSetFromMenus: command categories from the frame's menus.
    CMFCToolBarsCustomizeDialog(CMDIFrameWndEx* pWndParentFrame, bool bAutoSetFromMenus = false,
                                UINT uiFlags = AFX_CUSTOMIZE_MENU_SHADOWS | AFX_CUSTOMIZE_TEXT_LABELS |
                                               AFX_CUSTOMIZE_MENU_ANIMATIONS | AFX_CUSTOMIZE_NOHELP);
    ~CMFCToolBarsCustomizeDialog() override;

    void EnableUserDefinedToolbars(bool bEnable = true) { m_bUserToolbars = bEnable; }
    bool AreUserToolbarsEnabled() const { return m_bUserToolbars; }
    UINT GetFlags() const { return m_uiFlags; }

    // Shows the dialog and enters customization mode. False when it could not be made; the
    // object is then the caller's to delete. Otherwise it deletes itself when closed.
    bool Create();
    // The dialog open now, if any.
    static CMFCToolBarsCustomizeDialog* GetActive();

    CMDIFrameWndEx* GetFrame() const { return m_pFrame; }
    // The frame's toolbars (the menu bar first), as the pages list them.
    std::vector<CMFCToolBar*> GetToolbars() const;

    CMFCCustomizeCommandsPage m_pageCommands;
    CMFCCustomizeToolbarsPage m_pageToolbars;
    CMFCCustomizeKeyboardPage m_pageKeyboard;
    CMFCCustomizeMenuPage m_pageMenu;
    CMFCCustomizeOptionsPage m_pageOptions;

protected:
    void PostNcDestroy() override;

private:
    CMDIFrameWndEx* m_pFrame;
    bool m_bAutoSetFromMenus;
    UINT m_uiFlags;
    bool m_bUserToolbars = false;
};
