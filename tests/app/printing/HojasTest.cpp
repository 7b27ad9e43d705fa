// The printed sheets read back from the recorder: texts, places in
// millimetres and sheets per run.
#include "PrintingFixture.h"

#include "data/ColumnasArrendamiento.h"
#include "data/ColumnasDeclarado.h"
#include "state/Imprimir.h"
#include "state/ImprimirGeneral.h"
#include "state/cArrendamiento.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"
#include "state/cPresentador.h"

#include "platform/printer/Printer.h"
#include "platform/printer/Recorder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

using namespace ulmora;
using automation::Variant;
using printer::Drawing;

namespace {

// A printer that only measures, set to the font of `pen`.
std::unique_ptr<printer::Printer> medida(const printer::Pen& pen)
{
    // The recorder gets a Recording of its own, dropped with the printer, so measuring adds
    // nothing to the recording under test.
    auto p = std::make_unique<printer::Printer>(
        std::make_unique<printer::RecorderBackend>(std::make_shared<printer::Recording>()));
    // Widths and heights depend on all four font settings, so each is copied from the recorded
    // pen. Leaving one out would measure a different font from the one printed.
    p->fontName = pen.fontName;
    p->fontSize = pen.fontSize;
    p->fontBold = pen.bold;
    p->fontItalic = pen.italic;
    return p;
}

// Height of one line in the pen's font, in mm; the letter measured is just a sample. Captions and
// vertical middles are worked out from it.
double altura(const printer::Pen& pen)
{
    return medida(pen)->textHeight(QStringLiteral("X"));
}

// Width the printer gives the text in its recorded font, which the right-alignment checks add to
// the left edge. For what the glyphs really cover, use tinta.
double anchura(const Drawing& d)
{
    return medida(d.pen)->textWidth(d.text);
}

// The glyphs of a recorded text, in mm.
QRectF tinta(const Drawing& d)
{
    // The drawing's own position goes in, so the rectangle comes back in sheet coordinates and can
    // be compared directly with rules, pictures and other texts.
    return medida(d.pen)->inkBounds(d.x, d.y, d.text);
}

// Every text of a sheet stays inside its cell, clear of the rules around it
// (and of pictures), and clear of every other text: the cell is the one the
// middle of its glyphs falls in, bounded by the nearest rule on each side
// (lines and box edges). Texts outside any cell are only kept apart from the
// others. Answers one message per fault.
QStringList TextosFueraDeSuCelda(const printer::Recording& r, int hoja)
{
    constexpr double holgura = 0.15; // mm between glyphs and a rule or another text
    // A rule along one axis: it runs from a1 to a2, lies at pos on the other axis, and medio is
    // half its thickness. For a vertical rule a1 and a2 are y values and pos is an x.
    struct Regla { double a1, a2, pos, medio; bool vertical; };
    std::vector<Regla> reglas;
    std::vector<QRectF> dibujos;
    std::vector<std::pair<const Drawing*, QRectF>> textos;
    for (const Drawing& d : r.drawings) {
        if (d.sheet != hoja)
            continue;
        // The pen's width is in dots; dotMm turns it into mm. Half of it lies on each side of the
        // rule's coordinate, and that half is taken off the cell later.
        const double medio = d.pen.lineWidth * printer::dotMm / 2;
        // Keeps only upright and level lines, with their ends put in ascending order so that the
        // span test works whichever way the line was drawn. A slanted line bounds no cell and is
        // dropped.
        const auto linea = [&](double x1, double y1, double x2, double y2) {
            if (x1 == x2)
                reglas.push_back({std::min(y1, y2), std::max(y1, y2), x1, medio, true});
            else if (y1 == y2)
                reglas.push_back({std::min(x1, x2), std::max(x1, x2), y1, medio, false});
        };
        switch (d.kind) {
        case Drawing::Line: linea(d.x, d.y, d.x2, d.y2); break;
        // A box counts as its four edges, so a text inside is bounded just as if separate lines
        // had been drawn. Filled boxes fall to the default case and bound nothing.
        case Drawing::Box:
            linea(d.x, d.y, d.x2, d.y);
            linea(d.x, d.y2, d.x2, d.y2);
            linea(d.x, d.y, d.x, d.y2);
            linea(d.x2, d.y, d.x2, d.y2);
            break;
        case Drawing::Picture: dibujos.push_back(QRectF(QPointF(d.x, d.y), QPointF(d.x2, d.y2))); break;
        case Drawing::Text:
            // Blank texts have no glyphs to keep apart, so they are left out of every check. The
            // pointer stored here refers into r.drawings, which must stay unchanged until the
            // function returns.
            if (!d.text.trimmed().isEmpty())
                textos.push_back({&d, tinta(d)});
            break;
        default: break;
        }
    }
    QStringList fallos;
    const auto nombre = [](const Drawing& d) { return QStringLiteral("\"%1\" at (%2, %3)").arg(d.text).arg(d.x).arg(d.y); };
    for (const auto& [d, t] : textos) {
        const QPointF c = t.center();
        // The extreme values mean that no rule has been found on that side yet; they are tested
        // again below to tell whether the text lies in a closed cell.
        double izq = -1e9, der = 1e9, arr = -1e9, aba = 1e9;
        double mIzq = 0, mDer = 0, mArr = 0, mAba = 0;
        for (const Regla& g : reglas) {
            // Here a is the text's middle measured along the rule. A rule whose span does not
            // reach that point belongs to another row or column and is passed over.
            const double a = g.vertical ? c.y() : c.x();
            if (a < g.a1 || a > g.a2)
                continue;
            // Here v is the middle measured across the rule. The two references pick which pair of
            // bounds the rule may tighten: left and right for a vertical one, top and bottom for a
            // level one.
            const double v = g.vertical ? c.x() : c.y();
            double& menor = g.vertical ? izq : arr;
            double& mayor = g.vertical ? der : aba;
            // Keeps the nearest rule at or before the middle, with its half thickness. With the
            // middle at x 30 and vertical rules at 5, 25 and 51, izq ends at 25 and der at 51. A
            // rule exactly through the middle bounds both sides, which leaves the text no room.
            if (g.pos <= v && g.pos > menor) {
                menor = g.pos;
                (g.vertical ? mIzq : mArr) = g.medio;
            }
            if (g.pos >= v && g.pos < mayor) {
                mayor = g.pos;
                (g.vertical ? mDer : mAba) = g.medio;
            }
        }
        // Only a text with a rule on all four sides has a cell to leave. One open side is enough
        // to skip this check, though not the ones on pictures and on other texts.
        if (izq > -1e9 && der < 1e9 && arr > -1e9 && aba < 1e9) {
            // The cell shrinks by half the rule's thickness plus the clearance on each side.
            // Between rules at 25 and 51 with a half thickness of 0.1, glyphs may run from 25.25
            // to 50.75.
            const QRectF celda(QPointF(izq + mIzq + holgura, arr + mArr + holgura),
                               QPointF(der - mDer - holgura, aba - mAba - holgura));
            if (!celda.contains(t))
                fallos << QStringLiteral("%1 leaves its cell (%2, %3)-(%4, %5)")
                              .arg(nombre(*d)).arg(izq).arg(arr).arg(der).arg(aba);
        }
        // Checked for texts outside any cell too, without clearance: touching the picture's edge
        // is accepted, overlapping it is not.
        for (const QRectF& p : dibujos)
            if (p.intersects(t))
                fallos << QStringLiteral("%1 is drawn over a picture").arg(nombre(*d));
    }
    // Each pair is compared once, since j starts after i; a text is not compared with itself.
    for (std::size_t i = 0; i < textos.size(); ++i)
        for (std::size_t j = i + 1; j < textos.size(); ++j) {
            // Both rectangles grow by half the clearance, so they overlap when the gap between the
            // glyphs is under 0.15 mm. A gap of 0.10 is reported, one of 0.20 is not.
            const QRectF a = textos[i].second.adjusted(-holgura / 2, -holgura / 2, holgura / 2, holgura / 2);
            const QRectF b = textos[j].second.adjusted(-holgura / 2, -holgura / 2, holgura / 2, holgura / 2);
            if (a.intersects(b))
                fallos << QStringLiteral("%1 touches %2").arg(nombre(*textos[i].first), nombre(*textos[j].first));
        }
    return fallos;
}

// Fixture that makes the program print into one shared recording instead of a device or a file.
// The tests store data through the facades, set the shared run objects, start a print entry and
// then read grabacion.
class Hojas : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        grabacion = std::make_shared<printer::Recording>();
        // The factory captures a shared pointer of its own rather than the fixture, so the
        // recording lives as long as anything can still print into it.
        auto g = grabacion;
        // Each surface asked for gets a new printer, but all of them write into the same
        // recording, so what several runs print in one test piles up until Vaciar.
        ImprimirGeneral::FijarFabricaSuperficie([g](const QString&) {
            return std::make_unique<printer::Printer>(std::make_unique<printer::RecorderBackend>(g));
        });
        // These objects are shared by the whole process, so values set by one test would reach the
        // next. Tests that need another currency or a collective run change them after this point.
        auto& run = cImprGrabar::instancia();
        run.IndCol = 0;
        run.Moneda = QStringLiteral("E");
        run.FechaPresentacion = QStringLiteral("15/01/2018");
        // Printing adds to this count and two tests check it at the end of a run, so it has to
        // start at zero.
        run.NoTotalDeclArren = 0;
        TotalProgreso = 0;
        PasoProgreso = 0;
    }
    void TearDown() override
    {
        // Takes the recording factory out before the base fixture is torn down, so that later
        // tests do not print into this test's recording.
        ImprimirGeneral::FijarFabricaSuperficie({});
        PrintingFixture::TearDown();
    }

    // A caption printed by ImprimirEtiqueta at (x, y).
    void EsperarEtiqueta(const QString& texto, double x, double y, int hoja = -1)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with its next check.
        const Drawing* d = grabacion->find(texto, hoja);
        ASSERT_NE(d, nullptr) << texto.toStdString();
        EXPECT_NEAR(d->x, x, 0.001) << texto.toStdString();
        EXPECT_NEAR(d->y + 0.35 * altura(d->pen), y, 0.001) << texto.toStdString();
    }
    // A text whose right edge is at x and top at y.
    void EsperarDerecha(const QString& texto, double x, double y, int hoja = -1)
    {
        const Drawing* d = grabacion->find(texto, hoja);
        ASSERT_NE(d, nullptr) << texto.toStdString();
        // The recorder keeps the left edge even of right-aligned texts, so the right edge is found
        // again by adding the width measured in the recorded font.
        EXPECT_NEAR(d->x + anchura(*d), x, 0.001) << texto.toStdString();
        EXPECT_NEAR(d->y, y, 0.001) << texto.toStdString();
    }

    // Stores a party through the same facade call the program offers and returns the code it
    // answers. Amounts are in hundredths: 123456 is printed as 1.234,56. An empty province or
    // country keeps the value that RegistroDeclarado filled in.
    qint32 Declarado(qint32 dcion, const QString& nif, const QString& clave, double importe, const QString& prov = QString(),
                     const QString& pais = QString())
    {
        Variant r = RegistroDeclarado(0, dcion, nif, clave, importe);
        if (!prov.isEmpty())
            r.at(2) = prov;
        if (!pais.isEmpty())
            r.at(3) = pais;
        return Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"), {r}).toLong();
    }
    // The same for a lease, with its amount also in hundredths.
    qint32 Arrendamiento(qint32 dcion, const QString& nif, const QString& razon, double importe)
    {
        return Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"), {RegistroArrendamiento(0, dcion, nif, razon, importe)}).toLong();
    }
    // Prints one run of the declarations. In these tests impreso 0 gives the media label, 1 the
    // draft, 2 the copy for the interested party and 3 the one for the administration. IndCol and
    // Moneda are not touched here, so a test sets them first.
    void Ejecutar(int impreso, std::initializer_list<qint32> declarantes, qint32 ejercicio)
    {
        auto& run = cImprGrabar::instancia();
        run.Impreso = impreso;
        run.Ejercicio = ejercicio;
        // The array's bounds are both inclusive, hence size minus one: three declarants take
        // places 0 to 2. The callers all pass at least one code.
        run.vBufferDeclarantes = Variant::array(0, int(declarantes.size()) - 1);
        int i = 0;
        // The codes keep the caller's order, which is also the order in which the collective test
        // expects the sheets.
        for (qint32 d : declarantes)
            run.vBufferDeclarantes.at(i++) = Variant(d);
        Imprimir::ImprimirDeclaraciones();
    }
    // What was recorded is forgotten, for the next run in the same test.
    void Vaciar()
    {
        // The Recording is emptied in place, not replaced, because the factory still points to it.
        // Drawings and the sheet count go together, so the next run's sheets are again looked up
        // from 0. Pointers obtained earlier from find are invalid after this.
        grabacion->drawings.clear();
        grabacion->sheetsEnded = 0;
    }
    // The draft entries read the declaration from the shared objects.
    void PrepararBorrador(qint32 dte, qint32 dcion, qint32 ejercicio)
    {
        // The draft entries take no arguments: the declarant, the declaration and the year have to
        // be in these shared objects before the call. The year is set both in the list and in the
        // run.
        cDeclarante::instancia().CargarDeclarante(dte);
        auto& l = cListaDeclaraciones::instancia();
        l.CodDecla = dcion;
        l.Ejercicio = ejercicio;
        cImprGrabar::instancia().Ejercicio = ejercicio;
    }
    // The 2015 party draft of the declaration printed on one sheet in each
    // language; `comprobar` reads each language's recording.
    void BorradorDeclaradosEnCadaIdioma(qint32 dte, qint32 dcion, const std::function<void()>& comprobar)
    {
        struct Case { const char* name; int offset; };
        // The language is chosen by an offset, 0 for Spanish and 10000 for Basque, which has to be
        // set before printing.
        for (const Case& c : {Case{"Spanish", 0}, Case{"Basque", 10000}}) {
            SCOPED_TRACE(c.name);
            // Without this the second language would be read together with the first one's
            // drawings and the count of one sheet would fail.
            Vaciar();
            OffsetIdioma = c.offset;
            PrepararBorrador(dte, dcion, 2015);
            Imprimir::ImprimirBorradorDeclarados();
            // Stops the helper when the draft does not take exactly one sheet, so comprobar can
            // rely on all drawings belonging to sheet 0.
            ASSERT_EQ(grabacion->sheetsEnded, 1);
            comprobar();
        }
    }

    // Shared by the fixture, the factory and the recorders; the tests read it after each run.
    std::shared_ptr<printer::Recording> grabacion;
};

