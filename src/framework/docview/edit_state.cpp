/*
 * Holds the application's one shared find state, made on first use.
 */
#include "framework/docview/edit_state.h"

_AFX_EDIT_STATE& AfxGetEditState()
{
    static _AFX_EDIT_STATE state;
    return state;
}
