/*
 * Converts the main frame's accelerator table to and from one binary value in the settings store,
 * with core::AcceleratorEntry in between in both directions. Saving copies the table's ACCEL
 * entries, encodes them with core::EncodeAccelerators and writes them under a key it creates;
 * loading opens the key read-only, decodes the bytes, filters the entries through
 * core::UsableKeyMap and builds a new table from what is left.
 */
#include "framework/settings/keyboard_state.h"

#include <vector>

#include "core/accelerator_entries.h"
#include "core/customize_state.h"
#include "framework/settings/settings_store.h"

namespace {
constexpr char kAcceleratorsValue[] = "Accelerators";
}

bool AfxSaveKeyboardState(const std::string& keyPath, HACCEL hAccel)
{
    // CopyAcceleratorTableA with no destination returns the entry count, which sizes the vector
    // filled by the second call; a null handle counts as zero, so nothing is written and any
    // stored value stays as it was.
    const int count = hAccel != nullptr ? CopyAcceleratorTableA(hAccel, nullptr, 0) : 0;
    if (count <= 0)
        return false;
    std::vector<ACCEL> table(static_cast<std::size_t>(count));
    CopyAcceleratorTableA(hAccel, table.data(), count);
    std::vector<core::AcceleratorEntry> entries;
    entries.reserve(table.size());
    for (const ACCEL& accel : table)
        entries.push_back({accel.fVirt, accel.key, accel.cmd});
    const std::vector<uint8_t> bytes = core::EncodeAccelerators(entries);

    // A writable store, because CreateKey refuses on a read-only one; the && skips the write when
    // the key cannot be made.
    CSettingsStore store(false, false);
    return store.CreateKey(keyPath.c_str()) && store.Write(kAcceleratorsValue, bytes.data(), bytes.size());
}

HACCEL AfxLoadKeyboardState(const std::string& keyPath, const std::function<bool(uint16_t)>& isCommand)
{
    // Read-only, so Open fails on a missing key instead of creating it.
    CSettingsStore store(false, true);
    std::vector<uint8_t> bytes;
    if (!store.Open(keyPath.c_str()) || !store.Read(kAcceleratorsValue, bytes))
        return nullptr;
    const auto decoded = core::DecodeAccelerators(bytes);
    if (!decoded)
        return nullptr;
    // Filtering can leave nothing even when decoding succeeded; that case ends like missing data
    // rather than giving a table with no entries.
    const auto entries = core::UsableKeyMap(*decoded, isCommand);
    if (entries.empty())
        return nullptr;
    std::vector<ACCEL> table;
    table.reserve(entries.size());
    for (const core::AcceleratorEntry& entry : entries)
        table.push_back(ACCEL{entry.flags, entry.key, entry.cmd});
    return CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
}
