/*
 * Keeps the restart manager's record of open documents and their auto-saved copies, and brings
 * them back after a restart. Document events from CDocument's observer list create, refresh and
 * remove entries. The timer only raises a flag; the next idle pass of each document writes its
 * copy under a fresh GUID-based name. The entry list (document name to copy file) is guarded by
 * m_lock, while the pointer and name maps are used without it. After a restart,
 * ReopenPreviousDocuments opens the listed files, and RestoreAutosavedDocuments then swaps in the
 * copies the user accepts, closing the originals it reopened.
 */
#include "framework/recovery/data_recovery_handler.h"

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "core/autosave_names.h"
#include "core/document_names.h"
#include "framework/app/win_app.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/files/exceptions.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"
#include "framework/wnd/wnd.h"

namespace {

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Only regular files count; a directory under that name does not.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A wide path in the narrow code page, or false when a character has no narrow form.
bool NarrowPath(const wchar_t* pszWide, std::string& narrow)
{
    BOOL bLossy = FALSE;
    // This first call only measures, counting the terminating null, and bLossy reports whether any
    // character fell back to the default. n <= 1 is either failure (0) or an empty path (the null
    // alone).
    const int n = WideCharToMultiByte(CP_ACP, 0, pszWide, -1, nullptr, 0, nullptr, &bLossy);
    if (n <= 1 || bLossy)
        return false;
    narrow.assign(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, pszWide, -1, narrow.data(), n, nullptr, nullptr);
    // Drops the null the second call wrote inside the string's buffer.
    narrow.resize(static_cast<size_t>(n - 1));
    return true;
}

}  // namespace

bool DocumentNameLess::operator()(const std::string& a, const std::string& b) const
{
    // Compares case-insensitively, character by character. Each char goes through unsigned char
    // because tolower is undefined for negative values other than EOF. For example, "Report.txt"
    // and "report.TXT" are equivalent: neither is less.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// The real thread timer is the default; SetAutosaveTimer can replace it before or after
// Initialize.
CDataRecoveryHandler::CDataRecoveryHandler(DWORD dwRestartManagerSupportFlags, int nAutosaveInterval)
    : m_dwRestartManagerSupportFlags(dwRestartManagerSupportFlags),
      m_nAutosaveInterval(nAutosaveInterval),
      m_pTimer(std::make_unique<CThreadAutosaveTimer>())
{
}

CDataRecoveryHandler::~CDataRecoveryHandler()
{
    // Event delivery is stopped first so no callback reaches a handler being destroyed.
    CDocument::RemoveObserver(this);
    if (m_pTimer)
        m_pTimer->Stop();
    // The last try; a file that still resists stays on disk.
    for (const std::string& file : m_lstAutosavesToDelete)
        DeleteFileA(file.c_str());
}

bool CDataRecoveryHandler::Initialize()
{
    // The folder is needed only when auto-saving is on. If it is missing, initialisation fails and
    // m_bInitialized stays false, so the timer never starts.
    if (AutosaveEnabled() && !FindLocalAppDataFolder(m_strAutosavePath))
        return false;
    m_bInitialized = true;
    // StartTimer checks m_bInitialized, so the flag must be set before this call.
    StartTimer();
    CDocument::AddObserver(this);
    return true;
}

void CDataRecoveryHandler::OnDocumentEvent(CDocument* pDocument, DocumentEvent event)
{
    switch (event) {
    case DocumentEvent::onAfterNewDocument:
    case DocumentEvent::onAfterOpenDocument:
        CreateDocumentInfo(pDocument);
        break;
    case DocumentEvent::onAfterSaveDocument:
        UpdateDocumentInfo(pDocument);
        break;
    case DocumentEvent::onAfterCloseDocument:
        // Closed by the restart manager: the entry stays for the list and the copy for the restart.
        if (!GetShutdownByRestartManager())
            RemoveDocumentInfo(pDocument);
        break;
    }
}

void CDataRecoveryHandler::OnDocumentIdle(CDocument* pDocument)
{
    // The flag raised by the timer is read here. true keeps the document marked modified, because
    // the user has not saved it.
    if (GetSaveDocumentInfoOnIdle())
        AutosaveDocumentInfo(pDocument, true);
}

bool CDataRecoveryHandler::FindLocalAppDataFolder(std::string& strFolder)
{
    PWSTR pszWide = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &pszWide)) || pszWide == nullptr)
        return false;
    bool found = NarrowPath(pszWide, strFolder);
    if (!found) {
        // A folder whose name the narrow code page cannot spell is reached by its short name.
        wchar_t shortPath[MAX_PATH];
        // On success n counts characters without the null; when the buffer is too small it is the
        // size needed, hence the n < MAX_PATH test.
        const DWORD n = GetShortPathNameW(pszWide, shortPath, MAX_PATH);
        found = n > 0 && n < MAX_PATH && NarrowPath(shortPath, strFolder);
    }
    CoTaskMemFree(pszWide);
    return found;
}