TEST_F(Hojas, IndividualCopyShowsTheDeclarantsTotalsByKeyInSpanishForm)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA UNO"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    // The two parties of key A add up to 100123456 hundredths, the 1.001.234,56 expected below.
    // The party of key F and the lease are there to show what stays out of that sum.
    Declarado(dcion, QStringLiteral("10000001S"), QStringLiteral("A"), 123456);
    Declarado(dcion, QStringLiteral("10000002Q"), QStringLiteral("A"), 100000000);
    Declarado(dcion, QStringLiteral("10000003V"), QStringLiteral("F"), 500);
    Arrendamiento(dcion, QStringLiteral("10000004H"), QStringLiteral("INQUILINO"), 10000);

    Ejecutar(2, {dte}, 2015);

    EXPECT_EQ(grabacion->sheetsEnded, 1);
    EXPECT_TRUE(grabacion->finished);
    EsperarEtiqueta(QStringLiteral("347"), 177.63, 7);
    EsperarEtiqueta(QStringLiteral("EMPRESA UNO"), 5, 40);
    EsperarEtiqueta(QStringLiteral("2015"), 165, 76);
    // The presentation date set in SetUp, printed twice in one line: year first for the Basque
    // text, day first for the Spanish one.
    EsperarEtiqueta(QStringLiteral("2018/01/15ean /// 15/01/2018"), 5, 222);
    // The row at y 116 is that of key A: its number of parties ends at x 120 and their sum at x
    // 180.
    EsperarDerecha(QStringLiteral("2"), 120, 116);
    EsperarDerecha(QStringLiteral("1.001.234,56"), 180, 116);
    // The key F party was stored with 500, which would print as 5,00 if its key had a row in the
    // summary.
    EXPECT_EQ(grabacion->find(QStringLiteral("5,00")), nullptr) << "key F is not summed";
    EXPECT_NE(grabacion->find(QStringLiteral("AITORTZAILEAREN ALEA / EJEMPLAR PARA EL INTERESADO")), nullptr);
    // The individual mark and the media mark.
    int equis = 0;
    // Each mark has to be in one of the two expected columns, and the count afterwards makes sure
    // that no third one was printed.
    for (const Drawing& d : grabacion->drawings)
        if (d.text == QLatin1String("X")) {
            ++equis;
            EXPECT_TRUE(std::abs(d.x - 165) < 0.001 || std::abs(d.x - 85) < 0.001);
        }
    EXPECT_EQ(equis, 2);
    EXPECT_EQ(grabacion->count(Drawing::FilledBox), 12);
    EXPECT_EQ(cImprGrabar::instancia().NoTotalDeclArren, 3) << "one lease and two parties of key A";
}

