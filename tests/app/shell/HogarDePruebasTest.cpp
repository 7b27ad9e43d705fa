// What a test program writes in the home folder (the main window's stored
// place, the data and settings folders) stays in the program's own temporary
// folder, never in the home of the user who runs the tests.
#include "support/Esperar.h"
#include "support/ShellmainLayout.h"

#include "kit/cGeneral.h"
#include "shell/MDI347.h"
#include "shell/cActOnline.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace ulmora;

namespace {

TEST(HogarDePruebas, TheMainWindowKeepsItsPlaceInTheProgramsOwnFolder)
{
    ShellmainLayout l;
    cGeneral::instancia().setIDI(QStringLiteral("C"));
    cActOnline::instancia().ActOnline = 0; // not a first start: no language window
    auto ventana = std::make_unique<MDI347>();
    ventana->show();
    ASSERT_TRUE(EsperarExpuesta(ventana.get()));
    ventana->findChild<QAction*>(QStringLiteral("mnuSalir"))->trigger();
    ASSERT_FALSE(ventana->isVisible());
    ventana.reset();

    const QString propia = QDir::tempPath() + QLatin1Char('/');
    const QSettings ajustes(QStringLiteral("Ulmora"), QStringLiteral("ulmora"));
    EXPECT_TRUE(ajustes.contains(QStringLiteral("MDI347/geometria")));
    EXPECT_TRUE(ajustes.fileName().startsWith(propia)) << ajustes.fileName().toStdString();
    EXPECT_TRUE(QDir::homePath().startsWith(propia)) << QDir::homePath().toStdString();
    const struct
    {
        const char* name;
        QStandardPaths::StandardLocation lugar;
    } lugares[] = {
        {"settings", QStandardPaths::GenericConfigLocation}, {"program data", QStandardPaths::AppDataLocation},
        {"data", QStandardPaths::GenericDataLocation},        {"cache", QStandardPaths::GenericCacheLocation},
        {"run time", QStandardPaths::RuntimeLocation},
    };
    for (const auto& l : lugares) {
        SCOPED_TRACE(l.name);
        const QString ruta = QStandardPaths::writableLocation(l.lugar);
        EXPECT_TRUE(ruta.startsWith(propia)) << ruta.toStdString();
    }
}

// Started with a temporary folder that is not there, a test program says so
// and fails instead of writing its files somewhere else.
TEST(HogarDePruebas, ATemporaryFolderThatIsNotThereStopsTheProgram)
{
    const QString falta = QDir::temp().filePath(QStringLiteral("no-existe"));
    QProcess programa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TMPDIR"), falta);
    programa.setProcessEnvironment(entorno);
    programa.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QStringLiteral("--gtest_list_tests")});
    ASSERT_TRUE(programa.waitForFinished(60000));
    EXPECT_NE(programa.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(programa.readAllStandardError()).contains(falta));
    EXPECT_TRUE(programa.readAllStandardOutput().isEmpty()) << "no test was listed";
    EXPECT_FALSE(QFileInfo::exists(falta));
}

} // namespace
