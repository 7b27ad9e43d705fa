#include "support/ArchivosDelUsuario.h"
#include "support/DiscoLleno.h"
#include "support/EscritorMatado.h"
#include "support/Modales.h"
#include "support/OrdinaryUser.h"
#include "support/ShellmainLayout.h"

#include "kit/Idioma.h"
#include "kit/TablaCadenas.h"
#include "kit/cGeneral.h"
#include "shell/Arranque.h"
#include "shell/cActOnline.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DatabaseCopy.h"
#include "platform/dao/UseMark.h"
#include "platform/drellwick/gui/SafeDatabaseCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>

#include <sqlite3.h>

#include <cerrno>

using namespace ulmora;

namespace {

// A folder everyone may enter and read, as the layout's must be for the user
// without privileges; one without search permission is closed to him.
constexpr auto kAbierta = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                          | QFile::ReadOther | QFile::ExeOther;
constexpr auto kCerrada = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;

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
    const QString copia = datos + QStringLiteral("/Tablas/347Mod.mdb");

    // Each start in turn, on the same folders.
    struct Caso
    {
        const char* name;
        bool tablas;
        bool mdbMod;
        bool enUsuario;
        General::AvisoDatos aviso;
    };
    const Caso casos[] = {
        {"portable", true, true, false, General::AvisoDatos::Ninguno},
        {"read-only file in a writable folder: told, not replaced", true, false, false,
         General::AvisoDatos::SoloLectura},
        {"read-only folder: copied, told once", false, false, true, General::AvisoDatos::CopiaNueva},
        {"again", false, false, true, General::AvisoDatos::Ninguno},
        {"the folder writable again: the copy stays the data", true, true, true, General::AvisoDatos::Ninguno},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const General::Carpetas u = General::UbicarDatos(instalado, datos, c.tablas, c.mdbMod);
        EXPECT_EQ(u.aviso, c.aviso);
        EXPECT_EQ(u.mdbMod, c.enUsuario ? copia : instalado.mdbMod);
        EXPECT_EQ(u.tablas, c.enUsuario ? datos + QStringLiteral("/Tablas/") : instalado.tablas);
        EXPECT_EQ(u.mdbLec, instalado.mdbLec); // the catalogue stays where it was installed
        EXPECT_EQ(u.telematica, instalado.telematica);
        EXPECT_EQ(QFileInfo::exists(copia), c.enUsuario);
    }
    EXPECT_TRUE(QFileInfo(copia).isWritable());
    EXPECT_EQ(l.valor(copia, "SELECT count(*) FROM tGeneral"), "1");

    // A copy in a folder the user may not enter is still the data: the start
    // stays on it (and tells why it cannot read it), never goes back to the
    // tables folder.
    const QString tablasCopia = datos + QStringLiteral("/Tablas");
    ASSERT_TRUE(QFile::setPermissions(l.dir.path(), kAbierta));
    {
        ASSERT_TRUE(QFile::setPermissions(tablasCopia, kCerrada));
        const auto reabrir = qScopeGuard([&] { QFile::setPermissions(tablasCopia, kAbierta); });
        EXPECT_TRUE(asOrdinaryUser([&] { return General::UbicarDatos(instalado, datos, true, true).mdbMod == copia; }));
    }

    // Later starts keep the user's data: the fresh copy is taken only once.
    RutaMdbMod = copia;
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'PROPIO')");
    General::UbicarDatos(instalado, datos, false, false);
    EXPECT_EQ(l.valor(copia, "SELECT nombred FROM TDeclarante"), "PROPIO");

    // Moved back by the user, the data are in the tables folder again.
    ASSERT_TRUE(QFile::remove(instalado.mdbMod));
    ASSERT_TRUE(QFile::rename(copia, instalado.mdbMod));
    EXPECT_EQ(General::UbicarDatos(instalado, datos, true, true).mdbMod, instalado.mdbMod);
}

