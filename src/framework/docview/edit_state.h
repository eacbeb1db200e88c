// The find state every text view shares: the open Find/Replace dialog and the last search.
// One per application, made on first use and never stored, so every run starts afresh.
#pragma once

#include <string>

class CFindReplaceDialog;

struct _AFX_EDIT_STATE {
    CFindReplaceDialog* pFindReplaceDlg = nullptr;  // the open dialog, or none
    bool bFindOnly = false;                         // its kind: Find, else Replace
    std::string strFind;                            // last search text
    std::string strReplace;                         // last replacement text
    bool bCase = false;                             // Match case
    bool bNext = true;                              // direction: down, towards the end
};

_AFX_EDIT_STATE& AfxGetEditState();
