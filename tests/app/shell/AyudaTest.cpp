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
    const Caso casos[] = {
        {"Spanish", "/Ayuda/Ayuda.chm::/indice.htm", "qrc:/help/Ayuda/indice.htm"},
        {"Basque with old separators", "\\Ayuda\\Laguntza.chm::/sarrera.htm", "qrc:/help/Laguntza/sarrera.htm"},
        {"no topic", "/Ayuda/Ayuda.chm", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(General::PaginaDeAyuda(QString::fromLatin1(c.ruta)).toString(), QString::fromLatin1(c.pagina));
    }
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
    const QRegularExpression enlace(QStringLiteral("href=\"([^\"#]+)\""));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QDir libro(QStringLiteral(":/help/") + QLatin1String(c.libro));
        const QStringList paginas = libro.entryList({QStringLiteral("*.htm")});
        EXPECT_GE(paginas.size(), 10);
        QStringList enlazadas;
        for (const QString& pagina : paginas) {
            QFile f(libro.filePath(pagina));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto m = enlace.globalMatch(texto); m.hasNext();) {
                const QString destino = m.next().captured(1);
                EXPECT_TRUE(paginas.contains(destino)) << pagina.toStdString() << " -> " << destino.toStdString();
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

} // namespace
