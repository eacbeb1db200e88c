// A document template describes one document type (its document string, its shared menu and
// keys, its document, frame and view classes), creates documents together with their windows
// and keeps them in creation order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/document_names.h"
#include "framework/cmd/cmd_target.h"

struct CRuntimeClass;
class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
public:
    using DocStringIndex = core::DocStringField;

    // How well a path suits this template, best last.
    enum Confidence {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5,
    };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    // Loads the document string, the shared menu and the shared accelerators.
    virtual void LoadTemplate();
    std::string GetDocString(DocStringIndex index) const;

    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    virtual Confidence MatchDocType(const char* pszPathName, CDocument*& rpDocMatch);
    virtual CDocument* CreateNewDocument();
    // A new document window for pDoc; pOther is the window that was active, if any.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, bool bMakeVisible = true);
    virtual void SetDefaultTitle(CDocument* pDoc) = 0;
    // Creates a document with its window: new when pszPathName is null, else loaded.
    virtual CDocument* OpenDocumentFile(const char* pszPathName, bool bAddToMRU, bool bMakeVisible) = 0;

    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool bEndSession);
    // Each document's idle step.
    virtual void OnIdle();

    UINT m_nIDResource;
    std::string m_strDocStrings;
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

protected:
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::vector<CDocument*> m_docList;
};

class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;

    void SetDefaultTitle(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(const char* pszPathName, bool bAddToMRU, bool bMakeVisible) override;

    int m_nUntitledCount = 0;
};
