// The submission file written by the run state: record order, counts, and
// no file under the official name unless the run completed.
#include "PrintingFixture.h"

#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "kit/frmBarraDeProgreso_347.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "engine/layouts/DisenoDeclarado.h"
#include "engine/layouts/DisenoDeclarante.h"
#include "engine/layouts/DisenoPresentador.h"
#include "support/LayoutChecker.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>

#include <cerrno>

using namespace ulmora;
using automation::Variant;

namespace {

class Grabacion : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        auto& run = cImprGrabar::instancia();
        run.Ejercicio = 2015;
        run.Moneda = QStringLiteral("E");
        run.IndCol = 0;
        run.escribirBytes = nullptr;
        ruta = m_bases.path(QStringLiteral("347_OP15.txt"));
        cSelFichero::instancia().RutaFichero = ruta;
        TotalProgreso = 0;
        PasoProgreso = 0;
    }
    void TearDown() override
    {
        cImprGrabar::instancia().escribirBytes = nullptr;
        PrintingFixture::TearDown();
    }

    // Declarants with `partes` declared parties each, in the run's list.
    void Declarantes(std::initializer_list<int> partes)
    {
        auto& run = cImprGrabar::instancia();
        run.vBufferDeclarantes = Variant::array(0, int(partes.size()) - 1);
        int i = 0;
        for (int n : partes) {
            const qint32 dte = NuevoDeclarante(QStringLiteral("1000000%1").arg(i) + QLatin1Char("ZSQVH"[i]), QStringLiteral("D%1").arg(i));
            const qint32 dcion = NuevaDeclaracion(dte, 2015);
            for (int k = 0; k < n; ++k)
                Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                           {RegistroDeclarado(0, dcion, QStringLiteral("20000000%1").arg(k) + QLatin1Char('X'), QStringLiteral("A"), 500000)});
            run.vBufferDeclarantes.at(i++) = Variant(dte);
        }
    }
    QStringList Lineas() const
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lineas.isEmpty() && lineas.last().isEmpty())
            lineas.removeLast();
        return lineas;
    }
    void Presentador()
    {
        Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"),
                                     {RegistroDeclarante(0, QStringLiteral("B12345674"), QStringLiteral("ASESORIA"))});
    }
    void Anterior() const
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("EARLIER FILE\r\n");
    }

    QString ruta;
};

TEST_F(Grabacion, CollectiveFileStartsWithThePresenterAndCountsEveryRecord)
{
    Presentador();
    Declarantes({4, 0, 2});
    cImprGrabar::instancia().IndCol = 1;
    EXPECT_TRUE(cImprGrabar::instancia().GrabarDeclaraciones());
    const QStringList l = Lineas();
    ASSERT_EQ(l.size(), 1 + 3 + 6);
    EXPECT_TRUE(layoutcheck::matchesLayout(l[0], tesmarn::disenos::Presentador2011));
    EXPECT_EQ(layoutcheck::field(l[0], tesmarn::disenos::Presentador2011, "NumDeclarantes").toInt(), 3);
    EXPECT_EQ(layoutcheck::field(l[0], tesmarn::disenos::Presentador2011, "NumRegistros").toInt(), 6);
    const char tipos[] = "0122221122";
    for (int i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].at(0), QLatin1Char(tipos[i]));
        if (tipos[i] == '1') {
            EXPECT_TRUE(layoutcheck::matchesLayout(l[i], tesmarn::disenos::Declarante2014));
        }
        if (tipos[i] == '2') {
            EXPECT_TRUE(layoutcheck::matchesLayout(l[i], tesmarn::disenos::Declarado2014));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(ruta + QStringLiteral(".tmp")));
}

// The lines go to the disk in blocks of 64 KB: a file of several blocks holds
// every record once, whole and in order.
TEST_F(Grabacion, AFileOfSeveralWriteBlocksHoldsEveryRecordOnce)
{
    Declarantes({140, 2, 135});
    EXPECT_TRUE(cImprGrabar::instancia().GrabarDeclaraciones());
    const QStringList l = Lineas();
    ASSERT_EQ(l.size(), 3 + 140 + 2 + 135);
    EXPECT_EQ(QFileInfo(ruta).size(), l.size() * 502);
    for (int i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        const bool declarante = i == 0 || i == 141 || i == 144;
        EXPECT_EQ(l[i].at(0), QLatin1Char(declarante ? '1' : '2'));
        EXPECT_TRUE(layoutcheck::matchesLayout(l[i], declarante ? tesmarn::disenos::Declarante2014
                                                                : tesmarn::disenos::Declarado2014));
    }
}

TEST_F(Grabacion, IndividualFileHasNoPresenterRecord)
{
    Presentador();
    Declarantes({0});
    EXPECT_TRUE(cImprGrabar::instancia().GrabarDeclaraciones());
    const QStringList l = Lineas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].at(0), QLatin1Char('1'));
}

TEST_F(Grabacion, CollectiveRunWithoutPresenterWritesNothing)
{
    Declarantes({1});
    Anterior();
    cImprGrabar::instancia().IndCol = 1;
    Modales respuesta(Modales::Aceptar);
    EXPECT_FALSE(cImprGrabar::instancia().GrabarDeclaraciones());
    ASSERT_EQ(respuesta.mensajes.size(), 1);
    EXPECT_EQ(respuesta.mensajes[0], QStringLiteral("falta el presentador al ser la presentación colectiva"));
    EXPECT_EQ(respuesta.titulos[0], QStringLiteral("falta el presentador"));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("EARLIER FILE")});
    EXPECT_FALSE(frmBarraDeProgreso_347::instancia()->isVisible());
}

