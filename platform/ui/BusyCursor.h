#pragma once

#include <cstdint>

namespace ui {

// The program's mouse pointer is a stack of levels. Code that makes the user
// wait holds a busy level for the length of its work; a window that asks the
// user something meanwhile holds a normal level over it. The newest level
// held decides: the wait cursor over every window of the program for a busy
// one, the windows' own pointers for a normal one or for none. Each holder
// gives back only its own level, whenever it ends: a short step inside a long
// job (each statement of the data library) leaves the job's cursor as it is,
// and the pointer changes only when the newest level changes its kind.
//
// A step level (each statement of the data library) shows the wait cursor
// only while no other level is held: inside a job it changes nothing, and
// under a normal level (a question, the pointer over a progress window's
// Cancelar) it does not bring the wait cursor back for each statement.
//
// Levels belong to the user-interface thread: taken on another thread, they
// are no level at all.
enum class CursorLevel { Busy, Normal, Step };

// One level held; 0 is none.
using CursorTicket = std::uint64_t;

CursorTicket takeCursorLevel(CursorLevel level);
// Gives back the level of `ticket`; one already given back, or 0, is nothing.
void releaseCursorLevel(CursorTicket ticket);

// Holds a level of its kind from its construction until release() or its end.
template <CursorLevel Level>
class HeldCursor
{
public:
    HeldCursor() : m_ticket(takeCursorLevel(Level)) {}
    ~HeldCursor() { release(); }
    HeldCursor(const HeldCursor&) = delete;
    HeldCursor& operator=(const HeldCursor&) = delete;

    void release()
    {
        releaseCursorLevel(m_ticket);
        m_ticket = 0;
    }

private:
    CursorTicket m_ticket;
};

// The wait cursor for a job's length.
using BusyCursor = HeldCursor<CursorLevel::Busy>;
// The windows' own pointers for a question asked while a job runs.
using NormalCursor = HeldCursor<CursorLevel::Normal>;

// Whether the wait cursor shows.
bool isBusyCursor();
// The levels held now.
int cursorLevelsHeld();
// How many times the pointer has been switched between the wait cursor and
// the windows' own since the program started.
std::uint64_t cursorSwitches();

} // namespace ui
