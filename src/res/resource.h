// Resource and command numbers of the program's own resources. The framework's standard
// commands and bars (57344 and up: ID_FILE_NEW, ID_VIEW_TOOLBAR ...) are numbered in
// framework/res/framework_ids.h.
#pragma once

// Message shown when COM cannot start; also the About dialog's number.
#define IDP_OLE_INIT_FAILED             100
#define IDD_ABOUT                       100

// Edit context menu of the text view, registered under the name in IDS_EDIT_MENU.
#define IDR_EDIT_POPUP_MENU             119

// Status-bar pane names nothing uses.
#define IDS_STATUS_PANE1                122
#define IDS_STATUS_PANE2                123

// Standard toolbar: its window title and its customize button's label.
#define IDS_TOOLBAR_STANDARD            124
#define IDS_TOOLBAR_CUSTOMIZE           125

// Opens the customization dialog.
#define ID_VIEW_CUSTOMIZE_BARS          126

// Main frame: menu, accelerators, icon, toolbar and bitmap 128, title string 128.
#define IDR_MAINFRAME                   128
// The same toolbar with 24-bit images; nothing loads it.
#define IDR_MAINFRAME_HICOLOR           129
// The document type: menu, icon and document string 130.
#define IDR_TESSARO_DOCTYPE             130

// Opens the window-manager dialog; appended to the Window menu at run time.
#define ID_WINDOW_LIST_DIALOG           131

// A flat list of looks; nothing loads it.
#define IDR_SKIN_MENU                   200

// Look commands: the Skin menu and the persisted look.
#define ID_SKIN_WINDOWS_2000            205
#define ID_SKIN_OFFICE_XP               206
#define ID_SKIN_WINDOWS_XP              207
#define ID_SKIN_OFFICE_2003             208
#define ID_SKIN_VS_2005                 209
#define ID_SKIN_VS_2008                 210
#define ID_SKIN_OFFICE_2007_BLUE        215
#define ID_SKIN_OFFICE_2007_BLACK       216
#define ID_SKIN_OFFICE_2007_SILVER      217
#define ID_SKIN_OFFICE_2007_AQUA        218
#define ID_SKIN_WINDOWS_7               219
#define ID_SKIN_FIRST                   ID_SKIN_WINDOWS_2000
#define ID_SKIN_LAST                    ID_SKIN_WINDOWS_7

// Name under which the Edit context menu is registered.
#define IDS_EDIT_MENU                   306

// Pictures nothing loads, and the About box's icon.
#define IDB_PICTURE                     310
#define IDR_PICTURE_PNG                 311
#define IDI_SMALL                       313
#define IDI_ABOUT                       314

// The framework's standard strings as the program fills them in: application name and idle text.
#define IDS_APP_TITLE                   57344
#define IDS_IDLE_MESSAGE                57345
