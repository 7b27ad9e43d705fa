/*
 * Builds the lease screen. Small local helpers create boxes, captions, pick buttons and command
 * buttons, each with an object name, and construir() places them from top to bottom: header, lease
 * frame, list and commands. It keeps most of them in members for the rest of the class and then
 * sets validators, starting visibility and the cancel buttons. The binding table is applied at the
 * very end, once the widgets exist.
 */
#include "leases/frmArrendamientos_347.h"

#include "data/Ejercicios.h"
#include "kit/BotonCancelar.h"
#include "kit/GeneralEstilo.h"
#include "kit/ImagenSelector.h"
#include "kit/TiraCabecera.h"
#include "leases/EnlacesArrendamiento.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

// The lease screen's widgets, placed in twips as the screen was drawn.

namespace ulmora {

namespace {

// Blue, green and red are equal in this value, so the byte order that ColorBGR expects makes no
// difference to the grey.
const QColor gris = General::ColorBGR(0xE0E0E0);

// Sizes in twips. The outer frame starts at 120 and is 10460 wide, so it ends at 10580 and leaves
// the same 120 free at the right of a 10700 window.
constexpr int anchoVentana = 10700;
constexpr int altoVentana = 7680;
constexpr int izquierdaMarco = 120;
constexpr int anchoMarco1 = 10460;

// The parent owns the box and deletes it, so callers keep a plain pointer. The base for muestra,
// which adds the read-only state.
QLineEdit* caja(QWidget* padre, const char* nombre, int longitud, QRect lugar)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    // A longitud of 0 means no limit of our own. Passing it on would give a box that can hold no
    // text at all, and the description boxes such as txtNomProva rely on 0.
    if (longitud > 0)
        c->setMaxLength(longitud);
    c->setGeometry(lugar);
    return c;
}

// A box that only shows: it takes no focus and no typing.
QLineEdit* muestra(QWidget* padre, const char* nombre, int longitud, QRect lugar)
{
    auto* c = caja(padre, nombre, longitud, lugar);
    // Read-only stops the user, not the program: setText still fills the box.
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Creates the label without text. Bottom alignment keeps a caption of one line as close to its box
// as one of two: lblNifDeclarante ends at 720 + 420 = 1140 and its box starts at 1150.
QLabel* rotulo(QWidget* padre, const char* nombre, QRect lugar)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setGeometry(lugar);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

// The button that stands beside a code box and opens its pick list.
QToolButton* selector(QWidget* padre, const char* nombre, QRect lugar)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setGeometry(lugar);
    // A tool button takes focus by Tab alone unless told otherwise; StrongFocus adds the click.
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    // Leaves two pixels free on each side of the icon. A button of 345 twips is 23 pixels at 96
    // dpi, so its icon gets 19.
    b->setIconSize(lugar.size() - QSize(4, 4));
    General::ImagenSelector(b, false);
    // Enter opens the list, as a click does.
    b->setProperty("EnterPropio", true);
    return b;
}

// Command buttons share one row, so just the left edge and the width vary. The row ends at 7110 +
// 420 = 7530, inside the window height of 7680.
QPushButton* boton(QWidget* padre, const char* nombre, int izquierda, int ancho)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setGeometry(ui::twipsRect(izquierda, 7110, ancho, 420));
    // Enter on a command button presses it.
    b->setAutoDefault(true);
    b->setProperty("EnterPropio", true);
    return b;
}

// Bars anything but digits while typing. With longitud 2 the pattern is [0-9]{0,2}: "28" and "7"
// pass, "2A" does not, and the lower bound of 0 lets the user empty the box. Text put in by
// setText is not checked. The box owns the validator.
void soloCifras(QLineEdit* c, int longitud)
{
    c->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(longitud)), c));
}

} // namespace

