#include "support/ArchivosDelUsuario.h"
#include "support/DiscoLleno.h"
#include "support/EscritorMatado.h"
#include "support/OrdinaryUser.h"
#include "support/OtroPrograma.h"
#include "support/ShellmainLayout.h"
#include "support/StoreFixture.h"

#include "kit/Idioma.h"
#include "kit/TablaCadenas.h"
#include "kit/cGeneral.h"
#include "shell/MDI347.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/DatabaseCopy.h"
#include "platform/dao/UseMark.h"
#include "platform/drellwick/gui/SafeDatabaseCopy.h"
#include "platform/drellwick/gui/cSaveAsRestore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

using namespace ulmora;

namespace {

using drellwick::cSaveAsRestore;

// Replaces the component's dialogs for one test: the file "chosen" and the
// messages shown.
class DialogosFalsos
{
public:
    explicit DialogosFalsos(QString elegido)
    {
        cSaveAsRestore::Dialogos d;
        d.guardarComo = [this, elegido](QWidget*, const QString&, const QString& carpeta, const QString& nombre,
                                        const QString&) {
            carpetaOfrecida = carpeta;
            nombreOfrecido = nombre;
            // Asked again: the next name planned, if any.
            if (vecesGuardar++ > 0 && !luego.isEmpty())
                return luego.takeFirst();
            return elegido;
        };
        d.abrir = [this, elegido](QWidget*, const QString&, const QString& carpeta, const QString&) {
            carpetaOfrecida = carpeta;
            return elegido;
        };
        d.aviso = [this](QWidget*, const QString&, const QString& texto, bool error) {
            avisos << texto;
            errores += error ? 1 : 0;
        };
        d.pregunta = [this](QWidget*, const QString&, const QString& texto, const QString&, const QString&) {
            preguntas << texto;
            return respuesta;
        };
        previos = cSaveAsRestore::instalarDialogos(d);
    }
    ~DialogosFalsos() { cSaveAsRestore::instalarDialogos(previos); }

    QString carpetaOfrecida;
    QString nombreOfrecido;
    int vecesGuardar = 0;
    QStringList luego; // the names chosen when the save dialog opens again (empty: cancelled)
    QStringList avisos;
    QStringList preguntas;
    bool respuesta = true;
    int errores = 0;

private:
    cSaveAsRestore::Dialogos previos;
};

class Copias : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cGeneral::instancia().setIDI(QStringLiteral("C"));
        l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'ORIGINAL')");
        ventana = std::make_unique<MDI347>();
    }

    std::string declarante(const QString& archivo) const
    {
        return l.valor(archivo, "SELECT nombred FROM TDeclarante ORDER BY coddec LIMIT 1");
    }

    QString escribir(const char* nombre, const QByteArray& contenido) const
    {
        const QString ruta = l.dir.filePath(QLatin1String(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }

    ShellmainLayout l;
    std::unique_ptr<MDI347> ventana;
};

TEST_F(Copias, BackupCopiesTheWorkingDatabase)
{
    const QString destino = l.dir.filePath(QStringLiteral("copia.mdb"));
    DialogosFalsos dialogos(destino);
    ventana->mnuBackup_Click();
    // Offered with the moment in its name, so copies never replace each other.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^347Mod_bak_\\d{4}-\\d{2}-\\d{2}_\\d{4}\\.mdb$"))
                    .match(dialogos.nombreOfrecido)
                    .hasMatch())
        << dialogos.nombreOfrecido.toStdString();
    EXPECT_TRUE(dialogos.carpetaOfrecida.endsWith(QStringLiteral("/backups/")));
    EXPECT_TRUE(dialogos.preguntas.isEmpty()); // nothing there to overwrite
    EXPECT_EQ(dialogos.errores, 0);
    EXPECT_EQ(declarante(destino), "ORIGINAL");
    EXPECT_TRUE(drellwick::isUsableDatabase(destino, {QStringLiteral("TDeclarante")}));
}

// A backup the system refuses says why, in the program's language, and
// leaves nothing under the chosen name. Files are kept from growing past a
// few bytes, as on a full disk; the superuser is held to that too.
TEST_F(Copias, AFailedBackupSaysWhy)
{
    const QString destino = l.dir.filePath(QStringLiteral("copia.mdb"));
    DialogosFalsos dialogos(destino);
    {
        DiscoLleno lleno(4096);
        ASSERT_TRUE(lleno.puesto());
        ventana->mnuBackup_Click();
    }

    EXPECT_EQ(dialogos.errores, 1);
    ASSERT_EQ(dialogos.avisos.size(), 1);
    const QString& aviso = dialogos.avisos.at(0);
    EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(destino))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Error del sistema: "))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(qt_error_string(EFBIG))) << aviso.toStdString();
    EXPECT_FALSE(QFileInfo::exists(destino));
}

