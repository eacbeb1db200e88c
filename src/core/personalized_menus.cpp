/*
 * Counts command uses and judges which menu items are rarely used. CommandUsage keeps one counter
 * per 16-bit command id plus a running total, both held at or below the largest 32-bit value.
 * IsFrequentlyUsed compares a command's share of that total with kLeastSharePercent, and
 * IsRarelyUsedMenuItem hides an item only when it is not always visible, not a basic command and
 * not frequently used.
 */
#include "core/personalized_menus.h"

#include <algorithm>
#include <limits>

namespace core {

bool IsAlwaysVisibleCommand(unsigned nID)
{
    return (nID >= 57616 && nID <= 57631) ||   // recent files
           (nID >= 61440 && nID <= 61935) ||   // system commands
           nID >= 65280 ||                      // the window list
           (nID >= 57872 && nID <= 57887);      // numbered window commands
}

CommandUsage::CommandUsage(const std::map<uint16_t, int32_t>& counts)
{
    for (const auto& [nID, count] : counts) {
        // Id 0 and non-positive saved counts are dropped.
        if (nID == 0 || count <= 0)
            continue;
        m_counts[nID] = count;
        // The sum is taken in 64 bits and capped, so the total never exceeds the largest 32-bit
        // value.
        m_total = std::min<int64_t>(m_total + count, std::numeric_limits<int32_t>::max());
    }
}

void CommandUsage::AddUse(unsigned nID, bool bCustomizeMode)
{
    // Ids above 16 bits cannot be keys and are not counted.
    if (bCustomizeMode || nID == 0 || nID > 0xFFFF || IsAlwaysVisibleCommand(nID))
        return;
    int32_t& count = m_counts[static_cast<uint16_t>(nID)];
    // A counter at its limit stays there; the share rule only needs the proportions.
    if (count == std::numeric_limits<int32_t>::max() || m_total >= std::numeric_limits<int32_t>::max())
        return;
    ++count;
    ++m_total;
}

void CommandUsage::Reset()
{
    m_counts.clear();
    m_total = 0;
}

int32_t CommandUsage::CountOf(unsigned nID) const
{
    if (nID > 0xFFFF)
        return 0;
    const auto it = m_counts.find(static_cast<uint16_t>(nID));
    return it != m_counts.end() ? it->second : 0;
}

bool CommandUsage::IsFrequentlyUsed(unsigned nID) const
{
    if (m_total <= 0)
        return false;
    // Integer share: count 6 of 100 is 6 percent, above 5; count 11 of 200 is 1100 / 200 = 5, not
    // above.
    return static_cast<int64_t>(CountOf(nID)) * 100 / m_total > kLeastSharePercent;
}

bool IsRarelyUsedMenuItem(unsigned nID, const CommandUsage& usage, std::span<const unsigned> basicCommands,
                          bool bCustomizeMode)
{
    // An empty basic-command list means no item is hidden.
    if (bCustomizeMode || nID == 0 || IsAlwaysVisibleCommand(nID) || basicCommands.empty())
        return false;
    if (std::find(basicCommands.begin(), basicCommands.end(), nID) != basicCommands.end())
        return false;
    return !usage.IsFrequentlyUsed(nID);
}

}  // namespace core
