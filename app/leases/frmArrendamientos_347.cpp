#include "leases/frmArrendamientos_347.h"

#include "data/ColumnasArrendamiento.h"
#include "data/Ejercicios.h"
#include "kit/BanderaAlzada.h"
#include "kit/Conectar.h"
#include "kit/CursorOcupado.h"
#include "kit/EntradaImporte.h"
#include "kit/FilasPorClave.h"
#include "kit/FiltroTeclas.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/Idioma.h"
#include "kit/ImagenSelector.h"
#include "kit/Pantallas.h"
#include "kit/RegistroCambiado.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/SenalesFoco.h"
#include "kit/TeclasPrograma.h"
#include "kit/TiraCabecera.h"
#include "kit/VentanaPrincipal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmMsgBox_347.h"
#include "leases/EnlacesArrendamiento.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace ulmora {

namespace {

QPointer<frmArrendamientos_347> abierta;

using C = cArrendamiento;

const QColor gris = General::ColorBGR(0xE0E0E0);
const QColor blanco = General::ColorBGR(0xFFFFFF);

C& arr()
{
    return C::instancia();
}

QString texto(int id)
{
    return Idioma::Texto(id);
}

using tesmarn::kListaArrendamientos;
constexpr int kClave = tesmarn::PosicionEn(kListaArrendamientos, "codarr");

} // namespace

frmArrendamientos_347::frmArrendamientos_347(QWidget* parent) : PantallaListaRegistro(parent)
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
    colocacion.activarPrincipal = true;
    colocacion.icono = QIcon(ui::smallImages().image(11));
    General::MostrarEnArea(pantalla, colocacion);
    return pantalla;
}

void frmArrendamientos_347::conectar()
{
    using General::Conectar;
    FijarPartes({lsvArrendamientos, frmLista, tiraLista, fraDeclarado, cmdCrearArrendamiento, cmdEditar, cmdEliminar,
                 cmdGuardar, cmdCancelar, cmdCrearDeclarado, cmdCerrar});
    ConectarComando(cmdCrearArrendamiento, [this] { cmdCrearArrendamiento_Click(); });
    ConectarComando(cmdEditar, [this] { cmdEditar_Click(); });
    ConectarComando(cmdEliminar, [this] { cmdEliminar_Click(); });
    ConectarComando(cmdGuardar, [this] { cmdGuardar_Click(); });
    ConectarComando(cmdCancelar, [this] { cmdCancelar_Click(); });
    ConectarComando(cmdCrearDeclarado, [this] { cmdCrearDeclarado_Click(); });
    ConectarComando(cmdCerrar, [this] { cmdCerrar_Click(); });
    ConectarLista([this] { cmdEditar_Click(); });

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
    // Boxes bound to a text field take what they hold; the country and the
    // street kind are codes, checked against their lists below.
    for (const FilaEnlace& fila : EnlacesArrendamiento()) {
        if (fila.campo < 0 || fila.campo == C::paiso || fila.campo == C::viaa)
            continue;
        auto* c = qobject_cast<QLineEdit*>(General::ControlDe(this, fila.control));
        alSalir(c, c->objectName(), [this, c, campo = fila.campo] { CopiarTexto(c, campo); });
    }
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
        ConectarSelector(codigo, pick, [this, pick] { AbrirLista(pick); });
        Conectar(codigo, &QLineEdit::returnPressed, this, codigo->objectName() + QStringLiteral("_KeyPress"),
                 [this, codigo, pick] { EnterEnCodigo(codigo, pick); });
    }
}

// --- Loading, activation, unloading -------------------------------------------