TEST_F(Hojas, CollectiveRunEndsWithThePresentersSheet)
{
    auto& pres = cPresentador::instancia();
    pres.NIF = QStringLiteral("B12345674");
    pres.nombre = QStringLiteral("ASESORIA");
    cImprGrabar::instancia().IndCol = 1;
    std::vector<qint32> dtes;
    // The declarant in the middle has no parties but still gets a sheet, so the run gives three
    // sheets for declarants plus the presenter's one.
    const int partes[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        // Builds 10000000Z, 10000001S and 10000002Q, each number with its own letter, and the
        // names D0 to D2 that are looked for on the sheets.
        const qint32 dte = NuevoDeclarante(QStringLiteral("1000000%1").arg(i) + QLatin1Char("ZSQ"[i]), QStringLiteral("D%1").arg(i));
        const qint32 dcion = NuevaDeclaracion(dte, 2016);
        // The two parties of the first declarant share tax number and key, and are still counted
        // as two: 2 + 0 + 1 gives the total of 3 checked below.
        for (int k = 0; k < partes[i]; ++k)
            Declarado(dcion, QStringLiteral("10000009T"), QStringLiteral("B"), 1000);
        dtes.push_back(dte);
    }
    Ejecutar(3, {dtes[0], dtes[1], dtes[2]}, 2016);

    ASSERT_EQ(grabacion->sheetsEnded, 4);
    EXPECT_NE(grabacion->find(QStringLiteral("D0"), 0), nullptr);
    EXPECT_NE(grabacion->find(QStringLiteral("D2"), 2), nullptr);
    EXPECT_NE(grabacion->find(QStringLiteral("ASESORIA"), 3), nullptr);
    // Declarants' sheets mark "declarant" (y 92), the presenter's "presenter" (y 88).
    for (int hoja = 0; hoja < 4; ++hoja) {
        SCOPED_TRACE(hoja);
        const Drawing* marca = nullptr;
        // Narrowed to the column at x 165 because other marks on the sheet use the same letter;
        // only the height in this column tells who presents.
        for (const Drawing& d : grabacion->drawings)
            if (d.sheet == hoja && d.text == QLatin1String("X") && std::abs(d.x - 165) < 0.001)
                marca = &d;
        ASSERT_NE(marca, nullptr);
        EXPECT_NEAR(marca->y + 0.35 * altura(marca->pen), hoja == 3 ? 88 : 92, 0.001);
    }
    EsperarDerecha(QStringLiteral("3"), 140, 193, 3);
    EXPECT_EQ(cImprGrabar::instancia().NoTotalDeclArren, 3);
    // One party's 1000 would print as 10,00. It belongs on its declarant's sheet and must not be
    // carried to the presenter's.
    EXPECT_EQ(grabacion->find(QStringLiteral("10,00"), 3), nullptr) << "the presenter's summary stays empty";
    EXPECT_NE(grabacion->find(QStringLiteral("ADMINISTRAZIOARENTZAKO ALEA / EJEMPLAR PARA LA ADMINISTRACION"), 3), nullptr);
}

TEST_F(Hojas, PesetaDeclarationsPrintTheirAmountsInEuros)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("VIEJA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2001, QStringLiteral("P"));
    // 16638600 hundredths are 166386 pesetas, and at the fixed rate of 166.386 pesetas to the euro
    // that makes exactly 1000 euros, so rounding plays no part.
    Declarado(dcion, QStringLiteral("10000001S"), QStringLiteral("C"), 16638600);
    // Set before Ejecutar, which leaves the currency alone; SetUp had put "E". The declaration
    // itself was stored with "P" as well.
    cImprGrabar::instancia().Moneda = QStringLiteral("P");
    Ejecutar(1, {dte}, 2001);
    EsperarDerecha(QStringLiteral("1.000,00"), 180, 144);
    EXPECT_NE(grabacion->find(QStringLiteral("ZIRRIBORROA / BORRADOR")), nullptr);
}

