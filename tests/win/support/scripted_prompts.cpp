#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include "framework/app/win_app.h"

int ScriptedPromptService::ShowMessageBox(const MessageBoxRequest& request)
{
    asked.push_back(request);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << request.text << "\"";
        return IDCANCEL;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedPromptService::ShowFileDialog(FileDialogRequest& request)
{
    fileDialogs.push_back(request);
    if (fileNames.empty()) {
        ADD_FAILURE() << "unexpected file dialog: \"" << request.title << "\"";
        return false;
    }
    const std::string answer = fileNames.front();
    fileNames.pop_front();
    if (answer.empty())
        return false;
    request.fileName = answer;
    return true;
}

ScriptedPromptService& Prompts()
{
    auto* pService = dynamic_cast<ScriptedPromptService*>(&AfxGetApp()->GetPromptService());
    if (pService == nullptr) {
        auto fresh = std::make_unique<ScriptedPromptService>();
        pService = fresh.get();
        AfxGetApp()->SetPromptService(std::move(fresh));
    }
    return *pService;
}
