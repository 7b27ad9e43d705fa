// Draft sheets of one declaration with N declared parties to a PDF file
// (default 10,000 and 100,000: 1,667 and 16,667 pages), each size in a fresh
// process of its own so that each peak resident figure belongs to that size
// alone, measured from before the draft reads its parties; the draft holds
// no more for 100,000 parties than for 10,000 when it reads as it prints.
// Beside each party draft, the same drawing calls replayed on a bare
// QPainter into a PDF file, and the draft's pace as a share of it: what the
// program's own drawing layer costs over the toolkit's PDF engine. Then the
// lease draft of as many leases, one line each: the count first, the time
// per lease, the peak resident memory during the draft last; then the
// draft's parts of 600 leases read alone, without drawing; and for the draft
// and for the parts alone, each size's time per lease against the first
// size's (linear when they are alike). --millon adds a lease draft of 1,000,000 leases (about 167,000
// pages: minutes, and a PDF of some hundred megabytes). Then a collective
// recording of 1,000 declarants with 100 parties each, against the export
// facade's own pace in the same run. Prints times, pages or records per
// second and memory.
//
//   bench_printing_bench [--millon] [N ...]
//   bench_printing_bench --tramos N     (the lease parts alone, no drawing)
#include "Medidas.h"

#include "kit/Globales.h"
#include "state/Imprimir.h"
#include "state/cArrendamiento.h"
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
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using automation::Variant;
using namespace ulmora;

namespace {

constexpr qint32 Ejercicio = 2015;

// The PDF printer a run makes when no printer was chosen.
std::unique_ptr<QPrinter> impresoraPdf(const QString& pdf)
{
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setPageSize(QPageSize(QPageSize::A4));
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setOutputFileName(pdf);
    return impresora;
}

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
    explicit PaperMedido(const QString& pdf) : m_paper(std::make_unique<printer::PaperBackend>(impresoraPdf(pdf))) {}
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

// The peak resident memory starts again from what is resident now, so that
// the peak read later belongs to what runs in between; false where the
// system cannot do it.
bool reiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The peak resident memory since the start or the last reiniciarPico, in KiB.
long picoDesdeReinicioKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linea : f.readAll().split('\n'))
            if (linea.startsWith("VmHWM:"))
                return linea.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return picoMemoriaKb();
}

// The same drawing calls on a bare QPainter into a PDF file of the same
// page: each sheet's calls are kept as they come, already in device units
// and with their fonts made, and drawn when the sheet ends. Only the
// drawing is timed, the painter setting its pen and font only when they
// change.
struct Ritmo
{
    int hojas = 0;
    qint64 nanos = 0;
};

