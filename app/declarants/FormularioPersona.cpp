/*
 * Builds the person entry screen and keeps its boxes and the bound record in step. Cargar sets the
 * captions and fills the boxes from the record; after that, edits and released keys send the
 * tagged boxes back through guardarCampos. The street type and province codes take another path:
 * they are checked against their pick lists when their box is left, or come from a list through
 * AbrirLista and SelValorLista. The event filter directs Enter, focus and key releases for the
 * boxes, pickers and buttons, and closing asks before a changed record is given up.
 */
#include "declarants/FormularioPersona.h"

#include "declarants/FiltroTeclas.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/EntidadEnlazada.h"
#include "kit/GeneralEnlace.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralTeclas.h"
#include "kit/Idioma.h"
#include "kit/ImagenSelector.h"
#include "kit/InformarError.h"
#include "kit/Menus.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmListaErrores_347.h"
#include "kit/frmMsgBox_347.h"
#include "state/DatosPersona.h"

#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ulmora::declarantes {

using automation::Variant;

namespace {

// The main Enter key reports Key_Return and the one on the number pad Key_Enter; both must count.
bool esEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// A label over its box: the label names the box for screen readers.
QVBoxLayout* columna(QLabel* etiqueta, QWidget* control, QLayout* fila = nullptr)
{
    auto* c = new QVBoxLayout;
    c->setSpacing(2);
    c->addWidget(etiqueta);
    // A given row takes the place of the single control, which is then ignored, so callers pass
    // nullptr for it.
    if (fila)
        c->addLayout(fila);
    else
        c->addWidget(control);
    return c;
}

} // namespace

