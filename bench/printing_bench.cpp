// Draft sheets of one declaration with 10,000 declared parties to a PDF file
// (1,667 pages), and a collective recording of 1,000 declarants with 100
// parties each, against the export facade's own pace in the same run.
// Prints times, pages or records per second and peak memory.
#include "Medidas.h"

#include "kit/Globales.h"
#include "state/Imprimir.h"
#include "state/ImprimirGeneral.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"
#include "state/cSelFichero.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Database.h"
#include "platform/printer/PaperBackend.h"
#include "platform/printer/Printer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using automation::Variant;
using namespace ulmora;

namespace {

constexpr qint32 Ejercicio = 2015;

long memoriaActualKB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLong() * 4 : 0;
}

// Resident memory when the 10th sheet ends and when the last one ends: pages
// are streamed when the two are alike, whatever the number of pages.
long memoriaHoja10 = 0;
long memoriaUltimaHoja = 0;

class PaperMedido : public printer::Backend
{
public:
    explicit PaperMedido(const QString& pdf)
    {
        auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(pdf);
        m_paper = std::make_unique<printer::PaperBackend>(std::move(impresora));
    }
    void text(double x, double y, const QString& t, const printer::Pen& p) override { m_paper->text(x, y, t, p); }
    void line(double a, double b, double c, double d, const printer::Pen& p) override { m_paper->line(a, b, c, d, p); }
    void box(double a, double b, double c, double d, bool f, const printer::Pen& p) override { m_paper->box(a, b, c, d, f, p); }
    void picture(double x, double y, double w, double h, const QImage& i) override { m_paper->picture(x, y, w, h, i); }
    void endDocument() override
    {
        m_paper->endDocument();
        if (m_paper->sheets() == 10)
            memoriaHoja10 = memoriaActualKB();
        memoriaUltimaHoja = memoriaActualKB();
    }
    void finish() override { m_paper->finish(); }

private:
    std::unique_ptr<printer::PaperBackend> m_paper;
};

// A declarant with one declaration of `partes` declared parties; its
// declaration's key in `dcion`.
qint32 declarante(dao::Database& db, int n, int partes, qint32& dcion)
{
    db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred, viad, domiciliod, numerod, cod, codpostald, "
                              "municipiod, prefijod, telefonod) VALUES (?, ?, 'CL', 'MAYOR', 1, 48, 5, 'BILBAO', 94, '4123456')"),
               {QStringLiteral("%1").arg(10000000 + n) + QChar(u"TRWAGMYFPDXBNJZSQVHLCKE"[(10000000 + n) % 23]),
                QStringLiteral("EMPRESA %1").arg(n)});
    const qint32 dte = qint32(db.lastInsertId());
    db.execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, 'E')"), {dte, Ejercicio});
    dcion = qint32(db.lastInsertId());
    const char* claves = "ABCDE";
    for (int i = 0; i < partes; ++i) {
        const qint32 importe = 300000 + i;
        db.execute(QStringLiteral("INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, "
                                  "impmet, impinm, claverep, opeseg, opearr, ejerimpmet, impopet1, impopet2, impopet3, "
                                  "impopet4, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, "
                                  "impanudevopecaj) VALUES (?, 48, ' ', ?, ?, ?, ?, 0, 0, ' ', ' ', ' ', 0, ?, ?, ?, ?, "
                                  "' ', ' ', ' ', ' ', ' ', 0)"),
                   {dcion, QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("CLIENTE NUMERO %1").arg(i),
                    QString(QLatin1Char(claves[i % 5])), importe, importe / 4, importe / 4, importe / 4,
                    importe - 3 * (importe / 4)});
    }
    return dte;
}

