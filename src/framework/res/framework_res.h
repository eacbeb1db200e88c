// Resource numbers of the framework's own standard strings (the program's start below 0xE000
// or use the framework's command-id ranges).
#pragma once

// Document and file messages.
#define AFX_IDP_INVALID_FILENAME        0xF100
#define AFX_IDP_FAILED_TO_OPEN_DOC      0xF101
#define AFX_IDP_FAILED_TO_SAVE_DOC      0xF102
#define AFX_IDP_ASK_TO_SAVE             0xF103
#define AFX_IDP_FAILED_TO_CREATE_DOC    0xF104
#define AFX_IDP_FILE_TOO_LARGE          0xF105
#define AFX_IDP_FAILED_TO_START_PRINT   0xF106  // 61702
#define AFX_IDP_INTERNAL_FAILURE        0xF108
#define AFX_IDP_COMMAND_FAILURE         0xF109  // 61705
#define AFX_IDP_FAILED_MEMORY_ALLOC     0xF10A
#define AFX_IDP_UNREG_DONE              0xF10B  // 61707
#define AFX_IDP_UNREG_FAILURE           0xF10C  // 61708
#define AFX_IDP_FAILED_INVALID_FORMAT   0xF10D

// Document tabs and the window-manager dialog.
#define AFX_IDS_NEW_HORZ_TAB_GROUP      16320  // a tab's context menu
#define AFX_IDS_NEW_VERT_TAB_GROUP      16321
#define AFX_IDS_MOVE_TO_NEXT_TAB_GROUP  16322
#define AFX_IDS_MOVE_TO_PREV_TAB_GROUP  16323
#define AFX_IDS_CLOSE_TAB               16324
#define AFX_IDD_WINDOWS_DLG             16927  // "Windows"
#define AFX_IDC_WINDOWS_LIST            16928
#define AFX_IDC_WINDOWS_ACTIVATE        16929
#define AFX_IDC_WINDOWS_SAVE            16930
#define AFX_IDC_WINDOWS_CLOSE           16931
#define AFX_IDC_WINDOWS_CASCADE         16932
#define AFX_IDC_WINDOWS_TILE_HORZ       16933
#define AFX_IDC_WINDOWS_TILE_VERT       16934
#define AFX_IDC_WINDOWS_MINIMIZE        16935

// Names used by document management: dialog titles, the file filter, untitled documents.
#define AFX_IDS_OPENFILE                0xF000
#define AFX_IDS_SAVEFILE                0xF001
#define AFX_IDS_ALLFILTER               0xF002
#define AFX_IDS_UNTITLED                0xF003

// File error causes 0..14, one message each, in cause order.
#define AFX_IDP_FILE_NONE               0xF120
#define AFX_IDP_FILE_LAST               (AFX_IDP_FILE_NONE + 14)

// Status-bar prompts of the system menu: command c in 0xF000..0xF1EF shows string
// AFX_IDS_SCFIRST + (c - 0xF000) / 16.
#define AFX_IDS_SCFIRST                 0xEF00  // 61184
#define AFX_IDS_SCSIZE                  0xEF00
#define AFX_IDS_SCMOVE                  0xEF01
#define AFX_IDS_SCMINIMIZE              0xEF02
#define AFX_IDS_SCMAXIMIZE              0xEF03
#define AFX_IDS_SCNEXTWINDOW            0xEF04
#define AFX_IDS_SCPREVWINDOW            0xEF05
#define AFX_IDS_SCCLOSE                 0xEF06
#define AFX_IDS_SCRESTORE               0xEF12  // 61202
#define AFX_IDS_SCTASKLIST              0xEF13
#define AFX_IDS_MDICHILD                0xEF1F  // 61215: an item of the document-window list

// File dialogs.
#define AFX_IDS_OPENFILE                0xF000  // 61440
#define AFX_IDS_SAVEFILE                0xF001
#define AFX_IDS_ALLFILTER               0xF002
#define AFX_IDS_UNTITLED                0xF003  // 61443