FormularioPersona::FormularioPersona(const Config& config, QWidget* parent) : QWidget(parent), m_config(config)
{
    // The object name also goes into the error context, both in MostrarDatos and in the calls to
    // Protegido, so it should tell the screens apart.
    setObjectName(QLatin1String(config.nombre));
    auto etiqueta = [this](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nombre));
        m_etiquetas << l;
        return l;
    };
    auto picker = [this](const char* nombre) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoRaise(true);
        // A tool button takes the focus by Tab only unless told otherwise. StrongFocus adds the
        // click, so clicking a picker also leaves the code box beside it.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setIconSize(QSize(20, 20));
        b->installEventFilter(this);
        return b;
    };

    labelAlta = etiqueta("labelAlta");
    lblTitDeclarante = etiqueta("lblTitDeclarante");
    lblTitDeclarante1 = etiqueta("lblTitDeclarante1");
    for (QLabel* t : {lblTitDeclarante, lblTitDeclarante1}) {
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
    }

    // Each box takes as many characters as its field holds in the files, and
    // keeps that limit: a limit lowered later would cut what the box shows.
    // The descriptions are not stored and are shown whole.
    txtNIF = caja("txtNIF", 9, "NIF");
    txtNombre = caja("txtNombre", 40, "NOMBRE");
    // Without a tag guardarCampos passes the box over. The two codes, street type and province,
    // are written by salirSiglas, salirProvincia and SelValorLista instead, so that a half-typed
    // code never reaches the record.
    txtSiglas = caja("txtSiglas", 2, nullptr);
    picSiglas = picker("picSiglas");
    txtNomVia = caja("txtNomVia", 32767, nullptr);
    txtViaPub = caja("txtViaPub", 20, "DOMICILIO");
    txtNumero = caja("txtNumero", 5, "NUMERO");
    txtLetra = caja("txtLetra", 2, "LETRA");
    txtEscalera = caja("txtEscalera", 2, "ESCALE");
    txtPiso = caja("txtPiso", 2, "PISO");
    txtMano = caja("txtMano", 3, "MANO");
    txtProvin = caja("txtProvin", 2, nullptr);
    picProvin = picker("picProvin");
    txtNombreProv = caja("txtNombreProv", 32767, nullptr);
    txtCPost = caja("txtCPost", 5, "CODPOS");
    txtMunici = caja("txtMunici", 12, "MUNICI");
    txtTelPre = caja("txtTelPre", 3, "PREFIJ");
    txtTelNum = caja("txtTelNum", 7, "TELEFO");
    txtNomPdc = caja("txtNomPdc", 40, config.etiquetaNombreContacto);
    txtPrePdc = caja("txtPrePdc", 3, config.etiquetaPrefijoContacto);
    txtTelPdc = caja("txtTelPdc", 7, config.etiquetaTelefonoContacto);
    // The two descriptions are the screen's own: shown, never typed.
    for (QLineEdit* d : {txtNomVia, txtNombreProv}) {
        // Read-only stops typing but not setText, which still fills the descriptions. ClickFocus
        // keeps them out of the Tab chain, and so out of the way of Enter, while their text can
        // still be selected with the mouse.
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::ClickFocus);
    }
    // This replaces the general filter that caja has just set. A line edit does not own its
    // validator, so the box is made its parent to free it.
    for (QLineEdit* n : {txtNumero, txtCPost, txtTelPre, txtTelNum, txtPrePdc, txtTelPdc, txtProvin})
        n->setValidator(new FiltroTeclas(true, n));
    // Only these are compared by value in guardarCampos. The two phone numbers and the province
    // also accept digits only, but the phones are compared as text and the province is not bound
    // there at all.
    m_numeros = {txtNumero, txtCPost, txtTelPre, txtPrePdc};

    cmdAceptar = new QPushButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdEliminar = new QPushButton(this);
    cmdEliminar->setObjectName(QStringLiteral("cmdEliminar"));
    cmdCancelar = new QPushButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(this, cmdCancelar);
    for (QPushButton* b : {cmdAceptar, cmdEliminar, cmdCancelar})
        b->installEventFilter(this);

    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    // Widths are counted in capital W, a wide letter, plus 14 pixels: with a W of 11 pixels the 9
    // characters of txtNIF give 113.
    auto fijar = [ancho](QLineEdit* c, int caracteres) { c->setFixedWidth(ancho * caracteres + 14); };
    fijar(txtNIF, 9);
    fijar(txtSiglas, 2);
    fijar(txtNumero, 5);
    for (QLineEdit* c : {txtLetra, txtEscalera, txtPiso, txtProvin})
        fijar(c, 2);
    fijar(txtMano, 3);
    fijar(txtCPost, 5);
    fijar(txtTelPre, 3);
    fijar(txtPrePdc, 3);
    fijar(txtTelNum, 7);
    fijar(txtTelPdc, 7);
    fijar(txtMunici, 12);
    txtNomVia->setMinimumWidth(ancho * 8);
    txtNombreProv->setMinimumWidth(ancho * 10);
    txtViaPub->setMinimumWidth(ancho * 12);

    auto* lblNIF = etiqueta("lblNIF");
    auto* lblNombre = etiqueta("lblNombre");
    auto* lblSiglas = etiqueta("lblSiglas");
    auto* lblViaPub = etiqueta("lblViaPub");
    auto* lblNumero = etiqueta("lblNumero");
    auto* lblLetra = etiqueta("lblLetra");
    auto* lblEscalera = etiqueta("lblEscalera");
    auto* lblPiso = etiqueta("lblPiso");
    auto* lblMano = etiqueta("lblMano");
    auto* lblProvin = etiqueta("lblProvin");
    auto* lblNombreProvincia = etiqueta("lblNombreProvincia");
    auto* lblCPost = etiqueta("lblCPost");
    auto* lblMunici = etiqueta("lblMunici");
    auto* lblTelPre = etiqueta("lblTelPre");
    auto* lblTelNum = etiqueta("lblTelNum");
    auto* lblNombrePdc = etiqueta("lblNombrePdc");
    auto* lblPrefijoPdc = etiqueta("lblPrefijoPdc");
    auto* lblTelefonoPdc = etiqueta("lblTelefonoPdc");
    const std::pair<QLabel*, QLineEdit*> compania[] = {
        {lblNIF, txtNIF},         {lblNombre, txtNombre},       {lblSiglas, txtSiglas},
        {lblViaPub, txtViaPub},   {lblNumero, txtNumero},       {lblLetra, txtLetra},
        {lblEscalera, txtEscalera}, {lblPiso, txtPiso},         {lblMano, txtMano},
        {lblProvin, txtProvin},   {lblNombreProvincia, txtNombreProv}, {lblCPost, txtCPost},
        {lblMunici, txtMunici},   {lblTelPre, txtTelPre},       {lblTelNum, txtTelNum},
        {lblNombrePdc, txtNomPdc}, {lblPrefijoPdc, txtPrePdc},  {lblTelefonoPdc, txtTelPdc},
    };
    for (const auto& [l, c] : compania)
        l->setBuddy(c);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(lblTitDeclarante);
    cabecera->addStretch();
    cabecera->addWidget(labelAlta);

    auto* fila1 = new QHBoxLayout;
    fila1->addLayout(columna(lblNIF, txtNIF));
    fila1->addLayout(columna(lblNombre, txtNombre), 1);

    auto* via = new QHBoxLayout;
    via->setSpacing(2);
    via->addWidget(txtSiglas);
    via->addWidget(picSiglas);
    via->addWidget(txtNomVia, 1);
    auto* fila2 = new QHBoxLayout;
    fila2->addLayout(columna(lblSiglas, nullptr, via), 1);
    fila2->addLayout(columna(lblViaPub, txtViaPub), 1);
    for (const auto& [l, c] : {std::pair{lblNumero, txtNumero}, std::pair{lblLetra, txtLetra},
                               std::pair{lblEscalera, txtEscalera}, std::pair{lblPiso, txtPiso},
                               std::pair{lblMano, txtMano}})
        fila2->addLayout(columna(l, c));

    auto* provincia = new QHBoxLayout;
    provincia->setSpacing(2);
    provincia->addWidget(txtProvin);
    provincia->addWidget(picProvin);
    auto* fila3 = new QHBoxLayout;
    fila3->addLayout(columna(lblProvin, nullptr, provincia));
    fila3->addLayout(columna(lblNombreProvincia, txtNombreProv));
    fila3->addLayout(columna(lblCPost, txtCPost));
    fila3->addLayout(columna(lblMunici, txtMunici));
    fila3->addStretch();

    auto* fila5 = new QHBoxLayout;
    fila5->addLayout(columna(lblTelPre, txtTelPre));
    fila5->addLayout(columna(lblTelNum, txtTelNum));
    fila5->addStretch();

    auto* fila7 = new QHBoxLayout;
    fila7->addLayout(columna(lblNombrePdc, txtNomPdc), 1);
    fila7->addLayout(columna(lblPrefijoPdc, txtPrePdc));
    fila7->addLayout(columna(lblTelefonoPdc, txtTelPdc));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdEliminar);
    botones->addWidget(cmdCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(14, 10, 14, 12);
    todo->addLayout(cabecera);
    todo->addLayout(fila1);
    todo->addLayout(fila2);
    todo->addLayout(fila3);
    todo->addLayout(fila5);
    todo->addSpacing(8);
    todo->addWidget(lblTitDeclarante1);
    todo->addLayout(fila7);
    todo->addSpacing(8);
    todo->addLayout(botones);

    // Tab order as the boxes are listed.
    QWidget* orden[] = {txtNIF,    txtNombre, txtSiglas, picSiglas, txtViaPub, txtNumero, txtLetra,
                        txtEscalera, txtPiso, txtMano,   txtProvin, picProvin, txtCPost,  txtMunici,
                        txtTelPre, txtTelNum, txtNomPdc, txtPrePdc, txtTelPdc, cmdAceptar, cmdEliminar,
                        cmdCancelar};
    // setTabOrder puts the second widget right after the first, so the pairs are linked from front
    // to back. Enter follows the same chain, because the event filter moves on with
    // focusNextChild.
    for (std::size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    General::Conectar(picSiglas, &QToolButton::clicked, this, QStringLiteral("picSiglas_Click"),
                      [this] { AbrirLista(picSiglas); });
    General::Conectar(picProvin, &QToolButton::clicked, this, QStringLiteral("picProvin_Click"),
                      [this] { AbrirLista(picProvin); });
}

// Makes a box with its length limit, general key filter, event filter and, if given, its binding
// tag. The binding hangs on textEdited, which setText does not emit, so filling the boxes from the
// record does not write them back.
QLineEdit* FormularioPersona::caja(const char* nombre, int maximo, const char* etiqueta)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(QLatin1String(nombre));
    c->setMaxLength(maximo);
    if (etiqueta)
        ui::setTag(c, QLatin1String(etiqueta));
    c->setValidator(new FiltroTeclas(false, c));
    c->installEventFilter(this);
    // Pasted text is bound as typed text is.
    General::Conectar(c, &QLineEdit::textEdited, this, QStringLiteral("Form_KeyUp"), [this] { guardarCampos(); });
    return c;
}

