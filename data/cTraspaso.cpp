#include "data/cTraspaso.h"

#include "data/CodigoProvinciaPropia.h"
#include "data/Hooks.h"
#include "data/cConexionDAO.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DatabaseCopy.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/SqliteHandle.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sqlite3.h>

#include <optional>

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cTraspaso, "Tesmarn.cTraspaso");

namespace {

constexpr int kCriticoAceptar = 16; // critical icon, OK button

const QString kCopiaFallidaEs = QString::fromUtf8(
    "Se ha producido un error en la copia de seguridad. La aplicación no puede ser utilizada ya que de lo contrario "
    "podría perderse información");
const QString kCopiaFallidaEu = QString::fromUtf8(
    "Akatsa gertatu da segurtasun kopia egitean. Aplikazioa ezin da erabili, bestela informazioa gal liteke");
const QString kPasoFallidoEs = QString::fromUtf8(
    "Se ha producido un error al crear los nuevos campos de la tabla %1. No se ha cambiado la tabla; se conserva la "
    "copia de seguridad %2");
const QString kPasoFallidoEu = QString::fromUtf8(
    "Akatsa gertatu da %1 taulako eremu berriak sortzean. Taula ez da aldatu; segurtasun kopia gordeta dago: %2");

constexpr int kAvisoAceptar = 48; // exclamation icon, OK button

const QString kRepetidosEs = QString::fromUtf8(
    "La base de datos contiene %1. El programa puede seguir usándola, pero no podrá impedir que se repitan hasta "
    "que se corrija.");
const QString kRepetidosEu = QString::fromUtf8(
    "Datu-baseak %1 ditu. Programak erabiltzen jarrai dezake, baina ezin izango du errepikatzea eragotzi zuzendu "
    "arte.");

// What the working database keeps unique. An older file that already breaks
// a rule keeps its rows; the user is told, and the index waits for a run
// that finds the rows corrected.
struct IndiceUnico
{
    const char* nombre;
    const char* tabla;
    const char* columnas;
    const char* anterior; // the plain index it replaces
    const char* repetidosEs;
    const char* repetidosEu;
};

const IndiceUnico kIndicesUnicos[] = {
    {"TDeclarante_nif_unico", "TDeclarante", "dni_cifd", "TDeclarante_dni_cifd", "varios declarantes con el mismo NIF",
     "NIF bera duten hainbat aitortzaile"},
    {"TDeclaraciones_ejercicio_unico", "TDeclaraciones", "coddecr, ejercicio", "TDeclaraciones_coddecr_ejercicio",
     "más de una declaración de un mismo ejercicio para un declarante",
     "aitortzaile batentzat ekitaldi bereko aitorpen bat baino gehiago"},
};

// The upper-cased names of the columns of `tabla` in `db`; nothing when it
// cannot be read or has no such table.
std::optional<QStringList> ColumnasDe(sqlite3* db, const QString& tabla)
{
    sqlite3_stmt* consulta = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &consulta, nullptr) != SQLITE_OK)
        return std::nullopt;
    const QByteArray nombre = tabla.toUtf8();
    sqlite3_bind_text(consulta, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
    QStringList columnas;
    int paso;
    while ((paso = sqlite3_step(consulta)) == SQLITE_ROW)
        columnas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(consulta, 0))).toUpper();
    sqlite3_finalize(consulta);
    if (paso != SQLITE_DONE || columnas.isEmpty())
        return std::nullopt;
    return columnas;
}

// What lists, drafts and the export read through, in their order: an older
// file gets those it lacks.
struct IndiceLectura
{
    const char* nombre;
    const char* tabla;
    const char* columnas;
};

const IndiceLectura kIndicesLectura[] = {
    {"TArrendamientos_coddeclar", "TArrendamientos", "coddeclar"},
    {"TArrendamientos_coddeclar_razon", "TArrendamientos", "coddeclar, razon, codarr"},
};

bool TieneColumna(dao::Database& db, const QString& tabla, const char* marcador)
{
    for (const dao::ColumnInfo& columna : db.columns(tabla)) {
        if (columna.name.toUpper() == QLatin1String(marcador))
            return true;
    }
    return false;
}

