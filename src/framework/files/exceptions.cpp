/*
 * Gives the exception types their messages and throw helpers, and checks at compile time that the
 * file error causes match the portable core numbers and that the message ids have one slot per
 * cause. CFileException::GetErrorMessage loads the message whose id is AFX_IDP_FILE_NONE plus the
 * cause and fills in the file name. Each Afx throw function only constructs its exception and
 * throws it by value.
 */
#include "framework/files/exceptions.h"

#include "core/file_error.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

// The string table holds one message per cause in cause order, and the portable table returns
// the same numbers.
namespace {

// Compares every CFileException cause with its core counterpart, pair by pair; being constexpr, a
// mismatch stops compilation through the static_assert below.
constexpr bool CausesAgree()
{
    constexpr int pairs[][2] = {
        {CFileException::none, core::kFileErrorNone},
        {CFileException::generic, core::kFileErrorGeneric},
        {CFileException::fileNotFound, core::kFileErrorFileNotFound},
        {CFileException::badPath, core::kFileErrorBadPath},
        {CFileException::tooManyOpenFiles, core::kFileErrorTooManyOpenFiles},
        {CFileException::accessDenied, core::kFileErrorAccessDenied},
        {CFileException::invalidFile, core::kFileErrorInvalidFile},
        {CFileException::removeCurrentDir, core::kFileErrorRemoveCurrentDir},
        {CFileException::directoryFull, core::kFileErrorDirectoryFull},
        {CFileException::badSeek, core::kFileErrorBadSeek},
        {CFileException::hardIO, core::kFileErrorHardIO},
        {CFileException::sharingViolation, core::kFileErrorSharingViolation},
        {CFileException::lockViolation, core::kFileErrorLockViolation},
        {CFileException::diskFull, core::kFileErrorDiskFull},
        {CFileException::endOfFile, core::kFileErrorEndOfFile},
    };
    for (const auto& pair : pairs) {
        if (pair[0] != pair[1]) return false;
    }
    return true;
}

}  // namespace

static_assert(CausesAgree());
// With none at 0 and endOfFile last, this holds only when the id range from AFX_IDP_FILE_NONE to
// AFX_IDP_FILE_LAST is exactly as long as the cause list, which the id arithmetic in
// GetErrorMessage relies on.
static_assert(AFX_IDP_FILE_NONE + CFileException::endOfFile == AFX_IDP_FILE_LAST);

bool CException::GetErrorMessage(std::string& out) const
{
    out.clear();
    return false;
}

bool CMemoryException::GetErrorMessage(std::string& out) const
{
    return AfxLoadString(AFX_IDP_FAILED_MEMORY_ALLOC, out);
}

// A null file name is stored as an empty string, so m_strFileName can always be formatted.
CFileException::CFileException(int cause, long lOsError, const char* pszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(pszFileName != nullptr ? pszFileName : "")
{
}

int CFileException::OsErrorToException(long lOsError)
{
    return core::FileErrorCauseFromOsError(lOsError);
}

void CFileException::ThrowOsError(long lOsError, const char* pszFileName)
{
    throw CFileException(OsErrorToException(lOsError), lOsError, pszFileName);
}

bool CFileException::GetErrorMessage(std::string& out) const
{
    out.clear();
    // Causes outside none..endOfFile would fall outside the message ids, so they give false; cause
    // 2 (fileNotFound), for example, loads id AFX_IDP_FILE_NONE + 2.
    if (m_cause < none || m_cause > endOfFile) return false;
    std::string pattern;
    if (!AfxLoadString(AFX_IDP_FILE_NONE + static_cast<unsigned>(m_cause), pattern)) return false;
    // The loaded pattern gets the stored file name, empty when none was given.
    out = core::FormatString1(pattern, m_strFileName);
    return true;
}

CArchiveException::CArchiveException(int cause, const char* pszFileName)
    : m_cause(cause), m_strFileName(pszFileName != nullptr ? pszFileName : "")
{
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}

void AfxThrowUserException()
{
    throw CUserException();
}

void AfxThrowFileException(int cause, long lOsError, const char* pszFileName)
{
    throw CFileException(cause, lOsError, pszFileName);
}

void AfxThrowArchiveException(int cause, const char* pszFileName)
{
    throw CArchiveException(cause, pszFileName);
}
