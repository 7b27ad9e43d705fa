#include "support/ShellmainLayout.h"

#include "kit/Idioma.h"
#include "kit/cGeneral.h"
#include "shell/Arranque.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ulmora;

namespace {

void marcar(const QString& carpeta, const char* archivo)
{
    QFile f(carpeta + QLatin1Char('/') + QLatin1String(archivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(CarpetaTablas, FollowsTheClientFolderRule)
{
    struct Caso
    {
        const char* name;
        const char* programa;
        const char* tablas;
    };
    const Caso casos[] = {
        {"no client folder", "/opt/Ayudas/347", "/opt/Ayudas/347/Tablas/"},
        {"trailing separator", "/opt/Ayudas/347/", "/opt/Ayudas/347/Tablas/"},
        {"client folder itself", "/opt/Ayudas/347/cliente", "/opt/Ayudas/347/Tablas/"},
        {"any case, deeper folders dropped", "/opt/Ayudas/347/CLIENTE/bin", "/opt/Ayudas/347/Tablas/"},
        {"name that begins with cliente", "/opt/347/Cliente2024/x", "/opt/347/Tablas/"},
        {"word inside a longer name is no client folder", "/home/miclientes/347", "/home/miclientes/347/Tablas/"},
        {"first client folder wins", "/srv/cliente/a/cliente", "/srv/Tablas/"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(General::CarpetaTablas(QString::fromUtf8(c.programa)), QString::fromUtf8(c.tablas));
    }
}

TEST(CarpetaTelematica, IsCreatedInTheHomeFolder)
{
    ShellmainLayout l;
    const General::Carpetas c = General::CalcularCarpetas(l.programa, l.personal);
    EXPECT_EQ(c.telematica, l.personal + QStringLiteral("/telematica"));
    EXPECT_TRUE(QFileInfo(c.telematica).isDir());
    EXPECT_EQ(c.tablas, l.programa + QStringLiteral("/Tablas/"));
    EXPECT_EQ(c.mdbMod, l.programa + QStringLiteral("/Tablas/347Mod.mdb"));
    EXPECT_EQ(c.mdbLec, l.programa + QStringLiteral("/Tablas/347Lec.mdb"));
}

TEST(CarpetaTelematica, FallsBackToTheProgramFolderWhenHomeRefusesIt)
{
    ShellmainLayout l;
    // A file where the folder should go: the folder cannot be created there.
    marcar(l.personal, "telematica");
    EXPECT_EQ(General::CarpetaTelematica(l.personal, l.programa), l.programa + QStringLiteral("/telematica"));
    EXPECT_TRUE(QFileInfo(l.programa + QStringLiteral("/telematica")).isDir());
}

TEST(IdiomaDeMarcador, SpanishMarkerFirstThenBasqueThenNone)
{
    ShellmainLayout l;
    marcar(l.programa, "esp.txt");
    marcar(l.programa, "eus.txt");
    EXPECT_EQ(General::IdiomaDeMarcador(l.programa), QStringLiteral("C"));
    EXPECT_FALSE(QFileInfo::exists(l.programa + QStringLiteral("/esp.txt")));
    EXPECT_TRUE(QFileInfo::exists(l.programa + QStringLiteral("/eus.txt")));
    EXPECT_EQ(General::IdiomaDeMarcador(l.programa), QStringLiteral("E"));
    EXPECT_FALSE(QFileInfo::exists(l.programa + QStringLiteral("/eus.txt")));
    EXPECT_EQ(General::IdiomaDeMarcador(l.programa), QString());
}

// The start-up's settings load on a fresh copy of the build's layout.
TEST(LeerIdioma, MarkerChoosesTheLanguageAndStoresIt)
{
    ShellmainLayout l;
    marcar(l.programa, "eus.txt");
    Idioma::LeerIdioma(l.programa);
    EXPECT_EQ(cGeneral::instancia().IDI(), QStringLiteral("E"));
    EXPECT_EQ(OffsetIdioma, 10000);
    EXPECT_EQ(l.valor(RutaMdbMod, "SELECT Idioma FROM tGeneral"), "E");

    // The next start has no marker: the stored language holds.
    Idioma::LeerIdioma(l.programa);
    EXPECT_EQ(cGeneral::instancia().IDI(), QStringLiteral("E"));

    marcar(l.programa, "esp.txt");
    Idioma::LeerIdioma(l.programa);
    EXPECT_EQ(cGeneral::instancia().IDI(), QStringLiteral("C"));
    EXPECT_EQ(OffsetIdioma, 0);
    EXPECT_EQ(l.valor(RutaMdbMod, "SELECT Idioma FROM tGeneral"), "C");
}

TEST(CargarPreferencias, LoadsTheDescriptionsInTheLanguageRead)
{
    ShellmainLayout l;
    l.sql("UPDATE tGeneral SET Idioma = 'E'");
    // CargarPreferencias reads the markers of the running program's folder;
    // the steps it runs are these two.
    Idioma::LeerIdioma(l.programa);
    cGeneral::instancia().ObtenerDescripciones();
    const automation::Variant euskera = cGeneral::instancia().ClaveDesLista();
    ASSERT_TRUE(euskera.isArray());
    cGeneral::instancia().setIDI(QStringLiteral("C"));
    cGeneral::instancia().ObtenerDescripciones();
    const automation::Variant castellano = cGeneral::instancia().ClaveDesLista();
    ASSERT_TRUE(castellano.isArray());
    const int fila = 1; // result tables hold their rows from 1
    EXPECT_EQ(euskera.at(0, fila).toString(), castellano.at(0, fila).toString());
    EXPECT_NE(euskera.at(1, fila).toString(), castellano.at(1, fila).toString());
}

TEST(Traspaso, WithoutTheUpgradeClassThereIsNothingToDo)
{
    ShellmainLayout l;
    // Until the library carries the upgrade, the start goes on.
    EXPECT_NO_THROW(EXPECT_FALSE(General::Traspaso()));
}

} // namespace

namespace {

TEST(UbicarDatos, WorkingDataMovesToTheUsersFolderOnlyWhenTheTablesCannotBeWritten)
{
    ShellmainLayout l;
    const General::Carpetas instalado = General::CalcularCarpetas(l.programa, l.personal);
    const QString datos = l.dir.filePath(QStringLiteral("datos"));

    const General::Carpetas portatil = General::UbicarDatos(instalado, datos, true);
    EXPECT_EQ(portatil.mdbMod, instalado.mdbMod);
    EXPECT_FALSE(QFileInfo::exists(datos));

    const General::Carpetas usuario = General::UbicarDatos(instalado, datos, false);
    EXPECT_EQ(usuario.tablas, datos + QStringLiteral("/Tablas/"));
    EXPECT_EQ(usuario.mdbMod, datos + QStringLiteral("/Tablas/347Mod.mdb"));
    EXPECT_EQ(usuario.mdbLec, instalado.mdbLec); // the catalogue stays where it was installed
    EXPECT_EQ(usuario.telematica, instalado.telematica);
    EXPECT_TRUE(QFileInfo(usuario.mdbMod).isWritable());
    EXPECT_EQ(l.valor(usuario.mdbMod, "SELECT count(*) FROM tGeneral"), "1");

    // Later starts keep the user's data: the fresh copy is taken only once.
    RutaMdbMod = usuario.mdbMod;
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'PROPIO')");
    General::UbicarDatos(instalado, datos, false);
    EXPECT_EQ(l.valor(usuario.mdbMod, "SELECT nombred FROM TDeclarante"), "PROPIO");
}

TEST(MensajeArranque, NamesTheMissingFileAndWhatToDoInTheLanguageKnown)
{
    ShellmainLayout l;
    QFile::remove(RutaMdbLec);
    struct Caso
    {
        const char* name;
        int offset;
        bool castellano;
        bool euskera;
    };
    const Caso casos[] = {
        {"no language yet: both", -1, true, true},
        {"Spanish", 0, true, false},
        {"Basque", 10000, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString m = General::MensajeArranque(3024, QStringLiteral("General.Main\nfile not found"), RutaMdbMod,
                                                   RutaMdbLec, c.offset, QStringLiteral("/tmp/x.log"));
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(RutaMdbLec)));
        EXPECT_EQ(m.contains(QStringLiteral("Vuelva a instalar el programa")), c.castellano);
        EXPECT_EQ(m.contains(QStringLiteral("Instalatu berriro programa")), c.euskera);
        EXPECT_FALSE(m.contains(QStringLiteral("General.Main")));
        EXPECT_FALSE(m.contains(QStringLiteral("not found")));
    }
    // A working database missing: restoring a copy is offered too.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Lec.mdb"), RutaMdbLec));
    QFile::remove(RutaMdbMod);
    const QString m = General::MensajeArranque(3024, QString(), RutaMdbMod, RutaMdbLec, 0, QString());
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(RutaMdbMod)));
    EXPECT_TRUE(m.contains(QStringLiteral("copia de seguridad")));
    // Anything else: no engine text, the log's place.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), RutaMdbMod));
    const QString otro = General::MensajeArranque(5, QStringLiteral("disk I/O error"), RutaMdbMod, RutaMdbLec, 0,
                                                  QStringLiteral("/tmp/Error.log"));
    EXPECT_FALSE(otro.contains(QStringLiteral("disk I/O")));
    EXPECT_TRUE(otro.contains(QStringLiteral("/tmp/Error.log")));
}

} // namespace
