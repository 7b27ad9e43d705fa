#include "parties/frmDeclarados_347.h"

#include "data/ColumnasDeclarado.h"
#include "data/Ejercicios.h"
#include "kit/BanderaAlzada.h"
#include "kit/Conectar.h"
#include "kit/EntradaImporte.h"
#include "kit/FilasPorClave.h"
#include "kit/FiltroTeclas.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/ImagenSelector.h"
#include "kit/InformarError.h"
#include "kit/Menus.h"
#include "kit/Pantallas.h"
#include "kit/RegistroCambiado.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/SenalesFoco.h"
#include "kit/TeclasPrograma.h"
#include "kit/TiraCabecera.h"
#include "kit/VentanaModal.h"
#include "kit/VentanaPrincipal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmMsgBox_347.h"
#include "parties/EnlacesDeclarado.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/CajaNum.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace ulmora {

using automation::Variant;
using T = cDeclarado::Texto;
using I = cDeclarado::Importe;

namespace {

constexpr NombrePantalla kPantallaDeclaraciones = NombrePantalla::frmDeclaraciones_347;
constexpr NombrePantalla kPantallaArrendamientos = NombrePantalla::frmArrendamientos_347;

const QColor kBlanco(255, 255, 255);
const QColor kGris = General::ColorBGR(0xE0E0E0);

// Widths of the list's columns in twips: key (hidden), icon, NIF, name, key
// description, amount.
constexpr int kColumnas[] = {0, 250, 1200, 3400, 3500, 1600};

cDeclarado& D()
{
    return cDeclarado::instancia();
}

std::int32_t Modo()
{
    return cDeclaracion::instancia().ModoDeclaracion;
}

void FijarModo(std::int32_t modo)
{
    cDeclaracion::instancia().ModoDeclaracion = modo;
}

std::int32_t Ejercicio()
{
    return cListaDeclaraciones::instancia().Ejercicio;
}

// Key descriptions by letter, read once for a whole fill.
QHash<QString, QString> DescripcionesClave()
{
    QHash<QString, QString> descripciones;
    const Variant claves = cGeneral::instancia().ClaveDesLista();
    if (claves.isArray()) {
        for (int i = 1; i <= claves.ubound(2); ++i) {
            const QString letra = claves.at(cGeneral::ColCodigoCatalogo, i).toString();
            if (!descripciones.contains(letra))
                descripciones.insert(letra, claves.at(cGeneral::ColTextoCatalogo, i).toString());
        }
    }
    return descripciones;
}

using tesmarn::kListaDeclarados;
constexpr int kClave = tesmarn::PosicionEn(kListaDeclarados, "codope");

// The list's texts of the buffer's row `fila`: the key (hidden), the key
// again beside the icon, NIF, name, key description and amount.
QStringList TextosFila(const Variant& buffer, int fila, const QHash<QString, QString>& descripciones)
{
    constexpr int kNif = tesmarn::PosicionEn(kListaDeclarados, "nifo");
    constexpr int kNombre = tesmarn::PosicionEn(kListaDeclarados, "razon");
    constexpr int kClaveOperacion = tesmarn::PosicionEn(kListaDeclarados, "claveopo");
    constexpr int kImporte = tesmarn::PosicionEn(kListaDeclarados, "importe");
    auto texto = [&buffer, fila](int columna) {
        const Variant& celda = buffer.at(columna, fila);
        return celda.isNull() ? QString() : celda.toString();
    };
    const QString clave = buffer.at(kClave, fila).toString();
    std::int64_t importe = 0;
    const Variant& celda = buffer.at(kImporte, fila);
    // The store's whole hundredths, as text, read as a whole number; any
    // other value as the conversions read it.
    bool entero = false;
    if (celda.type() == automation::VarType::String)
        importe = celda.toString().toLongLong(&entero);
    if (!entero && !celda.isNull() && !celda.isEmpty())
        importe = std::llround(celda.toDouble());
    return {clave, clave, texto(kNif), texto(kNombre), descripciones.value(texto(kClaveOperacion)),
            General::TextoCentesimas(importe, false)};
}

constexpr int kColumnaImporte = 5;

} // namespace