// The user's copy refused by the system itself, as a user without
// privileges meets it: the folder that could not be written and why, the
// data left where they are.
TEST(UbicarDatos, ACopyTheSystemRefusesNamesTheFolderAndLeavesTheData)
{
    ShellmainLayout l;
    const General::Carpetas instalado = General::CalcularCarpetas(l.programa, l.personal);
    ASSERT_TRUE(QFile::setPermissions(l.dir.path(), kAbierta));
    const QString cerrada = l.dir.filePath(QStringLiteral("cerrada"));
    const QString tablasCerradas = l.dir.filePath(QStringLiteral("datos/Tablas"));
    ASSERT_TRUE(QDir().mkpath(cerrada) && QDir().mkpath(tablasCerradas));
    constexpr auto kSoloLeer = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                               | QFile::ReadOther | QFile::ExeOther;
    for (const QString& carpeta : {cerrada, tablasCerradas, QFileInfo(tablasCerradas).absolutePath()})
        ASSERT_TRUE(QFile::setPermissions(carpeta, kSoloLeer));
    const auto reabrir = qScopeGuard([&] {
        for (const QString& carpeta : {cerrada, tablasCerradas, QFileInfo(tablasCerradas).absolutePath()})
            QFile::setPermissions(carpeta, kAbierta);
    });
    struct Caso
    {
        const char* name;
        std::function<QString()> carpetaDatos; // worked out as the user
        QString rechazada;
    };
    const Caso casos[] = {
        {"a data folder below one that cannot be written",
         [&] { return cerrada + QStringLiteral("/.local/share/Ulmora/ulmora"); }, cerrada},
        {"the copy's folder there and not to be written",
         [&] { return QFileInfo(tablasCerradas).absolutePath(); }, tablasCerradas},
        {"the home folder is the root", [] { return QStringLiteral("/.local/share/Ulmora/ulmora"); },
         QStringLiteral("/")},
        {"no home folder",
         [] {
             const QByteArray casa = qgetenv("HOME");
             const QByteArray xdg = qgetenv("XDG_DATA_HOME");
             qunsetenv("HOME");
             qunsetenv("XDG_DATA_HOME");
             const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
             qputenv("HOME", casa);
             qputenv("XDG_DATA_HOME", xdg);
             return datos;
         },
         QStringLiteral("/")},
    };
    const TablaCadenas& t = TablaCadenas::instancia();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(asOrdinaryUser([&] {
            const General::Carpetas u = General::UbicarDatos(instalado, c.carpetaDatos(), false, false);
            const QString m = General::MensajeSinCopia(u, -1);
            bool bien = u.aviso == General::AvisoDatos::SinCopia && u.mdbMod == instalado.mdbMod
                        && u.tablas == instalado.tablas && u.carpetaSinCopia == c.rechazada;
            for (const int fila : {425, 10425})
                bien = bien && m.contains(t.texto(fila));
            bien = bien && m.contains(QStringLiteral(":\n") + QDir::toNativeSeparators(c.rechazada) + u'\n')
                   && m.contains(QDir::toNativeSeparators(instalado.mdbMod)) && !m.contains(QStringLiteral("//"));
            for (const char* consejo : {"copia de seguridad", "segurtasun kopia", "instalar", "Instalatu"})
                bien = bien && !m.contains(QString::fromUtf8(consejo));
            if (!bien)
                ADD_FAILURE() << int(u.aviso) << " " << u.carpetaSinCopia.toStdString() << "\n" << m.toStdString();
            return bien;
        }));
    }
    EXPECT_TRUE(QDir(cerrada).isEmpty());
    EXPECT_TRUE(QDir(tablasCerradas).isEmpty());
}

// The program started on data it cannot write, or on damaged or linked
// files: what it says, and where it then saves.
class Arranque : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_anterior = General::FijarEscribible([this](const QString& r) { return escribible(r); });
        m_actOnline = cActOnline::instancia().ActOnline;
    }
    void TearDown() override
    {
        dao::unmarkInUse(RutaMdbMod);
        General::FijarEscribible(std::move(m_anterior));
        // A start reads the fresh database's "first start" setting: the main
        // window of a later test would wait on the language window.
        cActOnline::instancia().ActOnline = m_actOnline;
    }

    bool escribible(const QString& ruta) const
    {
        // Read-only files and folders for the superuser too, who writes
        // everywhere.
        return !soloLectura.contains(QDir::cleanPath(ruta)) && QFileInfo(ruta).isWritable();
    }
    // Starts the program up to its splash; every window it shows is closed
    // unshown, its text kept.
    bool arrancar(int& salida)
    {
        Modales modales([this](QDialog& v) {
            if (auto* caja = qobject_cast<QMessageBox*>(&v))
                dichos << caja->text();
            v.reject();
        });
        const bool sigue = General::PrepararDatos(l.programa, l.personal, datos, salida);
        dichos << modales.mensajes;
        return sigue;
    }

    ShellmainLayout l;
    const QString datos = l.dir.filePath(QStringLiteral("datos"));
    const QString copia = datos + QStringLiteral("/Tablas/347Mod.mdb");
    const QString enPrograma = l.tablas + QStringLiteral("347Mod.mdb");
    QStringList soloLectura;
    QStringList dichos;

private:
    General::Escribible m_anterior;
    decltype(cActOnline::instancia().ActOnline) m_actOnline{};
};

