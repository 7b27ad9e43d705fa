#include "leases/frmArrendamientos_347.h"

#include "data/Ejercicios.h"
#include "kit/BanderaAlzada.h"
#include "kit/Conectar.h"
#include "kit/CursorOcupado.h"
#include "kit/EntradaImporte.h"
#include "kit/FiltroTeclas.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/GeneralTeclas.h"
#include "kit/Idioma.h"
#include "kit/ImagenSelector.h"
#include "kit/Pantallas.h"
#include "kit/SenalesFoco.h"
#include "kit/TiraCabecera.h"
#include "kit/VentanaPrincipal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmMsgBox_347.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace ulmora {

namespace {

QPointer<frmArrendamientos_347> abierta;

using C = cArrendamiento;

const QColor gris = General::ColorBGR(0xE0E0E0);
const QColor blanco = General::ColorBGR(0xFFFFFF);

// List columns in twips: the key (hidden), the icon, NIF, name,
// municipality, amount.
constexpr int anchosColumna[] = {0, 250, 1200, 3400, 3500, 1600};
constexpr int columnaNif = 2;
constexpr int columnaNombre = 3;
constexpr int columnaMunicipio = 4;
constexpr int columnaImporte = 5;

constexpr int anchoVentana = 10700;
constexpr int altoVentana = 7680;
constexpr int izquierdaMarco = 120;
constexpr int anchoMarco1 = 10460;

C& arr()
{
    return C::instancia();
}

QString texto(int id)
{
    return Idioma::Texto(id);
}

QString dosCifras(std::int32_t valor)
{
    return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0'));
}

// A code of the country catalogue as the box shows it: a number with at
// least three digits, anything else as it is.
QString codigoPais(const QString& codigo)
{
    std::int32_t numero = 0;
    const QString limpio = codigo.trimmed();
    if (!limpio.isEmpty() && General::LeerEntero(limpio, &numero) && numero >= 0)
        return QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
    return codigo;
}

// A box's number as General.BC reads it: 0 for empty text or no number.
double numeroDe(const QString& valor)
{
    return General::BC(automation::Variant(valor));
}

void pintar(QWidget* control, const QColor& color)
{
    if (auto* forma = qobject_cast<ui::Shape*>(control)) {
        forma->setBackColor(color);
        return;
    }
    QPalette paleta = control->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paleta.setColor(grupo, QPalette::Base, color);
        paleta.setColor(grupo, QPalette::Window, color);
    }
    // Shown but closed boxes stay readable.
    paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(0x30, 0x30, 0x30));
    control->setPalette(paleta);
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QLabel*>(control))
        control->setAutoFillBackground(true);
}

QLineEdit* caja(QWidget* padre, const char* nombre, const char* etiqueta, int longitud, QRect lugar)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    ui::setTag(c, QLatin1String(etiqueta));
    if (longitud > 0)
        c->setMaxLength(longitud);
    c->setGeometry(lugar);
    return c;
}

// A box that only shows: it takes no focus and no typing.
QLineEdit* muestra(QWidget* padre, const char* nombre, const char* etiqueta, int longitud, QRect lugar)
{
    auto* c = caja(padre, nombre, etiqueta, longitud, lugar);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

QLabel* rotulo(QWidget* padre, const char* nombre, QRect lugar)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setGeometry(lugar);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

QToolButton* selector(QWidget* padre, const char* nombre, QRect lugar)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setGeometry(lugar);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    b->setIconSize(lugar.size() - QSize(4, 4));
    General::ImagenSelector(b, false);
    // Enter opens the list, as a click does.
    b->setProperty("EnterPropio", true);
    return b;
}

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

void soloCifras(QLineEdit* c, int longitud)
{
    c->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(longitud)), c));
}

} // namespace

frmArrendamientos_347::frmArrendamientos_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmArrendamientos_347"));
    setAttribute(Qt::WA_DeleteOnClose);
    construir();
    conectar();
    FiltroTeclas::Instalar(this);
    Form_Load();
}

frmArrendamientos_347::~frmArrendamientos_347()
{
    // A main window closed with the screen open unloads it too.
    Form_Unload();
}

frmArrendamientos_347* frmArrendamientos_347::Abierta()
{
    return abierta;
}

frmArrendamientos_347* frmArrendamientos_347::Mostrar()
{
    if (abierta) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(abierta->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        abierta->activateWindow();
        return abierta;
    }
    General::CursorOcupado espera;
    auto* pantalla = new frmArrendamientos_347;
    abierta = pantalla;
    // Left only through its own commands, which say where to go next.
    General::Colocacion colocacion;
    colocacion.borrarAlCerrar = false;
    colocacion.activa = false;
    colocacion.activarPrincipal = true;
    colocacion.icono = QIcon(ui::smallImages().image(11));
    General::MostrarEnArea(pantalla, colocacion);
    return pantalla;
}

