// A document: the identity of one open text (path, title, unsaved-changes flag, its views) and
// the moves of its contents between a file and its views. Loads and stores report every failure
// once, in ReportSaveLoadException, and return false.
#pragma once

#include "framework/res/framework_ids.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/cmd/cmd_target.h"

class CArchive;
class CDocument;
class CDocTemplate;
class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CView;

// What a document tells the recovery handler about itself.
enum class DocumentEvent { onAfterNewDocument = 0, onAfterOpenDocument = 1, onAfterSaveDocument = 2, onAfterCloseDocument = 3 };

// Whoever keeps track of the open documents (the recovery handler registers itself as one): it
// hears their events and idle moments, and answers what a document asks before its questions.
class CDocumentObserver {
public:
    virtual ~CDocumentObserver() = default;
    // After a document was made, opened, saved or closed.
    virtual void OnDocumentEvent(CDocument* pDoc, DocumentEvent event) = 0;
    // The document's step of the application's idle pass.
    virtual void OnDocumentIdle(CDocument* pDoc) = 0;
    // True while the program is being ended with the texts kept elsewhere: nobody is asked.
    virtual bool IsClosingWithoutQuestions() const = 0;
    // The title a recovered document is asked about and saved under; empty when it has none.
    virtual std::string GetNormalDocumentTitle(CDocument* pDoc) const = 0;
};

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    // Stores the title and refreshes the captions of the document's windows.
    virtual void SetTitle(const char* pszTitle);
    const std::string& GetPathName() const { return m_strPathName; }
    // Binds the document to a file: absolute path, the file title as title, and, when asked,
    // the top of the recent-file list. Throws CFileException (badPath) for an unusable path.
    virtual void SetPathName(const char* pszPathName, bool bAddToMRU = true);
    // Numbers the document's visible windows (":1", ":2" ...) when it has several.
    virtual void UpdateFrameCounts();
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // Views, in the order they were attached; the first one owns the text.
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Called whenever a view was added or removed; closes an auto-delete document left without one.
    virtual void OnChangedViewList();

    // Starts an untitled, unmodified document.
    virtual bool OnNewDocument();
    // Loads the file; false means it failed and the user has been told why.
    virtual bool OnOpenDocument(const char* pszPathName);
    // Stores to the file; false means it failed and the user has been told why. Keeps the path.
    virtual bool OnSaveDocument(const char* pszPathName);
    // Destroys every window of the document, then (auto-delete) the document itself.
    virtual void OnCloseDocument();
    // Called for each frame about to be destroyed by OnCloseDocument.
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Moves the contents through the stream, in the direction of the stream.
    virtual void Serialize(CArchive& ar);
    // Empties the document's own data (not the views').
    virtual void DeleteContents();
    // Tells the user why a load or store failed: at most one message box, never throws.
    virtual void ReportSaveLoadException(const char* pszPathName, const CException* pError, bool bSaving,
                                         unsigned nIDPDefault);
    // Opens and finishes the file of a load or a store; nullptr plus *pError on failure.
    virtual std::unique_ptr<CFile> GetFile(const char* pszFileName, unsigned nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(std::unique_ptr<CFile> pFile, bool bAbort);
    // Passes a document event on to the registered observers.
    virtual void OnDocumentEvent(DocumentEvent event);
    // The observers every document reports to, in the order they registered.
    static void AddObserver(CDocumentObserver* pObserver);
    static void RemoveObserver(CDocumentObserver* pObserver);
    // The document's step of the application's idle pass: a due auto-save happens here.
    virtual void OnIdle();

    // Asks "Save changes to %1?" for a modified document; false when the user cancelled or the
    // save failed, so whatever was about to happen must not.
    virtual bool SaveModified();
    // Whether the frame may close: yes while other windows show the document, else SaveModified.
    virtual bool CanCloseFrame(CFrameWnd* pFrame);
    // File Save: to the document's own file, or through Save As when it is read-only or gone.
    virtual bool DoFileSave();
    // Save As when pszPathName is null, else a store to that name; with bReplace the document is
    // bound to the name afterwards.
    virtual bool DoSave(const char* pszPathName, bool bReplace = true);

    bool m_bAutoDelete = true;
    bool m_bEmbedded = false;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::string m_strPathName;
    std::string m_strTitle;
    bool m_bModified = false;
    // Off while the recovery handler writes an auto-save copy: the user did not ask for that store,
    // and a failed one keeps the previous copy, so its failure is not shown.
    bool m_bReportStoreErrors = true;

    bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI) override;

protected:
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    DECLARE_COMMAND_TABLE(CDocument)

    // True when a store through this file writes the target itself rather than a twin.
    static bool StoresTargetDirectly(const CFile* pFile);

    std::vector<CView*> m_viewList;
    // Whether the last failed store wrote the target itself rather than a temporary twin.
    bool m_bStoreWroteTargetDirectly = false;
};

