// Test side of the prompt service: answers from a script and records what was asked, so no
// test ever leaves a real modal box waiting.
#pragma once

#include <deque>
#include <vector>

#include "framework/app/prompt_service.h"

class ScriptedPromptService : public CPromptService {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override;
    bool ShowFileDialog(FileDialogRequest& request) override;

    // Answers for the next boxes, in order; an unexpected box fails the test and gets IDCANCEL.
    std::deque<int> answers;
    std::vector<MessageBoxRequest> asked;

    // Names chosen in the next file dialogs, in order; an empty name cancels the dialog.
    std::deque<std::string> fileNames;
    std::vector<FileDialogRequest> fileDialogs;  // as they were asked, before the answer
};

// The application's prompt service, installed fresh for every test by the test main.
ScriptedPromptService& Prompts();
