/*
 * Each template ties a resource id to a document, a frame and a view class, and keeps a list of
 * its open documents that it does not delete. LoadTemplate reads the doc strings, the shared menu
 * and the accelerators. MatchDocType, CreateNewDocument and CreateNewFrame serve the document
 * manager's open path, and CMultiDocTemplate::OpenDocumentFile chains them: a new document, a
 * frame with its view, then new or open, then the initial update. AddDocument and RemoveDocument
 * keep each document's m_pDocTemplate in step with m_docList, and the destructor clears it.
 */
#include "framework/docview/doc_template.h"

#include "framework/app/wait_cursor.h"
#include "framework/app/win_app.h"
#include "framework/cmd/runtime_class.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "framework/frame/mdi_frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents still open when the template goes no longer belong to it.
    for (CDocument* pDoc : m_docList)
        pDoc->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr)
        DestroyMenu(m_hMenuShared);
}

void CDocTemplate::LoadTemplate()
{
    HINSTANCE hInstance = GetModuleHandleA(nullptr);
    // Each resource is loaded only while it is still missing, so a second call loads nothing.
    if (m_strDocStrings.empty())
        AfxLoadString(m_nIDResource, m_strDocStrings);
    if (m_hMenuShared == nullptr)
        m_hMenuShared = LoadMenuA(hInstance, MAKEINTRESOURCEA(m_nIDResource));
    if (m_hAccelTable == nullptr)
        m_hAccelTable = LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(m_nIDResource));
}

std::string CDocTemplate::GetDocString(DocStringIndex index) const
{
    return core::GetDocStringField(m_strDocStrings, index);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // Removes every occurrence of the document and clears its back-pointer.
    std::erase(m_docList, pDoc);
    pDoc->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const char* pszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    // An open document with the same path wins over any extension match.
    for (CDocument* pDoc : m_docList) {
        if (core::SamePath(pDoc->GetPathName(), pszPathName)) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    const std::string filterExt = GetDocString(DocStringIndex::filterExt);
    if (!filterExt.empty()) {
        const std::string path = pszPathName;
        const size_t dot = path.find_last_of('.');
        const size_t slash = path.find_last_of("\\/");
        // An extension counts only when its dot comes after the last separator, so "C:\a.b\file"
        // has none; it is then compared, the way paths are compared, with the first entry of
        // filterExt.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
            core::SamePath(path.substr(dot), filterExt.substr(0, filterExt.find(';'))))
            return yesAttemptNative;
    }
    // Any other file is still a candidate, ranked lowest.
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* pDoc = dynamic_cast<CDocument*>(m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr);
    // Null is returned when the class is missing, cannot be created, or is not a document.
    if (pDoc == nullptr)
        return nullptr;
    // The document joins the template before any frame exists for it.
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr);
    if (pFrame == nullptr)
        return nullptr;
    // An MDI child frame gets the template's shared menu and accelerators before it loads.
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pFrame))
        pChild->SetHandles(m_hMenuShared, m_hAccelTable);
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;  // the failed frame is gone already
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, bool bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
}

bool CDocTemplate::SaveAllModified()
{
    // A copy: saving may not change the list, but a document must never be asked twice.
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs) {
        if (!pDoc->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseAllDocuments(bool)
{
    // The loop ends only once OnCloseDocument has taken each front document off m_docList.
    while (!m_docList.empty())
        m_docList.front()->OnCloseDocument();
}

void CDocTemplate::OnIdle()
{
    // A copy, so changes to the list during OnIdle do not affect this pass.
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs)
        pDoc->OnIdle();
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDoc)
{
    // Numbering uses the count plus one, so the first untitled document gets 1; the count rises
    // only after OnNewDocument succeeds, so a failed attempt reuses its number.
    const std::string title = core::UntitledTitle(GetDocString(DocStringIndex::docName), m_nUntitledCount + 1,
                                                     AfxLoadString(AFX_IDS_UNTITLED));
    pDoc->SetTitle(title.c_str());
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* pszPathName, bool bAddToMRU, bool bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }

    // The document must survive the frame's failures below until we decide its fate.
    const bool bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = false;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        // No frame took the document, so it is deleted here.
        delete pDoc;
        return nullptr;
    }

    if (pszPathName == nullptr) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            // The frame is destroyed when OnNewDocument fails, and m_nUntitledCount stays
            // unchanged.
            pFrame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        // The wait cursor stays up while the file is read and its path recorded.
        CWaitCursor wait;
        if (!pDoc->OnOpenDocument(pszPathName)) {
            pFrame->DestroyWindow();  // takes the view, and with it the document
            return nullptr;
        }
        pDoc->SetPathName(pszPathName, bAddToMRU);
        pDoc->OnDocumentEvent(DocumentEvent::onAfterOpenDocument);
    }

    // Runs for new and opened documents alike, only once the document holds its content.
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
