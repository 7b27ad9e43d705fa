#include "parties/frmDeclarados_347.h"

#include "data/Ejercicios.h"
#include "kit/BanderaAlzada.h"
#include "kit/Conectar.h"
#include "kit/EntradaImporte.h"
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
#include "kit/SenalesFoco.h"
#include "kit/TiraCabecera.h"
#include "kit/VentanaModal.h"
#include "kit/VentanaPrincipal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmMsgBox_347.h"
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
#include <QCoreApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ulmora {

using automation::Variant;
using T = cDeclarado::Texto;
using I = cDeclarado::Importe;

namespace {

const QString kPantallaDeclaraciones = QStringLiteral("frmDeclaraciones_347");
const QString kPantallaArrendamientos = QStringLiteral("frmArrendamientos_347");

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

bool DeclaranteH()
{
    return cDeclarante::instancia().NIF.startsWith(QLatin1Char('H'));
}

// The record field of an amount box; EjerImp has none (it is the year).
I CampoDe(CajaImporte caja)
{
    switch (caja) {
    case CajaImporte::ImpMet: return I::impmet;
    case CajaImporte::Importe: return I::importe;
    case CajaImporte::ImpInm: return I::impinm;
    case CajaImporte::ImpDev: return I::impanudevopecaj;
    case CajaImporte::ImpOpeT1: return I::impopeT1;
    case CajaImporte::ImpOpeT2: return I::impopeT2;
    case CajaImporte::ImpOpeT3: return I::impopeT3;
    case CajaImporte::ImpOpeT4: return I::impopeT4;
    case CajaImporte::ImpMobT1: return I::impmobT1;
    case CajaImporte::ImpMobT2: return I::impmobT2;
    case CajaImporte::ImpMobT3: return I::impmobT3;
    case CajaImporte::ImpMobT4: return I::impmobT4;
    default: return I::importe;
    }
}

QString Sin(const QString& caption)
{
    QString s = caption;
    s.remove(QLatin1Char('&'));
    return s.trimmed();
}

QString FormatoPais(const QString& codigo)
{
    bool numero = false;
    const int n = codigo.trimmed().toInt(&numero);
    return numero ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : codigo;
}

} // namespace

frmDeclarados_347::frmDeclarados_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDeclarados_347"));
    setAttribute(Qt::WA_DeleteOnClose);
    construir();
    conectar();
    FiltroTeclas::Instalar(this);
    ui::setBusyCursor(true);
    const bool cargada = General::Protegido(objectName(), QStringLiteral("Form_Load"), [this] { Form_Load(); });
    ui::setBusyCursor(false);
    (void)cargada;
}

frmDeclarados_347::~frmDeclarados_347() = default;

frmDeclarados_347* frmDeclarados_347::Mostrar()
{
    auto* pantalla = new frmDeclarados_347;
    // Left only through its own buttons, which choose the next screen.
    General::Colocacion colocacion;
    colocacion.borrarAlCerrar = false;
    colocacion.maximizada = true;
    colocacion.activa = false;
    colocacion.activarPrincipal = true;
    General::MostrarEnArea(pantalla, colocacion);
    return pantalla;
}

