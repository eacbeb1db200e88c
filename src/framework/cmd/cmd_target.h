// Command targets: objects that take commands by id through static per-class handler tables.
#pragma once

#include <cstddef>

class CCmdUI;
class CCmdTarget;

// What a command request asks of a target.
enum class CmdRequest {
    Execute,     // carry the command out
    Update,      // set its enabled/checked/text state through the CCmdUI
    HasHandler,  // only tell whether some command handler would take it
};

// One row of a class's handler table: an id range and the one handler bound to it.
struct CommandEntry {
    enum class Kind { Command, CommandRange, CommandEx, Update };

    unsigned nFirst;
    unsigned nLast;
    Kind kind;
    void (CCmdTarget::*pfnCommand)();
    void (CCmdTarget::*pfnCommandRange)(unsigned);
    bool (CCmdTarget::*pfnCommandEx)(unsigned);  // may decline by returning false
    void (CCmdTarget::*pfnUpdate)(CCmdUI*);
};

// A class's table and the table of its base class; walked from the most derived class up.
struct CommandTable {
    const CommandTable* pBase;
    const CommandEntry* pEntries;
    std::size_t nCount;
};

// Table rows. The handler's class must derive from CCmdTarget without virtual inheritance.
template <class T>
constexpr CommandEntry CommandRow(unsigned nID, void (T::*pfn)())
{
    return {nID, nID, CommandEntry::Kind::Command, static_cast<void (CCmdTarget::*)()>(pfn), nullptr, nullptr, nullptr};
}

template <class T>
constexpr CommandEntry CommandRangeRow(unsigned nFirst, unsigned nLast, void (T::*pfn)(unsigned))
{
    return {nFirst, nLast, CommandEntry::Kind::CommandRange, nullptr,
            static_cast<void (CCmdTarget::*)(unsigned)>(pfn), nullptr, nullptr};
}

template <class T>
constexpr CommandEntry CommandExRow(unsigned nFirst, unsigned nLast, bool (T::*pfn)(unsigned))
{
    return {nFirst, nLast, CommandEntry::Kind::CommandEx, nullptr, nullptr,
            static_cast<bool (CCmdTarget::*)(unsigned)>(pfn), nullptr};
}

template <class T>
constexpr CommandEntry UpdateRow(unsigned nID, void (T::*pfn)(CCmdUI*))
{
    return {nID, nID, CommandEntry::Kind::Update, nullptr, nullptr, nullptr,
            static_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn)};
}

template <class T>
constexpr CommandEntry UpdateRangeRow(unsigned nFirst, unsigned nLast, void (T::*pfn)(CCmdUI*))
{
    return {nFirst, nLast, CommandEntry::Kind::Update, nullptr, nullptr, nullptr,
            static_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn)};
}

template <std::size_t N>
constexpr CommandTable MakeCommandTable(const CommandTable* pBase, const CommandEntry (&entries)[N])
{
    return {pBase, entries, N};
}

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Offers a command request to this object and whatever it routes to; true when taken.
    // Derived classes extend the route by overriding and calling on to the next object.
    virtual bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI);

    // Runs the request against this object's own handler tables only.
    bool DispatchToHandlers(unsigned nID, CmdRequest request, CCmdUI* pCmdUI);

    static const CommandTable s_commandTable;

protected:
    // The most derived class's table; every class with handlers overrides it.
    virtual const CommandTable* GetCommandTable() const { return &s_commandTable; }
};