void frmArrendamientos_347::Form_Load()
{
    General::CursorOcupado espera;
    // The leases saved here belong to the declaration the screen lists.
    arr().coddeclar = cListaDeclaraciones::instancia().CodDecla;
    General::AplicarEstilo(this);
    // The year, and so whether an amount may be negative, stays while the
    // screen is open.
    cnuImporte->setSigno(tesmarn::ImporteArrendamientoConSigno(cListaDeclaraciones::instancia().Ejercicio));
    InicializarListaArrendamientos();
    GuardarAnchosLista();
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosConsulta;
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
    // when the user says so; an amount box that refuses its text stops it.
    if (!m_descargada && General::ImporteRechazado(this)) {
        evento->ignore();
        return;
    }
    const QPointer<QWidget> caja = m_descargada ? nullptr : EntregarCajaEnCurso();
    if (!m_descargada && m_enEdicion && arr().Modificado) {
        if (!PreguntarSalida(412)) {
            if (caja)
                caja->setFocus(Qt::OtherFocusReason);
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
    modo = ModoArrendamientosCerrada;
    arr().InicializarArrendamiento();
    arr().LiberarArrendamientos();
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

void frmArrendamientos_347::Colorear(QWidget* control, bool disponible)
{
    const QColor& color = disponible ? blanco : gris;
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

// --- Captions and header ----------------------------------------------------------

void frmArrendamientos_347::AnadirCaptions()
{
    setWindowTitle(texto(291));
    General::AplicarRotulos(this, EnlacesArrendamiento(), false);
    lblImporteLista->setText(QStringLiteral(" ") + texto(206));
    lblMunicipioLista->setText(QStringLiteral(" ") + texto(224));
    lblNifLista->setText(QStringLiteral(" ") + texto(225));
    lblNombreLista->setText(QStringLiteral(" ") + texto(235));
    lblTitArrendamiento->setText(texto(291));
    lblTitArrendamientos->setText(texto(108));
    lblTitDeclarante->setText(texto(122));
    lblTitDatosDeclaracion->setText(texto(121));
    lblDatosInm->setText(texto(353));
    lblEscalera->setToolTip(texto(175));

    // The premises' province shares its caption with the lessee's: its name
    // says whose it is.
    const QString inmueble = texto(353) + QStringLiteral(": ");
    txtCodProvi->setAccessibleName(inmueble + lblInmProvincia->text());

    // Boxes without a label of their own, and the pick buttons.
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
    picProvinciai->setAccessibleName(txtCodProvi->accessibleName());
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

QStringList frmArrendamientos_347::TextosFila(const automation::Variant& filas, int n)
{
    static_assert(columnaNif == 2 && columnaNombre == 3 && columnaMunicipio == 4 && columnaImporte == 5,
                  "the texts below are in the list's column order");
    constexpr int kNif = tesmarn::PosicionEn(kListaArrendamientos, "nifa");
    constexpr int kNombre = tesmarn::PosicionEn(kListaArrendamientos, "razon");
    constexpr int kMunicipio = tesmarn::PosicionEn(kListaArrendamientos, "municipioa");
    constexpr int kImporte = tesmarn::PosicionEn(kListaArrendamientos, "importe");
    // The store's hundredths, as whole-number text.
    bool correcto = false;
    const std::int64_t centesimas = filas.at(kImporte, n).toString().trimmed().toLongLong(&correcto);
    return {filas.at(kClave, n).toString(), QString(), filas.at(kNif, n).toString(), filas.at(kNombre, n).toString(),
            filas.at(kMunicipio, n).toString(), General::TextoCentesimas(correcto ? centesimas : 0, false)};
}

void frmArrendamientos_347::InicializarListaArrendamientos()
{
    try {
        auto* lista = lsvArrendamientos;
        lista->clear();
        lista->setColumnCount(int(std::size(anchosColumna)));
        // For a screen reader: each column by the heading its strip shows (the
        // list's own header row is hidden), a row by its NIF and name.
        lista->setHeaderLabels({QString(), QString(), texto(225), texto(235), texto(224), texto(206)});
        lista->setFocusColumn(columnaNif);
        lista->setRowNameColumns({columnaNif, columnaNombre});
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
            for (int i = 1; i <= n; ++i)
                elementos.append(NuevaFila(TextosFila(filas, i), icono, columnaImporte));
            lista->addRows(elementos);
            if (arr().codarr == 0) {
                General::SeleccionarUltimo(lista);
                arr().codarr = ClaveSeleccionada(false);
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

void frmArrendamientos_347::RefrescarLista(const CambioLista& cambio)
{
    try {
        General::BanderaAlzada rellenando(m_rellenando);
        const auto& filas = arr().BufferArrendamientos;
        const int enBuffer = cambio.alcance == CambioLista::Una ? General::FilaDeClave(filas, kClave, cambio.clave) : 0;
        if (enBuffer != 0) {
            // The tenth lease widens the list for its scroll bar; fewer keep
            // it as it is (laying it out narrow again would empty it).
            if (filas.ubound(2) >= 10)
                AjustarAnchoLista();
            PonerFilaGuardada(cambio.clave, TextosFila(filas, enBuffer), QIcon(ui::smallImages().image(11)),
                              columnaImporte);
        } else {
            if (cambio.alcance == CambioLista::Una)
                QuitarFila(cambio.clave);
            ElegirFilaActual();
        }
        MostrarCabecera();
    } catch (const automation::Error& e) {
        throw e.withLabel(QStringLiteral("frmArrendamientos_347.RefrescarLista\r\n"));
    }
}

void frmArrendamientos_347::ElegirFilaActual()
{
    auto& a = arr();
    auto* lista = lsvArrendamientos;
    if (a.codarr == 0) {
        // The newest lease: the list holds the leases by key.
        lista->selectItem(FilaDeClave(General::UltimaClave(a.BufferArrendamientos, kClave)));
        a.codarr = ClaveSeleccionada(false);
        a.CargarArrendamiento();
    } else if (QTreeWidgetItem* fila = FilaDeClave(a.codarr)) {
        lista->selectItem(fila);
    } else {
        // As after a fill: no row is selected for a lease the list lacks.
        lista->clearSelection();
    }
    if (auto* elegido = lista->selectedItem())
        lista->scrollToItem(elegido);
}

void frmArrendamientos_347::SeleccionarClave(std::int32_t clave)
{
    if (auto* fila = FilaDeClave(clave))
        lsvArrendamientos->selectItem(fila);
}

void frmArrendamientos_347::FilaElegida(QTreeWidgetItem* actual)
{
    if (!lsvArrendamientos->isEnabled() || !actual)
        return;
    if (cDeclaracion::instancia().ModoDeclaracion != ModoArrendamientosConsulta && cDeclaracion::instancia().ModoDeclaracion != ModoArrendamientosBorrado)
        return;
    const std::int32_t clave = ClaveDe(actual);
    if (clave == 0)
        return;
    arr().codarr = clave;
    const bool guardado = arr().CargarArrendamiento();
    MostrarArrendamiento();
    if (guardado)
        return;
    // Its row goes once the list has ended moving to it.
    QTimer::singleShot(0, this, [this, clave] {
        General::Protegido(objectName(), QStringLiteral("lsvArrendamientos_ItemClick"), [this, clave] {
            const std::int32_t modo = cDeclaracion::instancia().ModoDeclaracion;
            if ((modo == ModoArrendamientosConsulta || modo == ModoArrendamientosBorrado) && FilaDeClave(clave))
                QuitarDesaparecido(clave);
        });
    });
}

void frmArrendamientos_347::QuitarDesaparecido(std::int32_t clave)
{
    General::AvisarDesaparecido(General::Desaparecido::Arrendamiento);
    auto& a = arr();
    a.codarr = ClaveSiguiente(clave);
    a.Modificado = false;
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosConsulta;
    ActualizarModo(CambioLista::DeClave(clave));
    MostrarArrendamiento();
    if (lsvArrendamientos->isEnabled())
        lsvArrendamientos->setFocus();
    else
        cmdCrearArrendamiento->setFocus();
}

// --- Modes and looks --------------------------------------------------------------

void frmArrendamientos_347::LeerLista(const CambioLista& cambio)
{
    const std::int32_t codDecla = cListaDeclaraciones::instancia().CodDecla;
    if (cambio.alcance == CambioLista::Todas)
        arr().ObtenerArrendamientos(codDecla);
    else if (cambio.alcance == CambioLista::Una)
        arr().RefrescarFilaArrendamientos(codDecla, cambio.clave);
}

void frmArrendamientos_347::ActualizarModo(CambioLista cambio)
{
    auto& a = arr();
    switch (cDeclaracion::instancia().ModoDeclaracion) {
    case ModoArrendamientosConsulta:
        LeerLista(cambio);
        PresentarConsulta();
        PresentarLista(cambio);
        if (!a.BufferArrendamientos.isNull())
            a.codarr = ClaveSeleccionada(false);
        a.CargarArrendamiento();
        m_enEdicion = false;
        break;
    case ModoArrendamientosEdicion:
    case ModoArrendamientosAlta:
        PresentarEdicionLista();
        PresentarEdicion();
        m_enEdicion = true;
        break;
    case ModoArrendamientosBorrado:
        LeerLista(cambio);
        PresentarLista(cambio);
        if (a.BufferArrendamientos.isNull()) {
            a.InicializarArrendamiento();
        } else {
            a.codarr = ClaveSeleccionada(false);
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
    PresentarRegistro(false);
    shpDummy->setBackColor(gris);
    imgArrendamiento->setPixmap(ui::smallImages().image(11));
    labelArrendamiento->setText(texto(120));
}

void frmArrendamientos_347::PresentarLista(const CambioLista& cambio)
{
    auto* lista = lsvArrendamientos;
    lista->setVisible(true);
    lista->setSortingEnabled(false);
    // Rows read anew, none left, or fewer than ten once a lease has gone
    // (the list is laid out narrow again): the list is filled whole from the
    // rows held. Otherwise only what changed: a fill would cost the whole
    // list.
    const auto& filas = arr().BufferArrendamientos;
    const bool quitada = cambio.alcance == CambioLista::Una && General::FilaDeClave(filas, kClave, cambio.clave) == 0;
    if (cambio.alcance == CambioLista::Todas || !filas.isArray() || (quitada && filas.ubound(2) < 10))
        RellenarListaArrendamientos();
    else
        RefrescarLista(cambio);
    const bool hay = !arr().BufferArrendamientos.isNull();
    PintarLista(hay);
    MostrarComandos(false);
    arr().Modificado = false;
    HabilitarBotones();
}

void frmArrendamientos_347::PresentarEdicionLista()
{
    PintarLista(false);
    // A new lease is none of the rows listed.
    if (cDeclaracion::instancia().ModoDeclaracion == ModoArrendamientosAlta)
        lsvArrendamientos->clearSelection();
    HabilitarBotones();
}

void frmArrendamientos_347::PresentarEdicion()
{
    PresentarRegistro(true);
    shpDummy->setBackColor(QColor());
    if (cDeclaracion::instancia().ModoDeclaracion == ModoArrendamientosAlta) {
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
    AplicarPlanComandos(arr().PlanDeComandos(General::HayPantalla(NombrePantalla::frmDeclarados_347),
                                             General::HayPantalla(NombrePantalla::frmDeclaraciones_347)));
    for (QToolButton* b : {picProvinciaa, picProvinciai, picVia, picPais})
        General::ImagenSelector(b, false);
}

void frmArrendamientos_347::AplicarNoResidente()
{
    if (cDeclaracion::instancia().ModoDeclaracion == ModoArrendamientosConsulta)
        return;
    const bool noResidente = chkNoResidente->isChecked();
    arr().AplicarResidencia(noResidente);
    AplicarPlan(C::PlanResidencia(noResidente));
    MostrarArrendamiento();
}

// --- Commands ---------------------------------------------------------------------

void frmArrendamientos_347::cmdCrearArrendamiento_Click()
{
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosAlta;
    cDeclaracion::instancia().InicializarValores();
    ActualizarModo(CambioLista::Nada());
    MostrarArrendamiento();
}

void frmArrendamientos_347::cmdEditar_Click()
{
    if (!cmdEditar->isEnabled() || !cmdEditar->isVisible())
        return;
    // The edit starts from the lease as stored now.
    if (arr().codarr != 0 && !arr().CargarArrendamiento()) {
        QuitarDesaparecido(arr().codarr);
        return;
    }
    MostrarArrendamiento();
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosEdicion;
    ActualizarModo(CambioLista::Nada());
}

void frmArrendamientos_347::cmdEliminar_Click()
{
    if (General::Confirmar(texto(102), texto(166)) != 1)
        return;
    const std::int32_t siguiente = ClaveSiguiente();
    const std::int32_t borrado = arr().codarr;
    if (!arr().EliminarArrendamiento()) {
        QuitarDesaparecido(borrado);
        return;
    }
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosBorrado;
    if (siguiente != 0)
        arr().codarr = siguiente;
    // The deleted lease's row goes; the one that follows is selected and
    // scrolled to.
    ActualizarModo(CambioLista::DeClave(borrado));
}

void frmArrendamientos_347::cmdGuardar_Click()
{
    // An amount box that refuses its text stops the save, however Guardar was
    // reached. A button pressed by its key leaves the box being typed in:
    // take it first.
    if (General::ImporteRechazado(this))
        return;
    if (QWidget* foco = QApplication::focusWidget(); foco && fraDeclarado->isAncestorOf(foco))
        cmdGuardar->setFocus(Qt::OtherFocusReason);
    if (!cmdGuardar->isEnabled())
        return;
    if (!arr().ValidarArrendamiento()) {
        // Back from the error list, in the box its first line names.
        General::EnfocarPrimeraFalta(this, arr().ErroresValidacion(), CajasDeFaltaArrendamiento());
        return;
    }
    // 0: another copy changed the lease, nothing was stored and the lease is
    // loaded as stored; it is shown so, with its row, to be edited again.
    std::int32_t guardado = 0;
    try {
        guardado = arr().GuardarArrendamiento();
    } catch (const automation::Error& e) {
        if (!General::EsRegistroInexistente(e))
            throw;
        // Nothing was stored: either the lease edited is gone, or the
        // declaration it belongs to.
        if (arr().codarr != 0 && !arr().SigueGuardado(arr().codarr))
            QuitarDesaparecido(arr().codarr);
        else
            General::AvisarDesaparecido(General::Desaparecido::DeclaracionAbierta);
        return;
    }
    if (guardado != 0)
        arr().codarr = guardado;
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosConsulta;
    ActualizarModo(CambioLista::DeClave(arr().codarr));
    MostrarArrendamiento();
    lsvArrendamientos->setFocus();
    if (guardado == 0)
        General::AvisarRegistroCambiado(this);
}

void frmArrendamientos_347::cmdCancelar_Click()
{
    // A new lease is dropped, an edited one reloaded by the return to
    // consulting.
    cDeclaracion::instancia().InicializarValores();
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosConsulta;
    // Nothing was stored: the list stays as it is.
    ActualizarModo(CambioLista::Nada());
    if (arr().codarr != 0 && arr().BufferArrendamiento.isNull()) {
        QuitarDesaparecido(arr().codarr);
        return;
    }
    MostrarArrendamiento();
    if (lsvArrendamientos->isEnabled())
        lsvArrendamientos->setFocus();
    else
        cmdCrearArrendamiento->setFocus();
}

void frmArrendamientos_347::cmdCrearDeclarado_Click()
{
    CambiarPantalla(DestinoPantalla::OtraLista);
}

void frmArrendamientos_347::cmdCerrar_Click()
{
    CambiarPantalla(DestinoPantalla::Declaraciones);
}

void frmArrendamientos_347::CambiarPantalla(DestinoPantalla destino)
{
    General::CursorOcupado espera;
    if (destino == DestinoPantalla::Declaraciones) {
        cGeneral::instancia().CerrarDeclaracion();
        Descargar();
        General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
    } else {
        // The count as stored: another copy of the program may have added
        // or deleted leases since the list was read.
        cListaDeclaraciones::instancia().NoArrendamientos =
            arr().ContarArrendamientos(cListaDeclaraciones::instancia().CodDecla);
        // Shown before this screen goes, so that a failure leaves it open.
        if (General::MostrarPantalla(NombrePantalla::frmDeclarados_347))
            Descargar();
    }
}


} // namespace ulmora
