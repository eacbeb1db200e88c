// The errors file operations raise. They are thrown by value and caught by reference:
//   catch (const CException& e) { std::string text; if (e.GetErrorMessage(text)) ... }
#pragma once

#include <string>

class CException {
public:
    virtual ~CException() = default;

    // The text to show the user for this error; false and an empty text when there is none.
    virtual bool GetErrorMessage(std::string& out) const;
};

// Out of memory.
class CMemoryException : public CException {
public:
    bool GetErrorMessage(std::string& out) const override;
};

// The user has already been told what went wrong, so nothing more is shown.
class CUserException : public CException {
};

class CFileException : public CException {
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    // lOsError -1 means the system reported no error number (for example a short write).
    CFileException(int cause = none, long lOsError = -1, const char* pszFileName = nullptr);

    int m_cause;
    long m_lOsError;
    std::string m_strFileName;

    // The cause a system error number leads to.
    static int OsErrorToException(long lOsError);
    // Throws the file error for a system error number, whatever the number (0 gives cause none).
    [[noreturn]] static void ThrowOsError(long lOsError, const char* pszFileName = nullptr);

    // The message of the cause with %1 replaced by the file name; false for an unknown cause.
    bool GetErrorMessage(std::string& out) const override;
};

class CArchiveException : public CException {
public:
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };

    explicit CArchiveException(int cause = none, const char* pszFileName = nullptr);

    int m_cause;
    std::string m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, long lOsError = -1, const char* pszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* pszFileName = nullptr);
