#include "platform/system/HelpWindow.h"
#include "platform/system/NamedMutex.h"
#include "platform/system/OpenWithProgram.h"

#include "support/Esperar.h"
#include "support/LanzadorFalso.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <memory>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "test_system";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

TEST(NamedMutex, ASecondHolderOfTheSameNameIsNotRefused)
{
    const sys::NamedMutex first(QStringLiteral("UlmoraTest"));
    const sys::NamedMutex second(QStringLiteral("UlmoraTest"));
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(second.isHeld());
}

TEST(OpenWithProgram, GoesThroughTheReplaceableHook)
{
    QList<QUrl> abiertas;
    const sys::OpenHook previo = sys::setOpenHook([&](const QUrl& u) {
        abiertas << u;
        return true;
    });
    EXPECT_TRUE(sys::openWithProgram(QUrl(QStringLiteral("https://example.org/a"))));
    EXPECT_TRUE(sys::openWithProgram(QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))));
    // Nothing to open: the hook is not even asked.
    EXPECT_FALSE(sys::openWithProgram(QUrl()));
    sys::setOpenHook(previo);
    EXPECT_EQ(abiertas, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/a")),
                                     QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))}));
}

// The desktop's launcher is watched until it ends: what it ends with says
// whether a program took the file (xdg-open ends with 3 when none does, the
// fault nobody heard of, since the launcher had started). One still running
// after the watch runs the program itself: opened, told once, whatever it
// ends with later. Nobody is told once the asker is gone.
TEST(OpenWithProgram, TellsWhatTheLauncherEndedWith)
{
    app();
    // A watch no run reaches however slow the machine, or, for the launcher
    // that outlasts it, a short one with the launcher held until it has told.
    constexpr std::chrono::milliseconds nunca = std::chrono::hours(1);
    struct Caso
    {
        const char* name;
        int estado;                       // the launcher's exit status
        bool retenido;                    // held running until the test lets it go
        std::chrono::milliseconds vigila; // the watch
        bool preguntonVivo;
        QList<bool> dichos;
    };
    const Caso casos[] = {
        {"a program took the file", 0, false, nunca, true, {true}},
        {"no program for the file", 3, false, nunca, true, {false}},
        {"the action failed after a while", 4, true, nunca, true, {false}},
        {"still running after the watch", 3, true, std::chrono::milliseconds(200), true, {true}},
        {"the asker is gone", 3, true, nunca, false, {}},
    };
    const QString ruta = QDir(QDir::tempPath()).filePath(QStringLiteral("errores de importación.txt"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const LanzadorFalso lanzador(c.estado, 0, c.retenido);
        ASSERT_TRUE(lanzador.listo());
        QList<bool> dichos;
        auto pregunton = std::make_unique<QObject>();
        sys::openWithProgram(QUrl::fromLocalFile(ruta), pregunton.get(), [&dichos](bool abierto) { dichos << abierto; },
                             c.vigila);
        // Held from here until its end is handled, also once the watch has
        // let it run on its own.
        const QList<QPointer<QProcess>> procesos = lanzador.enCurso();
        ASSERT_EQ(procesos.size(), 1);
        EXPECT_TRUE(dichos.isEmpty()) << "told before the launcher ran";
        if (!c.preguntonVivo)
            pregunton.reset();
        if (c.retenido) {
            // Running, and held there: only the watch may tell.
            ASSERT_TRUE(Esperar([&] { return lanzador.abiertos().size() == 1; }));
            if (c.vigila != nunca) {
                ASSERT_TRUE(Esperar([&] { return !dichos.isEmpty(); })) << "the watch told nothing";
            }
            ASSERT_TRUE(EsperarPendientes());
            EXPECT_EQ(dichos, c.vigila != nunca ? c.dichos : QList<bool>{}) << "told before the launcher ended";
            ASSERT_TRUE(lanzador.soltar());
        }
        ASSERT_TRUE(Esperar([&] { return lanzador.terminados() == 1; }));
        // The launcher's end, and anything told after it, is handled: the
        // process goes once it is.
        ASSERT_TRUE(Esperar([&] { return procesos.front().isNull(); }));
        EXPECT_EQ(dichos, c.dichos);
        EXPECT_EQ(lanzador.abiertos(), QStringList{ruta});
    }
    // Nothing to open: false at once, and no launcher runs.
    const LanzadorFalso lanzador(0);
    QList<bool> dichos;
    QObject pregunton;
    sys::openWithProgram(QUrl(), &pregunton, [&dichos](bool abierto) { dichos << abierto; });
    EXPECT_EQ(dichos, QList<bool>{false});
    EXPECT_TRUE(lanzador.enCurso().isEmpty());
    EXPECT_TRUE(lanzador.abiertos().isEmpty());
}

TEST(HelpWindow, APageTheProgramDoesNotCarryShowsNothing)
{
    app();
    QWidget owner;
    struct Caso
    {
        const char* name;
        const char* page;
    };
    const Caso casos[] = {{"missing resource", "qrc:/help/Nada/indice.htm"},
                          {"file outside the program", "file:///etc/passwd"},
                          {"web address", "https://example.org/"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(sys::HelpWindow::showPage(&owner, QUrl(QString::fromLatin1(c.page))));
        EXPECT_EQ(sys::HelpWindow::current(), nullptr);
    }
}

} // namespace
