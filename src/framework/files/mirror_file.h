// A file opened for storing that writes a temporary twin beside an existing target and puts it in
// the target's place only when the whole store has succeeded, so a failed or interrupted store
// leaves the old file as it was. Every other open (loads, a target that does not exist yet, a
// folder that lets the target be written but no new file be created) goes to the target directly.
#pragma once

#include <string>

#include "framework/files/file.h"

class CMirrorFile : public CFile {
public:
    CMirrorFile() = default;
    // Still open: abandons like Abort, so a pending twin never outlives the object.
    ~CMirrorFile() override;

    // Creating over an existing file opens a twin "MFC*.tmp" in the target's folder instead;
    // the object then names the target, so every error names the file the user chose. A volume
    // too full for even the twin fails the open with diskFull, naming the target, and leaves the
    // target untouched: writing over it in place is what would lose the user's file.
    bool Open(const char* pszFileName, unsigned nOpenFlags, CFileException* pError = nullptr) override;

    // With a twin: flushes and closes it, then puts it in the target's place. Throws the file
    // error of the step that failed, naming the target; the twin is then deleted by Abort (or the
    // destructor), except when the target is already gone and the twin holds the only copy.
    void Close() override;

    // Closes ignoring errors and deletes a twin, leaving the target as it was. Never throws.
    void Abort() override;

    // True when the last successful Open wrote to the target itself: a failed store has then
    // already cut it, and a Save As should delete it.
    bool WritesDirectly() const { return m_bWritesDirectly; }

    // The twin's full path while one is in use; empty otherwise.
    const std::string& GetMirrorName() const { return m_strMirrorName; }

protected:
    // Pushes the twin's bytes to the disk before it takes the target's place: replacing with data
    // still in the cache can leave an empty or zero-filled file after a power cut. Throws on failure.
    virtual void FlushTwin();

    // One-step replacement of the target by the twin, without a backup: the twin is given the
    // target's attributes and renamed over it in one system call. False with the system error set
    // when it failed; Close then falls back to delete and rename.
    virtual bool ReplaceTarget(const char* pszTarget, const char* pszTwin);

    // Creates a new, empty, uniquely named file "MFC*.tmp" in the folder (given with its trailing
    // backslash) and gives its full path; the system error when it cannot.
    virtual DWORD CreateTwinFile(const char* pszFolder, std::string& strTwin);

private:
    // What the twin takes over from the target before it replaces it.
    static constexpr DWORD kKeptAttributes =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE;

    enum class TwinOpen {
        opened,       // the store goes to the twin
        unavailable,  // no twin possible here: the target is opened directly
        volumeFull,   // no room even for the twin: the open fails, the target untouched
    };
    // Opens a twin for an existing target; anything but `opened` leaves nothing behind.
    TwinOpen OpenTwin(const char* pszFileName, unsigned nOpenFlags, CFileException* pError);
    // Gives the open twin the target's creation time and access-control list where it can.
    void CopyTargetAttributes(const FILETIME& creationTime);

    std::string m_strMirrorName;
    std::string m_strTargetPath;  // absolute, for the replace at Close
    bool m_bWritesDirectly = false;
};
