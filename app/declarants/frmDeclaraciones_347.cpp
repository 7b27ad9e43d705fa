/*
 * Shows the current declarant's declarations and runs the commands on them: create, open, copy,
 * delete, print, draft and send. Modo in cListaDeclaraciones picks the face: 1 is the list with
 * its buttons, 0 and 2 are the year box for a new declaration or a copy, and HabilitarBotones puts
 * that face on screen. Selecting a row makes PasarSeleccion copy its year, currency and counts to
 * the shared objects that later screens read. Creating, opening and copying end in IrADeclarados.
 * When a record turns out to be gone from storage, QuitarDesaparecida reloads the list.
 */
#include "declarants/frmDeclaraciones_347.h"

#include "data/Ejercicios.h"
#include "declarants/FiltroTeclas.h"
#include "declarants/VentanaTrabajo.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/CursorOcupado.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEnlace.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/Menus.h"
#include "kit/Pantallas.h"
#include "kit/cGeneral.h"
#include "kit/frmBarraDeProgreso_347.h"
#include "kit/frmMsgBox_347.h"
#include "state/AvisoPdf.h"
#include "state/DatosPersona.h"
#include "state/EnvioWeb.h"
#include "state/Imprimir.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"
#include "state/cSelFichero.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace ulmora {

using automation::Variant;
using ui::twipsRect;
using ui::twipsToPixels;

namespace {

constexpr NombrePantalla pantallaDeclarados = NombrePantalla::frmDeclarados_347;
constexpr NombrePantalla pantallaImprimir = NombrePantalla::frmImprimirGrabar_347;
constexpr NombrePantalla pantallaSelFichero = NombrePantalla::frmSelFichero_347;

// Column widths in twips: key (hidden), currency icon, year, parties, leases,
// currency code (hidden).
constexpr int anchos[] = {0, 250, 1760, 1760, 1760, 0};
constexpr int columnaEjercicio = 2;
constexpr int izquierdaLista = 60;
constexpr int arribaTitulos = 300;
constexpr int altoTitulos = 300;
constexpr int arribaLista = arribaTitulos + altoTitulos;
constexpr int altoLista = 3600;
constexpr int arribaFraLista = 1740;
// In twips: the titles start at 300 and are 300 high, so the list starts at 600; with its 3600 and
// a margin of 120 the frame is 4320 high.
constexpr int altoFraLista = arribaLista + altoLista + 120;

QPushButton* boton(QWidget* padre, const char* nombre)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

QLabel* etiqueta(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

ui::Shape* forma(QWidget* padre, const char* nombre)
{
    auto* s = new ui::Shape(padre);
    s->setObjectName(QLatin1String(nombre));
    return s;
}

// The print and send run takes its declarants as a list, so a single key is wrapped in an array
// with bounds 0 to 0: key 7 gives one element holding 7.
Variant listaDeUno(std::int32_t clave)
{
    Variant lista = Variant::array(0, 0);
    lista.at(lista.lbound()) = clave;
    return lista;
}

} // namespace

frmDeclaraciones_347::frmDeclaraciones_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDeclaraciones_347"));
    setFixedSize(twipsToPixels(9840), twipsToPixels(7320));

    shpMarco1_2 = forma(this, "shpMarco1_2");
    shpMarco1_2->setGeometry(twipsRect(120, 1620, 9600, 5040));
    lblTitDeclarante = etiqueta(this, "lblTitDeclarante");
    lblTitDeclarante->setGeometry(twipsRect(240, 120, 6000, 300));
    lblTitDeclaraciones = etiqueta(this, "lblTitDeclaraciones");
    lblTitDeclaraciones->setGeometry(twipsRect(240, 1260, 6000, 300));
    for (QLabel* t : {lblTitDeclarante, lblTitDeclaraciones}) {
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
    }
    lblNIF = etiqueta(this, "lblNIF");
    lblNIF->setGeometry(twipsRect(240, 480, 1560, 255));
    txtNIF = new QLineEdit(this);
    txtNIF->setObjectName(QStringLiteral("txtNIF"));
    txtNIF->setGeometry(twipsRect(240, 735, 1560, 330));
    txtNIF->setProperty("Tag", QStringLiteral("NIF"));
    txtNIF->setMaxLength(9);
    lblNombre = etiqueta(this, "lblNombre");
    lblNombre->setGeometry(twipsRect(1920, 480, 4600, 255));
    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setGeometry(twipsRect(1920, 735, 4600, 330));
    txtNombre->setProperty("Tag", QStringLiteral("NOMBRE"));
    txtNombre->setMaxLength(40);
    for (QLineEdit* c : {txtNIF, txtNombre}) {
        c->setReadOnly(true);
        // Click focus keeps the two read-only boxes out of the Tab chain while their text can
        // still be selected and copied with the mouse.
        c->setFocusPolicy(Qt::ClickFocus);
    }
    lblNIF->setBuddy(txtNIF);
    lblNombre->setBuddy(txtNombre);
    cmdDeclarante = boton(this, "cmdDeclarante");
    cmdDeclarante->setGeometry(twipsRect(6720, 700, 2880, 400));