void frmArrendamientos_347::construir()
{
    setFixedSize(ui::twipsToPixels(anchoVentana, altoVentana));

    // --- Header ------------------------------------------------------------
    auto* shpTit = new ui::Shape(this);
    shpTit->setObjectName(QStringLiteral("shpTitArrendamientos"));
    shpTit->setGeometry(ui::twipsRect(izquierdaMarco, 60, anchoMarco1, 330));
    lblTitArrendamientos = rotulo(this, "lblTitArrendamientos", ui::twipsRect(240, 90, 6000, 270));
    lblTitArrendamientos->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont negrita = lblTitArrendamientos->font();
    negrita.setBold(true);
    lblTitArrendamientos->setFont(negrita);

    lblTitDeclarante = rotulo(this, "lblTitDeclarante", ui::twipsRect(izquierdaMarco, 450, 5600, 255));
    lblTitDeclarante->setFont(negrita);
    lblTitDatosDeclaracion = rotulo(this, "lblTitDatosDeclaracion", ui::twipsRect(5200, 450, 5300, 255));
    lblTitDatosDeclaracion->setFont(negrita);

    lblNifDeclarante = rotulo(this, "lblNifDeclarante", ui::twipsRect(izquierdaMarco, 720, 1300, 420));
    txtNifDeclarante = muestra(this, "txtNifDeclarante", "Cabecera", 9, ui::twipsRect(izquierdaMarco, 1150, 1300, 315));
    lblNombreDeclarante = rotulo(this, "lblNombreDeclarante", ui::twipsRect(1520, 720, 3500, 420));
    txtNombreDeclarante = muestra(this, "txtNombreDeclarante", "Cabecera", 40, ui::twipsRect(1520, 1150, 3500, 315));
    lblEjercicio = rotulo(this, "lblEjercicio", ui::twipsRect(5200, 720, 800, 420));
    txtEjercicio = muestra(this, "txtEjercicio", "Cabecera", 9, ui::twipsRect(5200, 1150, 800, 315));
    lblMoneda = rotulo(this, "lblMoneda", ui::twipsRect(6100, 720, 1300, 420));
    txtMoneda = muestra(this, "txtMoneda", "Cabecera", 40, ui::twipsRect(6100, 1150, 1000, 315));
    imgDeclaracion = new QLabel(this);
    imgDeclaracion->setObjectName(QStringLiteral("imgDeclaracion"));
    imgDeclaracion->setGeometry(ui::twipsRect(7140, 1175, 270, 270));
    lblDeclarados = rotulo(this, "lblDeclarados", ui::twipsRect(7500, 720, 1400, 420));
    txtDeclarados = muestra(this, "txtDeclarados", "Cabecera", 40, ui::twipsRect(7500, 1150, 1400, 315));
    lblArrendamiento = rotulo(this, "lblArrendamiento", ui::twipsRect(9000, 720, 1600, 420));
    txtArrendamientos = muestra(this, "txtArrendamientos", "Cabecera", 40, ui::twipsRect(9000, 1150, 1580, 315));
    for (QLineEdit* c : {txtEjercicio, txtDeclarados, txtArrendamientos})
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {lblNifDeclarante, lblNombreDeclarante, lblEjercicio, lblMoneda, lblDeclarados, lblArrendamiento})
        l->setWordWrap(true);

    // --- Lease frame -------------------------------------------------------
    fraDeclarado = new QFrame(this);
    fraDeclarado->setObjectName(QStringLiteral("fraDeclarado"));
    fraDeclarado->setFrameShape(QFrame::Box);
    fraDeclarado->setGeometry(ui::twipsRect(300, 1560, 10065, 2760));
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
    ui::setTag(shpDummy, QStringLiteral("Dummy"));
    shpDummy->setBorderColor(gris);
    shpDummy->setGeometry(ui::twipsRect(60, 740, 1300, 395));
    lblNoResidentes = rotulo(f, "lblNoResidentes", ui::twipsRect(120, 320, 1300, 430));
    chkNoResidente = new QCheckBox(f);
    chkNoResidente->setObjectName(QStringLiteral("chkNoResidente"));
    ui::setTag(chkNoResidente, QStringLiteral("CLAVEREP"));
    chkNoResidente->setGeometry(ui::twipsRect(120, 780, 1200, 315));

    lblProvincia = rotulo(f, "lblProvincia", ui::twipsRect(1500, 320, 2500, 430));
    txtCodProva = caja(f, "txtCodProva", "PROVA", 2, ui::twipsRect(1500, 780, 420, 315));
    picProvinciaa = selector(f, "picProvinciaa", ui::twipsRect(1935, 765, 345, 345));
    txtNomProva = muestra(f, "txtNomProva", "NomProva", 0, ui::twipsRect(2295, 780, 1700, 315));

    lblPais = rotulo(f, "lblPais", ui::twipsRect(4130, 320, 950, 430));
    txtPais = caja(f, "txtPais", "PAISO", 3, ui::twipsRect(4130, 780, 540, 315));
    picPais = selector(f, "picPais", ui::twipsRect(4685, 765, 345, 345));

    lblNif = rotulo(f, "lblNif", ui::twipsRect(5160, 320, 1350, 430));
    txtNif = caja(f, "txtNif", "NIFO", 9, ui::twipsRect(5160, 780, 1350, 315));
    lblNombre = rotulo(f, "lblNombre", ui::twipsRect(6640, 320, 3400, 430));
    txtNombre = caja(f, "txtNombre", "RAZON", 40, ui::twipsRect(6640, 780, 3330, 315));

    // Row 2: where the premises are.
    lblDatosInm = rotulo(f, "lblDatosInm", ui::twipsRect(90, 1170, 6000, 240));
    lblDatosInm->setFont(negrita);
    lblInmProvincia = rotulo(f, "lblInmProvincia", ui::twipsRect(120, 1420, 2700, 240));
    txtCodProvi = caja(f, "txtCodProvi", "PROVI", 2, ui::twipsRect(120, 1660, 420, 315));
    picProvinciai = selector(f, "picProvinciai", ui::twipsRect(555, 1645, 345, 345));
    txtNomProvi = muestra(f, "txtNomProvi", "NomProvi", 0, ui::twipsRect(915, 1660, 1900, 315));

    lblCodVia = rotulo(f, "lblCodVia", ui::twipsRect(2950, 1420, 2300, 240));
    txtVia = caja(f, "txtVia", "CLAVEOPO", 2, ui::twipsRect(2950, 1660, 420, 315));
    picVia = selector(f, "picVia", ui::twipsRect(3385, 1645, 345, 345));
    txtViaDes = muestra(f, "txtViaDes", "ClaveDes", 0, ui::twipsRect(3745, 1660, 1500, 315));

    lblVia = rotulo(f, "lblVia", ui::twipsRect(5380, 1420, 2700, 240));
    txtDomicilio = caja(f, "txtDomicilio", "RAZON", 25, ui::twipsRect(5380, 1660, 2700, 315));
    lblMunicipio = rotulo(f, "lblMunicipio", ui::twipsRect(8200, 1420, 1780, 240));
    txtMunicipio = caja(f, "txtMunicipio", "RAZON", 24, ui::twipsRect(8200, 1660, 1780, 315));

    // Row 3: the door, the cadastral reference and the amount.
    lblNumero = rotulo(f, "lblNumero", ui::twipsRect(120, 2050, 700, 240));
    txtNumero = caja(f, "txtNumero", "NIFO", 5, ui::twipsRect(120, 2290, 700, 315));
    lblEscalera = rotulo(f, "lblEscalera", ui::twipsRect(940, 2050, 2750, 240));
    txtEscalera = caja(f, "txtEscalera", "NIFO", 2, ui::twipsRect(940, 2290, 450, 315));
    lblPiso = rotulo(f, "lblPiso", ui::twipsRect(3760, 2050, 650, 240));
    txtPiso = caja(f, "txtPiso", "NIFO", 2, ui::twipsRect(3760, 2290, 450, 315));
    lblPuerta = rotulo(f, "lblPuerta", ui::twipsRect(4480, 2050, 750, 240));
    txtPuerta = caja(f, "txtPuerta", "NIFO", 2, ui::twipsRect(4480, 2290, 450, 315));
    lblRefCat = rotulo(f, "lblRefCat", ui::twipsRect(5300, 2050, 2600, 240));
    txtRefCat = caja(f, "txtRefCat", "NIFO", 25, ui::twipsRect(5300, 2290, 2600, 315));
    lblImporte = rotulo(f, "lblImporte", ui::twipsRect(8020, 2050, 1950, 240));
    cnuImporte = new CajaNum(f);
    cnuImporte->setObjectName(QStringLiteral("cnuImporte"));
    ui::setTag(cnuImporte, QStringLiteral("IMPORTE"));
    cnuImporte->setGeometry(ui::twipsRect(8020, 2290, 1950, 315));
    cnuImporte->setEnteros(13);
    cnuImporte->setDecimales(2);
    cnuImporte->setFormato(true);
    cnuImporte->setLocked(false);
    cnuImporte->setSigno(false);

    soloCifras(txtCodProva, 2);
    soloCifras(txtCodProvi, 2);
    soloCifras(txtPais, 3);
    soloCifras(txtNumero, 5);
    for (QLineEdit* c : {txtCodProva, txtCodProvi, txtPais, txtVia})
        c->setProperty("EnterPropio", true); // Enter opens the pick list

    for (QLabel* l : {lblNoResidentes, lblProvincia, lblPais, lblNif, lblNombre})
        l->setWordWrap(true);

    // Every box is named by its label.
    const std::pair<QLabel*, QWidget*> nombres[] = {
        {lblNifDeclarante, txtNifDeclarante}, {lblNombreDeclarante, txtNombreDeclarante},
        {lblEjercicio, txtEjercicio}, {lblMoneda, txtMoneda}, {lblDeclarados, txtDeclarados},
        {lblArrendamiento, txtArrendamientos}, {lblNoResidentes, chkNoResidente}, {lblProvincia, txtCodProva},
        {lblPais, txtPais}, {lblNif, txtNif}, {lblNombre, txtNombre}, {lblInmProvincia, txtCodProvi},
        {lblCodVia, txtVia}, {lblVia, txtDomicilio}, {lblNumero, txtNumero}, {lblEscalera, txtEscalera},
        {lblPiso, txtPiso}, {lblPuerta, txtPuerta}, {lblMunicipio, txtMunicipio}, {lblRefCat, txtRefCat},
        {lblImporte, cnuImporte},
    };
    for (const auto& [l, c] : nombres)
        l->setBuddy(c);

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
    frmLista->setAutoFillBackground(true);
    lsvArrendamientos = new ui::ListView(frmLista);
    lsvArrendamientos->setObjectName(QStringLiteral("lsvArrendamientos"));
    lsvArrendamientos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns fill the list exactly: a border would hide the amounts' last digit.
    lsvArrendamientos->setFrameShape(QFrame::NoFrame);
    lsvArrendamientos->setAllColumnsShowFocus(true);
    tiraLista = new TiraCabecera(lsvArrendamientos, frmLista);
    tiraLista->setObjectName(QStringLiteral("shpMarco1_3"));
    tiraLista->move(0, 0);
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
    cmdGuardar = boton(this, "cmdGuardar", 4455, 1230);
    cmdCancelar = boton(this, "cmdCancelar", 5685, 1230);
    cmdGuardar->setVisible(false);
    cmdCancelar->setVisible(false);

    // Reading order: each row left to right, the list, then the buttons as
    // they stand (Guardar and Cancelar take the places of Editar and Eliminar).
    QWidget* orden[] = {chkNoResidente, txtCodProva, picProvinciaa, txtPais, picPais, txtNif, txtNombre,
                        txtCodProvi, picProvinciai, txtVia, picVia, txtDomicilio, txtMunicipio, txtNumero,
                        txtEscalera, txtPiso, txtPuerta, txtRefCat, cnuImporte, lsvArrendamientos,
                        cmdCrearArrendamiento, cmdEditar, cmdGuardar, cmdEliminar, cmdCancelar, cmdCrearDeclarado,
                        cmdCerrar};
    for (size_t i = 1; i < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

void frmArrendamientos_347::conectar()
{
    using General::Conectar;
    Conectar(cmdCrearArrendamiento, &QPushButton::clicked, this, QStringLiteral("cmdCrearArrendamiento_Click"),
             [this] { cmdCrearArrendamiento_Click(); });
    Conectar(cmdEditar, &QPushButton::clicked, this, QStringLiteral("cmdEditar_Click"), [this] { cmdEditar_Click(); });
    Conectar(cmdEliminar, &QPushButton::clicked, this, QStringLiteral("cmdEliminar_Click"),
             [this] { cmdEliminar_Click(); });
    Conectar(cmdGuardar, &QPushButton::clicked, this, QStringLiteral("cmdGuardar_Click"), [this] { cmdGuardar_Click(); });
    Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
             [this] { cmdCancelar_Click(); });
    Conectar(cmdCrearDeclarado, &QPushButton::clicked, this, QStringLiteral("cmdCrearDeclarado_Click"),
             [this] { cmdCrearDeclarado_Click(); });
    Conectar(cmdCerrar, &QPushButton::clicked, this, QStringLiteral("cmdCerrar_Click"), [this] { cmdCerrar_Click(); });

    // The box's own change runs the toggle while editing; a change by hand
    // also marks the lease modified.
    Conectar(chkNoResidente, &QCheckBox::toggled, this, QStringLiteral("chkNoResidente_Click"), [this] {
        if (m_enEdicion)
            AplicarNoResidente();
    });
    Conectar(chkNoResidente, &QCheckBox::clicked, this, QStringLiteral("chkNoResidente_Click"), [this] {
        if (!m_enEdicion)
            return;
        arr().Modificado = true;
        HabilitarBotones();
    });

    auto alSalir = [this](QWidget* control, const QString& nombre, std::function<void()> manejador) {
        General::Conectar(SenalesFoco::de(control), &SenalesFoco::salida, this, nombre + QStringLiteral("_LostFocus"),
                          [this, manejador] {
                              // Only a lease open for editing takes what its boxes hold.
                              if (m_enEdicion && !m_rellenando)
                                  manejador();
                          });
    };
    const std::pair<QLineEdit*, int> textos[] = {
        {txtNif, C::nifa}, {txtNombre, C::razon}, {txtDomicilio, C::domicilioa}, {txtEscalera, C::escaleraa},
        {txtPiso, C::pisoa}, {txtPuerta, C::puertaa}, {txtMunicipio, C::municipioa}, {txtRefCat, C::refcat},
    };
    for (const auto& [c, campo] : textos)
        alSalir(c, c->objectName(), [this, c = c, campo = campo] { CopiarTexto(c, campo); });
    alSalir(txtNumero, QStringLiteral("txtNumero"), [this] { CopiarNumero(); });
    alSalir(cnuImporte, QStringLiteral("cnuImporte"), [this] { CopiarImporte(); });
    alSalir(txtCodProva, QStringLiteral("txtCodProva"), [this] { ComprobarProvincia(txtCodProva, true); });
    alSalir(txtCodProvi, QStringLiteral("txtCodProvi"), [this] { ComprobarProvincia(txtCodProvi, false); });
    alSalir(txtPais, QStringLiteral("txtPais"), [this] { ComprobarPais(); });
    alSalir(txtVia, QStringLiteral("txtVia"), [this] { ComprobarVia(); });

    // Pick buttons and their code boxes.
    const std::pair<QLineEdit*, QToolButton*> selectores[] = {
        {txtCodProva, picProvinciaa}, {txtCodProvi, picProvinciai}, {txtPais, picPais}, {txtVia, picVia}};
    for (const auto& [c, b] : selectores) {
        QLineEdit* codigo = c;
        QToolButton* pick = b;
        Conectar(pick, &QToolButton::clicked, this, pick->objectName() + QStringLiteral("_Click"),
                 [this, pick] { AbrirLista(pick); });
        Conectar(SenalesFoco::de(pick), &SenalesFoco::entrada, this, pick->objectName() + QStringLiteral("_GotFocus"),
                 [this, pick] { General::ImagenSelector(pick, true); });
        Conectar(SenalesFoco::de(pick), &SenalesFoco::salida, this, pick->objectName() + QStringLiteral("_LostFocus"),
                 [this, pick] { General::ImagenSelector(pick, false); });
        Conectar(SenalesFoco::de(codigo), &SenalesFoco::entrada, this,
                 codigo->objectName() + QStringLiteral("_GotFocus"), [this, codigo, pick] {
                     General::ImagenSelector(pick, true);
                     // After the focus event, or the click that gave it would undo the selection.
                     QTimer::singleShot(0, codigo, [codigo] { General::SeleccionarTexto(codigo); });
                 });
        Conectar(codigo, &QLineEdit::returnPressed, this, codigo->objectName() + QStringLiteral("_KeyPress"),
                 [this, codigo, pick] { EnterEnCodigo(codigo, pick); });
    }
    for (QToolButton* pick : {picProvinciaa, picProvinciai, picPais, picVia})
        pick->installEventFilter(this);

    Conectar(tiraLista, &TiraCabecera::pulsada, this, QStringLiteral("lblLista_Click"),
             [this](int columna) { OrdenarPor(columna); });
    Conectar(lsvArrendamientos, &QTreeWidget::currentItemChanged, this,
             QStringLiteral("lsvArrendamientos_ItemClick"),
             // The row comes from the signal: the selection moves only after it.
             [this](QTreeWidgetItem* actual, QTreeWidgetItem*) { ElementoPulsado(actual); });
    Conectar(lsvArrendamientos, &QTreeWidget::itemDoubleClicked, this, QStringLiteral("lsvArrendamientos_DblClick"),
             [this] { cmdEditar_Click(); });
}

