/*
 * Offers a command id to the handler tables of an object's class chain, most derived class first.
 * OnCmdMsg is the overridable entry point; by default it looks only at this object's own tables
 * through DispatchToHandlers.
 */
#include "framework/cmd/cmd_target.h"

#include "framework/cmd/cmd_ui.h"

// The root table has no base and no rows, so every walk ends here.
const CommandTable CCmdTarget::s_commandTable{nullptr, nullptr, 0};

bool CCmdTarget::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    return DispatchToHandlers(nID, request, pCmdUI);
}

bool CCmdTarget::DispatchToHandlers(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    // Update requests match only Update rows, while Execute and HasHandler both match Command
    // rows.
    const CommandEntry::Kind wanted =
        request == CmdRequest::Update ? CommandEntry::Kind::Update : CommandEntry::Kind::Command;
    // A derived class's rows are seen before its ancestors', so a derived handler for an id
    // shadows the base one.
    for (const CommandTable* table = GetCommandTable(); table != nullptr; table = table->pBase) {
        for (std::size_t i = 0; i < table->nCount; ++i) {
            const CommandEntry& entry = table->pEntries[i];
            if (nID < entry.nFirst || nID > entry.nLast || entry.kind != wanted)
                continue;

            switch (request) {
            case CmdRequest::HasHandler:
                return true;
            case CmdRequest::Update:
                // A handler that wants the next object asked too sets m_bContinueRouting.
                pCmdUI->m_bContinueRouting = false;
                entry.pfnInvoke(*this, nID, pCmdUI);
                // Taken unless the handler called ContinueRouting, which sends the caller on to
                // the next object.
                return !pCmdUI->m_bContinueRouting;
            case CmdRequest::Execute:
                if (entry.pfnInvoke(*this, nID, pCmdUI))
                    return true;
                break;  // declined: later rows and the rest of the route get their turn
            }
        }
    }
    return false;
}