class Repeticion : public printer::Backend
{
public:
    Repeticion(const QString& pdf, std::shared_ptr<Ritmo> ritmo) : m_pdf(pdf), m_ritmo(std::move(ritmo))
    {
        const auto impresora = impresoraPdf(pdf);
        m_pdf.setResolution(impresora->resolution());
        m_pdf.setPageLayout(impresora->pageLayout());
        m_dpi = impresora->resolution();
    }
    void text(double x, double y, const QString& t, const printer::Pen& p) override
    {
        const int f = fuente(p);
        m_ops.push_back({Op::Texto, QPointF(px(x), px(y) + m_fuentes[std::size_t(f)].ascenso), {}, {}, f, p.color, 0, t});
    }
    void line(double a, double b, double c, double d, const printer::Pen& p) override
    {
        m_ops.push_back({Op::Linea, QPointF(px(a), px(b)), QPointF(px(c), px(d)), {}, -1, p.color,
                         px(p.lineWidth * printer::dotMm), {}});
    }
    void box(double a, double b, double c, double d, bool f, const printer::Pen& p) override
    {
        const QRectF r(QPointF(px(std::min(a, c)), px(std::min(b, d))), QPointF(px(std::max(a, c)), px(std::max(b, d))));
        m_ops.push_back({f ? Op::Relleno : Op::Caja, {}, {}, r, -1, p.color, px(p.lineWidth * printer::dotMm), {}});
    }
    void picture(double x, double y, double w, double h, const QImage& i) override
    {
        m_ops.push_back({Op::Imagen, {}, {}, QRectF(px(x), px(y), px(w), px(h)), -1, 0, 0, {}});
        m_imagen = i;
    }
    void endDocument() override
    {
        QElapsedTimer reloj;
        reloj.start();
        if (!m_pintor.isActive())
            m_pintor.begin(&m_pdf);
        else
            m_pdf.newPage();
        int fuente = -1;
        QRgb color = 0;
        double ancho = -1;
        int forma = -1;
        for (const Op& o : m_ops) {
            const auto pluma = [&](double w, int f) {
                if (o.color == color && w == ancho && f == forma)
                    return;
                const Qt::PenCapStyle cap = f == 1 ? Qt::FlatCap : Qt::SquareCap;
                const Qt::PenJoinStyle junta = f == 2 ? Qt::MiterJoin : Qt::BevelJoin;
                m_pintor.setPen(QPen(QColor(o.color), w, Qt::SolidLine, cap, junta));
                color = o.color;
                ancho = w;
                forma = f;
            };
            switch (o.tipo) {
            case Op::Texto:
                if (o.fuente != fuente) {
                    m_pintor.setFont(m_fuentes[std::size_t(o.fuente)].fuente);
                    fuente = o.fuente;
                }
                pluma(1, 0);
                m_pintor.drawText(o.a, o.texto);
                break;
            case Op::Linea:
                pluma(o.ancho, 1);
                m_pintor.drawLine(o.a, o.b);
                break;
            case Op::Caja:
                pluma(o.ancho, 2);
                m_pintor.drawRect(o.r);
                break;
            case Op::Relleno:
                m_pintor.fillRect(o.r, QColor(o.color));
                break;
            case Op::Imagen:
                m_pintor.drawImage(o.r, m_imagen);
                break;
            }
        }
        m_ops.clear();
        m_ritmo->nanos += reloj.nsecsElapsed();
        ++m_ritmo->hojas;
    }
    void finish() override
    {
        QElapsedTimer reloj;
        reloj.start();
        m_pintor.end();
        m_ritmo->nanos += reloj.nsecsElapsed();
    }

private:
    struct Op
    {
        enum Tipo { Texto, Linea, Caja, Relleno, Imagen } tipo;
        QPointF a, b;
        QRectF r;
        int fuente;
        QRgb color;
        double ancho;
        QString texto;
    };
    struct Fuente
    {
        printer::Pen pen;
        QFont fuente;
        double ascenso;
    };
    double px(double mm) const { return mm * m_dpi / 25.4; }
    int fuente(const printer::Pen& p)
    {
        for (std::size_t i = 0; i < m_fuentes.size(); ++i) {
            const printer::Pen& q = m_fuentes[i].pen;
            if (q.fontName == p.fontName && q.fontSize == p.fontSize && q.bold == p.bold && q.italic == p.italic)
                return int(i);
        }
        QFont f = printer::Printer::fontFor(p.fontName, p.fontSize, p.bold, p.italic);
        const double ascenso = QFontMetricsF(f, &m_pdf).ascent();
        m_fuentes.push_back({p, f, ascenso});
        return int(m_fuentes.size()) - 1;
    }