// --- Loading, activation, unloading -------------------------------------------

void frmArrendamientos_347::Form_Load()
{
    General::CursorOcupado espera;
    // The leases saved here belong to the declaration the screen lists.
    arr().coddeclar = cListaDeclaraciones::instancia().CodDecla;
    General::AplicarEstilo(this);
    InicializarListaArrendamientos();
    GuardarAnchosLista();
    cDeclaracion::instancia().ModoDeclaracion = 1;
    AnadirCaptions();
    ActualizarModo();
    MostrarArrendamiento();
}

void frmArrendamientos_347::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    QTimer::singleShot(0, this, [this] { General::Protegido(objectName(), QStringLiteral("Form_Activate"), [this] {
                                             Form_Activate();
                                         }); });
}

void frmArrendamientos_347::Form_Activate()
{
    if (lsvArrendamientos->isEnabled() && lsvArrendamientos->itemCount() > 0)
        lsvArrendamientos->setFocus();
}

void frmArrendamientos_347::closeEvent(QCloseEvent* evento)
{
    // Closed from outside (the main window's Salir, Ctrl+Q, its close box)
    // while a lease is being created or edited: the typed lease is lost only
    // when the user says so.
    if (!m_descargada && m_enEdicion && arr().Modificado) {
        bool salir = false;
        General::Protegido(objectName(), QStringLiteral("Form_QueryUnload"), [&salir] {
            salir = General::MostrarMensaje(Idioma::Texto(412), Idioma::Texto(194), false) == 1;
        });
        if (!salir) {
            evento->ignore();
            return;
        }
        arr().Modificado = false;
    }
    Form_Unload();
    QWidget::closeEvent(evento);
}

