/*
 * Creates the widgets of the party screen and arranges them in nested layouts inside one scrolling
 * area: header, list, party frame and command row from top to bottom. Small lambdas create each
 * kind of control with its object name, and others group controls into captioned fields and rows.
 * The pointers are kept in members that the handlers use, so this has to run before any of them.
 * The amount boxes are also gathered in m_cajas, whose order the rest of the class depends on. The
 * year must already be set, since the country box takes its input rule from it. Tags and Tab order
 * are applied last, once the controls exist.
 */
#include "parties/frmDeclarados_347.h"

#include "data/Ejercicios.h"
#include "kit/BotonCancelar.h"
#include "kit/ImagenSelector.h"
#include "kit/TiraCabecera.h"
#include "parties/EnlacesDeclarado.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/ListView.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The declared-party screen's widgets, in Qt layouts.

namespace ulmora {

// Meant to run once for each screen, as a widget accepts only one top-level layout. The widgets
// have Qt parents and are destroyed with the screen.
void frmDeclarados_347::construir()
{
    // Everything sits in a scrolling area, so that a small or magnified
    // screen still reaches every control.
    auto* desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("desplazable"));
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget takes ownership of it. With setWidgetResizable it
    // grows with the window and scrolls only when its contents no longer fit.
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
    // A maximum of 0 leaves QLineEdit's own limit in place, which is used for boxes that only show
    // a name or description.
    auto caja = [](const char* nombre, QWidget* padre, int maximo) {
        auto* t = new QLineEdit(padre);
        t->setObjectName(QString::fromLatin1(nombre));
        if (maximo > 0)
            t->setMaxLength(maximo);
        return t;
    };
    auto casilla = [](const char* nombre, QWidget* padre) {
        auto* c = new QCheckBox(padre);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    // Creates the small button beside a code box that opens its list. The image starts in its
    // inactive state, the same one the leave handlers put back.
    auto selector = [](const char* nombre, QWidget* padre) {
        auto* b = new QToolButton(padre);
        b->setObjectName(QString::fromLatin1(nombre));
        General::ImagenSelector(b, false);
        b->setIconSize(QSize(18, 18));
        b->setAutoRaise(true);
        // A QToolButton takes the focus only by Tab unless told otherwise; this lets a click give
        // it the focus as well.
        b->setFocusPolicy(Qt::StrongFocus);
        // A dynamic property is found by its text alone, so a misspelling would go unnoticed. The
        // three code boxes get the same mark further down.
        b->setProperty("EnterPropio", true);
        return b;
    };
    // The thousands format is tied to having decimals, so amounts with 13 and 2 digits get it and
    // the year, with 4 and 0, does not.
    auto numero = [](const char* nombre, QWidget* padre, int enteros, int decimales, bool signo) {
        auto* c = new CajaNum(padre);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEnteros(enteros);
        c->setDecimales(decimales);
        c->setSigno(signo);
        c->setFormato(decimales > 0);
        c->setLocked(false);
        return c;
    };

    // --- Header ---------------------------------------------------------
    lblTitDeclarados = etiqueta("lblTitDeclarados", contenido);
    // Sized relative to the inherited font, so a 10 point font gives a 12 point heading and the
    // proportion holds when the user's font changes.
    QFont titulo = lblTitDeclarados->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.2);
    lblTitDeclarados->setFont(titulo);
    auto* marcoCabecera = new QFrame(contenido);
    marcoCabecera->setObjectName(QStringLiteral("shpMarco2_1"));
    marcoCabecera->setFrameShape(QFrame::StyledPanel);
    lblTitDeclarante = etiqueta("lblTitDeclarante", marcoCabecera);
    // This bold font is used again for the two headings of the party frame.
    QFont negrita = lblTitDeclarante->font();
    negrita.setBold(true);
    lblTitDeclarante->setFont(negrita);
    lblNifDeclarante = etiqueta("lblNifDeclarante", marcoCabecera);
    txtNifDeclarante = caja("txtNifDeclarante", marcoCabecera, 9);
    lblNombreDeclarante = etiqueta("lblNombreDeclarante", marcoCabecera);
    txtNombreDeclarante = caja("txtNombreDeclarante", marcoCabecera, 40);
    lblEjercicio = etiqueta("lblEjercicio", marcoCabecera);
    txtEjercicio = caja("txtEjercicio", marcoCabecera, 9);
    lblMoneda = etiqueta("lblMoneda", marcoCabecera);
    txtMoneda = caja("txtMoneda", marcoCabecera, 40);
    lblDeclarados = etiqueta("lblDeclarados", marcoCabecera);
    txtDeclarados = caja("txtDeclarados", marcoCabecera, 40);
    lblArrendamiento = etiqueta("lblArrendamiento", marcoCabecera);
    txtArrendamientos = caja("txtArrendamientos", marcoCabecera, 40);
    // The header only informs about the declarant and the totals, so none of its boxes can be
    // typed in.
    for (QLineEdit* t : {txtNifDeclarante, txtNombreDeclarante, txtEjercicio, txtMoneda, txtDeclarados, txtArrendamientos})
        t->setEnabled(false);
    // Captions lie in row 1 and their boxes in row 2 of the same column. The name covers columns 1
    // to 3, and column 1 takes the spare width, so the name grows with the window.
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
    // Six text lines stay visible even when the window is low, and the height follows the font.
    lsvDeclarados->setMinimumHeight(fontMetrics().height() * 6);
    {
        // The current party stays marked while the list is not focused or
        // is locked during an edit.
        QPalette paleta = lsvDeclarados->palette();
        for (auto grupo : {QPalette::Inactive, QPalette::Disabled}) {
            paleta.setColor(grupo, QPalette::Highlight, paleta.color(QPalette::Active, QPalette::Highlight));
            paleta.setColor(grupo, QPalette::HighlightedText, paleta.color(QPalette::Active, QPalette::HighlightedText));
        }
        // The colours were changed in a copy of the palette, so they take effect only when it is
        // set back here.
        lsvDeclarados->setPalette(paleta);
    }
    // The strip creates the caption labels itself and is given the list view they belong to, so
    // those four do not come from the helper above.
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
    // This label is in no layout, so it would otherwise lie over the top left corner of the list
    // frame.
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

