/*
 * Builds the import screen for a complete submission file and sets up its run. The grid crosses
 * three kinds of record (declarants, declared parties, leases) with five counters, and the cells
 * are created through frmImportacion. The chkEstatal box selects the file format by writing to the
 * shared cImportacion instance, both when it is clicked and again when a run is prepared. Unlike
 * the screen for parties and leases, it asks for no target declaration.
 */
#include "exchange/frmImpSoporte_347.h"

#include "exchange/cImportacion.h"
#include "exchange/ctrSelFichero_347.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/Menus.h"
#include "state/cSelFichero.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ulmora {

frmImpSoporte_347::frmImpSoporte_347(QWidget* parent)
    : frmImportacion(QStringLiteral("frmImpSoporte_347"), TipoImportacion::Soporte, parent)
{
    General::DeshabilitarMenus();
    lblTitSoporte = titulo(QStringLiteral("lblTitSoporte"), Idioma::Texto(199).toUpper());
    QFont grande = lblTitSoporte->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lblTitSoporte->setFont(grande);
    chkEstatal = new QCheckBox(Idioma::Texto(345), this);
    chkEstatal->setObjectName(QStringLiteral("chkEstatal"));

    // Matches the new box, which starts unticked; without this, a value left by another import
    // screen would contradict what the user sees.
    cImportacion::instancia().Estatal = false;
    cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_Telematica.txt");

    setWindowTitle(Idioma::Texto(199));
    lblTitResultados->setText(Idioma::Texto(260));
    cmdImportar->setText(Idioma::Texto(300));
    cmdCerrar->setText(Idioma::Texto(112));
    cmdEditarErrores->setText(Idioma::Texto(137));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const std::pair<const char*, int> columnas[] = {
        {"labelImportados", 200}, {"labelSustituidos", 274}, {"labelIgnorados", 197}, {"labelErroneos", 171},
        {"LabelTotales", 299}};
    for (int c = 0; c < 5; ++c) {
        // Only the totals heading, column 4, is put in capitals.
        const QString texto = c == 4 ? Idioma::Texto(columnas[c].second).toUpper() : Idioma::Texto(columnas[c].second);
        grid->addWidget(titulo(QLatin1String(columnas[c].first), texto), 0, c + 1, Qt::AlignRight);
    }
    struct Fila
    {
        FilaImportacion fila;
        const char* nombre;
        const char* clave;
        QString texto;
    };
    const Fila filas[] = {{FilaDte, "labelDtes", "Dte", Idioma::Texto(133)},
                          {FilaOpe, "labelDeclarados", "Ope", Idioma::Texto(129)},
                          {FilaArr, "labelArrendamientos", "Arr", Idioma::Texto(108).toUpper()}};
    const char* sufijos[] = {"Imp", "Sus", "Ign", "Err", "Total"};
    for (int f = 0; f < 3; ++f) {
        grid->addWidget(titulo(QLatin1String(filas[f].nombre), filas[f].texto), f + 1, 0);
        for (int c = 0; c < 5; ++c) {
            const QString clave = QLatin1String(filas[f].clave);
            const ColorBarra color = c == 4 ? ColorBarra::Sistema : c == 3 ? ColorBarra::Rojo : ColorBarra::Verde;
            // The loop index is cast straight to ColumnaImportacion, so the enum's first five
            // values must keep the order of sufijos: Imp, Sus, Ign, Err, Total. For c = 3 in the
            // declarants row this gives the error column, a red bar, the names "labelDteNoErr" and
            // "bpgDteErr", and grid column 4.
            anadirCelda(grid, f + 1, c + 1, filas[f].fila, ColumnaImportacion(c),
                        QStringLiteral("label") + clave + QStringLiteral("No") + QLatin1String(sufijos[c]),
                        QStringLiteral("bpg") + clave + QLatin1String(sufijos[c]), color);
        }
    }

    ctrSelFichero = ctrSelFichero_347::Anadir(this);
    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->setContentsMargins(12, 10, 12, 10);
    cuerpo->addWidget(lblTitSoporte);
    cuerpo->addWidget(ctrSelFichero);
    cuerpo->addWidget(chkEstatal);
    // Row 4 follows the headings in row 0 and the three kinds in rows 1 to 3.
    terminarDiseno(cuerpo, grid, 4, QStringLiteral("TOTAL:"), {ctrSelFichero, chkEstatal});

    // clicked fires for the user's action only, not when code calls setChecked, so a tick set from
    // code reaches cImportacion only when the next run is prepared.
    General::Conectar(chkEstatal, &QCheckBox::clicked, this, QStringLiteral("chkEstatal_Click"),
                      [this] { chkEstatal_Click(); });
    General::AplicarEstilo(this);
}

void frmImpSoporte_347::chkEstatal_Click()
{
    cImportacion::instancia().Estatal = chkEstatal->isChecked();
}

// The path is not examined here and the method never refuses, so a missing file has to be dealt
// with by other code.
bool frmImpSoporte_347::prepararEjecucion(QString&)
{
    MostrarAviso = false;
    // Decided once, before the first line, and used for the pre-count too.
    cImportacion::instancia().Estatal = chkEstatal->isChecked();
    return true;
}

QList<QWidget*> frmImpSoporte_347::controlesBloqueados() const
{
    return {ctrSelFichero, chkEstatal};
}

} // namespace ulmora
