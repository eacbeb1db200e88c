// The window wrapper and the menu side of command state.
#include <gtest/gtest.h>

#include "framework/cmd/cmd_ui.h"
#include "framework/cmd/runtime_class.h"
#include "framework/docview/view.h"
#include "framework/frame/create_context.h"
#include "framework/frame/frame_wnd.h"
#include "framework/wnd/wnd.h"
#include "test_app.h"

namespace {

// Records whether the object was already bound when its first messages arrived.
class BindingProbe : public CWnd {
public:
    bool boundAtCreate = false;
    bool destroyed = false;
    bool* pAfterLastMessage = nullptr;

protected:
    int OnCreate(CREATESTRUCTA* pCreate) override
    {
        boundAtCreate = FromHandlePermanent(m_hWnd) == this;
        return CWnd::OnCreate(pCreate);
    }
    void OnDestroy() override
    {
        destroyed = true;
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override { *pAfterLastMessage = m_hWnd == nullptr; }
};

TEST(WindowWrapper, ObjectIsBoundBeforeTheFirstMessageAndReleasedAfterTheLast)
{
    for (const char* className : {static_cast<const char*>(nullptr), "EDIT", "STATIC"}) {
        SCOPED_TRACE(className != nullptr ? className : "our own class");
        bool released = false;
        BindingProbe probe;
        probe.pAfterLastMessage = &released;
        ASSERT_TRUE(probe.CreateEx(0, className, "probe", WS_OVERLAPPED, RECT{0, 0, 50, 50}, nullptr, 0));
        EXPECT_TRUE(probe.boundAtCreate);
        HWND hWnd = probe.m_hWnd;
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &probe);
        probe.DestroyWindow();
        EXPECT_TRUE(probe.destroyed);
        EXPECT_TRUE(released) << "PostNcDestroy comes after the window is unbound";
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    }
}

// A frame that refuses to be created, before its window exists or in its WM_CREATE; counts how
// often it is deleted.
int g_refusingFramesDeleted = 0;
class RefusingFrame : public CFrameWnd {
public:
    enum class Refuse { BeforeTheWindow, InCreate };
    explicit RefusingFrame(Refuse refuse) : m_refuse(refuse) {}
    ~RefusingFrame() override { ++g_refusingFramesDeleted; }

protected:
    bool PreCreateWindow(CREATESTRUCTA& cs) override
    {
        return m_refuse != Refuse::BeforeTheWindow && CFrameWnd::PreCreateWindow(cs);
    }
    int OnCreate(CREATESTRUCTA* pCreate) override
    {
        return m_refuse == Refuse::InCreate ? -1 : CFrameWnd::OnCreate(pCreate);
    }

private:
    Refuse m_refuse;
};

// The caller of a failed LoadFrame never touches the frame again: it is deleted exactly once,
// whether its window was destroyed while being created or never came to be.
TEST(FrameCreation, AFrameThatFailsToLoadIsDeletedOnceWhereverItFailed)
{
    for (RefusingFrame::Refuse refuse : {RefusingFrame::Refuse::BeforeTheWindow, RefusingFrame::Refuse::InCreate}) {
        SCOPED_TRACE(refuse == RefusingFrame::Refuse::InCreate ? "in WM_CREATE" : "before the window");
        g_refusingFramesDeleted = 0;
        auto* pFrame = new RefusingFrame(refuse);
        EXPECT_FALSE(pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        EXPECT_EQ(g_refusingFramesDeleted, 1);
    }
}

// A view that refuses to be created, before its window exists or in its WM_CREATE.
int g_refusingViewsDeleted = 0;
RefusingFrame::Refuse g_viewRefusal{};
class RefusingView : public CView {
public:
    ~RefusingView() override { ++g_refusingViewsDeleted; }

protected:
    bool PreCreateWindow(CREATESTRUCTA& cs) override
    {
        return g_viewRefusal != RefusingFrame::Refuse::BeforeTheWindow && CView::PreCreateWindow(cs);
    }
    int OnCreate(CREATESTRUCTA* pCreate) override
    {
        return g_viewRefusal == RefusingFrame::Refuse::InCreate ? -1 : CView::OnCreate(pCreate);
    }
};

class ViewHostFrame : public CFrameWnd {
public:
    using CFrameWnd::CreateView;
};

// A frame whose view cannot be created gets no view, and the view is deleted exactly once.
TEST(FrameCreation, AViewThatFailsToBeCreatedIsDeletedOnce)
{
    auto* pFrame = new ViewHostFrame;
    ASSERT_TRUE(pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    CCreateContext context;
    context.m_pNewViewClass = RuntimeClassOf<RefusingView>();
    for (RefusingFrame::Refuse refuse : {RefusingFrame::Refuse::BeforeTheWindow, RefusingFrame::Refuse::InCreate}) {
        SCOPED_TRACE(refuse == RefusingFrame::Refuse::InCreate ? "in WM_CREATE" : "before the window");
        g_viewRefusal = refuse;
        g_refusingViewsDeleted = 0;
        EXPECT_EQ(pFrame->CreateView(&context), nullptr);
        EXPECT_EQ(g_refusingViewsDeleted, 1);
        EXPECT_EQ(GetWindow(pFrame->m_hWnd, GW_CHILD), nullptr);
    }
    pFrame->DestroyWindow();
}

// A target whose update handlers set every kind of state.
class StateTarget : public CCmdTarget {
protected:
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(true); }
    void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText("&Renamed"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(false); }
    void OnCommand() {}
    DECLARE_COMMAND_TABLE(StateTarget)
};
const CommandEntry StateTarget::s_commandEntries[] = {
    UpdateRow<&StateTarget::OnUpdateChecked>(2001), UpdateRow<&StateTarget::OnUpdateRadio>(2002),
    UpdateRow<&StateTarget::OnUpdateText>(2003),    UpdateRow<&StateTarget::OnUpdateDisabled>(2004),
    CommandRow<&StateTarget::OnCommand>(2005),
};
DEFINE_COMMAND_TABLE(StateTarget)

TEST(MenuCommandState, UpdateHandlersSetCheckRadioTextAndEnabledOnTheItems)
{
    HMENU hMenu = CreatePopupMenu();
    for (UINT id = 2001; id <= 2006; ++id)
        AppendMenuA(hMenu, MF_STRING, id, ("Item " + std::to_string(id)).c_str());
    StateTarget target;
    UpdateMenuCommandState(hMenu, &target, true);

    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_FTYPE;
    GetMenuItemInfoA(hMenu, 0, TRUE, &info);
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    GetMenuItemInfoA(hMenu, 1, TRUE, &info);
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    char text[64] = {};
    GetMenuStringA(hMenu, 2, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "&Renamed");
    EXPECT_TRUE(GetMenuState(hMenu, 3, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(hMenu, 4, MF_BYPOSITION) & MF_GRAYED) << "a command handler alone enables";
    EXPECT_TRUE(GetMenuState(hMenu, 5, MF_BYPOSITION) & MF_GRAYED) << "no handler at all";
    DestroyMenu(hMenu);
}

}  // namespace
