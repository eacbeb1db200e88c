// Personalized menus: how often each command was chosen, and which menu items a menu hides as
// rarely used while it shows recently used commands first.
#pragma once

#include <cstdint>
#include <map>
#include <span>

namespace core {

// Items never hidden and never counted: the recent-file commands, the system commands, the
// window list and the numbered window commands.
bool IsAlwaysVisibleCommand(unsigned nID);

// One counter per command and the total of them all.
class CommandUsage {
public:
    CommandUsage() = default;
    // From saved counters; the total is their sum (held short of overflowing).
    explicit CommandUsage(const std::map<uint16_t, int32_t>& counts);

    // One more use of nID (a menu item, a button or a key). Nothing is counted in customization
    // mode, for the always-visible ids or for 0.
    void AddUse(unsigned nID, bool bCustomizeMode);
    void Reset();

    int32_t CountOf(unsigned nID) const;
    int64_t Total() const { return m_total; }
    const std::map<uint16_t, int32_t>& Counts() const { return m_counts; }

    // More than this share, in whole percent, makes a command recently used.
    static constexpr int kLeastSharePercent = 5;
    // Whether nID's share of all uses is greater than the least share (integer arithmetic).
    // Before any use nothing is recently used.
    bool IsFrequentlyUsed(unsigned nID) const;

private:
    std::map<uint16_t, int32_t> m_counts;
    int64_t m_total = 0;
};

// Whether a menu item is hidden as rarely used (the caller asks only while the option to show
// recently used commands first is on).
bool IsRarelyUsedMenuItem(unsigned nID, const CommandUsage& usage, std::span<const unsigned> basicCommands,
                          bool bCustomizeMode);

}  // namespace core
