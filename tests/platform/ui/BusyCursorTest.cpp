#include "platform/ui/BusyCursor.h"

#include "support/ShellkitApp.h"

#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using ui::CursorLevel;

// One step of a case: a holder (named by a letter) takes a level of its kind
// or gives back its own; then the pointer is the wait cursor or not.
struct Paso
{
    enum Accion { Toma, Devuelve } accion;
    char quien;
    CursorLevel nivel;
    bool espera;
};

constexpr auto Ocupado = CursorLevel::Busy;
constexpr auto Normal = CursorLevel::Normal;
constexpr auto Paso_ = CursorLevel::Step;

Paso toma(char quien, CursorLevel nivel, bool espera)
{
    return {Paso::Toma, quien, nivel, espera};
}

Paso devuelve(char quien, bool espera)
{
    return {Paso::Devuelve, quien, Ocupado, espera};
}

struct Caso
{
    const char* nombre;
    std::vector<Paso> pasos;
};

TEST(BusyCursor, EachHolderGivesBackOnlyItsOwnLevel)
{
    shellkitApp();
    const Caso casos[] = {
        {"a step inside a job leaves the job's cursor",
         {toma('J', Ocupado, true), toma('s', Ocupado, true), devuelve('s', true), toma('t', Ocupado, true),
          devuelve('t', true), devuelve('J', false)}},
        {"the job ends before a step it did not take",
         {toma('J', Ocupado, true), toma('s', Ocupado, true), devuelve('J', true), devuelve('s', false)}},
        {"a question over a job shows the windows' own pointer, and the job's after it",
         {toma('J', Ocupado, true), toma('q', Normal, false), toma('s', Ocupado, true), devuelve('s', false),
          devuelve('q', true), devuelve('J', false)}},
        {"a question alone changes nothing",
         {toma('q', Normal, false), toma('s', Ocupado, true), devuelve('s', false), devuelve('q', false)}},
        {"a question given back under a newer job's level leaves that level",
         {toma('q', Normal, false), toma('J', Ocupado, true), devuelve('q', true), devuelve('J', false)}},
        {"a step alone shows the wait cursor",
         {toma('s', Paso_, true), devuelve('s', false)}},
        {"a step under a question keeps the windows' own pointer",
         {toma('J', Ocupado, true), toma('q', Normal, false), toma('s', Paso_, false), devuelve('s', false),
          devuelve('q', true), devuelve('J', false)}},
        {"a step that outlives the question over a job is the job's wait cursor",
         {toma('J', Ocupado, true), toma('q', Normal, false), toma('s', Paso_, false), devuelve('q', true),
          devuelve('s', true), devuelve('J', false)}},
        {"a level given back twice is nothing the second time",
         {toma('J', Ocupado, true), toma('s', Ocupado, true), devuelve('s', true), devuelve('s', true),
          devuelve('J', false), devuelve('J', false)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::map<char, ui::CursorTicket> tickets;
        int paso = 0;
        for (const Paso& p : c.pasos) {
            SCOPED_TRACE(paso++);
            if (p.accion == Paso::Toma)
                tickets[p.quien] = ui::takeCursorLevel(p.nivel);
            else
                ui::releaseCursorLevel(tickets[p.quien]);
            EXPECT_EQ(ui::isBusyCursor(), p.espera);
        }
        EXPECT_EQ(ui::cursorLevelsHeld(), 0);
        // Nothing piles up in the toolkit's own stack of override cursors.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// The steps of a long job (the data library's, one per statement) do not
// touch the pointer while the job holds the wait cursor: switching it costs
// the window system a round trip each time.
TEST(BusyCursor, StepsInsideAJobDoNotSwitchThePointer)
{
    shellkitApp();
    const std::uint64_t antes = ui::cursorSwitches();
    {
        const ui::BusyCursor trabajo;
        EXPECT_EQ(ui::cursorSwitches(), antes + 1);
        for (int i = 0; i < 1000; ++i) {
            const ui::BusyCursor paso;
            EXPECT_TRUE(ui::isBusyCursor());
        }
        EXPECT_EQ(ui::cursorSwitches(), antes + 1);
    }
    EXPECT_EQ(ui::cursorSwitches(), antes + 2);
    EXPECT_FALSE(ui::isBusyCursor());
}

TEST(BusyCursor, AHolderMayGiveBackEarlyAndOnlyOnce)
{
    shellkitApp();
    const ui::BusyCursor trabajo;
    {
        ui::BusyCursor paso;
        paso.release();
        EXPECT_TRUE(ui::isBusyCursor());
        EXPECT_EQ(ui::cursorLevelsHeld(), 1);
    }
    EXPECT_TRUE(ui::isBusyCursor());
    EXPECT_EQ(ui::cursorLevelsHeld(), 1);
}

// The pointer belongs to the user-interface thread: a level asked for on
// another thread is none, and a level given back there stays held.
TEST(BusyCursor, LevelsOfAnotherThreadAreNone)
{
    shellkitApp();
    const ui::CursorTicket trabajo = ui::takeCursorLevel(CursorLevel::Busy);
    ui::CursorTicket ajeno = 1;
    QThread* hilo = QThread::create([&] {
        ajeno = ui::takeCursorLevel(CursorLevel::Normal);
        ui::releaseCursorLevel(trabajo);
    });
    hilo->start();
    hilo->wait();
    delete hilo;
    EXPECT_EQ(ajeno, 0U);
    EXPECT_TRUE(ui::isBusyCursor());
    EXPECT_EQ(ui::cursorLevelsHeld(), 1);
    ui::releaseCursorLevel(trabajo);
    EXPECT_FALSE(ui::isBusyCursor());
}

} // namespace