TEST_F(Hojas, LabelComposesThePersonsLines)
{
    auto& pres = cPresentador::instancia();
    pres.NIF = QStringLiteral("B12345674");
    pres.nombre = QStringLiteral("ASESORIA");
    pres.Siglas = QStringLiteral("CL");
    // The blanks around the street are trimmed when the address line is put together: the line
    // expected below has "CL MAYOR," with single spacing before the comma.
    pres.Domicilio = QStringLiteral(" MAYOR ");
    // A number of 0 and an empty staircase print nothing but keep their separating space, which is
    // why the expected line has two spaces after the comma and two after the B.
    pres.Numero = 0;
    pres.Letra = QStringLiteral("B");
    pres.Escal = QString();
    pres.Piso = QStringLiteral("2");
    pres.Mano = QStringLiteral("D");
    // Stored as a number, so the leading zero is lost; the label pads it to five digits and prints
    // 01234.
    pres.CPost = 1234;
    pres.Municipio = QStringLiteral("ARBENDIA");
    pres.NombreP = QStringLiteral("ANA");
    // A prefix of 0 is not printed. The phone then holds all ten digits itself, grouped as 944 123
    // 4567.
    pres.PrefijoP = 0;
    pres.TelefonoP = QStringLiteral("9441234567");
    cImprGrabar::instancia().IndCol = 1;
    cImprGrabar::instancia().Moneda = QStringLiteral("E");
    // The test stores no declarant with code 1: in a collective run the label takes its lines from
    // the presenter, and the code only fills the list.
    Ejecutar(0, {1}, 2016);

    EXPECT_EQ(grabacion->sheetsEnded, 1);
    for (const char* t : {"Taldeko aurkezpena / Presentación colectiva", "CL MAYOR,  B  2 D", "01234  ARBENDIA", "944 123 4567",
                          "ANA", "MODELO 347 EREDUA", "B12345674", "2016"})
        EXPECT_NE(grabacion->find(QString::fromUtf8(t)), nullptr) << t;
    const Drawing* anio = grabacion->find(QStringLiteral("2016"));
    EXPECT_NEAR(anio->x, 78, 0.001);
    EXPECT_NEAR(anio->y, 41.5, 0.001);
    // A run printed through the recorder reports no PDF.
    EXPECT_EQ(ImprimirGeneral::UltimoPdf().isEmpty(), true);
}

TEST_F(Hojas, PartyDraftsHoldSixPartiesAPage)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    // The amounts run from 100,00 to 600,00 and add up to 2.100,00, the total expected at the foot
    // of the first page.
    for (int i = 0; i < 6; ++i)
        Declarado(dcion, QStringLiteral("2000000%1X").arg(i), QStringLiteral("B"), 10000 * (i + 1));
    // The seventh party is the one that opens a second page. Its amount is 0 so that the two
    // pages' totals can be told apart.
    Declarado(dcion, QStringLiteral("FR123"), QStringLiteral("C"), 0, QStringLiteral("99"), QStringLiteral("FR"));

    struct Case { const char* name; int offset; const char* titulo; };
    const Case cases[] = {{"Spanish", 0, "DECLARADOS"}, {"Basque", 10000, "AITORTUAK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vaciar();
        OffsetIdioma = c.offset;
        PrepararBorrador(dte, dcion, 2015);
        Imprimir::ImprimirBorradorDeclarados();
        ASSERT_EQ(grabacion->sheetsEnded, 2);
        EXPECT_NE(grabacion->find(QString::fromUtf8(c.titulo), 0), nullptr);
        EXPECT_NE(grabacion->find(QStringLiteral("1/2"), 0), nullptr);
        EXPECT_NE(grabacion->find(QStringLiteral("2/2"), 1), nullptr);
        EsperarDerecha(QStringLiteral("2.100,00"), 188, 270.5, 0);
        // Each page totals its own parties. A running total would show 2.100,00 here again.
        EsperarDerecha(QStringLiteral("0,00"), 188, 270.5, 1);
        const Drawing* pais = grabacion->find(QStringLiteral("99FR"), 1);
        // The pointer is used in the next checks, so a missing text has to stop the test here.
        ASSERT_NE(pais, nullptr);
        // In the slot's second row, below its caption.
        EXPECT_GT(pais->y, 53.5 + 7);
        EXPECT_LT(pais->y, 53.5 + 14.5);
        EXPECT_NE(grabacion->find(QStringLiteral("X"), 1), nullptr);
        // Numbering goes on from the page before, and the empty slots after the seventh party
        // carry no number.
        EXPECT_NE(grabacion->find(QStringLiteral("7"), 1), nullptr);
        EXPECT_EQ(grabacion->find(QStringLiteral("8"), 1), nullptr);
        EXPECT_NE(grabacion->find(QStringLiteral("Pagos por mediación superiores a 300,51 euros"), 1), nullptr);
        EXPECT_NE(grabacion->find(QStringLiteral("EMPRESA 10000000Z"), 1), nullptr);
        // Five empty slots on the second page still have their captions.
        EXPECT_EQ(grabacion->texts(1).count(QStringLiteral("Representante")), 6);
    }
}

// Every party's province or country prints alike: two digits for a
// province, at one size and in one place of its cell, below the caption's
// glyphs and inside the cell's rules.
TEST_F(Hojas, PartyDraftPrintsEveryProvinceAlike)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    struct Parte { const char* prov; const char* pais; const char* impreso; };
    // One digit gets a leading zero and two digits stay as they are. Province 99 is followed by
    // the country code, whether letters or digits: 99 with 724 gives 99724.
    const Parte partes[] = {{"1", "", "01"}, {"48", "", "48"}, {"99", "FR", "99FR"}, {"99", "724", "99724"}};
    int i = 0;
    // The tax numbers rise with i, so the parties take the first four slots in the order of this
    // table.
    for (const Parte& p : partes)
        Declarado(dcion, QStringLiteral("2000000%1X").arg(i++), QStringLiteral("B"), 10000, QString::fromLatin1(p.prov),
                  QString::fromLatin1(p.pais));

    BorradorDeclaradosEnCadaIdioma(dte, dcion, [&] {
        // This Basque caption is looked up under both offsets, so the slot's captions are expected
        // in both languages at once.
        const Drawing* rotulo = grabacion->find(QStringLiteral("Prob.-Her. aren kodea"), 0);
        ASSERT_NE(rotulo, nullptr);
        const double bajoRotulo = tinta(*rotulo).bottom() - 53.5; // from the first slot's top
        const Drawing* primero = nullptr;
        for (int k = 0; k < 4; ++k) {
            const QString impreso = QString::fromLatin1(partes[k].impreso);
            SCOPED_TRACE(impreso.toStdString());
            const Drawing* d = grabacion->find(impreso, 0);
            ASSERT_NE(d, nullptr);
            // Slots are 35.5 mm apart and the first begins at 53.5: k 0 gives 53.5, k 1 gives 89
            // and k 3 gives 160.
            const double arriba = 18 + 35.5 * (k + 1);
            // Moves the glyphs to coordinates counted from their own slot's top, so the same four
            // limits hold for every slot.
            const QRectF t = tinta(*d).translated(0, -arriba);
            EXPECT_GT(t.top(), bajoRotulo);
            EXPECT_GT(t.left(), 25.0);
            EXPECT_LT(t.right(), 51.0);
            EXPECT_LT(t.bottom(), 14.5);
            // The first party sets the reference; the others must match its left edge, its
            // distance from the slot's top and its font size.
            if (!primero) {
                primero = d;
                continue;
            }
            EXPECT_NEAR(d->x, primero->x, 0.001);
            EXPECT_NEAR(d->y - arriba, primero->y - 53.5, 0.001);
            EXPECT_EQ(d->pen.fontSize, primero->pen.fontSize);
        }
    });
}