frmDeclarados_347::frmDeclarados_347(QWidget* parent) : PantallaListaRegistro(parent)
{
    setObjectName(QStringLiteral("frmDeclarados_347"));
    setAttribute(Qt::WA_DeleteOnClose);
    construir();
    conectar();
    FiltroTeclas::Instalar(this);
    const ui::BusyCursor ocupado;
    const bool cargada = General::Protegido(objectName(), QStringLiteral("Form_Load"), [this] { Form_Load(); });
    (void)cargada;
}

// Destroyed without closing (the main window goes with it open): the list
// goes too; the party is left as it was.
frmDeclarados_347::~frmDeclarados_347()
{
    if (!m_descargada)
        D().LiberarDeclarados();
}

frmDeclarados_347* frmDeclarados_347::Mostrar()
{
    auto* pantalla = new frmDeclarados_347;
    // Left only through its own buttons, which choose the next screen.
    General::Colocacion colocacion;
    colocacion.borrarAlCerrar = false;
    colocacion.maximizada = true;
    colocacion.activarPrincipal = true;
    General::MostrarEnArea(pantalla, colocacion);
    return pantalla;
}

void frmDeclarados_347::conectar()
{
    FijarPartes({lsvDeclarados, frmLista, tiraLista, fraDeclarado, cmdCrearDeclarado, cmdEditar, cmdEliminar,
                 cmdGuardar, cmdCancelar, cmdCrearArrendamiento, cmdCerrar});
    ConectarComando(cmdCrearDeclarado, [this] { cmdCrearDeclarado_Click(); });
    ConectarComando(cmdEditar, [this] { cmdEditar_Click(); });
    ConectarComando(cmdEliminar, [this] { cmdEliminar_Click(); });
    ConectarComando(cmdGuardar, [this] { cmdGuardar_Click(); });
    ConectarComando(cmdCancelar, [this] { cmdCancelar_Click(); });
    ConectarComando(cmdCerrar, [this] { CambiarPantalla(DestinoPantalla::Declaraciones); });
    ConectarComando(cmdCrearArrendamiento, [this] { CambiarPantalla(DestinoPantalla::OtraLista); });
    ConectarLista([this] { cmdEditar_Click(); });

    General::Conectar(SenalesFoco::de(chkSeguro), &SenalesFoco::entrada, this, QStringLiteral("chkSeguro_GotFocus"),
                      [this] { HabilitarImportes(); });

    // Only a party open for editing takes what its boxes hold: Cancelar
    // locks the box being typed in after it has dropped the party, and that
    // box's leave would put its text back into the party shown next.
    auto alSalir = [this](QWidget* control, const QString& nombre, std::function<void()> manejador) {
        General::Conectar(SenalesFoco::de(control), &SenalesFoco::salida, this, nombre + QStringLiteral("_LostFocus"),
                          [manejador] {
                              if (EditaDeclarado(Modo()))
                                  manejador();
                          });
    };
    for (CajaNum* c : m_cajas)
        alSalir(c, c->objectName(), [this, c] { cnu_LostFocus(c); });

    alSalir(txtCodProv, QStringLiteral("txtCodProv"), [this] { txtCodProv_LostFocus(); });
    alSalir(txtClave, QStringLiteral("txtClave"), [this] { txtClave_LostFocus(); });
    alSalir(txtPais, QStringLiteral("txtPais"), [this] { txtPais_LostFocus(); });
    // Tick boxes and boxes bound to a text field take their row's field with
    // them; the country, the key and the EU country are codes, handled above
    // and by their lists.
    for (const FilaEnlace& fila : EnlacesDeclarado()) {
        QWidget* control = General::ControlDe(this, fila.control);
        const auto campo = T(fila.campo);
        if (auto* c = qobject_cast<QCheckBox*>(control)) {
            General::Conectar(c, &QCheckBox::clicked, this, c->objectName() + QStringLiteral("_Click"),
                              [this, c, campo] { chk_Click(c, campo); });
            continue;
        }
        auto* t = qobject_cast<QLineEdit*>(control);
        // Amount boxes have their own handler; their field is a CajaImporte.
        if (!t || qobject_cast<CajaNum*>(control) || fila.campo < 0 || campo == T::paiso || campo == T::claveopo || campo == T::siglaspaisintra)
            continue;
        alSalir(t, t->objectName(), [this, t, campo] { txtTexto_LostFocus(t, campo); });
    }

    // Code boxes: Enter checks the code and opens its list.
    const std::pair<QLineEdit*, QToolButton*> selectores[] = {
        {txtCodProv, picProvincia}, {txtClave, picClave}, {txtPais, picPais}, {nullptr, picPaisSiglas}};
    for (const auto& [t, b] : selectores) {
        ConectarSelector(t, b, [this, boton = b] { AbrirLista(boton); });
        if (t)
            t->installEventFilter(this);
    }
}