// Print preview and printing.
#define AFX_IDS_PREVIEW_CLOSE           0xF005  // 61445: the Close prompt while previewing
#define AFX_IDS_ONEPAGE                 0xF041  // 61505
#define AFX_IDS_TWOPAGE                 0xF042
#define AFX_IDS_PRINTPAGENUM            0xF043
#define AFX_IDS_PREVIEWPAGEDESC         0xF044
#define AFX_IDS_PRINTDEFAULTEXT         0xF045
#define AFX_IDS_PRINTDEFAULT            0xF046
#define AFX_IDS_PRINTFILTER             0xF047
#define AFX_IDS_PRINTCAPTION            0xF048  // 61512

// Print preview: its keys, its bar (a dialog holding only a hidden placeholder), its toolbar with
// 16 x 16 images (and the high-colour set), the toggle's two-page picture, the magnifier cursor.
#define AFX_IDR_PREVIEW_ACCEL           30997
#define AFX_IDD_PREVIEW_TOOLBAR         16658
#define AFX_IDR_PREVIEW_TOOLBAR         16960
#define AFX_IDB_PREVIEW_TOOLBAR_HC      16957
#define AFX_ID_PREVIEW_TWOPAGE_IMAGE    16959
#define AFX_IDC_MAGNIFY                 30978

// The status window of a print job and its fields.
#define AFX_IDD_PRINTDLG                30722
#define AFX_IDC_PRINT_DOCNAME           201
#define AFX_IDC_PRINT_PRINTERNAME       202
#define AFX_IDC_PRINT_PORTNAME          203
#define AFX_IDC_PRINT_PAGENUM           204

// Auto-save recovery.
#define AFX_IDS_AUTOSAVE_FOUND          0xF2E4  // 62180
#define AFX_IDS_AUTOSAVE_NEWER          0xF2E5
#define AFX_IDS_AUTOSAVE_QUESTION       0xF2E6
#define AFX_IDS_AUTOSAVE_NOTE           0xF2E7  // 62183
#define AFX_IDS_RECOVERED_TITLE         0xF2EA  // 62186

// Customization.
#define AFX_IDS_NEW_MENU                16014
#define AFX_IDS_CUSTOMIZE               16103
#define AFX_IDS_DELETE_TOOLBAR_ASK      16109
#define AFX_IDS_ALL_COMMANDS            16110
#define AFX_IDS_RESET_TOOLBAR_ASK       16111
#define AFX_IDS_RESET_ALL_ASK           16112
#define AFX_IDS_TOO_MANY_TOOLBARS       16243
#define AFX_IDS_RESET_USAGE_ASK         16244
#define AFX_IDS_ADD_REMOVE_BUTTONS      16245  // the customize button's list of the bar's buttons
#define AFX_IDS_RESET_TOOLBAR           16246
#define AFX_IDS_MENU_BAR_TITLE          16247  // the menu bar's name in the bar menu
#define AFX_IDS_DEFAULT_FRAME           16248  // the main window in the keyboard and menu pages
#define AFX_IDS_EXPAND_MENU             16249  // the expand arrow's item of a personalized menu
#define AFX_IDS_SHEET_CLOSE             16250  // the one button of a modeless property sheet
#define AFX_IDS_RESET_KEYS_ASK          16251
#define AFX_IDS_RESET_MENU_ASK          16252
#define AFX_IDS_RESET_CONTEXT_MENU_ASK  16253
#define AFX_IDS_KEY_ASSIGNED_TO         16254  // "%s": the command that has the key now
#define AFX_IDS_KEY_UNASSIGNED          16255
#define AFX_IDS_MENU_ANIMATION_NONE     16256  // then Unfold, Slide, Fade
#define AFX_IDS_MENU_ANIMATION_UNFOLD   16257
#define AFX_IDS_MENU_ANIMATION_SLIDE    16258
#define AFX_IDS_MENU_ANIMATION_FADE     16259

// The customization dialog: its pages, the toolbar name dialog and the button context menu.
#define AFX_IDR_BUTTON_MENU             16102
#define AFX_IDD_CUSTOMIZE_COMMANDS      16104
#define AFX_IDD_CUSTOMIZE_TOOLBARS      16105
#define AFX_IDD_BUTTON_APPEARANCE       16106
#define AFX_IDD_IMAGE_EDITOR            16107
#define AFX_IDD_TOOLBAR_NAME            16130
#define AFX_IDD_CUSTOMIZE_MENU          16134
#define AFX_IDD_CUSTOMIZE_KEYBOARD      16136
#define AFX_IDD_CUSTOMIZE_OPTIONS       16137

