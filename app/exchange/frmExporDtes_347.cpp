/*
 * Lets the user pick declarants by moving rows from a source list to a destination list, then
 * exports the destination. Loading reads the table from cDeclarante, measures it to fix the column
 * widths and fills the source; from then on rows only cross over, and each move places both lists
 * again and refreshes the buttons. A row carries its key in a hidden column, and accepting turns
 * the destination's keys, top to bottom, into the list cImprGrabar exports. Widths, columns, rows
 * and list height have to be worked out in that order before the lists are first placed.
 */
#include "exchange/frmExporDtes_347.h"

#include "exchange/Ventanas.h"
#include "exchange/frmSelFichero_347.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/Menus.h"
#include "state/DatosPersona.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ulmora {

namespace {
// Column 0 is hidden and holds the key that cmdAceptar_Click exports. mover copies the others by
// counting from ColIcono to ColNombre, so the values must stay consecutive.
enum Columna { ColClave = 0, ColIcono = 1, ColNif = 2, ColNombre = 3 };

// The selected row, or the current one when none is selected; null when there is neither, which
// mover accepts.
QTreeWidgetItem* filaActual(const ui::ListView* lista)
{
    QTreeWidgetItem* actual = lista->selectedItem();
    return actual ? actual : lista->currentItem();
}
} // namespace