// The record is looked up by its entity at each call and not kept in the screen. It must exist
// whenever this is called, since the result is dereferenced directly.
EntidadEnlazada& FormularioPersona::Registro() const
{
    return *General::EntidadDe(m_config.entidad);
}

// Must run after construction has finished: PonerTextos is virtual, and a call from the
// constructor would not reach the version of a derived screen. At the end both pickers are put in
// the state they have without the focus.
void FormularioPersona::Cargar()
{
    General::AplicarEstilo(this);
    PonerTextos();
    MostrarDatos();
    General::ImagenSelector(picSiglas, false);
    General::ImagenSelector(picProvin, false);
}

void FormularioPersona::PonerTextos()
{
    auto texto = [this](const char* nombre, int id) {
        // The constructor keeps many labels in local variables only, so they are found again by
        // object name. A name that matches no label is passed over without an error, so a renamed
        // label would just stay without its text.
        if (auto* l = findChild<QLabel*>(QLatin1String(nombre)))
            l->setText(Idioma::Texto(id));
    };
    setWindowTitle(Idioma::Texto(m_config.titulo));
    texto("lblTitDeclarante", m_config.titulo);
    texto("lblTitDeclarante1", 251);
    texto("lblNIF", 225);
    texto("lblNombre", 238);
    texto("lblNombrePdc", 238);
    texto("lblSiglas", 288);
    texto("lblViaPub", 237);
    texto("lblNumero", 241);
    texto("lblLetra", 218);
    texto("lblEscalera", 176);
    texto("lblPiso", 253);
    texto("lblMano", 221);
    texto("lblNombreProvincia", 257);
    texto("lblCPost", 114);
    texto("lblMunici", 224);
    texto("lblTelPre", 254);
    texto("lblPrefijoPdc", 254);
    texto("lblTelNum", 277);
    texto("lblTelefonoPdc", 277);
    texto("lblProvin", 113);
    cmdAceptar->setText(Idioma::Texto(105));
    cmdCancelar->setText(Idioma::Texto(111));
    cmdEliminar->setText(Idioma::Texto(165));
    // Boxes without a label of their own are named after what they show.
    txtNomVia->setAccessibleName(Idioma::Texto(288));
    picSiglas->setAccessibleName(Idioma::Texto(288));
    picSiglas->setToolTip(Idioma::Texto(288));
    picProvin->setAccessibleName(Idioma::Texto(257));
    picProvin->setToolTip(Idioma::Texto(257));
    // The contact person's boxes share their labels with the declarant's:
    // their names say whose they are.
    const QString contacto = Idioma::Texto(251) + QStringLiteral(": ");
    txtNomPdc->setAccessibleName(contacto + Idioma::Texto(238));
    txtPrePdc->setAccessibleName(contacto + Idioma::Texto(254));
    txtTelPdc->setAccessibleName(contacto + Idioma::Texto(277));
}

