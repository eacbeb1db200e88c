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
#define AFX_IDP_COMMAND_FAILURE         0xF109
#define AFX_IDP_FAILED_MEMORY_ALLOC     0xF10A
#define AFX_IDP_INTERNAL_FAILURE        0xF108
#define AFX_IDP_FAILED_INVALID_FORMAT   0xF10B

// File error causes 0..14, one message each, in cause order.
#define AFX_IDP_FILE_NONE               0xF120
#define AFX_IDP_FILE_LAST               (AFX_IDP_FILE_NONE + 14)

// Help contexts of message boxes shown by string number.
#define HID_BASE_PROMPT                 0x30000