// Text affinity, as SQLite decides it from the declared type.
bool EsTexto(const QString& tipo)
{
    const QString t = tipo.toUpper();
    return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT"));
}

} // namespace

const std::vector<automation::Member<cTraspaso>>& cTraspaso::members()
{
    using Self = cTraspaso;
    static const std::vector<automation::Member<Self>> list{
        {"mdbmod", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.mdbmod = requiredArgument(a, 0).toString(); return Variant(); }},
        {"mdbPath", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.mdbPath = requiredArgument(a, 0).toString(); return Variant(); }},
        {"mdblec", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.mdblec = requiredArgument(a, 0).toString(); return Variant(); }},
        {"Traspaso", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.Traspaso()); }},
    };
    return list;
}

QString cTraspaso::RutaCopia() const
{
    return mdbPath + NombreCopia();
}

void cTraspaso::Abrir()
{
    m_db = dao::Database::open(mdbmod);
}

void cTraspaso::Cerrar()
{
    m_db.close();
}

bool cTraspaso::Traspaso()
{
    if (!QFileInfo(mdbmod).isFile())
        throw dao::fileNotFound(mdbmod);
    // From the check to the end no other copy of the program upgrades the
    // same file: a second one starting meanwhile waits here, then finds
    // nothing left to do instead of the first one's copy half written.
    const dao::FileLock soloUno(mdbmod);
    // The upgrade runs at start-up and after a restore: the file may not be
    // the one a cached handle opened.
    dao::dropIfReplaced(mdbmod);
    Abrir();
    // Checked before anything changes: a foreign file is never half-upgraded.
    for (const char* tabla : {"tOperadores", "TArrendamientos"}) {
        if (!m_db.hasTable(QString::fromLatin1(tabla))) {
            Cerrar();
            throw dao::engineError(dao::ErrorNumber::NoSuchTable,
                                   QStringLiteral("%1 is not a working database: the table %2 is missing.")
                                       .arg(mdbmod, QString::fromLatin1(tabla)));
        }
    }

    struct PasoDef
    {
        const char* tabla;
        const char* marcador;
        void (cTraspaso::*cambios)();
    };
    const PasoDef pasos[] = {
        {"tOperadores", "IMPMET", &cTraspaso::AgregarCamposImpMet},
        {"tOperadores", "EJERIMPMET", &cTraspaso::AgregarCamposEjerImpMet},
        {"tOperadores", "SIGLASPAISINTRA", &cTraspaso::AgregarCamposPaisIntra},
        {"TArrendamientos", "PROVI", &cTraspaso::AgregarCamposProvi},
    };
    // Where this run begins: the steps still to be made.
    m_pendientes.clear();
    for (const PasoDef& paso : pasos) {
        if (!TieneColumna(m_db, QString::fromLatin1(paso.tabla), paso.marcador))
            m_pendientes.append({QString::fromLatin1(paso.tabla), QString::fromLatin1(paso.marcador)});
    }
    bool algunoFallido = false;
    for (const PasoDef& paso : pasos) {
        const Resultado resultado = Paso(QString::fromLatin1(paso.tabla), paso.marcador, paso.cambios);
        if (resultado == Resultado::SinCopia) {
            Cerrar();
            BorrarCopiaSeguridad();
            return true;
        }
        algunoFallido = algunoFallido || resultado == Resultado::Fallido;
    }
    {
        dao::Transaction transaccion(m_db);
        CorregirProvArrendamientos();
        transaccion.commit();
    }
    CrearIndicesUnicos();
    CrearIndicesLectura();
    Cerrar();
    // After a failed step the copy holds the database as it was: kept.
    if (!algunoFallido)
        BorrarCopiaSeguridad();
    return false;
}

cTraspaso::Resultado cTraspaso::Paso(const QString& tabla, const char* marcador, void (cTraspaso::*cambios)())
{
    if (TieneColumna(m_db, tabla, marcador))
        return Resultado::Omitido;
    if (CopiaSeguridad() == Copia::Fallida)
        return Resultado::SinCopia;
    try {
        dao::Transaction transaccion(m_db);
        (this->*cambios)();
        transaccion.commit();
        return Resultado::Hecho;
    } catch (const automation::Error&) {
        const QString texto = EnEuskera() ? kPasoFallidoEu : kPasoFallidoEs;
        showMessage(texto.arg(tabla, RutaCopia()), kCriticoAceptar, QString());
        return Resultado::Fallido;
    }
}

