/*
 * Checks the hand-over of a run's file to a web form: the totals become the fields p0 to p9, those
 * join the other hidden fields, and the result is wrapped in a page that submits itself. The text
 * of that page is compared literally, then the file written to disk, its folder, and what happens
 * once the launcher ends. The remaining tests cover addresses that are refused and the catalogue
 * address picked for a kind of run. The open hook and OffsetIdioma are global, so the fixture puts
 * them back after each test.
 */
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "state/EnvioWeb.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/automation/AutomationError.h"
#include "platform/system/OpenWithProgram.h"
#include "platform/text/Windows1252.h"

#include "support/Esperar.h"
#include "support/LanzadorFalso.h"
#include "support/Modales.h"
#include "support/ShellmainLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ulmora;
using automation::Variant;

namespace {

// Builds the two-dimensional totals array that CamposTotales reads: key, sum and number at 0 to 2
// of the first dimension, one entry per step of the second. That second dimension runs from 1, not
// 0, which is why fila starts at 1.
Variant totales(std::initializer_list<std::tuple<const char*, double, double>> filas)
{
    Variant t = Variant::array(0, 2, 1, int(filas.size()));
    int fila = 1;
    for (const auto& [clave, suma, numero] : filas) {
        t.at(0, fila) = Variant(QString::fromUtf8(clave));
        t.at(1, fila) = Variant(suma);
        t.at(2, fila) = Variant(numero);
        ++fila;
    }
    return t;
}

class EnvioWeb : public ::testing::Test
{
protected:
    // The hook outlives the test that set it. The launcher test sets none and expects its page to
    // reach the fake launcher, so a hook left behind by an earlier test would spoil it.
    void TearDown() override
    {
        sys::setOpenHook({});
        OffsetIdioma = 0;
    }
    ShellmainLayout layout;
};

TEST_F(EnvioWeb, TotalsFieldsByKey)
{
    // Each key owns a pair of fields, number first and then the sum in hundredths: A with 950 and
    // 3 gives p0='3' and p1='9,50'. The small c still lands in the third pair, p4 and p5, with
    // -12345 read as -123,45. F and G have no pair and are dropped, and pairs without an entry
    // stay at 0 and 0,00.
    const auto p = General::CamposTotales(totales({{"A", 950, 3}, {"c", -12345, 1}, {"F", 100, 9}, {"G", 1, 1}}));
    const QString esperados[] = {"3", "9,50", "0", "0,00", "1", "-123,45", "0", "0,00", "0", "0,00"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i], General::CampoOculto(QStringLiteral("p") + QString::number(i), esperados[i]));
    }
    // Null in place of the array still yields the fields, at their zero values.
    EXPECT_EQ(General::CamposTotales(Variant::null())[5], QStringLiteral(" <INPUT type=hidden name=p5  value='0,00' >"));
}

