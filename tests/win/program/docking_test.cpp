// Docking of the main frame's bars: rows on the four edges around the document area, floating
// in a mini-frame, dragging by the gripper and the caption with the mouse (standard docking and
// smart-docking guides), double-clicks that toggle between the two places.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/bars/docking_mode.h"
#include "framework/docking/docking_manager.h"
#include "framework/docking/pane_frame_wnd.h"
#include "framework/docking/smart_docking_guides.h"
#include "program_fixture.h"
#include "support/real_input.h"

namespace {

// Returns screen coordinates, or an all-zero rectangle if GetWindowRect fails.
RECT WindowRectOf(HWND hWnd)
{
    RECT rect{};
    GetWindowRect(hWnd, &rect);
    return rect;
}

class DockingTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The docking mode is process-wide and the tests change it, so it is restored in TearDown
        // for the tests that follow.
        m_savedMode = AfxGetDockingMode();
    }
    void TearDown() override
    {
        AfxSetDockingMode(m_savedMode);
        ProgramTest::TearDown();
    }

    CDockingManager& Manager() { return *m_pMain->GetDockingManager(); }
    CMFCToolBar& ToolBar() { return m_pMain->m_wndToolBar; }
    // Returns null while the pane is docked.
    HWND MiniFrameOf(CBasePane& pane)
    {
        CPaneFrameWnd* pMiniFrame = Manager().GetMiniFrame(&pane);
        return pMiniFrame != nullptr ? pMiniFrame->m_hWnd : nullptr;
    }
    // The MDI client window is the document area that the docked bars surround.
    RECT DocumentArea() { return WindowRectOf(m_pMain->m_hWndMDIClient); }

    // Mouse input as the system would queue it: the cursor is put there too, so that anything
    // the system makes up from the real cursor agrees with what the test posts.
    void PostMouse(HWND hWnd, UINT msg, POINT ptScreen)
    {
        SetCursorPos(ptScreen.x, ptScreen.y);
        POINT pt = ptScreen;
        // The target window expects client coordinates in lParam, while the callers work in screen
        // points.
        ScreenToClient(hWnd, &pt);
        // MK_LBUTTON marks the button as held for the press and the moves; the release carries no
        // buttons.
        PostMessageA(hWnd, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    // Presses at `from` on hWnd, moves in steps to `to` (over the frame) and lets go there.
    void Drag(HWND hWnd, POINT from, POINT to)
    {
        PostMouse(hWnd, WM_LBUTTONDOWN, from);
        // Four evenly spaced moves, rounded down by integer division. For example, from (100, 100)
        // to (200, 300) they land at (125, 150), (150, 200), (175, 250) and (200, 300).
        for (int step = 1; step <= 4; ++step)
            PostMouse(m_pMain->m_hWnd, WM_MOUSEMOVE,
                      POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        PostMouse(m_pMain->m_hWnd, WM_LBUTTONUP, to);
        Pump();
    }
    POINT GripperPoint(CPane& pane)
    {
        RECT gripper = pane.GetGripperRect();
        // The gripper rectangle is in the pane's client coordinates. MapWindowPoints with a null
        // target converts both corners, read as two POINTs, to the screen.
        MapWindowPoints(pane.m_hWnd, nullptr, reinterpret_cast<POINT*>(&gripper), 2);
        return Centre(gripper);
    }
    POINT CaptionPoint(HWND hMiniFrame)
    {
        // Finds the framework object that belongs to the handle, so the handle must be a
        // mini-frame's.
        auto* pMiniFrame = dynamic_cast<CPaneFrameWnd*>(CWnd::FromHandlePermanent(hMiniFrame));
        RECT caption = pMiniFrame->GetCaptionRect();
        MapWindowPoints(hMiniFrame, nullptr, reinterpret_cast<POINT*>(&caption), 2);
        // Left of the middle, away from the close button.
        return POINT{caption.left + 12, (caption.top + caption.bottom) / 2};
    }

    DockingMode m_savedMode = DockingMode::Standard;
};

TEST_F(DockingTest, MenuBarAndToolbarStartInTheTopRowsAroundTheDocumentArea)
{
    const auto menuPlace = Manager().GetDockedPlace(&m_pMain->m_wndMenuBar);
    const auto toolPlace = Manager().GetDockedPlace(&ToolBar());
    ASSERT_TRUE(menuPlace && toolPlace);
    EXPECT_EQ(menuPlace->edge, core::DockEdge::Top);
    EXPECT_EQ(menuPlace->nRow, 0);
    EXPECT_EQ(toolPlace->edge, core::DockEdge::Top);
    EXPECT_EQ(toolPlace->nRow, 1);

    RECT client{};
    GetClientRect(m_pMain->m_hWnd, &client);
    // Converts the client rectangle to screen coordinates so it can be compared with window
    // rectangles.
    MapWindowPoints(m_pMain->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT menu = WindowRectOf(m_pMain->m_wndMenuBar.m_hWnd);
    const RECT tool = WindowRectOf(ToolBar().m_hWnd);
    const RECT status = WindowRectOf(m_pMain->m_wndStatusBar.m_hWnd);
    const RECT docs = DocumentArea();
    // The rectangles stack without gaps from top to bottom: client top, menu bar, toolbar,
    // document area, status bar, client bottom.
    EXPECT_EQ(menu.top, client.top);
    EXPECT_EQ(menu.left, client.left);
    EXPECT_EQ(menu.right, client.right) << "the menu bar stretches over its row";
    EXPECT_EQ(tool.top, menu.bottom);
    EXPECT_EQ(docs.top, tool.bottom);
    EXPECT_EQ(docs.bottom, status.top);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(docs.left, client.left);
    EXPECT_EQ(docs.right, client.right);
}

TEST_F(DockingTest, TheToolbarDocksOnEveryEdgeAndTheDocumentAreaMakesRoom)
{
    // Top comes last, so each pass moves the toolbar away from the edge it was on before.
    for (core::DockEdge edge : {core::DockEdge::Left, core::DockEdge::Right, core::DockEdge::Bottom, core::DockEdge::Top}) {
        SCOPED_TRACE(static_cast<int>(edge));
        ASSERT_TRUE(Manager().DockPaneAt(&ToolBar(), core::DockTarget{edge, 0, 0, true}));
        const RECT tool = WindowRectOf(ToolBar().m_hWnd);
        const RECT docs = DocumentArea();
        const RECT menu = WindowRectOf(m_pMain->m_wndMenuBar.m_hWnd);
        const RECT status = WindowRectOf(m_pMain->m_wndStatusBar.m_hWnd);
        // A docked bar is a child of the main frame again on every edge.
        EXPECT_EQ(GetParent(ToolBar().m_hWnd), m_pMain->m_hWnd);
        switch (edge) {
        case core::DockEdge::Left:
            // A bar docked on a side is taller than it is wide.
            EXPECT_GT(tool.bottom - tool.top, tool.right - tool.left) << "a side bar stands upright";
            EXPECT_EQ(docs.left, tool.right);
            // A left bar starts below the menu bar, whose top row keeps the full width.
            EXPECT_EQ(tool.top, menu.bottom);
            break;
        case core::DockEdge::Right:
            EXPECT_GT(tool.bottom - tool.top, tool.right - tool.left);
            EXPECT_EQ(docs.right, tool.left);
            break;
        case core::DockEdge::Bottom:
            EXPECT_EQ(tool.bottom, status.top) << "the status bar stays outermost";
            EXPECT_EQ(docs.bottom, tool.top);
            break;
        case core::DockEdge::Top:
            // A new row nearest the edge: above the menu bar.
            EXPECT_EQ(menu.top, tool.bottom);
            EXPECT_EQ(docs.top, menu.bottom);
            break;
        }
    }
}

TEST_F(DockingTest, AFloatingToolbarLivesInAToolWindowOwnedByTheFrameAndComesBack)
{
    // The docked rectangle is kept so the return to the same row can be checked at the end.
    const RECT docked = WindowRectOf(ToolBar().m_hWnd);
    Manager().FloatPane(&ToolBar(), RECT{300, 250, 300, 250});
    const HWND hMiniFrame = MiniFrameOf(ToolBar());
    ASSERT_NE(hMiniFrame, nullptr);
    EXPECT_TRUE(ToolBar().IsFloating());
    EXPECT_EQ(GetParent(ToolBar().m_hWnd), hMiniFrame);
    // The main frame is the mini-frame's owner, not its parent, which keeps the mini-frame a
    // top-level window.
    EXPECT_EQ(GetWindow(hMiniFrame, GW_OWNER), m_pMain->m_hWnd);
    EXPECT_TRUE(GetWindowLongPtrA(hMiniFrame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(IsWindowVisible(hMiniFrame));
    const RECT mini = WindowRectOf(hMiniFrame);
    EXPECT_EQ(mini.left, 300);
    EXPECT_EQ(mini.top, 250);
    // The bar lies inside, below the caption, and the frame's top row is the menu bar alone.
    const RECT tool = WindowRectOf(ToolBar().m_hWnd);
    EXPECT_GT(tool.top, mini.top);
    EXPECT_LE(tool.bottom, mini.bottom);
    // With the toolbar out of row 1, the document area begins right under the menu bar.
    EXPECT_EQ(DocumentArea().top, WindowRectOf(m_pMain->m_wndMenuBar.m_hWnd).bottom);
    EXPECT_FALSE(Manager().IsDocked(&ToolBar()));

    // Hiding the bar hides its mini-frame; showing it shows it again.
    m_pMain->ShowPane(59392, false);
    EXPECT_FALSE(IsWindowVisible(hMiniFrame));
    m_pMain->ShowPane(59392, true);
    EXPECT_TRUE(IsWindowVisible(hMiniFrame));

    // Docking destroys the mini-frame window rather than just hiding it, as the IsWindow check
    // shows.
    Manager().ToggleDocking(&ToolBar());
    EXPECT_EQ(MiniFrameOf(ToolBar()), nullptr);
    EXPECT_FALSE(IsWindow(hMiniFrame));
    EXPECT_EQ(GetParent(ToolBar().m_hWnd), m_pMain->m_hWnd);
    const RECT back = WindowRectOf(ToolBar().m_hWnd);
    EXPECT_TRUE(EqualRect(&docked, &back)) << "back in its own row";
}

TEST_F(DockingTest, DoubleClicksToggleBetweenTheLastFloatingAndTheLastDockedPlace)
{
    Manager().FloatPane(&ToolBar(), RECT{320, 280, 320, 280});
    // Floating and then docking gives the toolbar both a last floating place, (320, 280), and a
    // last docked place.
    Manager().ToggleDocking(&ToolBar());
    ASSERT_TRUE(Manager().IsDocked(&ToolBar()));
    const RECT docked = WindowRectOf(ToolBar().m_hWnd);

    // A double-click on the gripper floats the toolbar to the last floating place.
    PostMouse(ToolBar().m_hWnd, WM_LBUTTONDBLCLK, GripperPoint(ToolBar()));
    Pump();
    const HWND hMiniFrame = MiniFrameOf(ToolBar());
    ASSERT_NE(hMiniFrame, nullptr) << "a double-click on the gripper floats the bar";
    EXPECT_EQ(WindowRectOf(hMiniFrame).left, 320);
    EXPECT_EQ(WindowRectOf(hMiniFrame).top, 280);

    // A double-click on the caption docks the toolbar back into the rectangle it had before.
    PostMouse(hMiniFrame, WM_LBUTTONDBLCLK, CaptionPoint(hMiniFrame));
    Pump();
    EXPECT_EQ(MiniFrameOf(ToolBar()), nullptr) << "a double-click on the caption docks it";
    const RECT back = WindowRectOf(ToolBar().m_hWnd);
    EXPECT_TRUE(EqualRect(&docked, &back));
}

TEST_F(DockingTest, DraggingTheGripperFloatsTheBarAndDraggingTheCaptionDocksItWhereTheMouseIs)
{
    AfxSetDockingMode(DockingMode::Standard);
    const RECT docs = DocumentArea();
    // The drop point is the centre of the document area, away from every edge.
    const POINT drop = Centre(docs);
    Drag(ToolBar().m_hWnd, GripperPoint(ToolBar()), drop);
    const HWND hMiniFrame = MiniFrameOf(ToolBar());
    ASSERT_NE(hMiniFrame, nullptr) << "dragged off its row, the bar floats";
    RECT mini = WindowRectOf(hMiniFrame);
    EXPECT_TRUE(PtInRect(&mini, drop)) << "the mini-frame is where the mouse let go";
    // The drag must release the mouse capture once the button is up.
    EXPECT_NE(GetCapture(), hMiniFrame) << "the drag let go of the mouse";

    // A small move of the caption only moves the mini-frame.
    const POINT caption = CaptionPoint(hMiniFrame);
    // A move of 30 by 20 pixels stays clear of the edges, so the mini-frame moves by exactly that
    // offset.
    Drag(hMiniFrame, caption, POINT{caption.x + 30, caption.y + 20});
    ASSERT_EQ(MiniFrameOf(ToolBar()), hMiniFrame);
    EXPECT_EQ(WindowRectOf(hMiniFrame).left, mini.left + 30);
    EXPECT_EQ(WindowRectOf(hMiniFrame).top, mini.top + 20);

    // Onto the inner side of the left edge: it docks there, in a column.
    const RECT area = DocumentArea();
    // Four pixels inside the document area's left edge, at half its height.
    Drag(hMiniFrame, CaptionPoint(hMiniFrame), POINT{area.left + 4, (area.top + area.bottom) / 2});
    EXPECT_EQ(MiniFrameOf(ToolBar()), nullptr);
    const auto place = Manager().GetDockedPlace(&ToolBar());
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->edge, core::DockEdge::Left);
    EXPECT_EQ(DocumentArea().left, WindowRectOf(ToolBar().m_hWnd).right);
}

// What a timer saw in the middle of a drag, before it let go.
struct MidDrag {
    DockingTest* pTest = nullptr;
    bool guidesShown = false;
    int visibleGuides = 0;
    bool topmost = false;
    RECT topGuide{};
    // Set once the drop has been posted. It stops both the waiting loop and any further timer
    // looks.
    bool done = false;
};
// Non-null only while DragWithALook runs.
MidDrag* g_pMidDrag = nullptr;

class SmartDockingTest : public DockingTest {
public:
    // Runs from the timer while the button is still held, after the posted press and moves have
    // been handled. It counts the visible edge guides, aims the drop at the centre of the top
    // guide if one exists or at the document centre otherwise, and posts the move and release.
    void LookAtTheGuidesAndDrop()
    {
        MidDrag& seen = *g_pMidDrag;
        CSmartDockingGuides& guides = Manager().GetSmartGuides();
        seen.guidesShown = guides.IsShown();
        for (core::DockEdge edge : {core::DockEdge::Top, core::DockEdge::Bottom, core::DockEdge::Left, core::DockEdge::Right}) {
            HWND hGuide = guides.GetGuideWindow(edge);
            if (hGuide != nullptr && IsWindowVisible(hGuide))
                ++seen.visibleGuides;
        }
        POINT drop = Centre(DocumentArea());
        if (HWND hTop = guides.GetGuideWindow(core::DockEdge::Top)) {
            seen.topmost = (GetWindowLongPtrA(hTop, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            seen.topGuide = WindowRectOf(hTop);
            drop = Centre(seen.topGuide);
        }
        PostMouse(m_pMain->m_hWnd, WM_MOUSEMOVE, drop);
        PostMouse(m_pMain->m_hWnd, WM_LBUTTONUP, drop);
        seen.done = true;
    }

protected:
    // Drags the floating toolbar's caption into the document area, looks while it is held there,
    // then drops it on the top guide (or the middle when there is none).
    MidDrag DragWithALook()
    {
        MidDrag seen;
        seen.pTest = this;
        g_pMidDrag = &seen;
        const HWND hMiniFrame = MiniFrameOf(ToolBar());
        const POINT from = CaptionPoint(hMiniFrame);
        const POINT to = Centre(DocumentArea());
        // Only the press and two moves are posted here, so the drag stays held until the timer
        // posts the release.
        PostMouse(hMiniFrame, WM_LBUTTONDOWN, from);
        PostMouse(m_pMain->m_hWnd, WM_MOUSEMOVE, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        PostMouse(m_pMain->m_hWnd, WM_MOUSEMOVE, to);
        // The timer has no window and fires every 50 ms during Pump.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
            if (g_pMidDrag != nullptr && !g_pMidDrag->done)
                static_cast<SmartDockingTest*>(g_pMidDrag->pTest)->LookAtTheGuidesAndDrop();
        });
        // Until the timer has looked and the drop has been handled.
        for (int i = 0; i < 100 && !seen.done; ++i) {
            Pump();
            Sleep(20);
        }
        // `done` is set when the release is posted, not when it is handled, so this Pump processes
        // the final move and release.
        Pump();
        KillTimer(nullptr, timer);
        // Cleared after the timer is killed, so nothing can reach the local `seen` once it is
        // returned.
        g_pMidDrag = nullptr;
        return seen;
    }
};

TEST_F(SmartDockingTest, GuidesShowWhileAPaneIsDraggedAndDroppingOnOneDocksThere)
{
    AfxSetDockingMode(DockingMode::Smart);
    Manager().FloatPane(&ToolBar(), RECT{300, 300, 300, 300});
    const MidDrag seen = DragWithALook();
    ASSERT_TRUE(seen.done);
    EXPECT_TRUE(seen.guidesShown);
    // Four markers, one for each edge.
    EXPECT_EQ(seen.visibleGuides, 4) << "one marker on each edge";
    EXPECT_TRUE(seen.topmost);
    const RECT area = DocumentArea();
    EXPECT_GE(seen.topGuide.top, WindowRectOf(m_pMain->m_wndMenuBar.m_hWnd).bottom) << "the top marker sits on the top edge";

    EXPECT_EQ(MiniFrameOf(ToolBar()), nullptr) << "dropped on the top marker, the bar docks";
    const auto place = Manager().GetDockedPlace(&ToolBar());
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->edge, core::DockEdge::Top);
    // The area is measured after the drop, so the docked toolbar ends exactly where the document
    // area starts.
    EXPECT_EQ(WindowRectOf(ToolBar().m_hWnd).bottom, area.top);
    EXPECT_FALSE(Manager().GetSmartGuides().IsShown()) << "the markers go with the drag";
}

TEST_F(SmartDockingTest, StandardDockingShowsNoGuides)
{
    AfxSetDockingMode(DockingMode::Standard);
    Manager().FloatPane(&ToolBar(), RECT{300, 300, 300, 300});
    const MidDrag seen = DragWithALook();
    ASSERT_TRUE(seen.done);
    EXPECT_FALSE(seen.guidesShown);
    EXPECT_EQ(seen.visibleGuides, 0);
    // In standard mode, a drop in the middle of the document area leaves the mini-frame in place.
    EXPECT_NE(MiniFrameOf(ToolBar()), nullptr) << "dropped in the middle of the documents, the bar stays floating";
}

}  // namespace