TEST_F(Arranque, OnAReadOnlyWorkingFileSaysWhichFileAndEnds)
{
    soloLectura << QDir::cleanPath(enPrograma);
    int salida = 0;
    EXPECT_FALSE(arrancar(salida));
    EXPECT_EQ(salida, 1);
    ASSERT_EQ(dichos.size(), 1);
    EXPECT_TRUE(dichos.at(0).contains(QStringLiteral("solo lectura"))) << dichos.at(0).toStdString();
    EXPECT_TRUE(dichos.at(0).contains(QDir::toNativeSeparators(enPrograma)));
    EXPECT_FALSE(QFileInfo::exists(copia));
}

// A setting another program left empty or as text starts the program as a
// file without its settings row does: in Spanish, with the first-run window
// to come, which stores what the user chooses. With two settings rows the
// first is the settings, and only it is written.
TEST_F(Arranque, ASettingThatCannotBeReadStartsAsAFileWithoutIt)
{
    const auto espanol = qScopeGuard([] {
        cGeneral::instancia().setIDI(QStringLiteral("C"));
        OffsetIdioma = 0;
    });
    struct Caso
    {
        const char* name;
        const char* sql;
        int offset;
        int actOnline;
        const char* filas;
    };
    const Caso casos[] = {
        {"update check NULL", "UPDATE tGeneral SET Idioma = 'E', ActOnline = NULL", 10000, -1, "E|"},
        {"language NULL", "UPDATE tGeneral SET Idioma = NULL, ActOnline = 0", 0, 0, "C|0"},
        {"both NULL", "UPDATE tGeneral SET Idioma = NULL, ActOnline = NULL", 0, -1, "C|"},
        {"update check as text", "UPDATE tGeneral SET Idioma = 'E', ActOnline = 'si'", 10000, -1, "E|si"},
        {"two rows", "UPDATE tGeneral SET Idioma = 'E', ActOnline = 0;"
                     " INSERT INTO tGeneral (Idioma, ActOnline) VALUES ('C', 1)", 10000, 0, "E|0 C|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        l.sql("DELETE FROM tGeneral; INSERT INTO tGeneral (Idioma, ActOnline) VALUES ('C', -1)");
        l.sql(c.sql);
        cActOnline::instancia().ActOnline = 1;
        dichos.clear();
        int salida = 1;
        EXPECT_TRUE(arrancar(salida));
        EXPECT_EQ(salida, 0);
        EXPECT_TRUE(dichos.isEmpty()) << dichos.join(u'|').toStdString();
        EXPECT_EQ(OffsetIdioma, c.offset);
        EXPECT_EQ(cActOnline::instancia().ActOnline, c.actOnline);
        EXPECT_EQ(l.valor(RutaMdbMod, "SELECT group_concat(coalesce(Idioma, '') || '|' || coalesce(ActOnline, ''), ' ')"
                                      " FROM (SELECT * FROM tGeneral ORDER BY rowid)"),
                  c.filas);
        dao::unmarkInUse(RutaMdbMod);
    }
}

TEST_F(Arranque, OnAReadOnlyFolderWorksOnTheUsersCopyFromThenOn)
{
    soloLectura << QDir::cleanPath(l.tablas) << QDir::cleanPath(enPrograma);
    int salida = 0;
    ASSERT_TRUE(arrancar(salida));
    EXPECT_EQ(RutaMdbMod, copia);
    ASSERT_EQ(dichos.size(), 1);
    EXPECT_TRUE(dichos.at(0).contains(QDir::toNativeSeparators(copia))) << dichos.at(0).toStdString();
    EXPECT_TRUE(dichos.at(0).contains(QDir::toNativeSeparators(QDir::cleanPath(l.tablas))));
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'GUARDADO')");
    dao::unmarkInUse(RutaMdbMod);

    // Writable again, and read-only once more: the same data each time,
    // told no more.
    for (const bool escribibleOtraVez : {true, false}) {
        SCOPED_TRACE(escribibleOtraVez);
        if (escribibleOtraVez)
            soloLectura.clear();
        else
            soloLectura << QDir::cleanPath(l.tablas);
        dichos.clear();
        ASSERT_TRUE(arrancar(salida));
        EXPECT_TRUE(dichos.isEmpty()) << dichos.join(u'|').toStdString();
        EXPECT_EQ(RutaMdbMod, copia);
        EXPECT_EQ(l.valor(RutaMdbMod, "SELECT nombred FROM TDeclarante"), "GUARDADO");
        dao::unmarkInUse(RutaMdbMod);
    }
    EXPECT_EQ(l.valor(enPrograma, "SELECT count(*) FROM TDeclarante"), "0");
}