void CDataRecoveryHandler::StartTimer()
{
    // Does nothing before Initialize, without a timer, or when interval saving is not among the
    // support flags. Start replaces a timer that is already running.
    if (!m_bInitialized || !m_pTimer || !Supports(AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL))
        return;
    // The tick only raises m_bSaveDocumentInfoOnIdle; the copies are written later, one document
    // at a time, from OnDocumentIdle.
    if (!m_pTimer->Start(static_cast<UINT>(m_nAutosaveInterval), [this] { m_bSaveDocumentInfoOnIdle = true; }))
        OutputDebugStringA("the auto-save timer could not be started\n");
}

void CDataRecoveryHandler::SetAutosaveInterval(int nAutosaveInterval)
{
    m_nAutosaveInterval = nAutosaveInterval;
    // Restarts the timer so the new interval takes effect at once.
    StartTimer();
}

void CDataRecoveryHandler::SetAutosaveTimer(std::unique_ptr<CAutosaveTimer> pTimer)
{
    // The old timer is stopped before it is replaced; the new one starts only if the handler is
    // initialised.
    if (m_pTimer)
        m_pTimer->Stop();
    m_pTimer = std::move(pTimer);
    StartTimer();
}

std::string CDataRecoveryHandler::GetRestartIdentifier() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strRestartIdentifier;
}

void CDataRecoveryHandler::SetRestartIdentifier(const std::string& strRestartIdentifier)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_strRestartIdentifier = strRestartIdentifier;
}

// ---- the auto-save entries ----

bool CDataRecoveryHandler::HasEntry(const std::string& strDocumentName) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::any_of(m_autosaveEntries.begin(), m_autosaveEntries.end(), [&](const AutosaveEntry& entry) {
        return core::SamePath(entry.strDocumentName, strDocumentName);
    });
}

std::string CDataRecoveryHandler::GetAutosaveFileName(const std::string& strDocumentName) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const AutosaveEntry& entry : m_autosaveEntries) {
        if (core::SamePath(entry.strDocumentName, strDocumentName))
            return entry.strAutosavedFile;
    }
    return {};
}

void CDataRecoveryHandler::SetEntry(const std::string& strDocumentName, const std::string& strAutosavedFile)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (AutosaveEntry& entry : m_autosaveEntries) {
        if (core::SamePath(entry.strDocumentName, strDocumentName)) {
            entry.strAutosavedFile = strAutosavedFile;
            return;
        }
    }
    // Updates the first entry with the same path, otherwise appends, so a name appears once as
    // long as every write goes through here.
    m_autosaveEntries.push_back({strDocumentName, strAutosavedFile});
}

void CDataRecoveryHandler::EraseEntry(const std::string& strDocumentName)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Removes every entry that matches by SamePath.
    std::erase_if(m_autosaveEntries, [&](const AutosaveEntry& entry) {
        return core::SamePath(entry.strDocumentName, strDocumentName);
    });
}

std::vector<CDataRecoveryHandler::AutosaveEntry> CDataRecoveryHandler::SnapshotEntries() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Returns a copy, so callers can loop over it and call SetEntry, which takes m_lock, without
    // deadlocking on the non-recursive mutex.
    return m_autosaveEntries;
}

