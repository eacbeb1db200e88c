#include "framework/cmd/cmd_target.h"

#include "framework/cmd/cmd_ui.h"

const CommandTable CCmdTarget::s_commandTable{nullptr, nullptr, 0};

bool CCmdTarget::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    return DispatchToHandlers(nID, request, pCmdUI);
}

bool CCmdTarget::DispatchToHandlers(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    for (const CommandTable* table = GetCommandTable(); table != nullptr; table = table->pBase) {
        for (std::size_t i = 0; i < table->nCount; ++i) {
            const CommandEntry& entry = table->pEntries[i];
            if (nID < entry.nFirst || nID > entry.nLast)
                continue;
            const bool isUpdate = entry.kind == CommandEntry::Kind::Update;
            if ((request == CmdRequest::Update) != isUpdate)
                continue;

            switch (request) {
            case CmdRequest::HasHandler:
                return true;
            case CmdRequest::Update:
                // A handler that wants the next object asked too sets m_bContinueRouting.
                pCmdUI->m_bContinueRouting = false;
                (this->*entry.pfnUpdate)(pCmdUI);
                if (pCmdUI->m_bContinueRouting)
                    return false;
                return true;
            case CmdRequest::Execute:
                switch (entry.kind) {
                case CommandEntry::Kind::Command:
                    (this->*entry.pfnCommand)();
                    return true;
                case CommandEntry::Kind::CommandRange:
                    (this->*entry.pfnCommandRange)(nID);
                    return true;
                case CommandEntry::Kind::CommandEx:
                    if ((this->*entry.pfnCommandEx)(nID))
                        return true;
                    break;  // declined: later rows and the rest of the route get their turn
                case CommandEntry::Kind::Update:
                    break;
                }
                break;
            }
        }
    }
    return false;
}
