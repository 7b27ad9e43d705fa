#include "platform/ui/BusyCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

struct Level
{
    CursorTicket ticket;
    CursorLevel kind;
};

struct Pointer
{
    std::vector<Level> levels;
    CursorTicket lastTicket = 0;
    // The override cursor this module set and has not taken back: the only
    // one it ever takes back.
    bool overrideSet = false;
    std::uint64_t switches = 0;
};

Pointer& pointer()
{
    static Pointer p;
    return p;
}

bool onUserInterfaceThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Shows what the newest level other than a step asks for (the wait cursor
// for steps alone), touching the toolkit only when that differs from what
// shows.
void apply()
{
    Pointer& p = pointer();
    const auto decides =
        std::find_if(p.levels.rbegin(), p.levels.rend(), [](const Level& l) { return l.kind != CursorLevel::Step; });
    const bool busy = decides == p.levels.rend() ? !p.levels.empty() : decides->kind == CursorLevel::Busy;
    if (busy == p.overrideSet || !qGuiApp)
        return;
    ++p.switches;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    p.overrideSet = busy;
}

} // namespace

CursorTicket takeCursorLevel(CursorLevel level)
{
    if (!onUserInterfaceThread())
        return 0;
    Pointer& p = pointer();
    const CursorTicket ticket = ++p.lastTicket;
    p.levels.push_back({ticket, level});
    apply();
    return ticket;
}

void releaseCursorLevel(CursorTicket ticket)
{
    if (ticket == 0 || !onUserInterfaceThread())
        return;
    Pointer& p = pointer();
    // Nearly always the newest: searched from the end.
    const auto it = std::find_if(p.levels.rbegin(), p.levels.rend(), [ticket](const Level& l) { return l.ticket == ticket; });
    if (it == p.levels.rend())
        return;
    p.levels.erase(std::next(it).base());
    apply();
}

bool isBusyCursor()
{
    return qGuiApp && QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

int cursorLevelsHeld()
{
    return int(pointer().levels.size());
}

std::uint64_t cursorSwitches()
{
    return pointer().switches;
}

} // namespace ui