// A recorder that lets a test act when the first sheet of a run is ended.
class RecorderConPausa : public printer::RecorderBackend
{
public:
    RecorderConPausa(std::shared_ptr<printer::Recording> recording, std::function<void()> trasPrimeraHoja)
        : RecorderBackend(std::move(recording)), m_trasPrimeraHoja(std::move(trasPrimeraHoja))
    {
    }
    void endDocument() override
    {
        // The base class goes first, so the sheet is already recorded as ended when the callback
        // acts.
        RecorderBackend::endDocument();
        // The callback is taken out of the member before it is called, so later ends of this
        // recorder find it empty and do not repeat it.
        if (m_trasPrimeraHoja)
            std::exchange(m_trasPrimeraHoja, nullptr)();
    }

private:
    // Empty once it has run, or from the start if none was given.
    std::function<void()> m_trasPrimeraHoja;
};

// Another copy of the program deletes the last records of the declaration
// once the first page is printed (the draft reads its records in parts of
// 600, and the second is not read yet): the draft is the data as they were
// when it began, every record it counted printed in its numbered slot.
TEST_F(Hojas, ADraftIsOneMomentOfTheDataWhileAnotherCopyDeletesRecords)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    // One part of 600 plus six more: 606 records fill 101 pages, and the last page holds exactly
    // the six records that are deleted during the printing.
    constexpr int N = 606;
    struct Caso
    {
        const char* name;
        const char* tabla;
        const char* nif;
        // Stores the record the others are copied from and returns its code; it differs between
        // cases because parties and leases go through different facades.
        std::function<qint32()> primero;
        std::function<void()> imprimir;
    };
    const Caso casos[] = {
        {"party draft", "tOperadores", "nifo",
         [&] { return Declarado(dcion, QStringLiteral("00000000X"), QStringLiteral("A"), 100); },
         [] { Imprimir::ImprimirBorradorDeclarados(); }},
        {"lease draft", "TArrendamientos", "nifa",
         [&] { return Arrendamiento(dcion, QStringLiteral("00000000X"), QStringLiteral("LOCAL"), 100); },
         [] { Imprimir::ImprimirBorradorArrendamientos(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString tabla = QString::fromLatin1(c.tabla);
        // Adds 605 copies of the first record, each with its own number as tax number. The zero
        // padding makes text order the same as number order, which the deletion's comparison
        // relies on.
        Copias(Base(), tabla, c.primero(), N - 1,
               {{QString::fromLatin1(c.nif), QStringLiteral("printf('%08dX', k)")}});
        // Replaces the factory from SetUp for this case. The lambdas hold references to the loop's
        // variables, so this factory must not be used after the turn of the loop that set it.
        ImprimirGeneral::FijarFabricaSuperficie([&](const QString&) {
            return std::make_unique<printer::Printer>(std::make_unique<RecorderConPausa>(grabacion, [&] {
                // Removes 00000600X to 00000605X, the records of the last page, while the draft is
                // still being printed.
                Base().execute(QStringLiteral("DELETE FROM %1 WHERE coddeclar = ? AND %2 >= '00000600X'")
                                   .arg(tabla, QString::fromLatin1(c.nif)),
                               {Variant(dcion)});
            }));
        });
        Vaciar();
        PrepararBorrador(dte, dcion, 2015);
        c.imprimir();
        // Shows that the deletion really took place: the table is down to 600 records although the
        // draft printed 606.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toLong(), 600);
        ASSERT_EQ(grabacion->sheetsEnded, 101);
        EXPECT_NE(grabacion->find(QStringLiteral("101/101"), 100), nullptr);
        // The last page must show the tax numbers 00000600X to 00000605X with the slot numbers 601
        // to 606, one ahead because the tax numbers start at zero.
        const QStringList ultima = grabacion->texts(100);
        for (int k = 600; k < N; ++k) {
            const QString nif = QStringLiteral("%1X").arg(k, 8, 10, QLatin1Char('0'));
            EXPECT_TRUE(ultima.contains(nif)) << nif.toStdString();
            EXPECT_TRUE(ultima.contains(QString::number(k + 1))) << k + 1;
        }
        Base().execute(QStringLiteral("DELETE FROM %1").arg(tabla));
    }
}

TEST_F(Hojas, DraftsOfAnEmptyDeclaration)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    PrepararBorrador(dte, dcion, 2015);
    Imprimir::ImprimirBorradorDeclarados();
    EXPECT_EQ(grabacion->sheetsEnded, 0) << "no party, no draft";
    // Needs no Vaciar before it: the party draft recorded nothing, so the one sheet counted below
    // is the lease draft's.
    Imprimir::ImprimirBorradorArrendamientos();
    EXPECT_EQ(grabacion->sheetsEnded, 1) << "one blank annex sheet";
    EXPECT_NE(grabacion->find(QStringLiteral("1/1")), nullptr);
    EXPECT_EQ(grabacion->texts().count(QStringLiteral("Udalerria / Municipio")), 6);
}

TEST_F(Hojas, LeaseDraftsConvertPesetasAndLeaveEmptyBoxes)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2001, QStringLiteral("P"));
    // Seven leases, each of 166386 pesetas or 1.000,00 euros: six on the first page and one on the
    // second.
    for (int i = 0; i < 7; ++i)
        Arrendamiento(dcion, QStringLiteral("2000000%1X").arg(i), QStringLiteral("INQ %1").arg(i), 16638600);
    PrepararBorrador(dte, dcion, 2001);
    cImprGrabar::instancia().Moneda = QStringLiteral("P");
    Imprimir::ImprimirBorradorArrendamientos();
    ASSERT_EQ(grabacion->sheetsEnded, 2);
    EXPECT_NE(grabacion->find(QStringLiteral("ARRENDAMIENTOS"), 0), nullptr);
    EXPECT_NE(grabacion->find(QStringLiteral("2/2"), 1), nullptr);
    EsperarDerecha(QStringLiteral("1.000,00"), 75, 62 + 17, 0);
    EXPECT_EQ(grabacion->texts(0).count(QStringLiteral("1.000,00")), 6);
    // Exactly one amount on the second page: the five empty slots must not repeat the last lease's
    // figure.
    EXPECT_EQ(grabacion->texts(1).count(QStringLiteral("1.000,00")), 1);
}

