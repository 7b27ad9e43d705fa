/*
 * Checks the two help books, Spanish and Basque, from the path that picks a book down to the
 * wording of its pages. The first test turns a language letter into an old-style help path, and
 * such a path into the address of a page inside the program's resources. The others read the pages
 * from those resources as plain text and search them with patterns and substrings, so they depend
 * on how the HTML is written. Each runs the same checks on both books, so a change to one usually
 * needs its counterpart in the other.
 */
#include "support/ShellmainLayout.h"

#include "kit/MostrarAyuda.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace ulmora;

namespace {

TEST(PaginaDeAyuda, NamesThePageOfTheBook)
{
    struct Caso
    {
        const char* name;
        const char* ruta;
        const char* pagina;
    };
    // The folder under qrc:/help/ comes from the name of the .chm file, not from the folder
    // holding it: \Ayuda\Laguntza.chm gives Laguntza. Without a "::" part there is no page to
    // name, and the address is empty.
    const Caso casos[] = {
        {"Spanish", "/Ayuda/Ayuda.chm::/indice.htm", "qrc:/help/Ayuda/indice.htm"},
        {"Basque with old separators", "\\Ayuda\\Laguntza.chm::/sarrera.htm", "qrc:/help/Laguntza/sarrera.htm"},
        {"no topic", "/Ayuda/Ayuda.chm", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(General::PaginaDeAyuda(QString::fromLatin1(c.ruta)).toString(), QString::fromLatin1(c.pagina));
    }
    // Only a capital "C" selects the Spanish book here; the lowercase "c" gets the Basque one, so
    // the comparison is case-sensitive.
    EXPECT_EQ(General::RutaAyuda(QStringLiteral("C")), QStringLiteral("/Ayuda/Ayuda.chm::/indice.htm"));
    EXPECT_EQ(General::RutaAyuda(QStringLiteral("E")), QStringLiteral("/Ayuda/Laguntza.chm::/sarrera.htm"));
    EXPECT_EQ(General::RutaAyuda(QStringLiteral("c")), QStringLiteral("/Ayuda/Laguntza.chm::/sarrera.htm"));
}

// Both books are complete: every page is reached from the entry page and
// every link leads to a page that exists.
TEST(LibrosDeAyuda, EveryLinkLeadsToAPageAndEveryPageIsLinked)
{
    shellmainApp();
    struct Caso
    {
        const char* name;
        const char* libro;
        const char* entrada;
    };
    const Caso casos[] = {{"Spanish", "Ayuda", "indice.htm"}, {"Basque", "Laguntza", "sarrera.htm"}};
    // A link with a fragment, such as "a.htm#b", does not match at all and goes unchecked. An
    // outside address would match and fail as a missing page.
    const QRegularExpression enlace(QStringLiteral("href=\"([^\"#]+)\""));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QDir libro(QStringLiteral(":/help/") + QLatin1String(c.libro));
        const QStringList paginas = libro.entryList({QStringLiteral("*.htm")});
        // A wrong folder gives an empty list, and the loops below would then pass without checking
        // anything.
        EXPECT_GE(paginas.size(), 10);
        QStringList enlazadas;
        for (const QString& pagina : paginas) {
            QFile f(libro.filePath(pagina));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto m = enlace.globalMatch(texto); m.hasNext();) {
                const QString destino = m.next().captured(1);
                EXPECT_TRUE(paginas.contains(destino)) << pagina.toStdString() << " -> " << destino.toStdString();
                // Only links on the entry page count, so a page linked solely from another page
                // fails below.
                if (pagina == QLatin1String(c.entrada))
                    enlazadas << destino;
            }
        }
        for (const QString& pagina : paginas) {
            if (pagina != QLatin1String(c.entrada)) {
                EXPECT_TRUE(enlazadas.contains(pagina)) << pagina.toStdString();
            }
        }
    }
}

QString pagina(const char* ruta)
{
    QFile f(QString::fromLatin1(ruta));
    // ASSERT_TRUE cannot be used in a function that returns a value; after a failed open the text
    // is simply empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta;
    return QString::fromUtf8(f.readAll());
}

// The list item of the page that starts with `titulo`.
QString elemento(const QString& texto, const QString& titulo)
{
    // The dot stops at a line break, so the whole item must stand on one line of the page. No
    // match gives an empty string.
    const QRegularExpression li(QStringLiteral("<li><b>") + QRegularExpression::escape(titulo) + QStringLiteral("</b>(.*)</li>"));
    return li.match(texto).captured(1);
}

// The submission without certificate sends the file to the service after a
// verification request; the one with certificate hands it to the web page in
// the browser.
TEST(LibrosDeAyuda, EachTelematicMenuIsDescribedAsItWorks)
{
    struct Caso
    {
        const char* name;
        const char* ruta;
        const char* sin;
        const char* con;
        const char* verificacion;
        const char* navegador;
    };
    const Caso casos[] = {
        {"Spanish", ":/help/Ayuda/telematica.htm", "Sin certificado o clave operativa", "Con certificado o clave operativa",
         "verificación", "navegador"},
        {"Basque", ":/help/Laguntza/telematika.htm", "Ziurtagiririk edo gako operatiborik gabe",
         "Ziurtagiriarekin edo gako operatiboarekin", "egiaztapen", "nabigatzaile"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString texto = pagina(c.ruta);
        const QString sin = elemento(texto, QString::fromUtf8(c.sin));
        const QString con = elemento(texto, QString::fromUtf8(c.con));
        // An empty item would satisfy the EXPECT_FALSE checks below, so a title that is not found
        // must stop the test here.
        ASSERT_FALSE(sin.isEmpty());
        ASSERT_FALSE(con.isEmpty());
        EXPECT_TRUE(sin.contains(QString::fromUtf8(c.verificacion))) << sin.toStdString();
        EXPECT_FALSE(sin.contains(QString::fromUtf8(c.navegador))) << sin.toStdString();
        EXPECT_TRUE(con.contains(QString::fromUtf8(c.navegador))) << con.toStdString();
        EXPECT_FALSE(con.contains(QString::fromUtf8(c.verificacion))) << con.toStdString();
    }
}

// A backup is named with its date and time: the pages name it so.
TEST(LibrosDeAyuda, BackupPagesNameTheDatedFile)
{
    for (const char* ruta : {":/help/Ayuda/copias.htm", ":/help/Laguntza/kopiak.htm"}) {
        SCOPED_TRACE(ruta);
        const QString texto = pagina(ruta);
        EXPECT_FALSE(texto.contains(QStringLiteral("347Mod_bak.mdb")));
        EXPECT_TRUE(texto.contains(QStringLiteral("347Mod_bak_")));
    }
}

} // namespace
