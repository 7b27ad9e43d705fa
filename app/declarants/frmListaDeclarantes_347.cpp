/*
 * Shows the stored declarants in a list sorted by NIF or name, and opens or deletes the chosen one
 * depending on cDeclarante's AbrirBorrar. RellenarLista reads the declarants into the shared
 * buffer, sizes the list to their number and builds the rows. Button, double click and Enter all
 * lead to TerminarSeleccion, which puts the row's key in CODDEC before it calls cDeclarante for
 * anything else. Opening hands over to the declarations screen, while deleting stays here and
 * fills the list again.
 */
#include "declarants/frmListaDeclarantes_347.h"

#include "declarants/VentanaTrabajo.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/CursorOcupado.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/Idioma.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/Menus.h"
#include "kit/Pantallas.h"
#include "kit/frmMsgBox_347.h"
#include "state/DatosPersona.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace ulmora {

using automation::Variant;
using ui::twipsRect;
using ui::twipsToPixels;

namespace {

// Column widths in twips: key (hidden), icon, NIF, name.
constexpr int anchos[] = {0, 250, 1800, 4390};
// Also the sort column used until the user clicks a heading, though RellenarLista and eventFilter
// write it as a plain 2. A change in the column order has to reach those places too.
constexpr int columnaNif = 2;
constexpr int izquierdaLista = 480;
constexpr int arribaCabecera = 1260;
constexpr int altoCabecera = 300;
constexpr int arribaLista = arribaCabecera + altoCabecera;
constexpr int altoLista = 3000;
// In twips. With ten rows the list starts at 480 - 125 = 355 and is 230 wider, so its right edge
// moves from 6945 to 7050, still inside the frame that ends at 7440.
constexpr int desplazamiento = 125;
constexpr int ensanche = 230;

int sumaAnchos()
{
    int suma = 0;
    for (int a : anchos)
        suma += a;
    return suma;
}

} // namespace

frmListaDeclarantes_347::frmListaDeclarantes_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmListaDeclarantes_347"));
    // Sizes are in twips, 1440 to the inch: at 96 dots per inch, 15 twips make a pixel and the
    // window is 504 by 380.
    setFixedSize(twipsToPixels(7560), twipsToPixels(5700));

    auto forma = [this](const char* nombre) {
        auto* s = new ui::Shape(this);
        s->setObjectName(QLatin1String(nombre));
        return s;
    };
    Shape1 = forma("Shape1");
    Shape1->setGeometry(twipsRect(120, 120, 7320, 720));
    shpMarco1 = forma("shpMarco1");
    shpMarco1->setGeometry(twipsRect(120, 960, 7320, 3960));
    shpLista = forma("shpLista");
    shpMarco1_ID = forma("shpMarco1_ID");
    shpMarco1_Nombre = forma("shpMarco1_Nombre");

    imgDeclarantes = new QLabel(this);
    imgDeclarantes->setObjectName(QStringLiteral("imgDeclarantes"));
    imgDeclarantes->setGeometry(twipsRect(240, 180, 600, 600));
    lblTitDeclte = new QLabel(this);
    lblTitDeclte->setObjectName(QStringLiteral("lblTitDeclte"));
    lblTitDeclte->setGeometry(twipsRect(960, 300, 6000, 360));
    QFont negrita = lblTitDeclte->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    lblTitDeclte->setFont(negrita);

    lblNumero = new QLabel(this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    lblNombre = new QLabel(this);
    lblNombre->setObjectName(QStringLiteral("lblNombre"));
    // A QLabel has no clicked signal, so the two headings are made clickable through eventFilter.
    for (QLabel* l : {lblNumero, lblNombre}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    lsvDeclarantes = new ui::ListView(this);
    lsvDeclarantes->setObjectName(QStringLiteral("lsvDeclarantes"));
    // Arrow keys and a screen reader keep to the NIF, never the hidden key.
    lsvDeclarantes->setFocusColumn(columnaNif);
    // The list's own header stays hidden because lblNumero and lblNombre stand in for it;
    // InicializarLista has to keep them in line with the columns.
    lsvDeclarantes->setHeaderHidden(true);
    lsvDeclarantes->setRootIsDecorated(false);
    lsvDeclarantes->setIndentation(0);
    lsvDeclarantes->setAllColumnsShowFocus(true);
    lsvDeclarantes->setSelectionMode(QAbstractItemView::SingleSelection);
    lsvDeclarantes->setIconSize(QSize(16, 16));
    lsvDeclarantes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lsvDeclarantes->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{lsvDeclarantes, lblNumero, lblNombre, shpLista, shpMarco1_ID,
                                                      shpMarco1_Nombre})
        ui::setTag(w, QStringLiteral("Lista"));

    cmdAceptar = new QPushButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(twipsRect(3960, 5100, 1620, 420));
    cmdCancelar = new QPushButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(this, cmdCancelar);
    cmdCancelar->setGeometry(twipsRect(5760, 5100, 1620, 420));
    // Enter on a focused button presses it, as Space does.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->installEventFilter(this);
    setTabOrder(lsvDeclarantes, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);

    General::Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"),
                      [this] { TerminarSeleccion(0); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
                      [this] { TerminarSeleccion(1); });
    General::Conectar(lsvDeclarantes, &QTreeWidget::itemClicked, this, QStringLiteral("lsvDeclarantes_Click"),
                      [this] { PresentaBotones(); });
    // The selection can change from the keyboard without a click, and the accept button has to
    // follow it then too.
    General::Conectar(lsvDeclarantes, &QTreeWidget::itemSelectionChanged, this,
                      QStringLiteral("lsvDeclarantes_Click"), [this] { PresentaBotones(); });
    General::Conectar(lsvDeclarantes, &QTreeWidget::itemDoubleClicked, this,
                      QStringLiteral("lsvDeclarantes_DblClick"), [this] { aceptarSiSeleccionado(); });

    // The order matters. InicializarLista runs before the rows are read because RellenarLista
    // leaves early on a null buffer, without reaching AjustarLista, and the list would then have
    // no columns or position.
    General::Protegido(objectName(), QStringLiteral("Form_Load"), [this] {
        cDeclarante::instancia().Modo = 2;
        AnadirCaptions();
        InicializarLista();
        RellenarLista();
        PresentaBotones();
        General::AplicarEstilo(this);
    });
}