TEST_F(EnvioWeb, PageOfAnIndividualRunByteForByte)
{
    // With one declarant and no collective flag the page gets tipo 'I', a single space as
    // primerDeclarante, and the declarant's own NIF and name. The name holds the characters that
    // must be escaped; values stand between apostrophes, so a bare one in 'HIJOS' would end the
    // value early.
    General::DatosPaginaWeb d;
    d.fichero = QStringLiteral("/home/u/telematica/347_OP15.txt");
    d.referencia = QString();
    d.declarantes = {{QStringLiteral("12345678Z"), QStringLiteral("PEÑA & 'HIJOS' <Nº1>")}};
    d.totales = totales({{"A", 950, 3}});
    d.ejercicio = 2015;
    d.momento = QDateTime(QDate(2016, 2, 1), QTime(9, 5, 7));
    const QString campos = General::CamposPagina(d);
    const QString pagina = General::TextoPagina(QStringLiteral("https://zerga.example/347?a=1&b=2"), campos);
    // A field begins with its own space and another space joins it to the next, so two stand
    // between neighbours. The ampersand of the address is escaped too, as it sits in an attribute.
    const QString esperada =
        "<HTML>  <BODY ONLOAD='document.formulario.submit();'>  <FORM NAME='formulario' "
        "action='https://zerga.example/347?a=1&amp;b=2'  method=post> "
        " <INPUT type=hidden name=fichero  value='/home/u/telematica/347_OP15.txt' > "
        " <INPUT type=hidden name=referencia  value='' > "
        " <INPUT type=hidden name=idioma  value='C' > "
        " <INPUT type=hidden name=modelo  value='347' > "
        " <INPUT type=hidden name=tipo  value='I' > "
        " <INPUT type=hidden name=primerDeclarante  value=' ' > "
        " <INPUT type=hidden name=p0  value='3' > "
        " <INPUT type=hidden name=p1  value='9,50' > "
        " <INPUT type=hidden name=p2  value='0' > "
        " <INPUT type=hidden name=p3  value='0,00' > "
        " <INPUT type=hidden name=p4  value='0' > "
        " <INPUT type=hidden name=p5  value='0,00' > "
        " <INPUT type=hidden name=p6  value='0' > "
        " <INPUT type=hidden name=p7  value='0,00' > "
        " <INPUT type=hidden name=p8  value='0' > "
        " <INPUT type=hidden name=p9  value='0,00' > "
        " <INPUT type=hidden name=NIF  value='12345678Z' > "
        " <INPUT type=hidden name=nombre  value='PEÑA &amp; &#39;HIJOS&#39; &lt;Nº1&gt;' > "
        " <INPUT type=hidden name=ejercicio  value='2015' > "
        " <INPUT type=hidden name=fecha  value='01/02/2016 09:05:07' > </FORM></BODY> </HTML>";
    EXPECT_EQ(pagina, esperada);

    // Written as Windows-1252 without a line end, in a folder of the user's own.
    sys::setOpenHook([](const QUrl&) { return true; });
    // The hook set just before answers in place of a browser, so only the writing of the page is
    // under test here.
    General::AbrirFormularioWeb(nullptr, QStringLiteral("https://zerga.example/347?a=1&b=2"), campos);
    QFile f(General::RutaPaginaWeb());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, text::encodeWindows1252(esperada));
    // The literals are split because a hex escape takes as many hex digits as follow: "\xD1A"
    // would be read as one number instead of Ñ and then A. The same goes for \xBA before the 1.
    EXPECT_TRUE(bytes.contains("PE\xD1" "A &amp; &#39;HIJOS&#39; &lt;N\xBA" "1&gt;"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(General::RutaPaginaWeb()).absolutePath()).constData(), &st), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions. 0700 lets the owner
    // alone into the folder, which matters because the page carries NIFs and names.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A collective run lists its declarants as NIF1, nombre1, NIF2 and so on, after their count, and
// takes the final name and NIF from the presenter, here in the opposite order to an individual
// run. Basque changes idioma to 'E' and puts the year first in the date.
TEST_F(EnvioWeb, FieldsOfACollectiveRunInBasque)
{
    General::DatosPaginaWeb d;
    d.euskera = true;
    d.colectiva = true;
    d.fichero = QStringLiteral("f.txt");
    d.referencia = QStringLiteral("REF-9");
    d.declarantes = {{QStringLiteral("11111111H"), QStringLiteral("UNO")}, {QStringLiteral("22222222J"), QStringLiteral("DOS")}};
    d.nombrePresentador = QStringLiteral("GESTORIA \"X\"");
    d.nifPresentador = QStringLiteral("B12345678");
    d.ejercicio = 2016;
    d.momento = QDateTime(QDate(2017, 3, 4), QTime(23, 0, 1));
    // No totals are given, so even fields hold a zero number and odd ones a zero sum.
    QString p;
    for (int i = 0; i < 10; ++i)
        p += QStringLiteral("  <INPUT type=hidden name=p%1  value='%2' >").arg(i).arg(i % 2 ? "0,00" : "0");
    const QString esperados =
        " <INPUT type=hidden name=fichero  value='f.txt' > "
        " <INPUT type=hidden name=referencia  value='REF-9' > "
        " <INPUT type=hidden name=idioma  value='E' > "
        " <INPUT type=hidden name=modelo  value='347' > "
        " <INPUT type=hidden name=tipo  value='C' > "
        " <INPUT type=hidden name=primerDeclarante  value='11111111H' > "
        " <INPUT type=hidden name=declarantes  value='2' > "
        " <INPUT type=hidden name=NIF1  value='11111111H' > "
        " <INPUT type=hidden name=nombre1  value='UNO' > "
        " <INPUT type=hidden name=NIF2  value='22222222J' > "
        " <INPUT type=hidden name=nombre2  value='DOS' >"
        + p + "  <INPUT type=hidden name=nombre  value='GESTORIA &quot;X&quot;' > "
        " <INPUT type=hidden name=NIF  value='B12345678' > "
        " <INPUT type=hidden name=ejercicio  value='2016' > "
        " <INPUT type=hidden name=fecha  value='2017/03/04 23:00:01' >";
    EXPECT_EQ(General::CamposPagina(d), esperados);
}

