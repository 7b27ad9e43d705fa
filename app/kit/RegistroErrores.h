#pragma once

#include <QDateTime>
#include <QString>

namespace ulmora {

// The error log: one file per report in the temporary folder, named after the
// moment of the report, in Windows-1252 with CR LF line ends.
namespace RegistroErrores {

struct Informe
{
    QString formulario;
    QString evento;
    QString descripcion;
    QString ejecutable; // the program's name, no folder or extension
    QString maquina;    // the computer's name
    QDateTime momento;
};

// "Error05-12-31 14-05-09.log" for 31 December 2005 at 14:05:09.
QString NombreFichero(const QDateTime& momento);

// The eleven lines of the report, joined with CR LF, in Windows-1252.
QByteArray Contenido(const Informe& informe);

// Writes the report in `carpeta` (the current folder when empty) and answers
// the file's path, written or not: the log never stops a report; `guardado`
// tells whether the whole report is in the file. The file is created new for
// the current user and never through a link; an older file of the same name
// that the user owns is replaced.
QString Escribir(const QString& carpeta, const Informe& informe, bool* guardado = nullptr);

// The user's temporary folder with a final separator; empty when unknown.
QString CarpetaTemporal();

// A report of this program on this computer, now, written in the user's
// temporary folder as Escribir does.
QString Anotar(const QString& formulario, const QString& evento, const QString& descripcion,
               bool* guardado = nullptr);

} // namespace RegistroErrores

} // namespace ulmora