void frmListaDeclarantes_347::AnadirCaptions()
{
    // The title bar says what the window does, as its title label does.
    const QString titulo = Idioma::Texto(cDeclarante::instancia().AbrirBorrar == 1 ? 167 : 104);
    setWindowTitle(titulo);
    lblNumero->setText(QLatin1Char(' ') + Idioma::Texto(225));
    lblNombre->setText(QLatin1Char(' ') + Idioma::Texto(238));
    lblTitDeclte->setText(titulo);
    cmdAceptar->setText(Idioma::Texto(105));
    cmdCancelar->setText(Idioma::Texto(111));
    lsvDeclarantes->setAccessibleName(lblTitDeclte->text());
    lblNumero->setToolTip(Idioma::Texto(225));
    lblNombre->setToolTip(Idioma::Texto(238));
}

// Works out each position from the constants and m_ancho, never from the current geometry, so it
// can run again after each refill without the controls drifting.
void frmListaDeclarantes_347::InicializarLista()
{
    // The normal layout; the widened one (ten rows or more) leaves room for
    // the scroll bar and moves the list's controls once to the left.
    const int mover = m_ancho ? desplazamiento : 0;
    const int extra = m_ancho ? ensanche : 0;
    const int izquierda = izquierdaLista - mover;
    lsvDeclarantes->setColumnCount(4);
    lsvDeclarantes->setHeaderLabels({QString(), QString(), Idioma::Texto(225), Idioma::Texto(235)});
    for (int c = 0; c < 4; ++c)
        lsvDeclarantes->setColumnWidth(c, twipsToPixels(anchos[c]));
    // Hidden but needed: TerminarSeleccion reads the declarant's key back from this column.
    lsvDeclarantes->setColumnHidden(0, true);
    const int suma = sumaAnchos();
    // The columns add up to 6440 twips and the list gets 25 more. As the horizontal scroll bar is
    // off, anything wider than the list would be cut off with no way to reach it.
    lsvDeclarantes->setGeometry(twipsRect(izquierda, arribaLista, suma + 25 + extra, altoLista));
    shpLista->setGeometry(twipsRect(izquierda - 15, arribaLista - 15, suma + 50 + extra, altoLista + 30));
    const int izquierdaNif = izquierda + anchos[1];
    lblNumero->setGeometry(twipsRect(izquierdaNif, arribaCabecera, anchos[2] + 10, altoCabecera));
    shpMarco1_ID->setGeometry(lblNumero->geometry());
    const int izquierdaNombre = izquierdaNif + anchos[2] + 10;
    lblNombre->setGeometry(twipsRect(izquierdaNombre, arribaCabecera, anchos[3] + 20 + extra, altoCabecera));
    shpMarco1_Nombre->setGeometry(twipsRect(izquierdaNombre, arribaCabecera, anchos[3] + 30 + extra, altoCabecera));
    // Each lower() sends a widget to the very bottom of the stack, so shpMarco1 has to come last.
    // Lowered earlier, it would end up above the two heading frames.
    for (QWidget* w : {static_cast<QWidget*>(shpMarco1_ID), static_cast<QWidget*>(shpMarco1_Nombre)})
        w->lower();
    shpMarco1->lower();
}