TEST_F(EnvioWeb, AnAddressThatIsNotHttpsWritesNoPage)
{
    // Removed first, so that a page found at the end could only come from the calls below. The
    // last address has the right scheme but no host, and is refused as well.
    QFile::remove(General::RutaPaginaWeb());
    for (const char* url : {"http://zerga.example/347", "javascript:alert(1)", "", "https://"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(General::AbrirFormularioWeb(nullptr, QString::fromLatin1(url), QString()), automation::Error);
    }
    EXPECT_FALSE(QFile::exists(General::RutaPaginaWeb()));
}

TEST_F(EnvioWeb, PageIsNeverWrittenThroughALink)
{
    sys::setOpenHook([](const QUrl&) { return true; });
    const QString carpeta = QFileInfo(General::RutaPaginaWeb()).absolutePath();
    // The folder has to exist before a link can be made in it, as nothing has written the page yet
    // in this test.
    QDir().mkpath(carpeta);
    const QString otro = RutaTelematica + QStringLiteral("/otro.txt");
    QFile o(otro);
    o.open(QIODevice::WriteOnly);
    o.write("DATOS");
    o.close();
    ASSERT_TRUE(QFile::link(otro, General::RutaPaginaWeb()));
    General::AbrirFormularioWeb(nullptr, QStringLiteral("https://a.example/"), QString());
    // Opening the page in place would follow the link and overwrite otro.txt. The link must be
    // gone and the other file must keep its five bytes.
    EXPECT_FALSE(QFileInfo(General::RutaPaginaWeb()).isSymLink());
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    EXPECT_EQ(o.readAll(), QByteArray("DATOS"));

    // A link in place of the folder is refused.
    QDir(carpeta).removeRecursively();
    // A link cannot take a name in use, hence the removal of the real folder just before.
    ASSERT_TRUE(QFile::link(RutaTelematica, carpeta));
    EXPECT_THROW(General::AbrirFormularioWeb(nullptr, QStringLiteral("https://a.example/"), QString()),
                 automation::Error);
}

// The browser not found is told once the launcher has ended in failure (as
// xdg-open ends with 3 where no program takes the page), not only when it
// cannot start; a launcher that ends well says nothing.
TEST_F(EnvioWeb, ABrowserThatCannotOpenThePageIsTold)
{
    for (const int estado : {3, 0}) {
        SCOPED_TRACE(estado);
        const LanzadorFalso lanzador(estado);
        ASSERT_TRUE(lanzador.listo());
        Modales modales(Modales::Aceptar);
        General::AbrirFormularioWeb(nullptr, QStringLiteral("https://a.example/"), QString());
        // The launcher ends on its own time, after AbrirFormularioWeb has returned, so the test
        // waits for it before looking at what it was given.
        ASSERT_TRUE(Esperar([&] { return lanzador.terminados() == 1; }));
        EXPECT_EQ(lanzador.abiertos(), QStringList{General::RutaPaginaWeb()});
        if (estado == 0) {
            // An empty message list proves something only once the program has heard the launcher
            // end; checked earlier, a message might still be on its way.
            ASSERT_TRUE(Esperar([&] { return lanzador.oido(); }));
            EXPECT_TRUE(modales.mensajes.isEmpty()) << modales.mensajes.join(u'|').toStdString();
        } else {
            ASSERT_TRUE(Esperar([&] { return !modales.mensajes.isEmpty(); }));
            EXPECT_EQ(modales.mensajes.at(0), TablaCadenas::instancia().texto(326) + QStringLiteral("\n")
                                                  + QDir::toNativeSeparators(General::RutaPaginaWeb()));
        }
    }
}

TEST_F(EnvioWeb, AddressComesFromTheCatalogueRowOfTheRunKind)
{
    struct Caso
    {
        int tipo;
        const char* url;
    };
    // Kind 1 takes the address without certificate; 2 and 0 share the other one. Only the end of
    // the address is compared, so the rest of the catalogue row may change.
    for (const Caso& c : {Caso{1, "sin-certificado"}, Caso{2, "con-certificado"}, Caso{0, "con-certificado"}}) {
        SCOPED_TRACE(c.tipo);
        EXPECT_TRUE(cSelFichero::instancia().RecogerRutaURL(c.tipo).endsWith(QLatin1String(c.url)));
    }
}

} // namespace