    QPdfWriter m_pdf;
    QPainter m_pintor;
    double m_dpi = 1200;
    std::vector<Op> m_ops;
    std::vector<Fuente> m_fuentes;
    QImage m_imagen;
    std::shared_ptr<Ritmo> m_ritmo;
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

// The program works in `dir` on a fresh copy of the working database, whose
// path it answers.
QString BasesEn(const QTemporaryDir& dir)
{
    RutaTelematica = dir.path();
    RutaMdbLec = automation::programFolder() + QStringLiteral("/Tablas/347Lec.mdb");
    RutaMdbMod = dir.filePath(QStringLiteral("347Mod.mdb"));
    QFile::copy(automation::programFolder() + QStringLiteral("/Tablas/347Mod.mdb"), RutaMdbMod);
    QFile::setPermissions(RutaMdbMod, QFile::ReadOwner | QFile::WriteOwner);
    return RutaMdbMod;
}

// A fresh copy of the working database in `dir` with one declarant whose
// declaration has `partes` parties, and what `anadir` writes to that
// declaration in the same transaction. Its drafts, as the declarations screen
// asks for them, go to a PDF file through the measured paper back end.
void PrepararBorrador(const QTemporaryDir& dir, int partes,
                      const std::function<void(dao::Database&, qint32 dcion)>& anadir = {})
{
    qint32 dcion = 0;
    qint32 dte = 0;
    {
        dao::Database db = dao::Database::open(BasesEn(dir));
        dao::Transaction t(db);
        dte = declarante(db, 0, partes, dcion);
        if (anadir)
            anadir(db, dcion);
        t.commit();
    }
    cDeclarante::instancia().CargarDeclarante(dte);
    auto& l = cListaDeclaraciones::instancia();
    l.CodDecla = dcion;
    l.Ejercicio = Ejercicio;
    cImprGrabar::instancia().Ejercicio = Ejercicio;
    cImprGrabar::instancia().Moneda = QStringLiteral("E");
    ImprimirGeneral::FijarFabricaSuperficie([](const QString& pdf) {
        return std::make_unique<printer::Printer>(std::make_unique<PaperMedido>(pdf));
    });
}

// One draft in this process: prints parties, pages, time, PDF size and memory.
int borradores(int partes)
{
    QTemporaryDir dir;
    PrepararBorrador(dir, partes);
    const int paginas = (partes + 5) / 6;

    const long antes = picoMemoriaKb();
    QElapsedTimer reloj;
    reloj.start();
    Imprimir::ImprimirBorradorDeclarados();
    const double segundos = double(reloj.nsecsElapsed()) / 1e9;
    ImprimirGeneral::FijarFabricaSuperficie({});
    std::printf("draft of %6d parties, %5d pages: %6.2f s, %4.0f pages/s, PDF %lld bytes\n", partes, paginas, segundos,
                paginas / segundos,
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("347_BorradorDeclarados_2015.pdf"))).size()));
    std::printf("    resident at sheet 10: %ld KB, at sheet %d: %ld KB; peak %ld KB (%ld KB before the draft, %+ld KB)\n",
                memoriaHoja10, paginas, memoriaUltimaHoja, picoMemoriaKb(), antes, picoMemoriaKb() - antes);

    // The same calls again, drawn on a bare painter.
    const auto ritmo = std::make_shared<Ritmo>();
    ImprimirGeneral::FijarFabricaSuperficie([ritmo](const QString& pdf) {
        return std::make_unique<printer::Printer>(std::make_unique<Repeticion>(pdf + QStringLiteral(".bare.pdf"), ritmo));
    });
    Imprimir::ImprimirBorradorDeclarados();
    ImprimirGeneral::FijarFabricaSuperficie({});
    const double desnudo = ritmo->hojas / (double(ritmo->nanos) / 1e9);
    std::printf("    bare QPainter replay of the same calls: %4.0f pages/s; the draft runs at %.2f of it\n", desnudo,
                paginas / segundos / desnudo);
    return 0;
}

// The leases a part of the draft reads at once.
constexpr int FilasPorTramo = 600;

// The lease draft of one declaration of `cuantos` leases, in this process:
// prints leases, pages, time and the peak resident memory of the draft.
int borradorArrendamientos(int cuantos, bool dibujar = true)
{
    QTemporaryDir dir;
    PrepararBorrador(dir, 0, [cuantos](dao::Database& db, qint32 dcion) {
        for (int i = 0; i < cuantos; ++i) {
            // Names out of key order, as the draft lists them by name.
            const int n = int((qint64(i) * 7919) % cuantos);
            db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, prova, provi, paiso, nifa, razon, importe, "
                                      "municipioa, refcat, viaa, domicilioa, numeroa, escaleraa, pisoa, puertaa) VALUES "
                                      "(?, 48, 48, ' ', ?, ?, ?, 'BILBAO', ?, 'CL', 'KALE NAGUSIA', ?, ' ', '2', 'D')"),
                       {dcion, QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0')),
                        QStringLiteral("INQUILINO NUMERO %1").arg(n, 6, 10, QLatin1Char('0')), 120000 + i,
                        QStringLiteral("%1AB").arg(i, 18, 10, QLatin1Char('0')), 1 + i % 200});
        }
    });
    const int paginas = std::max(1, (cuantos + 5) / 6);

    const long antes = memoriaActualKB();
    const bool desdeAqui = reiniciarPico();
    QElapsedTimer reloj;
    reloj.start();
    if (dibujar)
        Imprimir::ImprimirBorradorArrendamientos();
    const double segundos = double(reloj.nsecsElapsed()) / 1e9;
    ImprimirGeneral::FijarFabricaSuperficie({});
    if (dibujar)
        std::printf("%7d leases, lease draft of %6d pages: %7.2f s, %4.0f pages/s, %6.1f us per lease, %ld KB resident"
                    " before; peak %s %.1f MB\n",
                    cuantos, paginas, segundos, paginas / segundos, 1e6 * segundos / std::max(cuantos, 1), antes,
                    desdeAqui ? "during the draft" : "of the process", picoDesdeReinicioKb() / 1024.0);
    std::fflush(stdout);

    // The parts alone, read as the draft reads them: what the store costs,
    // apart from the drawing.
    cArrendamiento::TramoArrendamientos leido;
    int partes = 0;
    reloj.restart();
    while (cArrendamiento::instancia()
               .ObtenerTodosLosArrTramo(cListaDeclaraciones::instancia().CodDecla, leido, FilasPorTramo)
               .isArray())
        ++partes;
    const double lectura = double(reloj.nsecsElapsed()) / 1e9;
    std::printf("%7d leases, the draft's %d parts of %d read alone: %6.2f s, %6.2f ms per part, %6.2f us per lease"
                " (parts)\n",
                cuantos, partes, FilasPorTramo, lectura, 1e3 * lectura / std::max(partes, 1),
                1e6 * lectura / std::max(cuantos, 1));
    return 0;
}

