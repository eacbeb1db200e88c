/*
 * Production prompts: each request goes to the matching platform dialog, and the file dialog
 * copies the chosen name back into the request only when the user confirms.
 */
#include "framework/app/prompt_service.h"

#include <commdlg.h>

int CPlatformPromptService::ShowMessageBox(const MessageBoxRequest& request)
{
    return ::MessageBoxA(request.hWndOwner, request.text.c_str(), request.caption.c_str(), request.nType);
}

bool CPlatformPromptService::ShowFileDialog(FileDialogRequest& request)
{
    char fileName[MAX_PATH] = {};
    // lstrcpynA cuts an offered name that is longer than the buffer and always ends it with a
    // terminator, so the dialog starts from a valid string.
    lstrcpynA(fileName, request.fileName.c_str(), MAX_PATH);

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = request.hWndOwner;
    ofn.lpstrFilter = request.filter.empty() ? nullptr : request.filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = fileName;
    ofn.nMaxFile = MAX_PATH;  // the result holds at most 259 characters
    ofn.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    ofn.lpstrDefExt = request.defaultExt.empty() ? nullptr : request.defaultExt.c_str();
    ofn.Flags = request.dwFlags | OFN_EXPLORER;

    const BOOL ok = request.bOpen ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (!ok)
        return false;
    request.fileName = fileName;
    return true;
}

int CPlatformPromptService::ShowPrintDialog(PRINTDLGA& request)
{
    if (PrintDlgA(&request))
        return IDOK;
    // An extended error of zero means the user cancelled; any other code means the dialog failed,
    // which is reported as -1.
    return CommDlgExtendedError() == 0 ? IDCANCEL : -1;
}