frmExporDtes_347::frmExporDtes_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmExporDtes_347"));
    General::DeshabilitarMenus();
    cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_Declarantes.txt");

    lblTitDeclarante = new QLabel(this);
    lblTitDeclarante->setObjectName(QStringLiteral("lblTitDeclarante"));
    QFont grande = lblTitDeclarante->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lblTitDeclarante->setFont(grande);

    // The list and its labels sit in a Shape that gets no layout: Colocar sets their geometry, and
    // only the Shape goes into the form's layouts. It comes back through the reference argument.
    auto lista = [this](const char* nombre, const char* forma, ui::Shape*& shp) {
        shp = new ui::Shape(this);
        shp->setObjectName(QLatin1String(forma));
        auto* l = new ui::ListView(shp);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    lsvOrg = lista("lsvOrg", "shpListaOrg", shpListaOrg);
    lsvDes = lista("lsvDes", "shpListaDes", shpListaDes);
    auto etiqueta = [](QWidget* padre, const char* nombre) {
        auto* l = new QLabel(padre);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    lblDteOrg = etiqueta(shpListaOrg, "lblDteOrg");
    lblNumOrg = etiqueta(shpListaOrg, "lblNumOrg");
    lblNomOrg = etiqueta(shpListaOrg, "lblNomOrg");
    lblDteDes = etiqueta(shpListaDes, "lblDteDes");
    lblNumDes = etiqueta(shpListaDes, "lblNumDes");
    lblNomDes = etiqueta(shpListaDes, "lblNomDes");
    // A QLabel has no clicked signal, so eventFilter catches the mouse on these two. The
    // destination's headings are left out: its order is that of the file.
    for (QLabel* l : {lblNumOrg, lblNomOrg}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    lblDteOrg->setBuddy(lsvOrg);
    lblDteDes->setBuddy(lsvDes);

    // Arrows on the face; named by what they do, as the selection control's.
    auto boton = [this](const char* nombre, const QString& texto, int accesible) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setAccessibleName(Idioma::Texto(accesible));
        b->setToolTip(b->accessibleName());
        b->setFixedWidth(ui::twipsToPixels(600));
        return b;
    };
    cmdUD = boton("cmdUD", QStringLiteral(">"), 445);
    cmdVD = boton("cmdVD", QStringLiteral(">>"), 446);
    cmdUI = boton("cmdUI", QStringLiteral("<"), 447);
    cmdVI = boton("cmdVI", QStringLiteral("<<"), 448);
    cmdAceptar = new QPushButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(this, cmdCancelar);

    auto* flechas = new QVBoxLayout;
    flechas->addStretch();
    for (QPushButton* b : {cmdUD, cmdVD, cmdUI, cmdVI})
        flechas->addWidget(b);
    flechas->addStretch();
    shpMarco1 = new ui::Shape(this);
    shpMarco1->setObjectName(QStringLiteral("shpMarco1"));
    auto* listas = new QHBoxLayout(shpMarco1);
    listas->setContentsMargins(8, 8, 8, 8);
    listas->addWidget(shpListaOrg);
    listas->addLayout(flechas);
    listas->addWidget(shpListaDes);
    listas->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->setContentsMargins(12, 10, 12, 10);
    cuerpo->addWidget(lblTitDeclarante);
    cuerpo->addWidget(shpMarco1);
    cuerpo->addLayout(botones);

    setWindowTitle(Idioma::Texto(179));
    lblTitDeclarante->setText(Idioma::Texto(180));
    lblDteOrg->setText(Idioma::Texto(130));
    lblDteDes->setText(Idioma::Texto(130));
    // The leading space counts in the width that CalcularAnchos measures, so the headings must
    // have their text before Rellenar runs.
    for (QLabel* l : {lblNumOrg, lblNumDes})
        l->setText(QLatin1Char(' ') + Idioma::Texto(225));
    for (QLabel* l : {lblNomOrg, lblNomDes})
        l->setText(QLatin1Char(' ') + Idioma::Texto(235));
    cmdAceptar->setText(Idioma::Texto(105));
    cmdCancelar->setText(Idioma::Texto(111));

    setTabOrder(lsvOrg, cmdUD);
    setTabOrder(cmdUD, cmdVD);
    setTabOrder(cmdVD, cmdUI);
    setTabOrder(cmdUI, cmdVI);
    setTabOrder(cmdVI, lsvDes);
    setTabOrder(lsvDes, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);

    General::Conectar(cmdUD, &QPushButton::clicked, this, QStringLiteral("cmdUD_Click"), [this] { cmdUD_Click(); });
    General::Conectar(cmdVD, &QPushButton::clicked, this, QStringLiteral("cmdVD_Click"), [this] { cmdVD_Click(); });
    General::Conectar(cmdUI, &QPushButton::clicked, this, QStringLiteral("cmdUI_Click"), [this] { cmdUI_Click(); });
    General::Conectar(cmdVI, &QPushButton::clicked, this, QStringLiteral("cmdVI_Click"), [this] { cmdVI_Click(); });
    General::Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"),
                      [this] { cmdAceptar_Click(); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
                      [this] { cmdCancelar_Click(); });
    // Enter on a row moves it across, as its arrow button does and as on
    // every other list of declarants to choose.
    General::Conectar(lsvOrg, &QTreeWidget::itemActivated, this, QStringLiteral("lsvOrg_DblClick"), [this] {
        // Activating a row does not go through the button, so the button's state is checked here.
        if (cmdUD->isEnabled())
            cmdUD_Click();
    });
    General::Conectar(lsvDes, &QTreeWidget::itemActivated, this, QStringLiteral("lsvDes_DblClick"), [this] {
        if (cmdUI->isEnabled())
            cmdUI_Click();
    });

    Rellenar();
    General::AplicarEstilo(this);
}

// Runs after CalcularAnchos, whose m_estrecho gives the widths. The columns keep them in the wide
// layout too: Colocar changes the list's width, not its columns.
void frmExporDtes_347::ConfigurarLista(ui::ListView* lista)
{
    lista->clear();
    lista->setColumnCount(4);
    lista->setHeaderHidden(true);
    lista->setRootIsDecorated(false);
    lista->setIconSize(ui::smallImages().size());
    // The columns take exactly the widths given, which add up to the list's.
    lista->header()->setMinimumSectionSize(0);
    lista->header()->setSectionResizeMode(QHeaderView::Fixed);
    lista->header()->setStretchLastSection(false);
    lista->setColumnWidth(ColClave, 0);
    lista->setColumnHidden(ColClave, true);
    lista->setColumnWidth(ColIcono, ui::twipsToPixels(m_estrecho.icono));
    lista->setColumnWidth(ColNif, ui::twipsToPixels(m_estrecho.nif));
    lista->setColumnWidth(ColNombre, ui::twipsToPixels(m_estrecho.nombre));
    lista->setAccessibleName(Idioma::Texto(130));
}

void frmExporDtes_347::CalcularAnchos()
{
    // The designed widths, widened where this machine's font or style needs
    // more to show every stored NIF and name, and the headings, whole. Rows
    // only move between the two lists, so what fits now fits for good.
    // Measured in the fonts the desktop gives lists and labels, which they
    // take when polished.
    for (QWidget* w : {static_cast<QWidget*>(lsvOrg), static_cast<QWidget*>(lblNumOrg),
                       static_cast<QWidget*>(lblNomOrg)})
        w->ensurePolished();
    // Room on both sides of a cell's text: a focus margin of 2 gives 2 * (2 + 1) = 6 pixels.
    const int margenTexto = 2 * (lsvOrg->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lsvOrg) + 1);
    // Text is laid out in fractions of a pixel: a width rounded down cuts it.
    auto ancho = [](const QWidget* w, const QString& texto) {
        return int(std::ceil(QFontMetricsF(w->font()).horizontalAdvance(texto)));
    };
    // The headings set the least widths; the stored texts, with their cell margin added, can only
    // raise them. Without a table the headings alone count.
    int nif = ancho(lblNumOrg, lblNumOrg->text());
    int nombre = ancho(lblNomOrg, lblNomOrg->text());
    const automation::Variant& tabla = cDeclarante::instancia().vBufferDeclarantes;
    if (tabla.isArray()) {
        for (int fila = 1; fila <= tabla.ubound(2); ++fila) {
            nif = std::max(nif, ancho(lsvOrg, tabla.at(declarantes::ColumnaDeclarantes("dni_cifd"), fila).toString()) + margenTexto);
            nombre = std::max(nombre, ancho(lsvOrg, tabla.at(declarantes::ColumnaDeclarantes("nombred"), fila).toString()) + margenTexto);
        }
    }
    // Whole pixels, so that the columns add up to the list exactly.
    auto pixeles = [](int twips, int pixelesMinimos) {
        // Rounds the twips up to whole pixels, takes the larger of that and the minimum, and goes
        // back to twips. At 15 twips to the pixel, 250 gives 264 / 15 = 17; against a minimum of
        // 22 the result is 22 pixels, or 330 twips.
        return ui::pixelsToTwips(std::max((twips + ui::twipsPerPixel - 1) / ui::twipsPerPixel, pixelesMinimos));
    };
    MargenesListaDtes margenes;
    margenes.borde = pixeles(margenes.borde, 2 * lsvOrg->frameWidth());
    margenes.barra = pixeles(margenes.barra, lsvOrg->verticalScrollBar()->sizeHint().width());
    m_estrecho = DisenoListaEstrecha(pixeles(250, ui::smallImages().size().width() + margenTexto), pixeles(1000, nif),
                                     pixeles(2400, nombre), margenes);
    // Built from the narrow layout, so it has to follow it.
    m_ancho = DisenoListaAncha(m_estrecho, margenes);
}