    fraLista = new QFrame(this);
    fraLista->setObjectName(QStringLiteral("fraLista"));
    lblLista = etiqueta(fraLista, "lblLista");
    lblLista->setGeometry(twipsRect(izquierdaLista, 0, 3000, 255));
    shpMarco1_3 = forma(fraLista, "shpMarco1_3");
    shpEjercicio = forma(fraLista, "shpEjercicio");
    shpDeclarados = forma(fraLista, "shpDeclarados");
    shpArrendamientos = forma(fraLista, "shpArrendamientos");
    lblEjercicio = etiqueta(fraLista, "lblEjercicio");
    lblDeclarados = etiqueta(fraLista, "lblDeclarados");
    lblArrendamientos = etiqueta(fraLista, "lblArrendamientos");
    lsvDeclaraciones = new ui::ListView(fraLista);
    lsvDeclaraciones->setObjectName(QStringLiteral("lsvDeclaraciones"));
    // Arrow keys and a screen reader keep to the year, never the hidden key.
    lsvDeclaraciones->setFocusColumn(columnaEjercicio);
    lsvDeclaraciones->setHeaderHidden(true);
    lsvDeclaraciones->setRootIsDecorated(false);
    lsvDeclaraciones->setIndentation(0);
    lsvDeclaraciones->setAllColumnsShowFocus(true);
    lsvDeclaraciones->setSelectionMode(QAbstractItemView::SingleSelection);
    lsvDeclaraciones->setIconSize(QSize(16, 16));
    lsvDeclaraciones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lsvDeclaraciones->installEventFilter(this);

    const struct
    {
        // Points to the member itself, so that the loop below can store each new button in its own
        // field.
        QPushButton** b;
        const char* nombre;
    } acciones[] = {
        {&cmdCrear, "cmdCrear"},       {&cmdAbrirD, "cmdAbrirD"},
        {&cmdBorrarD, "cmdBorrarD"},   {&cmdCopiar, "cmdCopiar"},
        {&cmdImprimir, "cmdImprimir"}, {&cmdImpBorradorDeclarados, "cmdImpBorradorDeclarados"},
        {&cmdImpBorradorArrendamientos, "cmdImpBorradorArrendamientos"},
        {&cmdTTSin, "cmdTTSin"},       {&cmdTTCon, "cmdTTCon"},
    };
    int arriba = 1800;
    for (const auto& a : acciones) {
        *a.b = boton(this, a.nombre);
        (*a.b)->setGeometry(twipsRect(6720, arriba, 2880, 400));
        // The table's order is the order on screen. Tops run 1800, 2270, 2740 and so on to 5560
        // for the ninth button, so another entry also needs room inside shpMarco1_2, which ends at
        // 6660.
        arriba += 470;
    }
    cmdCerrar = boton(this, "cmdCerrar");
    cmdCerrar->setGeometry(twipsRect(8100, 6780, 1500, 420));

    frmNue = new QFrame(this);
    frmNue->setObjectName(QStringLiteral("frmNue"));
    frmNue->setFrameShape(QFrame::Box);
    frmNue->resize(twipsToPixels(4200), twipsToPixels(2160));
    lblTitNueDec = etiqueta(frmNue, "lblTitNueDec");
    lblTitNueDec->setGeometry(twipsRect(120, 120, 3960, 300));
    QFont negrita = lblTitNueDec->font();
    negrita.setBold(true);
    lblTitNueDec->setFont(negrita);
    lblNueEje = etiqueta(frmNue, "lblNueEje");
    lblNueEje->setGeometry(twipsRect(240, 600, 2400, 255));
    txtNueEje = new QLineEdit(frmNue);
    txtNueEje->setObjectName(QStringLiteral("txtNueEje"));
    txtNueEje->setProperty("Tag", QStringLiteral("EJERCICIO"));
    txtNueEje->setGeometry(twipsRect(240, 870, 1200, 330));
    txtNueEje->setMaxLength(4);
    txtNueEje->setValidator(new declarantes::FiltroTeclas(true, txtNueEje));
    txtNueEje->installEventFilter(this);
    lblNueEje->setBuddy(txtNueEje);
    cmdAceptar = boton(frmNue, "cmdAceptar");
    cmdAceptar->setGeometry(twipsRect(480, 1560, 1560, 420));
    cmdCancelar = boton(frmNue, "cmdCancelar");
    // The two buttons belong to different faces: cmdCancelar sits in frmNue, and cmdCerrar is
    // hidden while frmNue is shown.
    General::RegistrarBotonCancelar(this, {cmdCancelar, cmdCerrar});
    cmdCancelar->setGeometry(twipsRect(2160, 1560, 1560, 420));
    frmNue->hide();

