/*
 * Turns a help path, a book file and a topic joined by "::", into the address of a page among the
 * program's resources and shows it in the help window. RutaAyuda picks the book from the language
 * code it is given, while the window's button names follow OffsetIdioma.
 */
#include "kit/MostrarAyuda.h"

#include "kit/Globales.h"

#include "platform/system/HelpWindow.h"

#include <QFileInfo>

namespace ulmora {

namespace General {

QUrl PaginaDeAyuda(const QString& ruta)
{
    // Backslashes are turned first, so "\Ayuda\Ayuda.chm::\indice.htm" gives the book "Ayuda", the
    // topic "indice.htm" and the address "qrc:/help/Ayuda/indice.htm".
    const QString limpia = QString(ruta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype separador = limpia.indexOf(QLatin1String("::"));
    if (separador < 0)
        return QUrl();
    const QString libro = QFileInfo(limpia.left(separador)).completeBaseName();
    QString tema = limpia.mid(separador + 2);
    while (tema.startsWith(QLatin1Char('/')))
        tema.remove(0, 1);
    if (libro.isEmpty() || tema.isEmpty())
        return QUrl();
    return QUrl(QStringLiteral("qrc:/help/") + libro + QLatin1Char('/') + tema);
}

void MostrarAyuda(const QString& ruta, QWidget* ventana)
{
    sys::HelpWindow::showPage(ventana, PaginaDeAyuda(ruta));
    // The names are set again at each call, on whatever window is current then, so they keep up
    // with the language.
    if (sys::HelpWindow* ayuda = sys::HelpWindow::current()) {
        if (OffsetIdioma == 0)
            ayuda->setButtonNames(QStringLiteral("Atrás"), QStringLiteral("Adelante"), QStringLiteral("Inicio"));
        else
            ayuda->setButtonNames(QStringLiteral("Atzera"), QStringLiteral("Aurrera"), QStringLiteral("Hasiera"));
    }
}

QString RutaAyuda(const QString& idi)
{
    return idi == QLatin1String("C") ? QStringLiteral("/Ayuda/Ayuda.chm::/indice.htm")
                                     : QStringLiteral("/Ayuda/Laguntza.chm::/sarrera.htm");
}

} // namespace General

} // namespace ulmora
