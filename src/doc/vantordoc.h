// The text document: a text held by its first view's editing surface, stored as raw bytes.
#pragma once

#include "framework/docview/document.h"

class CVantor1View;

class CVantorDoc : public CDocument {
public:
    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;
};