void frmArrendamientos_347::Form_Unload()
{
    if (m_descargada)
        return;
    m_descargada = true;
    if (abierta == this)
        abierta = nullptr;
    // Closed: the lease keeps nothing but its declaration. The mode is set
    // only while it is still this screen's: the declared-party screen may
    // already be up with its own.
    auto& modo = cDeclaracion::instancia().ModoDeclaracion;
    const std::int32_t anterior = modo;
    modo = 9;
    arr().InicializarArrendamiento();
    if (anterior % 2 == 0)
        modo = anterior;
}

void frmArrendamientos_347::Descargar()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// --- Captions and header ----------------------------------------------------------

void frmArrendamientos_347::AnadirCaptions()
{
    setWindowTitle(texto(291));
    cmdCancelar->setText(texto(111));
    cmdCerrar->setText(texto(112));
    cmdCrearArrendamiento->setText(texto(118));
    cmdCrearDeclarado->setText(texto(128));
    cmdEditar->setText(texto(136));
    cmdEliminar->setText(texto(165));
    cmdGuardar->setText(texto(193));
    lblArrendamiento->setText(texto(227));
    lblTitArrendamiento->setText(texto(291));
    lblDeclarados->setText(texto(229));
    lblEjercicio->setText(texto(139));
    lblEscalera->setText(texto(175));
    lblImporte->setText(texto(206));
    lblImporteLista->setText(QStringLiteral(" ") + texto(206));
    lblMoneda->setText(texto(223));
    lblMunicipio->setText(texto(224));
    lblMunicipioLista->setText(QStringLiteral(" ") + texto(224));
    lblNif->setText(texto(225));
    lblNifDeclarante->setText(texto(225));
    lblNifLista->setText(QStringLiteral(" ") + texto(225));
    lblNombre->setText(texto(238));
    lblNombreDeclarante->setText(texto(238));
    lblNombreLista->setText(QStringLiteral(" ") + texto(235));
    lblNoResidentes->setText(texto(230));
    lblNumero->setText(texto(241));
    lblPais->setText(texto(250));
    lblPiso->setText(texto(253));
    lblProvincia->setText(texto(257));
    lblPuerta->setText(texto(221));
    lblRefCat->setText(texto(258));
    lblTitArrendamientos->setText(texto(108));
    lblTitDeclarante->setText(texto(122));
    lblTitDatosDeclaracion->setText(texto(121));
    lblVia->setText(texto(237));
    lblInmProvincia->setText(texto(257));
    lblDatosInm->setText(texto(353));
    lblCodVia->setText(texto(288));
    lblEscalera->setToolTip(texto(175));

    // Boxes and buttons carry their captions as names for assistive tools.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (QWidget* c = l->buddy())
            c->setAccessibleName(l->text());
    }
    const std::pair<QWidget*, QLineEdit*> vecinos[] = {
        {txtNomProva, txtCodProva}, {txtNomProvi, txtCodProvi}, {txtViaDes, txtVia}};
    for (const auto& [muestra, codigo] : vecinos)
        muestra->setAccessibleName(codigo->accessibleName());
    const std::pair<QToolButton*, QLabel*> selectores[] = {
        {picProvinciaa, lblProvincia}, {picProvinciai, lblInmProvincia}, {picPais, lblPais}, {picVia, lblCodVia}};
    for (const auto& [b, l] : selectores) {
        b->setAccessibleName(l->text());
        b->setToolTip(l->text());
    }
    lsvArrendamientos->setAccessibleName(texto(108));
}