void frmDeclarados_347::construir()
{
    // Everything sits in a scrolling area, so that a small or magnified
    // screen still reaches every control.
    auto* desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("desplazable"));
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("contenido"));
    desplazable->setWidget(contenido);
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->addWidget(desplazable);
    auto etiqueta = [](const char* nombre, QWidget* padre) {
        auto* l = new QLabel(padre);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    auto caja = [](const char* nombre, QWidget* padre, int maximo, const QString& tag) {
        auto* t = new QLineEdit(padre);
        t->setObjectName(QString::fromLatin1(nombre));
        if (maximo > 0)
            t->setMaxLength(maximo);
        ui::setTag(t, tag);
        return t;
    };
    auto casilla = [](const char* nombre, QWidget* padre, const QString& tag) {
        auto* c = new QCheckBox(padre);
        c->setObjectName(QString::fromLatin1(nombre));
        ui::setTag(c, tag);
        return c;
    };
    auto selector = [](const char* nombre, QWidget* padre) {
        auto* b = new QToolButton(padre);
        b->setObjectName(QString::fromLatin1(nombre));
        General::ImagenSelector(b, false);
        b->setIconSize(QSize(18, 18));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setProperty("EnterPropio", true);
        return b;
    };
    auto numero = [](const char* nombre, QWidget* padre, int enteros, int decimales, bool signo, const QString& tag) {
        auto* c = new CajaNum(padre);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEnteros(enteros);
        c->setDecimales(decimales);
        c->setSigno(signo);
        c->setFormato(decimales > 0);
        c->setLocked(false);
        ui::setTag(c, tag);
        return c;
    };
    const QString cabecera = QStringLiteral("Cabecera");

    // --- Header ---------------------------------------------------------
    lblTitDeclarados = etiqueta("lblTitDeclarados", contenido);
    QFont titulo = lblTitDeclarados->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.2);
    lblTitDeclarados->setFont(titulo);
    auto* marcoCabecera = new QFrame(contenido);
    marcoCabecera->setObjectName(QStringLiteral("shpMarco2_1"));
    marcoCabecera->setFrameShape(QFrame::StyledPanel);
    lblTitDeclarante = etiqueta("lblTitDeclarante", marcoCabecera);
    QFont negrita = lblTitDeclarante->font();
    negrita.setBold(true);
    lblTitDeclarante->setFont(negrita);
    lblNifDeclarante = etiqueta("lblNifDeclarante", marcoCabecera);
    txtNifDeclarante = caja("txtNifDeclarante", marcoCabecera, 9, cabecera);
    lblNombreDeclarante = etiqueta("lblNombreDeclarante", marcoCabecera);
    txtNombreDeclarante = caja("txtNombreDeclarante", marcoCabecera, 40, cabecera);
    lblEjercicio = etiqueta("lblEjercicio", marcoCabecera);
    txtEjercicio = caja("txtEjercicio", marcoCabecera, 9, cabecera);
    lblMoneda = etiqueta("lblMoneda", marcoCabecera);
    txtMoneda = caja("txtMoneda", marcoCabecera, 40, cabecera);
    lblDeclarados = etiqueta("lblDeclarados", marcoCabecera);
    txtDeclarados = caja("txtDeclarados", marcoCabecera, 40, cabecera);
    lblArrendamiento = etiqueta("lblArrendamiento", marcoCabecera);
    txtArrendamientos = caja("txtArrendamientos", marcoCabecera, 40, cabecera);
    for (QLineEdit* t : {txtNifDeclarante, txtNombreDeclarante, txtEjercicio, txtMoneda, txtDeclarados, txtArrendamientos})
        t->setEnabled(false);
    auto* rejillaCabecera = new QGridLayout(marcoCabecera);
    rejillaCabecera->setContentsMargins(8, 4, 8, 4);
    rejillaCabecera->setVerticalSpacing(2);
    rejillaCabecera->addWidget(lblTitDeclarante, 0, 0, 1, 6);
    rejillaCabecera->addWidget(lblNifDeclarante, 1, 0);
    rejillaCabecera->addWidget(lblNombreDeclarante, 1, 1, 1, 3);
    rejillaCabecera->addWidget(lblEjercicio, 1, 4);
    rejillaCabecera->addWidget(lblMoneda, 1, 5);
    rejillaCabecera->addWidget(lblDeclarados, 1, 6);
    rejillaCabecera->addWidget(lblArrendamiento, 1, 7);
    rejillaCabecera->addWidget(txtNifDeclarante, 2, 0);
    rejillaCabecera->addWidget(txtNombreDeclarante, 2, 1, 1, 3);
    rejillaCabecera->addWidget(txtEjercicio, 2, 4);
    rejillaCabecera->addWidget(txtMoneda, 2, 5);
    rejillaCabecera->addWidget(txtDeclarados, 2, 6);
    rejillaCabecera->addWidget(txtArrendamientos, 2, 7);
    rejillaCabecera->setColumnStretch(1, 1);

    // --- List -------------------------------------------------------------
    frmLista = new QFrame(contenido);
    frmLista->setObjectName(QStringLiteral("frmLista"));
    frmLista->setFrameShape(QFrame::Box);
    frmLista->setAutoFillBackground(true);
    lblLista = etiqueta("lblLista", frmLista);
    lsvDeclarados = new ui::ListView(frmLista);
    lsvDeclarados->setObjectName(QStringLiteral("lsvDeclarados"));
    lsvDeclarados->setIconSize(QSize(16, 16));
    lsvDeclarados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lsvDeclarados->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lsvDeclarados->setMinimumHeight(fontMetrics().height() * 6);
    {
        // The current party stays marked while the list is not focused or
        // is locked during an edit.
        QPalette paleta = lsvDeclarados->palette();
        for (auto grupo : {QPalette::Inactive, QPalette::Disabled}) {
            paleta.setColor(grupo, QPalette::Highlight, paleta.color(QPalette::Active, QPalette::Highlight));
            paleta.setColor(grupo, QPalette::HighlightedText, paleta.color(QPalette::Active, QPalette::HighlightedText));
        }
        lsvDeclarados->setPalette(paleta);
    }
    tiraLista = new TiraCabecera(lsvDeclarados, frmLista);
    tiraLista->setObjectName(QStringLiteral("tiraLista"));
    lblNifLista = tiraLista->Anadir(QStringLiteral("lblNifLista"), 2, true);
    lblNombreLista = tiraLista->Anadir(QStringLiteral("lblNombreLista"), 3, true);
    lblClaveLista = tiraLista->Anadir(QStringLiteral("lblClaveLista"), 4, true);
    lblImporteLista = tiraLista->Anadir(QStringLiteral("lblImporteLista"), 5, false);
    auto* cajaLista = new QVBoxLayout(frmLista);
    cajaLista->setContentsMargins(2, 2, 2, 2);
    cajaLista->setSpacing(0);
    cajaLista->addWidget(tiraLista);
    cajaLista->addWidget(lsvDeclarados);
    lblLista->hide();

    // --- Party frame --------------------------------------------------------
    fraDeclarado = new QFrame(contenido);
    fraDeclarado->setObjectName(QStringLiteral("fraDeclarado"));
    fraDeclarado->setFrameShape(QFrame::StyledPanel);
    imgDeclarado = etiqueta("imgDeclarado", fraDeclarado);
    labelDeclarado = etiqueta("labelDeclarado", fraDeclarado);
    labelDeclarado->setFont(negrita);
    lblTitDeclarado = etiqueta("lblTitDeclarado", fraDeclarado);
    lblTitDeclarado->setFont(negrita);

    chkNoResidente = casilla("chkNoResidente", fraDeclarado, QStringLiteral("CLAVEREP"));
    lblNoResidentes = etiqueta("lblNoResidentes", fraDeclarado);
    lblProvincia = etiqueta("lblProvincia", fraDeclarado);
    txtCodProv = caja("txtCodProv", fraDeclarado, 2, QStringLiteral("PROVO"));
    picProvincia = selector("picProvincia", fraDeclarado);
    txtNomPro = caja("txtNomPro", fraDeclarado, 0, QStringLiteral("NomPro"));
    txtNomPro->setEnabled(false);
    lblPais = etiqueta("lblPais", fraDeclarado);
    txtPais = caja("txtPais", fraDeclarado, 3, QStringLiteral("PAISO"));
    picPais = selector("picPais", fraDeclarado);
    lblNif = etiqueta("lblNif", fraDeclarado);
    txtNif = caja("txtNif", fraDeclarado, 9, QStringLiteral("NIFO"));
    lblNombre = etiqueta("lblNombre", fraDeclarado);
    txtNombre = caja("txtNombre", fraDeclarado, 40, QStringLiteral("RAZON"));
    lblPaisIntra = etiqueta("lblPaisIntra", fraDeclarado);
    picPaisSiglas = selector("picPaisSiglas", fraDeclarado);
    txtPaisSiglas = caja("txtPaisSiglas", fraDeclarado, 3, QStringLiteral("PAISO"));
    txtPaisSiglas->setReadOnly(true);
    txtPaisSiglas->setFocusPolicy(Qt::NoFocus);
    txtNombrePais = caja("txtNombrePais", fraDeclarado, 50, QStringLiteral("NIFO"));
    txtNombrePais->setEnabled(false);
    txtNombrePais->setReadOnly(true);
    txtNombrePais->setFocusPolicy(Qt::NoFocus);
    lblNifIntra = etiqueta("lblNifIntra", fraDeclarado);
    txtNifIntra = caja("txtNifIntra", fraDeclarado, 9, QStringLiteral("NIFO"));
    lblRepresentante = etiqueta("lblRepresentante", fraDeclarado);
    chkRepresentante = casilla("chkRepresentante", fraDeclarado, QStringLiteral("CLAVEREP"));
    lblOperacion = etiqueta("lblOperacion", fraDeclarado);
    chkSeguro = casilla("chkSeguro", fraDeclarado, QStringLiteral("OPESEG"));
    chkArrendamiento = casilla("chkArrendamiento", fraDeclarado, QStringLiteral("OPEARR"));
    lblClave = etiqueta("lblClave", fraDeclarado);
    txtClave = caja("txtClave", fraDeclarado, 2, QStringLiteral("CLAVEOPO"));
    picClave = selector("picClave", fraDeclarado);
    lblClaveDes = etiqueta("lblClaveDes", fraDeclarado);
    txtClaveDes = caja("txtClaveDes", fraDeclarado, 0, QStringLiteral("ClaveDes"));
    txtClaveDes->setEnabled(false);
    txtClaveDes->setReadOnly(true);
    txtClaveDes->setFocusPolicy(Qt::NoFocus);
    QFont pequena = txtClaveDes->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    txtClaveDes->setFont(pequena);
    chkOpeCaja = casilla("chkOpeCaja", fraDeclarado, QStringLiteral("OPEARR"));
    chkOpeInvSP = casilla("chkOpeInvSP", fraDeclarado, QStringLiteral("OPEARR"));
    chkOpeReg = casilla("chkOpeReg", fraDeclarado, QStringLiteral("OPEARR"));
    for (QCheckBox* c : {chkOpeCaja, chkOpeInvSP, chkOpeReg})
        c->setEnabled(false);
    for (QLineEdit* t : {txtCodProv, txtPais})
        t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), t));
    for (QLineEdit* t : {txtCodProv, txtPais, txtClave})
        t->setProperty("EnterPropio", true);

    lblImpInm = etiqueta("lblImpInm", fraDeclarado);
    cnuImpMet = numero("cnuImpMet", fraDeclarado, 13, 2, false, QStringLiteral("IMPMET"));
    lblEjerImp = etiqueta("lblEjerImp", fraDeclarado);
    cnuEjerImp = numero("cnuEjerImp", fraDeclarado, 4, 0, false, QStringLiteral("IMPMET"));
    lblImpDev = etiqueta("lblImpDev", fraDeclarado);
    cnuImpDev = numero("cnuImpDev", fraDeclarado, 13, 2, false, QStringLiteral("IMPDEV"));
    for (int i = 0; i < 4; ++i) {
        lblImpOpeT[std::size_t(i)] = etiqueta(QStringLiteral("lblImpOpeT%1").arg(i + 1).toLatin1().constData(), fraDeclarado);
        cnuImpOpeT[std::size_t(i)] = numero(QStringLiteral("cnuImpOpeT%1").arg(i + 1).toLatin1().constData(),
                                            fraDeclarado, 13, 2, true, QStringLiteral("IMPMET"));
        lblImpMobT[std::size_t(i)] = etiqueta(QStringLiteral("lblImpMobT%1").arg(i + 1).toLatin1().constData(), fraDeclarado);
        cnuImpMobT[std::size_t(i)] = numero(QStringLiteral("cnuImpMobT%1").arg(i + 1).toLatin1().constData(),
                                            fraDeclarado, 13, 2, true, QStringLiteral("IMPMET"));
    }
    lblImporte = etiqueta("lblImporte", fraDeclarado);
    cnuImporte = numero("cnuImporte", fraDeclarado, 13, 2, true, QStringLiteral("IMPORTE"));
    lblImpMet = etiqueta("lblImpMet", fraDeclarado);
    cnuImpInm = numero("cnuImpInm", fraDeclarado, 13, 2, true, QStringLiteral("IMPINM"));

    m_cajas = {cnuImpMet, cnuEjerImp, cnuImporte, cnuImpInm, cnuImpDev,
               cnuImpOpeT[0], cnuImpOpeT[1], cnuImpOpeT[2], cnuImpOpeT[3],
               cnuImpMobT[0], cnuImpMobT[1], cnuImpMobT[2], cnuImpMobT[3]};

    const int anchoCodigo = fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 8;
    for (QLineEdit* t : {txtCodProv, txtPais, txtClave, txtPaisSiglas})
        t->setFixedWidth(anchoCodigo);
    txtNif->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWW")));

    // The party frame: rows of fields, each field under its caption.
    auto campo = [](QLabel* etiqueta, std::initializer_list<QWidget*> controles) {
        auto* v = new QVBoxLayout;
        v->setSpacing(1);
        v->addWidget(etiqueta, 0, Qt::AlignLeft);
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        for (QWidget* w : controles)
            h->addWidget(w);
        v->addLayout(h);
        return v;
    };
    auto fila = [](std::initializer_list<QLayout*> campos, bool estirar = true) {
        auto* h = new QHBoxLayout;
        h->setSpacing(14);
        for (QLayout* c : campos)
            h->addLayout(c);
        if (estirar)
            h->addStretch();
        return h;
    };
    auto pareja = [](std::initializer_list<QWidget*> controles) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget* w : controles)
            h->addWidget(w);
        return h;
    };
    const int letra = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    txtNomPro->setFixedWidth(letra * 16);
    txtNombrePais->setFixedWidth(letra * 16);
    txtNifIntra->setFixedWidth(letra * 12);
    txtNif->setFixedWidth(letra * 9);
    txtNombre->setMinimumWidth(letra * 30);
    for (CajaNum* c : m_cajas)
        c->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-9.999.999.999.999,99")) + 12);
    cnuEjerImp->setFixedWidth(letra * 4);

    auto* titulo1 = new QHBoxLayout;
    titulo1->addWidget(imgDeclarado);
    titulo1->addWidget(labelDeclarado);
    titulo1->addSpacing(16);
    titulo1->addWidget(lblTitDeclarado);
    titulo1->addStretch();

    auto* residencia = new QVBoxLayout;
    residencia->addStretch();
    residencia->addLayout(pareja({chkNoResidente, lblNoResidentes}));
    auto* filaNombre = new QHBoxLayout;
    filaNombre->setSpacing(14);
    filaNombre->addLayout(campo(lblNif, {txtNif}));
    auto* nombre = campo(lblNombre, {txtNombre});
    filaNombre->addLayout(nombre, 1);
    auto* operacion = new QVBoxLayout;
    operacion->addStretch();
    operacion->addLayout(pareja({lblRepresentante, chkRepresentante, lblOperacion, chkSeguro, chkArrendamiento}));
    auto* descripcion = new QHBoxLayout;
    descripcion->addLayout(campo(lblClaveDes, {txtClaveDes}), 1);

    auto* importes = new QGridLayout;
    importes->setHorizontalSpacing(10);
    importes->setVerticalSpacing(1);
    auto poner = [&](QLabel* l, QWidget* c, int filaImporte, int columna) {
        importes->addWidget(l, filaImporte * 2, columna, Qt::AlignLeft);
        importes->addWidget(c, filaImporte * 2 + 1, columna, Qt::AlignLeft);
    };
    poner(lblImpInm, cnuImpMet, 0, 0);
    poner(lblEjerImp, cnuEjerImp, 0, 1);
    poner(lblImpDev, cnuImpDev, 0, 2);
    for (int i = 0; i < 4; ++i) {
        poner(lblImpOpeT[std::size_t(i)], cnuImpOpeT[std::size_t(i)], 1, i);
        poner(lblImpMobT[std::size_t(i)], cnuImpMobT[std::size_t(i)], 2, i);
    }
    poner(lblImporte, cnuImporte, 1, 4);
    poner(lblImpMet, cnuImpInm, 2, 4);
    importes->setColumnStretch(5, 1);

    auto* marco = new QVBoxLayout(fraDeclarado);
    marco->setContentsMargins(10, 6, 10, 8);
    marco->setSpacing(4);
    marco->addLayout(titulo1);
    marco->addLayout(fila({residencia, campo(lblProvincia, {txtCodProv, picProvincia, txtNomPro}),
                           campo(lblPais, {txtPais, picPais})}));
    marco->addLayout(filaNombre);
    marco->addLayout(fila({campo(lblPaisIntra, {picPaisSiglas, txtPaisSiglas, txtNombrePais}),
                           campo(lblNifIntra, {txtNifIntra})}));
    marco->addLayout(fila({operacion, campo(lblClave, {txtClave, picClave})}));
    marco->addLayout(pareja({chkOpeCaja, chkOpeInvSP, chkOpeReg}));
    qobject_cast<QHBoxLayout*>(marco->itemAt(marco->count() - 1)->layout())->addStretch();
    marco->addLayout(descripcion);
    marco->addLayout(importes);

    // --- Commands -----------------------------------------------------------
    auto boton = [contenido](const char* nombre) {
        auto* b = new QPushButton(contenido);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    cmdCrearDeclarado = boton("cmdCrearDeclarado");
    cmdEditar = boton("cmdEditar");
    cmdEliminar = boton("cmdEliminar");
    cmdCerrar = boton("cmdCerrar");
    cmdGuardar = boton("cmdGuardar");
    cmdCancelar = boton("cmdCancelar");
    cmdCrearArrendamiento = boton("cmdCrearArrendamiento");
    cmdGuardar->hide();
    cmdCancelar->hide();
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmdCrearDeclarado, cmdEditar, cmdEliminar, cmdGuardar, cmdCancelar})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(cmdCrearArrendamiento);
    botones->addWidget(cmdCerrar);

    // --- Whole screen -------------------------------------------------------
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(frmLista, 1);
    auto* todo = new QVBoxLayout(contenido);
    todo->setContentsMargins(8, 6, 8, 6);
    todo->setSpacing(4);
    todo->addWidget(lblTitDeclarados);
    todo->addWidget(marcoCabecera);
    auto* centro = new QHBoxLayout;
    centro->addStretch();
    centro->addWidget(frmLista);
    centro->addStretch();
    todo->addLayout(centro, 1);
    todo->addWidget(fraDeclarado);
    todo->addLayout(botones);
    delete izquierda;

    // Tab order: the screen's reading order, top to bottom and left to
    // right: the list, the party's fields, then the commands as they stand.
    const QList<QWidget*> orden = {
        lsvDeclarados, chkNoResidente, txtCodProv, picProvincia, txtPais, picPais, txtNif, txtNombre,
        picPaisSiglas, txtNifIntra, chkRepresentante, chkSeguro, chkArrendamiento, txtClave, picClave, chkOpeCaja,
        chkOpeInvSP, chkOpeReg, cnuImpMet, cnuEjerImp, cnuImpDev, cnuImpOpeT[0], cnuImpOpeT[1], cnuImpOpeT[2],
        cnuImpOpeT[3], cnuImporte, cnuImpMobT[0], cnuImpMobT[1], cnuImpMobT[2], cnuImpMobT[3], cnuImpInm,
        cmdCrearDeclarado, cmdEditar, cmdEliminar, cmdGuardar, cmdCancelar, cmdCrearArrendamiento, cmdCerrar};
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    for (QLineEdit* t : {txtNomPro})
        t->setFocusPolicy(Qt::NoFocus);
}