// Every caption of a party slot ends before the grid line that closes its
// box, in both languages; a party without a cash year leaves that box empty.
TEST_F(Hojas, PartyDraftCaptionsFitTheirBoxes)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    Declarado(dcion, QStringLiteral("10000001S"), QStringLiteral("B"), 250050);
    BorradorDeclaradosEnCadaIdioma(dte, dcion, [&] {
        int captions = 0;
        for (const Drawing& d : grabacion->drawings) {
            // Captions are told from values by their size, at most 6 points, and from the page's
            // head and foot by their place: six slots of 35.5 mm from 53.5 end at 266.5.
            if (d.kind != Drawing::Text || d.pen.fontSize > 6 || d.y < 53.5 || d.y > 266.5 || d.text.trimmed().isEmpty())
                continue;
            ++captions;
            // The nearest line of the grid to its right that the caption's
            // middle crosses, else the slot's right edge.
            const double medio = d.y + altura(d.pen) / 2;
            double derecha = 192;
            for (const Drawing& l : grabacion->drawings) {
                // The small margin leaves out the rule on which the caption itself begins. Of the
                // vertical lines further right that cross its middle, the nearest one closes the
                // box.
                if (l.kind == Drawing::Line && l.sheet == d.sheet && l.x == l.x2 && l.x > d.x + 0.01
                    && std::min(l.y, l.y2) <= medio && std::max(l.y, l.y2) >= medio)
                    derecha = std::min(derecha, l.x);
            }
            EXPECT_LE(d.x + anchura(d), derecha + 0.001) << d.text.toStdString() << " at " << d.x << ", " << d.y;
        }
        // Guards against a filter that matches nothing, which would let the loop pass unnoticed.
        // All six slots carry their captions although only one holds a party.
        EXPECT_GT(captions, 6 * 30);
        // The cash year of the party (none stored) prints nothing.
        for (const Drawing& d : grabacion->drawings)
            EXPECT_FALSE(d.kind == Drawing::Text && std::abs(d.x - 144) < 0.001) << d.text.toStdString();
    });
}