void frmArrendamientos_347::MostrarCabecera()
{
    const auto& declarante = cDeclarante::instancia();
    const auto& lista = cListaDeclaraciones::instancia();
    txtNifDeclarante->setText(declarante.NIF);
    txtNombreDeclarante->setText(declarante.nombre);
    txtEjercicio->setText(QString::number(lista.Ejercicio));
    txtMoneda->setText(General::ObtenerDesMoneda(lista.Moneda));
    txtDeclarados->setText(QString::number(lista.NoDeclarados));
    txtArrendamientos->setText(QString::number(lsvArrendamientos->itemCount()));
    const bool euros = lista.Moneda.trimmed().toUpper() == QLatin1String("E");
    imgDeclaracion->setPixmap(ui::smallImages().image(euros ? 6 : 7));
}

// --- The list -------------------------------------------------------------------------

void frmArrendamientos_347::InicializarListaArrendamientos()
{
    try {
        auto* lista = lsvArrendamientos;
        lista->clear();
        lista->setColumnCount(int(std::size(anchosColumna)));
        lista->setIconSize(ui::smallImages().size());
        // The icon column is narrower than a header's default least width.
        lista->header()->setMinimumSectionSize(0);
        int suma = 0;
        for (int i = 0; i < int(std::size(anchosColumna)); ++i) {
            lista->setColumnWidth(i, ui::twipsToPixels(anchosColumna[i]));
            suma += anchosColumna[i];
        }
        lista->setColumnHidden(0, true);
        lista->resize(ui::twipsToPixels(suma + 20), lista->height());
        tiraLista->resize(ui::twipsToPixels(suma + 50), tiraLista->height());
        tiraLista->Colocar();
    } catch (const automation::Error& e) {
        throw e.withLabel(QStringLiteral("frmArrendamientos_347.InicializarListaArrendamientos\r\n"));
    }
}

void frmArrendamientos_347::GuardarAnchosLista()
{
    m_anchoLista = ui::pixelsToTwips(lsvArrendamientos->width()) + 230;
    m_anchoMarco = ui::pixelsToTwips(lsvArrendamientos->width()) + 250;
    m_anchoImporte = ui::pixelsToTwips(lblImporteLista->width()) + 220;
    m_anchoTira = ui::pixelsToTwips(tiraLista->width());
}

void frmArrendamientos_347::AjustarAnchoLista()
{
    const auto& filas = arr().BufferArrendamientos;
    if (filas.isArray()) {
        if (filas.ubound(2) >= 10) {
            // Room for the scroll bar beside the amounts.
            lsvArrendamientos->resize(ui::twipsToPixels(m_anchoLista), lsvArrendamientos->height());
            tiraLista->resize(ui::twipsToPixels(m_anchoMarco), tiraLista->height());
        } else {
            InicializarListaArrendamientos();
        }
    }
    frmLista->resize(tiraLista->width(), frmLista->height());
    frmLista->move(shpMarco1_1->x() + (shpMarco1_1->width() - frmLista->width()) / 2, frmLista->y());
    tiraLista->Colocar();
}

void frmArrendamientos_347::RellenarListaArrendamientos()
{
    try {
        auto* lista = lsvArrendamientos;
        General::BanderaAlzada rellenando(m_rellenando);

        lista->setSortingEnabled(false);
        lista->clear();
        AjustarAnchoLista();
        const auto& filas = arr().BufferArrendamientos;
        if (filas.isArray()) {
            const QIcon icono(ui::smallImages().image(11));
            QList<QTreeWidgetItem*> elementos;
            const int n = filas.ubound(2);
            elementos.reserve(n);
            for (int i = 1; i <= n; ++i) {
                auto* e = new QTreeWidgetItem;
                const QString clave = filas.at(0, i).toString();
                e->setText(0, clave);
                e->setIcon(1, icono);
                e->setText(columnaNif, filas.at(1, i).toString());
                e->setText(columnaNombre, filas.at(2, i).toString());
                e->setText(columnaMunicipio, filas.at(3, i).toString());
                // The store's hundredths, as whole-number text.
                bool correcto = false;
                const std::int64_t centesimas = filas.at(4, i).toString().trimmed().toLongLong(&correcto);
                e->setText(columnaImporte, General::TextoCentesimas(correcto ? centesimas : 0, false));
                e->setTextAlignment(columnaImporte, Qt::AlignRight | Qt::AlignVCenter);
                elementos.append(e);
            }
            lista->addTopLevelItems(elementos);
            if (arr().codarr == 0) {
                General::SeleccionarUltimo(lista);
                arr().codarr = ClaveSeleccionada();
                arr().CargarArrendamiento();
            } else {
                SeleccionarClave(arr().codarr);
            }
            if (auto* elegido = lista->selectedItem())
                lista->scrollToItem(elegido);
            tiraLista->Ordenar();
        }
        MostrarCabecera();
    } catch (const automation::Error& e) {
        throw e.withLabel(QStringLiteral("frmArrendamientos_347.RellenarListaArrendamientos\r\n"));
    }
}

std::int32_t frmArrendamientos_347::ClaveSeleccionada() const
{
    const auto* elegido = lsvArrendamientos->selectedItem();
    if (!elegido)
        return 0;
    std::int32_t clave = 0;
    return General::LeerEntero(elegido->text(0), &clave) ? clave : 0;
}

void frmArrendamientos_347::SeleccionarClave(std::int32_t clave)
{
    const QString buscada = QString::number(clave);
    for (int i = 1; i <= lsvArrendamientos->itemCount(); ++i) {
        auto* e = lsvArrendamientos->item(i);
        if (e->text(0) == buscada) {
            lsvArrendamientos->selectItem(e);
            return;
        }
    }
}

void frmArrendamientos_347::OrdenarPor(int columna)
{
    tiraLista->FijarColumnaOrden(columna);
    m_rellenando = true;
    tiraLista->Ordenar();
    m_rellenando = false;
}

void frmArrendamientos_347::ElementoPulsado(QTreeWidgetItem* actual)
{
    if (m_rellenando || !lsvArrendamientos->isEnabled() || !actual)
        return;
    if (cDeclaracion::instancia().ModoDeclaracion != 1 && cDeclaracion::instancia().ModoDeclaracion != 7)
        return;
    std::int32_t clave = 0;
    if (!General::LeerEntero(actual->text(0), &clave) || clave == 0)
        return;
    arr().codarr = clave;
    arr().CargarArrendamiento();
    MostrarArrendamiento();
}

// --- Showing a lease -----------------------------------------------------------------

