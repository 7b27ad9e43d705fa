// Writes the submission-file records of one declarant with 100,000 declared
// parties and 1,000 leases (2015 layout) through the export facade, as the
// program calls it, to a file; prints records per second, peak memory, and
// the ratio of a raw read plus buffered write of the same rows (the bare
// cost of the data) to the export's time: 1 would be no work of its own.
#include "Medidas.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Database.h"
#include "platform/text/Windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <string>

using automation::Variant;

namespace {

// Processor seconds of this process: on a shared machine the figure that
// other work does not inflate.
double cpuSegundos()
{
    // The clock adds up the processor time of all the threads in the process, so only the
    // difference between two readings is of use.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One measurement in seconds, by elapsed time and by processor time, so that the export and the
// raw loop can be compared both ways.
struct Tiempo
{
    double pared;
    double cpu;
};

constexpr int Declarados = 100000;
constexpr int Arrendamientos = 1000;
constexpr qint32 Ejercicio = 2015;

// Fills the database at `ruta` with one declarant, its 2015 declaration, the parties and the
// leases, all in one transaction, and answers the declarant's key, by which both the export and
// the raw read select their rows.
qint32 llenar(const QString& ruta)
{
    dao::Database db = dao::Database::open(ruta);
    dao::Transaction t(db);
    db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred, viad, domiciliod, numerod, cod, codpostald, "
                              "municipiod, prefijod, telefonod) VALUES ('B12345678', 'EMPRESA DE PRUEBA SA', 'CL', "
                              "'MAYOR', 1, 48, 5, 'BILBAO', 94, '4123456')"));
    // Taken right after its own insert, since the declaration inserted next gets a key of its own.
    const qint32 dte = qint32(db.lastInsertId());
    db.execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, 'E')"),
               {dte, Ejercicio});
    const qint32 dcion = qint32(db.lastInsertId());
    const char* claves = "ABCDEFG";
    for (int i = 0; i < Declarados; ++i) {
        // One party in seven has a negative amount: i = 0 gives -300000 and i = 1 gives 300001.
        // The key letter also follows i % 7, so the negative ones are exactly those with key A.
        const qint32 importe = (i % 7 == 0 ? -1 : 1) * (300000 + i);
        // The last four amounts are the quarters. Integer division drops the remainder, so the
        // fourth takes what is left and the sum stays exact: 300001 becomes three times 75000 and
        // one 75001.
        db.execute(QStringLiteral("INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, "
                                  "impmet, impinm, claverep, opeseg, opearr, ejerimpmet, impopet1, impopet2, impopet3, "
                                  "impopet4, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, "
                                  "impanudevopecaj) VALUES (?, 48, ' ', ?, ?, ?, ?, 0, 0, ' ', ' ', ' ', 0, ?, ?, ?, ?, "
                                  "' ', ' ', ' ', ' ', ' ', 0)"),
                   {dcion, QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0')),
                    QStringLiteral("CLIENTE NUMERO %1").arg(i), QString(QLatin1Char(claves[i % 7])), importe,
                    importe / 4, importe / 4, importe / 4, importe - 3 * (importe / 4)});
    }
    for (int i = 0; i < Arrendamientos; ++i) {
        db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, prova, provi, paiso, nifa, razon, importe, "
                                  "municipioa, refcat, viaa, domicilioa, numeroa, escaleraa, pisoa, puertaa) VALUES "
                                  "(?, 48, 48, ' ', ?, 'ARRENDATARIO', ?, 'BILBAO', '1234567AB1234C0001XY', 'CL', "
                                  "'GRAN VIA', ?, ' ', '1', 'A')"),
                   {dcion, QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0')), 120000 + i, i % 200});
    }
    // Committed before the key is answered, because the export is given only the path of the file
    // and must find the rows there.
    t.commit();
    return dte;
}

// The program's side: each line in Windows-1252 with CR LF, encoded straight
// into one reused block that goes to the file every 64 KB.
class Salida
{
public:
    // Keeps a reference and does not own the file, which must be open for writing and outlive this
    // object.
    explicit Salida(QFile& fichero) : m_fichero(fichero) {}

