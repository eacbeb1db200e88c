// Test side of the prompt service: answers from a script and records what was asked, so no
// test ever leaves a real modal box waiting.
#pragma once

#include <deque>
#include <functional>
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

    // Answers for the next Print and Print Setup dialogs, in order: each acts on the request as
    // the user and the platform dialog would and returns IDOK, IDCANCEL or -1 (the dialog failed).
    // An unexpected dialog fails the test and is cancelled.
    int ShowPrintDialog(PRINTDLGA& request) override;
    std::deque<std::function<int(PRINTDLGA&)>> printAnswers;
    std::vector<PRINTDLGA> printDialogs;  // as they were asked, before the answer
};

// Print dialog answers. OK keeps the lent printer (or takes `device`, the installed printer of
// that name with its default settings) and, as the platform does for a Print dialog, creates
// the printer surface; `change` edits the request first (range, print to file, orientation).
std::function<int(PRINTDLGA&)> PrintDialogOk(std::function<void(PRINTDLGA&)> change = {});
std::function<int(PRINTDLGA&)> PrintDialogChoosing(const std::string& device,
                                                   std::function<void(PRINTDLGA&)> change = {});
std::function<int(PRINTDLGA&)> PrintDialogAnswer(int answer);

// The application's prompt service, installed fresh for every test by the test main.
ScriptedPromptService& Prompts();