// A portable install whose last run ended without closing the data (the
// program killed after a save), installed afterwards where the user cannot
// write: the copy made for the user holds that save, which was only in the
// write-ahead log.
TEST_F(Arranque, TheUsersCopyHoldsTheLastSaveLeftInTheLog)
{
    int salida = 0;
    ASSERT_TRUE(arrancar(salida));
    dao::unmarkInUse(RutaMdbMod);
    drellwick::closeAllDatabaseHandles();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(enPrograma).constData(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const int rc = sqlite3_exec(db,
                                    "PRAGMA journal_mode = WAL;"
                                    "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'GUARDADO')",
                                    nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    ASSERT_GT(QFileInfo(enPrograma + QStringLiteral("-wal")).size(), 0);

    soloLectura << QDir::cleanPath(l.tablas) << QDir::cleanPath(enPrograma);
    dichos.clear();
    ASSERT_TRUE(arrancar(salida));
    EXPECT_EQ(RutaMdbMod, copia);
    ASSERT_EQ(dichos.size(), 1);
    EXPECT_TRUE(dichos.at(0).contains(QDir::toNativeSeparators(copia))) << dichos.at(0).toStdString();
    EXPECT_EQ(l.valor(copia, "SELECT nombred FROM TDeclarante"), "GUARDADO");
}

// The user's copy is the data: when it, or its folder, cannot be written,
// the start says so naming the copy, and ends; a folder is told as the
// folder, with why it cannot be written, not as a read-only mark of the
// file. (Here the folder is refused by the test's check while the system
// would let it be written: the system gives no reason, and the advice is to
// look at the disk's room and the folder's permission.)
TEST_F(Arranque, AReadOnlyCopyOfTheUserIsNamed)
{
    soloLectura << QDir::cleanPath(l.tablas) << QDir::cleanPath(enPrograma);
    int salida = 0;
    ASSERT_TRUE(arrancar(salida));
    dao::unmarkInUse(RutaMdbMod);
    const QString carpetaCopia = QFileInfo(copia).absolutePath();
    const TablaCadenas& t = TablaCadenas::instancia();
    struct Caso
    {
        const char* name;
        QString sinEscritura;
        int dice;   // the row the message is made of, in both languages
        int motivo; // and the row of its reason (0: none)
        int noDice; // the row it must not be made of
    };
    const Caso casos[] = {
        {"the copy", copia, 420, 0, 602},
        {"the copy's folder", carpetaCopia, 602, 524, 420},
    };
    const QStringList sinEscritura = soloLectura;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        soloLectura = sinEscritura;
        soloLectura << QDir::cleanPath(c.sinEscritura);
        dichos.clear();
        EXPECT_FALSE(arrancar(salida));
        EXPECT_EQ(salida, 1);
        ASSERT_EQ(dichos.size(), 1);
        const QString& m = dichos.at(0);
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(copia))) << m.toStdString();
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(c.sinEscritura) + QLatin1Char('\n'))) << m.toStdString();
        for (const int offset : {0, 10000}) {
            EXPECT_TRUE(m.contains(t.texto(c.dice + offset).section(u'%', 0, 0))) << m.toStdString();
            if (c.motivo) {
                EXPECT_TRUE(m.contains(t.texto(c.motivo + offset))) << m.toStdString();
            }
            EXPECT_FALSE(m.contains(t.texto(c.noDice + offset).section(u'%', 0, 0))) << m.toStdString();
        }
    }
}