// Controls of the customization pages.
#define AFX_IDC_CATEGORIES              16500
#define AFX_IDC_COMMANDS                16501
#define AFX_IDC_DESCRIPTION             16502
#define AFX_IDC_TOOLBARS_LIST           16510
#define AFX_IDC_TOOLBAR_NEW             16511
#define AFX_IDC_TOOLBAR_RENAME          16512
#define AFX_IDC_TOOLBAR_DELETE          16513
#define AFX_IDC_TOOLBAR_RESET           16514
#define AFX_IDC_TOOLBAR_RESET_ALL       16515
#define AFX_IDC_TOOLBAR_TEXT_LABELS     16516
#define AFX_IDC_TOOLBAR_NAME            16517
#define AFX_IDC_KEY_CATEGORY            16520
#define AFX_IDC_KEY_COMMANDS            16521
#define AFX_IDC_KEY_FRAME               16522
#define AFX_IDC_KEY_CURRENT             16523
#define AFX_IDC_KEY_NEW                 16524
#define AFX_IDC_KEY_ASSIGNED_TO         16525
#define AFX_IDC_KEY_ASSIGN              16526
#define AFX_IDC_KEY_REMOVE              16527
#define AFX_IDC_KEY_RESET_ALL           16528
#define AFX_IDC_KEY_DESCRIPTION         16529
#define AFX_IDC_MENU_FRAME              16530
#define AFX_IDC_MENU_RESET              16531
#define AFX_IDC_CONTEXT_MENU            16532
#define AFX_IDC_CONTEXT_MENU_RESET      16533
#define AFX_IDC_MENU_ANIMATION          16534
#define AFX_IDC_MENU_SHADOWS            16535
#define AFX_IDC_OPT_RECENT_FIRST        16540
#define AFX_IDC_OPT_FULL_AFTER_DELAY    16541
#define AFX_IDC_OPT_RESET_USAGE         16542
#define AFX_IDC_OPT_LARGE_ICONS         16543
#define AFX_IDC_OPT_SCREENTIPS          16544
#define AFX_IDC_OPT_SHORTCUT_KEYS       16545

// Controls of the button appearance dialog and the image editor.
#define AFX_IDC_APPEAR_IMAGE            16580
#define AFX_IDC_APPEAR_TEXT             16581
#define AFX_IDC_APPEAR_IMAGE_TEXT       16582
#define AFX_IDC_APPEAR_STANDARD         16583
#define AFX_IDC_APPEAR_USER_LABEL       16584
#define AFX_IDC_APPEAR_USER             16585
#define AFX_IDC_APPEAR_EDIT             16586
#define AFX_IDC_APPEAR_NEW              16587
#define AFX_IDC_APPEAR_BUTTON_TEXT      16588
#define AFX_IDC_EDITOR_CANVAS           16590
#define AFX_IDC_EDITOR_PALETTE          16591
#define AFX_IDC_EDITOR_CURRENT          16592
#define AFX_IDC_EDITOR_PREVIEW          16593

// Commands of the button context menu (chosen there, never sent along the route).
#define AFX_IDM_BUTTON_RESET            16560
#define AFX_IDM_BUTTON_COPY_IMAGE       16561
#define AFX_IDM_BUTTON_PASTE_IMAGE      16562
#define AFX_IDM_BUTTON_DELETE           16563
#define AFX_IDM_BUTTON_APPEARANCE       16564
#define AFX_IDM_BUTTON_IMAGE            16565
#define AFX_IDM_BUTTON_TEXT             16566
#define AFX_IDM_BUTTON_IMAGE_AND_TEXT   16567
#define AFX_IDM_BUTTON_START_GROUP      16568
#define AFX_IDM_BUTTON_EDIT_IMAGE       16569

// Help contexts of message boxes shown by string number.
#define HID_BASE_PROMPT                 0x30000
