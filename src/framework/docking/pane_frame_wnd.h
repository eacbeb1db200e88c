// The mini-frame of a floating pane: a small tool window owned by the frame, with a caption
// and a close button drawn by the visual style, holding the pane below its caption. Dragging
// the caption moves it (and may dock the pane again); double-clicking the caption docks the
// pane at its last docked place; the close button hides the pane.
#pragma once

#include "framework/wnd/wnd.h"

class CFrameWnd;
class CPane;

class CPaneFrameWnd : public CWnd {
public:
    CPaneFrameWnd() = default;

    // Creates the mini-frame at rectScreen's corner, owned by pDockSite, and moves the pane in.
    bool Create(CFrameWnd* pDockSite, CPane* pPane, RECT rectScreen);
    CPane* GetPane() const { return m_pPane; }
    // Lets go of the pane (it is moving back to the frame or being destroyed).
    void ReleasePane() { m_pPane = nullptr; }
    // The object deletes itself when its window is gone (nobody else holds it any more).
    void DeleteWhenDestroyed() { m_bAutoDelete = true; }

    // Fits the window to the pane's floating size; moves its top-left corner.
    void SizeToPane();
    // The window size that holds a pane lying horizontally, below the caption.
    static SIZE SizeForPane(CPane& pane);
    // Fits the window to the pane and shows it above its owner, without taking the activation.
    void ShowFitted();
    void MoveTo(POINT ptScreen);

    // Parts of the window, in client coordinates.
    RECT GetCaptionRect() const;
    RECT GetCloseButtonRect() const;
    int GetBorderSize() const { return kBorder; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override
    {
        if (m_bAutoDelete)
            delete this;
    }

private:
    static constexpr int kBorder = 3;
    void OnPaint();
    void Draw(HDC hdc, RECT client);
    void PlacePane();

    CPane* m_pPane = nullptr;
    bool m_bCloseHot = false;
    bool m_bClosePressed = false;
    bool m_bAutoDelete = false;
};