    // Enter on a focused button presses it, as Space does.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->installEventFilter(this);
    // Both faces share one chain. Qt passes over hidden widgets when tabbing, so each face gets
    // its own part of it in this order.
    QWidget* orden[] = {lsvDeclaraciones, cmdCrear, cmdAbrirD, cmdBorrarD, cmdCopiar, cmdImprimir,
                        cmdImpBorradorDeclarados, cmdImpBorradorArrendamientos, cmdTTSin, cmdTTCon,
                        cmdDeclarante, cmdCerrar, txtNueEje, cmdAceptar, cmdCancelar};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // The inner lambda drops the bool that clicked carries, so the handlers can be plain functions
    // without arguments. The name goes to Conectar to identify the handler.
    auto conectar = [this](QPushButton* b, const char* manejador, std::function<void()> f) {
        General::Conectar(b, &QPushButton::clicked, this, QLatin1String(manejador), [f] { f(); });
    };
    conectar(cmdCerrar, "cmdCerrar_Click", [this] { EjecutarAccion(1); });
    conectar(cmdDeclarante, "cmdDeclarante_Click", [this] { EjecutarAccion(2); });
    // Action 3 does its work according to Modo, so Modo is set to 1 here to mean opening.
    // cmdAceptar runs the same action but keeps the 0 or 2 that EntrarNueva left, and so creates
    // or copies.
    conectar(cmdAbrirD, "cmdAbrirD_Click", [this] {
        cListaDeclaraciones::instancia().Modo = 1;
        EjecutarAccion(3);
    });
    conectar(cmdAceptar, "cmdAceptar_Click", [this] { EjecutarAccion(3); });
    conectar(cmdCrear, "cmdCrear_Click", [this] { EntrarNueva(0); });
    conectar(cmdCopiar, "cmdCopiar_Click", [this] { EntrarNueva(2); });
    conectar(cmdCancelar, "cmdCancelar_Click", [this] { CancelarNueva(); });
    conectar(cmdBorrarD, "cmdBorrarD_Click", [this] { BorrarDeclaracion(); });
    conectar(cmdImprimir, "cmdImprimir_Click", [this] { EjecutarAccion(7); });
    conectar(cmdImpBorradorDeclarados, "cmdImpBorradorDeclarados_Click", [this] { Borrador(true); });
    conectar(cmdImpBorradorArrendamientos, "cmdImpBorradorArrendamientos_Click", [this] { Borrador(false); });
    conectar(cmdTTSin, "cmdTTSin_Click", [this] { EnviarSinCertificado(); });
    conectar(cmdTTCon, "cmdTTCon_Click", [this] { EnviarConCertificado(); });
    // Runs when the user changes the selection. While the list is being refilled its signals are
    // blocked, so the filling code calls PasarSeleccion itself.
    General::Conectar(lsvDeclaraciones, &QTreeWidget::itemSelectionChanged, this,
                      QStringLiteral("lsvDeclaraciones_Click"), [this] {
                          PasarSeleccion();
                          HabilitarBotones();
                      });
    General::Conectar(lsvDeclaraciones, &QTreeWidget::itemDoubleClicked, this,
                      QStringLiteral("lsvDeclaraciones_DblClick"), [this] {
                          if (cmdAbrirD->isEnabled() && cmdAbrirD->isVisible())
                              cmdAbrirD->click();
                      });
    // The year box is bound only while the new-declaration face is shown:
    // the list's selection owns the year on the list face.
    General::Conectar(txtNueEje, &QLineEdit::textChanged, this, QStringLiteral("Form_KeyUp"), [this] {
        // Text set while the face is still hidden is ignored here. EntrarNueva and
        // RetomarCaraNueva fill the box at such a moment, which is why they also set Ejercicio
        // themselves.
        if (!frmNue->isVisible())
            return;
        const Variant anterior = General::AsignarCampo(General::EntidadDeclaracion, QStringLiteral("EJERCICIO"),
                                                       txtNueEje->text());
        General::MarcarModificado(txtNueEje->text(), anterior, General::EntidadDeclaracion);
    });

    // The order matters. Columns must exist before rows are added; filling the list selects a row
    // and overwrites Ejercicio, so RetomarCaraNueva has to come later to put the box's year back;
    // HabilitarBotones goes last because it reads both the selection and Modo.
    General::Protegido(objectName(), QStringLiteral("Form_Load"), [this] {
        General::DeshabilitarMenus();
        General::AplicarEstilo(this);
        InicializarLista();
        RellenarListaDeclaraciones();
        AnadirCaptions();
        txtNIF->setText(cDeclarante::instancia().NIF);
        txtNombre->setText(cDeclarante::instancia().nombre);
        RetomarCaraNueva();
        HabilitarBotones();
    });
}

// Sets the fixed captions only. The three titles over the list are set in InicializarLista,
// because FijarAnchura measures their text.
void frmDeclaraciones_347::AnadirCaptions()
{
    setWindowTitle(Idioma::Texto(127));
    lblTitDeclarante->setText(Idioma::Texto(122));
    lblNIF->setText(Idioma::Texto(225));
    lblNombre->setText(Idioma::Texto(238));
    cmdDeclarante->setText(Idioma::Texto(138));
    lblTitDeclaraciones->setText(Idioma::Texto(127));
    lblLista->setText(Idioma::Texto(219));
    lblTitNueDec->setText(Idioma::Texto(239));
    lblNueEje->setText(Idioma::Texto(139));
    cmdAceptar->setText(Idioma::Texto(105));
    cmdCancelar->setText(Idioma::Texto(111));
    cmdCrear->setText(Idioma::Texto(118));
    cmdAbrirD->setText(Idioma::Texto(136));
    cmdBorrarD->setText(Idioma::Texto(165));
    cmdCopiar->setText(Idioma::Texto(289));
    cmdImprimir->setText(Idioma::Texto(208));
    cmdImpBorradorDeclarados->setText(Idioma::Texto(320));
    cmdImpBorradorArrendamientos->setText(Idioma::Texto(321));
    cmdTTSin->setText(Idioma::Texto(276));
    cmdTTCon->setText(Idioma::Texto(275));
    cmdCerrar->setText(Idioma::Texto(112));
    lsvDeclaraciones->setAccessibleName(Idioma::Texto(219));
}

void frmDeclaraciones_347::InicializarLista()
{
    try {
        lsvDeclaraciones->clear();
        lsvDeclaraciones->setColumnCount(6);
        lsvDeclaraciones->setHeaderLabels(
            {QString(), QString(), Idioma::Texto(239), Idioma::Texto(128), Idioma::Texto(301), Idioma::Texto(223)});
        // The year column's heading reads as the caption of the button above
        // it; a screen reader names the column after what it holds.
        lsvDeclaraciones->headerItem()->setData(2, Qt::AccessibleTextRole, Idioma::Texto(139));
        // A width of 0 in anchos marks a hidden column: the key in column 0 and the currency code
        // in column 5 stay readable through text() without being seen.
        for (int c = 0; c < 6; ++c) {
            lsvDeclaraciones->setColumnWidth(c, twipsToPixels(anchos[c]));
            lsvDeclaraciones->setColumnHidden(c, anchos[c] == 0);
        }
        lblEjercicio->setText(QLatin1Char(' ') + Idioma::Texto(139));
        lblDeclarados->setText(QLatin1Char(' ') + Idioma::Texto(229));
        lblArrendamientos->setText(QLatin1Char(' ') + Idioma::Texto(227));
        FijarAnchura(false);
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmDeclaraciones_347.InicializarLista"));
    }
}

