// How long the declarant list and the declarations screen take to show
// their rows: the list with up to 10,000 declarants, the declarations of one
// declarant with up to 22 declarations of 5,000 parties each. Each screen is
// built, filled and shown offscreen; the figures should grow with the rows.
#include "Almacen.h"

#include "declarants/frmDeclaraciones_347.h"
#include "declarants/frmListaDeclarantes_347.h"
#include "kit/Globales.h"
#include "platform/dao/Connection.h"
#include "platform/ui/ListView.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace ulmora;

namespace {

// Fills a temporary copy of the databases in growing steps and times the two screens on it after
// each step. The insert helpers write through SQLite directly, each on its own connection and in
// one transaction, and close it before a screen is opened. The template mostrar then builds a
// screen, shows it and counts its rows; main calls it twice per size and prints the second time.
// The screens find their data through shared state, so the database paths, and for the
// declarations screen the current declarant, are set first. A failed statement run through
// ejecutar is printed and answered with false.
bool ejecutar(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "sqlite error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

// Adds declarants numbered from `desde` up to `hasta` (excluded).
void insertarDeclarantes(const QString& base, int desde, int hasta)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(base).constData(), &db);
    // A single transaction for the whole batch, because a commit per row would make the filling
    // far slower.
    ejecutar(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO TDeclarante (dni_cifd, nombred, viad, cod, codpostald, numerod, prefijod, "
                       "prefijopd) VALUES (?, ?, 'CL', 48, 1, 0, 0, 0)",
                       -1, &st, nullptr);
    // The statement is prepared once and reset after each row; both parameters are bound again
    // each time, since a reset keeps the old bindings.
    for (int i = desde; i < hasta; ++i) {
        const QByteArray nif = QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0')).toUtf8();
        const QByteArray nombre = QStringLiteral("DECLARANTE %1").arg(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on the local byte array.
        sqlite3_bind_text(st, 1, nif.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, nombre.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ejecutar(db, "COMMIT");
    sqlite3_close(db);
}

// Adds declarations of `declarante` for the years from `desde` on, with
// `partes` parties each.
void declaraciones(const QString& base, int declarante, int desde, int hasta, int partes)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(base).constData(), &db);
    ejecutar(db, "BEGIN");
    sqlite3_stmt* dec = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, 'E')", -1, &dec,
                       nullptr);
    sqlite3_stmt* ope = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tOperadores (coddeclar, provo, nifo, razon, claveopo, importe, siglaspaisintra, "
                       "nifpaisintra, opeivacaja, opeinvsujpas, operegposadu) "
                       "VALUES (?, 48, ?, 'PARTE', 'B', 100000, ' ', ' ', ' ', ' ', ' ')",
                       -1, &ope, nullptr);
    for (int ejercicio = desde; ejercicio < hasta; ++ejercicio) {
        sqlite3_bind_int(dec, 1, declarante);
        sqlite3_bind_int(dec, 2, ejercicio);
        sqlite3_step(dec);
        sqlite3_reset(dec);
        // The key must be read here, before the parties go in, because each of their inserts
        // changes the last row id.
        const sqlite3_int64 clave = sqlite3_last_insert_rowid(db);
        for (int p = 0; p < partes; ++p) {
            // The numbering restarts in each declaration, so the same NIFs, from 00000000P on,
            // recur from year to year.
            const QByteArray nif = QStringLiteral("%1P").arg(p, 8, 10, QLatin1Char('0')).toUtf8();
            sqlite3_bind_int64(ope, 1, clave);
            sqlite3_bind_text(ope, 2, nif.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(ope) != SQLITE_DONE)
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            sqlite3_reset(ope);
        }
    }
    // Both statements are finalized before the close, since sqlite3_close refuses to close a
    // connection that still has open statements.
    sqlite3_finalize(dec);
    sqlite3_finalize(ope);
    ejecutar(db, "COMMIT");
    sqlite3_close(db);
}

// The clock covers construction, showing and the pending events; counting the rows and deleting
// the screen come after it is read. `partes` stays 0 for the declarant list.
template <typename Pantalla>
double mostrar(int& filas, int& partes)
{
    partes = 0;
    QElapsedTimer reloj;
    reloj.start();
    auto* p = new Pantalla;
    p->show();
    // Handles the events that showing the window has queued, so their work falls inside the
    // measured time.
    QCoreApplication::processEvents();
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    // Chosen at compile time: the branch not taken is not instantiated, so a screen type needs
    // only the list it really has.
    if constexpr (std::is_same_v<Pantalla, frmListaDeclarantes_347>)
        filas = p->lsvDeclarantes->topLevelItemCount();
    else
        filas = p->lsvDeclaraciones->topLevelItemCount();
    // Adds up the fourth column of each row, index 3, as the number of parties; text that is not a
    // number counts as 0.
    if constexpr (std::is_same_v<Pantalla, frmDeclaraciones_347>)
        for (int i = 0; i < p->lsvDeclaraciones->topLevelItemCount(); ++i)
            partes += p->lsvDeclaraciones->topLevelItem(i)->text(3).toInt();
    delete p;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is built, which is when Qt picks its platform; a value already
    // set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir carpeta;
    RutaMdbMod = carpeta.filePath(QStringLiteral("347Mod.mdb"));
    RutaMdbLec = carpeta.filePath(QStringLiteral("347Lec.mdb"));
    if (!CopiarBases(RutaMdbMod, RutaMdbLec))
        return 1;

    std::printf("declarant list (frmListaDeclarantes_347)\n");
    int hechos = 0;
    // The totals are cumulative: the three passes add numbers 0 to 2,499, 2,500 to 4,999 and 5,000
    // to 9,999.
    for (int total : {2500, 5000, 10000}) {
        insertarDeclarantes(RutaMdbMod, hechos, total);
        hechos = total;
        int filas = 0, partes = 0;
        mostrar<frmListaDeclarantes_347>(filas, partes); // warm-up: library loaded, caches filled
        const double ms = mostrar<frmListaDeclarantes_347>(filas, partes);
        std::printf("  %6d declarants: %8.1f ms  (%.2f us per row)\n", filas, ms, ms * 1000.0 / filas);
    }

    std::printf("declarations screen (frmDeclaraciones_347), 5,000 parties per declaration\n");
    auto& d = cDeclarante::instancia();
    // The same declarant number that is passed to the helper declaraciones below.
    d.CODDEC = 1;
    d.Modo = 1;
    d.InicializaDatos();
    cListaDeclaraciones::instancia().Modo = 1;
    int anos = 0;
    for (int total : {11, 22}) {
        // The first pass adds the years 1996 to 2006 and the second 2007 to 2017, which makes 22
        // declarations and 110,000 parties in the end.
        declaraciones(RutaMdbMod, 1, 1996 + anos, 1996 + total, 5000);
        anos = total;
        int filas = 0, partes = 0;
        mostrar<frmDeclaraciones_347>(filas, partes);
        const double ms = mostrar<frmDeclaraciones_347>(filas, partes);
        std::printf("  %6d declarations (%d parties): %8.1f ms\n", filas, partes, ms);
    }
    // Done before the return, because the temporary folder is removed when `carpeta` is destroyed.
    dao::closeCachedHandles();
    return 0;
}
