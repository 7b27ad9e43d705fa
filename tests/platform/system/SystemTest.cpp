#include "platform/system/HelpWindow.h"
#include "platform/system/NamedMutex.h"
#include "platform/system/OpenWithProgram.h"

#include "support/Esperar.h"
#include "support/LanzadorFalso.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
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
    struct Caso
    {
        const char* name;
        int estado;        // the launcher's exit status
        double segundos;   // it runs this long
        int vigilaMs;      // the watch
        bool preguntonVivo;
        QList<bool> dichos;
    };
    const Caso casos[] = {
        {"a program took the file", 0, 0, 10000, true, {true}},
        {"no program for the file", 3, 0, 10000, true, {false}},
        {"the action failed after a while", 4, 0.3, 10000, true, {false}},
        {"still running after the watch", 3, 1, 200, true, {true}},
        {"the asker is gone", 3, 0.3, 10000, false, {}},
    };
    const QString ruta = QDir(QDir::tempPath()).filePath(QStringLiteral("errores de importación.txt"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const LanzadorFalso lanzador(c.estado, c.segundos);
        ASSERT_TRUE(lanzador.listo());
        QList<bool> dichos;
        auto pregunton = std::make_unique<QObject>();
        sys::openWithProgram(QUrl::fromLocalFile(ruta), pregunton.get(), [&dichos](bool abierto) { dichos << abierto; },
                             std::chrono::milliseconds(c.vigilaMs));
        if (!c.preguntonVivo)
            pregunton.reset();
        EXPECT_TRUE(dichos.isEmpty()) << "told before the launcher ended";
        ASSERT_TRUE(Esperar([&] { return lanzador.terminados() == 1; }, 10000));
        // The launcher's end, and anything told after it, is handled.
        QTest::qWait(300);
        EXPECT_EQ(dichos, c.dichos);
        EXPECT_EQ(lanzador.abiertos(), QStringList{ruta});
    }
    // Nothing to open: false at once, and no launcher runs.
    const LanzadorFalso lanzador(0);
    QList<bool> dichos;
    QObject pregunton;
    sys::openWithProgram(QUrl(), &pregunton, [&dichos](bool abierto) { dichos << abierto; });
    EXPECT_EQ(dichos, QList<bool>{false});
    QTest::qWait(100);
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