// Lays out the list, its titles and their boxes from the current rows, titles and fonts. The
// argument says whether to leave room for a scroll bar: the filling code passes true from ten rows
// up. It is kept in m_ancha so that showEvent can repeat the layout with the same choice.
void frmDeclaraciones_347::FijarAnchura(bool ancha)
{
    m_ancha = ancha;
    const std::pair<QLabel*, ui::Shape*> titulos[] = {
        {lblEjercicio, shpEjercicio}, {lblDeclarados, shpDeclarados}, {lblArrendamientos, shpArrendamientos}};
    constexpr int primeraConTitulo = 2;
    // A column is as wide as its design width, its title (the Basque ones
    // are longer) and its widest value need, whichever is most: nothing is
    // cut off and the titles stay over their columns.
    int anchoColumnas = 0;
    for (int c = 0; c < int(std::size(anchos)); ++c) {
        if (anchos[c] == 0)
            continue;
        int ancho = twipsToPixels(anchos[c]);
        // Titles start at column 2, so column 3 takes titulos[1], which is lblDeclarados. The icon
        // column has no title and skips this step.
        if (c >= primeraConTitulo && c < primeraConTitulo + int(std::size(titulos))) {
            const QLabel* titulo = titulos[c - primeraConTitulo].first;
            ancho = std::max(ancho, titulo->fontMetrics().horizontalAdvance(titulo->text()) + twipsToPixels(90));
        }
        for (int fila = 0; fila < lsvDeclaraciones->topLevelItemCount(); ++fila)
            ancho = std::max(ancho, lsvDeclaraciones->sizeHintForIndex(lsvDeclaraciones->model()->index(fila, c)).width());
        lsvDeclaraciones->setColumnWidth(c, ancho);
        anchoColumnas += ancho;
    }
    // Ten or more rows leave room for the vertical scroll bar.
    const int barra = ancha ? std::max(twipsToPixels(230),
                                       lsvDeclaraciones->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                                             lsvDeclaraciones))
                            : 0;
    // The frame is drawn on both sides, so it counts twice in the width; without it the columns
    // would not fit the visible area, and the horizontal scroll bar is switched off.
    const int borde = lsvDeclaraciones->frameWidth();
    const QRect lista(twipsToPixels(izquierdaLista), twipsToPixels(arribaLista), anchoColumnas + 2 * borde + barra,
                      twipsToPixels(altoLista));
    lsvDeclaraciones->setGeometry(lista);
    shpMarco1_3->setGeometry(lista.adjusted(-twipsToPixels(25), -twipsToPixels(15), twipsToPixels(25), twipsToPixels(15)));

    // The titles serve as the list's column headers: each stands over its
    // column, the last one reaching the list's end.
    int izquierda = lista.x() + borde + lsvDeclaraciones->columnWidth(1);
    for (int i = 0; i < int(std::size(titulos)); ++i) {
        const auto [titulo, caja] = titulos[i];
        const int columna = primeraConTitulo + i;
        const bool ultima = i + 1 == int(std::size(titulos));
        // QRect::right() is x + width - 1, hence the + 1. A list at x 10 and 200 wide has right()
        // 209, so a last title starting at 150 gets a width of 60 and ends level with the list.
        // This also covers the space kept for the scroll bar.
        const int ancho = ultima ? lista.right() + 1 - izquierda : lsvDeclaraciones->columnWidth(columna);
        titulo->setGeometry(izquierda, twipsToPixels(arribaTitulos), ancho, twipsToPixels(altoTitulos));
        caja->setGeometry(titulo->geometry());
        izquierda += lsvDeclaraciones->columnWidth(columna);
    }
    // The boxes share the geometry of their titles, so they are sent behind them; otherwise they
    // could be painted over the text and the list.
    for (ui::Shape* s : {shpEjercicio, shpDeclarados, shpArrendamientos, shpMarco1_3})
        s->lower();
    fraLista->setGeometry(twipsToPixels(240), twipsToPixels(arribaFraLista),
                          shpMarco1_3->width() + twipsToPixels(100), twipsToPixels(altoFraLista));
    shpMarco1_2->lower();
}