void frmDeclarados_347::conectar()
{
    General::Conectar(cmdCrearDeclarado, &QPushButton::clicked, this, QStringLiteral("cmdCrearDeclarado_Click"),
                      [this] { cmdCrearDeclarado_Click(); });
    General::Conectar(cmdEditar, &QPushButton::clicked, this, QStringLiteral("cmdEditar_Click"),
                      [this] { cmdEditar_Click(); });
    General::Conectar(cmdEliminar, &QPushButton::clicked, this, QStringLiteral("cmdEliminar_Click"),
                      [this] { cmdEliminar_Click(); });
    General::Conectar(cmdGuardar, &QPushButton::clicked, this, QStringLiteral("cmdGuardar_Click"),
                      [this] { cmdGuardar_Click(); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
                      [this] { cmdCancelar_Click(); });
    General::Conectar(cmdCerrar, &QPushButton::clicked, this, QStringLiteral("cmdCerrar_Click"),
                      [this] { CambiarPantalla(1); });
    General::Conectar(cmdCrearArrendamiento, &QPushButton::clicked, this, QStringLiteral("cmdCrearArrendamiento_Click"),
                      [this] { CambiarPantalla(4); });

    for (QCheckBox* c : {chkNoResidente, chkRepresentante, chkSeguro, chkArrendamiento, chkOpeCaja, chkOpeInvSP, chkOpeReg})
        General::Conectar(c, &QCheckBox::clicked, this, c->objectName() + QStringLiteral("_Click"),
                          [this, c] { chk_Click(c); });
    General::Conectar(SenalesFoco::de(chkSeguro), &SenalesFoco::entrada, this, QStringLiteral("chkSeguro_GotFocus"),
                      [this] { HabilitarImportes(); });

    for (CajaNum* c : m_cajas)
        General::Conectar(SenalesFoco::de(c), &SenalesFoco::salida, this, c->objectName() + QStringLiteral("_LostFocus"),
                          [this, c] { cnu_LostFocus(c); });

    General::Conectar(SenalesFoco::de(txtCodProv), &SenalesFoco::salida, this, QStringLiteral("txtCodProv_LostFocus"),
                      [this] { txtCodProv_LostFocus(); });
    General::Conectar(SenalesFoco::de(txtClave), &SenalesFoco::salida, this, QStringLiteral("txtClave_LostFocus"),
                      [this] { txtClave_LostFocus(); });
    General::Conectar(SenalesFoco::de(txtPais), &SenalesFoco::salida, this, QStringLiteral("txtPais_LostFocus"),
                      [this] { txtPais_LostFocus(); });
    for (QLineEdit* t : {txtNif, txtNombre, txtNifIntra})
        General::Conectar(SenalesFoco::de(t), &SenalesFoco::salida, this, t->objectName() + QStringLiteral("_LostFocus"),
                          [this, t] { txtTexto_LostFocus(t); });

    // Code boxes: the picker shows its highlighted picture and the text is
    // selected while the box has the focus.
    const std::pair<QLineEdit*, QToolButton*> codigos[] = {
        {txtCodProv, picProvincia}, {txtClave, picClave}, {txtPais, picPais}};
    for (const auto& [t, b] : codigos) {
        General::Conectar(SenalesFoco::de(t), &SenalesFoco::entrada, this, t->objectName() + QStringLiteral("_GotFocus"),
                          [t, b] {
                              General::ImagenSelector(b, true);
                              QTimer::singleShot(0, t, [t] { t->selectAll(); });
                          });
        General::Conectar(SenalesFoco::de(b), &SenalesFoco::salida, this, b->objectName() + QStringLiteral("_LostFocus"),
                          [b] { General::ImagenSelector(b, false); });
        t->installEventFilter(this);
    }
    for (QToolButton* b : {picProvincia, picClave, picPais, picPaisSiglas}) {
        General::Conectar(b, &QToolButton::clicked, this, b->objectName() + QStringLiteral("_Click"),
                          [this, b] { AbrirLista(b); });
        General::Conectar(SenalesFoco::de(b), &SenalesFoco::entrada, this, b->objectName() + QStringLiteral("_GotFocus"),
                          [b] { General::ImagenSelector(b, true); });
        General::Conectar(SenalesFoco::de(b), &SenalesFoco::salida, this, b->objectName() + QStringLiteral("_LostFocus"),
                          [b] { General::ImagenSelector(b, false); });
        b->installEventFilter(this);
    }

    // The row comes from the signal: the selection moves only after it.
    General::Conectar(lsvDeclarados, &QTreeWidget::currentItemChanged, this, QStringLiteral("lsvDeclarados_ItemClick"),
                      [this](QTreeWidgetItem* actual, QTreeWidgetItem*) { lsvDeclarados_ItemClick(actual); });
    General::Conectar(lsvDeclarados, &QTreeWidget::itemDoubleClicked, this, QStringLiteral("lsvDeclarados_DblClick"),
                      [this] { cmdEditar_Click(); });
    General::Conectar(tiraLista, &TiraCabecera::pulsada, this, QStringLiteral("lblLista_Click"),
                      [this](int columna) { Ordenar(columna); });
}

bool frmDeclarados_347::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (auto* boton = qobject_cast<QToolButton*>(objeto)) {
                boton->click();
                return true;
            }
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
    // when the user says so.
    if (!m_descargada && (Modo() == 2 || Modo() == 4) && D().Modificado) {
        bool salir = false;
        General::Protegido(objectName(), QStringLiteral("Form_QueryUnload"), [&salir] {
            salir = General::MostrarMensaje(Idioma::Texto(411), Idioma::Texto(194), false) == 1;
        });
        if (!salir) {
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
    CalcularAnchos();
    FijarModo(0);
    AnadirCaptions();
    ActualizarModo();
    MostrarDeclarado();
}

void frmDeclarados_347::AnadirCaptions()
{
    auto rotular = [](QLabel* etiqueta, QWidget* control, int id) {
        etiqueta->setText(Idioma::Texto(id));
        if (control) {
            etiqueta->setBuddy(control);
            control->setAccessibleName(Sin(Idioma::Texto(id)));
        }
    };
    setWindowTitle(Idioma::Texto(292));
    cmdCancelar->setText(Idioma::Texto(111));
    cmdCerrar->setText(Idioma::Texto(112));
    cmdCrearArrendamiento->setText(Idioma::Texto(301));
    cmdCrearDeclarado->setText(Idioma::Texto(118));
    cmdEditar->setText(Idioma::Texto(136));
    cmdEliminar->setText(Idioma::Texto(165));
    cmdGuardar->setText(Idioma::Texto(193));
    rotular(lblArrendamiento, txtArrendamientos, 227);
    rotular(lblDeclarados, txtDeclarados, 229);
    rotular(lblEjercicio, txtEjercicio, 139);
    rotular(lblImporte, cnuImporte, 206);
    lblImporteLista->setText(QStringLiteral(" ") + Idioma::Texto(206));
    rotular(lblMoneda, txtMoneda, 223);
    rotular(lblNif, txtNif, 225);
    rotular(lblNifDeclarante, txtNifDeclarante, 225);
    lblNifLista->setText(QStringLiteral(" ") + Idioma::Texto(225));
    rotular(lblNombre, txtNombre, 238);
    rotular(lblNombreDeclarante, txtNombreDeclarante, 238);
    lblNombreLista->setText(QStringLiteral(" ") + Idioma::Texto(235));
    rotular(lblNoResidentes, chkNoResidente, 230);
    rotular(lblPais, txtPais, 250);
    rotular(lblProvincia, txtCodProv, 257);
    lblTitDeclarado->setText(Idioma::Texto(292));
    lblTitDeclarante->setText(Idioma::Texto(122));
    lblTitDeclarados->setText(Idioma::Texto(128).toUpper());
    rotular(lblImpInm, cnuImpMet, 351);
    rotular(lblImpMet, cnuImpInm, 352);
    rotular(lblClave, txtClave, 294);
    rotular(lblClaveDes, txtClaveDes, 293);
    lblClaveLista->setText(QStringLiteral(" ") + Idioma::Texto(110));
    chkArrendamiento->setText(Idioma::Texto(298));
    chkSeguro->setText(Idioma::Texto(297));
    rotular(lblRepresentante, chkRepresentante, 295);
    lblOperacion->setText(Idioma::Texto(296));
    lblLista->setText(Idioma::Texto(219));
    rotular(lblEjerImp, cnuEjerImp, 365);
    for (int i = 0; i < 4; ++i) {
        rotular(lblImpOpeT[std::size_t(i)], cnuImpOpeT[std::size_t(i)], 361 + i);
        rotular(lblImpMobT[std::size_t(i)], cnuImpMobT[std::size_t(i)], 356 + i);
    }
    chkOpeCaja->setText(Idioma::Texto(373));
    chkOpeInvSP->setText(Idioma::Texto(374));
    chkOpeReg->setText(Idioma::Texto(375));
    rotular(lblImpDev, cnuImpDev, 376);
    rotular(lblPaisIntra, picPaisSiglas, 377);
    rotular(lblNifIntra, txtNifIntra, 378);
    // Boxes and buttons without a label of their own.
    txtNomPro->setAccessibleName(Sin(Idioma::Texto(257)) + QStringLiteral(" ") + Sin(Idioma::Texto(235)));
    txtPaisSiglas->setAccessibleName(Sin(Idioma::Texto(377)));
    txtNombrePais->setAccessibleName(Sin(Idioma::Texto(377)) + QStringLiteral(" ") + Sin(Idioma::Texto(235)));
    picProvincia->setAccessibleName(Sin(Idioma::Texto(257)));
    picPais->setAccessibleName(Sin(Idioma::Texto(250)));
    picClave->setAccessibleName(Sin(Idioma::Texto(294)));
    lsvDeclarados->setAccessibleName(Sin(Idioma::Texto(128)));
    for (QToolButton* b : {picProvincia, picPais, picClave, picPaisSiglas})
        b->setToolTip(b->accessibleName());
}

void frmDeclarados_347::InicializarLista()
{
    try {
        lsvDeclarados->clear();
        lsvDeclarados->setColumnCount(6);
        int total = 0;
        for (int i = 0; i < 6; ++i) {
            lsvDeclarados->setColumnWidth(i, ui::twipsToPixels(kColumnas[i]));
            total += ui::twipsToPixels(kColumnas[i]);
        }
        lsvDeclarados->header()->setSectionResizeMode(QHeaderView::Fixed);
        lsvDeclarados->header()->setStretchLastSection(false);
        lsvDeclarados->setColumnHidden(0, true);
        m_anchoLista = total + ui::twipsToPixels(20) + 2 * lsvDeclarados->frameWidth() + 6;
        lsvDeclarados->setFixedWidth(m_anchoLista);
        frmLista->setFixedWidth(m_anchoLista + 6);
        tiraLista->Colocar();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmDeclarados_347.InicializarLista"));
    }
}

void frmDeclarados_347::CalcularAnchos()
{
    // Room for the scroll bar of a long list.
    m_anchoListaAmplia = m_anchoLista + lsvDeclarados->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
}

void frmDeclarados_347::AjustarLista()
{
    // The list always keeps room for its scroll bar: how many rows fit
    // depends on the window's height, and a bar that comes would cover the
    // amounts.
    lsvDeclarados->setFixedWidth(m_anchoListaAmplia);
    frmLista->setFixedWidth(m_anchoListaAmplia + 6);
    tiraLista->Colocar();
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
        AjustarLista();
        const Variant& buffer = D().BufferDeclarados;
        if (!buffer.isArray()) {
            MostrarCabecera();
            return;
        }
        // Key descriptions by letter, read once for the whole fill.
        QHash<QString, QString> descripciones;
        const Variant claves = cGeneral::instancia().ClaveDesLista();
        if (claves.isArray()) {
            for (int i = 1; i <= claves.ubound(2); ++i) {
                const QString letra = claves.at(0, i).toString();
                if (!descripciones.contains(letra))
                    descripciones.insert(letra, claves.at(1, i).toString());
            }
        }
        const QIcon icono(ui::smallImages().image(10));
        const int filas = buffer.ubound(2);
        QList<QTreeWidgetItem*> elementos;
        elementos.reserve(filas);
        for (int i = 1; i <= filas; ++i) {
            const QString clave = buffer.at(0, i).toString();
            std::int64_t importe = 0;
            const Variant& celda = buffer.at(4, i);
            if (!celda.isNull() && !celda.isEmpty())
                importe = std::llround(celda.toDouble());
            auto* elemento = new QTreeWidgetItem(QStringList{
                clave, clave, buffer.at(1, i).isNull() ? QString() : buffer.at(1, i).toString(),
                buffer.at(2, i).isNull() ? QString() : buffer.at(2, i).toString(),
                descripciones.value(buffer.at(3, i).isNull() ? QString() : buffer.at(3, i).toString()),
                General::TextoCentesimas(importe, false)});
            elemento->setIcon(1, icono);
            elemento->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
            elementos.append(elemento);
        }
        lsvDeclarados->addTopLevelItems(elementos);
        txtDeclarados->setText(QString::number(lsvDeclarados->itemCount()));

        cDeclarado& d = D();
        QTreeWidgetItem* elegido = nullptr;
        if (d.codope != 0) {
            const QString buscada = QString::number(d.codope);
            for (int i = lsvDeclarados->itemCount(); i >= 1 && !elegido; --i) {
                if (lsvDeclarados->item(i)->text(0) == buscada)
                    elegido = lsvDeclarados->item(i);
            }
        }
        if (elegido) {
            lsvDeclarados->selectItem(elegido);
            lsvDeclarados->scrollToItem(elegido);
        } else {
            // The newest party (or the party shown is no longer stored).
            General::SeleccionarUltimo(lsvDeclarados);
            d.codope = ClaveSeleccionada();
            d.CargarDeclarado();
        }
        tiraLista->Ordenar();
        MostrarCabecera();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmDeclarados_347.RellenarListaDeclarados"));
    }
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

std::int32_t frmDeclarados_347::ClaveSeleccionada() const
{
    const QTreeWidgetItem* elegido = lsvDeclarados->selectedItem();
    if (!elegido)
        elegido = lsvDeclarados->currentItem();
    return elegido ? elegido->text(0).toInt() : 0;
}

void frmDeclarados_347::lsvDeclarados_ItemClick(QTreeWidgetItem* actual)
{
    if (m_rellenando || !actual || !lsvDeclarados->isEnabled() || Modo() == 2 || Modo() == 4)
        return;
    const std::int32_t clave = actual->text(0).toInt();
    if (clave == 0 || clave == D().codope)
        return;
    D().codope = clave;
    D().CargarDeclarado();
    MostrarDeclarado();
}

void frmDeclarados_347::Ordenar(int columna)
{
    tiraLista->FijarColumnaOrden(columna);
    tiraLista->Ordenar();
}

// ---------------------------------------------------------------------------
// Modes and looks
// ---------------------------------------------------------------------------

void frmDeclarados_347::ActualizarModo()
{
    cDeclarado& d = D();
    const std::int32_t codDecla = cListaDeclaraciones::instancia().CodDecla;
    switch (Modo()) {
    case 0:
        d.ObtenerDeclarados(codDecla);
        PrepararConsulta();
        PresentarLista();
        if (d.BufferDeclarados.isArray())
            d.codope = ClaveSeleccionada();
        blnEditando = false;
        break;
    case 4:
        // A new party: the list is read again, then edited as an existing one.
        d.ObtenerDeclarados(codDecla);
        [[fallthrough]];
    case 2:
        BloquearLista();
        PrepararEdicion();
        blnEditando = true;
        break;
    case 6:
        d.ObtenerDeclarados(codDecla);
        PresentarLista();
        if (!d.BufferDeclarados.isArray()) {
            d.InicializarDeclarado();
        } else {
            d.codope = ClaveSeleccionada();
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

void frmDeclarados_347::PrepararConsulta()
{
    txtPais->setEnabled(true);
    txtNif->setEnabled(true);
    txtCodProv->setEnabled(true);
    fraDeclarado->setEnabled(false);
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!ui::tag(control).isEmpty())
            Colorear(control, false);
    }
    imgDeclarado->setPixmap(ui::smallImages().image(10));
    labelDeclarado->setText(Idioma::Texto(120));
    for (QToolButton* b : {picProvincia, picClave, picPais, picPaisSiglas})
        General::ImagenSelector(b, false);
}

void frmDeclarados_347::PresentarLista()
{
    lsvDeclarados->setVisible(true);
    lsvDeclarados->setSortingEnabled(false);
    RellenarListaDeclarados();
    const bool conFilas = D().BufferDeclarados.isArray();
    lsvDeclarados->setEnabled(conFilas);
    for (QWidget* w : {static_cast<QWidget*>(lsvDeclarados), static_cast<QWidget*>(frmLista)}) {
        QPalette paleta = w->palette();
        paleta.setColor(QPalette::Base, conFilas ? kBlanco : kGris);
        paleta.setColor(QPalette::Window, conFilas ? kBlanco : kGris);
        w->setPalette(paleta);
    }
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setVisible(b != cmdGuardar && b != cmdCancelar);
    D().Modificado = false;
    cArrendamiento::instancia().Modificado = false;
    HabilitarBotones();
}

void frmDeclarados_347::BloquearLista()
{
    lsvDeclarados->setEnabled(false);
    if (Modo() == 4)
        lsvDeclarados->clearSelection();
    for (QWidget* w : {static_cast<QWidget*>(lsvDeclarados), static_cast<QWidget*>(frmLista)}) {
        QPalette paleta = w->palette();
        paleta.setColor(QPalette::Base, kGris);
        paleta.setColor(QPalette::Window, kGris);
        w->setPalette(paleta);
    }
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setVisible(b != cmdGuardar && b != cmdCancelar);
    HabilitarBotones();
}

void frmDeclarados_347::PrepararEdicion()
{
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setVisible(b == cmdGuardar || b == cmdCancelar);
    fraDeclarado->setEnabled(true);
    for (QWidget* control : findChildren<QWidget*>()) {
        const QString tag = ui::tag(control);
        if (!tag.isEmpty() && tag.compare(QLatin1String("Cabecera"), Qt::CaseInsensitive) != 0)
            Colorear(control, true);
    }
    HabilitarImportes();
    if (Modo() == 4) {
        imgDeclarado->setPixmap(ui::smallImages().image(8));
        labelDeclarado->setText(Idioma::Texto(107));
        chkNoResidente->setChecked(false);
    } else {
        imgDeclarado->setPixmap(ui::smallImages().image(9));
        labelDeclarado->setText(Idioma::Texto(135));
    }
    AplicarNoResidente();
    if (tesmarn::TieneCamposIntracomunitarios(Ejercicio())) {
        chkOpeCaja->setEnabled(true);
        chkOpeInvSP->setEnabled(true);
        chkOpeReg->setEnabled(true);
    }
    // Read-only displays keep their grey.
    for (QLineEdit* t : {txtNomPro, txtClaveDes})
        Colorear(t, false);
    chkNoResidente->setFocus();
}

void frmDeclarados_347::HabilitarBotones()
{
    // Each button's state is worked out whole and set once: disabling the
    // focused button even for a moment would send the focus elsewhere.
    const bool sinPartidas = !D().BufferDeclarados.isArray();
    const bool modificado = D().Modificado || cArrendamiento::instancia().Modificado;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        bool activo = b->isEnabled();
        if (sinPartidas) {
            activo = b == cmdCrearDeclarado || b == cmdCrearArrendamiento || b == cmdCerrar || b == cmdCancelar
                     || (b == cmdGuardar && modificado);
        } else if (b != cmdGuardar) {
            activo = true;
        }
        if (b->isEnabled() != activo)
            b->setEnabled(activo);
    }
}

void frmDeclarados_347::MostrarDeclarado()
{
    cDeclarado& d = D();
    cGeneral& general = cGeneral::instancia();
    const std::int32_t ejercicio = Ejercicio();
    // 1. Province and residence. A stored party is non-resident when it has
    // no province; while a party is created or edited the tick is the user's
    // alone (a party without a province yet is not thereby non-resident).
    const bool sinProvincia = d.provo() == 99 || d.provo() < 1;
    if (Modo() != 2 && Modo() != 4)
        d.NoRes = sinProvincia ? QStringLiteral("X") : QString();
    chkNoResidente->setChecked(d.NoRes == QLatin1String("X"));
    if (sinProvincia) {
        txtCodProv->clear();
        txtNomPro->clear();
    } else {
        txtCodProv->setText(QStringLiteral("%1").arg(d.provo(), 2, 10, QLatin1Char('0')));
        txtNomPro->setText(general.ObtenerProvincia(txtCodProv->text()));
    }
    // 2. Country.
    const QString pais = d.texto(T::paiso).trimmed();
    if (!pais.isEmpty() && pais != QLatin1String("0") && pais != QLatin1String("000"))
        txtPais->setText(!tesmarn::PaisesNumericos(ejercicio) ? d.texto(T::paiso) : FormatoPais(d.texto(T::paiso)));
    else
        txtPais->clear();
    // 3.-5. EU VAT number, NIF, name, EU country. The EU VAT number's limit
    // follows the party's EU country; a longer stored number is shown whole.
    AsignarLongitudNifIntra();
    const QString nifIntra = d.texto(T::nifpaisintra);
    txtNifIntra->setMaxLength(std::max(txtNifIntra->maxLength(), int(nifIntra.size())));
    txtNifIntra->setText(nifIntra);
    txtPaisSiglas->setText(d.texto(T::siglaspaisintra));
    txtNif->setText(d.texto(T::nifo).trimmed());
    txtNombre->setText(d.texto(T::razon));
    const QString siglas = d.texto(T::siglaspaisintra);
    if (!siglas.isEmpty()) {
        txtPaisSiglas->setText(siglas);
        txtNombrePais->setText(general.ObtenerNombrePaisIntra(siglas, OffsetIdioma));
    } else {
        txtPaisSiglas->clear();
        txtNombrePais->clear();
    }
    // 6.-7. Amounts; zero shows as an empty box.
    for (int i = 0; i < NumCajasImporte; ++i) {
        const auto caja = CajaImporte(i);
        if (caja == CajaImporte::EjerImp)
            continue;
        m_cajas[std::size_t(i)]->setText(General::TextoCentesimas(d.centesimas(CampoDe(caja))));
    }
    cnuEjerImp->setText(d.ejerimp == 0 ? QString() : QString::number(d.ejerimp));
    // 8.-9. Flags.
    chkArrendamiento->setEnabled(!chkNoResidente->isChecked());
    chkArrendamiento->setChecked(d.texto(T::opearr) == QLatin1String("X"));
    chkRepresentante->setChecked(d.texto(T::claverep) == QLatin1String("R"));
    chkSeguro->setChecked(d.texto(T::opeseg) == QLatin1String("X"));
    chkOpeCaja->setChecked(d.texto(T::opeivacaja) == QLatin1String("X"));
    chkOpeInvSP->setChecked(d.texto(T::opeinvsujpas) == QLatin1String("X"));
    chkOpeReg->setChecked(d.texto(T::regposadu) == QLatin1String("X"));
    // 10. Key.
    txtClave->setText(d.texto(T::claveopo));
    txtClaveDes->setText(general.ObtenerDesClave(d.texto(T::claveopo)));
}

void frmDeclarados_347::Descargar()
{
    if (m_descargada)
        return;
    m_descargada = true;
    FijarModo(8);
    D().InicializarDeclarado();
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void frmDeclarados_347::cmdCrearDeclarado_Click()
{
    FijarModo(4);
    cDeclaracion::instancia().InicializarValores();
    // A new party belongs to the open declaration.
    D().coddeclar = cListaDeclaraciones::instancia().CodDecla;
    ActualizarModo();
}

void frmDeclarados_347::cmdEditar_Click()
{
    if (!lsvDeclarados->isEnabled() || lsvDeclarados->itemCount() == 0)
        return;
    // Residence as stored: the edit starts from the party's own province.
    cDeclarado& d = D();
    d.NoRes = d.provo() == 99 || d.provo() < 1 ? QStringLiteral("X") : QString();
    FijarModo(2);
    ActualizarModo();
}

void frmDeclarados_347::cmdEliminar_Click()
{
    if (General::MostrarMensaje(Idioma::Texto(302), Idioma::Texto(169), false) != 1)
        return;
    std::int32_t siguiente = 0;
    if (QTreeWidgetItem* elegido = lsvDeclarados->selectedItem()) {
        const int posicion = lsvDeclarados->indexOfTopLevelItem(elegido);
        if (posicion >= 0 && posicion + 1 < lsvDeclarados->itemCount())
            siguiente = lsvDeclarados->topLevelItem(posicion + 1)->text(0).toInt();
    }
    const int orden = tiraLista->ColumnaOrden();
    D().EliminarDeclarado();
    FijarModo(6);
    if (siguiente > 0)
        D().codope = siguiente;
    ActualizarModo();
    tiraLista->FijarColumnaOrden(orden);
    tiraLista->Ordenar();
    if (auto* elegido = lsvDeclarados->selectedItem())
        lsvDeclarados->scrollToItem(elegido);
}

void frmDeclarados_347::cmdGuardar_Click()
{
    // A box still being edited hands its value over first.
    if (QWidget* foco = focusWidget()) {
        if (fraDeclarado->isAncestorOf(foco))
            cmdGuardar->setFocus();
    }
    if (!D().ValidarDeclarado())
        return;
    const std::int32_t clave = D().GuardarDeclarado();
    D().codope = clave;
    FijarModo(0);
    ActualizarModo();
    if (lsvDeclarados->itemCount() > 0)
        lsvDeclarados->setFocus();
}

void frmDeclarados_347::cmdCancelar_Click()
{
    cDeclaracion::instancia().InicializarValores();
    FijarModo(0);
    ActualizarModo();
    D().CargarDeclarado();
    MostrarDeclarado();
}

void frmDeclarados_347::CambiarPantalla(int destino)
{
    if (destino != 1 && destino != 4)
        return;
    ui::setBusyCursor(true);
    if (destino == 4)
        cListaDeclaraciones::instancia().NoDeclarados = txtDeclarados->text().toInt();
    else
        cGeneral::instancia().CerrarDeclaracion();
    Descargar();
    QWidget* ventana = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    ventana->close();
    const QString siguiente = destino == 1 ? kPantallaDeclaraciones : kPantallaArrendamientos;
    if (!General::MostrarPantalla(siguiente))
        MenusPorEstado::HabilitarMenu();
    ui::setBusyCursor(false);
}

// ---------------------------------------------------------------------------
// Flags and amounts
// ---------------------------------------------------------------------------

void frmDeclarados_347::chk_Click(QCheckBox* casilla)
{
    if (!blnEditando)
        return;
    cDeclarado& d = D();
    struct Bandera
    {
        QCheckBox* casilla;
        T campo;
        const char* marcado;
    };
    const Bandera banderas[] = {
        {chkRepresentante, T::claverep, "R"}, {chkSeguro, T::opeseg, "X"},     {chkArrendamiento, T::opearr, "X"},
        {chkOpeCaja, T::opeivacaja, "X"},     {chkOpeInvSP, T::opeinvsujpas, "X"}, {chkOpeReg, T::regposadu, "X"},
    };
    if (casilla == chkNoResidente) {
        const QString valor = chkNoResidente->isChecked() ? QStringLiteral("X") : QString();
        if (valor != d.NoRes) {
            d.Modificado = true;
            d.NoRes = valor;
        }
        AplicarNoResidente();
        return;
    }
    for (const Bandera& b : banderas) {
        if (b.casilla != casilla)
            continue;
        const QString marcado = QString::fromLatin1(b.marcado);
        const bool enRegistro = d.texto(b.campo) == marcado;
        if (casilla->isChecked() != enRegistro) {
            d.Modificado = true;
            d.setTexto(b.campo, casilla->isChecked() ? marcado : QString());
            // Insurance and business-premises lease exclude each other.
            if (casilla == chkArrendamiento && d.texto(T::opearr) == marcado && chkSeguro->isChecked()) {
                chkSeguro->setChecked(false);
                chk_Click(chkSeguro);
            } else if (casilla == chkSeguro && d.texto(T::opeseg) == marcado && chkArrendamiento->isChecked()) {
                chkArrendamiento->setChecked(false);
                chk_Click(chkArrendamiento);
            }
            if (casilla == chkRepresentante || casilla == chkSeguro || casilla == chkArrendamiento || casilla == chkOpeCaja)
                HabilitarBotones();
        }
        if (casilla == chkOpeCaja)
            HabilitarImportes();
        return;
    }
}

void frmDeclarados_347::cnu_LostFocus(CajaNum* caja)
{
    cDeclarado& d = D();
    const auto indice = std::find(m_cajas.begin(), m_cajas.end(), caja) - m_cajas.begin();
    const auto cual = CajaImporte(indice);
    if (cual == CajaImporte::EjerImp) {
        std::int32_t anio = 0;
        if (!General::LeerEntero(caja->text(), &anio)) {
            caja->setText(d.ejerimp == 0 ? QString() : QString::number(d.ejerimp));
            QTimer::singleShot(0, this, [] { General::MostrarMensaje(Idioma::Texto(360), Idioma::Texto(292), true); });
            return;
        }
        if (anio != d.ejerimp) {
            d.Modificado = true;
            d.ejerimp = anio;
        }
        caja->setText(anio == 0 ? QString() : QString::number(anio));
        return;
    }
    const I campo = CampoDe(cual);
    std::int64_t centesimas = 0;
    if (!General::LeerCentesimas(caja->text(), &centesimas)) {
        // Refused: the box shows the held amount again, nothing changes.
        caja->setText(General::TextoCentesimas(d.centesimas(campo)));
        QTimer::singleShot(0, this, [] { General::MostrarMensaje(Idioma::Texto(152), Idioma::Texto(292), true); });
        return;
    }
    if (centesimas != d.centesimas(campo)) {
        d.Modificado = true;
        d.setCentesimas(campo, centesimas);
    }
    caja->setText(General::TextoCentesimas(centesimas));
    if ((cual >= CajaImporte::ImpOpeT1 && cual <= CajaImporte::ImpOpeT4)
        || (cual >= CajaImporte::ImpMobT1 && cual <= CajaImporte::ImpMobT4))
        SumarTrimestres();
}

void frmDeclarados_347::SumarTrimestres()
{
    D().SumarTrimestres();
    HabilitarBotones();
    MostrarDeclarado();
}

void frmDeclarados_347::HabilitarImportes()
{
    cDeclarado& d = D();
    const PlanImportes plan = CalcularPlanImportes(Ejercicio(), d.texto(T::claveopo), d.texto(T::opeivacaja),
                                                   DeclaranteH());
    AplicarPlanImportes(d, plan);
    for (int i = 0; i < NumCajasImporte; ++i) {
        CajaNum* caja = m_cajas[std::size_t(i)];
        const bool abierta = plan.disponible[std::size_t(i)];
        caja->setEnabled(abierta);
        caja->setFocusPolicy(abierta ? Qt::StrongFocus : Qt::NoFocus);
        Colorear(caja, abierta);
    }
    cnuImporte->setSigno(plan.signoImporte);
    if (plan.signoImpInm)
        cnuImpInm->setSigno(*plan.signoImpInm);
    if (plan.sumarTrimestres)
        HabilitarBotones();
    MostrarDeclarado();
}

void frmDeclarados_347::AsignarLongitudNifIntra()
{
    const int longitud = LongitudNifIntra(D().texto(T::siglaspaisintra));
    if (longitud > 0)
        txtNifIntra->setMaxLength(std::max(longitud, int(txtNifIntra->text().size())));
}

// ---------------------------------------------------------------------------
// Codes, pickers and residence
// ---------------------------------------------------------------------------

void frmDeclarados_347::MoverFoco(QWidget* destino)
{
    // After the focus change in progress has ended.
    QTimer::singleShot(0, destino, [destino] {
        if (destino->isEnabled())
            destino->setFocus();
    });
}

void frmDeclarados_347::txtCodProv_LostFocus()
{
    cDeclarado& d = D();
    QString texto = txtCodProv->text();
    if (texto.size() == 1)
        texto.prepend(QLatin1Char('0'));
    const std::int32_t valor = texto.toInt();
    if (valor != d.provo()) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("PROVi"));
        const QString nombre = texto.isEmpty() ? QString() : lista->ListValue(texto);
        if (!nombre.isEmpty()) {
            d.Modificado = true;
            txtNomPro->setText(nombre);
            txtCodProv->setText(texto);
            d.setProvo(valor);
        } else {
            // Unknown code: the previous province stays (none shows empty).
            const std::int32_t anterior = d.provo();
            txtCodProv->setText(anterior == 0 || anterior == 99
                                    ? QString()
                                    : QStringLiteral("%1").arg(anterior, 2, 10, QLatin1Char('0')));
            d.setProvo(anterior);
        }
        HabilitarBotones();
        MoverFoco(txtNif);
    } else if (txtCodProv->text() != texto) {
        txtCodProv->setText(texto);
    }
    General::ImagenSelector(picProvincia, false);
}

void frmDeclarados_347::txtClave_LostFocus()
{
    cDeclarado& d = D();
    const QString texto = General::TextoTecleado(txtClave->text());
    if (texto != d.texto(T::claveopo)) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("CLAVEDES"));
        const QString descripcion = texto.isEmpty() ? QString() : lista->ListValue(texto);
        if (!descripcion.isEmpty()) {
            d.Modificado = true;
            txtClaveDes->setText(descripcion);
            d.setTexto(T::claveopo, texto);
        }
        // An unknown key gives way to the one held.
        txtClave->setText(d.texto(T::claveopo).trimmed());
        HabilitarBotones();
        HabilitarImportes();
        MoverFoco(chkSeguro);
    }
    General::ImagenSelector(picClave, false);
}

