// The Keyboard page: a command's keys for each kind of frame, a new key pressed into a field,
// Assign, Remove and Reset All; changes take effect at once.
#include "framework/customize/customize_pages.h"

#include "framework/app/win_app.h"
#include "framework/cmd/command_prompts.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/keyboard_manager.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/frame/mdi_frame_wnd_ex.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

// The new-key field: takes every key, shows the combination pressed ("Ctrl+Shift+K").
class CMFCCustomizeKeyboardPage::CKeyField : public CWnd {
public:
    // The page gets each key combination through SetNewKey. The field keeps only this plain
    // pointer, so the page has to outlive the field's window.
    explicit CKeyField(CMFCCustomizeKeyboardPage* pPage) : m_pPage(pPage) {}

protected:
    // Answering WM_GETDLGCODE with DLGC_WANTALLKEYS keeps the dialog from taking Enter, Escape or
    // arrows as its own keys. Each key-down becomes a flags/key pair sent to the page. Char and
    // key-up messages are swallowed, so the edit control never types text itself.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const WORD key = static_cast<WORD>(wParam);
            // Modifiers alone make no key; Tab still moves on.
            if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN || key == VK_RWIN)
                return 0;
            // Tab without Ctrl or Alt moves focus instead of becoming a key. WM_NEXTDLGCTL goes to
            // the field's parent's parent, with wParam nonzero for Shift+Tab so focus goes
            // backwards. Ctrl+Tab and Alt+Tab fall through and can be assigned like any other key.
            if (key == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) == 0 && (GetKeyState(VK_MENU) & 0x8000) == 0) {
                ::SendMessageA(::GetParent(::GetParent(m_hWnd)), WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) != 0, 0);
                return 0;
            }
            // FVIRTKEY is always set because key is a virtual-key code. Each modifier whose
            // GetKeyState high bit (0x8000) is set adds its ACCEL flag. For example, Ctrl+Shift+K
            // gives FVIRTKEY|FCONTROL|FSHIFT with key 'K'.
            BYTE fVirt = FVIRTKEY;
            if (GetKeyState(VK_CONTROL) & 0x8000)
                fVirt |= FCONTROL;
            if (GetKeyState(VK_SHIFT) & 0x8000)
                fVirt |= FSHIFT;
            if (GetKeyState(VK_MENU) & 0x8000)
                fVirt |= FALT;
            m_pPage->SetNewKey(fVirt, key);
            return 0;
        }
        // Dropping these means the field shows only the label SetNewKey writes into it, never
        // typed characters.
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return 0;
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    }

private:
    CMFCCustomizeKeyboardPage* m_pPage;
};

CMFCCustomizeKeyboardPage::CMFCCustomizeKeyboardPage() : CMFCCustomizePage(AFX_IDD_CUSTOMIZE_KEYBOARD) {}

