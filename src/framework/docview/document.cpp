#include "framework/docview/document.h"

#include <new>

#include "framework/app/wait_cursor.h"
#include "framework/app/win_app.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/view.h"
#include "framework/files/archive.h"
#include "framework/files/exceptions.h"
#include "framework/files/file.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

CDocument::~CDocument()
{
    // A document deleted under its views leaves them without one rather than dangling.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
}

void CDocument::SetTitle(const char* pszTitle)
{
    m_strTitle = pszTitle != nullptr ? pszTitle : "";
}

void CDocument::AddView(CView* pView)
{
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    std::erase(m_viewList, pView);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.empty() && m_bAutoDelete)
        OnCloseDocument();
}

bool CDocument::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    if (CCmdTarget::OnCmdMsg(nID, request, pCmdUI))
        return true;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, request, pCmdUI);
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

void CDocument::PreCloseFrame(CFrameWnd*) {}

void CDocument::OnDocumentEvent(DocumentEvent) {}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    OnDocumentEvent(DocumentEvent::onAfterNewDocument);
    return true;
}

std::unique_ptr<CFile> CDocument::GetFile(const char* pszFileName, unsigned nOpenFlags, CFileException* pError)
{
    auto pFile = std::make_unique<CFile>();
    if (!pFile->Open(pszFileName, nOpenFlags, pError))
        return nullptr;
    return pFile;
}

void CDocument::ReleaseFile(std::unique_ptr<CFile> pFile, bool bAbort)
{
    if (!pFile)
        return;
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
}

bool CDocument::OnOpenDocument(const char* pszPathName)
{
    CFileException fe;
    std::unique_ptr<CFile> pFile = GetFile(pszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!pFile) {
        ReportSaveLoadException(pszPathName, &fe, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }

    DeleteContents();
    SetModifiedFlag(true);  // modified while the load runs
    CWaitCursor wait;
    try {
        try {
            CArchive ar(pFile.get(), CArchive::load | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            if (pFile->GetLength() != 0)
                Serialize(ar);
            ar.Close();
        } catch (const std::bad_alloc&) {
            throw CMemoryException();
        }
        ReleaseFile(std::move(pFile), false);
    } catch (const CException& e) {
        ReleaseFile(std::move(pFile), true);
        DeleteContents();
        ReportSaveLoadException(pszPathName, &e, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char* pszPathName)
{
    CFileException fe;
    std::unique_ptr<CFile> pFile =
        GetFile(pszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (!pFile) {
        ReportSaveLoadException(pszPathName, &fe, true, AFX_IDP_INVALID_FILENAME);
        return false;
    }

    try {
        try {
            CArchive ar(pFile.get(), CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            CWaitCursor wait;
            Serialize(ar);
            ar.Close();
        } catch (const std::bad_alloc&) {
            throw CMemoryException();
        }
        ReleaseFile(std::move(pFile), false);
    } catch (const CException& e) {
        ReleaseFile(std::move(pFile), true);
        ReportSaveLoadException(pszPathName, &e, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Keep the document alive while its last view goes.
    const bool bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = false;
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame == nullptr) {
            pView->DestroyWindow();
            if (!m_viewList.empty() && m_viewList.front() == pView)
                RemoveView(pView);  // a view without a window can't leave by itself
            continue;
        }
        PreCloseFrame(pFrame);
        pFrame->DestroyWindow();
    }
    m_bAutoDelete = bAutoDelete;

    OnDocumentEvent(DocumentEvent::onAfterCloseDocument);
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::ReportSaveLoadException(const char* pszPathName, const CException* pError, bool bSaving,
                                        unsigned nIDPDefault)
{
    (void)bSaving;
    try {
        if (dynamic_cast<const CUserException*>(pError) != nullptr)
            return;  // already told

        std::string prompt;
        if (const auto* pArchiveError = dynamic_cast<const CArchiveException*>(pError)) {
            switch (pArchiveError->m_cause) {
            case CArchiveException::endOfFile:
            case CArchiveException::badIndex:
            case CArchiveException::badClass:
            case CArchiveException::badSchema:
                AfxLoadString(AFX_IDP_FAILED_INVALID_FORMAT, prompt);
                break;
            default:
                break;
            }
        } else if (const auto* pFileError = dynamic_cast<const CFileException*>(pError)) {
            CFileException named = *pFileError;
            if (named.m_strFileName.empty() && pszPathName != nullptr)
                named.m_strFileName = pszPathName;
            named.GetErrorMessage(prompt);
        }
        if (prompt.empty())
            AfxLoadString(nIDPDefault, prompt);
        AfxMessageBox(prompt.c_str(), MB_ICONEXCLAMATION, nIDPDefault);
    } catch (...) {
        // Reporting must never turn one failure into two.
    }
}