void frmArrendamientos_347::MostrarArrendamiento()
{
    // Boxes written here, or disabled by the toggle, copy nothing back.
    General::BanderaAlzada rellenando(m_rellenando, m_rellenando);

    auto& a = arr();
    auto& general = cGeneral::instancia();
    if (!a.Texto(C::nifa).trimmed().isEmpty()) {
        txtCodProva->setText(dosCifras(a.prova));
        txtNomProva->setText(general.ObtenerProvincia(dosCifras(a.prova)));
        chkNoResidente->setChecked(false);
    } else {
        txtCodProva->clear();
        txtNomProva->clear();
    }
    if (a.provi < 1) {
        txtCodProvi->clear();
        txtNomProvi->clear();
    } else {
        txtCodProvi->setText(dosCifras(a.provi));
        txtNomProvi->setText(general.ObtenerProvincia(dosCifras(a.provi)));
    }
    const QString pais = a.Texto(C::paiso).trimmed();
    if (!pais.isEmpty() && pais != u"0" && pais != u"000") {
        txtPais->setText(!tesmarn::PaisesNumericos(cListaDeclaraciones::instancia().Ejercicio) ? a.Texto(C::paiso)
                                                                            : codigoPais(a.Texto(C::paiso)));
        chkNoResidente->setChecked(true);
    } else {
        txtPais->clear();
    }
    txtNif->setText(a.Texto(C::nifa).trimmed());
    txtNombre->setText(a.Texto(C::razon));
    txtDomicilio->setText(a.Texto(C::domicilioa));
    txtMunicipio->setText(a.Texto(C::municipioa));
    txtPiso->setText(a.Texto(C::pisoa));
    txtPuerta->setText(a.Texto(C::puertaa));
    txtEscalera->setText(a.Texto(C::escaleraa));
    txtRefCat->setText(a.Texto(C::refcat));
    txtNumero->setText(a.numeroa < 1 ? QString() : QString::number(a.numeroa));
    if (!a.Texto(C::viaa).isEmpty()) {
        txtVia->setText(a.Texto(C::viaa));
        txtViaDes->setText(general.ObtenerVia(a.Texto(C::viaa)));
    } else {
        txtVia->clear();
        txtViaDes->clear();
    }
    cnuImporte->setText(General::TextoCentesimas(a.ImporteCentimos()));
}

// --- Modes and looks --------------------------------------------------------------

void frmArrendamientos_347::ActualizarModo()
{
    auto& a = arr();
    const auto& lista = cListaDeclaraciones::instancia();
    switch (cDeclaracion::instancia().ModoDeclaracion) {
    case 1:
        a.ObtenerArrendamientos(lista.CodDecla);
        PresentarConsulta();
        PresentarLista();
        if (!a.BufferArrendamientos.isNull())
            a.codarr = ClaveSeleccionada();
        a.CargarArrendamiento();
        m_enEdicion = false;
        break;
    case 3:
    case 5:
        PresentarEdicionLista();
        PresentarEdicion();
        m_enEdicion = true;
        break;
    case 7:
        a.ObtenerArrendamientos(lista.CodDecla);
        PresentarLista();
        if (a.BufferArrendamientos.isNull()) {
            a.InicializarArrendamiento();
        } else {
            a.codarr = ClaveSeleccionada();
            a.CargarArrendamiento();
        }
        MostrarArrendamiento();
        break;
    default:
        break;
    }
}

void frmArrendamientos_347::PresentarConsulta()
{
    for (QWidget* c : {static_cast<QWidget*>(txtPais), static_cast<QWidget*>(txtNif),
                       static_cast<QWidget*>(txtCodProva), static_cast<QWidget*>(txtCodProvi)})
        c->setEnabled(true);
    fraDeclarado->setEnabled(false);
    for (QWidget* c : findChildren<QWidget*>()) {
        if (!ui::tag(c).isEmpty())
            pintar(c, gris);
    }
    shpDummy->setBackColor(gris);
    imgArrendamiento->setPixmap(ui::smallImages().image(11));
    labelArrendamiento->setText(texto(120));
}

void frmArrendamientos_347::PresentarLista()
{
    auto* lista = lsvArrendamientos;
    lista->setVisible(true);
    lista->setSortingEnabled(false);
    RellenarListaArrendamientos();
    const bool hay = !arr().BufferArrendamientos.isNull();
    lista->setEnabled(hay);
    pintar(lista, hay ? blanco : gris);
    pintar(frmLista, hay ? blanco : gris);
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QString nombre = b->objectName().toUpper();
        if (nombre.startsWith(QLatin1String("CMD")))
            b->setVisible(nombre != QLatin1String("CMDGUARDAR") && nombre != QLatin1String("CMDCANCELAR"));
    }
    arr().Modificado = false;
    HabilitarBotones();
}

void frmArrendamientos_347::PresentarEdicionLista()
{
    lsvArrendamientos->setEnabled(false);
    pintar(lsvArrendamientos, gris);
    pintar(frmLista, gris);
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QString nombre = b->objectName().toUpper();
        if (nombre.startsWith(QLatin1String("CMD")))
            b->setVisible(nombre != QLatin1String("CMDGUARDAR") && nombre != QLatin1String("CMDCANCELAR"));
    }
    HabilitarBotones();
}

void frmArrendamientos_347::PresentarEdicion()
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QString nombre = b->objectName().toUpper();
        if (nombre.startsWith(QLatin1String("CMD")))
            b->setVisible(nombre == QLatin1String("CMDGUARDAR") || nombre == QLatin1String("CMDCANCELAR"));
    }
    fraDeclarado->setEnabled(true);
    for (QWidget* c : findChildren<QWidget*>()) {
        const QString etiqueta = ui::tag(c).toUpper();
        if (!etiqueta.isEmpty() && etiqueta != QLatin1String("CABECERA"))
            pintar(c, blanco);
    }
    shpDummy->setBackColor(QColor());
    if (cDeclaracion::instancia().ModoDeclaracion == 5) {
        imgArrendamiento->setPixmap(ui::smallImages().image(8));
        labelArrendamiento->setText(texto(107));
        chkNoResidente->setChecked(false);
    } else {
        imgArrendamiento->setPixmap(ui::smallImages().image(9));
        labelArrendamiento->setText(texto(135));
    }
    AplicarNoResidente();
    chkNoResidente->setFocus();
}

void frmArrendamientos_347::HabilitarBotones()
{
    const bool hayDeclarados = General::HayPantalla(QStringLiteral("frmDeclarados_347"));
    const bool hayDeclaraciones = General::HayPantalla(QStringLiteral("frmDeclaraciones_347"));
    if (arr().BufferArrendamientos.isNull()) {
        for (QPushButton* b : findChildren<QPushButton*>()) {
            const QString nombre = b->objectName().toUpper();
            if (!nombre.startsWith(QLatin1String("CMD")))
                continue;
            b->setEnabled(nombre == QLatin1String("CMDCREARDECLARADO") || nombre == QLatin1String("CMDCREARARRENDAMIENTO")
                          || nombre == QLatin1String("CMDCERRAR") || nombre == QLatin1String("CMDCANCELAR"));
        }
        if (arr().Modificado)
            cmdGuardar->setEnabled(true);
    } else {
        for (QPushButton* b : findChildren<QPushButton*>()) {
            const QString nombre = b->objectName().toUpper();
            if (nombre.startsWith(QLatin1String("CMD")) && nombre != QLatin1String("CMDGUARDAR"))
                b->setEnabled(true);
        }
    }
    // A screen that is not part of the program yet cannot be gone to.
    if (!hayDeclarados)
        cmdCrearDeclarado->setEnabled(false);
    if (!hayDeclaraciones)
        cmdCerrar->setEnabled(false);
    cnuImporte->setSigno(tesmarn::ImporteArrendamientoConSigno(cListaDeclaraciones::instancia().Ejercicio));
    for (QToolButton* b : {picProvinciaa, picProvinciai, picVia, picPais})
        General::ImagenSelector(b, false);
}

