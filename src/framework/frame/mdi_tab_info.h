// The document-tab parameters a main frame hands once to its tabbed-document service.
#pragma once

struct CMDITabInfo {
    enum class Location { Top, Bottom };

    Location m_tabLocation = Location::Top;
    int m_style = 3;                      // one of the tab control's numbered styles 0-7
    bool m_bTabIcons = false;
    bool m_bTabCloseButton = true;        // a close button at the right end of the tab row
    bool m_bTabCustomTooltips = false;
    bool m_bAutoColor = false;            // each tab takes its own colour from the visual style
    bool m_bDocumentMenu = false;         // a button that drops down the list of documents
    bool m_bEnableTabSwap = true;         // tabs can be dragged to reorder
    bool m_bFlatFrame = true;
    bool m_bActiveTabCloseButton = false; // the close button sits on the active tab instead
    int m_nTabBorderSize = -1;            // -1: the visual style's value
};