// The collective recording of 1,000 declarants with 100 parties each.
int grabacionColectiva()
{
    QTemporaryDir dir;
    const QString ruta = BasesEn(dir);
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
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStringList argumentos = app.arguments().mid(1);
    const bool millon = argumentos.removeAll(QStringLiteral("--millon")) > 0;
    try {
        if (argumentos.size() == 2 && argumentos[0] == QLatin1String("--una"))
            return borradores(argumentos[1].toInt());
        if (argumentos.size() == 2 && argumentos[0] == QLatin1String("--arrendamientos"))
            return borradorArrendamientos(argumentos[1].toInt());
        if (argumentos.size() == 2 && argumentos[0] == QLatin1String("--tramos"))
            return borradorArrendamientos(argumentos[1].toInt(), false);
        if (argumentos.size() == 1 && argumentos[0] == QLatin1String("--grabacion"))
            return grabacionColectiva();
    } catch (const std::exception& err) { // the library's errors included
        std::fprintf(stderr, "%s\n", err.what());
        return 1;
    }
    if (argumentos.isEmpty())
        argumentos = {QStringLiteral("10000"), QStringLiteral("100000")};
    QStringList arrendamientos = argumentos;
    if (millon)
        arrendamientos << QStringLiteral("1000000");
    QList<QStringList> hijos;
    for (const QString& n : argumentos)
        hijos << QStringList{QStringLiteral("--una"), n};
    for (const QString& n : arrendamientos)
        hijos << QStringList{QStringLiteral("--arrendamientos"), n};
    hijos << QStringList{QStringLiteral("--grabacion")};
    int resultado = 0;
    // Each lease draft's time per lease, and its parts' alone, as its process
    // printed them.
    QList<std::pair<QString, double>> porArrendamiento;
    QList<std::pair<QString, double>> porArrendamientoPartes;
    const QRegularExpression microsegundos(QStringLiteral("([0-9.]+) us per lease,"));
    const QRegularExpression microsegundosPartes(QStringLiteral("([0-9.]+) us per lease \\(parts\\)"));
    for (const QStringList& args : hijos) {
        QProcess hijo;
        hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        hijo.start(app.applicationFilePath(), args);
        hijo.waitForFinished(-1);
        const QByteArray salida = hijo.readAllStandardOutput();
        std::fwrite(salida.constData(), 1, std::size_t(salida.size()), stdout);
        std::fflush(stdout);
        if (const auto m = microsegundos.match(QString::fromUtf8(salida)); m.hasMatch())
            porArrendamiento.append({args.at(1), m.captured(1).toDouble()});
        if (const auto m = microsegundosPartes.match(QString::fromUtf8(salida)); m.hasMatch())
            porArrendamientoPartes.append({args.at(1), m.captured(1).toDouble()});
        resultado |= hijo.exitCode();
    }
    for (const auto& [que, medidas] :
         {std::pair{"lease draft", porArrendamiento}, std::pair{"its parts read alone", porArrendamientoPartes}}) {
        if (medidas.size() < 2)
            continue;
        std::printf("%s, time per lease against %s leases':", que, qPrintable(medidas.front().first));
        for (const auto& [n, us] : medidas.mid(1))
            std::printf("  %s: x%.2f", qPrintable(n), us / medidas.front().second);
        std::printf("  (linear when near x1)\n");
    }
    return resultado;
}