// Lays out one side: the title, the two headings and the list under them, then a frame cut to fit.
// The number of rows picks the layout, so this must run again whenever rows move.
void frmExporDtes_347::Colocar(ui::Shape* marco, QLabel* titulo, QLabel* nif, QLabel* nombre, ui::ListView* lista)
{
    using ui::twipsToPixels;
    const DisenoListaDtes& d = DisenoListaPorFilas(lista->itemCount(), m_estrecho, m_ancho);
    constexpr int borde = 4;
    const int altoTitulo = titulo->sizeHint().height() + 2;
    const int altoCabecera = nif->sizeHint().height() + 2;
    titulo->setGeometry(borde, borde, twipsToPixels(d.marco), altoTitulo);
    // bottom() is the last pixel row inside a rectangle: a title at 4 and 20 high ends at 23, so +
    // 3 puts the headings at 26 with two rows free.
    const int arribaCabecera = titulo->geometry().bottom() + 3;
    nif->setGeometry(borde + twipsToPixels(d.izquierdaNif), arribaCabecera, twipsToPixels(d.cabeceraNif), altoCabecera);
    nombre->setGeometry(nif->geometry().right() + 1, arribaCabecera, twipsToPixels(d.cabeceraNombre), altoCabecera);
    lista->setGeometry(borde, nif->geometry().bottom() + 3, twipsToPixels(d.lista), m_altoLista);
    // The part that reaches furthest right sets the frame's width. right() is also a last pixel,
    // hence the + 1 below: 303 gives 303 + 1 + 4 = 308.
    const int derecha = std::max({titulo->geometry().right(), nombre->geometry().right(), lista->geometry().right()});
    marco->setFixedSize(derecha + 1 + borde, lista->geometry().bottom() + 1 + borde);
}

