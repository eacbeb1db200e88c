/*
 * Runs a document's life: binding it to a path and title, numbering its windows, asking before
 * changes are lost, loading and storing through an archive over the file GetFile opens, and
 * closing its windows. One process-wide observer list is shared by every document; it hears their
 * events and idle steps, can silence the save question, and can supply a recovered document's
 * title. Saves go from the command handlers through DoFileSave or DoSave into OnSaveDocument,
 * which reports its own failures; DoSave then rebinds the document to the name. OnCloseDocument
 * holds auto-delete back while the views go, so the document is deleted only at its very end.
 */
#include "framework/docview/document.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/app/wait_cursor.h"
#include "framework/app/win_app.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/view.h"
#include "framework/files/archive.h"
#include "framework/files/exceptions.h"
#include "framework/files/file.h"
#include "framework/files/mirror_file.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "core/file_error.h"
#include "framework/files/paths.h"

#include <commdlg.h>

// Close, Save and Save As commands; OnCmdMsg hands any other command on to the template.
const CommandEntry CDocument::s_commandEntries[] = {
    CommandRow<&CDocument::OnFileClose>(ID_FILE_CLOSE),
    CommandRow<&CDocument::OnFileSave>(ID_FILE_SAVE),
    CommandRow<&CDocument::OnFileSaveAs>(ID_FILE_SAVE_AS),
};
DEFINE_COMMAND_TABLE(CDocument)

CDocument::~CDocument()
{
    // A document deleted under its views leaves them without one rather than dangling.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    // The template is told to drop this document before its memory goes.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* pszTitle)
{
    // A null title becomes empty, and the window captions are renumbered and refreshed at once.
    m_strTitle = pszTitle != nullptr ? pszTitle : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(const char* pszPathName, bool bAddToMRU)
{
    std::string fullPath;
    // Null, MAX_PATH or longer, or a path AfxFullPath rejects all throw badPath before any member
    // changes, so the old path and title remain.
    if (pszPathName == nullptr || std::strlen(pszPathName) >= MAX_PATH || !AfxFullPath(fullPath, pszPathName))
        AfxThrowFileException(CFileException::badPath, -1, pszPathName);
    m_strPathName = fullPath;
    SetTitle(AfxGetFileTitle(fullPath.c_str()).c_str());
    if (bAddToMRU)
        AfxGetApp()->AddToRecentFileList(fullPath.c_str());
}

void CDocument::UpdateFrameCounts()
{
    // Two passes: the first marks the frame of each visible view with -1, the second numbers each
    // marked frame once in view order, so a frame holding two views gets one number. Views in
    // frames A, B, A give A=1 and B=2; hidden or windowless views are skipped, and their frames
    // keep their old number.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList) {
        if (pView->m_hWnd == nullptr || !pView->IsWindowVisible())
            continue;
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->m_nWindow = -1;
    }
    int next = 1;
    for (CView* pView : m_viewList) {
        if (pView->m_hWnd == nullptr || !pView->IsWindowVisible())
            continue;
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->m_nWindow == -1) {
            pFrame->m_nWindow = next++;
            frames.push_back(pFrame);
        }
    }
    for (CFrameWnd* pFrame : frames) {
        // With a single numbered frame it gets 0 rather than 1.
        if (frames.size() == 1)
            pFrame->m_nWindow = 0;
        pFrame->OnUpdateFrameTitle(true);
    }
}

namespace {

std::vector<CDocumentObserver*>& Observers()
{
    // Made on first use, so it exists before the first observer registers, and it is shared by all
    // documents.
    static std::vector<CDocumentObserver*> observers;
    return observers;
}

bool ClosingWithoutQuestions()
{
    for (CDocumentObserver* pObserver : Observers())
        if (pObserver->IsClosingWithoutQuestions())
            return true;
    return false;
}

// A recovered document's own title, from whoever knows it.
std::string NormalTitleOf(CDocument* pDoc)
{
    // The first non-empty answer, in registration order, wins.
    for (CDocumentObserver* pObserver : Observers()) {
        std::string title = pObserver->GetNormalDocumentTitle(pDoc);
        if (!title.empty())
            return title;
    }
    return {};
}

}  // namespace

void CDocument::AddObserver(CDocumentObserver* pObserver)
{
    // Null and repeated registrations are ignored, so each observer hears each event once.
    if (pObserver != nullptr && std::find(Observers().begin(), Observers().end(), pObserver) == Observers().end())
        Observers().push_back(pObserver);
}

void CDocument::RemoveObserver(CDocumentObserver* pObserver)
{
    // Removing an observer that was never added does nothing.
    std::erase(Observers(), pObserver);
}