// Reads the declarations again and rebuilds the rows, then selects one and passes it on. It does
// not touch the buttons, so a caller must follow it with HabilitarBotones.
void frmDeclaraciones_347::RellenarListaDeclaraciones()
{
    try {
        auto& l = cListaDeclaraciones::instancia();
        l.RellenarDeclaraciones();
        // Clearing and selecting would otherwise fire the selection handler in the middle of the
        // rebuild. PasarSeleccion is called once at the end instead.
        const QSignalBlocker bloqueo(lsvDeclaraciones);
        lsvDeclaraciones->clear();
        const Variant& b = l.BufferDeclaraciones;
        // Without an array there are no declarations: the list stays empty, nothing is selected
        // and the shared values keep what they had.
        if (!b.isArray()) {
            FijarAnchura(false);
            return;
        }
        const QIcon euros(ui::smallImages().image(6));
        const QIcon pesetas(ui::smallImages().image(7));
        // The buffer is indexed by column and then by row, and its rows count from 1.
        for (int fila = 1; fila <= b.ubound(2); ++fila) {
            auto numero = [&b, fila](int columna) { return QString::number(declarantes::EnteroDe(b.at(columna, fila))); };
            const QString clave = numero(ColumnaDeclaraciones("coddecla"));
            const QString moneda = declarantes::TextoDe(b.at(ColumnaDeclaraciones("moneda"), fila)).trimmed();
            auto* item = new QTreeWidgetItem(lsvDeclaraciones,
                                             {clave, QString(), numero(ColumnaDeclaraciones("ejercicio")),
                                              numero(ColumnaDeclaraciones("declarados")),
                                              numero(ColumnaDeclaraciones("arrendamientos")), moneda});
            // Any currency other than "E", in either case, gets the second icon.
            item->setIcon(1, moneda.toUpper() == QLatin1String("E") ? euros : pesetas);
            item->setData(1, Qt::UserRole, clave);
        }
        // Laid out once the rows are in: the columns fit their values too.
        FijarAnchura(b.ubound(2) > 9);
        QTreeWidgetItem* elegido = nullptr;
        // CodDecla is a request to select a row by its key. With 0 there is no request and the
        // last row is taken, the one EntrarNueva reads as the latest year.
        if (l.CodDecla == 0) {
            elegido = lsvDeclaraciones->topLevelItem(lsvDeclaraciones->topLevelItemCount() - 1);
        } else {
            for (int i = 0; i < lsvDeclaraciones->topLevelItemCount(); ++i) {
                if (lsvDeclaraciones->topLevelItem(i)->text(0).toInt() == l.CodDecla) {
                    elegido = lsvDeclaraciones->topLevelItem(i);
                    // The request is used up here, so a later refill goes back to the last row
                    // unless a new key has been set. If no row has the key, the first row is
                    // selected.
                    l.CodDecla = 0;
                    break;
                }
            }
            if (!elegido)
                elegido = lsvDeclaraciones->topLevelItem(0);
        }
        lsvDeclaraciones->setCurrentItem(elegido, columnaEjercicio);
        lsvDeclaraciones->scrollToItem(elegido);
        PasarSeleccion();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmDeclaraciones_347.RellenarListaDeclaraciones"));
    }
}

// Null when nothing is selected, so callers test it. The item belongs to the list and is destroyed
// when the rows are cleared: do not use the pointer after RellenarListaDeclaraciones or
// QuitarDesaparecida.
QTreeWidgetItem* frmDeclaraciones_347::FilaSeleccionada() const
{
    return lsvDeclaraciones->selectedItem();
}

// Leaves the shared values alone when no row is selected. It does not set CodDecla or Moneda: the
// action that opens or prints a declaration does that from its row.
void frmDeclaraciones_347::PasarSeleccion()
{
    const QTreeWidgetItem* fila = FilaSeleccionada();
    if (!fila)
        return;
    auto& l = cListaDeclaraciones::instancia();
    l.MonedaOrigen = fila->text(5);
    l.Ejercicio = fila->text(2).toInt();
    l.NoDeclarados = fila->text(3).toInt();
    l.NoArrendamientos = fila->text(4).toInt();
    // The proposed file name ends in the last two digits of the year: 2009 gives 347_OP09.txt.
    cSelFichero::instancia().RutaPorDefecto =
        RutaTelematica + QStringLiteral("/347_OP") + fila->text(2).right(2) + QStringLiteral(".txt");
}

void frmDeclaraciones_347::HabilitarBotones()
{
    auto& l = cListaDeclaraciones::instancia();
    QPushButton* acciones[] = {cmdCrear,  cmdAbrirD, cmdBorrarD, cmdCopiar, cmdImprimir, cmdCerrar,
                               cmdTTCon, cmdTTSin, cmdImpBorradorArrendamientos, cmdImpBorradorDeclarados};
    // On the year face the action buttons are hidden along with the list, so nothing can be run on
    // the selected row while a year is being typed.
    if (l.Modo == 0 || l.Modo == 2) {
        fraLista->hide();
        frmNue->show();
        for (QPushButton* b : acciones)
            b->hide();
        return;
    }
    // With any other Modo the widgets stay as they are.
    if (l.Modo != 1)
        return;
    frmNue->hide();
    fraLista->show();
    for (QPushButton* b : acciones)
        b->show();
    l.Modificado = false;
    const QTreeWidgetItem* fila = FilaSeleccionada();
    const bool hayFilas = lsvDeclaraciones->topLevelItemCount() > 0 && fila;
    lsvDeclaraciones->setEnabled(lsvDeclaraciones->topLevelItemCount() > 0);
    // cmdCopiar is set here and again below. The second setting wins when a row is selected, so
    // copying, like the two sendings, also needs a year that counts as one in euros.
    for (QPushButton* b : {cmdAbrirD, cmdBorrarD, cmdCopiar, cmdImprimir})
        b->setEnabled(hayFilas);
    if (hayFilas) {
        // A draft needs something to print, so each draft button follows the count in its own
        // column: a row with 5 declared parties and 0 leases enables only the first.
        cmdImpBorradorDeclarados->setEnabled(fila->text(3).toInt() > 0);
        cmdImpBorradorArrendamientos->setEnabled(fila->text(4).toInt() > 0);
        const bool euros = tesmarn::EjercicioEnEuros(fila->text(2).toInt());
        for (QPushButton* b : {cmdTTCon, cmdTTSin, cmdCopiar})
            b->setEnabled(euros);
    } else {
        for (QPushButton* b : {cmdImpBorradorArrendamientos, cmdImpBorradorDeclarados, cmdTTCon, cmdTTSin})
            b->setEnabled(false);
    }
}

// Dispatches by number: 1 closes, 2 edits the declarant, 3 creates, opens or copies according to
// Modo, and 7 prints. Other numbers do nothing. The busy cursor object lives until the action
// returns.
void frmDeclaraciones_347::EjecutarAccion(std::int32_t lngAccion)
{
    General::CursorOcupado ocupado;
    switch (lngAccion) {
    case 1:
        Cerrar();
        break;
    case 2:
        EditarDeclarante();
        break;
    case 3:
        switch (cListaDeclaraciones::instancia().Modo) {
        case 0:
            Crear();
            break;
        case 1:
            Abrir();
            break;
        case 2:
            Copiar();
            break;
        default:
            break;
        }
        break;
    case 7:
        Imprimir();
        break;
    default:
        break;
    }
}

