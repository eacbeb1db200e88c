// Resource and command numbers of the program's own resources.
#pragma once

#define IDP_OLE_INIT_FAILED     100
#define IDR_MAINFRAME           128
#define IDR_TESSARO_DOCTYPE     130
#define IDS_EDIT_MENU           306

#define IDS_APP_TITLE           57344
#define IDS_IDLE_MESSAGE        57345
