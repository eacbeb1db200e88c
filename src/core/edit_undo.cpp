#include "core/edit_undo.h"

#include <new>

namespace core {

void EditUndo::Clear()
{
    m_nPos = 0;
    m_nInserted = 0;
    m_removed.clear();
}

void EditUndo::Record(std::size_t pos, std::string_view removed, std::size_t inserted)
{
    if (!removed.empty()) {
        const bool deleting = m_nInserted == 0 && !m_removed.empty();
        if (deleting && pos == m_nPos) {
            m_removed.append(removed);  // Delete pressed again: the step grows to the right
        } else if (deleting && pos + removed.size() == m_nPos) {
            m_removed.insert(0, removed);  // Backspace pressed again: it grows to the left
            m_nPos = pos;
        } else {
            m_removed.assign(removed);
            m_nPos = pos;
        }
        // Whatever was typed before a deletion can no longer be undone by removing it.
        m_nInserted = 0;
    }
    if (inserted > 0) {
        if (pos == m_nPos || (m_nInserted > 0 && pos == m_nPos + m_nInserted)) {
            m_nInserted += inserted;
        } else {
            m_nPos = pos;
            m_nInserted = inserted;
            m_removed.clear();
        }
    }
}

bool EditUndo::Undo(TextBuffer& text, Step* done)
{
    if (!CanUndo())
        return false;
    Step step = Pending();
    try {
        std::string replaced = text.Text(step.pos, step.length);
        if (!text.Replace(step.pos, step.length, step.text))
            return false;
        m_nInserted = step.text.size();
        m_removed = std::move(replaced);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (done != nullptr)
        *done = std::move(step);
    return true;
}

}  // namespace core
