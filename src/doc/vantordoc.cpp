#include "doc/vantordoc.h"

#include "doc/vantorview.h"

bool CVantorDoc::OnNewDocument()
{
    // Every new document gets a new, empty view: nothing to clear here.
    return CDocument::OnNewDocument();
}

void CVantorDoc::Serialize(CArchive& ar)
{
    // The text lives in the first view; a document without views has nothing to move.
    if (m_viewList.empty())
        return;
    if (auto* pView = dynamic_cast<CEditView*>(m_viewList.front()))
        pView->SerializeRaw(ar);
}