void cTraspaso::AgregarCamposImpMet()
{
    m_db.execute(QStringLiteral("ALTER TABLE tOperadores ADD COLUMN impmet INTEGER DEFAULT 0"));
    m_db.execute(QStringLiteral("ALTER TABLE tOperadores ADD COLUMN impinm INTEGER DEFAULT 0"));
    ReconstruirPaiso(QStringLiteral("tOperadores"));
    m_db.execute(QStringLiteral("UPDATE tOperadores SET impmet = 0, impinm = 0"));
}

void cTraspaso::AgregarCamposEjerImpMet()
{
    for (const char* columna : {"ejerimpmet", "impopet1", "impopet2", "impopet3", "impopet4", "impmobt1", "impmobt2",
                                "impmobt3", "impmobt4"}) {
        m_db.execute(QStringLiteral("ALTER TABLE tOperadores ADD COLUMN %1 INTEGER DEFAULT 0").arg(QLatin1String(columna)));
    }
    m_db.execute(QStringLiteral("UPDATE tOperadores SET ejerimpmet = 0, impopet1 = 0, impopet2 = 0, impopet3 = 0,"
                                " impopet4 = 0, impmobt1 = 0, impmobt2 = 0, impmobt3 = 0, impmobt4 = 0"));
    m_db.execute(QStringLiteral("UPDATE tOperadores SET claverep = 'R' WHERE claverep = 'X'"));
}

void cTraspaso::AgregarCamposPaisIntra()
{
    // SQLite adds a required column only with a default; the rows get the
    // values below at once.
    for (const char* columna : {"siglaspaisintra", "nifpaisintra", "opeivacaja", "opeinvsujpas", "operegposadu"}) {
        m_db.execute(QStringLiteral("ALTER TABLE tOperadores ADD COLUMN %1 TEXT NOT NULL DEFAULT '' COLLATE NOCASE")
                         .arg(QLatin1String(columna)));
    }
    m_db.execute(QStringLiteral("ALTER TABLE tOperadores ADD COLUMN impanudevopecaj INTEGER DEFAULT 0"));
    m_db.execute(QStringLiteral("UPDATE tOperadores SET siglaspaisintra = '', nifpaisintra = '', opeivacaja = ' ',"
                                " opeinvsujpas = ' ', operegposadu = ' ', impanudevopecaj = 0"));
}

void cTraspaso::AgregarCamposProvi()
{
    m_db.execute(QStringLiteral("ALTER TABLE TArrendamientos ADD COLUMN provi INTEGER NOT NULL DEFAULT 0"));
    m_db.execute(QStringLiteral("UPDATE TArrendamientos SET provi = prova"));
    m_db.execute(QStringLiteral("UPDATE TArrendamientos SET provi = ?, prova = 0 WHERE prova = 99"),
                 {Variant(QString::fromLatin1(CodigoProvinciaPropia)).toLong()});
    ReconstruirPaiso(QStringLiteral("TArrendamientos"));
}

void cTraspaso::CrearIndicesUnicos()
{
    // Names of tables, columns and indexes are constants, never input.
    for (const IndiceUnico& indice : kIndicesUnicos) {
        const QString tabla = QString::fromLatin1(indice.tabla);
        if (!m_db.hasTable(tabla)
            || m_db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                           {QString::fromLatin1(indice.nombre)})
                       .toLong()
                   > 0)
            continue;
        const QString columnas = QString::fromLatin1(indice.columnas);
        const bool repetidos =
            m_db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 GROUP BY %2 HAVING count(*) > 1)")
                            .arg(tabla, columnas))
                .toLong()
            > 0;
        if (repetidos) {
            const bool euskera = EnEuskera();
            const QString texto = euskera ? kRepetidosEu.arg(QString::fromUtf8(indice.repetidosEu))
                                          : kRepetidosEs.arg(QString::fromUtf8(indice.repetidosEs));
            showMessage(texto, kAvisoAceptar, QString());
            continue;
        }
        dao::Transaction transaccion(m_db);
        m_db.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                         .arg(QString::fromLatin1(indice.nombre), tabla, columnas));
        m_db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QString::fromLatin1(indice.anterior)));
        transaccion.commit();
    }
}

