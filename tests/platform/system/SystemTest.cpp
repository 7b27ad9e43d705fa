#include "platform/system/HelpWindow.h"
#include "platform/system/NamedMutex.h"
#include "platform/system/OpenWithProgram.h"

#include <gtest/gtest.h>

#include <QApplication>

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