void frmDeclaraciones_347::Cerrar()
{
    auto& d = cDeclarante::instancia();
    // The key is saved and put back after InicializaDatos, so the declarant just left is still
    // identified by CODDEC whatever that call does to it.
    const std::int32_t clave = d.CODDEC;
    d.Modo = 2;
    d.AbrirBorrar = 0;
    d.InicializaDatos();
    d.CODDEC = clave;
    // Procedencia is 1 when the declarant was chosen on the list screen, which is then shown
    // again. Otherwise there is no screen to go back to and the menus are enabled.
    if (cListaDeclaraciones::instancia().Procedencia == 1)
        General::MostrarPantalla(NombrePantalla::frmListaDeclarantes_347);
    else
        MenusPorEstado::HabilitarMenu();
    // Descargar hides the window and defers its deletion to the event loop, so the click handler
    // that led here can still finish on a live object.
    declarantes::Descargar(this);
}

void frmDeclaraciones_347::EditarDeclarante()
{
    auto& l = cListaDeclaraciones::instancia();
    if (l.Modo == 0 || l.Modo == 2) {
        // The new-declaration face comes back as it is left: its year, and
        // for a copy the declaration copied, selected again by its key.
        l.EjercicioNuevo = txtNueEje->text();
        if (const QTreeWidgetItem* fila = FilaSeleccionada(); fila && l.Modo == 2)
            l.CodDecla = fila->text(0).toInt();
    }
    // Tells the declarant screen that it was opened from here; the menu command for a new
    // declarant sets 0. Modo in the list object is left alone, so the year face can be resumed on
    // return.
    cDeclarante::instancia().Procedencia = 1;
    General::MostrarPantalla(NombrePantalla::frmDeclarante_347);
    declarantes::Descargar(this);
}

// Expects CodDecla, Ejercicio and Moneda to describe the declaration already. The key is handed to
// both the lease and the declared-party objects, so that the two work on the same declaration.
void frmDeclaraciones_347::IrADeclarados()
{
    auto& l = cListaDeclaraciones::instancia();
    cArrendamiento::instancia().coddeclar = l.CodDecla;
    cDeclarado::instancia().coddeclar = l.CodDecla;
    cDeclaracion::instancia().ModoDeclaracion = ModoDeclaradosConsulta;
    // The declaration is open from here until its screens go back to this one.
    cGeneral::instancia().AbrirDeclaracion(l.Ejercicio, l.Moneda);
    General::MostrarPantalla(pantallaDeclarados);
    declarantes::Descargar(this);
}

void frmDeclaraciones_347::Abrir()
{
    const QTreeWidgetItem* fila = FilaSeleccionada();
    if (!fila)
        return;
    auto& l = cListaDeclaraciones::instancia();
    // The row may be older than the stored data, so the key is checked before anything shared is
    // changed. QuitarDesaparecida rebuilds the list, which leaves fila invalid; hence the
    // immediate return.
    if (!l.SigueGuardada(fila->text(0).toInt())) {
        QuitarDesaparecida(General::Desaparecido::Declaracion);
        return;
    }
    // Key, year and currency all come from the selected row.
    l.Moneda = fila->text(5);
    l.CodDecla = fila->text(0).toInt();
    l.Ejercicio = fila->text(2).toInt();
    IrADeclarados();
}

// Takes 0 for a new declaration or 2 for a copy of the selected one, and leaves that value in Modo
// for cmdAceptar to act on.
void frmDeclaraciones_347::EntrarNueva(std::int32_t modo)
{
    auto& l = cListaDeclaraciones::instancia();
    l.Modo = modo;
    l.Moneda = QStringLiteral("E");
    ColocarCaraNueva();
    // The year after the latest declared one, while the range allows it.
    if (l.BufferDeclaraciones.isArray()) {
        // The last row holds the latest year. If it is 2012 and UltimoEjercicio is higher, the box
        // proposes 2013; if it has reached the limit there is no next year, and the box is left
        // empty.
        const std::int32_t ultimo =
            declarantes::EnteroDe(l.BufferDeclaraciones.at(ColumnaDeclaraciones("ejercicio"), l.BufferDeclaraciones.ubound(2)));
        if (ultimo < tesmarn::UltimoEjercicio) {
            txtNueEje->setText(QString::number(ultimo + 1));
            // Set directly because the box's handler ignores text changes while frmNue is hidden.
            l.Ejercicio = ultimo + 1;
        } else {
            const QSignalBlocker bloqueo(txtNueEje);
            txtNueEje->clear();
        }
    }
    HabilitarBotones();
    txtNueEje->setFocus();
    txtNueEje->selectAll();
}

void frmDeclaraciones_347::RetomarCaraNueva()
{
    auto& l = cListaDeclaraciones::instancia();
    if (l.Modo != 0 && l.Modo != 2)
        return;
    // What the year box held when the face was left; the selection has just
    // put its row's year in Ejercicio, which the box owns on this face.
    txtNueEje->setText(l.EjercicioNuevo);
    l.Ejercicio = std::int32_t(General::BC(Variant(l.EjercicioNuevo)));
}

// Centres the face across shpMarco1_2: in twips, 120 + (9600 - 4200) / 2 = 2820 from the left. Its
// top follows fraLista, so FijarAnchura must have placed that frame first.
void frmDeclaraciones_347::ColocarCaraNueva()
{
    const int izquierda = shpMarco1_2->x() + (shpMarco1_2->width() - frmNue->width()) / 2;
    frmNue->move(izquierda, fraLista->y());
}