void frmExporDtes_347::AjustarListas()
{
    Colocar(shpListaOrg, lblDteOrg, lblNumOrg, lblNomOrg, lsvOrg);
    Colocar(shpListaDes, lblDteDes, lblNumDes, lblNomDes, lsvDes);
}

void frmExporDtes_347::Rellenar()
{
    cDeclarante& d = cDeclarante::instancia();
    // Comes first, since CalcularAnchos measures the same buffer that fills the list, and
    // ConfigurarLista needs the widths that come out of it.
    d.ObtenerDeclarantes();
    CalcularAnchos();
    ConfigurarLista(lsvOrg);
    ConfigurarLista(lsvDes);
    // With sorting on, added rows would be placed by value instead of in the table's order.
    lsvOrg->setSortingEnabled(false);
    const automation::Variant& tabla = d.vBufferDeclarantes;
    if (tabla.isArray()) {
        const QIcon icono(ui::smallImages().image(12));
        for (int fila = 1; fila <= tabla.ubound(2); ++fila) { // rows from 1
            // The code padded to at least four digits, 7 becoming 0007. It serves as the row's key
            // and as the hidden text.
            const QString clave = QStringLiteral("%1").arg(tabla.at(declarantes::ColumnaDeclarantes("coddec"), fila).toLong(), 4, 10, QLatin1Char('0'));
            QTreeWidgetItem* item = lsvOrg->addItem(clave, clave);
            item->setIcon(ColIcono, icono);
            item->setText(ColNif, tabla.at(declarantes::ColumnaDeclarantes("dni_cifd"), fila).toString());
            item->setText(ColNombre, tabla.at(declarantes::ColumnaDeclarantes("nombred"), fila).toString());
        }
    }
    // Half a row more than the rows that show without a scroll bar: the next
    // row brings the bar, and with it the wide layout.
    const int fila = lsvOrg->itemCount() > 0
                         ? lsvOrg->sizeHintForRow(0)
                         : std::max(lsvOrg->fontMetrics().height(), lsvOrg->iconSize().height()) + 4;
    // Needed by AjustarListas, and then fixed for both lists. With a frame of 1, rows of 18 and
    // FilasListaAncha at 10 it would be 2 + 18 * 9 + 9 = 173 pixels. An empty list has no row to
    // measure, so the row height comes from the taller of text and icon, plus 4.
    m_altoLista = 2 * lsvOrg->frameWidth() + fila * (FilasListaAncha - 1) + fila / 2;
    AjustarListas();
    if (lsvOrg->itemCount() > 0)
        General::SeleccionarUltimo(lsvOrg);
    PresentarBotonesListas();
}

void frmExporDtes_347::PresentarBotonesListas()
{
    const bool origen = lsvOrg->itemCount() > 0;
    const bool destino = lsvDes->itemCount() > 0;
    cmdUD->setEnabled(origen);
    cmdVD->setEnabled(origen);
    cmdUI->setEnabled(destino);
    cmdVI->setEnabled(destino);
    // The handler gives its array an upper bound of itemCount() - 1, so it needs a row in the
    // destination.
    cmdAceptar->setEnabled(destino);
}

// Moves a row by copying it and deleting the original. alFinal does not decide the position: it
// makes the copy the selected row.
void frmExporDtes_347::mover(QTreeWidgetItem* actual, ui::ListView* hacia, bool alFinal)
{
    if (!actual)
        return;
    QTreeWidgetItem* copia = hacia->addItem(ui::ListView::key(actual), actual->text(ColClave));
    for (int c = ColIcono; c <= ColNombre; ++c) {
        copia->setText(c, actual->text(c));
        copia->setIcon(c, actual->icon(c));
    }
    if (alFinal)
        hacia->selectItem(copia);
    // Deleting a QTreeWidgetItem also takes it out of its tree, which is what lowers the source's
    // count. The key, texts and icons are read before this; the caller's pointer is dead after it.
    delete actual;
}