void frmArrendamientos_347::AplicarNoResidente()
{
    if (cDeclaracion::instancia().ModoDeclaracion == 1)
        return;
    auto& a = arr();
    if (chkNoResidente->isChecked()) {
        picPais->setEnabled(true);
        txtPais->setEnabled(true);
        pintar(txtPais, blanco);
        picProvinciaa->setEnabled(false);
        txtCodProva->setEnabled(false);
        txtNif->setEnabled(false);
        a.AsignarTexto(C::nifa, QString());
        a.prova = 0;
        for (QWidget* c : {txtNif, txtCodProva, txtNomProva})
            pintar(c, gris);
    } else {
        picPais->setEnabled(false);
        txtPais->setEnabled(false);
        pintar(txtPais, gris);
        a.AsignarTexto(C::paiso, QStringLiteral("0"));
        picProvinciaa->setEnabled(true);
        txtCodProva->setEnabled(true);
        txtNif->setEnabled(true);
        for (QWidget* c : {txtCodProva, txtNomProva, txtNif})
            pintar(c, blanco);
    }
    MostrarArrendamiento();
}

// --- Commands ---------------------------------------------------------------------

void frmArrendamientos_347::cmdCrearArrendamiento_Click()
{
    cDeclaracion::instancia().ModoDeclaracion = 5;
    cDeclaracion::instancia().InicializarValores();
    ActualizarModo();
    MostrarArrendamiento();
}

void frmArrendamientos_347::cmdEditar_Click()
{
    if (!cmdEditar->isEnabled() || !cmdEditar->isVisible())
        return;
    cDeclaracion::instancia().ModoDeclaracion = 3;
    ActualizarModo();
}

void frmArrendamientos_347::cmdEliminar_Click()
{
    if (General::MostrarMensaje(texto(102), texto(166), false) != 1)
        return;
    auto* lista = lsvArrendamientos;
    std::int32_t siguiente = 0;
    if (auto* elegido = lista->selectedItem()) {
        const int indice = lista->indexOfTopLevelItem(elegido);
        if (indice + 1 < lista->topLevelItemCount()) {
            std::int32_t clave = 0;
            if (General::LeerEntero(lista->topLevelItem(indice + 1)->text(0), &clave))
                siguiente = clave;
        }
    }
    arr().EliminarArrendamiento();
    cDeclaracion::instancia().ModoDeclaracion = 7;
    if (siguiente != 0)
        arr().codarr = siguiente;
    ActualizarModo();
    if (auto* elegido = lista->selectedItem())
        lista->scrollToItem(elegido);
}

void frmArrendamientos_347::cmdGuardar_Click()
{
    // A button pressed by its key leaves the box being typed in: take it first.
    if (QWidget* foco = QApplication::focusWidget(); foco && fraDeclarado->isAncestorOf(foco))
        cmdGuardar->setFocus(Qt::OtherFocusReason);
    if (!cmdGuardar->isEnabled() || !arr().ValidarArrendamiento())
        return;
    arr().codarr = arr().GuardarArrendamiento();
    cDeclaracion::instancia().ModoDeclaracion = 1;
    ActualizarModo();
    MostrarArrendamiento();
    lsvArrendamientos->setFocus();
}

void frmArrendamientos_347::cmdCancelar_Click()
{
    // A new lease is dropped, an edited one reloaded below.
    cDeclaracion::instancia().InicializarValores();
    cDeclaracion::instancia().ModoDeclaracion = 1;
    ActualizarModo();
    arr().CargarArrendamiento();
    MostrarArrendamiento();
    if (lsvArrendamientos->isEnabled())
        lsvArrendamientos->setFocus();
    else
        cmdCrearArrendamiento->setFocus();
}

void frmArrendamientos_347::cmdCrearDeclarado_Click()
{
    CambiarPantalla(4);
}

void frmArrendamientos_347::cmdCerrar_Click()
{
    CambiarPantalla(1);
}

void frmArrendamientos_347::CambiarPantalla(int destino)
{
    General::CursorOcupado espera;
    if (destino == 1) {
        cGeneral::instancia().CerrarDeclaracion();
        Descargar();
        General::MostrarPantalla(QStringLiteral("frmDeclaraciones_347"));
    } else if (destino == 4) {
        cListaDeclaraciones::instancia().NoArrendamientos = lsvArrendamientos->itemCount();
        // Shown before this screen goes, so that a failure leaves it open.
        if (General::MostrarPantalla(QStringLiteral("frmDeclarados_347")))
            Descargar();
    }
}

// --- Field handlers ---------------------------------------------------------------

void frmArrendamientos_347::CopiarTexto(QLineEdit* c, int campo)
{
    const auto cual = static_cast<C::Campo>(campo);
    if (c->text() == arr().Texto(cual))
        return;
    arr().Modificado = true;
    arr().AsignarTexto(cual, c->text());
    HabilitarBotones();
}

void frmArrendamientos_347::CopiarNumero()
{
    const double numero = numeroDe(txtNumero->text());
    if (numero == double(arr().numeroa))
        return;
    arr().Modificado = true;
    arr().numeroa = std::int32_t(numero);
    HabilitarBotones();
}

void frmArrendamientos_347::CopiarImporte()
{
    std::int64_t centesimas = 0;
    if (!General::LeerCentesimas(cnuImporte->text(), &centesimas)) {
        // Not an amount ("-", ","): refused, the box shows the held amount again.
        QApplication::beep();
        cnuImporte->setText(General::TextoCentesimas(arr().ImporteCentimos()));
        return;
    }
    if (centesimas != arr().ImporteCentimos()) {
        arr().Modificado = true;
        arr().setImporteCentimos(centesimas);
    }
    if (centesimas == 0)
        cnuImporte->clear();
}