bool CDocument::SaveModified()
{
    // An unmodified document may always go, without a question.
    if (!IsModified())
        return true;
    // The restart manager is ending the program: the text is in an auto-save copy, and nobody is
    // there to answer.
    if (ClosingWithoutQuestions())
        return true;

    // A bound document is named by its path's file title, an unbound one by its title, then by its
    // recovered normal title if an observer has one, and finally by the untitled string.
    std::string name = m_strPathName.empty() ? m_strTitle : AfxGetFileTitle(m_strPathName.c_str());
    if (m_strPathName.empty()) {
        // A recovered document is asked about under its own name, without the marker.
        const std::string normal = NormalTitleOf(this);
        if (!normal.empty())
            name = normal;
    }
    if (name.empty())
        name = AfxLoadString(AFX_IDS_UNTITLED);
    const std::string prompt = core::FormatString1(AfxLoadString(AFX_IDP_ASK_TO_SAVE), name);
    // Cancel blocks the close; Yes passes on the save's result, so a failed save blocks it too; No
    // lets it go on and the changes are dropped.
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    default:
        return true;
    }
}

bool CDocument::CanCloseFrame(CFrameWnd*)
{
    // Only UpdateFrameCounts sets m_nWindow above 0, and only when it numbered two or more frames;
    // a lone window has 0, so closing the last window asks.
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->m_nWindow > 0)
            return true;  // another window still shows the document
    }
    return SaveModified();
}

bool CDocument::DoFileSave()
{
    // A file that is read-only or gone goes through Save As; attributes that cannot be read
    // have every bit set, so a missing file is never re-created silently.
    const DWORD attributes = GetFileAttributesA(m_strPathName.c_str());
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return DoSave(nullptr);
    return DoSave(m_strPathName.c_str());
}

bool CDocument::DoSave(const char* pszPathName, bool bReplace)
{
    // A null and an empty name both lead to the Save As prompt.
    std::string newName = pszPathName != nullptr ? pszPathName : "";
    if (newName.empty()) {
        newName = m_strPathName;
        // A name is proposed only for a document without a path; the filter's first pattern is
        // appended, so ".txt;.log" adds ".txt", and a filter with no ';' is appended whole.
        if (bReplace && newName.empty()) {
            newName = core::SaveAsNameFromTitle(m_strTitle);
            // A recovered document proposes its own name, without the marker.
            const std::string normal = NormalTitleOf(this);
            if (!normal.empty())
                newName = normal;
            if (m_pDocTemplate != nullptr) {
                const std::string ext = m_pDocTemplate->GetDocString(CDocTemplate::DocStringIndex::filterExt);
                newName += ext.substr(0, ext.find(';'));
            }
        }
        // If the user cancels the dialog, nothing is written and false is returned.
        if (!AfxGetApp()->DoPromptFileName(newName, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false,
                                           m_pDocTemplate))
            return false;
    }

    CWaitCursor wait;
    // OnSaveDocument has already told the user about the failure, unless store errors are switched
    // off.
    if (!OnSaveDocument(newName.c_str())) {
        // A Save As that wrote its new file directly must not leave half of it behind.
        if (pszPathName == nullptr && m_bStoreWroteTargetDirectly)
            DeleteFileA(newName.c_str());
        return false;
    }
    // Without bReplace the document keeps its path and title, and observers hear no after-save
    // event.
    if (bReplace) {
        SetPathName(newName.c_str(), true);
        OnDocumentEvent(DocumentEvent::onAfterSaveDocument);
    }
    return true;
}

void CDocument::OnFileClose()
{
    // A cancelled question or a failed save leaves the document open.
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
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
    // The view's document pointer is cleared before OnChangedViewList, which may delete this
    // document.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view leaving an auto-delete document closes and deletes it inside this call, so
    // callers must not touch the document afterwards; inside OnCloseDocument auto-delete is off,
    // so removals there only renumber.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

bool CDocument::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    // The document's own table comes first, so its handlers win over the template's.
    if (CCmdTarget::OnCmdMsg(nID, request, pCmdUI))
        return true;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, request, pCmdUI);
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

void CDocument::PreCloseFrame(CFrameWnd*) {}

void CDocument::OnDocumentEvent(DocumentEvent event)
{
    // A copy: an observer may come or go while it is told.
    const std::vector<CDocumentObserver*> observers = Observers();
    for (CDocumentObserver* pObserver : observers)
        pObserver->OnDocumentEvent(this, event);
}

void CDocument::OnIdle()
{
    const std::vector<CDocumentObserver*> observers = Observers();
    for (CDocumentObserver* pObserver : observers)
        pObserver->OnDocumentIdle(this);
}

bool CDocument::OnNewDocument()
{
    // The contents are emptied and the path and flag reset before observers hear
    // onAfterNewDocument, so they see the finished state.
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    OnDocumentEvent(DocumentEvent::onAfterNewDocument);
    return true;
}