// Fills each box from the record, turning stored numbers into their written form. A 0 means "not
// filled in" and shows as an empty box. Reading and formatting share one error path, which adds
// the name of the screen.
void FormularioPersona::MostrarDatos()
{
    try {
        const EntidadEnlazada& r = Registro();
        auto texto = [&r](const QString& p) { return TextoDe(r.Valor(p)); };
        auto numero = [&r](const QString& p) { return EnteroDe(r.Valor(p)); };
        auto telefono = [&](const QString& p) {
            const QString t = texto(p);
            // A phone number is text, so both blanks and a lone "0" count as none. Other text is
            // shown as stored, without trimming.
            return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("0") ? QString() : t;
        };
        txtNIF->setText(texto(QStringLiteral("NIF")));
        txtNombre->setText(texto(QStringLiteral("nombre")));
        txtSiglas->setText(texto(QStringLiteral("Siglas")));
        txtViaPub->setText(texto(QStringLiteral("Domicilio")));
        txtLetra->setText(texto(QStringLiteral("Letra")));
        txtEscalera->setText(texto(QStringLiteral("Escal")));
        txtPiso->setText(texto(QStringLiteral("Piso")));
        txtMano->setText(texto(QStringLiteral("Mano")));
        txtMunici->setText(texto(QStringLiteral("Municipio")));
        txtNomPdc->setText(texto(QLatin1String(m_config.propiedadNombreContacto)));
        // The description is looked up from the box and not from the record, so txtSiglas has to
        // be filled first. The province name below depends on txtProvin in the same way.
        txtNomVia->setText(cGeneral::instancia().ObtenerVia(txtSiglas->text()));
        const std::int32_t n = numero(QStringLiteral("Numero"));
        txtNumero->setText(n ? QString::number(n) : QString());
        const std::int32_t provincia = numero(QStringLiteral("CodProvin"));
        if (provincia > 0) {
            txtProvin->setText(ConCeros(provincia, 2));
            txtNombreProv->setText(cGeneral::instancia().ObtenerProvincia(txtProvin->text()));
        } else {
            txtProvin->clear();
            txtNombreProv->clear();
        }
        const std::int32_t cpost = numero(QStringLiteral("CPost"));
        // Leading zeros are lost in the stored number and put back here: 8018 shows as "08018".
        txtCPost->setText(cpost ? ConCeros(cpost, 5) : QString());
        const std::int32_t prefijo = numero(QStringLiteral("Prefijo"));
        // With three digits a prefix of 93 shows as "093"; with one digit no zeros are added and
        // it shows as "93".
        const int digitos = m_config.prefijoTresDigitos ? 3 : 1;
        txtTelPre->setText(prefijo ? ConCeros(prefijo, digitos) : QString());
        const std::int32_t prefijoContacto = numero(QLatin1String(m_config.propiedadPrefijoContacto));
        txtPrePdc->setText(prefijoContacto ? ConCeros(prefijoContacto, digitos) : QString());
        txtTelNum->setText(telefono(QStringLiteral("Telefono")));
        txtTelPdc->setText(telefono(QLatin1String(m_config.propiedadTelefonoContacto)));
    } catch (const automation::Error& e) {
        // The number and source of the error are kept and only the description grows, so a caller
        // can still tell errors apart by number.
        throw automation::Error(e.number(), e.source(),
                                objectName() + QStringLiteral(".MostrarDatos\r\n") + e.description());
    }
}