// Every caption and value of the drafts, of the official form and of the
// media label stays in its own cell, by the glyphs' measured rectangles, in
// both languages, with the widest values a party, a lease or a person can
// hold.
TEST_F(Hojas, EveryTextOfTheSheetsStaysInItsCell)
{
    // Looks up a column's place in the record by name while compiling, so the assignments below do
    // not depend on counted positions.
    const auto D = [](std::string_view columna) consteval { return tesmarn::kTablaTDeclarados.Posicion(columna); };
    const auto A = [](std::string_view columna) consteval { return tesmarn::kTablaTArrendamientos.Posicion(columna); };
    // W is among the widest letters of a proportional font, so a field filled with it needs about
    // as much room as its length can ask for.
    const auto w = [](int n) { return QString(n, QLatin1Char('W')); };
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), w(40));
    // The declarant's address and contact are written straight into the table, each filled to a
    // wide value; the name was already given when the declarant was made.
    Base().execute(QStringLiteral("UPDATE TDeclarante SET viad = 'WW', domiciliod = ?, numerod = 99999, letrad = 'WW', "
                                  "escalerad = 'WW', pisod = 'WW', manod = 'WWW', codpostald = '99999', municipiod = ?, "
                                  "nombrepd = ?, prefijopd = 944, telefonopd = '1234567' WHERE coddec = ?"),
                   {w(20), w(12), w(40), dte});
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    const char* claves = "ABCDEFG";
    for (int i = 0; i < 7; ++i) {
        // Prints as 999.999.999,99 with a minus sign, which takes room as well. Seven parties with
        // keys A to G fill one page and leave five empty slots on the next, so both kinds of slot
        // are checked.
        Variant r = RegistroDeclarado(0, dcion, QStringLiteral("2000000%1X").arg(i), QString(QLatin1Char(claves[i])),
                                      -99999999999.0);
        r.at(D("razon")) = QString(40, QLatin1Char(i % 2 ? 'M' : 'W'));
        for (int k : {D("impmet"), D("impinm"), D("impopeT1"), D("impopeT2"), D("impopeT3"), D("impopeT4"),
                      D("impmobT1"), D("impmobT2"), D("impmobT3"), D("impmobT4"), D("impanudevopecaj")})
            r.at(k) = -99999999999.0;
        r.at(D("ejerimpmet")) = qint32(2014);
        for (int k : {D("claverep"), D("opeseg"), D("opearr"), D("opeivacaja"), D("opeinvsujpas"), D("operegposadu")})
            r.at(k) = QStringLiteral("X"); // the flags
        // One party is given a country, because 99FR is wider in its box than a two-digit
        // province.
        if (i == 2) {
            r.at(D("provo")) = QStringLiteral("99");
            r.at(D("paiso")) = QStringLiteral("FR");
        }
        Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"), {r});
    }
    // Seven leases, again one more than a page holds, so that a page with empty slots is checked
    // as well.
    for (int i = 0; i < 7; ++i) {
        Variant r = RegistroArrendamiento(0, dcion, QStringLiteral("3000000%1X").arg(i), w(40), 99999999999.0);
        r.at(A("municipioa")) = w(24);
        r.at(A("refcat")) = w(25);
        r.at(A("viaa")) = w(2);
        r.at(A("domicilioa")) = w(25);
        r.at(A("numeroa")) = qint32(99999);
        for (int k : {A("escaleraa"), A("pisoa"), A("puertaa")})
            r.at(k) = w(2);
        Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"), {r});
    }
    // The presenter of a collective label, with the contact whose last
    // letter once fell on the phone.
    auto& pres = cPresentador::instancia();
    pres.NIF = QStringLiteral("B12345674");
    pres.nombre = w(40);
    pres.Siglas = w(2);
    pres.Domicilio = w(20);
    pres.Numero = 99999;
    pres.Letra = pres.Escal = pres.Piso = w(2);
    pres.Mano = w(3);
    pres.CPost = 99999;
    pres.Municipio = w(12);
    pres.NombreP = QStringLiteral("MAKAZAGA MUGARZA, MAXIMO MANUEL MARTINEZ");
    pres.PrefijoP = 944;
    pres.TelefonoP = QStringLiteral("1234567");
    // Puts IndCol back to 0 after the label, so that a collective setting does not reach the forms
    // printed next.
    const auto etiqueta = [&](int indCol) {
        cImprGrabar::instancia().IndCol = indCol;
        Ejecutar(0, {dte}, 2015);
        cImprGrabar::instancia().IndCol = 0;
    };

    struct Case { const char* name; int offset; };
    const Case cases[] = {{"Spanish", 0}, {"Basque", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        // Each entry is a whole print job with its own preparation; the loop below empties the
        // recording before it and checks every sheet after it.
        const std::pair<const char*, std::function<void()>> impresos[] = {
            {"party draft", [&] { PrepararBorrador(dte, dcion, 2015); Imprimir::ImprimirBorradorDeclarados(); }},
            {"lease draft", [&] { PrepararBorrador(dte, dcion, 2015); Imprimir::ImprimirBorradorArrendamientos(); }},
            {"official form", [&] { Ejecutar(2, {dte}, 2015); }},
            {"collective label", [&] { etiqueta(1); }},
            {"individual label", [&] { etiqueta(0); }},
        };
        for (const auto& [nombre, imprimir] : impresos) {
            SCOPED_TRACE(nombre);
            Vaciar();
            imprimir();
            // With no sheet at all the loop below would check nothing and pass.
            ASSERT_GE(grabacion->sheetsEnded, 1);
            for (int hoja = 0; hoja < grabacion->sheetsEnded; ++hoja) {
                SCOPED_TRACE(hoja);
                // Sheets are checked one at a time, since their coordinates repeat and texts of
                // different pages would seem to touch.
                const QStringList fallos = TextosFueraDeSuCelda(*grabacion, hoja);
                EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " faults:\n" << fallos.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}

// The authority's and the department's names stand beside the logo, each
// within the logo's height and to its right, on both drafts.
TEST_F(Hojas, DraftHeadersPrintTheNamesBesideTheLogo)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    Declarado(dcion, QStringLiteral("10000001S"), QStringLiteral("B"), 250050);
    // The department's two names are taken from the program itself, so the test follows them if
    // they change.
    const auto [departamento, department] = ImprimirGeneral::NombresDepartamento();
    const QString nombres[] = {QStringLiteral("Arbendiako Foru Aldundia"), QStringLiteral("Diputación Foral de Arbendia"),
                               departamento, department};
    struct Case { const char* name; int offset; bool declarados; };
    const Case cases[] = {{"parties, Spanish", 0, true}, {"parties, Basque", 10000, true},
                          {"leases, Spanish", 0, false}, {"leases, Basque", 10000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vaciar();
        OffsetIdioma = c.offset;
        PrepararBorrador(dte, dcion, 2015);
        c.declarados ? Imprimir::ImprimirBorradorDeclarados() : Imprimir::ImprimirBorradorArrendamientos();
        // The first picture recorded is taken as the logo. The iterator is good until the next
        // Vaciar.
        const auto logo = std::find_if(grabacion->drawings.begin(), grabacion->drawings.end(),
                                       [](const Drawing& d) { return d.kind == Drawing::Picture; });
        ASSERT_NE(logo, grabacion->drawings.end());
        for (const QString& nombre : nombres) {
            const Drawing* d = grabacion->find(nombre, 0);
            ASSERT_NE(d, nullptr) << nombre.toStdString();
            // Compared by glyphs and not by line height, so the blank space above and below the
            // letters does not count against the logo's height.
            const QRectF t = tinta(*d);
            EXPECT_GT(t.left(), logo->x2) << nombre.toStdString();
            EXPECT_GE(t.top(), logo->y) << nombre.toStdString();
            EXPECT_LE(t.bottom(), logo->y2) << nombre.toStdString();
        }
    }
}

// The lease draft prints the premises province in two digits, as the party
// draft does, and leaves its box empty for a lease without one.
TEST_F(Hojas, LeaseDraftPrintsTheProvinceInTwoDigits)
{
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    struct Case { const char* name; qint32 provincia; const char* impresa; };
    const Case cases[] = {
        {"province 48", 48, "48"},
        {"province 1", 1, "01"},
        {"no province", 0, nullptr},
    };
    // Each case gets a declaration of another year, 2015 to 2017, for the same declarant. Every
    // draft thus holds a single lease and the leases of earlier cases stay out.
    qint32 ejercicio = 2015;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 dcion = NuevaDeclaracion(dte, ejercicio);
        Variant r = RegistroArrendamiento(0, dcion, QStringLiteral("10000004H"), QStringLiteral("INQUILINO"), 10000);
        r.at(tesmarn::kTablaTArrendamientos.Posicion("provi")) = Variant(c.provincia);
        Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"), {r});
        Vaciar();
        PrepararBorrador(dte, dcion, ejercicio++);
        Imprimir::ImprimirBorradorArrendamientos();
        ASSERT_EQ(grabacion->sheetsEnded, 1);
        QStringList enCaja;
        // The box of the province in the first slot: the slot begins at y 62, its values stand 17
        // mm lower at 79, and the box runs from x 160 to 190.
        for (const Drawing& d : grabacion->drawings)
            if (d.kind == Drawing::Text && std::abs(d.y - (62 + 17)) < 0.001 && d.x >= 160 && d.x < 190)
                enCaja << d.text;
        // Comparing the whole list checks both sides: nothing else is printed in the box, and for
        // province 0 no text is drawn there, not even a blank one.
        EXPECT_EQ(enCaja, c.impresa ? QStringList{QString::fromLatin1(c.impresa)} : QStringList());
        // The page ends with empty slots: the footer keeps its own upright bold.
        const Drawing* pie = grabacion->find(QStringLiteral("ZIRRIBORROA / BORRADOR"));
        ASSERT_NE(pie, nullptr);
        EXPECT_TRUE(pie->pen.bold);
        EXPECT_FALSE(pie->pen.italic);
    }
}

// A declaration with more parties than the draft reads at a time prints
// each of them once, numbered in key order, six to a page.
TEST_F(Hojas, PartyDraftReadsTheDeclarationInParts)
{
    // 1207 parties: two full parts of 600 and a third of seven, so two borders between parts are
    // crossed.
    constexpr int Partes = 6 * 100 * 2 + 7;
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    {
        dao::Database db = Base();
        // All the rows go in under one transaction, which spares a commit for each. The block
        // closes it and the connection before the draft is printed.
        dao::Transaction t(db);
        // The parties have the same tax number and key, so only the name tells them apart and the
        // draft is expected to number them as they were stored.
        for (int i = 1; i <= Partes; ++i)
            db.execute(QStringLiteral("INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, "
                                      "impmet, impinm, claverep, opeseg, opearr, ejerimpmet, impopet1, impopet2, "
                                      "impopet3, impopet4, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, "
                                      "operegposadu, impanudevopecaj) VALUES (?, 48, ' ', '10000001S', ?, 'B', 100, 0, "
                                      "0, ' ', ' ', ' ', 0, 100, 0, 0, 0, ' ', ' ', ' ', ' ', ' ', 0)"),
                       {dcion, QStringLiteral("PARTE %1").arg(i)});
        t.commit();
    }
    PrepararBorrador(dte, dcion, 2015);
    Imprimir::ImprimirBorradorDeclarados();

    // Rounds up: (1207 + 5) / 6 is 202, and the last page holds one party.
    const int paginas = (Partes + 5) / 6;
    ASSERT_EQ(grabacion->sheetsEnded, paginas);
    // The sheet of each party, indexed from 1, with -1 for one not printed yet. It catches a party
    // repeated at a border between parts as well as one left out.
    std::vector<int> hojaDe(Partes + 1, -1);
    for (const Drawing& d : grabacion->drawings) {
        if (d.kind != Drawing::Text || !d.text.startsWith(QLatin1String("PARTE ")))
            continue;
        const int i = d.text.mid(6).toInt();
        // Checked before i is used as an index; a name that does not end in a number gives 0 and
        // stops here.
        ASSERT_TRUE(i >= 1 && i <= Partes) << d.text.toStdString();
        EXPECT_EQ(hojaDe[std::size_t(i)], -1) << d.text.toStdString() << " printed twice";
        hojaDe[std::size_t(i)] = d.sheet;
        EXPECT_NE(grabacion->find(QString::number(i), d.sheet), nullptr) << "numbered " << i;
    }
    // Six to a page from sheet 0: party 6 belongs on sheet 0 and party 7 on sheet 1. A party that
    // was not printed still has -1 and fails here.
    for (int i = 1; i <= Partes; ++i)
        EXPECT_EQ(hojaDe[std::size_t(i)], (i - 1) / 6) << "party " << i;
    EXPECT_NE(grabacion->find(QStringLiteral("%1/%1").arg(paginas), paginas - 1), nullptr);
}

// A declaration with more leases than the draft reads at a time prints each
// of them once, numbered in the order of their names (leases of one name in
// the order they were stored), six to a page, also where a part ends among
// leases of one name.
TEST_F(Hojas, LeaseDraftReadsTheDeclarationInParts)
{
    // Taken one by one, 1207 leaves a remainder of one when divided by three: the last lease
    // stored, 1206, is alone under the name ending in 0000 and comes first in the draft. The
    // groups of three after it end at places 4, 7 and so on up to 601, so the border at 600 falls
    // inside a group, and so does the one at 1200.
    constexpr int Arrendamientos = 6 * 100 * 2 + 7;
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    const qint32 dcion = NuevaDeclaracion(dte, 2015);
    // The name of the lease stored i-th (from 0), and its place in the draft
    // (from 1): names run backwards, every name held by three leases.
    const auto nombre = [](int i) { return QStringLiteral("INQUILINO %1").arg(Arrendamientos / 3 - i / 3, 4, 10, QLatin1Char('0')); };
    {
        dao::Database db = Base();
        dao::Transaction t(db);
        for (int i = 0; i < Arrendamientos; ++i)
            db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, prova, provi, paiso, nifa, razon, importe, "
                                      "municipioa, refcat, viaa, domicilioa, numeroa, escaleraa, pisoa, puertaa) VALUES "
                                      "(?, 48, 48, ' ', ?, ?, 100, 'BILBAO', 'REF', 'CL', 'MAYOR', 1, ' ', ' ', ' ')"),
                       {dcion, QStringLiteral("N%1").arg(i, 6, 10, QLatin1Char('0')), nombre(i)});
        t.commit();
    }
    PrepararBorrador(dte, dcion, 2015);
    Imprimir::ImprimirBorradorArrendamientos();

    const int paginas = (Arrendamientos + 5) / 6;
    ASSERT_EQ(grabacion->sheetsEnded, paginas);
    std::vector<int> lugares;
    // The leases' tax numbers are N and six digits, so the length keeps out other texts that begin
    // with N. The recorder keeps the order of drawing, which makes this list the printing order
    // over all the sheets.
    for (const Drawing& d : grabacion->drawings)
        if (d.kind == Drawing::Text && d.text.startsWith(QLatin1Char('N')) && d.text.size() == 7)
            lugares.push_back(d.text.mid(1).toInt());
    ASSERT_EQ(int(lugares.size()), Arrendamientos);
    std::vector<int> esperados;
    // Goes back through the first lease of each name: 1206 alone, then 1203 to 1205, then 1200 to
    // 1202. Names come in reverse of storing, while leases of one name keep the order they were
    // stored in. The min stops the last group at the end.
    for (int i = Arrendamientos - 1; i >= 0; --i)
        if (i % 3 == 0)
            for (int k = i; k < std::min(i + 3, Arrendamientos); ++k)
                esperados.push_back(k);
    EXPECT_EQ(lugares, esperados);
    // A sample is enough, as the whole order was compared above. Since 97 leaves 1 when divided by
    // 6, successive samples fall in successive slots of the page.
    for (std::size_t i = 0; i < lugares.size(); i += 97) {
        const Drawing* d = grabacion->find(QStringLiteral("N%1").arg(lugares[i], 6, 10, QLatin1Char('0')));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->sheet, int(i / 6));
        EXPECT_NE(grabacion->find(QString::number(i + 1), d->sheet), nullptr) << "numbered " << i + 1;
    }
    EXPECT_NE(grabacion->find(QStringLiteral("%1/%1").arg(paginas), paginas - 1), nullptr);
}