// The tables folder cannot be written and the user's data folder cannot
// take the copy either: the start names the folder it could not write and
// why, says that the data stay whole where they are, and ends; it neither
// works on a copy that was never made nor advises a backup or a reinstall.
TEST_F(Arranque, WhenTheUsersCopyCannotBeMadeItSaysWhichFolderAndWhyAndTheDataStay)
{
    soloLectura << QDir::cleanPath(l.tablas) << QDir::cleanPath(enPrograma);
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'GUARDADO')");
    int salida = 0;
    bool sigue = true;
    {
        // Files kept from growing, as on a full disk: the copy's first
        // pages are refused.
        DiscoLleno lleno(4096);
        ASSERT_TRUE(lleno.puesto());
        sigue = arrancar(salida);
    }
    EXPECT_FALSE(sigue);
    EXPECT_EQ(salida, 1);
    EXPECT_EQ(RutaMdbMod, enPrograma);
    ASSERT_EQ(dichos.size(), 1);
    const QString& m = dichos.at(0);
    const QString carpetaCopia = QFileInfo(copia).absolutePath();
    const TablaCadenas& t = TablaCadenas::instancia();
    // Both languages: none is read yet. Past the limit the system answers
    // "file too large".
    for (const int offset : {0, 10000}) {
        const QString texto = t.texto(600 + offset);
        const QString antes = texto.section(QStringLiteral("%3"), 0, 0).arg(
            QDir::toNativeSeparators(QDir::cleanPath(l.tablas)), QDir::toNativeSeparators(carpetaCopia));
        const QString despues = texto.section(QStringLiteral("%3"), 1).arg(QDir::toNativeSeparators(enPrograma));
        const int desde = m.indexOf(antes);
        EXPECT_GE(desde, 0) << m.toStdString();
        const QString motivo = m.mid(desde + antes.size()).section(despues, 0, 0);
        EXPECT_TRUE(motivo.startsWith(t.texto(427 + offset).section(u'%', 0, 0))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(qt_error_string(EFBIG))) << motivo.toStdString();
        EXPECT_TRUE(m.contains(despues)) << m.toStdString();
    }
    for (const char* consejo : {"copia de seguridad", "segurtasun kopia", "instalar", "Instalatu", "No se encuentra"})
        EXPECT_FALSE(m.contains(QString::fromUtf8(consejo))) << m.toStdString();
    EXPECT_EQ(QDir(carpetaCopia).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(l.valor(enPrograma, "SELECT nombred FROM TDeclarante"), "GUARDADO");
}

// The previous file a restore ended midway left beside the data goes at the
// next start once the working file is whole; beside a damaged one it stays.
// The temporary copies that a backup, a restore or the user's copy ended
// midway left go in any case, whatever their content; the user's own files
// beside the data stay, unopened, whatever their name or content.
TEST_F(Arranque, RemovesThePreviousFileAnInterruptedRestoreLeft)
{
    const QString anterior = enPrograma + QStringLiteral(".anterior");
    ASSERT_TRUE(QFile::copy(enPrograma, anterior));
    ArchivosDelUsuario usuario(l.tablas);
    const QStringList sobrantes = DejarSobrantesPropios(l.tablas);
    int salida = 0;
    ASSERT_TRUE(arrancar(salida)) << dichos.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(anterior));
    ComprobarSobrantesQuitados(sobrantes);
    usuario.ComprobarIntactos();
    dao::unmarkInUse(RutaMdbMod);

    ASSERT_TRUE(QFile::copy(enPrograma, anterior));
    {
        QFile f(enPrograma);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 3));
    }
    dichos.clear();
    EXPECT_FALSE(arrancar(salida));
    EXPECT_TRUE(QFileInfo::exists(anterior));
}

// A damaged catalogue is named, with reinstalling as the advice: restoring a
// backup over the user's intact data would lose them. Damaged working data
// are named with a backup as the advice. A linked working file is refused as
// a link. Each file is checked before it is used, whatever the first use
// would have said.
TEST_F(Arranque, NamesTheDamagedOrLinkedFile)
{
    const QString catalogo = l.tablas + QStringLiteral("347Lec.mdb");
    const QString apartado = l.dir.filePath(QStringLiteral("apartado.mdb"));
    ASSERT_TRUE(QFile::copy(catalogo, apartado));
    const QString mod = l.dir.filePath(QStringLiteral("mod.mdb"));
    ASSERT_TRUE(QFile::copy(enPrograma, mod));
    struct Caso
    {
        const char* name;
        std::function<void()> preparar;
        QString nombrado;
        const char* dice;
        const char* noDice;
    };
    const auto vaciar = [](const QString& ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    };
    const Caso casos[] = {
        {"catalogue empty", [&] { vaciar(catalogo); }, catalogo, "Vuelva a instalar el programa",
         "copia de seguridad"},
        {"catalogue replaced by another database", [&] {
             QFile::remove(catalogo);
             ASSERT_TRUE(QFile::copy(mod, catalogo));
         },
         catalogo, "Vuelva a instalar el programa", "copia de seguridad"},
        {"working file empty", [&] { vaciar(enPrograma); }, enPrograma, "copia de seguridad",
         "base de datos del programa"},
        {"working file with a damaged page",
         [&] {
             const int pagina = std::stoi(l.valor(enPrograma, "SELECT rootpage FROM sqlite_master "
                                                               "WHERE name = 'TDeclarante'"));
             QFile f(enPrograma);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(qint64(pagina - 1) * 4096));
             f.write(QByteArray(64, '\xff'));
         },
         enPrograma, "copia de seguridad", "base de datos del programa"},
        {"catalogue truncated",
         [&] {
             QFile f(catalogo);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(f.size() / 3));
         },
         catalogo, "Vuelva a instalar el programa", "copia de seguridad"},
        {"catalogue replaced by a text file",
         [&] {
             QFile f(catalogo);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray("esto no es una base de datos\n").repeated(200));
         },
         catalogo, "Vuelva a instalar el programa", "copia de seguridad"},
        {"working file a link",
         [&] {
             QFile::remove(catalogo);
             ASSERT_TRUE(QFile::copy(apartado, catalogo));
             QFile::remove(enPrograma);
             ASSERT_TRUE(QFile::link(mod, enPrograma));
         },
         enPrograma, "enlace simbólico", "No se puede leer"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Each case on the two files as they were installed.
        drellwick::closeAllDatabaseHandles();
        for (const auto& [instalado, guardado] : {std::pair{catalogo, apartado}, std::pair{enPrograma, mod}}) {
            QFile::remove(instalado);
            dao::removeDatabaseCompanions(instalado);
            ASSERT_TRUE(QFile::copy(guardado, instalado));
        }
        c.preparar();
        dichos.clear();
        int salida = 0;
        EXPECT_FALSE(arrancar(salida));
        EXPECT_EQ(salida, 1);
        ASSERT_EQ(dichos.size(), 1);
        const QString& m = dichos.at(0);
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(c.nombrado))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.dice))) << m.toStdString();
        EXPECT_FALSE(m.contains(QString::fromUtf8(c.noDice))) << m.toStdString();
    }
}

