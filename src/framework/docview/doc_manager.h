// The document manager: the list of templates, File New, File Open and opening a path.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes ownership of the template and loads its resources.
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templateList; }

    virtual void OnFileNew();
    virtual void OnFileOpen();
    // Opens the file, or activates the document that already has it open; nullptr on failure.
    virtual CDocument* OpenDocumentFile(const char* pszFileName, bool bAddToMRU);
    // The Open or Save As dialog; true when the user confirmed, the full path then in fileName.
    virtual bool DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                                  CDocTemplate* pTemplate);

    bool SaveAllModified();
    void CloseAllDocuments(bool bEndSession);
    int GetOpenDocumentCount() const;
    void OnIdle();

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templateList;
};
