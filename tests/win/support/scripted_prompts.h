// Test side of the prompt service: answers from a script and records what was asked, so no
// test ever leaves a real modal box waiting.
#pragma once

#include <deque>
#include <vector>

#include "framework/app/prompt_service.h"

class ScriptedPromptService : public CPromptService {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override;

    // Answers for the next boxes, in order; an unexpected box fails the test and gets IDCANCEL.
    std::deque<int> answers;
    std::vector<MessageBoxRequest> asked;
};

// The application's prompt service, installed fresh for every test by the test main.
ScriptedPromptService& Prompts();