void FormularioPersona::guardarCampos()
{
    // The field binding, with number boxes compared by value: a postal code
    // shown as "08018" is the stored 8018, not a change.
    for (QLineEdit* c : findChildren<QLineEdit*>()) {
        // Each call goes through all the tagged boxes, not just the one being typed in. Boxes
        // without a tag, which are the two codes and their descriptions, drop out here.
        const QString etiqueta = ui::tag(c).toUpper();
        if (etiqueta.isEmpty() || !c->objectName().startsWith(QLatin1String("txt")))
            continue;
        // The value returned by the assignment is the one compared below, so assigning comes
        // before marking.
        const Variant anterior = General::AsignarCampo(m_config.entidad, etiqueta, c->text().toUpper());
        QString nuevo = c->text();
        // The box text is reduced to its plain number: "08018" becomes "8018", while an empty box
        // and "000" both become empty text. Thus adding or removing leading zeros does not mark
        // the record as changed.
        if (m_numeros.contains(c))
            nuevo = nuevo.toLongLong() == 0 ? QString() : QString::number(nuevo.toLongLong());
        General::MarcarModificado(nuevo, anterior, m_config.entidad);
    }
}

void FormularioPersona::RecuperarFoco(QWidget* control)
{
    // The window is activated first, because a widget in an inactive window receives the keyboard
    // only once that window becomes active. The control must not be null.
    window()->activateWindow();
    control->setFocus();
}

