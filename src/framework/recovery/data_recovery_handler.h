// The recovery handler: follows the open documents, copies modified ones aside at an interval and
// when the restart manager ends the program, records which documents were open, and after a
// restart reopens them and offers the auto-saved copies. Owned by the application object.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/docview/document.h"
#include "framework/recovery/autosave_timer.h"
class CDocTemplate;

// The application's restart and recovery support flags.
enum RestartManagerSupport : DWORD {
    AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01,            // register; a restart-manager close asks nothing
    AFX_RESTART_MANAGER_SUPPORT_RECOVERY = 0x02,           // register the recovery callback
    AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART = 0x04,        // auto-save when the restart manager closes us
    AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL = 0x08,       // auto-save modified documents at an interval
    AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES = 0x10,      // reopen the previous run's documents
    AFX_RESTART_MANAGER_RESTORE_AUTOSAVED_FILES = 0x20,    // offer the auto-saved copies after a restart
};

// Document names are paths or titles, compared without regard to case like paths (and like the
// registry's value names, which hold them in the list).
struct DocumentNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Documents report to the handler once it is ready (it registers itself with them), not through
// the application.
class CDataRecoveryHandler : public CDocumentObserver {
public:
    CDataRecoveryHandler(DWORD dwRestartManagerSupportFlags, int nAutosaveInterval);
    // Stops the timer and tries once more to delete the auto-save files that resisted before.
    virtual ~CDataRecoveryHandler();
    CDataRecoveryHandler(const CDataRecoveryHandler&) = delete;
    CDataRecoveryHandler& operator=(const CDataRecoveryHandler&) = delete;

    // Finds the auto-save folder and starts the interval timer; false without a folder.
    virtual bool Initialize();

    virtual int GetAutosaveInterval() const { return m_nAutosaveInterval; }
    // Restarts a running timer with the new interval.
    virtual void SetAutosaveInterval(int nAutosaveInterval);
    virtual std::string GetAutosavePath() const { return m_strAutosavePath; }
    virtual void SetAutosavePath(const std::string& strAutosavePath) { m_strAutosavePath = strAutosavePath; }
    virtual std::string GetRestartIdentifier() const;
    virtual void SetRestartIdentifier(const std::string& strRestartIdentifier);
    // "Auto-save due": set by the timer, cleared by the application after the next idle pass.
    virtual bool GetSaveDocumentInfoOnIdle() const { return m_bSaveDocumentInfoOnIdle; }
    virtual void SetSaveDocumentInfoOnIdle(bool bSave) { m_bSaveDocumentInfoOnIdle = bSave; }
    virtual bool GetShutdownByRestartManager() const { return m_bShutdownByRestartManager; }
    virtual void SetShutdownByRestartManager(bool bShutdown) { m_bShutdownByRestartManager = bShutdown; }

    // Writes the open-document list under the key named by the restart identifier; false only when
    // that key cannot be created. Safe on the platform's recovery thread.
    virtual bool SaveOpenDocumentList();
    // Reads the list of the run with this identifier and deletes its key; true when an entry was read.
    virtual bool ReadOpenDocumentList();

    // Copies a modified document to a fresh auto-save file (its previous copy goes only once the new
    // one is written) and sets its modified flag to bKeepModified; an unmodified document loses its
    // copy. The document's path, title and the recent-file list stay as they are; a failure shows
    // nothing and keeps the previous copy. False when the copy could not be written.
    virtual bool AutosaveDocumentInfo(CDocument* pDocument, bool bKeepModified = true);
    // Every document of every template, leaving each unmodified; true when all succeeded.
    virtual bool AutosaveAllDocumentInfo();

    // Entries follow the document events: new and opened, saved, closed.
    virtual bool CreateDocumentInfo(CDocument* pDocument);
    virtual bool UpdateDocumentInfo(CDocument* pDocument);
    virtual bool RemoveDocumentInfo(CDocument* pDocument);

    // Deletes one auto-save file; one that resists is tried again when the handler goes.
    virtual bool DeleteAutosavedFile(const std::string& strAutosavedFile);
    // Clears every entry's auto-save file and deletes the file.
    virtual bool DeleteAllAutosavedFiles();

