#include "framework/app/prompt_service.h"

int CPlatformPromptService::ShowMessageBox(const MessageBoxRequest& request)
{
    return ::MessageBoxA(request.hWndOwner, request.text.c_str(), request.caption.c_str(), request.nType);
}