std::unique_ptr<CFile> CDocument::GetFile(const char* pszFileName, unsigned nOpenFlags, CFileException* pError)
{
    // Loads open the file itself; stores go through a temporary twin where they can.
    auto pFile = std::make_unique<CMirrorFile>();
    // Open fills pError on failure, and the half-made mirror file is freed on return.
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
    // Other processes may still read the file during the load, but not write to it.
    std::unique_ptr<CFile> pFile = GetFile(pszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!pFile) {
        ReportSaveLoadException(pszPathName, &fe, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }

    // The contents are emptied only after the file has opened, so a file that cannot be opened
    // leaves the current text untouched.
    DeleteContents();
    SetModifiedFlag(true);  // modified while the load runs
    CWaitCursor wait;
    try {
        try {
            // bNoFlushOnDelete keeps an archive unwound by an exception from writing to a file
            // that failed.
            CArchive ar(pFile.get(), CArchive::load | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            // A zero-length file skips Serialize and loads as an empty document.
            if (pFile->GetLength() != 0)
                Serialize(ar);
            ar.Close();
        } catch (const std::bad_alloc&) {
            // Converted so the outer handler reports running out of memory like any other
            // CException.
            throw CMemoryException();
        }
        ReleaseFile(std::move(pFile), false);
    } catch (const CException& e) {
        // On failure the file is aborted, the partial contents dropped and the user told once; the
        // modified flag stays set.
        ReleaseFile(std::move(pFile), true);
        DeleteContents();
        ReportSaveLoadException(pszPathName, &e, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::StoresTargetDirectly(const CFile* pFile)
{
    const auto* pMirror = dynamic_cast<const CMirrorFile*>(pFile);
    // Any file that is not a mirror writes its target directly; a mirror answers for itself.
    return pMirror == nullptr || pMirror->WritesDirectly();
}

bool CDocument::OnSaveDocument(const char* pszPathName)
{
    // Reset first, so a success or a failed open never leaves a stale true for DoSave to act on.
    m_bStoreWroteTargetDirectly = false;
    CFileException fe;
    std::unique_ptr<CFile> pFile =
        GetFile(pszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (!pFile) {
        // With reporting off, an open failure returns false without a message.
        if (m_bReportStoreErrors)
            ReportSaveLoadException(pszPathName, &fe, true, AFX_IDP_INVALID_FILENAME);
        return false;
    }
    // Known before the store: a failure inside the file's own close leaves no file to ask.
    const bool bWritesTargetDirectly = StoresTargetDirectly(pFile.get());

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
        // Set only when the store fails, from the answer taken before the store began.
        m_bStoreWroteTargetDirectly = bWritesTargetDirectly;
        ReleaseFile(std::move(pFile), true);
        if (m_bReportStoreErrors)
            ReportSaveLoadException(pszPathName, &e, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    // The modified flag is cleared only after the store and the release both succeeded.
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Keep the document alive while its last view goes.
    const bool bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = false;
    // Destroying a frame is expected to remove its views from this list; a view without a frame is
    // destroyed directly and removed if it is still first, so each pass shortens the list.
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
    // Restored before the event and the deletion, which depend on it.
    m_bAutoDelete = bAutoDelete;

    // Observers hear the close before the contents are emptied and before the document is deleted.
    OnDocumentEvent(DocumentEvent::onAfterCloseDocument);
    DeleteContents();
    // Deleting the document must be the last step, since no member may be touched afterwards.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::ReportSaveLoadException(const char* pszPathName, const CException* pError, bool bSaving,
                                        unsigned nIDPDefault)
{
    (void)bSaving;
    try {
        // The code that threw a CUserException has already shown its message, as SerializeRaw does
        // for a file that is too large.
        if (dynamic_cast<const CUserException*>(pError) != nullptr)
            return;  // already told

        std::string prompt;
        if (const auto* pArchiveError = dynamic_cast<const CArchiveException*>(pError)) {
            // Only these format causes get the invalid-format text; any other cause falls back to
            // nIDPDefault.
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
            // A copy, so the caller's exception stays unchanged while the file name is filled in.
            CFileException named = *pFileError;
            if (named.m_strFileName.empty() && pszPathName != nullptr)
                named.m_strFileName = pszPathName;
            named.GetErrorMessage(prompt);
        }
        if (prompt.empty())
            AfxLoadString(nIDPDefault, prompt);
        // nIDPDefault also serves as the message box's help context.
        AfxMessageBox(prompt.c_str(), MB_ICONEXCLAMATION, nIDPDefault);
    } catch (...) {
        // Reporting must never turn one failure into two.
    }
}