void cTraspaso::CrearIndicesLectura()
{
    // Names of tables, columns and indexes are constants, never input.
    for (const IndiceLectura& indice : kIndicesLectura) {
        try {
            dao::Transaction transaccion(m_db);
            m_db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                             .arg(QString::fromLatin1(indice.nombre), QString::fromLatin1(indice.tabla),
                                  QString::fromLatin1(indice.columnas)));
            transaccion.commit();
        } catch (const automation::Error&) {
            // Only speed hangs on it (a full disk, say): the data stay as
            // they were, and a later start makes it.
        }
    }
}

void cTraspaso::CorregirProvArrendamientos()
{
    m_db.execute(QStringLiteral("UPDATE TArrendamientos SET prova = 0 WHERE prova = 99"));
}

void cTraspaso::ReconstruirPaiso(const QString& tabla)
{
    // The table name is one of two constants, never input.
    QString tipo;
    bool existe = false;
    for (const dao::ColumnInfo& columna : m_db.columns(tabla)) {
        if (columna.name.toUpper() == QLatin1String("PAISO")) {
            tipo = columna.type;
            existe = true;
        }
    }
    if (!existe)
        return;
    if (EsTexto(tipo)) {
        // Already text: only the old "no country" value 0 becomes a blank.
        m_db.execute(QStringLiteral("UPDATE %1 SET paiso = ' ' WHERE paiso = '0'").arg(tabla));
        return;
    }
    // A numeric country column cannot hold the letter codes: it becomes text
    // of the number's digits, 0 becoming a blank.
    m_db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN temp TEXT COLLATE NOCASE").arg(tabla));
    m_db.execute(QStringLiteral("UPDATE %1 SET temp = CASE"
                                " WHEN typeof(paiso) = 'real' AND paiso = CAST(paiso AS INTEGER)"
                                " THEN CAST(CAST(paiso AS INTEGER) AS TEXT)"
                                " ELSE CAST(paiso AS TEXT) END")
                     .arg(tabla));
    m_db.execute(QStringLiteral("UPDATE %1 SET temp = ' ' WHERE temp = '0'").arg(tabla));
    m_db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN paiso").arg(tabla));
    m_db.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN temp TO paiso").arg(tabla));
}

QString cTraspaso::MarcaDe(const QString& ruta)
{
    // Read through a connection of its own that may write: one that may
    // not leaves its log and shared memory beside the file.
    const dao::SqliteHandle db(ruta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    if (!db.get())
        return QString();
    sqlite3_stmt* consulta = nullptr;
    QString marca;
    if (sqlite3_prepare_v2(db.get(), "SELECT marca FROM tMarcaCopiaSeguridad", -1, &consulta, nullptr) == SQLITE_OK
        && sqlite3_step(consulta) == SQLITE_ROW)
        marca = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(consulta, 0)));
    sqlite3_finalize(consulta);
    return marca;
}

