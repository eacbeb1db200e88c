// "Button Appearance": how one toolbar button shows. Its image (one of the standard images or,
// when the user images were loaded, one of those), its text, or both; the text the button shows.
// Edit... and New... open the image editor on a user image or on a new one. OK applies the
// choices to the button; Cancel leaves the button as it was (edits of user images stay: the
// images are shared by every button that shows them).
#pragma once

#include <string>

#include "framework/customize/image_grid.h"
#include "framework/dialog/dialog.h"

class CMFCToolBarButton;
class CMFCToolBarImages;

class CMFCButtonAppearanceDialog : public CDialog {
public:
    CMFCButtonAppearanceDialog(CMFCToolBarButton* pButton, CWnd* pParent);

    // What the dialog shows now (kept after it ends, for the caller and for tests).
    enum class Show { Image, Text, ImageAndText };
    Show m_show = Show::Image;
    int m_iImage = -1;
    bool m_bUserImage = false;
    std::string m_strText;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ReadChoices();
    void UpdateControls();
    void OnEditImage(bool bNew);

    CMFCToolBarButton* m_pButton;
    CMFCImageGrid m_standard;
    CMFCImageGrid m_user;
};

// Opens the dialog for a button of a bar; true when OK applied it (the bar is laid out again).
bool AfxShowButtonAppearance(class CMFCToolBar* pBar, int nIndex);