bool frmDeclarados_347::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (auto* caja = qobject_cast<QLineEdit*>(objeto)) {
                General::Protegido(objectName(), caja->objectName() + QStringLiteral("_KeyPress"),
                                   [this, caja] { CodigoConEnter(caja); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmDeclarados_347::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Activation: the list takes the focus when it has parties.
    if (lsvDeclarados->isEnabled() && lsvDeclarados->itemCount() > 0)
        lsvDeclarados->setFocus();
    tiraLista->Colocar();
}

void frmDeclarados_347::closeEvent(QCloseEvent* evento)
{
    // Closed from outside (the main window's Salir, Ctrl+Q, its close box)
    // while a party is being created or edited: the typed party is lost only
    // when the user says so; an amount box that refuses its text stops it.
    if (!m_descargada && General::ImporteRechazado(this)) {
        evento->ignore();
        return;
    }
    const QPointer<QWidget> caja = m_descargada ? nullptr : EntregarCajaEnCurso();
    if (!m_descargada && EditaDeclarado(Modo()) && D().Modificado) {
        if (!PreguntarSalida(411)) {
            if (caja)
                caja->setFocus(Qt::OtherFocusReason);
            evento->ignore();
            return;
        }
        cDeclaracion::instancia().InicializarValores();
        D().Modificado = false;
    }
    Descargar();
    QWidget::closeEvent(evento);
}

// ---------------------------------------------------------------------------
// Load, captions, list set-up
// ---------------------------------------------------------------------------

void frmDeclarados_347::Form_Load()
{
    cGeneral& general = cGeneral::instancia();
    if (general.ClaveDesLista().isEmpty())
        general.ObtenerDescripciones();
    // A new party belongs to the open declaration.
    D().coddeclar = cListaDeclaraciones::instancia().CodDecla;
    General::AplicarEstilo(this);
    InicializarLista();
    FijarModo(ModoDeclaradosConsulta);
    AnadirCaptions();
    ActualizarModo();
    MostrarDeclarado();
}

void frmDeclarados_347::AnadirCaptions()
{
    setWindowTitle(Idioma::Texto(292));
    General::AplicarRotulos(this, EnlacesDeclarado(), true);
    lblImporteLista->setText(QStringLiteral(" ") + Idioma::Texto(206));
    lblNifLista->setText(QStringLiteral(" ") + Idioma::Texto(225));
    lblNombreLista->setText(QStringLiteral(" ") + Idioma::Texto(235));
    lblClaveLista->setText(QStringLiteral(" ") + Idioma::Texto(110));
    lblTitDeclarado->setText(Idioma::Texto(292));
    lblTitDeclarante->setText(Idioma::Texto(122));
    lblTitDeclarados->setText(Idioma::Texto(128).toUpper());
    lblOperacion->setText(Idioma::Texto(296));
    lblLista->setText(Idioma::Texto(219));
    // Boxes and buttons without a label of their own take their neighbour's
    // name.
    const QString nombre = QStringLiteral(" ") + General::SinMnemonico(Idioma::Texto(235));
    txtNomPro->setAccessibleName(txtCodProv->accessibleName() + nombre);
    txtPaisSiglas->setAccessibleName(picPaisSiglas->accessibleName());
    txtNombrePais->setAccessibleName(picPaisSiglas->accessibleName() + nombre);
    const std::pair<QToolButton*, QLineEdit*> selectores[] = {
        {picProvincia, txtCodProv}, {picPais, txtPais}, {picClave, txtClave}};
    for (const auto& [b, codigo] : selectores)
        b->setAccessibleName(codigo->accessibleName());
    lsvDeclarados->setAccessibleName(General::SinMnemonico(Idioma::Texto(128)));
    for (QToolButton* b : {picProvincia, picPais, picClave, picPaisSiglas})
        b->setToolTip(b->accessibleName());
}

void frmDeclarados_347::InicializarLista()
{
    try {
        lsvDeclarados->clear();
        lsvDeclarados->setColumnCount(6);
        // For a screen reader: each column by the heading its strip shows (the
        // list's own header row is hidden), a row by its NIF and name.
        lsvDeclarados->setHeaderLabels({QString(), QString(), Idioma::Texto(225), Idioma::Texto(235),
                                        Idioma::Texto(110), Idioma::Texto(206)});
        lsvDeclarados->setFocusColumn(2);
        lsvDeclarados->setRowNameColumns({2, 3});
        int total = 0;
        for (int i = 0; i < 6; ++i) {
            lsvDeclarados->setColumnWidth(i, ui::twipsToPixels(kColumnas[i]));
            total += ui::twipsToPixels(kColumnas[i]);
        }
        lsvDeclarados->header()->setSectionResizeMode(QHeaderView::Fixed);
        lsvDeclarados->header()->setStretchLastSection(false);
        lsvDeclarados->setColumnHidden(0, true);
        // The list always keeps room for its scroll bar: how many rows fit
        // depends on the window's height, and a bar that comes would cover
        // the amounts.
        const int ancho = total + ui::twipsToPixels(20) + 2 * lsvDeclarados->frameWidth() + 6
                          + lsvDeclarados->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
        lsvDeclarados->setFixedWidth(ancho);
        frmLista->setFixedWidth(ancho + 6);
        tiraLista->Colocar();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmDeclarados_347.InicializarLista"));
    }
}

// ---------------------------------------------------------------------------
// List
// ---------------------------------------------------------------------------

void frmDeclarados_347::RellenarListaDeclarados()
{
    try {
        General::BanderaAlzada rellenando(m_rellenando);
        lsvDeclarados->setSortingEnabled(false);
        lsvDeclarados->clear();
        tiraLista->Colocar();
        const Variant& buffer = D().BufferDeclarados;
        if (!buffer.isArray()) {
            MostrarCabecera();
            return;
        }
        const QHash<QString, QString> descripciones = DescripcionesClave();
        const QIcon icono(ui::smallImages().image(10));
        const int filas = buffer.ubound(2);
        QList<QTreeWidgetItem*> elementos;
        elementos.reserve(filas);
        for (int i = 1; i <= filas; ++i)
            elementos.append(NuevaFila(TextosFila(buffer, i, descripciones), icono, kColumnaImporte));
        lsvDeclarados->addRows(elementos);
        txtDeclarados->setText(QString::number(lsvDeclarados->itemCount()));

        cDeclarado& d = D();
        QTreeWidgetItem* elegido = d.codope != 0 ? FilaDeClave(d.codope) : nullptr;
        if (elegido) {
            lsvDeclarados->selectItem(elegido);
            lsvDeclarados->scrollToItem(elegido);
        } else {
            // The newest party (or the party shown is no longer stored).
            General::SeleccionarUltimo(lsvDeclarados);
            d.codope = ClaveSeleccionada(true);
            d.CargarDeclarado();
        }
        tiraLista->Ordenar();
        MostrarCabecera();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmDeclarados_347.RellenarListaDeclarados"));
    }
}

void frmDeclarados_347::RefrescarLista(const CambioLista& cambio)
{
    try {
        General::BanderaAlzada rellenando(m_rellenando);
        const Variant& buffer = D().BufferDeclarados;
        const int enBuffer = cambio.alcance == CambioLista::Una ? General::FilaDeClave(buffer, kClave, cambio.clave) : 0;
        if (enBuffer != 0) {
            PonerFilaGuardada(cambio.clave, TextosFila(buffer, enBuffer, DescripcionesClave()),
                              QIcon(ui::smallImages().image(10)), kColumnaImporte);
        } else {
            if (cambio.alcance == CambioLista::Una)
                QuitarFila(cambio.clave);
            ElegirFilaActual();
        }
        MostrarCabecera();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmDeclarados_347.RefrescarLista"));
    }
}

void frmDeclarados_347::ElegirFilaActual()
{
    cDeclarado& d = D();
    QTreeWidgetItem* elegido = d.codope != 0 ? FilaDeClave(d.codope) : nullptr;
    if (!elegido) {
        // The newest party: the list holds the parties by key.
        elegido = FilaDeClave(General::UltimaClave(d.BufferDeclarados, kClave));
        if (!elegido)
            return;
        lsvDeclarados->selectItem(elegido);
        d.codope = ClaveDe(elegido);
        d.CargarDeclarado();
    } else {
        lsvDeclarados->selectItem(elegido);
    }
    lsvDeclarados->scrollToItem(elegido);
}

void frmDeclarados_347::MostrarCabecera()
{
    const cDeclarante& declarante = cDeclarante::instancia();
    const cListaDeclaraciones& lista = cListaDeclaraciones::instancia();
    txtNifDeclarante->setText(declarante.NIF);
    txtNombreDeclarante->setText(declarante.nombre);
    txtEjercicio->setText(QString::number(lista.Ejercicio));
    txtMoneda->setText(General::ObtenerDesMoneda(lista.Moneda));
    txtDeclarados->setText(QString::number(lsvDeclarados->itemCount()));
    txtArrendamientos->setText(QString::number(lista.NoArrendamientos));
}

void frmDeclarados_347::FilaElegida(QTreeWidgetItem* actual)
{
    if (!actual || !lsvDeclarados->isEnabled() || EditaDeclarado(Modo()))
        return;
    const std::int32_t clave = ClaveDe(actual);
    if (clave == 0 || clave == D().codope)
        return;
    D().codope = clave;
    const bool guardado = D().CargarDeclarado();
    MostrarDeclarado();
    if (guardado)
        return;
    // Its row goes once the list has ended moving to it.
    QTimer::singleShot(0, this, [this, clave] {
        General::Protegido(objectName(), QStringLiteral("lsvDeclarados_ItemClick"), [this, clave] {
            if (!m_descargada && !EditaDeclarado(Modo()) && FilaDeClave(clave))
                QuitarDesaparecido(clave);
        });
    });
}

void frmDeclarados_347::QuitarDesaparecido(std::int32_t clave)
{
    General::AvisarDesaparecido(General::Desaparecido::Declarado);
    cDeclarado& d = D();
    d.codope = ClaveSiguiente(clave);
    d.Modificado = false;
    FijarModo(ModoDeclaradosConsulta);
    ActualizarModo(CambioLista::DeClave(clave));
    d.CargarDeclarado();
    MostrarDeclarado();
    if (lsvDeclarados->isEnabled() && lsvDeclarados->itemCount() > 0)
        lsvDeclarados->setFocus();
    else
        cmdCrearDeclarado->setFocus();
}

// ---------------------------------------------------------------------------
// Modes and looks
// ---------------------------------------------------------------------------

void frmDeclarados_347::LeerLista(const CambioLista& cambio)
{
    const std::int32_t codDecla = cListaDeclaraciones::instancia().CodDecla;
    if (cambio.alcance == CambioLista::Todas)
        D().ObtenerDeclarados(codDecla);
    else if (cambio.alcance == CambioLista::Una)
        D().RefrescarFilaDeclarados(codDecla, cambio.clave);
}

void frmDeclarados_347::ActualizarModo(CambioLista cambio)
{
    cDeclarado& d = D();
    switch (Modo()) {
    case ModoDeclaradosConsulta:
        LeerLista(cambio);
        PrepararConsulta();
        PresentarLista(cambio);
        if (d.BufferDeclarados.isArray())
            d.codope = ClaveSeleccionada(true);
        blnEditando = false;
        break;
    case ModoDeclaradosAlta:
        // A new party, edited as an existing one; the list stays as read,
        // as nothing was stored.
    case ModoDeclaradosEdicion:
        BloquearLista();
        PrepararEdicion();
        blnEditando = true;
        break;
    case ModoDeclaradosBorrado:
        LeerLista(cambio);
        PresentarLista(cambio);
        if (!d.BufferDeclarados.isArray()) {
            d.InicializarDeclarado();
        } else {
            d.codope = ClaveSeleccionada(true);
            d.CargarDeclarado();
        }
        if (!tesmarn::TieneCriterioCaja(Ejercicio()))
            cnuImpDev->setEnabled(false);
        MostrarDeclarado();
        break;
    default:
        break;
    }
}

void frmDeclarados_347::Colorear(QWidget* control, bool disponible)
{
    QPalette paleta = control->palette();
    const QColor color = disponible ? kBlanco : kGris;
    paleta.setColor(QPalette::Base, color);
    if (qobject_cast<QCheckBox*>(control)) {
        paleta.setColor(QPalette::Window, color);
        control->setAutoFillBackground(true);
    }
    control->setPalette(paleta);
}

void frmDeclarados_347::ColorearLista(QWidget* control, bool disponible)
{
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Base, disponible ? kBlanco : kGris);
    paleta.setColor(QPalette::Window, disponible ? kBlanco : kGris);
    control->setPalette(paleta);
}

void frmDeclarados_347::PrepararConsulta()
{
    txtPais->setEnabled(true);
    txtNif->setEnabled(true);
    txtCodProv->setEnabled(true);
    PresentarRegistro(false);
    imgDeclarado->setPixmap(ui::smallImages().image(10));
    labelDeclarado->setText(Idioma::Texto(120));
    for (QToolButton* b : {picProvincia, picClave, picPais, picPaisSiglas})
        General::ImagenSelector(b, false);
}

void frmDeclarados_347::PresentarLista(const CambioLista& cambio)
{
    lsvDeclarados->setVisible(true);
    lsvDeclarados->setSortingEnabled(false);
    // Rows read anew, or none left: the list is filled whole. Otherwise
    // only what changed: a fill would cost the whole list.
    if (cambio.alcance == CambioLista::Todas || !D().BufferDeclarados.isArray())
        RellenarListaDeclarados();
    else
        RefrescarLista(cambio);
    PintarLista(D().BufferDeclarados.isArray());
    MostrarComandos(false);
    D().Modificado = false;
    cArrendamiento::instancia().Modificado = false;
    HabilitarBotones();
}

void frmDeclarados_347::BloquearLista()
{
    PintarLista(false);
    if (Modo() == ModoDeclaradosAlta)
        lsvDeclarados->clearSelection();
    HabilitarBotones();
}

void frmDeclarados_347::PrepararEdicion()
{
    PresentarRegistro(true);
    HabilitarImportes();
    if (Modo() == ModoDeclaradosAlta) {
        imgDeclarado->setPixmap(ui::smallImages().image(8));
        labelDeclarado->setText(Idioma::Texto(107));
        chkNoResidente->setChecked(false);
    } else {
        imgDeclarado->setPixmap(ui::smallImages().image(9));
        labelDeclarado->setText(Idioma::Texto(135));
    }
    AplicarNoResidente();
    AplicarPlan(cDeclarado::PlanEdicion(tesmarn::TieneCamposIntracomunitarios(Ejercicio())));
    chkNoResidente->setFocus();
}

void frmDeclarados_347::HabilitarBotones()
{
    AplicarPlanComandos(D().PlanDeComandos(cArrendamiento::instancia().Modificado));
}

void frmDeclarados_347::Descargar()
{
    if (m_descargada)
        return;
    m_descargada = true;
    FijarModo(ModoDeclaradosCerrada);
    D().InicializarDeclarado();
    D().LiberarDeclarados();
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void frmDeclarados_347::cmdCrearDeclarado_Click()
{
    FijarModo(ModoDeclaradosAlta);
    cDeclaracion::instancia().InicializarValores();
    // A new party belongs to the open declaration.
    D().coddeclar = cListaDeclaraciones::instancia().CodDecla;
    ActualizarModo(CambioLista::Nada());
}

void frmDeclarados_347::cmdEditar_Click()
{
    if (!lsvDeclarados->isEnabled() || lsvDeclarados->itemCount() == 0)
        return;
    // Residence as stored: the edit starts from the party's own province.
    cDeclarado& d = D();
    // The edit starts from the party as stored now.
    if (d.codope != 0 && !d.CargarDeclarado()) {
        QuitarDesaparecido(d.codope);
        return;
    }
    MostrarDeclarado();
    d.NoRes = d.provo() == 99 || d.provo() < 1 ? QStringLiteral("X") : QString();
    FijarModo(ModoDeclaradosEdicion);
    ActualizarModo(CambioLista::Nada());
}

void frmDeclarados_347::cmdEliminar_Click()
{
    if (General::Confirmar(Idioma::Texto(302), Idioma::Texto(169)) != 1)
        return;
    const std::int32_t siguiente = ClaveSiguiente();
    const std::int32_t borrado = D().codope;
    if (!D().EliminarDeclarado()) {
        QuitarDesaparecido(borrado);
        return;
    }
    FijarModo(ModoDeclaradosBorrado);
    if (siguiente > 0)
        D().codope = siguiente;
    ActualizarModo(CambioLista::DeClave(borrado));
    // A list not on screen was not scrolled yet.
    if (auto* elegido = lsvDeclarados->selectedItem())
        lsvDeclarados->scrollToItem(elegido);
}

void frmDeclarados_347::cmdGuardar_Click()
{
    // An amount box that refuses its text stops the save, however Guardar
    // was reached; any other box still being edited hands its value over.
    if (General::ImporteRechazado(this))
        return;
    if (QWidget* foco = focusWidget()) {
        if (fraDeclarado->isAncestorOf(foco))
            cmdGuardar->setFocus();
    }
    if (!D().ValidarDeclarado()) {
        // Back from the error list, in the box its first line names.
        General::EnfocarPrimeraFalta(this, D().ErroresValidacion(), CajasDeFaltaDeclarado());
        return;
    }
    // 0: another copy changed the party, nothing was stored and the party is
    // loaded as stored; it is shown so, with its row, to be edited again.
    std::int32_t clave = 0;
    try {
        clave = D().GuardarDeclarado();
    } catch (const automation::Error& e) {
        if (!General::EsRegistroInexistente(e))
            throw;
        // Nothing was stored: either the party edited is gone, or the
        // declaration it belongs to.
        if (D().codope != 0 && !D().SigueGuardado(D().codope))
            QuitarDesaparecido(D().codope);
        else
            General::AvisarDesaparecido(General::Desaparecido::DeclaracionAbierta);
        return;
    }
    if (clave != 0)
        D().codope = clave;
    FijarModo(ModoDeclaradosConsulta);
    ActualizarModo(CambioLista::DeClave(D().codope));
    if (clave == 0)
        MostrarDeclarado();
    if (lsvDeclarados->itemCount() > 0)
        lsvDeclarados->setFocus();
    if (clave == 0)
        General::AvisarRegistroCambiado(this);
}

void frmDeclarados_347::cmdCancelar_Click()
{
    cDeclaracion::instancia().InicializarValores();
    FijarModo(ModoDeclaradosConsulta);
    // Nothing was stored: the list stays as it is.
    ActualizarModo(CambioLista::Nada());
    if (D().codope != 0 && !D().CargarDeclarado()) {
        QuitarDesaparecido(D().codope);
        return;
    }
    MostrarDeclarado();
    // The box that had the keyboard is locked now: without a new place for
    // it, the screen's Alt letters would answer only after a click.
    if (lsvDeclarados->isEnabled() && lsvDeclarados->itemCount() > 0)
        lsvDeclarados->setFocus();
    else
        cmdCrearDeclarado->setFocus();
}

void frmDeclarados_347::CambiarPantalla(DestinoPantalla destino)
{
    const ui::BusyCursor ocupado;
    // The count as stored: another copy of the program may have added or
    // deleted parties since the list was read.
    if (destino == DestinoPantalla::OtraLista)
        cListaDeclaraciones::instancia().NoDeclarados = D().ContarDeclaradosOpe();
    else
        cGeneral::instancia().CerrarDeclaracion();
    Descargar();
    QWidget* ventana = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    ventana->close();
    const NombrePantalla siguiente =
        destino == DestinoPantalla::Declaraciones ? kPantallaDeclaraciones : kPantallaArrendamientos;
    if (!General::MostrarPantalla(siguiente))
        MenusPorEstado::HabilitarMenu();
}

} // namespace ulmora