// ---- auto-save ----

std::string CDataRecoveryHandler::DocumentName(CDocument* pDocument)
{
    // The name is fixed the first time it is seen. A later rename does not change the key until
    // UpdateDocumentInfo recomputes it, so the document's entry stays findable.
    const auto found = m_mapDocumentPtrToDocName.find(pDocument);
    if (found != m_mapDocumentPtrToDocName.end())
        return found->second;
    const std::string name = GetDocumentListName(pDocument);
    m_mapDocumentPtrToDocName[pDocument] = name;
    return name;
}

bool CDataRecoveryHandler::AutosaveDocumentInfo(CDocument* pDocument, bool bKeepModified)
{
    if (pDocument == nullptr || !AutosaveEnabled())
        return false;
    const std::string name = DocumentName(pDocument);
    // The old copy's name is read before writing, so it can be deleted once the new copy exists.
    const std::string previous = GetAutosaveFileName(name);

    // An unmodified document needs no copy: its entry keeps the name with an empty file, and any
    // old copy is deleted.
    if (!pDocument->IsModified()) {
        SetEntry(name, "");
        if (!previous.empty())
            DeleteAutosavedFile(previous);
        return true;
    }

    // The entry is made first, so the document stays listed even if the store below fails.
    if (!HasEntry(name))
        SetEntry(name, "");
    // Each save gets a new name, so the previous copy is never overwritten while the new one is
    // written. A failed GUID gives an empty name and no save.
    const std::string file = GenerateAutosaveFileName(name);
    if (file.empty())
        return false;
    // Stored like any save, but as a copy: the document keeps its path and title and the
    // recent-file list is not touched. The user did not ask for this store, so its failure is not
    // shown; the previous copy and its entry stay.
    const bool bReport = pDocument->m_bReportStoreErrors;
    // Error reporting is switched off for this store only and restored afterwards, whatever the
    // result.
    pDocument->m_bReportStoreErrors = false;
    const bool saved = pDocument->DoSave(file.c_str(), false);
    pDocument->m_bReportStoreErrors = bReport;
    if (!saved) {
        // A fresh name of ours: whatever part of it was written is of no use to anyone.
        DeleteFileA(file.c_str());
        return false;
    }
    SetEntry(name, file);
    // SamePath keeps the file just written from being deleted if the new name equals the old.
    if (!previous.empty() && !core::SamePath(previous, file))
        DeleteAutosavedFile(previous);
    // The idle path passes true and keeps the modified mark. AutosaveAllDocumentInfo passes false,
    // which clears it.
    pDocument->SetModifiedFlag(bKeepModified);
    return true;
}

bool CDataRecoveryHandler::AutosaveAllDocumentInfo()
{
    CWinApp* pApp = AfxGetApp();
    CDocManager* pManager = pApp != nullptr ? pApp->GetDocManager() : nullptr;
    if (pManager == nullptr)
        return true;
    bool all = true;
    for (const auto& pTemplate : pManager->GetTemplates()) {
        const std::vector<CDocument*> documents = pTemplate->GetDocuments();
        for (CDocument* pDocument : documents)
            all = AutosaveDocumentInfo(pDocument, false) && all;
    }
    return all;
}

// ---- document entries ----

bool CDataRecoveryHandler::CreateDocumentInfo(CDocument* pDocument)
{
    // Nothing is recorded while documents are being reopened or restored; that code enters those
    // documents itself.
    if (pDocument == nullptr || !Supports(AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES) || m_bRestoringPreviousOpenDocs)
        return false;
    if (m_mapDocumentPtrToDocName.count(pDocument) != 0)
        RemoveDocumentInfo(pDocument);
    const std::string name = GetDocumentListName(pDocument);
    m_mapDocumentPtrToDocName[pDocument] = name;
    // An entry left under this name by a document that is gone takes its copy with it.
    const std::string stale = GetAutosaveFileName(name);
    if (!stale.empty())
        DeleteAutosavedFile(stale);
    // The new entry has no copy until the next auto-save.
    SetEntry(name, "");
    return true;
}

