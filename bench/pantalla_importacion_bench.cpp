// Submission-file import through the import screen, driven as the user does
// it (the screen shown, its counters and bars updated, Importar pressed),
// against the library-only loop on the same file in the same run; then the
// time a Cancelar takes to stop a run, and the memory before and after.
//
//   bench_pantalla_importacion_bench [partes]     (default: 100000)
#include "exchange/cImportacion.h"
#include "exchange/cSelFichero.h"
#include "exchange/frmImpSoporte_347.h"
#include "kit/Globales.h"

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

#include <sys/resource.h>

#include <cstdio>
#include <fstream>

using automation::Variant;
using namespace ulmora;

namespace {

// The number is padded to eight digits and its remainder by 23 picks the letter: 87654321 leaves
// 10, which gives 87654321X.
QString dni(int numero)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return QString::number(numero).rightJustified(8, QLatin1Char('0')) + QLatin1Char(letras[numero % 23]);
}

// Columns count from 1, so {71, "48"} lands on indices 70 and 71. Each text overwrites as many
// characters as it has, which keeps the length at 500 as long as no field runs past the end.
QString columnas(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(500, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

// Always 16 characters for amounts of up to 15 digits: a blank, then the cents padded with zeros.
QString importe(qint64 centimos)
{
    return QLatin1Char(' ') + QString::number(centimos).rightJustified(15, QLatin1Char('0'));
}

// Both the NIF and the amount follow `i`, so no two lines are alike: i = 5 gives number 10000005
// and 100005 cents. The first field fills columns 1 to 29 exactly, up against the name at 30.
QString lineaDeclarado(int i)
{
    const qint64 cantidad = 100000 + i;
    QString l = columnas({{1, QStringLiteral("2347201548") + dni(87654321) + QStringLiteral("A") + dni(10000000 + i)},
                          {30, QStringLiteral("PROVEEDOR %1").arg(i)},
                          {71, QStringLiteral("48")},
                          {76, importe(cantidad)},
                          {94, QString(15, QLatin1Char('0'))},
                          {109, importe(0)},
                          {125, QStringLiteral("0000")},
                          {129, importe(cantidad)},
                          {277, importe(0)}});
    // Seven zero amounts side by side, from column 145 to 256; the step is the width that
    // importe() returns.
    for (int c = 145; c <= 241; c += 16)
        l.replace(c - 1, 16, importe(0));
    return l;
}

// The second figure of statm counts resident pages, so with 4096-byte pages it is multiplied by 4.
// If the file cannot be read the result is 0.
long memoriaActualKb()
{
    std::ifstream f("/proc/self/statm");
    long paginas = 0, residentes = 0;
    f >> paginas >> residentes;
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak covers the whole life of the process, the library-only loop included, and never goes
// down.
long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// A fresh copy of the databases in `dir`, made the program's.
void basesNuevas(const QTemporaryDir& dir, const QString& nombre)
{
    dao::closeCachedHandles();
    const QString tablas = automation::programFolder() + QStringLiteral("/Tablas/");
    // `nombre` must differ between runs: QFile::copy does not overwrite, so a reused folder would
    // keep the earlier run's data.
    const QString destino = dir.filePath(nombre) + QLatin1Char('/');
    QDir().mkpath(destino);
    for (const char* db : {"347Mod.mdb", "347Lec.mdb"})
        QFile::copy(tablas + QLatin1String(db), destino + QLatin1String(db));
    RutaMdbMod = destino + QStringLiteral("347Mod.mdb");
    RutaMdbLec = destino + QStringLiteral("347Lec.mdb");
}

// Lines per second. A new object takes each line, so the four values that pass from one line to
// the next live in locals, put before the call and read back after it. Needs basesNuevas() first,
// for the paths.
double soloBiblioteca(const QString& fichero)
{
    QFile f(fichero);
    f.open(QIODevice::ReadOnly);
    QString declaracion = QStringLiteral("0");
    quint8 resultado = 0;
    bool convertir = false, rechazar = false;
    QElapsedTimer reloj;
    reloj.start();
    int n = 0;
    while (!f.atEnd()) {
        // Drops the "\r\n" that main writes; a line without it would lose its last two characters.
        const QString linea = QString::fromLatin1(f.readLine()).chopped(2);
        automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cImpExp"));
        o.put(QStringLiteral("mdbmod"), RutaMdbMod);
        o.put(QStringLiteral("mdblec"), RutaMdbLec);
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), declaracion);
        o.put(QStringLiteral("Resultado"), Variant::fromByte(resultado));
        o.put(QStringLiteral("Convertir"), convertir);
        o.put(QStringLiteral("RechazarDeclaracion"), rechazar);
        automation::Arguments args{Variant(linea), Variant(), Variant(false), Variant(fichero)};
        o.call(QStringLiteral("importSpte"), args);
        declaracion = o.get(QStringLiteral("Declaracion")).toString();
        resultado = o.get(QStringLiteral("Resultado")).toByte();
        convertir = o.get(QStringLiteral("Convertir")).toBool();
        rechazar = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
        ++n;
    }
    return n / (reloj.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed; a value already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int partes = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 100000;

    QTemporaryDir dir;
    RutaTelematica = dir.filePath(QStringLiteral("telematica"));
    QDir().mkpath(RutaTelematica);
    const QString fichero = RutaTelematica + QStringLiteral("/347_Telematica.txt");
    {
        // The block closes the file, so everything is on disk before the first run reads it.
        QFile f(fichero);
        f.open(QIODevice::WriteOnly);
        // The header carries the same NIF and the same digits from column 2 on as each line of
        // lineaDeclarado().
        f.write(columnas({{1, QStringLiteral("1347201548") + dni(87654321)}, {20, QStringLiteral("EMPRESA DE PRUEBA")}})
                    .toLatin1()
                + "\r\n");
        for (int i = 0; i < partes; ++i)
            f.write(lineaDeclarado(i).toLatin1() + "\r\n");
    }
    // The header counts too, as it does in soloBiblioteca(), so the two rates compare.
    const int lineas = partes + 1;

    basesNuevas(dir, QStringLiteral("biblioteca"));
    const double tasaBiblioteca = soloBiblioteca(fichero);
    std::printf("library only : %7d lines  %8.0f lines/s\n", lineas, tasaBiblioteca);
    std::fflush(stdout);

    basesNuevas(dir, QStringLiteral("pantalla"));
    cSelFichero::instancia().RutaPorDefecto = fichero;
    const long memoriaAntes = memoriaActualKb();
    double tasaPantalla = 0;
    {
        frmImpSoporte_347 pantalla;
        pantalla.show();
        // Showing and first painting are done before the clock starts.
        QCoreApplication::processEvents();
        QElapsedTimer reloj;
        reloj.start();
        // The figure relies on click() returning only when the import is over.
        pantalla.cmdImportar->click();
        const double segundos = reloj.elapsed() / 1000.0;
        tasaPantalla = lineas / segundos;
        std::printf("import screen: %7d lines  %8.0f lines/s  (%.0f%% of the library-only rate)  imported %s\n",
                    lineas, tasaPantalla, 100.0 * tasaPantalla / tasaBiblioteca,
                    qPrintable(pantalla.findChild<QLabel*>(QStringLiteral("labelOpeNoImp"))->text()));
    }
    // Read once the block has destroyed the screen.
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
        // Stays -1 if the import ends before the timer fires: a run over at 600 ms would print -1
        // and 601, so the file must last more than a second.
        qint64 pulsado = -1;
        // Fires only if the import lets events through while it runs. With the screen as context,
        // the call is dropped if the screen goes first.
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
    // Before `dir` goes out of scope and deletes the copies.
    dao::closeCachedHandles();
    return 0;
}