// A backup into a folder the user picked, where the user keeps files of his
// own beside what earlier backups ended midway left: the leftovers go, and
// every file of the user's stays as it was, unopened, whatever its name or
// content.
TEST_F(Copias, BackupIntoAChosenFolderLeavesTheUsersFilesAlone)
{
    const QString carpeta = l.dir.filePath(QStringLiteral("Documentos"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ArchivosDelUsuario usuario(carpeta);
    const QStringList sobrantes = DejarSobrantesPropios(carpeta);
    const QString destino = carpeta + QStringLiteral("/copia347.mdb");
    DialogosFalsos dialogos(destino);
    ventana->mnuBackup_Click();
    EXPECT_EQ(dialogos.errores, 0) << dialogos.avisos.join(u'|').toStdString();
    EXPECT_EQ(declarante(destino), "ORIGINAL");
    usuario.ComprobarIntactos();
    ComprobarSobrantesQuitados(sobrantes);
}

TEST(NombreFechado, AddsTheMomentBeforeTheExtension)
{
    const QDateTime momento(QDate(2026, 12, 17), QTime(15, 30, 59));
    EXPECT_EQ(cSaveAsRestore::nombreFechado(QStringLiteral("347Mod_bak.mdb"), momento),
              QStringLiteral("347Mod_bak_2026-12-17_1530.mdb"));
    EXPECT_EQ(cSaveAsRestore::nombreFechado(QStringLiteral("copia"), momento), QStringLiteral("copia_2026-12-17_1530"));
}

TEST_F(Copias, BackupAsksBeforeOverwritingAFile)
{
    struct Caso
    {
        const char* name;
        bool respuesta;
        std::string esperado;
    };
    for (const Caso& c : {Caso{"kept", false, "VIEJA"}, Caso{"replaced", true, "ORIGINAL"}}) {
        SCOPED_TRACE(c.name);
        const QString destino = l.dir.filePath(QStringLiteral("existente.mdb"));
        QFile::remove(destino);
        ASSERT_TRUE(dao::copyDatabase(RutaMdbMod, destino));
        {
            const QString guardado = RutaMdbMod;
            RutaMdbMod = destino;
            l.sql("UPDATE TDeclarante SET nombred = 'VIEJA'");
            RutaMdbMod = guardado;
        }
        DialogosFalsos dialogos(destino);
        dialogos.respuesta = c.respuesta;
        ventana->mnuBackup_Click();
        ASSERT_EQ(dialogos.preguntas.size(), 1);
        EXPECT_TRUE(dialogos.preguntas[0].contains(Idioma::Texto(328).trimmed()));
        EXPECT_EQ(declarante(destino), c.esperado);
    }
}

TEST(CarpetaCopias, FallsBackToTheUsersDataFolder)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("archivo"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString escribible = dir.filePath(QStringLiteral("backups/"));
    EXPECT_EQ(cSaveAsRestore::carpetaCopias(escribible), escribible);
    // Below a plain file no folder can be made: the user's data folder.
    const QString otra = cSaveAsRestore::carpetaCopias(archivo + QStringLiteral("/backups/"));
    EXPECT_EQ(otra, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/backups/"));
}

TEST_F(Copias, RestoreAsksFirstAndNoReplacesNothing)
{
    const QString copia = l.dir.filePath(QStringLiteral("otra.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), copia));
    DialogosFalsos dialogos(copia);
    dialogos.respuesta = false;
    ventana->mnuRestore_Click();
    ASSERT_EQ(dialogos.preguntas.size(), 1);
    // The file, the date of the copy and what happens to the current data.
    EXPECT_TRUE(dialogos.preguntas[0].contains(QDir::toNativeSeparators(copia)));
    EXPECT_TRUE(dialogos.preguntas[0].contains(QFileInfo(copia).lastModified().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(dialogos.preguntas[0].contains(Idioma::Texto(331).trimmed()));
    EXPECT_TRUE(dialogos.avisos.isEmpty());
    EXPECT_EQ(declarante(RutaMdbMod), "ORIGINAL");
    EXPECT_FALSE(QFileInfo::exists(RutaMdbMod + QStringLiteral(".anterior")));
}

TEST_F(Copias, RestoreRefusesWhatIsNoWorkingDatabase)
{
    // A catalogue database is SQLite but lacks the working tables.
    const QString catalogo = RutaMdbLec;
    struct Caso
    {
        const char* name;
        QString archivo;
    };
    const Caso casos[] = {
        {"text file", escribir("texto.mdb", "esto no es una base de datos\n")},
        {"empty file", escribir("vacio.mdb", QByteArray())},
        {"damaged SQLite", escribir("roto.mdb", QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x'))},
        {"other database", catalogo},
        {"missing file", l.dir.filePath(QStringLiteral("no-existe.mdb"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        DialogosFalsos dialogos(c.archivo);
        ventana->mnuRestore_Click();
        EXPECT_EQ(dialogos.errores, 1);
        ASSERT_EQ(dialogos.avisos.size(), 1);
        // The program's words only: the engine's own text goes to the log.
        for (const char* tecnico : {"SQLite", "sqlite", "database", "missing", "table", "file is"})
            EXPECT_FALSE(dialogos.avisos[0].contains(QLatin1String(tecnico))) << dialogos.avisos[0].toStdString();
        EXPECT_TRUE(dialogos.preguntas.isEmpty());
        EXPECT_EQ(declarante(RutaMdbMod), "ORIGINAL");
        EXPECT_FALSE(QFileInfo::exists(RutaMdbMod + QStringLiteral(".anterior")));
    }
}

TEST_F(Copias, RestoreReplacesTheDatabaseAndReloadsItsLanguage)
{
    // A backup of another state: another declarant, Basque.
    const QString copia = l.dir.filePath(QStringLiteral("otra.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), copia));
    {
        const QString guardado = RutaMdbMod;
        RutaMdbMod = copia;
        l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('00000000T', 'RESTAURADO');"
              "UPDATE tGeneral SET Idioma = 'E'");
        RutaMdbMod = guardado;
    }
    DialogosFalsos dialogos(copia);
    ventana->mnuRestore_Click();
    EXPECT_EQ(dialogos.errores, 0);
    EXPECT_EQ(dialogos.preguntas.size(), 1);
    // Said afterwards, in the restored database's language.
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("Segurtasun kopia leheneratu da.")});
    EXPECT_EQ(declarante(RutaMdbMod), "RESTAURADO");
    EXPECT_EQ(cGeneral::instancia().IDI(), QStringLiteral("E"));
    EXPECT_EQ(ventana->windowTitle(), Idioma::Texto(222));
    EXPECT_EQ(OffsetIdioma, 10000);
    // Confirmed: the replaced file is gone.
    EXPECT_FALSE(QFileInfo::exists(RutaMdbMod + QStringLiteral(".anterior")));
}

TEST_F(Copias, UndoPutsTheReplacedDatabaseBack)
{
    const QString copia = l.dir.filePath(QStringLiteral("otra.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), copia));
    DialogosFalsos dialogos(copia);
    cSaveAsRestore restaurar;
    restaurar.ArchivoDestino = QStringLiteral("347Mod.mdb");
    restaurar.RutaDestino = RutaTablas;
    restaurar.TablasExigidas = QStringList{QStringLiteral("TDeclarante"), QStringLiteral("tGeneral")};
    ASSERT_TRUE(restaurar.CrearRestore());
    EXPECT_EQ(declarante(RutaMdbMod), "");
    EXPECT_TRUE(QFileInfo::exists(RutaMdbMod + QStringLiteral(".anterior")));
    EXPECT_TRUE(restaurar.DeshacerRestore());
    EXPECT_EQ(declarante(RutaMdbMod), "ORIGINAL");
    EXPECT_FALSE(QFileInfo::exists(RutaMdbMod + QStringLiteral(".anterior")));
}

TEST_F(Copias, RestoreWritesIntoTheFileSoAnOpenHandleSeesIt)
{
    struct Caso
    {
        const char* name;
        int paginas; // page size of the backup
        bool enSuSitio; // the handle open before the restore reads the restored data
    };
    // A backup of another page size cannot be written in place into a file
    // in write-ahead mode: the file is replaced whole instead.
    for (const Caso& c : {Caso{"same page size", 4096, true}, Caso{"other page size", 1024, false}}) {
        SCOPED_TRACE(c.name);
        const QString copia = l.dir.filePath(QStringLiteral("pag%1.mdb").arg(c.paginas));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), copia));
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        {
            const QString guardado = RutaMdbMod;
            RutaMdbMod = copia;
            l.sql(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA page_size=%1; VACUUM;"
                                 "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('00000000T', 'RESTAURADO')")
                      .arg(c.paginas)
                      .toUtf8()
                      .constData());
            RutaMdbMod = guardado;
        }
        dao::Database abierta = dao::Database::open(RutaMdbMod);
        abierta.execute(QStringLiteral("UPDATE TDeclarante SET nombred = 'ORIGINAL'"));
        DialogosFalsos dialogos(copia);
        cSaveAsRestore restaurar;
        restaurar.ArchivoDestino = QStringLiteral("347Mod.mdb");
        restaurar.RutaDestino = RutaTablas;
        restaurar.TablasExigidas = QStringList{QStringLiteral("TDeclarante"), QStringLiteral("tGeneral")};
        ASSERT_TRUE(restaurar.CrearRestore());
        restaurar.ConfirmarRestore();
        EXPECT_EQ(declarante(RutaMdbMod), "RESTAURADO");
        dao::Database lectura = c.enSuSitio ? abierta : dao::Database::open(RutaMdbMod);
        EXPECT_EQ(lectura.scalar(QStringLiteral("SELECT nombred FROM TDeclarante")).toString(),
                  QStringLiteral("RESTAURADO"));
        lectura.close();
        abierta.close();
        dao::closeCachedHandles();
    }
}

TEST(FiltroQt, TurnsTheOldFilterIntoQtsForm)
{
    EXPECT_EQ(drellwick::filtroQt(QStringLiteral("archivos mdb (*.mdb;*.mdb)|*.mdb;mdb")),
              QStringLiteral("archivos mdb (*.mdb)"));
    EXPECT_EQ(drellwick::filtroQt(QStringLiteral("A|*.a|B (*.b)|*.b;*.c")), QStringLiteral("A (*.a);;B (*.b *.c)"));
}

// A second copy of the program on the same data, started after the first:
// it marks the data in use and runs the start-up's requests, then saves a
// declarant when told, and ends by a kill.
class DosCopias : public Copias
{
protected:
    void SetUp() override
    {
        Copias::SetUp();
        // Nothing of this copy's SQLite state may reach the child.
        drellwick::closeAllDatabaseHandles();
        const QString mod = RutaMdbMod, tablas = RutaTablas;
        otra = std::make_unique<OtroPrograma>([mod, tablas](OtroPrograma::Canal& canal) {
            dao::markInUse(mod);
            automation::Object datos = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
            datos.put(QStringLiteral("mdbmod"), mod);
            datos.call(QStringLiteral("ObtenerIdioma"));
            automation::Object traspaso = automation::CreateObject(QStringLiteral("Tesmarn.cTraspaso"));
            traspaso.put(QStringLiteral("mdbmod"), mod);
            traspaso.put(QStringLiteral("mdbPath"), tablas);
            traspaso.call(QStringLiteral("Traspaso"));
            canal.decir("arrancado");
            if (!canal.esperar("guarda"))
                return;
            automation::Object declarante = automation::CreateObject(QStringLiteral("Tesmarn.cDeclarante"));
            declarante.put(QStringLiteral("mdbmod"), mod);
            declarante.call(QStringLiteral("GuardarDeclarante"),
                            {RegistroDeclarante(0, QStringLiteral("00000000T"), QStringLiteral("DE LA OTRA"))});
            canal.decir("guardado");
            canal.esperar("nunca");
        });
        ASSERT_TRUE(otra->esperar("arrancado"));
        // This copy works on the data too: its handle is open.
        dao::Database::open(RutaMdbMod).scalar(QStringLiteral("SELECT count(*) FROM TDeclarante"));
    }

    // The other copy saves, then is killed: its save must be in the file.
    void LaOtraGuardaYMuere()
    {
        otra->decir("guarda");
        ASSERT_TRUE(otra->esperar("guardado"));
        otra->matar();
        EXPECT_EQ(l.valor(RutaMdbMod, "SELECT count(*) FROM TDeclarante"), "2");
        EXPECT_EQ(l.valor(RutaMdbMod, "SELECT nombred FROM TDeclarante ORDER BY coddec DESC LIMIT 1"), "DE LA OTRA");
    }

    std::unique_ptr<OtroPrograma> otra;
};

TEST_F(DosCopias, ABackupInOneCopyLosesNoSaveOfTheOther)
{
    const QString destino = l.dir.filePath(QStringLiteral("copia.mdb"));
    DialogosFalsos dialogos(destino);
    ventana->mnuBackup_Click();
    EXPECT_EQ(dialogos.errores, 0);
    EXPECT_EQ(declarante(destino), "ORIGINAL");
    LaOtraGuardaYMuere();
}

TEST_F(DosCopias, ARestoreIsRefusedWhileAnotherCopyHasTheDataOpen)
{
    const QString copia = l.dir.filePath(QStringLiteral("otra.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), copia));
    DialogosFalsos dialogos(copia);
    ventana->mnuRestore_Click();
    // Said why, before a file is even chosen; nothing changed.
    EXPECT_EQ(dialogos.errores, 1);
    ASSERT_EQ(dialogos.avisos.size(), 1);
    EXPECT_TRUE(dialogos.avisos[0].startsWith(QStringLiteral("El programa está abierto con estos datos en otra ventana")))
        << dialogos.avisos[0].toStdString();
    EXPECT_TRUE(dialogos.carpetaOfrecida.isEmpty());
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
    EXPECT_EQ(declarante(RutaMdbMod), "ORIGINAL");
    EXPECT_FALSE(QFileInfo::exists(RutaMdbMod + QStringLiteral(".anterior")));
    LaOtraGuardaYMuere();
}

// Another program opened a backup, wrote and died, leaving its log (with
// that change) or its journal (with a change half made) beside it. A new
// backup to that name, once the user agreed to replace it, takes neither:
// it holds the data as they are now, whole, and so does the working data
// restored from it afterwards.
TEST_F(Copias, ABackupReplacingOneAnotherProgramLeftOpenIsWholeAndRestoresWhole)
{
    struct Caso
    {
        const char* name;
        RestoDelEscritor resto;
    };
    for (const Caso& c : {Caso{"its log", RestoDelEscritor::Log}, Caso{"its journal", RestoDelEscritor::Diario}}) {
        SCOPED_TRACE(c.name);
        const QString destino = l.dir.filePath(QStringLiteral("copia.mdb"));
        for (const char* companero : {"", "-journal", "-wal", "-shm"})
            QFile::remove(destino + QLatin1String(companero));
        l.sql("DELETE FROM TDeclarante WHERE nombred <> 'ORIGINAL'");
        {
            DialogosFalsos dialogos(destino);
            ventana->mnuBackup_Click();
            ASSERT_EQ(dialogos.errores, 0) << dialogos.avisos.join(u'|').toStdString();
        }
        drellwick::closeAllDatabaseHandles();
        MatarEscritor(destino, c.resto,
                      "UPDATE TDeclarante SET nombred = 'AJENO';"
                      "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('11111111H', 'AJENO')");
        l.sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('00000000T', 'NUEVO')");

        DialogosFalsos dialogos(destino);
        ventana->mnuBackup_Click();
        EXPECT_EQ(dialogos.preguntas.size(), 1);
        EXPECT_EQ(dialogos.errores, 0);
        EXPECT_EQ(dialogos.avisos.join(u'|').toStdString(),
                  (QStringLiteral("La copia de seguridad se ha creado en:\n") + QDir::toNativeSeparators(destino))
                      .toStdString());
        for (const char* companero : {"-journal", "-wal"})
            EXPECT_FALSE(QFileInfo::exists(destino + QLatin1String(companero))) << companero;
        EXPECT_EQ(l.valor(destino, "SELECT group_concat(nombred, ',') FROM (SELECT nombred FROM TDeclarante ORDER BY coddec)"),
                  "ORIGINAL,NUEVO");
        EXPECT_EQ(l.valor(destino, "PRAGMA integrity_check"), "ok");

        // Restored through the menu: the working data are the backup's.
        l.sql("DELETE FROM TDeclarante WHERE nombred = 'NUEVO'");
        DialogosFalsos restaurar(destino);
        ventana->mnuRestore_Click();
        EXPECT_EQ(restaurar.errores, 0) << restaurar.avisos.join(u'|').toStdString();
        EXPECT_EQ(restaurar.avisos.join(u'|').toStdString(), "La copia de seguridad se ha restaurado.");
        EXPECT_EQ(l.valor(RutaMdbMod,
                          "SELECT group_concat(nombred, ',') FROM (SELECT nombred FROM TDeclarante ORDER BY coddec)"),
                  "ORIGINAL,NUEVO");
        EXPECT_EQ(l.valor(RutaMdbMod, "PRAGMA integrity_check"), "ok");
        drellwick::closeAllDatabaseHandles();
    }
}

// A name taken by a link is asked about like one taken by a file, also a
// link to nothing; replacing it replaces the link, never what it names.
TEST_F(Copias, BackupAsksBeforeReplacingALinkEvenOneToNothing)
{
    struct Caso
    {
        const char* name;
        bool aAlgo; // the link names a file
        bool respuesta;
    };
    const Caso casos[] = {
        {"a link to nothing, kept", false, false},
        {"a link to nothing, replaced", false, true},
        {"a link to a file, replaced", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString destino = l.dir.filePath(QStringLiteral("enlace.mdb"));
        const QString nombrado = l.dir.filePath(QStringLiteral("nombrado.mdb"));
        QFile::remove(destino);
        QFile::remove(nombrado);
        if (c.aAlgo) {
            QFile f(nombrado);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("del usuario");
        }
        ASSERT_TRUE(QFile::link(QStringLiteral("nombrado.mdb"), destino));
        DialogosFalsos dialogos(destino);
        dialogos.respuesta = c.respuesta;
        ventana->mnuBackup_Click();
        ASSERT_EQ(dialogos.preguntas.size(), 1);
        EXPECT_TRUE(dialogos.preguntas[0].contains(Idioma::Texto(328).trimmed()));
        EXPECT_TRUE(dialogos.preguntas[0].contains(QDir::toNativeSeparators(destino)));
        EXPECT_EQ(QFileInfo(destino).isSymLink(), !c.respuesta);
        EXPECT_EQ(declarante(destino), c.respuesta ? "ORIGINAL" : "");
        if (c.aAlgo) {
            QFile f(nombrado);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("del usuario"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(nombrado));
        }
    }
}

// A long name the folder takes is a backup like any other; one too long
// fails naming the file chosen and why, in the program's words, never a
// temporary file nor the system's own text.
TEST_F(Copias, ABackupUnderALongNameIsMadeOrToldWhyNot)
{
    struct Caso
    {
        const char* name;
        int letras;
        bool hecha;
    };
    const Caso casos[] = {
        {"240 letters", 240, true},
        {"248 letters: no room for its journal", 248, false},
        {"300 letters", 300, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString destino = l.dir.filePath(QString(c.letras - 4, QLatin1Char('c')) + QStringLiteral(".mdb"));
        DialogosFalsos dialogos(destino);
        ventana->mnuBackup_Click();
        ASSERT_EQ(dialogos.avisos.size(), 1);
        const QString& aviso = dialogos.avisos.at(0);
        EXPECT_EQ(dialogos.errores, c.hecha ? 0 : 1) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(destino))) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains(QStringLiteral("ulmora-temporal"))) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains(qt_error_string(ENAMETOOLONG))) << aviso.toStdString();
        if (c.hecha) {
            EXPECT_EQ(declarante(destino), "ORIGINAL");
        } else {
            EXPECT_TRUE(aviso.contains(Idioma::Texto(430))) << aviso.toStdString();
        }
        for (const QString& nombre : QDir(l.dir.path()).entryList(QDir::Files))
            EXPECT_FALSE(nombre.contains(QStringLiteral("ulmora-temporal"))) << nombre.toStdString();
    }
}

// The bytes of `ruta`, or "missing".
QByteArray bytesDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

// Every file the program keeps beside its data is refused as a backup's
// target, whether it exists or not yet: said in the program's words, in its
// language, nothing written, and the dialog asked again for another name.
TEST_F(Copias, BackupRefusesEveryFileTheProgramKeepsBesideItsData)
{
    // The working file open, as in the program: its log is there.
    dao::Database abierta = dao::Database::open(RutaMdbMod);
    abierta.execute(QStringLiteral("UPDATE TDeclarante SET nombred = 'ORIGINAL'"));
    ASSERT_TRUE(QFileInfo::exists(RutaMdbMod + QStringLiteral("-wal")));
    ASSERT_EQ(dao::markInUse(RutaMdbMod), dao::UseState::Alone);
    for (const char* copia : {"CopSeg347Mod.mdb", "CopSeg347Mod-20240101-101010.mdb"})
        ASSERT_TRUE(dao::copyDatabase(RutaMdbMod, RutaTablas + QLatin1String(copia)));
    struct Caso
    {
        const char* name;
        QString archivo;
        int offset;
    };
    const Caso casos[] = {
        {"the catalogue", RutaMdbLec, 0},
        {"the catalogue, in Basque", RutaMdbLec, 10000},
        {"the catalogue's log", RutaMdbLec + QStringLiteral("-wal"), 0},
        {"the working file's log", RutaMdbMod + QStringLiteral("-wal"), 0},
        {"the working file's log, in Basque", RutaMdbMod + QStringLiteral("-wal"), 10000},
        {"the working file's shared memory", RutaMdbMod + QStringLiteral("-shm"), 0},
        {"the working file's journal", RutaMdbMod + QStringLiteral("-journal"), 0},
        {"the in-use mark", RutaMdbMod + QStringLiteral(".enuso"), 0},
        {"the upgrade's lock", RutaMdbMod + QStringLiteral(".lock"), 0},
        {"the restore's set-aside file", RutaMdbMod + QStringLiteral(".anterior"), 0},
        {"the upgrade's safety copy", RutaTablas + QStringLiteral("CopSeg347Mod.mdb"), 0},
        {"a safety copy set aside", RutaTablas + QStringLiteral("CopSeg347Mod-20240101-101010.mdb"), 0},
        {"a safety copy's log", RutaTablas + QStringLiteral("CopSeg347Mod.mdb-wal"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        const QByteArray antes = bytesDe(c.archivo);
        DialogosFalsos dialogos(c.archivo);
        dialogos.luego = QStringList{QString()};
        ventana->mnuBackup_Click();
        EXPECT_EQ(dialogos.vecesGuardar, 2);
        EXPECT_EQ(dialogos.carpetaOfrecida, QFileInfo(c.archivo).absolutePath());
        EXPECT_EQ(dialogos.errores, 1);
        ASSERT_EQ(dialogos.avisos.size(), 1);
        EXPECT_TRUE(dialogos.avisos[0].startsWith(TablaCadenas::instancia().texto(760 + c.offset).trimmed()))
            << dialogos.avisos[0].toStdString();
        EXPECT_TRUE(dialogos.avisos[0].contains(QDir::toNativeSeparators(c.archivo))) << dialogos.avisos[0].toStdString();
        EXPECT_TRUE(dialogos.preguntas.isEmpty());
        EXPECT_EQ(bytesDe(c.archivo), antes);
    }
    OffsetIdioma = 0;
    abierta.close();
    dao::closeCachedHandles();
    EXPECT_EQ(l.valor(RutaMdbLec, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(l.valor(RutaMdbLec, "SELECT count(*) FROM sqlite_master WHERE name = 'TDeclarante'"), "0");
    EXPECT_EQ(declarante(RutaMdbMod), "ORIGINAL");
    dao::unmarkInUse(RutaMdbMod);
}

// A backup is one file, in rollback-journal mode: it restores from a folder
// that cannot be written (a write-protected stick, a read-only share). So
// does a backup in write-ahead mode made by an earlier version, its last
// save still in its log. Held to as a user without privileges.
TEST_F(Copias, ABackupRestoresFromAFolderThatCannotBeWritten)
{
    const QString memoria = l.dir.filePath(QStringLiteral("memoria"));
    ASSERT_TRUE(QDir().mkpath(memoria));
    const QString nueva = memoria + QStringLiteral("/copia.mdb");
    {
        DialogosFalsos dialogos(nueva);
        ventana->mnuBackup_Click();
        ASSERT_EQ(dialogos.errores, 0) << dialogos.avisos.join(u'|').toStdString();
    }
    QFile cabecera(nueva);
    ASSERT_TRUE(cabecera.open(QIODevice::ReadOnly));
    EXPECT_EQ(cabecera.read(20).mid(18), QByteArray("\1\1", 2));
    cabecera.close();

    // An earlier version's backup: write-ahead mode, the last save in its log.
    const QString vieja = memoria + QStringLiteral("/anterior.mdb");
    ASSERT_TRUE(QFile::copy(nueva, vieja));
    EjecutarEnBase(vieja, "PRAGMA journal_mode = WAL; UPDATE TDeclarante SET nombred = 'PRIMERO';");
    EjecutarEnBase(vieja, "UPDATE TDeclarante SET nombred = 'EN SU LOG'", true);
    QFile::remove(vieja + QStringLiteral("-shm"));

    const auto abrir = [](const char* carpeta) {
        QFile::setPermissions(QLatin1String(carpeta),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    };
    abrir(QFile::encodeName(l.dir.path()).constData());
    abrir(QFile::encodeName(l.programa).constData());
    openToOrdinaryUser(QFile::encodeName(l.tablas).constData());
    for (const QString& nombre : QDir(memoria).entryList(QDir::Files))
        QFile::setPermissions(memoria + QLatin1Char('/') + nombre, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(memoria, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                       | QFile::ReadOther | QFile::ExeOther);
    const QStringList enMemoria = QDir(memoria).entryList(QDir::Files);
    // The user's own temporary folder.
    const QString temporal = l.dir.filePath(QStringLiteral("temporal"));
    ASSERT_TRUE(QDir().mkpath(temporal));
    QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                        | QFile::WriteOther | QFile::ExeOther);
    drellwick::closeAllDatabaseHandles();

    struct Caso
    {
        const char* name;
        QString copia;
        std::string esperado;
    };
    for (const Caso& c : {Caso{"a backup of this version", nueva, "ORIGINAL"},
                          Caso{"an earlier version's, in write-ahead mode", vieja, "EN SU LOG"}}) {
        SCOPED_TRACE(c.name);
        l.sql("UPDATE TDeclarante SET nombred = 'CAMBIADO'");
        DialogosFalsos dialogos(c.copia);
        const std::string esperado = c.esperado;
        EXPECT_TRUE(asOrdinaryUser([&] {
            const QByteArray temporalAntes = qgetenv("TMPDIR");
            qputenv("TMPDIR", QFile::encodeName(temporal));
            const auto devolver = qScopeGuard([&] { qputenv("TMPDIR", temporalAntes); });
            cSaveAsRestore restaurar;
            restaurar.ArchivoDestino = QStringLiteral("347Mod.mdb");
            restaurar.RutaDestino = RutaTablas;
            restaurar.TablasExigidas = QStringList{QStringLiteral("TDeclarante"), QStringLiteral("tGeneral")};
            const bool hecho = restaurar.CrearRestore();
            restaurar.ConfirmarRestore();
            drellwick::closeAllDatabaseHandles();
            const bool bien = hecho && l.valor(RutaMdbMod, "SELECT nombred FROM TDeclarante") == esperado;
            if (!bien)
                ADD_FAILURE() << dialogos.avisos.join(u'|').toStdString();
            return bien;
        }));
        EXPECT_EQ(declarante(RutaMdbMod), c.esperado);
        EXPECT_EQ(QDir(memoria).entryList(QDir::Files), enMemoria);
        EXPECT_TRUE(QDir(temporal).isEmpty());
    }
    QFile::setPermissions(memoria, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A copy that does not read back as written is never told as made: the
// backup it was to replace stays, and so do the working data a restore was
// to replace.
TEST_F(Copias, ACopyThatDoesNotReadAsWrittenIsNotToldAsMade)
{
    const QString destino = l.dir.filePath(QStringLiteral("copia.mdb"));
    ASSERT_TRUE(dao::copyDatabase(RutaMdbMod, destino));
    // A restore of another page size replaces the working file whole.
    EjecutarEnBase(destino, "PRAGMA page_size = 1024; VACUUM; UPDATE TDeclarante SET nombred = 'VIEJA';");
    const QByteArray vieja = bytesDe(destino);
    // Every copy loses its last pages between its write and its check.
    const dao::CopyWrittenHook previo = dao::setCopyWrittenHook([](const QString& escrita) {
        QFile f(escrita);
        if (f.open(QIODevice::ReadWrite))
            f.resize(f.size() / 2);
    });
    {
        DialogosFalsos dialogos(destino);
        ventana->mnuBackup_Click();
        EXPECT_EQ(dialogos.errores, 1);
        ASSERT_EQ(dialogos.avisos.size(), 1);
        EXPECT_TRUE(dialogos.avisos[0].startsWith(Idioma::Texto(329).trimmed())) << dialogos.avisos[0].toStdString();
        EXPECT_TRUE(dialogos.avisos[0].contains(Idioma::Texto(433).trimmed())) << dialogos.avisos[0].toStdString();
        EXPECT_EQ(bytesDe(destino), vieja);
    }
    {
        DialogosFalsos dialogos(destino);
        ventana->mnuRestore_Click();
        EXPECT_EQ(dialogos.errores, 1);
        EXPECT_EQ(dialogos.avisos.join(u'|').count(QStringLiteral("se ha restaurado")), 0)
            << dialogos.avisos.join(u'|').toStdString();
        EXPECT_EQ(declarante(RutaMdbMod), "ORIGINAL");
        EXPECT_EQ(l.valor(RutaMdbMod, "PRAGMA integrity_check"), "ok");
        EXPECT_FALSE(QFileInfo::exists(RutaMdbMod + QStringLiteral(".anterior")));
    }
    dao::setCopyWrittenHook(previo);
}

// What stands beside the file chosen is named when it is what blocks: a
// folder in place of an earlier backup's journal. A backup another program
// left half written (its hot journal beside it) is told as such, and left
// as it is.
TEST_F(Copias, WhatBlocksABackupOrARestoreIsNamed)
{
    const QString destino = l.dir.filePath(QStringLiteral("copia.mdb"));
    ASSERT_TRUE(dao::copyDatabase(RutaMdbMod, destino));
    const QString diario = destino + QStringLiteral("-journal");
    ASSERT_TRUE(QDir().mkpath(diario));
    {
        DialogosFalsos dialogos(destino);
        ventana->mnuBackup_Click();
        EXPECT_EQ(dialogos.errores, 1);
        ASSERT_EQ(dialogos.avisos.size(), 1);
        EXPECT_TRUE(dialogos.avisos[0].contains(Idioma::Texto(761).arg(QDir::toNativeSeparators(diario))))
            << dialogos.avisos[0].toStdString();
        EXPECT_TRUE(dialogos.avisos[0].contains(Idioma::Texto(431).trimmed())) << dialogos.avisos[0].toStdString();
    }
    ASSERT_TRUE(QDir(diario).removeRecursively());

    drellwick::closeAllDatabaseHandles();
    MatarEscritor(destino, RestoDelEscritor::Diario,
                  "UPDATE TDeclarante SET nombred = 'AJENO';"
                  "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('11111111H', 'AJENO')");
    const QByteArray copia = bytesDe(destino), suDiario = bytesDe(diario);
    ASSERT_NE(suDiario, QByteArray("missing"));
    DialogosFalsos dialogos(destino);
    ventana->mnuRestore_Click();
    EXPECT_EQ(dialogos.errores, 1);
    EXPECT_EQ(dialogos.avisos, QStringList{Idioma::Texto(762).trimmed()});
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
    EXPECT_EQ(bytesDe(destino), copia);
    EXPECT_EQ(bytesDe(diario), suDiario);
    EXPECT_EQ(declarante(RutaMdbMod), "ORIGINAL");
}

} // namespace