bool CDataRecoveryHandler::UpdateDocumentInfo(CDocument* pDocument)
{
    if (pDocument == nullptr || !Supports(AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES) || m_bRestoringPreviousOpenDocs)
        return false;
    // Remove, then create: after a Save As, the entry under the old name goes with its copy, and a
    // fresh one is made under the name the document has now.
    RemoveDocumentInfo(pDocument);
    return CreateDocumentInfo(pDocument);
}

bool CDataRecoveryHandler::RemoveDocumentInfo(CDocument* pDocument)
{
    if (pDocument == nullptr || !Supports(AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES) || m_bRestoringPreviousOpenDocs)
        return false;
    const auto known = m_mapDocumentPtrToDocName.find(pDocument);
    // The name recorded earlier is preferred; only an unknown document falls back to its current
    // name, which may differ after a rename.
    const std::string name = known != m_mapDocumentPtrToDocName.end() ? known->second : GetDocumentListName(pDocument);
    const std::string file = GetAutosaveFileName(name);
    if (!file.empty())
        DeleteAutosavedFile(file);
    EraseEntry(name);
    // All three maps forget the document, so a later document with the same address or name starts
    // clean.
    m_mapDocNameToDocumentPtr.erase(name);
    m_mapDocumentPtrToDocName.erase(pDocument);
    m_mapDocumentPtrToDocTitle.erase(pDocument);
    return true;
}

// ---- deleting auto-save files ----

bool CDataRecoveryHandler::DeleteAutosavedFile(const std::string& strAutosavedFile)
{
    // An empty name means there is no copy, which counts as success.
    if (strAutosavedFile.empty())
        return true;
    if (DeleteFileA(strAutosavedFile.c_str()))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return true;  // nothing left to delete
    // On any other error the file is queued once for the destructor's last attempt, and the caller
    // gets false.
    if (std::none_of(m_lstAutosavesToDelete.begin(), m_lstAutosavesToDelete.end(),
                     [&](const std::string& file) { return core::SamePath(file, strAutosavedFile); }))
        m_lstAutosavesToDelete.push_back(strAutosavedFile);
    return false;
}

bool CDataRecoveryHandler::DeleteAllAutosavedFiles()
{
    bool all = true;
    for (const AutosaveEntry& entry : SnapshotEntries()) {
        if (entry.strAutosavedFile.empty())
            continue;
        // The entry loses its file name even when the delete fails; the file is then on the
        // destructor's list.
        SetEntry(entry.strDocumentName, "");
        all = DeleteAutosavedFile(entry.strAutosavedFile) && all;
    }
    return all;
}

// ---- after a restart ----

CDocTemplate* CDataRecoveryHandler::TemplateFor(const std::string& strDocumentName)
{
    CWinApp* pApp = AfxGetApp();
    CDocManager* pManager = pApp != nullptr ? pApp->GetDocManager() : nullptr;
    if (pManager == nullptr)
        return nullptr;
    CDocTemplate* pBest = nullptr;
    // Starting at noAttempt means only a template that actually matches is taken. With the strict
    // >, the first of several equal matches wins.
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    for (const auto& pTemplate : pManager->GetTemplates()) {
        CDocument* pMatch = nullptr;
        // pMatch is required by the call but not used here.
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(strDocumentName.c_str(), pMatch);
        if (match > best) {
            best = match;
            pBest = pTemplate.get();
        }
    }
    return pBest;
}

