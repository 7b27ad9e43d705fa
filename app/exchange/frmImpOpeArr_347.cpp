/*
 * Builds the import screen for declared parties and leases, and prepares its run. Choosing a
 * declaration in ctrdatos enables and ticks the two kind boxes; their toggles recolour the shapes
 * and, through HabilitarImportar, decide whether Importar can be pressed. prepararEjecucion then
 * checks the file, freezes the ticked kinds and the target in m_arrOpe and m_declaracion, and sets
 * the format and declaration in the shared cImportacion. The accessors in the header hand those
 * two frozen values on, so later changes on the controls do not alter them.
 */
#include "exchange/frmImpOpeArr_347.h"

#include "exchange/cImportacion.h"
#include "exchange/ctrSelFichero_347.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/Menus.h"
#include "kit/Mnemonicos.h"
#include "kit/TablaEnlace.h"
#include "kit/VentanaModal.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"
#include "state/ctrListaDecl_347.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ulmora {

namespace {

// Default file for a year, named by its last two digits. The padding keeps the name at a fixed
// width: 2009 gives 9, then "09", so the file is 347_OP09.txt.
QString rutaSoporte(std::int32_t ejercicio)
{
    return RutaTelematica + QStringLiteral("/347_OP")
           + QString::number(ejercicio % 100).rightJustified(2, QLatin1Char('0')) + QStringLiteral(".txt");
}

} // namespace