void frmArrendamientos_347::ComprobarProvincia(QLineEdit* c, bool arrendatario)
{
    QToolButton* pick = arrendatario ? picProvinciaa : picProvinciai;
    QLineEdit* nombre = arrendatario ? txtNomProva : txtNomProvi;
    std::int32_t& provincia = arrendatario ? arr().prova : arr().provi;
    if (c->text().size() == 1)
        c->setText(QStringLiteral("0") + c->text());
    if (numeroDe(c->text()) != double(provincia)) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(arrendatario ? QStringLiteral("PROVA") : QStringLiteral("PROVI"));
        const QString encontrado = lista->ListValue(c->text());
        if (!encontrado.isEmpty()) {
            arr().Modificado = true;
            nombre->setText(encontrado);
        } else {
            c->setText(dosCifras(provincia));
        }
        provincia = std::int32_t(numeroDe(c->text()));
        HabilitarBotones();
        MoverFoco(arrendatario ? static_cast<QWidget*>(txtNif) : static_cast<QWidget*>(txtVia));
    }
    General::ImagenSelector(pick, false);
}

void frmArrendamientos_347::ComprobarPais()
{
    auto& a = arr();
    if (numeroDe(txtPais->text()) != numeroDe(a.Texto(C::paiso))) {
        a.Modificado = true;
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("PAIS"));
        const QString codigo = QString::number(std::int64_t(numeroDe(txtPais->text())));
        if (!lista->ListValue(codigo).isEmpty()) {
            a.AsignarTexto(C::paiso, codigo);
        } else {
            const QString actual = a.Texto(C::paiso).trimmed();
            const bool sinPais = actual.isEmpty() || (actual.front().isDigit() && numeroDe(actual) == 0);
            txtPais->setText(sinPais ? QString() : a.Texto(C::paiso));
        }
        HabilitarBotones();
        MoverFoco(txtNombre);
    }
    if (!txtPais->text().isEmpty())
        txtPais->setText(codigoPais(a.Texto(C::paiso)));
    General::ImagenSelector(picPais, false);
}

void frmArrendamientos_347::ComprobarVia()
{
    auto& a = arr();
    if (txtVia->text() != a.Texto(C::viaa)) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("SIGLAS"));
        const QString encontrado = lista->ListValue(txtVia->text());
        if (!encontrado.isEmpty()) {
            a.Modificado = true;
            txtViaDes->setText(encontrado);
            a.AsignarTexto(C::viaa, txtVia->text());
        } else {
            txtVia->setText(a.Texto(C::viaa));
        }
        MoverFoco(txtDomicilio);
        HabilitarBotones();
    }
    General::ImagenSelector(picVia, false);
}

// --- Pick lists ------------------------------------------------------------------------

bool frmArrendamientos_347::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter on a pick button opens its list, as a click does.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* pick = qobject_cast<QToolButton*>(objeto);
        if (pick && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            General::Protegido(objectName(), pick->objectName() + QStringLiteral("_KeyPress"),
                               [this, pick] { AbrirLista(pick); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmArrendamientos_347::MoverFoco(QWidget* destino)
{
    // After the focus change under way has ended.
    QPointer<QWidget> objetivo(destino);
    QTimer::singleShot(0, this, [objetivo] {
        if (objetivo && objetivo->isEnabled() && objetivo->isVisible())
            objetivo->setFocus(Qt::OtherFocusReason);
    });
}

void frmArrendamientos_347::AbrirLista(QToolButton* b)
{
    if (!m_enEdicion)
        return;
    struct Lista
    {
        QToolButton* boton;
        const char* etiqueta;
        std::int16_t anchoColumna;
        std::int16_t alto;
    };
    const Lista listas[] = {
        {picProvinciaa, "Prova", 1400, 1500},
        {picProvinciai, "Provi", 1400, 1500},
        {picVia, "Siglas", 2000, 1050},
        {picPais, "Pais", 4000, 1050},
    };
    for (const Lista& l : listas) {
        if (l.boton != b)
            continue;
        QString actual;
        if (b == picProvinciaa)
            actual = txtCodProva->text();
        else if (b == picProvinciai)
            actual = txtCodProvi->text();
        else if (b == picVia)
            actual = txtVia->text();
        else
            actual = arr().Texto(C::paiso);
        const QPoint sitio = mapToGlobal(QPoint(b->x() + fraDeclarado->x(),
                                                b->y() + fraDeclarado->y() + ui::twipsToPixels(950)));
        General::AbrirListaSeleccion(this, {QLatin1String(l.etiqueta), QString(), l.anchoColumna, 250, l.alto, actual},
                                     sitio);
        return;
    }
}

void frmArrendamientos_347::EnterEnCodigo(QLineEdit* c, QToolButton* b)
{
    if (!m_enEdicion)
        return;
    General::ImagenSelector(b, false);
    // Enter first moves on, as every Enter does (the box's check runs), then
    // opens the list; the focus comes back to the box afterwards.
    b->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    AbrirLista(b);
    // Also once the closing list has given the focus back to where it was.
    c->setFocus(Qt::OtherFocusReason);
    MoverFoco(c);
}

void frmArrendamientos_347::SelValorLista(ui::ListView* lsvLista)
{
    General::Protegido(objectName(), QStringLiteral("SelValorLista"), [this, lsvLista] {
        // Enter on the highlighted row chooses it even before an arrow key selected it.
        const QTreeWidgetItem* elegido = nullptr;
        if (lsvLista)
            elegido = lsvLista->selectedItem() ? lsvLista->selectedItem() : lsvLista->currentItem();
        if (!elegido)
            return;
        const QString etiqueta = ui::tag(lsvLista).toUpper();
        const QString codigo = ui::ListView::key(elegido).mid(1);
        const QString nombre = elegido->text(0).toUpper();
        auto& a = arr();
        QWidget* siguiente = nullptr;
        if (etiqueta == QLatin1String("PROVA") || etiqueta == QLatin1String("PROVI")) {
            const bool arrendatario = etiqueta == QLatin1String("PROVA");
            std::int32_t& provincia = arrendatario ? a.prova : a.provi;
            const std::int32_t numero = std::int32_t(numeroDe(codigo));
            if (numero != provincia) {
                provincia = numero;
                (arrendatario ? txtNomProva : txtNomProvi)->setText(nombre);
                (arrendatario ? txtCodProva : txtCodProvi)->setText(dosCifras(numero));
                a.Modificado = true;
                HabilitarBotones();
            }
            siguiente = arrendatario ? static_cast<QWidget*>(txtNif) : static_cast<QWidget*>(txtVia);
        } else if (etiqueta == QLatin1String("PAIS")) {
            if (codigo != a.Texto(C::paiso)) {
                a.AsignarTexto(C::paiso, codigo);
                txtPais->setText(codigoPais(codigo));
                a.Modificado = true;
                HabilitarBotones();
            }
            siguiente = txtNombre;
        } else if (etiqueta == QLatin1String("SIGLAS")) {
            if (codigo != a.Texto(C::viaa)) {
                a.AsignarTexto(C::viaa, codigo);
                txtVia->setText(codigo);
                txtViaDes->setText(nombre);
                a.Modificado = true;
                HabilitarBotones();
            }
            siguiente = txtDomicilio;
        } else {
            return;
        }
        frmContenedorLista_347::Descargar();
        if (siguiente->isEnabled())
            siguiente->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace ulmora