// Rows are the buffer's second dimension, counted from 1, so its upper bound is the row count.
// Nine rows keep the normal layout and ten widen it; a buffer that is not an array counts as zero
// rows.
void frmListaDeclarantes_347::AjustarLista()
{
    auto& d = cDeclarante::instancia();
    const int filas = d.vBufferDeclarantes.isArray() ? d.vBufferDeclarantes.ubound(2) : 0;
    m_ancho = filas >= 10;
    InicializarLista();
}

// Reads the declarants again and rebuilds the list, keeping the sort column. The row whose key is
// in CODDEC is selected if it is found; otherwise the first row read is. The old rows are cleared
// before the null check, so the list does not go on showing declarants when none come back.
void frmListaDeclarantes_347::RellenarLista()
{
    try {
        // Column 0 is the hidden key, so 0 serves as "no order chosen yet" and becomes the NIF
        // column.
        if (m_columnaOrden == 0)
            m_columnaOrden = 2;
        // With sorting on, the rows would move while they are being added. They stay in buffer
        // order until sortItems below.
        lsvDeclarantes->setSortingEnabled(false);
        auto& d = cDeclarante::instancia();
        d.ObtenerDeclarantes();
        lsvDeclarantes->clear();
        if (d.vBufferDeclarantes.isNull())
            return;
        AjustarLista();
        const Variant& b = d.vBufferDeclarantes;
        const QIcon icono(ui::smallImages().image(12));
        QTreeWidgetItem* elegido = nullptr;
        for (int fila = 1; fila <= b.ubound(2); ++fila) {
            const std::int32_t clave = declarantes::EnteroDe(b.at(declarantes::ColumnaDeclarantes("coddec"), fila));
            auto* item = new QTreeWidgetItem(lsvDeclarantes, {declarantes::ConCeros(clave, 4), QString(),
                                                              declarantes::TextoDe(b.at(declarantes::ColumnaDeclarantes("dni_cifd"), fila)),
                                                              declarantes::TextoDe(b.at(declarantes::ColumnaDeclarantes("nombred"), fila))});
            item->setIcon(1, icono);
            // Zero means there is no declarant to look for.
            if (d.CODDEC != 0 && clave == d.CODDEC)
                elegido = item;
        }
        // The key is used up once its row is found, so a later refill does not go back to it.
        if (elegido)
            d.CODDEC = 0;
        else
            elegido = lsvDeclarantes->topLevelItem(0);
        // Chosen before sorting, so the fallback is the first row of the buffer and not always the
        // top one on screen. The scroll after the sort brings it into view wherever it lands.
        lsvDeclarantes->setCurrentItem(elegido, columnaNif);
        lsvDeclarantes->sortItems(m_columnaOrden, Qt::AscendingOrder);
        lsvDeclarantes->scrollToItem(elegido);
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("frmListaDeclarantes_347T.RellenarLista"));
    }
}

// Accept needs a selected row. It runs again after each refill, so deleting the last declarant
// also turns the button off.
void frmListaDeclarantes_347::PresentaBotones()
{
    if (lsvDeclarantes->topLevelItemCount() == 0)
        cmdAceptar->setEnabled(false);
    else
        cmdAceptar->setEnabled(lsvDeclarantes->selectedItem() != nullptr);
    const int imagen = cDeclarante::instancia().AbrirBorrar == 1 ? 6 : 1;
    imgDeclarantes->setPixmap(ui::largeImages().image(imagen));
}

// The column is remembered so that a refill keeps the order: after a click on the name heading, a
// deletion sorts by column 3 again. The order is ascending each time; a second click on the same
// heading does not reverse it.
void frmListaDeclarantes_347::Ordenar(int columna)
{
    m_columnaOrden = columna;
    lsvDeclarantes->sortItems(columna, Qt::AscendingOrder);
    if (auto* elegido = lsvDeclarantes->selectedItem())
        lsvDeclarantes->scrollToItem(elegido);
}