// A start whose writes the disk refuses (files kept from growing, as on a
// full disk) says which file it could not write and why, and ends, as on a
// read-only file. The working file cannot even be opened to read the
// language: the message is in both languages.
TEST_F(Arranque, OnAFullDiskSaysWhichFileCouldNotBeWrittenAndWhyAndEnds)
{
    // With no room at all, and with room for part of the files that open
    // the data for writing: the part written leaves a file that cannot be
    // read while the disk is full, and still is no damaged one.
    for (const rlim_t sitio : {rlim_t(4096), rlim_t(16384)}) {
        SCOPED_TRACE(sitio);
        drellwick::closeAllDatabaseHandles();
        dao::removeDatabaseCompanions(enPrograma);
        dichos.clear();
        int salida = 0;
        bool sigue = true;
        {
            DiscoLleno lleno(sitio);
            ASSERT_TRUE(lleno.puesto());
            sigue = arrancar(salida);
        }
        EXPECT_FALSE(sigue);
        EXPECT_EQ(salida, 1);
        ASSERT_EQ(dichos.size(), 1);
        const QString& m = dichos.at(0);
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(enPrograma))) << m.toStdString();
        // Past the limit the system answers "file too large", which SQLite
        // tells as a failed write.
        for (const int fila : {522, 427, 10522, 10427})
            EXPECT_TRUE(m.contains(TablaCadenas::instancia().texto(fila).section(u'%', 0, 0)))
                << fila << ": " << m.toStdString();
    }
}

// A start cut short by a full disk leaves the files that open the data half
// written; the next start, on a disk still full, cannot read the data
// either, and must not take them for damaged ones: a backup put over them
// would lose what was saved since. Once there is room the data are all
// there.
TEST_F(Arranque, AfterAStartCutShortTheDiskStillFullIsToldAndTheDataKept)
{
    int salida = 0;
    ASSERT_TRUE(arrancar(salida));
    l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'GUARDADO')");
    dao::unmarkInUse(RutaMdbMod);
    for (const char* intento : {"cut short", "disk still full"}) {
        SCOPED_TRACE(intento);
        drellwick::closeAllDatabaseHandles();
        dichos.clear();
        bool sigue = true;
        {
            DiscoLleno lleno(16384);
            ASSERT_TRUE(lleno.puesto());
            sigue = arrancar(salida);
        }
        EXPECT_FALSE(sigue);
        ASSERT_EQ(dichos.size(), 1);
        const QString& m = dichos.at(0);
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(enPrograma))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("copia de seguridad"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("segurtasun kopia"))) << m.toStdString();
        // Told to mend the problem and start again, in both languages.
        for (const int fila : {522, 10522})
            EXPECT_TRUE(m.contains(TablaCadenas::instancia().texto(fila).section(QStringLiteral("%2"), 1)))
                << m.toStdString();
    }
    drellwick::closeAllDatabaseHandles();
    dichos.clear();
    ASSERT_TRUE(arrancar(salida)) << dichos.join(u'|').toStdString();
    EXPECT_EQ(l.valor(enPrograma, "SELECT nombred FROM TDeclarante"), "GUARDADO");
}