    chkNoResidente = casilla("chkNoResidente", fraDeclarado);
    lblNoResidentes = etiqueta("lblNoResidentes", fraDeclarado);
    lblProvincia = etiqueta("lblProvincia", fraDeclarado);
    // Two characters, matching the two-digit form in which provinces are shown and looked up.
    txtCodProv = caja("txtCodProv", fraDeclarado, 2);
    picProvincia = selector("picProvincia", fraDeclarado);
    txtNomPro = caja("txtNomPro", fraDeclarado, 0);
    txtNomPro->setEnabled(false);
    lblPais = etiqueta("lblPais", fraDeclarado);
    txtPais = caja("txtPais", fraDeclarado, 3);
    picPais = selector("picPais", fraDeclarado);
    lblNif = etiqueta("lblNif", fraDeclarado);
    txtNif = caja("txtNif", fraDeclarado, 9);
    lblNombre = etiqueta("lblNombre", fraDeclarado);
    txtNombre = caja("txtNombre", fraDeclarado, 40);
    lblPaisIntra = etiqueta("lblPaisIntra", fraDeclarado);
    picPaisSiglas = selector("picPaisSiglas", fraDeclarado);
    // Not meant for typing: the code comes from the picker beside it, and the EU VAT number's
    // length limit depends on it.
    txtPaisSiglas = caja("txtPaisSiglas", fraDeclarado, 3);
    txtPaisSiglas->setReadOnly(true);
    txtPaisSiglas->setFocusPolicy(Qt::NoFocus);
    txtNombrePais = caja("txtNombrePais", fraDeclarado, 50);
    txtNombrePais->setEnabled(false);
    txtNombrePais->setReadOnly(true);
    txtNombrePais->setFocusPolicy(Qt::NoFocus);
    lblNifIntra = etiqueta("lblNifIntra", fraDeclarado);
    // 9 is only the starting limit. AsignarLongitudNifIntra adapts it to the EU country, and
    // MostrarDeclarado raises it for longer stored numbers.
    txtNifIntra = caja("txtNifIntra", fraDeclarado, 9);
    lblRepresentante = etiqueta("lblRepresentante", fraDeclarado);
    chkRepresentante = casilla("chkRepresentante", fraDeclarado);
    lblOperacion = etiqueta("lblOperacion", fraDeclarado);
    chkSeguro = casilla("chkSeguro", fraDeclarado);
    chkArrendamiento = casilla("chkArrendamiento", fraDeclarado);
    lblClave = etiqueta("lblClave", fraDeclarado);
    txtClave = caja("txtClave", fraDeclarado, 1); // one letter, as the files hold it
    picClave = selector("picClave", fraDeclarado);
    lblClaveDes = etiqueta("lblClaveDes", fraDeclarado);
    // Shows the description of the key and is filled by the program, so it has no length limit and
    // takes neither typing nor focus.
    txtClaveDes = caja("txtClaveDes", fraDeclarado, 0);
    txtClaveDes->setEnabled(false);
    txtClaveDes->setReadOnly(true);
    txtClaveDes->setFocusPolicy(Qt::NoFocus);
    QFont pequena = txtClaveDes->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    txtClaveDes->setFont(pequena);
    chkOpeCaja = casilla("chkOpeCaja", fraDeclarado);
    chkOpeInvSP = casilla("chkOpeInvSP", fraDeclarado);
    chkOpeReg = casilla("chkOpeReg", fraDeclarado);
    // These three start closed and stay so until other code enables them.
    for (QCheckBox* c : {chkOpeCaja, chkOpeInvSP, chkOpeReg})
        c->setEnabled(false);
    // Only restricts the characters to digits; the length comes from the box's limit of 2. The
    // empty text is accepted, so the box can be cleared. The validator belongs to the box and is
    // destroyed with it.
    txtCodProv->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtCodProv));
    // Country codes are numbers up to 2007 and two letters from 2008.
    const bool paisNumerico = tesmarn::PaisesNumericos(cListaDeclaraciones::instancia().Ejercicio);
    // The rule is chosen once from the year in force while the screen is built. Both patterns
    // accept fewer characters than the full code, because a validator is applied to each keystroke
    // and would otherwise stop the first one.
    txtPais->setValidator(new QRegularExpressionValidator(
        QRegularExpression(paisNumerico ? QStringLiteral("[0-9]{0,3}") : QStringLiteral("[A-Za-z]{0,2}")), txtPais));
    for (QLineEdit* t : {txtCodProv, txtPais, txtClave})
        t->setProperty("EnterPropio", true);

    lblImpMet = etiqueta("lblImpMet", fraDeclarado);
    cnuImpMet = numero("cnuImpMet", fraDeclarado, 13, 2, false);
    lblEjerImp = etiqueta("lblEjerImp", fraDeclarado);
    cnuEjerImp = numero("cnuEjerImp", fraDeclarado, 4, 0, false);
    lblImpDev = etiqueta("lblImpDev", fraDeclarado);
    cnuImpDev = numero("cnuImpDev", fraDeclarado, 13, 2, false);
    // Index 0 holds the first quarter, so the names run from lblImpOpeT1 to lblImpOpeT4 while the
    // arrays run from 0 to 3.
    for (int i = 0; i < 4; ++i) {
        // The temporary byte array lives until the end of the statement, and the helper copies the
        // name into a QString before that, so the bare pointer is valid for as long as it is
        // needed.
        lblImpOpeT[std::size_t(i)] = etiqueta(QStringLiteral("lblImpOpeT%1").arg(i + 1).toLatin1().constData(), fraDeclarado);
        cnuImpOpeT[std::size_t(i)] = numero(QStringLiteral("cnuImpOpeT%1").arg(i + 1).toLatin1().constData(),
                                            fraDeclarado, 13, 2, true);
        lblImpMobT[std::size_t(i)] = etiqueta(QStringLiteral("lblImpMobT%1").arg(i + 1).toLatin1().constData(), fraDeclarado);
        cnuImpMobT[std::size_t(i)] = numero(QStringLiteral("cnuImpMobT%1").arg(i + 1).toLatin1().constData(),
                                            fraDeclarado, 13, 2, true);
    }
    lblImporte = etiqueta("lblImporte", fraDeclarado);
    // The sign given here and for the box below is only a starting value; HabilitarImportes can
    // change both to suit the key.
    cnuImporte = numero("cnuImporte", fraDeclarado, 13, 2, true);
    lblImpInm = etiqueta("lblImpInm", fraDeclarado);
    cnuImpInm = numero("cnuImpInm", fraDeclarado, 13, 2, true);

    // The order must match CajaImporte position by position, since the handlers turn an index
    // straight into a field: slot 1 is the year, 5 to 8 one group of quarters and 9 to 12 the
    // other. Two boxes swapped here would store their amounts in each other's fields.
    m_cajas = {cnuImpMet, cnuEjerImp, cnuImporte, cnuImpInm, cnuImpDev,
               cnuImpOpeT[0], cnuImpOpeT[1], cnuImpOpeT[2], cnuImpOpeT[3],
               cnuImpMobT[0], cnuImpMobT[1], cnuImpMobT[2], cnuImpMobT[3]};

    // Four wide letters plus a margin keep the short code boxes equal in width under any font.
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
    // Sets captioned fields side by side. The stretch at the end takes the spare width, so the
    // fields stay together at the left instead of spreading out.
    auto fila = [](std::initializer_list<QLayout*> campos, bool estirar = true) {
        auto* h = new QHBoxLayout;
        h->setSpacing(14);
        for (QLayout* c : campos)
            h->addLayout(c);
        if (estirar)
            h->addStretch();
        return h;
    };
    // Unlike the row helper it adds no stretch, so a caller that wants its controls kept to the
    // left has to see to that itself.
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
    // Wide enough for the longest amount the boxes are set up for: a minus sign, 13 whole digits
    // with their separators and 2 decimals.
    for (CajaNum* c : m_cajas)
        c->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-9.999.999.999.999,99")) + 12);
    // The year box is in m_cajas and has just been given the width of an amount, so its own width
    // must be set after the loop.
    cnuEjerImp->setFixedWidth(letra * 4);

    auto* titulo1 = new QHBoxLayout;
    titulo1->addWidget(imgDeclarado);
    titulo1->addWidget(labelDeclarado);
    titulo1->addSpacing(16);
    titulo1->addWidget(lblTitDeclarado);
    titulo1->addStretch();

    auto* residencia = new QVBoxLayout;
    // The stretch above pushes the tick down, level with the neighbouring boxes and not with their
    // captions.
    residencia->addStretch();
    residencia->addLayout(pareja({chkNoResidente, lblNoResidentes}));
    auto* filaNombre = new QHBoxLayout;
    filaNombre->setSpacing(14);
    filaNombre->addLayout(campo(lblNif, {txtNif}));
    auto* nombre = campo(lblNombre, {txtNombre});
    // The name is the field that takes the spare width of this row; the NIF beside it keeps its
    // set width.
    filaNombre->addLayout(nombre, 1);
    auto* operacion = new QVBoxLayout;
    operacion->addStretch();
    operacion->addLayout(pareja({lblRepresentante, chkRepresentante, lblOperacion, chkSeguro, chkArrendamiento}));
    auto* descripcion = new QHBoxLayout;
    descripcion->addLayout(campo(lblClaveDes, {txtClaveDes}), 1);

    auto* importes = new QGridLayout;
    importes->setHorizontalSpacing(10);
    importes->setVerticalSpacing(1);
    // Each row of amounts uses two grid rows, caption above and box below. Row 2, for example,
    // puts its captions in grid row 4 and its boxes in grid row 5.
    auto poner = [&](QLabel* l, QWidget* c, int filaImporte, int columna) {
        importes->addWidget(l, filaImporte * 2, columna, Qt::AlignLeft);
        importes->addWidget(c, filaImporte * 2 + 1, columna, Qt::AlignLeft);
    };
    poner(lblImpMet, cnuImpMet, 0, 0);
    poner(lblEjerImp, cnuEjerImp, 0, 1);
    poner(lblImpDev, cnuImpDev, 0, 2);
    for (int i = 0; i < 4; ++i) {
        poner(lblImpOpeT[std::size_t(i)], cnuImpOpeT[std::size_t(i)], 1, i);
        poner(lblImpMobT[std::size_t(i)], cnuImpMobT[std::size_t(i)], 2, i);
    }
    // The two totals go in column 4, each at the end of a row of four quarters.
    poner(lblImporte, cnuImporte, 1, 4);
    poner(lblImpInm, cnuImpInm, 2, 4);
    // Column 5 holds nothing and takes the spare width, which keeps the amounts together at the
    // left.
    importes->setColumnStretch(5, 1);

    // The order in which the rows are added below is their order on the screen, from top to
    // bottom.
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
    // Reaches the row of three flags as the item added last and gives it a closing stretch. It
    // must stay directly after that line: after any other addition it would act on the wrong item,
    // and the cast would give null if that were not a horizontal row.
    qobject_cast<QHBoxLayout*>(marco->itemAt(marco->count() - 1)->layout())->addStretch();
    marco->addLayout(descripcion);
    marco->addLayout(importes);

    // --- Commands -----------------------------------------------------------
    auto boton = [contenido](const char* nombre) {
        auto* b = new QPushButton(contenido);
        b->setObjectName(QString::fromLatin1(nombre));
        // In a dialog Qt would let Enter press an auto-default button, which would clash with
        // Enter being used inside the code boxes.
        b->setAutoDefault(false);
        return b;
    };
    cmdCrearDeclarado = boton("cmdCrearDeclarado");
    cmdEditar = boton("cmdEditar");
    cmdEliminar = boton("cmdEliminar");
    cmdCerrar = boton("cmdCerrar");
    cmdGuardar = boton("cmdGuardar");
    cmdCancelar = boton("cmdCancelar");
    // Both are registered because they take turns: at the start Cancelar is hidden and Cerrar is
    // the one on screen.
    General::RegistrarBotonCancelar(this, {cmdCancelar, cmdCerrar});
    cmdCrearArrendamiento = boton("cmdCrearArrendamiento");
    // Save and cancel start hidden. A hidden widget takes no room in its layout, so the visible
    // buttons close up until these two are shown.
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
    // Setting the layout on contenido, and not on the screen itself, is what places everything
    // inside the scrolling area.
    auto* todo = new QVBoxLayout(contenido);
    todo->setContentsMargins(8, 6, 8, 6);
    todo->setSpacing(4);
    todo->addWidget(lblTitDeclarados);
    todo->addWidget(marcoCabecera);
    auto* centro = new QHBoxLayout;
    // Equal stretches on both sides keep the list centred. Its row is the only one added with a
    // stretch factor, so spare height goes to the list and the party frame stays compact.
    centro->addStretch();
    centro->addWidget(frmLista);
    centro->addStretch();
    todo->addLayout(centro, 1);
    todo->addWidget(fraDeclarado);
    todo->addLayout(botones);
    delete izquierda;

    // Tags and the Tab chain come from the binding table.
    General::AplicarEtiquetas(this, EnlacesDeclarado());
    General::AplicarOrdenTab(this, EnlacesDeclarado());
    // The province name is filled in by the program from the code, so it is not a stop for Tab or
    // the mouse.
    for (QLineEdit* t : {txtNomPro})
        t->setFocusPolicy(Qt::NoFocus);
}


} // namespace ulmora