// Creation order decides what lies on top: a later sibling is drawn over an earlier one, so each
// ui::Shape is made before the labels and boxes that stand on it. Moving a shape further down
// would hide them.
void frmArrendamientos_347::construir()
{
    setFixedSize(ui::twipsToPixels(anchoVentana, altoVentana));

    // --- Header ------------------------------------------------------------
    auto* shpTit = new ui::Shape(this);
    shpTit->setObjectName(QStringLiteral("shpTitArrendamientos"));
    shpTit->setGeometry(ui::twipsRect(izquierdaMarco, 60, anchoMarco1, 330));
    lblTitArrendamientos = rotulo(this, "lblTitArrendamientos", ui::twipsRect(240, 90, 6000, 270));
    // Replaces the bottom alignment from rotulo, since this title stands in the middle of its
    // band.
    lblTitArrendamientos->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A bold copy of the label's own font, reused below for the other titles so that they share
    // family and size.
    QFont negrita = lblTitArrendamientos->font();
    negrita.setBold(true);
    lblTitArrendamientos->setFont(negrita);

    lblTitDeclarante = rotulo(this, "lblTitDeclarante", ui::twipsRect(izquierdaMarco, 450, 5600, 255));
    lblTitDeclarante->setFont(negrita);
    lblTitDatosDeclaracion = rotulo(this, "lblTitDatosDeclaracion", ui::twipsRect(5200, 450, 5300, 255));
    lblTitDatosDeclaracion->setFont(negrita);

    lblNifDeclarante = rotulo(this, "lblNifDeclarante", ui::twipsRect(izquierdaMarco, 720, 1300, 420));
    txtNifDeclarante = muestra(this, "txtNifDeclarante", 9, ui::twipsRect(izquierdaMarco, 1150, 1300, 315));
    lblNombreDeclarante = rotulo(this, "lblNombreDeclarante", ui::twipsRect(1520, 720, 3500, 420));
    txtNombreDeclarante = muestra(this, "txtNombreDeclarante", 40, ui::twipsRect(1520, 1150, 3500, 315));
    lblEjercicio = rotulo(this, "lblEjercicio", ui::twipsRect(5200, 720, 800, 420));
    txtEjercicio = muestra(this, "txtEjercicio", 9, ui::twipsRect(5200, 1150, 800, 315));
    lblMoneda = rotulo(this, "lblMoneda", ui::twipsRect(6100, 720, 1300, 420));
    txtMoneda = muestra(this, "txtMoneda", 40, ui::twipsRect(6100, 1150, 1000, 315));
    // The icon stands between the currency box, which ends at 7100, and the next box at 7500. The
    // caption above is 1300 wide and so spans both box and icon.
    imgDeclaracion = new QLabel(this);
    imgDeclaracion->setObjectName(QStringLiteral("imgDeclaracion"));
    imgDeclaracion->setGeometry(ui::twipsRect(7140, 1175, 270, 270));
    lblDeclarados = rotulo(this, "lblDeclarados", ui::twipsRect(7500, 720, 1400, 420));
    txtDeclarados = muestra(this, "txtDeclarados", 40, ui::twipsRect(7500, 1150, 1400, 315));
    lblArrendamiento = rotulo(this, "lblArrendamiento", ui::twipsRect(9000, 720, 1600, 420));
    // Ends at 9000 + 1580 = 10580, flush with the right edge of the title band.
    txtArrendamientos = muestra(this, "txtArrendamientos", 40, ui::twipsRect(9000, 1150, 1580, 315));
    for (QLineEdit* c : {txtEjercicio, txtDeclarados, txtArrendamientos})
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // These captions are 420 high to leave room for a second line, which needs word wrap to
    // appear.
    for (QLabel* l : {lblNifDeclarante, lblNombreDeclarante, lblEjercicio, lblMoneda, lblDeclarados, lblArrendamiento})
        l->setWordWrap(true);

    // --- Lease frame -------------------------------------------------------
    fraDeclarado = new QFrame(this);
    fraDeclarado->setObjectName(QStringLiteral("fraDeclarado"));
    fraDeclarado->setFrameShape(QFrame::Box);
    fraDeclarado->setGeometry(ui::twipsRect(300, 1560, 10065, 2760));
    // Children of the frame are placed from its own top left corner, not the window's: a box at
    // 780 here stands at 1560 + 780 = 2340 on the window.
    QWidget* f = fraDeclarado;

    auto* shpTitArr = new ui::Shape(f);
    shpTitArr->setObjectName(QStringLiteral("shpTitArrendamiento"));
    shpTitArr->setGeometry(ui::twipsRect(0, 0, 10065, 300));
    lblTitArrendamiento = rotulo(f, "lblTitArrendamiento", ui::twipsRect(90, 30, 6000, 240));
    lblTitArrendamiento->setFont(negrita);
    imgArrendamiento = new QLabel(f);
    imgArrendamiento->setObjectName(QStringLiteral("imgArrendamiento"));
    imgArrendamiento->setGeometry(ui::twipsRect(8000, 30, 240, 240));
    labelArrendamiento = rotulo(f, "labelArrendamiento", ui::twipsRect(8300, 30, 1700, 240));

    // Row 1: the lessee.
    shpDummy = new ui::Shape(f);
    shpDummy->setObjectName(QStringLiteral("shpDummy"));
    shpDummy->setBorderColor(gris);
    shpDummy->setGeometry(ui::twipsRect(60, 740, 1300, 395));
    lblNoResidentes = rotulo(f, "lblNoResidentes", ui::twipsRect(120, 320, 1300, 430));
    chkNoResidente = new QCheckBox(f);
    chkNoResidente->setObjectName(QStringLiteral("chkNoResidente"));
    chkNoResidente->setGeometry(ui::twipsRect(120, 780, 1200, 315));

    lblProvincia = rotulo(f, "lblProvincia", ui::twipsRect(1500, 320, 2500, 430));
    txtCodProva = caja(f, "txtCodProva", 2, ui::twipsRect(1500, 780, 420, 315));
    // Code box, button and name stand 15 twips apart: the box ends at 1920, the button runs from
    // 1935 to 2280 and the name starts at 2295. The button is 30 taller than the box, so it starts
    // 15 higher to stay centred. The other pick buttons in this frame follow the same pattern.
    picProvinciaa = selector(f, "picProvinciaa", ui::twipsRect(1935, 765, 345, 345));
    txtNomProva = muestra(f, "txtNomProva", 0, ui::twipsRect(2295, 780, 1700, 315));

    lblPais = rotulo(f, "lblPais", ui::twipsRect(4130, 320, 950, 430));
    // Three characters suit the numeric codes; for letter codes the validator below cuts this to
    // two. That choice is made once, from the year held when the screen is built, so the year must
    // be set before.
    txtPais = caja(f, "txtPais", 3, ui::twipsRect(4130, 780, 540, 315));
    picPais = selector(f, "picPais", ui::twipsRect(4685, 765, 345, 345));

    lblNif = rotulo(f, "lblNif", ui::twipsRect(5160, 320, 1350, 430));
    txtNif = caja(f, "txtNif", 9, ui::twipsRect(5160, 780, 1350, 315));
    lblNombre = rotulo(f, "lblNombre", ui::twipsRect(6640, 320, 3400, 430));
    txtNombre = caja(f, "txtNombre", 40, ui::twipsRect(6640, 780, 3330, 315));

    // Row 2: where the premises are.
    lblDatosInm = rotulo(f, "lblDatosInm", ui::twipsRect(90, 1170, 6000, 240));
    lblDatosInm->setFont(negrita);
    lblInmProvincia = rotulo(f, "lblInmProvincia", ui::twipsRect(120, 1420, 2700, 240));
    txtCodProvi = caja(f, "txtCodProvi", 2, ui::twipsRect(120, 1660, 420, 315));
    picProvinciai = selector(f, "picProvinciai", ui::twipsRect(555, 1645, 345, 345));
    txtNomProvi = muestra(f, "txtNomProvi", 0, ui::twipsRect(915, 1660, 1900, 315));

    lblCodVia = rotulo(f, "lblCodVia", ui::twipsRect(2950, 1420, 2300, 240));
    txtVia = caja(f, "txtVia", 2, ui::twipsRect(2950, 1660, 420, 315));
    picVia = selector(f, "picVia", ui::twipsRect(3385, 1645, 345, 345));
    txtViaDes = muestra(f, "txtViaDes", 0, ui::twipsRect(3745, 1660, 1500, 315));

    lblVia = rotulo(f, "lblVia", ui::twipsRect(5380, 1420, 2700, 240));
    txtDomicilio = caja(f, "txtDomicilio", 25, ui::twipsRect(5380, 1660, 2700, 315));
    lblMunicipio = rotulo(f, "lblMunicipio", ui::twipsRect(8200, 1420, 1780, 240));
    txtMunicipio = caja(f, "txtMunicipio", 24, ui::twipsRect(8200, 1660, 1780, 315));

    // Row 3: the door, the cadastral reference and the amount.
    lblNumero = rotulo(f, "lblNumero", ui::twipsRect(120, 2050, 700, 240));
    txtNumero = caja(f, "txtNumero", 5, ui::twipsRect(120, 2290, 700, 315));
    lblEscalera = rotulo(f, "lblEscalera", ui::twipsRect(940, 2050, 2750, 240));
    txtEscalera = caja(f, "txtEscalera", 2, ui::twipsRect(940, 2290, 450, 315));
    lblPiso = rotulo(f, "lblPiso", ui::twipsRect(3760, 2050, 650, 240));
    txtPiso = caja(f, "txtPiso", 2, ui::twipsRect(3760, 2290, 450, 315));
    lblPuerta = rotulo(f, "lblPuerta", ui::twipsRect(4480, 2050, 750, 240));
    txtPuerta = caja(f, "txtPuerta", 2, ui::twipsRect(4480, 2290, 450, 315));
    lblRefCat = rotulo(f, "lblRefCat", ui::twipsRect(5300, 2050, 2600, 240));
    txtRefCat = caja(f, "txtRefCat", 25, ui::twipsRect(5300, 2290, 2600, 315));
    lblImporte = rotulo(f, "lblImporte", ui::twipsRect(8020, 2050, 1950, 240));
    // Made directly, as caja would give a plain QLineEdit, so name and place are set by hand.
    cnuImporte = new CajaNum(f);
    cnuImporte->setObjectName(QStringLiteral("cnuImporte"));
    cnuImporte->setGeometry(ui::twipsRect(8020, 2290, 1950, 315));
    // Thirteen whole digits and two decimals allow amounts up to 9999999999999.99. Counted in
    // hundredths that is fifteen digits, which fits a 64-bit integer.
    cnuImporte->setEnteros(13);
    cnuImporte->setDecimales(2);
    cnuImporte->setFormato(true);
    cnuImporte->setLocked(false);

    // The length limits set above still let letters in; the validators keep them out.
    soloCifras(txtCodProva, 2);
    soloCifras(txtCodProvi, 2);
    // Country codes are numbers up to 2007 and two letters from 2008.
    if (tesmarn::PaisesNumericos(cListaDeclaraciones::instancia().Ejercicio))
        soloCifras(txtPais, 3);
    else
        txtPais->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,2}")), txtPais));
    soloCifras(txtNumero, 5);
    for (QLineEdit* c : {txtCodProva, txtCodProvi, txtPais, txtVia})
        c->setProperty("EnterPropio", true); // Enter opens the pick list

    // The captions of row 1 are 430 high and may take two lines. Those of the rows below are 240
    // high and stay on one.
    for (QLabel* l : {lblNoResidentes, lblProvincia, lblPais, lblNif, lblNombre})
        l->setWordWrap(true);

    // --- List --------------------------------------------------------------
    shpMarco1_1 = new ui::Shape(this);
    shpMarco1_1->setObjectName(QStringLiteral("shpMarco1_1"));
    shpMarco1_1->setGeometry(ui::twipsRect(izquierdaMarco, 4390, anchoMarco1, 2660));
    Label6 = rotulo(this, "Label6", ui::twipsRect(300, 4410, 2000, 240));
    Label6->setText(QStringLiteral("Lista"));
    Label6->setFont(negrita);
    frmLista = new QFrame(this);
    frmLista->setObjectName(QStringLiteral("frmLista"));
    frmLista->setGeometry(ui::twipsRect(300, 4660, 10005, 2360));
    // Without its own background the frame would let shpMarco1_1 show through.
    frmLista->setAutoFillBackground(true);
    lsvArrendamientos = new ui::ListView(frmLista);
    lsvArrendamientos->setObjectName(QStringLiteral("lsvArrendamientos"));
    lsvArrendamientos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns fill the list exactly: a border would hide the amounts' last digit.
    lsvArrendamientos->setFrameShape(QFrame::NoFrame);
    // The focus mark covers the whole row instead of a single cell.
    lsvArrendamientos->setAllColumnsShowFocus(true);
    tiraLista = new TiraCabecera(lsvArrendamientos, frmLista);
    tiraLista->setObjectName(QStringLiteral("shpMarco1_3"));
    tiraLista->move(0, 0);
    // The strip takes the top of the frame and the list the rest. Both lines use the strip's real
    // height, so a taller strip shortens the list instead of covering its first row.
    lsvArrendamientos->move(0, tiraLista->height());
    lsvArrendamientos->resize(ui::twipsToPixels(9970), frmLista->height() - tiraLista->height());
    lblNifLista = tiraLista->Anadir(QStringLiteral("lblNifLista"), columnaNif, true);
    lblNombreLista = tiraLista->Anadir(QStringLiteral("lblNombreLista"), columnaNombre, true);
    lblMunicipioLista = tiraLista->Anadir(QStringLiteral("lblMunicipioLista"), columnaMunicipio, true);
    lblImporteLista = tiraLista->Anadir(QStringLiteral("lblImporteLista"), columnaImporte, false);

    // --- Commands ----------------------------------------------------------
    cmdCrearArrendamiento = boton(this, "cmdCrearArrendamiento", 2460, 1350);
    cmdEditar = boton(this, "cmdEditar", 3810, 1230);
    cmdEliminar = boton(this, "cmdEliminar", 5040, 1230);
    cmdCrearDeclarado = boton(this, "cmdCrearDeclarado", 6255, 1230);
    cmdCerrar = boton(this, "cmdCerrar", 7470, 1230);
    // These two occupy the same stretch of the row as cmdEditar, cmdEliminar and
    // cmdCrearDeclarado: 4455 to 6915 lies within 3810 to 7485. The two sets must not be visible
    // together, which is why this one starts hidden.
    cmdGuardar = boton(this, "cmdGuardar", 4455, 1230);
    cmdCancelar = boton(this, "cmdCancelar", 5685, 1230);
    General::RegistrarBotonCancelar(this, {cmdCancelar, cmdCerrar});
    cmdGuardar->setVisible(false);
    cmdCancelar->setVisible(false);

    // Tags and the Tab chain come from the binding table.
    General::AplicarEtiquetas(this, EnlacesArrendamiento());
    // Both calls need finished widgets: a control created further down would not exist yet when
    // the table is applied.
    General::AplicarOrdenTab(this, EnlacesArrendamiento());
}

} // namespace ulmora