void FormularioPersona::RecuperarFocoEnFalta(const Variant& faltas, QWidget* control)
{
    // (group, code) of the declarant's and the presenter's faults and the box
    // that holds what each names.
    static constexpr General::CajaDeFalta cajas[] = {
        {1, 0, "txtNIF"},     {1, 45, "txtNIF"},    {9, 8, "txtNIF"},  {2, 1, "txtNombre"},
        {3, 2, "txtSiglas"},  {4, 3, "txtViaPub"},  {5, 4, "txtProvin"}, {6, 5, "txtCPost"},
        {7, 6, "txtCPost"},   {8, 7, "txtMunici"},
    };
    // The fallback box takes the focus first; a fault found in the table then moves it on. A first
    // fault of (5, 4), for example, leads to txtProvin, while a pair not listed leaves the focus
    // on the fallback.
    RecuperarFoco(control);
    General::EnfocarPrimeraFalta(this, faltas, cajas);
}

// Opens the list for the province or the street type below the picker and then settles the focus.
// It counts on AbrirListaSeleccion returning only when the list is done, because SelValorLista
// leaves its result in m_siguiente in the meantime.
void FormularioPersona::AbrirLista(QToolButton* picker)
{
    const bool provincias = picker == picProvin;
    const QString etiqueta = provincias ? QStringLiteral("PROVI") : QStringLiteral("Siglas");
    // While this is set, a code box that loses the focus is not checked. Otherwise opening the
    // list would look up a code that the user is about to replace.
    m_abriendoLista = true;
    // Cleared so that the target of an earlier choice cannot be mistaken for a choice made this
    // time.
    m_siguiente = nullptr;
    General::AbrirListaSeleccion(this,
                                 {etiqueta, QString(), std::int16_t(provincias ? 1400 : 2000), 250,
                                  std::int16_t(provincias ? 1500 : 1050),
                                  provincias ? txtProvin->text() : txtSiglas->text()},
                                 picker->mapToGlobal(QPoint(0, ui::twipsToPixels(950))));
    // Reset before the focus moves, so that leaving the code box is checked again from here on.
    // After a choice, box and record already agree and that check finds nothing to do.
    m_abriendoLista = false;
    // The choice moves on once the screen is active again; Esc stays.
    if (m_siguiente)
        m_siguiente->setFocus();
    else
        (provincias ? txtProvin : txtSiglas)->setFocus();
}

// Takes over the selected row, with the tag of the list telling which code it is. With no row
// selected nothing happens and the list stays open. Choosing the code already stored leaves the
// record unmarked but still closes the list and moves on.
void FormularioPersona::SelValorLista(ui::ListView* lsvLista)
{
    General::Protegido(objectName(), QStringLiteral("SelValorLista"), [&] {
        auto* elegido = lsvLista->selectedItem();
        const QString etiqueta = ui::tag(lsvLista).toUpper();
        EntidadEnlazada& r = Registro();
        if (elegido && etiqueta == QLatin1String("PROVI")) {
            // The row key has one character in front of the code, which mid(1) drops. A remaining
            // "08" is stored as the number 8 and shown as "08" again.
            const QString codigo = ui::ListView::key(elegido).mid(1);
            if (codigo.toInt() != EnteroDe(r.Valor(QStringLiteral("CodProvin")))) {
                r.Asignar(QStringLiteral("CodProvin"), Variant(codigo.toInt()));
                txtNombreProv->setText(elegido->text(0).toUpper());
                txtProvin->setText(ConCeros(codigo.toInt(), 2));
                r.MarcarModificado();
            }
            // By now everything needed from the selected row has been read; elegido must not be
            // used once the list is unloaded.
            frmContenedorLista_347::Descargar();
            // This also tells AbrirLista that a choice was made; left null, it sends the focus
            // back to the code box.
            m_siguiente = txtCPost;
            txtCPost->setFocus();
        } else if (elegido && etiqueta == QLatin1String("SIGLAS")) {
            // Street type codes are text, so they are compared and stored without conversion to a
            // number.
            const QString codigo = ui::ListView::key(elegido).mid(1);
            if (codigo != TextoDe(r.Valor(QStringLiteral("Siglas")))) {
                r.Asignar(QStringLiteral("Siglas"), Variant(codigo));
                txtSiglas->setText(codigo);
                txtNomVia->setText(elegido->text(0).toUpper());
                r.MarcarModificado();
            }
            frmContenedorLista_347::Descargar();
            m_siguiente = txtViaPub;
            txtViaPub->setFocus();
        }
    });
}