TEST_F(Hojas, PrimitivesPlaceTextAsTheDocumentsExpect)
{
    // Opens the print job that the primitives draw on; Superficie is read while it is alive. The
    // recording factory ignores the file name.
    ImprimirGeneral::TrabajoImpresion trabajo(QStringLiteral("x.pdf"));
    using namespace ImprimirGeneral;
    // An empty text is not recorded at all, which the list of texts below shows.
    ImprimirTextoCentradoAncho(10, 20, 30, QString());
    // With an empty second language the separator is printed all the same, as a text of its own.
    ImprimirEtiquetaBilingue(10, 30, QStringLiteral("Uno"), QString());
    ImprimirTextoDerecha(50, 40, QStringLiteral("abc"));
    DibujarCajaGris(1, 1, 2, 2);
    // The colour stays set on the surface after the box is drawn, so each kind of box has to set
    // its own.
    EXPECT_EQ(Superficie().fillColor, 0xE0E0E0u);
    DibujarCajaBlanca(1, 1, 2, 2);
    EXPECT_EQ(Superficie().fillColor, 0xFFFFFFu);
    EXPECT_EQ(grabacion->texts(), (QStringList{QStringLiteral("Uno"), QStringLiteral("/ "), QStringLiteral("abc")}));
    // The first language is printed in italics and the separator upright; the surface must be left
    // upright for whatever is printed next.
    EXPECT_FALSE(Superficie().fontItalic);
    EXPECT_TRUE(grabacion->drawings[0].pen.italic);
    EXPECT_FALSE(grabacion->drawings[1].pen.italic);
    // The separator starts after the full measured width of the first text, so the two do not run
    // together.
    EXPECT_GT(grabacion->drawings[1].x, grabacion->drawings[0].x + anchura(grabacion->drawings[0]));
    EsperarDerecha(QStringLiteral("abc"), 50, 40);
}

} // namespace