// Enter and double click do not pass through cmdAceptar, so its disabled state does not stop them
// and the selection is checked here.
void frmListaDeclarantes_347::aceptarSiSeleccionado()
{
    if (lsvDeclarantes->selectedItem())
        TerminarSeleccion(0);
}

// Takes 0 to accept and 1 to cancel. On accept, AbrirBorrar 0 opens the declarant and unloads this
// window; another value asks first, deletes and stays on the list.
void frmListaDeclarantes_347::TerminarSeleccion(int lngAccion)
{
    General::CursorOcupado ocupado;
    auto& d = cDeclarante::instancia();
    if (lngAccion == 1) {
        MenusPorEstado::HabilitarMenu();
        declarantes::Descargar(this);
        return;
    }
    auto* fila = lsvDeclarantes->selectedItem();
    if (!fila)
        return;
    // cDeclarante's calls below take no key, so CODDEC must be set before them. toInt reads in
    // base ten, so leading zeros do no harm: "0012" gives 12.
    d.CODDEC = fila->text(0).toInt();
    // The list shows what was stored when it was filled; another copy of the program may have
    // deleted the declarant since.
    if (!d.SigueGuardado()) {
        QuitarDesaparecido();
        return;
    }
    if (d.AbrirBorrar == 0) {
        // The key and both modes are set before InicializaDatos and before the declarations screen
        // is shown, as that screen works on the same shared objects.
        d.Modo = 1;
        cListaDeclaraciones::instancia().Modo = 1;
        d.InicializaDatos();
        General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
        declarantes::Descargar(this);
        return;
    }
    const QString pregunta = Idioma::Texto(312) + QLatin1Char(' ') + fila->text(2).trimmed()
                             + QStringLiteral(" - ") + fila->text(3).trimmed() + QLatin1Char(' ')
                             + Idioma::Texto(313);
    const bool borrar = General::Confirmar(pregunta, Idioma::Texto(167)) == 1;
    // The question took the focus. It goes back to the list whatever the answer, so the keyboard
    // keeps working there.
    window()->activateWindow();
    lsvDeclarantes->setFocus();
    if (!borrar)
        return;
    // Checked a second time because the question may have stood open for long, and the declarant
    // may have gone meanwhile.
    if (!d.SigueGuardado()) {
        QuitarDesaparecido();
        return;
    }
    d.EliminarDeclarante();
    lsvDeclarantes->setFocus();
    // The refill destroys the rows, so fila must not be used from here on. The deleted key matches
    // no row, and the first one read is selected.
    RellenarLista();
    PresentaBotones();
}

// Used when the chosen declarant is no longer stored. CODDEC is set to 0 before the refill, so the
// missing key is neither searched for nor left behind in the shared object.
void frmListaDeclarantes_347::QuitarDesaparecido()
{
    General::AvisarDesaparecido(General::Desaparecido::Declarante);
    cDeclarante::instancia().CODDEC = 0;
    window()->activateWindow();
    lsvDeclarantes->setFocus();
    RellenarLista();
    PresentaBotones();
}

// Returning true ends the handling of the event; otherwise the list would act on the same key as
// well. Events not dealt with here go to QWidget.
bool frmListaDeclarantes_347::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && (objeto == lblNumero || objeto == lblNombre)) {
        General::Protegido(objectName(), QStringLiteral("lblCabecera_Click"),
                           [&] { Ordenar(objeto == lblNumero ? 2 : 3); });
        return true;
    }
    if (objeto == lsvDeclarantes && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // With no rows there is nothing to select or accept, so the key is left to the list.
        if (lsvDeclarantes->topLevelItemCount() == 0)
            return false;
        // The current row can be unselected, for instance after moving with Ctrl and the arrows.
        // Space selects it and updates the accept button.
        if (tecla->key() == Qt::Key_Space) {
            General::Protegido(objectName(), QStringLiteral("lsvDeclarantes_KeyPress"), [this] {
                if (auto* actual = lsvDeclarantes->currentItem())
                    actual->setSelected(true);
                PresentaBotones();
            });
            return true;
        }
        // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            General::Protegido(objectName(), QStringLiteral("lsvDeclarantes_KeyPress"),
                               [this] { aceptarSiSeleccionado(); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Turns the menus off each time the window is shown. Cancelling turns them on again through
// HabilitarMenu; opening a declarant does not, and goes straight to the declarations screen.
void frmListaDeclarantes_347::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    General::DeshabilitarMenus();
    if (lsvDeclarantes->isEnabled())
        lsvDeclarantes->setFocus();
}

} // namespace ulmora