// Checks a typed street type when its box is left. The list serves as the lookup table: a code
// with a description is accepted, while an unknown code or an empty box gets the earlier code
// back. An unchanged code skips the lookup.
void FormularioPersona::salirSiglas()
{
    EntidadEnlazada& r = Registro();
    const QString anterior = TextoDe(r.Valor(QStringLiteral("Siglas")));
    if (txtSiglas->text() != anterior) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("Siglas"));
        const QString descripcion = txtSiglas->text().isEmpty() ? QString() : lista->ListValue(txtSiglas->text());
        // The list was loaded only for this lookup and is unloaded again before the result is
        // used.
        frmContenedorLista_347::Descargar();
        if (!descripcion.isEmpty()) {
            r.MarcarModificado();
            txtNomVia->setText(descripcion);
        } else {
            txtSiglas->setText(anterior);
        }
        // Runs in both cases: it stores the accepted code or writes the restored one back. The
        // focus then goes to txtViaPub even after a refused code.
        r.Asignar(QStringLiteral("Siglas"), Variant(txtSiglas->text()));
        txtViaPub->setFocus();
    }
    General::ImagenSelector(picSiglas, false);
}

// Does for the province what salirSiglas does for the street type, but compares by number, so "08"
// equals a stored 8. With 8 stored, clearing the box reads as 0, finds no name and brings "08"
// back.
void FormularioPersona::salirProvincia()
{
    EntidadEnlazada& r = Registro();
    // A single digit is padded before the lookup, so "8" is searched in the list as "08".
    if (txtProvin->text().size() == 1)
        txtProvin->setText(QLatin1Char('0') + txtProvin->text());
    const std::int32_t anterior = EnteroDe(r.Valor(QStringLiteral("CodProvin")));
    if (txtProvin->text().toInt() != anterior) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("PROVI"));
        const QString nombre = txtProvin->text().isEmpty() ? QString() : lista->ListValue(txtProvin->text());
        frmContenedorLista_347::Descargar();
        if (!nombre.isEmpty()) {
            r.MarcarModificado();
            txtNombreProv->setText(nombre);
        } else {
            // With no earlier province there is nothing to restore: the box is emptied and the
            // assignment below stores 0, since empty text converts to 0.
            txtProvin->setText(anterior > 0 ? ConCeros(anterior, 2) : QString());
        }
        r.Asignar(QStringLiteral("CodProvin"), Variant(txtProvin->text().toInt()));
        txtCPost->setFocus();
    }
    General::ImagenSelector(picProvin, false);
}

