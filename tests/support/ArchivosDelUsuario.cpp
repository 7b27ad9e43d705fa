#include "support/ArchivosDelUsuario.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    ASSERT_EQ(f.write(contenido), contenido.size());
}

const char kTabla[] = "CREATE TABLE t (x); "
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 64) "
                      "INSERT INTO t SELECT randomblob(2000) FROM n;";

} // namespace

void EjecutarEnBase(const QString& ruta, const char* sql, bool sinCerrarLog)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    if (sinCerrarLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

ArchivosDelUsuario::ArchivosDelUsuario(const QString& carpeta) : m_carpeta(carpeta)
{
    const QDir dir(carpeta);
    const QStringList previos = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const auto ruta = [&](const char* nombre) { return dir.filePath(QLatin1String(nombre)); };

    // A database in write-ahead mode whose writer crashed: its last save in
    // the log.
    EjecutarEnBase(ruta("ventas.db.enero2"), "PRAGMA journal_mode = WAL; CREATE TABLE t (x);");
    EjecutarEnBase(ruta("ventas.db.enero2"), "INSERT INTO t VALUES (1)", true);
    // A database in PERSIST journal mode: its journal stays between writes.
    EjecutarEnBase(ruta("cuentas.db.persis"),
                   "PRAGMA journal_mode = PERSIST; CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    // A database with a hot journal: its writer killed in the middle of a
    // write that had already reached the file.
    EjecutarEnBase(ruta("agenda.db.marzo3"), kTabla);
    {
        const QString agenda = ruta("agenda.db.marzo3");
        OtroPrograma escritor([agenda](OtroPrograma::Canal& canal) {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(agenda).constData(), &db);
            sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE t SET x = randomblob(2000);", nullptr, nullptr,
                         nullptr);
            canal.decir("escrito");
            canal.esperar("nunca");
        });
        EXPECT_TRUE(escritor.esperar("escrito"));
        escritor.matar();
        EXPECT_GT(QFileInfo(agenda + QStringLiteral("-journal")).size(), 0) << "no hot journal";
    }
    // A database another running program holds open, in write-ahead mode.
    EjecutarEnBase(ruta("abierta.db.enuso1"), "PRAGMA journal_mode = WAL; CREATE TABLE t (x);");
    const QString abierta = ruta("abierta.db.enuso1");
    m_abierta = std::make_unique<OtroPrograma>([abierta](OtroPrograma::Canal& canal) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(abierta).constData(), &db);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr);
        canal.decir("abierta");
        canal.esperar("nunca");
    });
    EXPECT_TRUE(m_abierta->esperar("abierta"));
    // An empty file.
    escribir(ruta("notas.txt.borrad"), {});
    // A file named as the program's temporary copies once were, with a
    // journal beside it.
    EjecutarEnBase(ruta("347Mod.mdb.Ab12Cd"), kTabla);
    escribir(ruta("347Mod.mdb.Ab12Cd-journal"), QByteArray(4096, '\0'));
    // A file of another user, empty.
    escribir(ruta("ajeno.db.ABCDEF"), {});
    if (geteuid() == 0) {
        EXPECT_EQ(::chown(QFile::encodeName(ruta("ajeno.db.ABCDEF")).constData(), 65534, 65534), 0);
    }
    // A link and named pipes, one of each with the name the program gives
    // its temporary copies: none of them is a copy.
    EXPECT_TRUE(QFile::link(QStringLiteral("notas.txt.borrad"), ruta("enlace.mdb.ulmora-temporal-Ln1234")));
    for (const char* tuberia : {"tuberia.mdb.ABCDEF", "tuberia.mdb.ulmora-temporal-Pp5678"}) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(ruta(tuberia)).constData(), 0644), 0);
        m_tuberias << ruta(tuberia);
    }

    for (const QString& nombre :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!previos.contains(nombre))
            m_antes.insert(nombre, estadoDe(dir.filePath(nombre)));
    }
    m_vigia = std::thread([this] { vigilarTuberias(); });
}

ArchivosDelUsuario::~ArchivosDelUsuario()
{
    m_parar = true;
    if (m_vigia.joinable())
        m_vigia.join();
}

// Whoever opens a pipe to read it waits for a writer: the watch opens each
// for writing, which succeeds only while someone waits to read, tells that,
// and closes it, so that the reader gets an empty read instead of waiting
// for ever.
void ArchivosDelUsuario::vigilarTuberias()
{
    while (!m_parar) {
        for (const QString& tuberia : m_tuberias) {
            const int fd = ::open(QFile::encodeName(tuberia).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_tuberiaAbierta = true;
                ::close(fd);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ArchivosDelUsuario::Estado ArchivosDelUsuario::estadoDe(const QString& ruta)
{
    Estado e;
    struct stat info {};
    if (::lstat(QFile::encodeName(ruta).constData(), &info) != 0)
        return e;
    e.tipo = info.st_mode & S_IFMT;
    e.tamano = info.st_size;
    if (S_ISLNK(info.st_mode)) {
        e.resumen = QFile::encodeName(QFile::symLinkTarget(ruta));
    } else if (S_ISREG(info.st_mode)) {
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly))
            e.resumen = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return e;
}

void ArchivosDelUsuario::ComprobarIntactos()
{
    for (auto it = m_antes.cbegin(); it != m_antes.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const Estado ahora = estadoDe(QDir(m_carpeta).filePath(it.key()));
        EXPECT_EQ(ahora.tipo, it->tipo) << (ahora.tamano < 0 ? "removed" : "another kind of file");
        EXPECT_EQ(ahora.tamano, it->tamano);
        EXPECT_TRUE(ahora.resumen == it->resumen) << "content changed";
    }
    EXPECT_FALSE(m_tuberiaAbierta) << "a named pipe was opened";
}

QStringList DejarSobrantesPropios(const QString& carpeta)
{
    const QDir dir(carpeta);
    const QString vacio = dir.filePath(QStringLiteral("347Mod.mdb.ulmora-temporal-Qq11Ww"));
    const QString sinCabecera = dir.filePath(QStringLiteral("copia_2024-01-31_1200.mdb.ulmora-temporal-Ab12Cd"));
    const QString entero = dir.filePath(QStringLiteral("347Mod.mdb.anterior.ulmora-temporal-XyZ789"));
    escribir(vacio, {});
    // Pages written, the first one not yet: zeros where the header goes.
    {
        EjecutarEnBase(sinCabecera, kTabla);
        QFile f(sinCabecera);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(4096, '\0'));
    }
    escribir(sinCabecera + QStringLiteral("-journal"), QByteArray(4096, '\x01'));
    EjecutarEnBase(entero, "PRAGMA journal_mode = WAL; CREATE TABLE t (x);");
    EjecutarEnBase(entero, "INSERT INTO t VALUES (1)", true);
    EXPECT_TRUE(QFileInfo::exists(entero + QStringLiteral("-wal")));
    return {vacio, sinCabecera, entero};
}

void ComprobarSobrantesQuitados(const QStringList& sobrantes)
{
    for (const QString& s : sobrantes) {
        for (const char* companero : {"", "-journal", "-wal", "-shm"}) {
            const QString ruta = s + QLatin1String(companero);
            EXPECT_FALSE(QFileInfo::exists(ruta) || QFileInfo(ruta).isSymLink()) << ruta.toStdString();
        }
    }
}
