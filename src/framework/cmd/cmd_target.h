// Command targets: objects that take commands by id through static per-class handler tables.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

class CCmdUI;
class CCmdTarget;

// What a command request asks of a target.
enum class CmdRequest {
    Execute,     // carry the command out
    Update,      // set its enabled/checked/text state through the CCmdUI
    HasHandler,  // only tell whether some command handler would take it
};

// Calls one handler on the object whose table holds the row. A command invoker returns false
// when its handler declines the id, so that later rows and the rest of the route get their turn.
using CommandInvoker = bool (*)(CCmdTarget& target, unsigned nID, CCmdUI* pCmdUI);

// One row of a class's handler table: an id range, what kind of request it answers, and the
// handler behind it.
struct CommandEntry {
    enum class Kind { Command, Update };

    unsigned nFirst;
    unsigned nLast;
    Kind kind;
    CommandInvoker pfnInvoke;
};

// A class's rows and the table of its nearest ancestor that has one; walked from the most
// derived class up.
struct CommandTable {
    const CommandTable* pBase;
    const CommandEntry* pEntries;
    std::size_t nCount;
};

namespace command_table_detail {

template <class>
struct HandlerTraits;
template <class T, class R, class... Args>
struct HandlerTraits<R (T::*)(Args...)> {
    using Class = T;
};

// The handler's own class: the invoker casts the target down to it, which is sound because a
// row is only ever run on an object of the class whose table holds it (or a class below).
template <auto pfn>
using HandlerClass = typename HandlerTraits<decltype(pfn)>::Class;

template <auto pfn>
constexpr bool IsHandlerOfTarget = std::is_base_of_v<CCmdTarget, HandlerClass<pfn>>;

template <auto pfn>
bool InvokeCommand(CCmdTarget& target, unsigned, CCmdUI*)
{
    (static_cast<HandlerClass<pfn>&>(target).*pfn)();
    return true;
}

template <auto pfn>
bool InvokeCommandRange(CCmdTarget& target, unsigned nID, CCmdUI*)
{
    (static_cast<HandlerClass<pfn>&>(target).*pfn)(nID);
    return true;
}

template <auto pfn>
bool InvokeCommandEx(CCmdTarget& target, unsigned nID, CCmdUI*)
{
    return (static_cast<HandlerClass<pfn>&>(target).*pfn)(nID);
}

template <auto pfn>
bool InvokeUpdate(CCmdTarget& target, unsigned, CCmdUI* pCmdUI)
{
    (static_cast<HandlerClass<pfn>&>(target).*pfn)(pCmdUI);
    return true;
}

}  // namespace command_table_detail

// Table rows; the handler is named as a template argument: CommandRow<&CMyView::OnEditCopy>(id).
// Each row form accepts exactly one handler signature, so a handler of the wrong shape does not
// compile.
template <auto pfn>
constexpr CommandEntry CommandRow(unsigned nID)
    requires std::is_same_v<decltype(pfn), void (command_table_detail::HandlerClass<pfn>::*)()> &&
             command_table_detail::IsHandlerOfTarget<pfn>
{
    return {nID, nID, CommandEntry::Kind::Command, &command_table_detail::InvokeCommand<pfn>};
}

template <auto pfn>
constexpr CommandEntry CommandRangeRow(unsigned nFirst, unsigned nLast)
    requires std::is_same_v<decltype(pfn), void (command_table_detail::HandlerClass<pfn>::*)(unsigned)> &&
             command_table_detail::IsHandlerOfTarget<pfn>
{
    return {nFirst, nLast, CommandEntry::Kind::Command, &command_table_detail::InvokeCommandRange<pfn>};
}

// A range whose handler may decline an id by returning false.
template <auto pfn>
constexpr CommandEntry CommandExRow(unsigned nFirst, unsigned nLast)
    requires std::is_same_v<decltype(pfn), bool (command_table_detail::HandlerClass<pfn>::*)(unsigned)> &&
             command_table_detail::IsHandlerOfTarget<pfn>
{
    return {nFirst, nLast, CommandEntry::Kind::Command, &command_table_detail::InvokeCommandEx<pfn>};
}

template <auto pfn>
constexpr CommandEntry UpdateRangeRow(unsigned nFirst, unsigned nLast)
    requires std::is_same_v<decltype(pfn), void (command_table_detail::HandlerClass<pfn>::*)(CCmdUI*)> &&
             command_table_detail::IsHandlerOfTarget<pfn>
{
    return {nFirst, nLast, CommandEntry::Kind::Update, &command_table_detail::InvokeUpdate<pfn>};
}

template <auto pfn>
constexpr CommandEntry UpdateRow(unsigned nID)
{
    return UpdateRangeRow<pfn>(nID, nID);
}

// Declares a class's handler table. Put it in the class body of every class that has handlers,
// and define the rows and the table in its source file:
//
//     const CommandEntry CMyView::s_commandEntries[] = { CommandRow<&CMyView::OnEditCopy>(ID_EDIT_COPY) };
//     DEFINE_COMMAND_TABLE(CMyView)
//
// Nobody names the base table: it is found by overload resolution among the tables of the
// class's ancestors, nearest first (a pointer converts better to a nearer base), so a class
// cannot chain past an ancestor's table. The class's own table is excluded by the constraint.
#define DECLARE_COMMAND_TABLE(ThisClass)                                                              \
    static const CommandEntry s_commandEntries[];                                                     \
    static const CommandTable s_commandTable;                                                         \
    const CommandTable* GetCommandTable() const override { return &ThisClass::s_commandTable; }     \
    template <class Below>                                                                            \
        requires(!std::is_same_v<Below, ThisClass>)                                                   \
    friend constexpr const CommandTable* InheritedCommandTable(Below*, ThisClass*)                    \
    {                                                                                                 \
        return &ThisClass::s_commandTable;                                                            \
    }

// The table of ThisClass: its rows, chained to the nearest ancestor's table.
#define DEFINE_COMMAND_TABLE(ThisClass)                                                               \
    const CommandTable ThisClass::s_commandTable{                                                     \
        InheritedCommandTable(static_cast<ThisClass*>(nullptr), static_cast<ThisClass*>(nullptr)),    \
        ThisClass::s_commandEntries, std::size(ThisClass::s_commandEntries)};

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

    // The root of every chain: no rows.
    static const CommandTable s_commandTable;

protected:
    // The most derived class's table; DECLARE_COMMAND_TABLE overrides it.
    virtual const CommandTable* GetCommandTable() const { return &s_commandTable; }

    // Ends the search for an ancestor's table at the root.
    template <class Below>
        requires(!std::is_same_v<Below, CCmdTarget>)
    friend constexpr const CommandTable* InheritedCommandTable(Below*, CCmdTarget*)
    {
        return &CCmdTarget::s_commandTable;
    }
};