automation::Error fallo(int numero, const char* descripcion = "")
{
    return automation::Error(numero, QStringLiteral("DAO.Database"), QString::fromUtf8(descripcion));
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
        const QString m =
            General::MensajeArranque(fallo(3024), RutaMdbMod, RutaMdbLec, c.offset, QStringLiteral("/tmp/x.log"));
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(RutaMdbLec)));
        EXPECT_EQ(m.contains(QStringLiteral("Vuelva a instalar el programa")), c.castellano);
        EXPECT_EQ(m.contains(QStringLiteral("Instalatu berriro programa")), c.euskera);
        EXPECT_FALSE(m.contains(QStringLiteral("x.log")));
    }
    // A working database missing: restoring a copy is offered too.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Lec.mdb"), RutaMdbLec));
    QFile::remove(RutaMdbMod);
    const QString m = General::MensajeArranque(fallo(3024), RutaMdbMod, RutaMdbLec, 0, QString());
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(RutaMdbMod)));
    EXPECT_TRUE(m.contains(QStringLiteral("copia de seguridad")));
    // Anything else: the error's number and the log's place.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), RutaMdbMod));
    const QString otro = General::MensajeArranque(fallo(5), RutaMdbMod, RutaMdbLec, 0,
                                                   QStringLiteral("/tmp/Error.log"));
    EXPECT_TRUE(otro.contains(QStringLiteral("(error 5)"))) << otro.toStdString();
    EXPECT_TRUE(otro.contains(QStringLiteral("/tmp/Error.log")));
}

// A working file the system would not let the start write is named with the
// system's reason, in the language known (both while none is); an engine
// error the system did not cause keeps the general message.
TEST(MensajeArranque, NamesTheFileItCouldNotWriteAndWhy)
{
    ShellmainLayout l;
    struct Caso
    {
        const char* name;
        int numero;
        const char* descripcion;
        int offset;
        QList<int> filas; // rows the message holds (the reason's up to its "%1")
    };
    const Caso casos[] = {
        {"full disk, no language yet", 3000, "database or disk is full", -1, {522, 424, 10522, 10424}},
        {"full disk", 3000, "database or disk is full", 0, {522, 424}},
        {"read-only disk", 3260, "Cannot update; database is read-only: attempt to write a readonly database.",
         10000, {10522, 10426}},
        {"failed write", 3000, "disk I/O error", 0, {522, 427}},
        // Its log could not be made beside the whole file (no file entries
        // left on the disk): no errno comes with it.
        {"log not made", 3024, "Could not open the database file: unable to open database file.", 10000,
         {10523, 10524}},
        {"not the system's", 3021, "No current record.", 0, {}},
    };
    const TablaCadenas& t = TablaCadenas::instancia();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString m = General::MensajeArranque(fallo(c.numero, c.descripcion), RutaMdbMod, RutaMdbLec, c.offset,
                                                   QStringLiteral("/tmp/Error.log"));
        for (const int fila : c.filas)
            EXPECT_TRUE(m.contains(t.texto(fila).section(u'%', 0, 0))) << fila << ": " << m.toStdString();
        EXPECT_EQ(m.contains(QDir::toNativeSeparators(RutaMdbMod)), !c.filas.isEmpty()) << m.toStdString();
        EXPECT_EQ(m.contains(QStringLiteral("/tmp/Error.log")), c.filas.isEmpty()) << m.toStdString();
    }
}