double borradores(int partes, const QTemporaryDir& dir, int& paginas, long& antes, long& despues)
{
    // A fresh database per run, under its own name.
    const QString ruta = dir.filePath(QStringLiteral("347Mod_%1.mdb").arg(partes));
    QFile::copy(automation::programFolder() + QStringLiteral("/Tablas/347Mod.mdb"), ruta);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    qint32 dcion = 0;
    qint32 dte = 0;
    {
        dao::Database db = dao::Database::open(ruta);
        dao::Transaction t(db);
        dte = declarante(db, 0, partes, dcion);
        t.commit();
    }
    RutaMdbMod = ruta;
    cDeclarante::instancia().CargarDeclarante(dte);
    auto& l = cListaDeclaraciones::instancia();
    l.CodDecla = dcion;
    l.Ejercicio = Ejercicio;
    cImprGrabar::instancia().Ejercicio = Ejercicio;
    automation::Object d = automation::CreateObject(QStringLiteral("Tesmarn.cDeclarado"));
    d.put(QStringLiteral("mdbmod"), ruta);
    cDeclarado::instancia().BufferDeclaradosOpe = d.call(QStringLiteral("ObtenerDeclaradosOpe"), {Variant(dcion)});
    paginas = (partes + 5) / 6;

    antes = memoriaActualKB();
    QElapsedTimer reloj;
    reloj.start();
    Imprimir::ImprimirBorradorDeclarados();
    const double segundos = double(reloj.nsecsElapsed()) / 1e9;
    despues = memoriaActualKB();
    return segundos;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    RutaTelematica = dir.path();
    RutaMdbLec = automation::programFolder() + QStringLiteral("/Tablas/347Lec.mdb");
    try {
        int paginas = 0;
        long antes = 0, despues = 0;
        const double tPequeno = borradores(1000, dir, paginas, antes, despues);
        std::printf("draft sheets, %d pages:    %.2f s, %.0f pages/s, resident while printing %ld -> %ld KB\n", paginas,
                    tPequeno, paginas / tPequeno, antes, despues);
        ImprimirGeneral::FijarFabricaSuperficie([](const QString& pdf) {
            return std::make_unique<printer::Printer>(std::make_unique<PaperMedido>(pdf));
        });
        const double t = borradores(10000, dir, paginas, antes, despues);
        ImprimirGeneral::FijarFabricaSuperficie({});
        std::printf("resident at sheet 10:     %ld KB, at sheet %d: %ld KB\n", memoriaHoja10, paginas, memoriaUltimaHoja);
        std::printf("draft sheets, %d pages:  %.2f s, %.0f pages/s, resident while printing %ld -> %ld KB, PDF %lld bytes\n",
                    paginas, t, paginas / t, antes, despues,
                    static_cast<long long>(QFile(dir.filePath(QStringLiteral("347_BorradorDeclarados_2015.pdf"))).size()));
        std::printf("peak memory after drafts: %ld KB\n", picoMemoriaKb());

        // Collective recording: 1,000 declarants with 100 parties each.
        const QString ruta = dir.filePath(QStringLiteral("347Mod_grabacion.mdb"));
        QFile::copy(automation::programFolder() + QStringLiteral("/Tablas/347Mod.mdb"), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        RutaMdbMod = ruta;
        constexpr int Declarantes = 1000;
        Variant claves = Variant::array(0, Declarantes - 1);
        {
            dao::Database db = dao::Database::open(ruta);
            dao::Transaction tr(db);
            for (int i = 0; i < Declarantes; ++i) {
                qint32 dcion = 0;
                claves.at(i) = Variant(declarante(db, i, 100, dcion));
            }
            tr.commit();
        }
        automation::Object pres = automation::CreateObject(QStringLiteral("Tesmarn.cPresentador"));
        pres.put(QStringLiteral("mdbmod"), ruta);
        Variant registro = Variant::array(0, 17);
        for (int i = 0; i < 18; ++i)
            registro.at(i) = QString();
        registro.at(0) = qint32(0);
        registro.at(1) = QStringLiteral("B12345674");
        registro.at(2) = QStringLiteral("ASESORIA");
        for (int i : {5, 13, 16})
            registro.at(i) = qint32(0);
        registro.at(10) = qint32(48);
        registro.at(11) = QStringLiteral("48001");
        pres.call(QStringLiteral("GuardarPresentador"), {registro});

        // The facade alone, lines kept in memory only.
        QElapsedTimer reloj;
        reloj.start();
        automation::Object e = automation::CreateObject(QStringLiteral("Tesmarn.cExportacion"));
        e.put(QStringLiteral("mdbmod"), ruta);
        e.put(QStringLiteral("Ejercicio"), Variant(Ejercicio));
        e.put(QStringLiteral("Moneda"), QStringLiteral("E"));
        qint64 lineas = 0;
        for (int i = 0; i < Declarantes; ++i) {
            e.call(QStringLiteral("ExportarReg1"), {claves, Variant(qint32(i))});
            const Variant r2 = e.call(QStringLiteral("ExportarReg2"), {claves, Variant(qint32(i))});
            const Variant r3 = e.call(QStringLiteral("ExportarReg3"), {claves, Variant(qint32(i))});
            lineas += 1 + (r2.isArray() ? r2.ubound() : 0) + (r3.isArray() ? r3.ubound() : 0);
        }
        const double tFachada = double(reloj.nsecsElapsed()) / 1e9;

        auto& run = cImprGrabar::instancia();
        run.Ejercicio = Ejercicio;
        run.Moneda = QStringLiteral("E");
        run.IndCol = 1;
        run.vBufferDeclarantes = claves;
        cSelFichero::instancia().RutaFichero = dir.filePath(QStringLiteral("347_OP15.txt"));
        reloj.restart();
        const bool completo = run.GrabarDeclaraciones();
        const double tGrabar = double(reloj.nsecsElapsed()) / 1e9;
        const qint64 tamano = QFile(cSelFichero::instancia().RutaFichero).size();
        std::printf("export facade alone:      %lld records in %.2f s, %.0f records/s\n", lineas, tFachada, lineas / tFachada);
        std::printf("collective recording:     %s, %lld bytes in %.2f s, %.0f records/s (%.0f%% of the facade's pace)\n",
                    completo ? "complete" : "INCOMPLETE", static_cast<long long>(tamano), tGrabar, (lineas + 1) / tGrabar,
                    100.0 * (lineas / tGrabar) / (lineas / tFachada));
        std::printf("peak memory at the end:   %ld KB\n", picoMemoriaKb());
    } catch (const std::exception& err) { // the library's errors included
        std::fprintf(stderr, "%s\n", err.what());
        return 1;
    }
    return 0;
}