void cTraspaso::Marcar()
{
    // A table of its own, which no other code reads or writes and files of
    // every release take. The copy is the program's own file; the working
    // file takes the same mark in one transaction.
    const QString marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray utf8 = marca.toUtf8();
    {
        const dao::SqliteHandle copia(RutaCopia(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
        sqlite3_stmt* insertar = nullptr;
        const bool hecho =
            copia.get()
            && sqlite3_exec(copia.get(),
                            "BEGIN; CREATE TABLE IF NOT EXISTS tMarcaCopiaSeguridad (marca TEXT NOT NULL);"
                            "DELETE FROM tMarcaCopiaSeguridad;",
                            nullptr, nullptr, nullptr)
                   == SQLITE_OK
            && sqlite3_prepare_v2(copia.get(), "INSERT INTO tMarcaCopiaSeguridad (marca) VALUES (?)", -1, &insertar,
                                  nullptr)
                   == SQLITE_OK
            && sqlite3_bind_text(insertar, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK
            && sqlite3_step(insertar) == SQLITE_DONE;
        sqlite3_finalize(insertar);
        if (copia.get())
            sqlite3_exec(copia.get(), hecho ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        if (!hecho)
            return;
    }
    try {
        dao::Transaction transaccion(m_db);
        m_db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tMarcaCopiaSeguridad (marca TEXT NOT NULL)"));
        m_db.execute(QStringLiteral("DELETE FROM tMarcaCopiaSeguridad"));
        m_db.execute(QStringLiteral("INSERT INTO tMarcaCopiaSeguridad (marca) VALUES (?)"), {Variant(marca)});
        transaccion.commit();
    } catch (const automation::Error&) {
        // Unmarked, the copy serves no later run: it is set aside then.
    }
}

bool cTraspaso::SirveLaCopia() const
{
    // A copy of another file (put in place by hand or restored from another
    // backup), or one made before copies were marked, is no copy of this
    // one, whatever steps it lacks.
    const QString marca = MarcaDe(mdbmod);
    if (marca.isEmpty() || MarcaDe(RutaCopia()) != marca)
        return false;
    const dao::SqliteHandle copia(RutaCopia(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    if (!copia.get())
        return false;
    for (const auto& [tabla, marcador] : m_pendientes) {
        const std::optional<QStringList> columnas = ColumnasDe(copia.get(), tabla);
        if (!columnas || columnas->contains(marcador))
            return false;
    }
    return true;
}

cTraspaso::Copia cTraspaso::CopiaSeguridad()
{
    if (m_copiaHecha && QFileInfo::exists(RutaCopia()))
        return Copia::YaExistia;
    if (QFileInfo::exists(RutaCopia())) {
        // A copy left by an earlier run whose steps failed is the file
        // before the first try: while the same steps keep failing, it
        // serves every later run as its own, instead of one more copy of the
        // whole data at every start.
        if (SirveLaCopia()) {
            m_copiaHecha = true;
            return Copia::YaExistia;
        }
        // A copy of another state (another file, restored or put in place
        // since) is kept aside under its date, its journal and log with it.
        const QString fecha = QFileInfo(RutaCopia()).lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString apartada = mdbPath + QStringLiteral("CopSeg347Mod-%1.mdb").arg(fecha);
        for (int n = 2; QFileInfo::exists(apartada); ++n)
            apartada = mdbPath + QStringLiteral("CopSeg347Mod-%1-%2.mdb").arg(fecha).arg(n);
        if (!QFile::rename(RutaCopia(), apartada)) {
            showMessage(EnEuskera() ? kCopiaFallidaEu : kCopiaFallidaEs, kCriticoAceptar, QString());
            return Copia::Fallida;
        }
        for (const char* companero : {"-journal", "-wal"})
            QFile::rename(RutaCopia() + QLatin1String(companero), apartada + QLatin1String(companero));
    }
    // Copied through SQLite by a connection of its own: the file is never
    // opened beside it (closing such a descriptor would drop the program's
    // locks on it), and the copy holds what another copy of the program
    // still keeps in its log.
    QString problema;
    if (!dao::copyDatabase(mdbmod, RutaCopia(), &problema)) {
        showMessage(EnEuskera() ? kCopiaFallidaEu : kCopiaFallidaEs, kCriticoAceptar, QString());
        return Copia::Fallida;
    }
    // The same mark in the copy and the file: a later run tells by it that
    // the copy is of this very file.
    Marcar();
    m_copiaHecha = true;
    return Copia::Hecha;
}

void cTraspaso::BorrarCopiaSeguridad()
{
    if (!m_copiaHecha)
        return;
    QFile copia(RutaCopia());
    copia.setPermissions(copia.permissions() | QFileDevice::WriteOwner);
    if (copia.remove())
        dao::removeDatabaseCompanions(RutaCopia());
}

bool cTraspaso::EnEuskera()
{
    try {
        if (!m_db.isOpen() || !m_db.hasTable(QStringLiteral("tGeneral")))
            return false;
        const Variant idioma = m_db.scalar(QStringLiteral("SELECT Idioma FROM tGeneral"));
        return !idioma.isEmpty() && !idioma.isNull() && idioma.toString().trimmed().toUpper() == QLatin1String("E");
    } catch (const automation::Error&) {
        return false;
    }
}

} // namespace tesmarn
