// Real PDF files of a run, read back with pdftotext as a reader sees them.
#include "PrintingFixture.h"

#include "state/Imprimir.h"
#include "state/ImprimirGeneral.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace ulmora;
using automation::Variant;

namespace {

// Gives the program's standard output as text, or a null string when it does not start, runs past
// 30 seconds or exits non-zero. A missing tool thus shows up as a failed page count or caption,
// not as a hang.
QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginas(const QString& pdf)
{
    // pdfinfo prints a line such as "Pages:   2", of which only the number is captured. Without
    // that line the result is -1, which no expected page count can equal.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ejecutar(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString textoPdf(const QString& pdf)
{
    return ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

class Pdf : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        TotalProgreso = 0;
        PasoProgreso = 0;
        // The run's data sits in an instance that outlives a single test, so the fields set here
        // must be given afresh before each one.
        auto& run = cImprGrabar::instancia();
        run.IndCol = 0;
        run.Moneda = QStringLiteral("E");
        run.Ejercicio = 2015;
        run.FechaPresentacion = QStringLiteral("15/01/2018");
        dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA DE PRUEBA"));
        dcion = NuevaDeclaracion(dte, 2015);
    }
    // Stores one party of the declaration. The amount is in whole cents: 123456 prints as
    // 1.234,56. An empty province or country leaves what RegistroDeclarado put in columns 2 and 3.
    void Declarado(const QString& nif, const QString& clave, double importe, const QString& prov = QString(),
                   const QString& pais = QString())
    {
        Variant r = RegistroDeclarado(0, dcion, nif, clave, importe);
        if (!prov.isEmpty())
            r.at(2) = prov;
        if (!pais.isEmpty())
            r.at(3) = pais;
        Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"), {r});
    }
    // The draft requests take no arguments: they find the declarant and the declaration through
    // these two instances, so this must run before either of them.
    void Borrador()
    {
        cDeclarante::instancia().CargarDeclarante(dte);
        cListaDeclaraciones::instancia().CodDecla = dcion;
        cListaDeclaraciones::instancia().Ejercicio = 2015;
    }

    qint32 dte = 0;
    qint32 dcion = 0;
};

TEST_F(Pdf, OfficialFormReadsBackWithEveryCaption)
{
    Declarado(QStringLiteral("10000001S"), QStringLiteral("A"), 123456);
    Declarado(QStringLiteral("10000002Q"), QStringLiteral("B"), 100000000);
    auto& run = cImprGrabar::instancia();
    run.Impreso = 2;
    // Bounds 0 to 0 make an array of one slot, not an empty one; the slot then takes the key of
    // the declarant to print.
    run.vBufferDeclarantes = Variant::array(0, 0);
    run.vBufferDeclarantes.at(0) = Variant(dte);
    Imprimir::ImprimirDeclaraciones();

    const QString pdf = m_bases.path(QStringLiteral("347_Impresion_2015.pdf"));
    // Stops here if the file is missing, since every later check would fail with nothing but -1
    // and empty text.
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(ImprimirGeneral::UltimoPdf(), pdf);
    EXPECT_EQ(paginas(pdf), 1);
    const QString t = textoPdf(pdf);
    for (const char* frase : {"Arbendiako Foru Aldundia", "Diputación Foral de Arbendia",
                              "Declaración anual de operaciones con terceras personas", "347",
                              "Identifikazioa / Identificación", "EMPRESA DE PRUEBA", "10000000Z", "2015",
                              "Aitorpenaren laburpena / Resumen declaración", "1.234,56", "1.000.000,00",
                              "Taldekako aurkezpena / Presentación colectiva", "2018/01/15ean /// 15/01/2018",
                              "AITORTZAILEAREN ALEA / EJEMPLAR PARA EL INTERESADO", "01", "10", "11", "12"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(frase))) << frase;
}

TEST_F(Pdf, PartyDraftHasAPageForEverySixParties)
{
    // Six parties of 2.500,50 fill the first page, whose sheet total is 6 x 2.500,50 = 15.003,00.
    // The seventh, stored next, forces the second page, hence "1/2" and "2/2".
    for (int i = 0; i < 6; ++i)
        Declarado(QStringLiteral("2000000%1X").arg(i), QStringLiteral("B"), 250050);
    // The only party with a province and a country of its own; the two are read back joined as
    // "99FR".
    Declarado(QStringLiteral("FR99"), QStringLiteral("C"), 1000, QStringLiteral("99"), QStringLiteral("FR"));
    Borrador();
    Imprimir::ImprimirBorradorDeclarados();
    const QString pdf = m_bases.path(QStringLiteral("347_BorradorDeclarados_2015.pdf"));
    EXPECT_EQ(paginas(pdf), 2);
    const QString t = textoPdf(pdf);
    for (const char* frase : {"BORRADOR", "DECLARADOS", "1/2", "2/2", "EMPRESA DE PRUEBA 10000000Z", "2.500,50",
                              "15.003,00", "99FR", "Pagos por mediación superiores a 300,51 euros",
                              "ZIRRIBORROA / BORRADOR", "Total importe operaciones de la hoja"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(frase))) << frase;
}

TEST_F(Pdf, LeaseDraftOfADeclarationWithoutLeasesIsOneBlankSheet)
{
    // No party or lease is stored, yet the request must still write a file: one numbered sheet
    // with its captions.
    Borrador();
    Imprimir::ImprimirBorradorArrendamientos();
    const QString pdf = m_bases.path(QStringLiteral("347_BorradorArrendamientos_2015.pdf"));
    EXPECT_EQ(paginas(pdf), 1);
    const QString t = textoPdf(pdf);
    for (const char* frase : {"ARRENDAMIENTOS", "1/1", "Hoja anexo. Arrendamiento de locales de negocios. Relación de inmuebles",
                              "Udalerria / Municipio"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(frase))) << frase;
}

TEST_F(Pdf, AFolderThatDoesNotExistIsAnError)
{
    // Set after SetUp, which points this path at the test's own folder and will do so again for
    // the next test. The missing folder has to reach the caller as an exception.
    RutaTelematica = m_bases.path(QStringLiteral("no/existe"));
    Declarado(QStringLiteral("10000001S"), QStringLiteral("A"), 1000);
    Borrador();
    EXPECT_THROW(Imprimir::ImprimirBorradorDeclarados(), automation::Error);
}

} // namespace