void frmDeclarados_347::txtPais_LostFocus()
{
    cDeclarado& d = D();
    const QString texto = txtPais->text();
    if (texto != d.texto(T::paiso)) {
        d.Modificado = true;
        const QString codigo = QString::number(texto.toInt());
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("PAIS"));
        if (!texto.isEmpty() && !lista->ListValue(codigo).isEmpty()) {
            d.setTexto(T::paiso, codigo);
        } else {
            const QString anterior = d.texto(T::paiso).trimmed();
            txtPais->setText(anterior == QLatin1String("0") ? QString() : anterior);
        }
        HabilitarBotones();
        MoverFoco(txtNombre);
    }
    if (!txtPais->text().isEmpty() && tesmarn::PaisesNumericos(Ejercicio()))
        txtPais->setText(FormatoPais(d.texto(T::paiso)));
    General::ImagenSelector(picPais, false);
}

void frmDeclarados_347::txtTexto_LostFocus(QLineEdit* caja)
{
    // What typing could not have given (pasted lower case, control
    // characters) is made what the key filter gives.
    const QString texto = General::TextoTecleado(caja->text());
    if (texto != caja->text())
        caja->setText(texto);
    const T campo = caja == txtNif ? T::nifo : caja == txtNombre ? T::razon : T::nifpaisintra;
    cDeclarado& d = D();
    if (texto != d.texto(campo)) {
        d.Modificado = true;
        d.setTexto(campo, texto);
        HabilitarBotones();
    }
}