void frmDeclaraciones_347::CancelarNueva()
{
    // Must come before HabilitarBotones, which chooses the face from it.
    cListaDeclaraciones::instancia().Modo = 1;
    HabilitarBotones();
    lsvDeclaraciones->setFocus();
}

void frmDeclaraciones_347::volverAlAno()
{
    // The error list has closed: the keyboard goes back to the year.
    window()->activateWindow();
    txtNueEje->setFocus();
    txtNueEje->selectAll();
}

void frmDeclaraciones_347::Crear()
{
    auto& l = cListaDeclaraciones::instancia();
    // The box is read again on accepting, so the year validated and stored is the one the user
    // sees.
    l.Ejercicio = std::int32_t(General::BC(Variant(txtNueEje->text())));
    if (!l.ValidarNuevaDeclaracion(false)) {
        volverAlAno();
        return;
    }
    l.Moneda = QStringLiteral("E");
    if (!Almacenar([&l] { l.GuardarDeclaracion(); }))
        return;
    // Changed only after the declaration has been stored: on failure Almacenar decides which face
    // is left. The counts still belong to the row selected before, and a new declaration has no
    // parties or leases.
    l.Modo = 1;
    l.NoDeclarados = 0;
    l.NoArrendamientos = 0;
    IrADeclarados();
}

void frmDeclaraciones_347::Copiar()
{
    const QTreeWidgetItem* fila = FilaSeleccionada();
    if (!fila)
        return;
    auto& l = cListaDeclaraciones::instancia();
    // The target is the year in the box, as for a new declaration, whether
    // it was typed, pasted or proposed.
    l.Ejercicio = std::int32_t(General::BC(Variant(txtNueEje->text())));
    // The source is taken from the row, since Ejercicio now holds the target. Copying 2010 to 2011
    // leaves 2011 in Ejercicio and 2010 in origen.ejercicio.
    const cListaDeclaraciones::Origen origen{fila->text(0).toInt(), fila->text(2).toInt()};
    if (!l.ValidarNuevaDeclaracion(false, &origen)) {
        volverAlAno();
        return;
    }
    l.Moneda = QStringLiteral("E");
    // DuplicarDeclaracion receives only the source year, so the source key is put in CodDecla
    // before the call.
    l.CodDecla = origen.clave;
    if (!Almacenar([&l, &origen] { l.DuplicarDeclaracion(origen.ejercicio); }))
        return;
    l.Modo = 1;
    IrADeclarados();
}

// Runs a storing step and answers whether it succeeded. False means the user has been told and the
// screen has been reloaded or closed, so the caller must simply return. Errors other than the two
// recognised kinds are thrown on.
bool frmDeclaraciones_347::Almacenar(const std::function<void()>& guardar)
{
    try {
        guardar();
        return true;
    } catch (const automation::Error& e) {
        // A repeated year and a missing record both have an expected explanation. For a missing
        // record the declarant is checked first: if it is gone the whole screen closes, otherwise
        // the missing record is the declaration being copied.
        const bool repetida = General::EsDeclaracionRepetida(e);
        if (!repetida && !General::EsRegistroInexistente(e))
            throw;
        // Nothing was stored: the declarant is gone, the declaration copied
        // is gone, or the year now has a declaration.
        if (!repetida && !cDeclarante::instancia().SigueGuardado()) {
            General::AvisarDesaparecido(General::Desaparecido::Declarante);
            Cerrar();
            return false;
        }
        QuitarDesaparecida(repetida ? General::Desaparecido::EjercicioCreado : General::Desaparecido::Declaracion);
        return false;
    }
}

void frmDeclaraciones_347::QuitarDesaparecida(General::Desaparecido que)
{
    General::AvisarDesaparecido(que);
    // The list as stored now, browsing.
    auto& l = cListaDeclaraciones::instancia();
    // Modo 1 brings back the list face, and CodDecla 0 drops a key that may no longer exist, so
    // the refill selects the last row.
    l.Modo = 1;
    l.CodDecla = 0;
    RellenarListaDeclaraciones();
    HabilitarBotones();
    window()->activateWindow();
    lsvDeclaraciones->setFocus();
}

void frmDeclaraciones_347::BorrarDeclaracion()
{
    const QTreeWidgetItem* fila = FilaSeleccionada();
    if (!fila)
        return;
    const QString pregunta =
        Idioma::Texto(303) + QLatin1Char('\n') + Idioma::Texto(139) + QStringLiteral(": ") + fila->text(2);
    const bool borrar = General::Confirmar(pregunta, Idioma::Texto(304)) == 1;
    // Done before looking at the answer, so the keyboard returns to the list whether or not the
    // user confirms.
    window()->activateWindow();
    lsvDeclaraciones->setFocus();
    if (!borrar)
        return;
    auto& l = cListaDeclaraciones::instancia();
    // Checked after the question, since the declaration may have gone while it was open.
    if (!l.SigueGuardada(fila->text(0).toInt())) {
        QuitarDesaparecida(General::Desaparecido::Declaracion);
        return;
    }
    // EliminarDeclaracion takes no argument and works on the current key, so the row's key is set
    // first. The row itself is still valid here; the refill below destroys it.
    l.CodDecla = fila->text(0).toInt();
    l.EliminarDeclaracion();
    RellenarListaDeclaraciones();
    HabilitarBotones();
}

