#pragma once

#include "platform/automation/Variant.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

namespace ulmora::General {

// Writes the browser hand-over page of the run in cImprGrabar and opens it
// with the desktop's program for it.
void EnviarDatosWeb(QWidget* pantalla);

// What the hand-over page carries, gathered from the run.
struct DatosPaginaWeb
{
    struct Declarante
    {
        QString nif;
        QString nombre;
    };
    QString fichero;
    QString referencia;
    bool euskera = false;
    bool colectiva = false;
    QList<Declarante> declarantes; // in the run's order; an individual run uses the first
    automation::Variant totales = automation::Variant::null(); // (key, sum, count) by row from 1, or Null
    QString nombrePresentador;
    QString nifPresentador;
    std::int32_t ejercicio = 0;
    QDateTime momento;
};

// One hidden field; the value is escaped as attribute text.
QString CampoOculto(const QString& nombre, const QString& valor);
// The ten totals fields p0..p9 from a per-key totals table (or Null).
std::array<QString, 10> CamposTotales(const automation::Variant& totales);
// The date and time field: "dd/mm/yyyy hh:mm:ss", in Basque "yyyy/mm/dd ...".
QString FechaEnvio(const QDateTime& momento, bool euskera);
// The hidden fields of the page, in order.
QString CamposPagina(const DatosPaginaWeb& datos);
// The whole page; raises an error unless `direccion` is a valid https address.
QString TextoPagina(const QString& direccion, const QString& campos);
// Text placed in an HTML attribute: markup characters, and characters the
// code page lacks, as character references.
QString EscaparHtml(const QString& texto);

// The page's file, in a folder of the user's own inside the working folder.
QString RutaPaginaWeb();
// Writes the page afresh (never through a link) and opens it; when nothing
// opens it the user is told where it is.
void AbrirFormularioWeb(QWidget* pantalla, const QString& direccion, const QString& campos);

} // namespace ulmora::General