    // Appends one line to the block and writes the block out once it has reached its limit. A
    // character that cannot be encoded throws.
    void Linea(const QString& linea)
    {
        const qsizetype inicio = m_bloque.size();
        // Windows-1252 takes one byte per character, so the room needed is the line's length plus
        // two for CR LF.
        m_bloque.resize(inicio + linea.size() + 2);
        // Taken after the resize, which may move the block to other memory.
        char* destino = m_bloque.data() + inicio;
        if (!text::encodeWindows1252(QStringView(linea), destino))
            throw std::runtime_error("character outside Windows-1252");
        destino[linea.size()] = '\r';
        destino[linea.size() + 1] = '\n';
        // Tested after a whole line, so the block can pass the limit by part of a line but a line
        // is never split between two writes. With 500-character lines, 502 bytes each, it goes out
        // after 131 lines, at 65,762 bytes.
        if (m_bloque.size() >= Bloque)
            Vaciar();
    }

    // Must also be called once after the last line, as the block is then usually only partly full
    // and nothing else writes the rest. A short write counts as a failure.
    void Vaciar()
    {
        if (m_fichero.write(m_bloque) != m_bloque.size())
            throw std::runtime_error("cannot write the output file");
        // Resized to zero instead of cleared, so that the memory already allocated serves the next
        // block.
        m_bloque.resize(0);
    }

private:
    static constexpr qsizetype Bloque = 64 * 1024;
    QFile& m_fichero;
    QByteArray m_bloque;
};

// The same rows read straight from SQLite and written as they come, each
// column's text after the other, through one buffered file: what any export
// of them costs at the least. Answers the seconds taken.
Tiempo lecturaCruda(const QString& ruta, qint32 dte, const QString& salida)
{
    // Opened before the clock starts, so the raw figure covers reading and writing only.
    dao::Database db = dao::Database::open(ruta);
    QElapsedTimer reloj;
    reloj.start();
    const double cpu = cpuSegundos();
    std::FILE* f = std::fopen(salida.toLocal8Bit().constData(), "wb");
    if (!f)
        throw std::runtime_error("cannot create the raw output file");
    static char buffer[1 << 16];
    // The buffer has to be set before the first write to the stream; it is static, so it stays
    // valid for as long as the stream uses it.
    std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
    // Parties first and leases second, each in key order and joined to the declarations to keep
    // only those of the declarant bound below.
    const char* consultas[] = {
        "SELECT d.coddeclar, provo, paiso, nifo, razon, claveopo, importe, impmet, impinm, claverep, opeseg, opearr, "
        "impopet1, impopet2, impopet3, impopet4, impmobt1, impmobt2, impmobt3, impmobt4, ejerimpmet, siglaspaisintra, "
        "nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, impanudevopecaj, codope FROM tOperadores d "
        "JOIN TDeclaraciones c ON c.coddecla = d.coddeclar WHERE c.coddecr = ? ORDER BY codope",
        "SELECT a.coddeclar, provi, paiso, nifa, razon, importe, municipioa, refcat, viaa, domicilioa, numeroa, "
        "escaleraa, pisoa, puertaa, prova, codarr FROM TArrendamientos a "
        "JOIN TDeclaraciones c ON c.coddecla = a.coddeclar WHERE c.coddecr = ? ORDER BY codarr"};
    std::string linea;
    for (const char* sql : consultas) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.handle()));
        sqlite3_bind_int(st, 1, dte);
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            linea.clear();
            for (int c = 0; c < columnas; ++c) {
                // A NULL column gives a null pointer and adds nothing to the line. The byte count
                // is asked for after the text, so that it is the length of that UTF-8 text.
                if (const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, c)))
                    linea.append(texto, std::size_t(sqlite3_column_bytes(st, c)));
            }
            linea.append("\r\n");
            std::fwrite(linea.data(), 1, linea.size(), f);
        }
        sqlite3_finalize(st);
    }
    // Closing writes out what is left in the buffer, so it belongs inside the measured time.
    std::fclose(f);
    return {double(reloj.nsecsElapsed()) / 1e9, cpuSegundos() - cpu};
}

// The lines of kind 2 or 3 asked for in parts, as the program's recording
// asks for them, and written as they come.
qint64 escribirTramos(Salida& fichero, automation::Object& e, const QString& miembro, const Variant& claves)
{
    constexpr qint32 LineasPorTramo = 2000;
    qint64 escritas = 0;
    qint32 desde = 0;
    for (;;) {
        // The arguments are a named variable because the call writes back into the third one the
        // position where the next part starts.
        automation::Arguments args{claves, Variant(0), Variant(desde), Variant(LineasPorTramo)};
        const Variant lineas = e.call(miembro, args);
        // An answer that is not an array means there are no lines from this position on.
        if (!lineas.isArray())
            return escritas;
        // The lines are read from index 1, so the upper bound is also their number.
        for (int i = 1; i <= lineas.ubound(); ++i)
            fichero.Linea(lineas.at(i).toString());
        escritas += lineas.ubound();
        const qint32 siguiente = args[2].toLong();
        // A part with fewer than 2,000 lines is the last one. After a full part another call is
        // made, unless the start position has not advanced, which would otherwise repeat the same
        // part for ever.
        if (lineas.ubound() < LineasPorTramo || siguiente <= desde)
            return escritas;
        desde = siguiente;
    }
}

} // namespace