// After rows move between the lists: their layouts and the buttons that
// depend on which list has rows.
void frmExporDtes_347::ListasCambiadas()
{
    AjustarListas();
    PresentarBotonesListas();
}

void frmExporDtes_347::cmdUD_Click()
{
    if (lsvOrg->itemCount() == 0)
        return;
    mover(filaActual(lsvOrg), lsvDes, false);
    // With IndCol at 1 the last row left is selected for the next press; otherwise that press
    // takes whatever filaActual finds.
    if (cImprGrabar::instancia().IndCol == 1 && lsvOrg->itemCount() > 0)
        General::SeleccionarUltimo(lsvOrg);
    ListasCambiadas();
}

// Every row, top to bottom, so that the rows arrive in the order they were
// shown (and the file is written in it).
void frmExporDtes_347::moverTodas(ui::ListView* desde, ui::ListView* hacia, bool alFinal)
{
    // Items count from 1 and each move deletes the first, so the next becomes item 1: A, B, C
    // cross as A, B, C. An empty list moves nothing, so the callers need no check. With alFinal
    // the last row moved ends up selected.
    while (desde->itemCount() > 0)
        mover(desde->item(1), hacia, alFinal);
}

void frmExporDtes_347::cmdVD_Click()
{
    moverTodas(lsvOrg, lsvDes, false);
    ListasCambiadas();
}

void frmExporDtes_347::cmdUI_Click()
{
    if (lsvDes->itemCount() == 0)
        return;
    // Sorting off keeps the returned row where addItem puts it, and the true below selects it
    // there.
    lsvOrg->setSortingEnabled(false);
    mover(filaActual(lsvDes), lsvOrg, true);
    ListasCambiadas();
}

void frmExporDtes_347::cmdVI_Click()
{
    lsvOrg->setSortingEnabled(false);
    moverTodas(lsvDes, lsvOrg, true);
    ListasCambiadas();
}

void frmExporDtes_347::cmdAceptar_Click()
{
    cImprGrabar& run = cImprGrabar::instancia();
    run.TipoEnvio = 0;
    // The answer comes back in cSelFichero; on cancel the form stays open with both lists as they
    // were.
    frmSelFichero_347::Mostrar(this, 272);
    if (cSelFichero::instancia().cancelar)
        return;
    // List rows count from 1 and the array from 0: three rows give bounds 0 to 2, with item(1) in
    // slot 0.
    automation::Variant claves = automation::Variant::array(0, lsvDes->itemCount() - 1);
    for (int i = 1; i <= lsvDes->itemCount(); ++i)
        claves.at(i - 1) = automation::Variant(lsvDes->item(i)->text(ColClave));
    run.vBufferDeclarantes = claves;
    run.ExportarDte();
    close();
}

void frmExporDtes_347::cmdCancelar_Click()
{
    close();
}

bool frmExporDtes_347::eventFilter(QObject* objeto, QEvent* e)
{
    // A click on a source heading sorts once, ascending, and leaves automatic sorting off, so rows
    // that come back later are not moved into place. The order counts beyond the screen:
    // cmdVD_Click moves the rows in it, and the file follows.
    if (e->type() == QEvent::MouseButtonRelease && (objeto == lblNumOrg || objeto == lblNomOrg)) {
        lsvOrg->setSortingEnabled(false);
        lsvOrg->sortItems(objeto == lblNumOrg ? ColNif : ColNombre, Qt::AscendingOrder);
        // Sorting may have carried the current row out of view.
        if (QTreeWidgetItem* actual = lsvOrg->currentItem())
            lsvOrg->scrollToItem(actual);
        return true;
    }
    return QWidget::eventFilter(objeto, e);
}

void frmExporDtes_347::closeEvent(QCloseEvent* e)
{
    // Pairs with DeshabilitarMenus in the constructor. Accepting and cancelling both get here
    // through close().
    Intercambio::HabilitarMenus();
    QWidget::closeEvent(e);
}

} // namespace ulmora