// Sees the events of the boxes, pickers and buttons before they do. Only a handled Enter is
// swallowed; the other cases do their work and let the event go on to its widget.
bool FormularioPersona::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The Enter key of the number pad carries KeypadModifier, so that one is masked out. With
        // Shift, Ctrl or Alt held, Enter is left to the widget.
        if (!esEnter(tecla) || (tecla->modifiers() & ~Qt::KeypadModifier))
            break;
        General::Protegido(objectName(), QStringLiteral("Form_KeyPress"), [&] {
            if (objeto == picSiglas || objeto == picProvin) {
                AbrirLista(static_cast<QToolButton*>(objeto));
            } else if (objeto == txtSiglas || objeto == txtProvin) {
                QToolButton* picker = objeto == txtSiglas ? picSiglas : picProvin;
                // The picker changes back and pending events are processed before the list opens,
                // so the new state can be drawn first.
                General::ImagenSelector(picker, false);
                QCoreApplication::processEvents();
                AbrirLista(picker);
            } else if (qobject_cast<QPushButton*>(objeto)) {
                static_cast<QPushButton*>(objeto)->click();
            } else {
                // Enter moves on like Tab.
                focusNextChild();
            }
        });
        // Swallowed, so that the widget does not act on the same Enter a second time after the
        // focus has moved or a button has been clicked.
        return true;
    }
    case QEvent::KeyRelease:
        General::Protegido(objectName(), QStringLiteral("Form_KeyUp"), [this] { guardarCampos(); });
        break;
    case QEvent::FocusIn: {
        auto* caja = qobject_cast<QLineEdit*>(objeto);
        if (caja && caja != txtNomVia) {
            // Selecting is put off until the current event is over, because the mouse press that
            // brings the focus would then place the cursor and undo the selection. With the box as
            // context, the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, caja, [caja] { General::SeleccionarTexto(caja); });
        }
        // The picker is marked while either it or its code box has the focus, so moving from one
        // to the other marks it again.
        if (objeto == txtSiglas || objeto == picSiglas)
            General::ImagenSelector(picSiglas, true);
        if (objeto == txtProvin || objeto == picProvin)
            General::ImagenSelector(picProvin, true);
        break;
    }
    case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // A window opening over the screen (the pick list) is no leaving.
        const bool dejado = razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && !m_abriendoLista;
        // Leaving a picker only takes its mark away. Leaving a code box runs the check, which
        // removes the mark itself at its end.
        if (objeto == picSiglas)
            General::ImagenSelector(picSiglas, false);
        else if (objeto == picProvin)
            General::ImagenSelector(picProvin, false);
        else if (objeto == txtSiglas && dejado)
            General::Protegido(objectName(), QStringLiteral("txtSiglas_LostFocus"), [this] { salirSiglas(); });
        else if (objeto == txtProvin && dejado)
            General::Protegido(objectName(), QStringLiteral("txtProvin_LostFocus"), [this] { salirProvincia(); });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FormularioPersona::closeEvent(QCloseEvent* evento)
{
    // Closed from outside (Ctrl+Q, the main window's close box or Salir;
    // the screen's own commands unload it without a close): a changed record
    // is dropped only when the user says so, asked as Cancelar asks. The box
    // being typed in hands its value over first, as leaving it would.
    const QPointer<QWidget> caja = focusWidget();
    if (caja && caja->hasFocus())
        caja->clearFocus();
    // Starts as false, so anything that ends the guarded step early keeps the screen open.
    bool cerrar = false;
    General::Protegido(objectName(), QStringLiteral("Form_QueryUnload"), [this, &cerrar] {
        // A reference to the record's own flag, not a copy: clearing it below clears it for the
        // record.
        bool& modificado = m_config.modificado();
        const QString pregunta = Idioma::Texto(m_config.preguntaSalida);
        // An unchanged record closes without a question. For a changed one only the answer 1 goes
        // on; any other keeps both the screen and the flag.
        if (modificado && General::Confirmar(pregunta, Idioma::Texto(194)) != 1)
            return;
        modificado = false;
        cerrar = true;
    });
    if (!cerrar) {
        evento->ignore();
        // The user returns to the box that had the focus, or to txtNIF if there was none or it no
        // longer exists.
        RecuperarFoco(caja ? caja.data() : txtNIF);
        return;
    }
    QWidget::closeEvent(evento);
}

void FormularioPersona::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // While a working screen is open only the help stays usable.
    General::DeshabilitarMenus();
    // Only a screen where no widget has been given the focus starts at txtNIF; shown again, it
    // keeps its place.
    if (!focusWidget())
        txtNIF->setFocus();
}

} // namespace ulmora::declarantes
