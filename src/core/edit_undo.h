// The undo of an editing surface, as the platform's edit control keeps it: one step, which grows
// while the user goes on typing or deleting at the same place, and which an undo turns into its
// own inverse, so that undoing twice gives back the text undone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text_buffer.h"

namespace core {

class EditUndo {
public:
    bool CanUndo() const { return m_nInserted > 0 || !m_removed.empty(); }
    void Clear();

    // Notes an edit that replaced `removed` at `pos` by `inserted` bytes. Typing on from the end of
    // the last insertion, or deleting on from either side of the last deletion, joins the step;
    // anything else starts a new one.
    void Record(std::size_t pos, std::string_view removed, std::size_t inserted);

    // What an undo does to the text: replace [pos, pos + length) by `text`; afterwards the
    // selection is [pos, pos + text.size()).
    struct Step {
        std::size_t pos = 0;
        std::size_t length = 0;
        std::string text;
    };
    Step Pending() const { return {m_nPos, m_nInserted, m_removed}; }

    // Undoes the step on `text` and keeps its inverse as the new step. False, with nothing done,
    // when there is nothing to undo or memory cannot be had.
    bool Undo(TextBuffer& text, Step* done = nullptr);

private:
    std::size_t m_nPos = 0;       // where the step's text starts
    std::size_t m_nInserted = 0;  // bytes it inserted there
    std::string m_removed;        // bytes it removed there
};

}  // namespace core