    // Opens the documents of the list read at a restart; true when at least one was opened.
    virtual bool ReopenPreviousDocuments();
    // Asks once whether to recover the auto-saved copies; the answer holds for every document.
    virtual void QueryRestoreAutosavedDocuments();
    // Puts each existing auto-saved copy in place of its document (Yes) or deletes it (No).
    virtual bool RestoreAutosavedDocuments();

    // The document's name in the list: its path, or its title with the first filter extension.
    virtual std::string GetDocumentListName(CDocument* pDocument) const;
    // A new, never used auto-save file name for a document name; empty when no GUID can be had.
    virtual std::string GenerateAutosaveFileName(const std::string& strDocumentName) const;
    // "%s [Recovered]" with the normal title.
    virtual std::string GetRecoveredDocumentTitle(const std::string& strDocumentTitle) const;
    // The title of a recovered document without the marker; empty for any other document.
    std::string GetNormalDocumentTitle(CDocument* pDocument) const override;

    // What the documents tell: their entries made, updated and removed with their events, a due
    // auto-save at their idle moment; and no questions while the restart manager ends the program.
    void OnDocumentEvent(CDocument* pDocument, DocumentEvent event) override;
    void OnDocumentIdle(CDocument* pDocument) override;
    bool IsClosingWithoutQuestions() const override { return GetShutdownByRestartManager(); }

    // Replaces the interval timer (tests fire their own) and starts it when auto-save at an
    // interval is on and the handler is initialized.
    void SetAutosaveTimer(std::unique_ptr<CAutosaveTimer> pTimer);
    // The auto-save file of a document name, or empty; for callers that look without changing.
    std::string GetAutosaveFileName(const std::string& strDocumentName) const;
    // Auto-save files still to delete when the handler goes.
    const std::vector<std::string>& GetFilesToDelete() const { return m_lstAutosavesToDelete; }

protected:
    // The current user's local application-data folder; false when the system has none.
    virtual bool FindLocalAppDataFolder(std::string& strFolder);

    bool Supports(DWORD dwFlags) const { return (m_dwRestartManagerSupportFlags & dwFlags) != 0; }
    bool AutosaveEnabled() const
    {
        return Supports(AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART | AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL);
    }
    void StartTimer();
    // Reads the values of the list key into the entries; the number read, or -1 without a key.
    int ReadListKey(HKEY hAppKey, const std::string& strIdentifier);
    // The document's remembered name, computed and remembered on first use.
    std::string DocumentName(CDocument* pDocument);
    // The template that suits a document name best, as opening a path would choose.
    static CDocTemplate* TemplateFor(const std::string& strDocumentName);
    // Turns the main window's drawing off or back on (and repaints it).
    static void SetMainWindowRedraw(bool bRedraw);

    // The auto-save entries are also read by the recovery callback on the platform's thread, so
    // every change and every read goes through these, under m_lock.
    bool HasEntry(const std::string& strDocumentName) const;
    void SetEntry(const std::string& strDocumentName, const std::string& strAutosavedFile);
    void EraseEntry(const std::string& strDocumentName);
    struct AutosaveEntry {
        std::string strDocumentName;
        std::string strAutosavedFile;  // empty: no auto-save file
    };
    std::vector<AutosaveEntry> SnapshotEntries() const;

    DWORD m_dwRestartManagerSupportFlags;
    int m_nAutosaveInterval;
    std::string m_strAutosavePath;
    std::string m_strRestartIdentifier;
    bool m_bSaveDocumentInfoOnIdle = false;
    bool m_bShutdownByRestartManager = false;
    bool m_bRestoringPreviousOpenDocs = false;
    bool m_bInitialized = false;
    std::unique_ptr<CAutosaveTimer> m_pTimer;

    // Document name → auto-save file, in the order the documents came; the list keeps that order.
    std::vector<AutosaveEntry> m_autosaveEntries;
    // Document name → document reopened at the restart; and → the user's answer.
    std::map<std::string, CDocument*, DocumentNameLess> m_mapDocNameToDocumentPtr;
    std::map<std::string, bool, DocumentNameLess> m_mapDocNameToRestoreBool;
    std::map<CDocument*, std::string> m_mapDocumentPtrToDocName;
    std::map<CDocument*, std::string> m_mapDocumentPtrToDocTitle;
    std::vector<std::string> m_lstAutosavesToDelete;

    mutable std::mutex m_lock;
};
