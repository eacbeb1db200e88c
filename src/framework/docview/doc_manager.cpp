/*
 * Owns the document templates and routes File New, File Open and opening by path through them.
 * OpenDocumentFile normalizes the path by unquoting it, making it full and following a shortcut,
 * asks each template how well it matches, and then either activates an already-open document or
 * lets the best template open the file. DoPromptFileName builds the dialog filter from the
 * templates' filter strings and shows the dialog through the application's prompt service. Saving,
 * closing, counting and idle work visit every template in list order.
 */
#include "framework/docview/doc_manager.h"

#include <commdlg.h>

#include "core/document_names.h"
#include "framework/app/win_app.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "framework/files/paths.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The template's resources are loaded before it joins the list, so its doc strings are ready
    // for filters and matching.
    pTemplate->LoadTemplate();
    m_templateList.emplace_back(pTemplate);
}

void CDocManager::OnFileNew()
{
    // With no template there is nothing to create, so the user gets the failure message.
    if (m_templateList.empty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // One document type: no type to choose.
    m_templateList.front()->OpenDocumentFile(nullptr, true, true);
}

void CDocManager::OnFileOpen()
{
    std::string fileName;
    // OFN_FILEMUSTEXIST makes the dialog refuse a file that does not exist; the chosen name then
    // goes through the application's own open path.
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, true, nullptr))
        return;
    AfxGetApp()->OpenDocumentFile(fileName.c_str());
}

bool CDocManager::DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    FileDialogRequest request;
    request.bOpen = bOpenFileDialog;
    request.title = AfxLoadString(nIDSTitle);
    // Hiding read-only and prompting before an overwrite are always added to the caller's flags.
    request.dwFlags = lFlags | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.fileName = fileName;

    // A line for each template with a filter of its own, then always "All Files (*.*)".
    std::string defaultExt;
    for (const auto& pEach : m_templateList) {
        const std::string name = pEach->GetDocString(CDocTemplate::DocStringIndex::filterName);
        const std::string ext = pEach->GetDocString(CDocTemplate::DocStringIndex::filterExt);
        if (name.empty() || ext.empty())
            continue;
        // Only the first extension of a semicolon list becomes the pattern: a filterExt of
        // ".txt;.text" gives the entry "*.txt".
        std::string pattern = ext.substr(0, ext.find(';'));
        request.filter += name + '\0' + "*" + pattern + '\0';
        // The default extension is the given template's first pattern without its dot, e.g. "txt";
        // a one-character pattern gives none.
        if (pEach.get() == pTemplate && defaultExt.empty() && pattern.size() > 1)
            defaultExt = pattern.substr(1);
    }
    // The extra '\0' ends the list with the double null that the common dialog expects.
    request.filter += AfxLoadString(AFX_IDS_ALLFILTER) + '\0' + "*.*" + '\0' + '\0';
    request.defaultExt = defaultExt;

    CWinApp* pApp = AfxGetApp();
    if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
        request.hWndOwner = GetLastActivePopup(pApp->m_pMainWnd->m_hWnd);
    if (!pApp->GetPromptService().ShowFileDialog(request))
        return false;
    fileName = request.fileName;
    return true;
}

CDocument* CDocManager::OpenDocumentFile(const char* pszFileName, bool bAddToMRU)
{
    if (pszFileName == nullptr || m_templateList.empty())
        return nullptr;

    std::string path;
    // Quotes are stripped and the path is made full before matching, so a file matches its open
    // document however its name was written.
    if (!AfxFullPath(path, core::UnquotePath(pszFileName).c_str()))
        return nullptr;

    CWinApp* pApp = AfxGetApp();
    if (pApp->m_pMainWnd != nullptr) {
        std::string target;
        // A shortcut is replaced by its target; without a main window the path is used as it is.
        if (AfxResolveShortcut(pApp->m_pMainWnd->m_hWnd, path.c_str(), target))
            path = target;
    }

    CDocTemplate* pBest = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* pOpenDoc = nullptr;
    for (const auto& pTemplate : m_templateList) {
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(path.c_str(), pMatch);
        // Strict greater-than keeps the first template among those with equal confidence.
        if (match > bestMatch) {
            bestMatch = match;
            pBest = pTemplate.get();
        }
        // A document that already has the file open ends the search at once.
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDoc = pMatch;
            break;
        }
    }

    if (pOpenDoc != nullptr) {
        // Already open: show it, don't read it again.
        if (!pOpenDoc->GetViews().empty()) {
            if (CFrameWnd* pFrame = pOpenDoc->GetViews().front()->GetParentFrame())
                pFrame->ActivateFrame();
        }
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
            SetForegroundWindow(pApp->m_pMainWnd->m_hWnd);
        return pOpenDoc;
    }
    if (pBest == nullptr)
        return nullptr;
    // The best template opens the file and makes it visible; bAddToMRU is passed through
    // unchanged.
    return pBest->OpenDocumentFile(path.c_str(), bAddToMRU, true);
}

bool CDocManager::SaveAllModified()
{
    for (const auto& pTemplate : m_templateList) {
        if (!pTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments(bool bEndSession)
{
    for (const auto& pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount() const
{
    int count = 0;
    for (const auto& pTemplate : m_templateList)
        count += static_cast<int>(pTemplate->GetDocuments().size());
    return count;
}

void CDocManager::OnIdle()
{
    for (const auto& pTemplate : m_templateList)
        pTemplate->OnIdle();
}