void frmDeclarados_347::CodigoConEnter(QLineEdit* caja)
{
    QToolButton* boton = caja == txtCodProv ? picProvincia : caja == txtClave ? picClave : picPais;
    General::ImagenSelector(boton, false);
    // The box's leave handling first, as leaving it by Tab would.
    if (caja == txtCodProv)
        txtCodProv_LostFocus();
    else if (caja == txtClave)
        txtClave_LostFocus();
    else
        txtPais_LostFocus();
    QCoreApplication::processEvents();
    AbrirLista(boton);
    caja->setFocus();
}

void frmDeclarados_347::AbrirLista(QToolButton* boton)
{
    struct Lista
    {
        QToolButton* boton;
        const char* etiqueta;
        const char* columna;
        int ancho;
        int extra;
        int alto;
    };
    const Lista listas[] = {
        {picProvincia, "Provi", "Provi", 1400, 250, 1500},
        {picClave, "ClaveDes", "ClaveDes", 9000, 0, 1050},
        {picPais, "Pais", "Pais", 4000, 250, 1050},
        {picPaisSiglas, "PAISINTRA", "PaisIntra", 1500, 250, 1050},
    };
    for (const Lista& l : listas) {
        if (l.boton != boton)
            continue;
        QString actual;
        if (boton == picProvincia)
            actual = txtCodProv->text();
        else if (boton == picClave)
            actual = txtClave->text();
        else if (boton == picPais)
            actual = D().texto(T::paiso);
        else
            actual = D().texto(T::siglaspaisintra);
        General::AbrirListaSeleccion(this,
                                     {QString::fromLatin1(l.etiqueta), QString::fromLatin1(l.columna),
                                      std::int16_t(l.ancho), std::int16_t(l.extra), std::int16_t(l.alto), actual},
                                     boton->mapToGlobal(QPoint(0, boton->height())));
        return;
    }
}