frmImpOpeArr_347::frmImpOpeArr_347(QWidget* parent)
    : frmImportacion(QStringLiteral("frmImpOpeArr_347"), TipoImportacion::OpeArr, parent)
{
    General::DeshabilitarMenus();
    lblTitDeclaradoArr = titulo(QStringLiteral("lblTitDeclaradoArr"), Idioma::Texto(202));
    QFont grande = lblTitDeclaradoArr->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lblTitDeclaradoArr->setFont(grande);
    setWindowTitle(Idioma::Texto(204));
    lblTitResultados->setText(Idioma::Texto(260));
    cmdImportar->setText(Idioma::Texto(300));
    // Stays off until a kind is ticked; HabilitarImportar takes over from there.
    cmdImportar->setEnabled(false);
    cmdCerrar->setText(Idioma::Texto(112));
    cmdEditarErrores->setText(Idioma::Texto(137));

    shpMarco1_TipoPre = new ui::Shape(this);
    shpMarco1_TipoPre->setObjectName(QStringLiteral("shpMarco1_TipoPre"));

    // The two kinds, each on a shape that shows whether it is ticked.
    auto casilla = [this](const char* nombre, const char* forma, const char* etiqueta, const QString& texto,
                          ui::Shape*& shp, QLabel*& lbl) {
        // The shape is the parent of both the box and its label, so it owns them and its
        // background shows behind them. shp and lbl are references to the class's pointers, which
        // are filled here; the box itself is the return value.
        shp = new ui::Shape(this);
        shp->setObjectName(QLatin1String(forma));
        shp->setBackColor(QColor(0xE0, 0xE0, 0xE0));
        auto* chk = new QCheckBox(shp);
        chk->setObjectName(QLatin1String(nombre));
        // Disabled at first, because there is nothing to import into before a declaration is
        // chosen.
        chk->setEnabled(false);
        lbl = new QLabel(texto, shp);
        lbl->setObjectName(QLatin1String(etiqueta));
        // The box has no text of its own, so the buddy link lets a mnemonic in the label reach it,
        // and the accessible name on the next line tells a screen reader what it is.
        lbl->setBuddy(chk);
        chk->setAccessibleName(texto);
        auto* fila = new QHBoxLayout(shp);
        fila->setContentsMargins(6, 3, 6, 3);
        fila->addWidget(chk);
        fila->addWidget(lbl);
        fila->addStretch();
        return chk;
    };
    chkDeclarados = casilla("chkDeclarados", "shpDeclarados", "lblDeclarados", Idioma::Texto(129), shpDeclarados,
                            lblDeclarados);
    chkArrendamientos = casilla("chkArrendamientos", "shpArrendamientos", "lblArrendamientos",
                                Idioma::Texto(108).toUpper(), shpArrendamientos, lblArrendamientos);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QString> columnas[] = {{"labelImportados", Idioma::Texto(200)},
                                                        {"labelErroneos", Idioma::Texto(171)},
                                                        {"LabelTotales", Idioma::Texto(299).toUpper()}};
    // Headings start at column 1 because column 0 holds the row names.
    for (int c = 0; c < 3; ++c)
        grid->addWidget(titulo(QLatin1String(columnas[c].first), columnas[c].second), 0, c + 1, Qt::AlignRight);
    struct Fila
    {
        FilaImportacion fila;
        const char* clave;
        QString texto;
    };
    const Fila filas[] = {{FilaOpe, "Ope", Idioma::Texto(129)}, {FilaArr, "Arr", Idioma::Texto(108).toUpper()}};
    const std::tuple<ColumnaImportacion, const char*, const char*, ColorBarra> celdas[] = {
        {ColImp, "NoImp", "Imp", ColorBarra::Sistema},
        {ColErr, "NoErr", "Err", ColorBarra::Sistema},
        {ColTotal, "NoTotal", "Total", ColorBarra::Sistema}};
    // Row f goes to grid row f + 1, under the headings. Object names are joined from the parts:
    // for the leases row and the error column they are "labelArrNoErr" and "bpgArrErr", in grid
    // row 2, column 2.
    for (int f = 0; f < 2; ++f) {
        grid->addWidget(titulo(QStringLiteral("lblFila") + QLatin1String(filas[f].clave), filas[f].texto), f + 1, 0);
        int c = 1;
        for (const auto& [columna, etiqueta, barra, color] : celdas) {
            const QString clave = QLatin1String(filas[f].clave);
            anadirCelda(grid, f + 1, c++, filas[f].fila, columna, QStringLiteral("label") + clave + QLatin1String(etiqueta),
                        QStringLiteral("bpg") + clave + QLatin1String(barra), color);
        }
    }

    // Loading: one declarant, euro declarations only; the file of its year.
    cImprGrabar::instancia().UnDte = true;
    ctrdatos = ctrListaDecl_347::Anadir(shpMarco1_TipoPre);
    // Both kinds are offered, and ticked, once the declarant is chosen.
    General::Conectar(ctrdatos, &ctrListaDecl_347::EleccionCambiada, this, QStringLiteral("ctrdatos_EleccionCambiada"),
                      [this](int elegidos, bool unDeclarante) {
                          if (elegidos == 0 && !unDeclarante)
                              return;
                          // With no choice and unDeclarante false the boxes keep their state; with
                          // no choice and unDeclarante true both are cleared and disabled.
                          // Enabling comes before ticking because a changed tick runs
                          // HabilitarImportar, which reads the enabled state for the bars.
                          for (QCheckBox* c : {chkDeclarados, chkArrendamientos}) {
                              c->setEnabled(elegidos > 0);
                              c->setChecked(elegidos > 0);
                          }
                      });
    ctrdatos->blnSoloEuros = true;
    ctrdatos->blnOfrecerEstatal = true;
    ctrdatos->Inicializar();
    // The control lays itself out by position: it keeps its own size, 150
    // twips narrower.
    ctrdatos->setFixedSize(ctrdatos->width() - ui::twipsToPixels(150), ctrdatos->height());
    cSelFichero::instancia().RutaPorDefecto = rutaSoporte(cImprGrabar::instancia().Ejercicio);
    ctrSelFichero = ctrSelFichero_347::Anadir(shpMarco1_TipoPre);

    auto* tipos = new QHBoxLayout;
    tipos->addWidget(shpDeclarados);
    tipos->addWidget(shpArrendamientos);
    tipos->addStretch();
    auto* marco = new QVBoxLayout(shpMarco1_TipoPre);
    marco->setContentsMargins(8, 6, 8, 6);
    marco->addWidget(ctrSelFichero);
    marco->addWidget(ctrdatos);
    marco->addLayout(tipos);

    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->setContentsMargins(12, 10, 12, 10);
    cuerpo->addWidget(lblTitDeclaradoArr);
    cuerpo->addWidget(shpMarco1_TipoPre);
    // Row 3 is the first free one: headings in 0, the two kinds in 1 and 2.
    terminarDiseno(cuerpo, grid, 3, Idioma::Texto(279), {ctrSelFichero, ctrdatos, chkDeclarados, chkArrendamientos});

    General::Conectar(chkDeclarados, &QCheckBox::toggled, this, QStringLiteral("chkDeclarados_Click"),
                      [this] { chkDeclarados_Click(); });
    General::Conectar(chkArrendamientos, &QCheckBox::toggled, this, QStringLiteral("chkArrendamientos_Click"),
                      [this] { chkArrendamientos_Click(); });
    General::AplicarEstilo(this);
    // Sets the button and bars from the boxes as they stand now. A tick made while ctrdatos was
    // being initialised came before the connections above, so no handler has acted on it.
    HabilitarImportar();
}

