// A file in memory: lets the archive serialize objects into registry values and back.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/files/file.h"

// m_hFile stays INVALID_HANDLE_VALUE from CFile's constructor, so the CFile destructor has nothing
// to close.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    // The cursor starts at 0, so loading reads the given bytes from their start.
    explicit CMemFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    unsigned Read(void* p, unsigned n) override;
    void Write(const void* p, unsigned n) override;
    unsigned long long Seek(long long off, unsigned from) override;
    void SeekToBegin() override { m_position = 0; }
    unsigned long long GetPosition() const override { return m_position; }
    unsigned long long GetLength() const override { return m_bytes.size(); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    // The whole content, wherever the cursor stands; Close does nothing, so it stays readable
    // after an archive is done.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};
