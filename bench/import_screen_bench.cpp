// Submission-file import through the import screen, driven as the user does
// it (the screen shown, its counters and bars updated, Importar pressed), with
// the wait cursor the program lends the library, on a real display when there
// is one (DISPLAY set, e.g. under Xvfb; offscreen otherwise): against the
// library-only loop on the same file and against a raw SQLite loop doing only
// the duplicate query and the insert of each party, one transaction per row,
// in the same run (the goal: the screen at 0.4 of the raw loop or more); then
// the time a Cancelar takes to stop a run, and the memory before and after;
// last, a file without any line end, run whole and cancelled.
//
//   bench_import_screen_bench [partes] [megas sin fin de linea]
//   (defaults: 100000 and 200)
#include "BucleSqlite.h"
#include "ImportadorLineas.h"
#include "Medidas.h"
#include "tests/support/LineasSoporte.h"

#include "exchange/cImportacion.h"
#include "exchange/frmImpSoporte_347.h"
#include "kit/Automatizacion.h"
#include "kit/Globales.h"
#include "state/cSelFichero.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Connection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fstream>

using namespace ulmora;

namespace {

long memoriaActualKb()
{
    std::ifstream f("/proc/self/statm");
    long paginas = 0, residentes = 0;
    f >> paginas >> residentes;
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// A fresh copy of the databases in `dir`, made the program's.
void basesNuevas(const QTemporaryDir& dir, const QString& nombre)
{
    dao::closeCachedHandles();
    const QString tablas = automation::programFolder() + QStringLiteral("/Tablas/");
    const QString destino = dir.filePath(nombre) + QLatin1Char('/');
    QDir().mkpath(destino);
    for (const char* db : {"347Mod.mdb", "347Lec.mdb"})
        QFile::copy(tablas + QLatin1String(db), destino + QLatin1String(db));
    RutaMdbMod = destino + QStringLiteral("347Mod.mdb");
    RutaMdbLec = destino + QStringLiteral("347Lec.mdb");
}

double soloBiblioteca(const QString& fichero)
{
    QFile f(fichero);
    f.open(QIODevice::ReadOnly);
    ImportadorLineas importador(RutaMdbMod, RutaMdbLec, fichero);
    QElapsedTimer reloj;
    reloj.start();
    int n = 0;
    while (!f.atEnd()) {
        importador.importar(QString::fromLatin1(f.readLine()).chopped(2));
        ++n;
    }
    return n / (reloj.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int partes = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 100000;
    // The wait cursor and the message box, lent to the library as at start-up.
    InstalarGanchosBiblioteca();
    std::printf("display: %s%s\n", qPrintable(QGuiApplication::platformName()),
                QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qPrintable(QStringLiteral(" ") + qEnvironmentVariable("DISPLAY"))
                    : "");

    QTemporaryDir dir;
    RutaTelematica = dir.filePath(QStringLiteral("telematica"));
    QDir().mkpath(RutaTelematica);
    const QString fichero = RutaTelematica + QStringLiteral("/347_Telematica.txt");
    {
        QFile f(fichero);
        f.open(QIODevice::WriteOnly);
        f.write(lineas::declarante().toLatin1() + "\r\n");
        for (int i = 0; i < partes; ++i)
            f.write(lineas::declarado(i).toLatin1() + "\r\n");
    }
    const int lineas = partes + 1;

    basesNuevas(dir, QStringLiteral("biblioteca"));
    const double tasaBiblioteca = soloBiblioteca(fichero);
    std::printf("library only : %7d lines  %8.0f lines/s\n", lineas, tasaBiblioteca);
    std::fflush(stdout);
    const MedidaBucle crudo = BucleSqlite(partes);
    const double tasaCruda = crudo.filas / crudo.segundos;
    std::printf("raw SQLite   : %7d rows   %8.0f rows/s   (duplicate query + insert, one transaction per row)\n",
                crudo.filas, tasaCruda);
    std::fflush(stdout);

    basesNuevas(dir, QStringLiteral("pantalla"));
    cSelFichero::instancia().RutaPorDefecto = fichero;
    const long memoriaAntes = memoriaActualKb();
    double tasaPantalla = 0;
    {
        frmImpSoporte_347 pantalla;
        pantalla.show();
        QCoreApplication::processEvents();
        QElapsedTimer reloj;
        reloj.start();
        pantalla.cmdImportar->click();
        const double segundos = reloj.elapsed() / 1000.0;
        tasaPantalla = lineas / segundos;
        std::printf("import screen: %7d lines  %8.0f lines/s  (%.0f%% of the library-only rate)  imported %s\n",
                    lineas, tasaPantalla, 100.0 * tasaPantalla / tasaBiblioteca,
                    qPrintable(pantalla.findChild<QLabel*>(QStringLiteral("labelOpeNoImp"))->text()));
        std::printf("import screen / raw SQLite loop: %.2f (goal: 0.40 or more)\n", tasaPantalla / tasaCruda);
    }
    const long memoriaDespues = memoriaActualKb();
    std::printf("memory: %ld KB before the screen run, %ld KB after, peak %ld KB\n", memoriaAntes, memoriaDespues,
                picoMemoriaKb());
    std::fflush(stdout);

    // Cancelar one second into a run: how long until the run has stopped.
    basesNuevas(dir, QStringLiteral("cancelar"));
    {
        frmImpSoporte_347 pantalla;
        pantalla.show();
        QCoreApplication::processEvents();
        QElapsedTimer reloj;
        qint64 pulsado = -1;
        QTimer::singleShot(1000, &pantalla, [&] {
            pulsado = reloj.elapsed();
            pantalla.cmdCerrar->click();
        });
        reloj.start();
        pantalla.cmdImportar->click();
        const qint64 parado = reloj.elapsed();
        std::printf("cancel: pressed at %lld ms, run stopped %lld ms later after %s lines\n",
                    static_cast<long long>(pulsado), static_cast<long long>(parado - pulsado),
                    qPrintable(pantalla.findChild<QLabel*>(QStringLiteral("labelNoTotal"))->text()));
    }

    // A file without line ends: one faulty line, read in time linear in its
    // size; Cancelar 100 ms into the run.
    const int megas = app.arguments().size() > 2 ? app.arguments().at(2).toInt() : 200;
    if (megas <= 0) {
        QFile::remove(fichero);
        dao::closeCachedHandles();
        return 0;
    }
    {
        QFile f(fichero);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray trozo(1024 * 1024, 'X');
        for (int i = 0; i < megas; ++i)
            f.write(trozo);
    }
    for (const bool cancelar : {false, true}) {
        basesNuevas(dir, cancelar ? QStringLiteral("sin-fin-cancelar") : QStringLiteral("sin-fin"));
        frmImpSoporte_347 pantalla;
        pantalla.show();
        QCoreApplication::processEvents();
        QElapsedTimer reloj;
        qint64 pulsado = -1;
        if (cancelar)
            QTimer::singleShot(100, &pantalla, [&] {
                pulsado = reloj.elapsed();
                pantalla.cmdCerrar->click();
            });
        reloj.start();
        pantalla.cmdImportar->click();
        const qint64 total = reloj.elapsed();
        if (cancelar)
            std::printf("no line end, %d MB: cancel pressed at %lld ms, run stopped %lld ms later\n", megas,
                        static_cast<long long>(pulsado), static_cast<long long>(total - pulsado));
        else
            std::printf("no line end, %d MB: %lld ms (%.0f MB/s), %s line(s), peak memory %ld KB\n", megas,
                        static_cast<long long>(total), megas / (total / 1000.0),
                        qPrintable(pantalla.findChild<QLabel*>(QStringLiteral("labelNoTotal"))->text()),
                        picoMemoriaKb());
        std::fflush(stdout);
    }
    QFile::remove(fichero);
    dao::closeCachedHandles();
    return 0;
}