void frmDeclaraciones_347::Imprimir()
{
    const QTreeWidgetItem* fila = FilaSeleccionada();
    if (!fila)
        return;
    // Hands over currency, year and key while the row is at hand. The print screen gets the rest
    // through cImprGrabar: a list with this one declarant, and ProcImprimir.
    PasarAImpresion(*fila);
    auto& run = cImprGrabar::instancia();
    run.vBufferDeclarantes = listaDeUno(cDeclarante::instancia().CODDEC);
    run.ProcImprimir = 1;
    declarantes::Descargar(this);
    General::MostrarPantalla(pantallaImprimir);
}

void frmDeclaraciones_347::Borrador(bool declarados)
{
    const QTreeWidgetItem* fila = FilaSeleccionada();
    if (!fila)
        return;
    PasarAImpresion(*fila);
    const AvisoPdf aviso;
    {
        // A failure reaches the handler's error report: a draft that did not
        // print is never passed over in silence.
        General::CursorOcupado ocupado;
        // The busy cursor's block ends after printing, so it is gone before the user is offered
        // the result.
        if (declarados)
            Imprimir::ImprimirBorradorDeclarados();
        else
            Imprimir::ImprimirBorradorArrendamientos();
    }
    aviso.Ofrecer(413, 243, [this] {
        window()->activateWindow();
        lsvDeclaraciones->setFocus();
    });
}

// The currency comes from MonedaOrigen, not from fila, so fila must be the selected row that
// PasarSeleccion last passed on. The year is written to both shared objects to keep them in step.
void frmDeclaraciones_347::PasarAImpresion(const QTreeWidgetItem& fila)
{
    auto& l = cListaDeclaraciones::instancia();
    auto& run = cImprGrabar::instancia();
    run.Moneda = l.MonedaOrigen;
    run.Ejercicio = fila.text(2).toInt();
    l.Ejercicio = run.Ejercicio;
    l.CodDecla = fila.text(0).toInt();
}

// Fills in the run and shows the file screen. Callers set TipoEnvio first, so it is already in
// place when that screen is built, and they make sure a row is selected; without one the year
// would be 0.
void frmDeclaraciones_347::PrepararEnvio()
{
    const QTreeWidgetItem* fila = FilaSeleccionada();
    auto& run = cImprGrabar::instancia();
    run.vBufferDeclarantes = listaDeUno(cDeclarante::instancia().CODDEC);
    run.Moneda = cListaDeclaraciones::instancia().MonedaOrigen;
    run.Ejercicio = fila ? fila->text(2).toInt() : 0;
    General::MostrarPantalla(pantallaSelFichero);
}

void frmDeclaraciones_347::EnviarSinCertificado()
{
    if (!FilaSeleccionada())
        return;
    cImprGrabar::instancia().TipoEnvio = 1;
    PrepararEnvio();
}

void frmDeclaraciones_347::EnviarConCertificado()
{
    if (!FilaSeleccionada())
        return;
    auto& run = cImprGrabar::instancia();
    // Its destructor puts TipoEnvio back to 0 on every way out: a cancelled file choice, a file
    // that was not written, an exception or a normal end.
    struct AlTerminar
    {
        ~AlTerminar() { cImprGrabar::instancia().TipoEnvio = 0; }
    } alTerminar;
    run.TipoEnvio = 2;
    PrepararEnvio();
    // Read straight after PrepararEnvio, so the file screen has to have given its answer by the
    // time that call returns.
    if (cSelFichero::instancia().cancelar)
        return;
    InicializarBarraDeProgreso();
    // The web sending starts only when the file has been written.
    if (run.GrabarDeclaraciones())
        General::EnviarDatosWeb(this);
}

void frmDeclaraciones_347::InicializarBarraDeProgreso()
{
    auto& run = cImprGrabar::instancia();
    // Called before NoTotalDeclarados is read, as that count becomes the progress bar's total.
    run.TotalDeclarados();
    TotalProgreso = run.NoTotalDeclarados;
    auto* progreso = frmBarraDeProgreso_347::instancia();
    const QPoint lugar((shpMarco1_2->width() - progreso->width()) / 2, fraLista->y() + fraLista->height() / 2);
    // The position is worked out in this form's coordinates and turned into screen coordinates for
    // the bar, which is moved as a window of its own.
    progreso->move(mapToGlobal(lugar));
    progreso->lblTitulo->setText(QStringLiteral("Generando el fichero para el env\u00EDo"));
    progreso->show();
    // Paints at once. Writing the file follows in the same call, before the event loop has a
    // chance to draw the bar.
    progreso->repaint();
}

bool frmDeclaraciones_347::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Enter on the list acts as the open button. The key is consumed even when that button is
        // disabled, so the list does not handle it as well.
        if (enter && objeto == lsvDeclaraciones) {
            if (cmdAbrirD->isEnabled() && cmdAbrirD->isVisible())
                cmdAbrirD->click();
            return true;
        }
        // Enter in the year box accepts the new declaration or copy, just as clicking cmdAceptar
        // does. Other keys go on to the box and its validator.
        if (enter && objeto == txtNueEje) {
            cmdAceptar->click();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmDeclaraciones_347::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The fonts in force once shown measure the titles and values.
    FijarAnchura(m_ancha);
    General::DeshabilitarMenus();
    // The keyboard starts on the list, or on Crear while the list is empty;
    // left to the frame, it would land in the read-only NIF box.
    if (frmNue->isVisible()) {
        // Placed after FijarAnchura has run, because the face takes its top from fraLista. This
        // also positions a year face resumed by the constructor, which does not place it.
        ColocarCaraNueva();
        txtNueEje->setFocus();
        txtNueEje->selectAll();
    } else if (lsvDeclaraciones->isEnabled() && fraLista->isVisible()) {
        lsvDeclaraciones->setFocus();
    } else if (cmdCrear->isVisible()) {
        cmdCrear->setFocus();
    }
}

} // namespace ulmora
