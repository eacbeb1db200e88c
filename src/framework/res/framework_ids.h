// The framework's standard command, bar and string numbers (57344 and up), for resource
// scripts and code alike. Programs number their own commands and resources below 0xE000.
//
// These are macros so that a resource script can use them. A translation unit that includes
// this header must not also declare the same names as C++ constants.
#pragma once

// Standard strings the application object loads.
#define AFX_IDS_APP_TITLE               0xE000  // 57344: application name, message-box caption
#define AFX_IDS_IDLEMESSAGE             0xE001  // 57345: status-bar text while idle

// File commands.
#define ID_FILE_NEW                     0xE100  // 57600
#define ID_FILE_OPEN                    0xE101
#define ID_FILE_CLOSE                   0xE102
#define ID_FILE_SAVE                    0xE103
#define ID_FILE_SAVE_AS                 0xE104
#define ID_FILE_PAGE_SETUP              0xE105
#define ID_FILE_PRINT_SETUP             0xE106
#define ID_FILE_PRINT                   0xE107
#define ID_FILE_PRINT_DIRECT            0xE108
#define ID_FILE_PRINT_PREVIEW           0xE109

// Recent-file commands: one per entry of the list.
#define ID_FILE_MRU_FIRST               0xE110  // 57616
#define ID_FILE_MRU_FILE1               0xE110
#define ID_FILE_MRU_FILE2               0xE111
#define ID_FILE_MRU_FILE3               0xE112
#define ID_FILE_MRU_FILE4               0xE113
#define ID_FILE_MRU_FILE5               0xE114
#define ID_FILE_MRU_FILE6               0xE115
#define ID_FILE_MRU_FILE7               0xE116
#define ID_FILE_MRU_FILE8               0xE117
#define ID_FILE_MRU_FILE9               0xE118
#define ID_FILE_MRU_FILE10              0xE119
#define ID_FILE_MRU_FILE11              0xE11A
#define ID_FILE_MRU_FILE12              0xE11B
#define ID_FILE_MRU_FILE13              0xE11C
#define ID_FILE_MRU_FILE14              0xE11D
#define ID_FILE_MRU_FILE15              0xE11E
#define ID_FILE_MRU_FILE16              0xE11F
#define ID_FILE_MRU_LAST                0xE11F  // 57631

// Edit commands.
#define ID_EDIT_CLEAR                   0xE120  // 57632
#define ID_EDIT_CLEAR_ALL               0xE121
#define ID_EDIT_COPY                    0xE122
#define ID_EDIT_CUT                     0xE123
#define ID_EDIT_FIND                    0xE124
#define ID_EDIT_PASTE                   0xE125
#define ID_EDIT_REPEAT                  0xE128
#define ID_EDIT_REPLACE                 0xE129
#define ID_EDIT_SELECT_ALL              0xE12A
#define ID_EDIT_UNDO                    0xE12B
#define ID_EDIT_REDO                    0xE12C  // 57644

// Window commands; a popup holding one of 57648..57663 is the one the window list goes into.
#define ID_WINDOW_NEW                   0xE130  // 57648
#define ID_WINDOW_ARRANGE               0xE131
#define ID_WINDOW_CASCADE               0xE132
#define ID_WINDOW_TILE_HORZ             0xE133
#define ID_WINDOW_TILE_VERT             0xE134
#define ID_WINDOW_SPLIT                 0xE135  // 57653

// Application commands.
#define ID_APP_ABOUT                    0xE140  // 57664
#define ID_APP_EXIT                     0xE141  // 57665

// Pane commands (only a split window has panes to switch between).
#define ID_NEXT_PANE                    0xE150  // 57680
#define ID_PREV_PANE                    0xE151  // 57681

// Print preview commands.
#define AFX_ID_PREVIEW_CLOSE            0xE300  // 58112
#define AFX_ID_PREVIEW_NUMPAGE          0xE301
#define AFX_ID_PREVIEW_NEXT             0xE302
#define AFX_ID_PREVIEW_PREV             0xE303
#define AFX_ID_PREVIEW_PRINT            0xE304
#define AFX_ID_PREVIEW_ZOOMIN           0xE305
#define AFX_ID_PREVIEW_ZOOMOUT          0xE306  // 58118

// Status-bar indicators: a pane's identifier is also the number of its text.
#define ID_SEPARATOR                    0       // the message pane
#define ID_INDICATOR_EXT                0xE700  // 59136
#define ID_INDICATOR_CAPS               0xE701
#define ID_INDICATOR_NUM                0xE702
#define ID_INDICATOR_SCRL               0xE703
#define ID_INDICATOR_OVR                0xE704
#define ID_INDICATOR_REC                0xE705
#define ID_INDICATOR_KANA               0xE706  // 59142

// Bars; each bar's control identifier is also the command that shows and hides it.
#define ID_VIEW_TOOLBAR                 0xE800  // 59392
#define ID_VIEW_STATUS_BAR              0xE801  // 59393
#define IDW_MENU_BAR                    0xE806  // 59398
#define IDW_USER_TOOLBAR_FIRST          0xE828  // 59432
#define IDW_USER_TOOLBAR_LAST           0xE831  // 59441