void frmDeclarados_347::SelValorLista(ui::ListView* lsvLista)
{
    General::Protegido(objectName(), QStringLiteral("SelValorLista"), [this, lsvLista] {
        QTreeWidgetItem* elegido = lsvLista->selectedItem() ? lsvLista->selectedItem() : lsvLista->currentItem();
        if (!elegido)
            return;
        cDeclarado& d = D();
        const QString etiqueta = ui::tag(lsvLista).toUpper();
        const QString codigo = ui::ListView::key(elegido).mid(1);
        const QString nombre = elegido->text(0);
        if (etiqueta == QLatin1String("PROVI")) {
            const std::int32_t valor = codigo.toInt();
            if (valor != d.provo()) {
                d.setProvo(valor);
                txtNomPro->setText(nombre.toUpper());
                txtCodProv->setText(QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')));
                d.Modificado = true;
                HabilitarBotones();
            }
            frmContenedorLista_347::Descargar();
            MoverFoco(txtNif);
        } else if (etiqueta == QLatin1String("CLAVEDES")) {
            if (codigo != d.texto(T::claveopo)) {
                d.setTexto(T::claveopo, codigo);
                txtClave->setText(codigo.toUpper());
                txtClaveDes->setText(nombre.toUpper());
                d.Modificado = true;
                HabilitarBotones();
            }
            frmContenedorLista_347::Descargar();
            HabilitarImportes();
            MoverFoco(chkSeguro);
        } else if (etiqueta == QLatin1String("PAIS")) {
            if (codigo != d.texto(T::paiso)) {
                d.setTexto(T::paiso, codigo);
                txtPais->setText(FormatoPais(codigo));
                d.setTexto(T::nifpaisintra, QString());
                d.setTexto(T::siglaspaisintra, QString());
                txtNifIntra->clear();
                txtPaisSiglas->clear();
                txtNombrePais->clear();
                txtPaisSiglas->setEnabled(false);
                d.Modificado = true;
                HabilitarBotones();
            }
            frmContenedorLista_347::Descargar();
            MoverFoco(txtNombre);
        } else if (etiqueta == QLatin1String("PAISINTRA")) {
            d.setTexto(T::siglaspaisintra, codigo.toUpper());
            // The old EU VAT number belonged to the old country.
            d.setTexto(T::nifpaisintra, QString());
            txtNifIntra->clear();
            txtNifIntra->setMaxLength(9);
            AsignarLongitudNifIntra();
            txtPaisSiglas->setEnabled(true);
            txtPaisSiglas->setText(codigo.toUpper());
            txtNombrePais->setText(nombre.toUpper());
            // The party's country stays: a non-resident's record needs it
            // beside the EU country.
            d.Modificado = true;
            HabilitarBotones();
            frmContenedorLista_347::Descargar();
            MoverFoco(txtNifIntra);
        }
    });
}

void frmDeclarados_347::AplicarNoResidente()
{
    if (Modo() == 0)
        return;
    cDeclarado& d = D();
    if (!chkNoResidente->isChecked()) {
        picPais->setEnabled(false);
        txtPais->setEnabled(false);
        Colorear(txtPais, false);
        picPaisSiglas->setEnabled(false);
        Colorear(txtPaisSiglas, false);
        txtPaisSiglas->clear();
        for (QLineEdit* t : {txtNombrePais, txtNifIntra}) {
            t->setEnabled(false);
            Colorear(t, false);
            t->clear();
        }
        d.AplicarResidencia(false);
        picProvincia->setEnabled(true);
        txtCodProv->setEnabled(true);
        Colorear(txtCodProv, true);
        Colorear(txtNomPro, true);
        chkArrendamiento->setEnabled(true);
        Colorear(chkArrendamiento, true);
        txtNif->setEnabled(true);
        Colorear(txtNif, true);
        return;
    }
    picPais->setEnabled(true);
    txtPais->setEnabled(true);
    Colorear(txtPais, true);
    if (tesmarn::TieneCamposIntracomunitarios(Ejercicio())) {
        picPaisSiglas->setEnabled(true);
        for (QLineEdit* t : {txtPaisSiglas, txtNombrePais, txtNifIntra})
            Colorear(t, true);
        txtNifIntra->setEnabled(true);
    }
    picProvincia->setEnabled(false);
    txtCodProv->setEnabled(false);
    txtNif->setEnabled(false);
    d.AplicarResidencia(true);
    chkArrendamiento->setEnabled(false);
    for (QLineEdit* t : {txtNif, txtCodProv, txtNomPro}) {
        Colorear(t, false);
        t->clear();
    }
}

} // namespace ulmora