TEST_F(Grabacion, AStoppedOrFailedRunLeavesTheEarlierFileAsItWas)
{
    struct Case
    {
        const char* name;
        bool cancelar;     // the user presses Cancel in the progress window
        int fallarTrasBytes; // the disk fills after this many bytes; -1 never
        bool lanzaError;
    };
    const Case cases[] = {
        {"cancel during the second declarant", true, -1, false},
        {"disk full while writing", false, 600, true},
    };
    Declarantes({1, 1, 1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Anterior();
        auto& run = cImprGrabar::instancia();
        qint64 escritos = 0;
        run.escribirBytes = [&](QIODevice& d, const QByteArray& b) {
            escritos += b.size();
            if (c.fallarTrasBytes >= 0 && escritos > c.fallarTrasBytes) {
                errno = ENOSPC;
                return false;
            }
            return d.write(b) == b.size();
        };
        auto* barra = frmBarraDeProgreso_347::instancia();
        TotalProgreso = 10;
        PasoProgreso = 0;
        barra->show();
        int avances = 0;
        QObject::connect(barra->bpgGeneral, &QProgressBar::valueChanged, barra, [&] {
            if (++avances == 2 && c.cancelar)
                barra->cmdCancelar->click();
        });
        Modales respuesta(Modales::Aceptar);
        bool completo = false;
        bool error = false;
        try {
            completo = run.GrabarDeclaraciones();
        } catch (const automation::Error& e) {
            error = true;
            EXPECT_TRUE(e.description().contains(QStringLiteral("No se ha grabado ningún fichero"))) << e.description().toStdString();
            // What failed and why, in the program's language.
            EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(cSelFichero::instancia().RutaFichero)));
            EXPECT_TRUE(e.description().contains(QStringLiteral("No queda espacio libre en el disco.")))
                << e.description().toStdString();
        }
        QObject::disconnect(barra->bpgGeneral, nullptr, barra, nullptr);
        barra->hide();
        EXPECT_EQ(error, c.lanzaError);
        EXPECT_FALSE(completo);
        EXPECT_EQ(Lineas(), QStringList{QStringLiteral("EARLIER FILE")});
        if (c.cancelar) {
            ASSERT_EQ(respuesta.mensajes.size(), 1);
            EXPECT_TRUE(respuesta.mensajes[0].contains(QStringLiteral("No se ha grabado ningún fichero")));
        }
        EXPECT_EQ(QDir(m_bases.folder()).entryList({QStringLiteral("347_OP15*")}, QDir::Files),
                  QStringList{QStringLiteral("347_OP15.txt")});
    }
}

// In each language, from the string table.
TEST_F(Grabacion, TargetFolderThatIsMissingIsReported)
{
    const struct
    {
        const char* name;
        int offset;
        QString causa;
        QString nada;
    } casos[] = {
        {"Spanish", 0, QStringLiteral("la carpeta no existe"), QStringLiteral("No se ha grabado ningún fichero.")},
        {"Basque", 10000, QStringLiteral("karpeta ez dago"), QStringLiteral("Ez da fitxategirik grabatu.")},
    };
    Declarantes({0});
    cSelFichero::instancia().RutaFichero = m_bases.path(QStringLiteral("no/existe/347_OP15.txt"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        EXPECT_EQ(TablaCadenas::instancia().texto(562 + c.offset), c.causa);
        EXPECT_EQ(TablaCadenas::instancia().texto(560 + c.offset), c.nada);
        try {
            cImprGrabar::instancia().GrabarDeclaraciones();
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_TRUE(e.description().contains(c.causa)) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(c.nada)) << e.description().toStdString();
        }
    }
    OffsetIdioma = 0;
}

TEST_F(Grabacion, TotalsAndListOfKeys)
{
    Declarantes({4, 0, 2});
    auto& run = cImprGrabar::instancia();
    EXPECT_EQ(run.ListaClaves().count(QLatin1Char(',')), 2);
    run.TotalDeclarados();
    EXPECT_EQ(run.NoTotalDeclarados, 6);
    run.CodDecla = 5;
    run.IndCol = 1;
    run.InicializarDatos();
    EXPECT_EQ(run.Ejercicio, 0);
    EXPECT_TRUE(run.Moneda.isEmpty());
    EXPECT_EQ(run.IndCol, 1);
    EXPECT_EQ(run.vBufferDeclarantes.ubound(), 2);
}

TEST_F(Grabacion, DeclarantsFileFailureShowsTheExportMessage)
{
    Declarantes({0});
    cSelFichero::instancia().RutaFichero = m_bases.path(QStringLiteral("no/existe/dtes.txt"));
    Modales respuesta(Modales::Aceptar);
    cImprGrabar::instancia().ExportarDte();
    ASSERT_EQ(respuesta.mensajes.size(), 1);
    // The message and, after it, the library's reason.
    const QString mensaje = QStringLiteral("Se ha producido un error durante la exportación ");
    EXPECT_TRUE(respuesta.mensajes[0].startsWith(mensaje)) << respuesta.mensajes[0].toStdString();
    EXPECT_FALSE(respuesta.mensajes[0].mid(mensaje.size()).trimmed().isEmpty()) << respuesta.mensajes[0].toStdString();
    EXPECT_EQ(respuesta.titulos[0], QStringLiteral("Error de exportación"));
}

} // namespace