// Fills a copy of the working database, times the export from creating the library object to
// closing the file, then times the raw loop on the same rows and prints both. Errors thrown on the
// way end the run with exit code 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("347Mod.mdb"));
    if (!QFile::copy(automation::programFolder() + QStringLiteral("/Tablas/347Mod.mdb"), ruta)) {
        std::fprintf(stderr, "no working database in Tablas/\n");
        return 1;
    }
    // QFile::copy carries over the permissions of the source, which may be read-only, and the copy
    // has to be written to.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    try {
        const qint32 dte = llenar(ruta);
        // The peak never goes down, so this reading already includes the filling; the one after
        // the export shows only growth beyond it.
        const long antes = picoMemoriaKb();

        QElapsedTimer reloj;
        reloj.start();
        const double cpu = cpuSegundos();
        automation::Object e = automation::CreateObject(QStringLiteral("Tesmarn.cExportacion"));
        e.put(QStringLiteral("mdbmod"), ruta);
        e.put(QStringLiteral("Ejercicio"), Variant(Ejercicio));
        e.put(QStringLiteral("Moneda"), QStringLiteral("E"));
        // An array with the single index 0, holding the one declarant to export.
        Variant claves = Variant::array(0, 0);
        claves.at(0) = Variant(dte);
        QFile fichero(dir.filePath(QStringLiteral("soporte.txt")));
        if (!fichero.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create the output file");

        // Counted first, because the total is an argument of ExportarReg0, whose line opens the
        // file.
        const qint32 total = e.call(QStringLiteral("TotalDeclarados"), {Variant(Ejercicio), "E", QString::number(dte)}).toLong();
        // Set to zero before the records are asked for; it is read back at the end and printed
        // beside the lines counted here.
        e.put(QStringLiteral("NoTotalDeclArren"), Variant(0));
        Salida salida(fichero);
        salida.Linea(e.call(QStringLiteral("ExportarReg0"), {Variant::array(0, 17), Variant(1), Variant(total), Variant(Ejercicio)}).toString());
        salida.Linea(e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)}).toString());
        // Starts at 2 for the lines of ExportarReg0 and ExportarReg1 just written.
        qint64 registros = 2;
        registros += escribirTramos(salida, e, QStringLiteral("ExportarReg2Tramo"), claves);
        registros += escribirTramos(salida, e, QStringLiteral("ExportarReg3Tramo"), claves);
        // The last block has to reach the file before it is closed, and both happen before the
        // clock is read.
        salida.Vaciar();
        fichero.close();
        const double segundos = double(reloj.nsecsElapsed()) / 1e9;
        const double segundosCpu = cpuSegundos() - cpu;
        const Tiempo crudo = lecturaCruda(ruta, dte, dir.filePath(QStringLiteral("crudo.txt")));

        std::printf("records written:          %lld (count reported %d)\n", registros,
                    e.get(QStringLiteral("NoTotalDeclArren")).toLong());
        std::printf("file size:                %lld bytes\n", static_cast<long long>(fichero.size()));
        std::printf("time:                     %.3f s\n", segundos);
        std::printf("records per second:       %.0f\n", double(registros) / segundos);
        std::printf("peak memory before export: %ld KB\n", antes);
        std::printf("peak memory after export:  %ld KB\n", picoMemoriaKb());
        std::printf("processor time:           %.3f s\n", segundosCpu);
        std::printf("raw read and write:       %.3f s (processor %.3f s)\n", crudo.pared, crudo.cpu);
        // A raw loop of 0.5 s against an export of 1 s gives 0.50; the higher the ratio, the less
        // the export adds to the bare cost.
        std::printf("ratio raw / export:       %.2f, by processor time %.2f (aim: 0.5 or more)\n",
                    crudo.pared / segundos, crudo.cpu / segundosCpu);
    } catch (const std::exception& err) { // the library's errors included
        std::fprintf(stderr, "%s\n", err.what());
        return 1;
    }
    return 0;
}
