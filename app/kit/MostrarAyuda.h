#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace ulmora {

namespace General {

// The help page that a help path names: "/Ayuda/Ayuda.chm::/indice.htm" is
// the page "indice.htm" of the book "Ayuda" that the program carries.
QUrl PaginaDeAyuda(const QString& ruta);

// Opens the help topic `ruta` above `ventana`. A topic the program does not
// carry shows nothing.
void MostrarAyuda(const QString& ruta, QWidget* ventana);

// The help path of the language in force: the Spanish book for "C", the
// Basque one for anything else.
QString RutaAyuda(const QString& idi);

} // namespace General

} // namespace ulmora