bool CDataRecoveryHandler::ReopenPreviousDocuments()
{
    if (!Supports(AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES))
        return false;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->GetDocManager() == nullptr)
        return false;

    // Set for the whole loop so the open events below make no entries of their own; the maps are
    // filled explicitly after each open.
    m_bRestoringPreviousOpenDocs = true;
    bool opened = false;
    for (const AutosaveEntry& entry : SnapshotEntries()) {
        const std::string& name = entry.strDocumentName;
        CDocument* pDocument = nullptr;
        // An untitled document has no file to open, so a new empty one is made from the
        // best-matching template and given its old title back.
        if (core::IsUntitledDocumentName(name)) {
            if (CDocTemplate* pTemplate = TemplateFor(name)) {
                pDocument = pTemplate->OpenDocumentFile(nullptr, false, true);
                if (pDocument != nullptr)
                    pDocument->SetTitle(core::TitleFromUntitledName(name).c_str());
            }
        } else {
            pDocument = pApp->GetDocManager()->OpenDocumentFile(name.c_str(), false);
        }
        if (pDocument == nullptr)
            continue;
        // Both directions are recorded, so RestoreAutosavedDocuments can close this document when
        // its copy replaces it.
        m_mapDocNameToDocumentPtr[name] = pDocument;
        m_mapDocumentPtrToDocName[pDocument] = name;
        opened = true;
    }
    m_bRestoringPreviousOpenDocs = false;
    return opened;
}

void CDataRecoveryHandler::QueryRestoreAutosavedDocuments()
{
    const std::string text = core::RestoreQuestionText(
        AfxLoadString(AFX_IDS_AUTOSAVE_FOUND), AfxLoadString(AFX_IDS_AUTOSAVE_NEWER),
        AfxLoadString(AFX_IDS_AUTOSAVE_QUESTION), AfxLoadString(AFX_IDS_AUTOSAVE_NOTE));
    // One answer covers every document with a copy; entries without a copy get no decision.
    const bool restore = AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    for (const AutosaveEntry& entry : SnapshotEntries()) {
        if (!entry.strAutosavedFile.empty())
            m_mapDocNameToRestoreBool[entry.strDocumentName] = restore;
    }
}

bool CDataRecoveryHandler::RestoreAutosavedDocuments()
{
    // Restoring needs reopening, restoring and auto-saving all enabled.
    if (!Supports(AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES) || !Supports(AFX_RESTART_MANAGER_RESTORE_AUTOSAVED_FILES) ||
        !AutosaveEnabled())
        return false;

    std::vector<AutosaveEntry> found;
    for (const AutosaveEntry& entry : SnapshotEntries()) {
        // Only copies still on disk are offered; an entry whose copy has vanished is left as it
        // is.
        if (!entry.strAutosavedFile.empty() && FileExists(entry.strAutosavedFile))
            found.push_back(entry);
    }
    // Returns true without asking when there is nothing to restore.
    if (found.empty())
        return true;  // nothing to offer, nothing asked

    m_bRestoringPreviousOpenDocs = true;
    QueryRestoreAutosavedDocuments();
    bool all = true;
    for (const AutosaveEntry& entry : found) {
        const std::string& name = entry.strDocumentName;
        // Declined: the entry loses its file name and the copy is deleted, while any reopened
        // original stays open.
        if (!m_mapDocNameToRestoreBool[name]) {
            SetEntry(name, "");
            DeleteAutosavedFile(entry.strAutosavedFile);
            continue;
        }

        CDocTemplate* pTemplate = TemplateFor(name);
        // The main window stops redrawing while the copy opens and replaces the original; redraw
        // is turned back on along every path out of this pass.
        SetMainWindowRedraw(false);
        CDocument* pRecovered =
            pTemplate != nullptr ? pTemplate->OpenDocumentFile(entry.strAutosavedFile.c_str(), false, true) : nullptr;
        if (pRecovered == nullptr) {
            // The open has said why; the document reopened from its file, if any, stays.
            SetMainWindowRedraw(true);
            all = false;
            continue;
        }
        // The copy was opened under the auto-save file's path. An untitled document drops that
        // path and takes its old title; a titled one takes its original path back.
        if (core::IsUntitledDocumentName(name)) {
            pRecovered->m_strPathName.clear();
            pRecovered->SetTitle(core::TitleFromUntitledName(name).c_str());
        } else {
            try {
                pRecovered->SetPathName(name.c_str(), false);
            } catch (const CFileException&) {
                // Never leave the copy bound to the auto-save file: a Save would write into a file
                // that the next normal close deletes. Without its path it goes through Save As.
                pRecovered->m_strPathName.clear();
                pRecovered->SetTitle(core::AfterLastSeparator(name).c_str());
            }
        }
        // The copy is keyed by its original name, so later auto-saves and closes find the same
        // entry.
        m_mapDocumentPtrToDocName[pRecovered] = name;
        const auto reopened = m_mapDocNameToDocumentPtr.find(name);
        // The original reopened earlier is closed only now that its copy is open. Its close event
        // does nothing while m_bRestoringPreviousOpenDocs is set, so its map entry is erased here
        // by hand.
        if (reopened != m_mapDocNameToDocumentPtr.end() && reopened->second != pRecovered) {
            CDocument* pReopened = reopened->second;
            m_mapDocumentPtrToDocName.erase(pReopened);
            pReopened->OnCloseDocument();
        }
        m_mapDocNameToDocumentPtr[name] = pRecovered;
        // Marked modified, because the restored contents exist only in the copy until the user
        // saves.
        pRecovered->SetModifiedFlag(true);
        SetMainWindowRedraw(true);
        // The plain title is kept for GetNormalDocumentTitle before the recovered marker is added
        // to the title shown.
        m_mapDocumentPtrToDocTitle[pRecovered] = pRecovered->GetTitle();
        pRecovered->SetTitle(GetRecoveredDocumentTitle(pRecovered->GetTitle()).c_str());
    }
    m_bRestoringPreviousOpenDocs = false;
    return all;
}