void frmImpOpeArr_347::chkDeclarados_Click()
{
    shpDeclarados->setBackColor(chkDeclarados->isChecked() ? Qt::white : QColor(0xE0, 0xE0, 0xE0));
    HabilitarImportar();
}

void frmImpOpeArr_347::chkArrendamientos_Click()
{
    shpArrendamientos->setBackColor(chkArrendamientos->isChecked() ? Qt::white : QColor(0xE0, 0xE0, 0xE0));
    HabilitarImportar();
}

void frmImpOpeArr_347::HabilitarImportar()
{
    // The button is left alone while an import runs, and also when cerrarAlPulsar() holds, since
    // it then has another role than starting one. Otherwise one ticked kind is enough.
    if (!corriendo() && !cerrarAlPulsar())
        cmdImportar->setEnabled(chkDeclarados->isChecked() || chkArrendamientos->isChecked());
    // The bars follow whether a box is enabled, not whether it is ticked: unticking a kind stops
    // neither its label nor its bar from looking available.
    for (const Celda& c : std::as_const(m_celdas))
        c.barra->setEnabled(c.fila == FilaOpe ? chkDeclarados->isEnabled() : chkArrendamientos->isEnabled());
}

// Returns false after telling the user that the file is missing, and throws if no declaration is
// chosen. Both happen before cImportacion is touched, so a refused start leaves its settings as
// they were.
bool frmImpOpeArr_347::prepararEjecucion(QString& ruta)
{
    MostrarAviso = false;
    if (!QFileInfo(ruta).isFile()) {
        // The press of Importar made Cerrar read "Cancelar", and a missing
        // file leaves it so; it closes the screen all the same.
        General::CambiarRotulo(cmdCerrar, Idioma::Texto(111));
        General::InformacionSistema(this, QString(), QStringLiteral("No existe el fichero seleccionado"));
        return false;
    }
    // 2 means both kinds, 1 leases only and 0 declared parties only. With neither ticked it would
    // also be 0, but Importar is disabled in that case.
    m_arrOpe = chkDeclarados->isChecked() && chkArrendamientos->isChecked() ? 2 : chkArrendamientos->isChecked() ? 1 : 0;
    // The target is fixed for the whole run.
    m_declaracion = ctrdatos->CargarDCion();
    // CargarDCion must give a positive number; zero or less counts as no choice.
    if (m_declaracion <= 0)
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("frmImpOpeArr_347"),
                                QStringLiteral("No declaration chosen"));
    // The file is inspected only when the control's box is off, because || stops at the first true
    // value. A ticked box therefore wins whatever the file looks like.
    cImportacion& imp = cImportacion::instancia();
    // Decided once, before the first line: the control's box or a look at the file.
    imp.Estatal = ctrdatos->Estatal() || PareceFormatoEstatal(ruta);
    imp.CodDecla = m_declaracion;
    return true;
}

// These are the same four widgets the constructor passes to terminarDiseno, so an input added to
// the screen has to be considered in both lists.
QList<QWidget*> frmImpOpeArr_347::controlesBloqueados() const
{
    return {ctrSelFichero, ctrdatos, chkDeclarados, chkArrendamientos};
}

} // namespace ulmora