// The "all commands" entry is added after the catalogue's categories, so it always has the last
// index.
bool CMFCCustomizeKeyboardPage::OnInitDialog()
{
    const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    HWND hCategory = Item(AFX_IDC_KEY_CATEGORY);
    for (const auto& category : catalogue.GetCategories())
        ::SendMessageA(hCategory, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category.name.c_str()));
    ::SendMessageA(hCategory, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AfxLoadString(AFX_IDS_ALL_COMMANDS).c_str()));

    // The kinds of frame: the main window, then each document type's windows. Document windows
    // here have no keys of their own: they use the main window's, so both show the same table.
    HWND hFrame = Item(AFX_IDC_KEY_FRAME);
    ::SendMessageA(hFrame, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AfxLoadString(AFX_IDS_DEFAULT_FRAME).c_str()));
    // Templates whose docName is empty are skipped, so the frame entries after the first need not
    // line up one-to-one with the template list.
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->GetDocManager() != nullptr) {
        for (const auto& pTemplate : pApp->GetDocManager()->GetTemplates()) {
            const std::string name = pTemplate->GetDocString(CDocTemplate::DocStringIndex::docName);
            if (!name.empty())
                ::SendMessageA(hFrame, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
    }
    ::SendMessageA(hFrame, CB_SETCURSEL, 0, 0);

    // The existing control is subclassed so its messages reach CKeyField::WindowProc.
    // SelectCategory(0) then fills the command list and the keys pane for the first command.
    m_pKeyField = new CKeyField(this);
    m_pKeyField->SubclassWindow(Item(AFX_IDC_KEY_NEW));
    SelectCategory(0);
    return true;
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so the command list is refilled here directly.
void CMFCCustomizeKeyboardPage::SelectCategory(int nIndex)
{
    ::SendMessageA(Item(AFX_IDC_KEY_CATEGORY), CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    FillCommands();
}

// m_listed keeps the command ids in list order, so list row i is m_listed[i]; GetSelectedCommand
// and SelectCommand rely on this. LB_SETCURSEL sends no notification, which is why ShowCommand is
// called at the end.
void CMFCCustomizeKeyboardPage::FillCommands()
{
    const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
    const int category = static_cast<int>(::SendMessageA(Item(AFX_IDC_KEY_CATEGORY), CB_GETCURSEL, 0, 0));
    m_listed = catalogue.GetCommandsOfListedCategory(category);
    HWND hList = Item(AFX_IDC_KEY_COMMANDS);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (UINT nID : m_listed)
        ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(catalogue.GetCommandName(nID).c_str()));
    ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
    ShowCommand();
}

// This is a linear search in the current category only. A command that isn't listed leaves the
// selection and the panes unchanged.
void CMFCCustomizeKeyboardPage::SelectCommand(UINT nCmd)
{
    for (size_t i = 0; i < m_listed.size(); ++i) {
        if (m_listed[i] == nCmd) {
            ::SendMessageA(Item(AFX_IDC_KEY_COMMANDS), LB_SETCURSEL, i, 0);
            ShowCommand();
            return;
        }
    }
}

UINT CMFCCustomizeKeyboardPage::GetSelectedCommand() const
{
    const int sel = static_cast<int>(::SendMessageA(Item(AFX_IDC_KEY_COMMANDS), LB_GETCURSEL, 0, 0));
    // LB_ERR (-1) or a row past m_listed gives 0, which the whole page treats as "no command".
    return sel >= 0 && sel < static_cast<int>(m_listed.size()) ? m_listed[static_cast<size_t>(sel)] : 0;
}

std::vector<std::string> CMFCCustomizeKeyboardPage::GetCurrentKeys() const
{
    const CFrameWnd* pFrame = GetFrame();
    if (pFrame == nullptr)
        return {};
    // The keys are read from the frame's table on every call, so an Assign or Remove shows up at
    // once. The result is labels, not ACCEL entries.
    return CKeyboardManager::KeysOf(CKeyboardManager::GetKeys(*pFrame), GetSelectedCommand());
}

// Refreshes everything that depends on the selected command. The description comes from the
// command prompt's status text. Remove is enabled only when the command has at least one key.
// Assign is enabled only when there is both a command and a pending new key.
void CMFCCustomizeKeyboardPage::ShowCommand()
{
    HWND hKeys = Item(AFX_IDC_KEY_CURRENT);
    ::SendMessageA(hKeys, LB_RESETCONTENT, 0, 0);
    for (const std::string& key : GetCurrentKeys())
        ::SendMessageA(hKeys, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.c_str()));
    const UINT nCmd = GetSelectedCommand();
    ::SetWindowTextA(Item(AFX_IDC_KEY_DESCRIPTION), nCmd != 0 ? AfxLoadCommandPrompt(nCmd).status.c_str() : "");
    ::EnableWindow(Item(AFX_IDC_KEY_REMOVE), ::SendMessageA(hKeys, LB_GETCOUNT, 0, 0) > 0);
    ::EnableWindow(Item(AFX_IDC_KEY_ASSIGN), nCmd != 0 && m_newKey != 0);
}

// A key of 0 clears the field; OnAssign uses SetNewKey(0, 0) to drop the pending key after it is
// assigned. The "assigned to" text and the Assign button are recomputed from the new key.
void CMFCCustomizeKeyboardPage::SetNewKey(BYTE fVirt, WORD key)
{
    m_fNewVirt = fVirt;
    m_newKey = key;
    ::SetWindowTextA(Item(AFX_IDC_KEY_NEW), key != 0 ? CKeyboardManager::KeyLabel(fVirt, key).c_str() : "");
    ::SetWindowTextA(Item(AFX_IDC_KEY_ASSIGNED_TO), GetAssignedToText().c_str());
    ::EnableWindow(Item(AFX_IDC_KEY_ASSIGN), GetSelectedCommand() != 0 && m_newKey != 0);
}

// Looks up which command the pending key already runs in the frame's table. 0 gives the
// "unassigned" string. The name replaces the first "%s" in the format, or is appended if there is
// no "%s". For example, format "Assigned to %s." with name "Open" gives "Assigned to Open.".
std::string CMFCCustomizeKeyboardPage::GetAssignedToText() const
{
    const CFrameWnd* pFrame = GetFrame();
    if (pFrame == nullptr || m_newKey == 0)
        return {};
    const UINT nCmd = CKeyboardManager::CommandOfKey(CKeyboardManager::GetKeys(*pFrame), m_fNewVirt, m_newKey);
    std::string name = nCmd == 0 ? AfxLoadString(AFX_IDS_KEY_UNASSIGNED) : CMFCCommandCatalogue::Get().GetCommandName(nCmd);
    // A command without a catalogue name shows its id, e.g. 40001 shows as "40001".
    if (name.empty())
        name = std::to_string(nCmd);
    const std::string format = AfxLoadString(AFX_IDS_KEY_ASSIGNED_TO);
    const size_t at = format.find("%s");
    return at == std::string::npos ? format + name : format.substr(0, at) + name + format.substr(at + 2);
}

// Nothing happens without a frame, a selected command and a pending key. The whole table is
// copied, changed by Assign and written back with SetKeys, so the frame uses it immediately.
void CMFCCustomizeKeyboardPage::OnAssign()
{
    CFrameWnd* pFrame = GetFrame();
    const UINT nCmd = GetSelectedCommand();
    if (pFrame == nullptr || nCmd == 0 || m_newKey == 0)
        return;
    std::vector<ACCEL> keys = CKeyboardManager::GetKeys(*pFrame);
    CKeyboardManager::Assign(keys, m_fNewVirt, m_newKey, nCmd);
    CKeyboardManager::SetKeys(*pFrame, keys);
    SetNewKey(0, 0);
    ShowCommand();
}

void CMFCCustomizeKeyboardPage::OnRemove()
{
    CFrameWnd* pFrame = GetFrame();
    // With no key selected (LB_ERR), the command's first key (nth 0) is removed.
    const int nth = static_cast<int>(::SendMessageA(Item(AFX_IDC_KEY_CURRENT), LB_GETCURSEL, 0, 0));
    if (pFrame == nullptr)
        return;
    std::vector<ACCEL> keys = CKeyboardManager::GetKeys(*pFrame);
    if (CKeyboardManager::RemoveKey(keys, GetSelectedCommand(), nth < 0 ? 0 : nth))
        CKeyboardManager::SetKeys(*pFrame, keys);
    ShowCommand();
}

void CMFCCustomizeKeyboardPage::OnResetAll()
{
    CFrameWnd* pFrame = GetFrame();
    if (pFrame == nullptr)
        return;
    if (AfxMessageBox(AfxLoadString(AFX_IDS_RESET_KEYS_ASK).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Replaces the frame's whole table with the resource keys, for every command and not only the
    // selected one.
    CKeyboardManager::SetKeys(*pFrame, CKeyboardManager::GetResourceKeys(*pFrame));
    ShowCommand();
}

// Returns true for each of the page's own controls even when their notification is ignored, and
// false for any other id.
bool CMFCCustomizeKeyboardPage::OnControlCommand(UINT nID, UINT nCode, HWND)
{
    switch (nID) {
    case AFX_IDC_KEY_CATEGORY:
        if (nCode == CBN_SELCHANGE)
            FillCommands();
        return true;
    case AFX_IDC_KEY_COMMANDS:
        if (nCode == LBN_SELCHANGE)
            ShowCommand();
        return true;
    case AFX_IDC_KEY_CURRENT:
        // Selecting a row in the current-keys list needs no update; OnRemove reads the selection
        // when it runs.
        return true;
    case AFX_IDC_KEY_ASSIGN:
        if (nCode == BN_CLICKED)
            OnAssign();
        return true;
    case AFX_IDC_KEY_REMOVE:
        if (nCode == BN_CLICKED)
            OnRemove();
        return true;
    case AFX_IDC_KEY_RESET_ALL:
        if (nCode == BN_CLICKED)
            OnResetAll();
        return true;
    default:
        return false;
    }
}