void CDataRecoveryHandler::SetMainWindowRedraw(bool bRedraw)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pMainWnd == nullptr || pApp->m_pMainWnd->m_hWnd == nullptr)
        return;
    HWND hWnd = pApp->m_pMainWnd->m_hWnd;
    // Turning redraw back on does not repaint by itself, hence the RedrawWindow of the frame and
    // all its children.
    SendMessageA(hWnd, WM_SETREDRAW, bRedraw ? TRUE : FALSE, 0);
    if (bRedraw)
        RedrawWindow(hWnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// ---- names and titles ----

std::string CDataRecoveryHandler::GetDocumentListName(CDocument* pDocument) const
{
    if (pDocument == nullptr)
        return {};
    std::string filterExt;
    // The template's filter extension goes into the list name; a document without a template
    // passes an empty one.
    if (CDocTemplate* pTemplate = pDocument->GetDocTemplate())
        filterExt = pTemplate->GetDocString(CDocTemplate::DocStringIndex::filterExt);
    return core::DocumentListName(pDocument->GetPathName(), pDocument->GetTitle(), filterExt);
}

std::string CDataRecoveryHandler::GenerateAutosaveFileName(const std::string& strDocumentName) const
{
    GUID guid{};
    if (FAILED(CoCreateGuid(&guid)))
        return {};
    // The GUID is copied field by field into core::Guid, which names the file; a fresh GUID on
    // each call keeps copies from colliding.
    core::Guid value{guid.Data1, guid.Data2, guid.Data3, {}};
    std::copy(std::begin(guid.Data4), std::end(guid.Data4), std::begin(value.data4));
    return core::AutosaveFileName(m_strAutosavePath, value, strDocumentName);
}

std::string CDataRecoveryHandler::GetRecoveredDocumentTitle(const std::string& strDocumentTitle) const
{
    std::string pattern = AfxLoadString(AFX_IDS_RECOVERED_TITLE);
    // Only the first "%s" is replaced: a pattern "%s (x)" with the title "Notes" gives "Notes
    // (x)". A pattern without "%s" returns the title unchanged.
    const size_t at = pattern.find("%s");
    if (at == std::string::npos)
        return strDocumentTitle;
    return pattern.replace(at, 2, strDocumentTitle);
}

std::string CDataRecoveryHandler::GetNormalDocumentTitle(CDocument* pDocument) const
{
    // Empty for any document whose copy was not restored, since only a restore fills this map.
    const auto found = m_mapDocumentPtrToDocTitle.find(pDocument);
    return found != m_mapDocumentPtrToDocTitle.end() ? found->second : std::string();
}
