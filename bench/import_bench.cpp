// Import benchmark: a generated 2015 submission file of one declarant and N
// declared parties imported line by line through the library, as the
// program does (one cImpExp per line, the state carried between lines), each
// line validated, duplicate test included, and stored in its own transaction.
//
//   bench_import_bench [N ...]     (default: 10000 100000)
#include "platform/automation/CreateObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

using automation::Variant;

namespace {

QString dni(int numero)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return QString::number(numero).rightJustified(8, QLatin1Char('0')) + QLatin1Char(letras[numero % 23]);
}

QString columnas(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(500, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

QString importe(qint64 centimos)
{
    return QLatin1Char(' ') + QString::number(centimos).rightJustified(15, QLatin1Char('0'));
}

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
    for (int c = 145; c <= 241; c += 16)
        l.replace(c - 1, 16, importe(0));
    return l;
}

long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

struct Medida
{
    int lineas;
    double segundos;
    int rechazadas;
};

Medida importar(int partes)
{
    QTemporaryDir dir;
    const QString tablas = automation::programFolder() + QStringLiteral("/Tablas/");
    for (const char* nombre : {"347Mod.mdb", "347Lec.mdb"})
        QFile::copy(tablas + QLatin1String(nombre), dir.filePath(QLatin1String(nombre)));
    const QString mod = dir.filePath(QStringLiteral("347Mod.mdb"));
    const QString lec = dir.filePath(QStringLiteral("347Lec.mdb"));

    QString declaracion = QStringLiteral("0");
    quint8 resultado = 0;
    bool convertir = false;
    bool rechazar = false;
    int rechazadas = 0;

    QElapsedTimer reloj;
    reloj.start();
    for (int i = -1; i < partes; ++i) {
        // Lines are made as they are read, so the file is never held whole.
        const QString linea = i < 0 ? columnas({{1, QStringLiteral("1347201548") + dni(87654321)},
                                                {20, QStringLiteral("EMPRESA DE PRUEBA")}})
                                    : lineaDeclarado(i);
        automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cImpExp"));
        o.put(QStringLiteral("mdbmod"), mod);
        o.put(QStringLiteral("mdblec"), lec);
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), declaracion);
        o.put(QStringLiteral("Resultado"), Variant::fromByte(resultado));
        o.put(QStringLiteral("Convertir"), convertir);
        o.put(QStringLiteral("RechazarDeclaracion"), rechazar);
        automation::Arguments args{Variant(linea), Variant(), Variant(false), Variant(QStringLiteral("bench.txt"))};
        o.call(QStringLiteral("importSpte"), args);
        declaracion = o.get(QStringLiteral("Declaracion")).toString();
        resultado = o.get(QStringLiteral("Resultado")).toByte();
        convertir = o.get(QStringLiteral("Convertir")).toBool();
        rechazar = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
        if (resultado != 0)
            ++rechazadas;
    }
    return {partes + 1, reloj.elapsed() / 1000.0, rechazadas};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> tamanos;
    for (const QString& a : app.arguments().mid(1))
        tamanos.push_back(a.toInt());
    if (tamanos.empty())
        tamanos = {10000, 100000};

    std::vector<Medida> medidas;
    for (int n : tamanos) {
        const Medida m = importar(n);
        medidas.push_back(m);
        std::printf("%7d lines  %8.2f s  %9.0f lines/s  rejected %d  peak memory %ld KB\n", m.lineas, m.segundos,
                    m.lineas / m.segundos, m.rechazadas, picoMemoriaKb());
        std::fflush(stdout);
    }
    if (medidas.size() >= 2)
        std::printf("time for %d lines / time for %d lines: %.2f (x%.0f lines)\n", medidas.back().lineas,
                    medidas.front().lineas, medidas.back().segundos / medidas.front().segundos,
                    double(medidas.back().lineas) / medidas.front().lineas);
    return 0;
}
