/*
 * Builds the one-screen import of declarants on top of frmImportacion, which supplies the shared
 * buttons, cells and total bar. The constructor lays out one row per outcome, with a label and a
 * bar in each, and puts the default path in the shared cSelFichero instance. The overrides then
 * set the run's options, scale the bars from the line count and give the closing caption. The
 * options travel through the cImportacion singleton, so they are set again for each run.
 */
#include "exchange/frmImpDtes_347.h"

#include "exchange/cImportacion.h"
#include "exchange/ctrSelFichero_347.h"
#include "kit/GeneralEstilo.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/Menus.h"
#include "state/cSelFichero.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ulmora {

frmImpDtes_347::frmImpDtes_347(QWidget* parent)
    : frmImportacion(QStringLiteral("frmImpDtes_347"), TipoImportacion::Declarantes, parent)
{
    General::DeshabilitarMenus();
    lblTitImportar = titulo(QStringLiteral("lblTitImportar"), Idioma::Texto(203));
    QFont grande = lblTitImportar->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lblTitImportar->setFont(grande);
    setWindowTitle(Idioma::Texto(203));
    lblTitResultados->setText(Idioma::Texto(260));
    cmdImportar->setText(Idioma::Texto(300));
    cmdCerrar->setText(Idioma::Texto(112));
    cmdEditarErrores->setText(Idioma::Texto(137));
    cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_Declarantes.txt");

    auto* grid = new QGridLayout;
    struct Columna
    {
        ColumnaImportacion columna;
        const char* titulo;
        int texto;
        const char* etiqueta;
        const char* barra;
        ColorBarra color;
    };
    // All four cells belong to FilaDte: here the outcomes run down the grid, one per row, with the
    // caption in column 0 and the cell in column 1.
    const Columna columnas[] = {
        {ColImp, "labelImportados", 200, "labelNoImportados", "bpgImportados", ColorBarra::Verde},
        {ColSus, "labelSustituidos", 274, "labelNoSustituidos", "bpgSustituidos", ColorBarra::Verde},
        {ColIgn, "labelIgnorados", 197, "labelNoIgnorados", "bpgIgnorados", ColorBarra::Verde},
        {ColErr, "labelErroneos", 171, "labelNoErroneos", "bpgErroneos", ColorBarra::Rojo},
    };
    int fila = 0;
    for (const Columna& c : columnas) {
        grid->addWidget(titulo(QLatin1String(c.titulo), Idioma::Texto(c.texto)), fila, 0);
        anadirCelda(grid, fila, 1, FilaDte, c.columna, QLatin1String(c.etiqueta), QLatin1String(c.barra), c.color);
        ++fila;
    }

    ctrSelFichero = ctrSelFichero_347::Anadir(this);
    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->setContentsMargins(12, 10, 12, 10);
    cuerpo->addWidget(lblTitImportar);
    cuerpo->addWidget(ctrSelFichero);
    // fila is 4 by now, the first row below the outcomes (0 to 3).
    terminarDiseno(cuerpo, grid, fila, Idioma::Texto(279), {ctrSelFichero});
    General::AplicarEstilo(this);
}

bool frmImpDtes_347::prepararEjecucion(QString&)
{
    // The overwrite question offers "do not show again" during the run.
    MostrarAviso = true;
    // The flag sits in a shared instance and another import screen can leave it true, so it is
    // cleared before the run.
    cImportacion::instancia().Estatal = false;
    return true;
}

void frmImpDtes_347::fijarMaximos(const RecuentoLineas& r)
{
    // Each bar is measured against the whole file. The floor of 1 matters for an empty one: a
    // QProgressBar whose minimum and maximum are both 0 shows a busy animation instead of an empty
    // bar.
    for (const Celda& c : std::as_const(m_celdas))
        c.barra->setMaximum(std::max<std::int32_t>(r.total, 1));
    bpgTotal->setMaximum(std::max<std::int32_t>(r.total, 1));
}

QString frmImpDtes_347::textoCerrarFinal() const
{
    return Idioma::Texto(112);
}

} // namespace ulmora