// The user's copy in a folder the system will not let the user write: the
// start names the folder and the copy with the system's reason, in the
// language known (both while none is), and no longer advises to give a
// permission whatever the reason.
TEST(MensajeArranque, AFolderThatCannotBeWrittenIsToldWithTheSystemsReason)
{
    ShellmainLayout l;
    const QString carpeta = l.dir.filePath(QStringLiteral("sin-escritura"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString mod = carpeta + QStringLiteral("/347Mod.mdb");
    ASSERT_TRUE(QFile::copy(RutaMdbMod, mod));
    ASSERT_TRUE(QFile::setPermissions(l.dir.path(), kAbierta));
    ASSERT_TRUE(QFile::setPermissions(mod, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                               | QFileDevice::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                   | QFileDevice::ExeOther));
    const auto reabrir = qScopeGuard([&] { QFile::setPermissions(carpeta, kAbierta); });
    const TablaCadenas& t = TablaCadenas::instancia();
    struct Caso
    {
        const char* name;
        int offset;
        QList<int> filas;
    };
    const Caso casos[] = {
        {"no language yet", -1, {602, 425, 10602, 10425}},
        {"Spanish", 0, {602, 425}},
        {"Basque", 10000, {10602, 10425}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(asOrdinaryUser([&] {
            const QString m = General::MensajeArranque(
                automation::Error(General::ErrorDatosSoloLectura, QStringLiteral("ulmora"), QString()), mod, RutaMdbLec,
                c.offset, QString());
            bool bien = m.contains(QDir::toNativeSeparators(carpeta) + QLatin1Char('\n'))
                        && m.contains(QDir::toNativeSeparators(mod));
            for (const int fila : c.filas)
                bien = bien && m.contains(t.texto(fila).section(u'%', 0, 0));
            for (const char* consejo : {"Dé permiso", "Eman karpeta horretan idazteko baimena"})
                bien = bien && !m.contains(QString::fromUtf8(consejo));
            if (!bien)
                ADD_FAILURE() << m.toStdString();
            return bien;
        }));
    }
}

// A file in a folder the user may not enter is there, only its details
// cannot be read: it is told as one the system would not let the start
// open, with why, never as a missing one to be put back from a backup or a
// reinstall.
TEST(MensajeArranque, AFileInAFolderThatCannotBeEnteredIsNoMissingOne)
{
    ShellmainLayout l;
    const QString cerrada = l.dir.filePath(QStringLiteral("cerrada"));
    ASSERT_TRUE(QDir().mkpath(cerrada));
    const QString mod = cerrada + QStringLiteral("/347Mod.mdb");
    const QString lec = cerrada + QStringLiteral("/347Lec.mdb");
    ASSERT_TRUE(QFile::copy(RutaMdbMod, mod));
    ASSERT_TRUE(QFile::copy(RutaMdbLec, lec));
    ASSERT_TRUE(QFile::setPermissions(l.dir.path(), kAbierta));
    ASSERT_TRUE(QFile::setPermissions(cerrada, kCerrada));
    const auto reabrir = qScopeGuard([&] { QFile::setPermissions(cerrada, kAbierta); });
    const TablaCadenas& t = TablaCadenas::instancia();
    struct Caso
    {
        const char* name;
        QString mdbMod;
        QString mdbLec;
    };
    const Caso casos[] = {
        {"working file", mod, RutaMdbLec},
        {"catalogue", RutaMdbMod, lec},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString nombrado = c.mdbMod == mod ? mod : lec;
        EXPECT_TRUE(asOrdinaryUser([&] {
            const QString m = General::MensajeArranque(fallo(3024), c.mdbMod, c.mdbLec, -1, QString());
            bool bien = m.contains(QDir::toNativeSeparators(nombrado));
            for (const int fila : {523, 425, 10523, 10425})
                bien = bien && m.contains(t.texto(fila).section(u'%', 0, 0));
            for (const char* consejo : {"copia de seguridad", "segurtasun kopia", "Vuelva a instalar",
                                        "Instalatu berriro", "No se encuentra", "aurkitu"})
                bien = bien && !m.contains(QString::fromUtf8(consejo));
            if (!bien)
                ADD_FAILURE() << m.toStdString();
            return bien;
        }));
    }
}

// The user's copy made where another program's log or journal of a file of
// that name stayed behind (the program died writing it, and the file was
// removed since): the copy is the data, whole, read through neither.
TEST_F(Arranque, TheUsersCopyIsNotReadThroughWhatAnotherProgramLeftUnderItsName)
{
    struct Caso
    {
        const char* name;
        RestoDelEscritor resto;
    };
    for (const Caso& c : {Caso{"a log", RestoDelEscritor::Log}, Caso{"a journal", RestoDelEscritor::Diario}}) {
        SCOPED_TRACE(c.name);
        QDir(datos).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(datos + QStringLiteral("/Tablas")));
        ASSERT_TRUE(QFile::copy(enPrograma, copia));
        MatarEscritor(copia, c.resto, "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('11111111H', 'AJENO')");
        ASSERT_TRUE(QFile::remove(copia));
        RutaMdbMod = enPrograma;
        l.sql("DELETE FROM TDeclarante; INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'INSTALADO')");

        soloLectura = QStringList{QDir::cleanPath(l.tablas), QDir::cleanPath(enPrograma)};
        dichos.clear();
        int salida = 0;
        ASSERT_TRUE(arrancar(salida)) << dichos.join(u'|').toStdString();
        EXPECT_EQ(RutaMdbMod, copia);
        EXPECT_EQ(l.valor(copia, "SELECT group_concat(nombred) FROM TDeclarante"), "INSTALADO");
        EXPECT_EQ(l.valor(copia, "PRAGMA integrity_check"), "ok");
        dao::unmarkInUse(RutaMdbMod);
        drellwick::closeAllDatabaseHandles();
    }
}

} // namespace
