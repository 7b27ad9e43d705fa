/*
 * Lists the validation errors held in the shared vBufferErrores, and separately moves the focus to
 * the first faulty box of a screen. The constructor only lays the dialog out at its design size;
 * captions, rows and final height are set each time it goes from hidden to visible, so they follow
 * the current language and buffer. EnfocarPrimeraFalta does not use the dialog: it reads a fault
 * array and a table that ties each group and code to a control name.
 */
#include "kit/frmListaErrores_347.h"

#include "kit/GeneralEstilo.h"
#include "kit/Globales.h"
#include "kit/ListaErroresValidacion.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"

#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace ulmora {

using ui::twipsToPixels;

frmListaErrores_347::frmListaErrores_347(QWidget* parent)
    // The title bar other dialogs have, with the list's title.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmListaErrores_347"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    setFixedSize(twipsToPixels(7200), twipsToPixels(4200));

    const char* marcos[] = {"shpMarco2_1", "shpMarco2_2", "shpMarco2_3"};
    // The whole window, the title and the list, in that order; AjustarAlTexto resizes the first
    // and the third by index. The list's frame leaves 60 twips around it: 540 + 60 = 600 at the
    // top, 2820 + 2 * 60 = 2940 in height.
    const QRect zonas[] = {
        {0, 0, twipsToPixels(7200), twipsToPixels(4200)},
        {twipsToPixels(60), twipsToPixels(60), twipsToPixels(7080), twipsToPixels(420)},
        {twipsToPixels(60), twipsToPixels(540), twipsToPixels(7080), twipsToPixels(2940)},
    };
    // Created before the label, the list and the button, so the shapes are stacked beneath them.
    for (int i = 0; i < 3; ++i) {
        auto* forma = new ui::Shape(this);
        forma->setObjectName(QLatin1String(marcos[i]));
        forma->setGeometry(zonas[i]);
        m_marcos[i] = forma;
    }

    labelListaErrores = new QLabel(this);
    labelListaErrores->setObjectName(QStringLiteral("labelListaErrores"));
    QFont negrita = labelListaErrores->font();
    negrita.setBold(true);
    labelListaErrores->setFont(negrita);
    labelListaErrores->setGeometry(twipsToPixels(180), twipsToPixels(120), twipsToPixels(6840), twipsToPixels(300));

    lstListaErrores = new ui::ListView(this);
    lstListaErrores->setObjectName(QStringLiteral("lstListaErrores"));
    lstListaErrores->setGeometry(twipsToPixels(120), twipsToPixels(600), twipsToPixels(6960), twipsToPixels(2820));
    lstListaErrores->setHeaderHidden(true);
    lstListaErrores->setFrameShape(QFrame::NoFrame);
    lstListaErrores->setWordWrap(true);
    QFont fija(QStringLiteral("Courier New"));
    fija.setStyleHint(QFont::TypeWriter);
    fija.setPointSizeF(8.25);
    lstListaErrores->setFont(fija);

    cmdAceptar = new QPushButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(twipsToPixels(2655), twipsToPixels(3660), twipsToPixels(1890), twipsToPixels(375));
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void frmListaErrores_347::setVisible(bool visible)
{
    // Load, before the window is placed: captions in the current language,
    // style, the list, and the size the list needs.
    if (visible && !isVisible()) {
        General::AplicarEstilo(this);
        labelListaErrores->setText(TablaCadenas::instancia().texto(220 + OffsetIdioma));
        cmdAceptar->setText(TablaCadenas::instancia().texto(105 + OffsetIdioma));
        setWindowTitle(labelListaErrores->text());
        // Named after its title, as the title is all a listener would be told.
        setAccessibleName(labelListaErrores->text());
        lstListaErrores->setAccessibleName(labelListaErrores->text());
        RellenarListaDeErrores();
        AjustarAlTexto();
    }
    QDialog::setVisible(visible);
}

void frmListaErrores_347::AjustarAlTexto()
{
    // As tall as its lines, at least two, at most what leaves the window on
    // the screen (beyond that the list scrolls); below it everything moves by
    // as much.
    const int filas = std::max(1, lstListaErrores->topLevelItemCount());
    // The first row's height stands for all of them; with no rows the font's height is used, so an
    // empty list still gets room for two lines.
    const int fila = lstListaErrores->topLevelItemCount() > 0
                         ? lstListaErrores->sizeHintForIndex(lstListaErrores->model()->index(0, 0)).height()
                         : lstListaErrores->fontMetrics().height();
    // 4200 - 2820 = 1380 twips is what the window needs besides the list.
    const int maximo = General::AltoMaximoEnPantalla(twipsToPixels(4200 - 2820), twipsToPixels(2820));
    const int alto = std::clamp(std::max(filas, 2) * fila + 2 * lstListaErrores->frameWidth() + 2, 0, maximo);
    // Negative when the list is shorter than designed. Leaving pixel rounding aside, a list of
    // 1000 twips gives -1820: the button goes to 1840 and the window to 2380 high. Everything is
    // reckoned from the design sizes, not the current ones, so repeated shows do not add up.
    const int crece = alto - twipsToPixels(2820);
    lstListaErrores->resize(lstListaErrores->width(), alto);
    m_marcos[2]->resize(m_marcos[2]->width(), twipsToPixels(2940) + crece);
    cmdAceptar->move(cmdAceptar->x(), twipsToPixels(3660) + crece);
    setFixedSize(twipsToPixels(7200), twipsToPixels(4200) + crece);
    // Last, because it takes the window's new size.
    m_marcos[0]->resize(size());
}

void frmListaErrores_347::RellenarListaDeErrores()
{
    lstListaErrores->clear();
    lstListaErrores->setSingleColumn(QString(), QString(), lstListaErrores->viewport()->width());
    const QStringList lineas = LineasListaErrores(vBufferErrores);
    // Keys count from 1: the first line gets "c1".
    for (int i = 0; i < lineas.size(); ++i)
        lstListaErrores->addItem(QStringLiteral("c%1").arg(i + 1), lineas.at(i));
}

namespace General {

// Focuses one box at most. Faults sit along the second dimension of the array, with group and code
// as columns in the first; anything but a two-dimensional array is ignored. A fault without a
// usable box gives way to the next, and if none has one the focus stays where it was.
void EnfocarPrimeraFalta(const QWidget* pantalla, const automation::Variant& faltas,
                         std::span<const CajaDeFalta> cajas)
{
    if (!faltas.isArray() || faltas.dimensions() != 2)
        return;
    // In the list's order: by display group, the list's order within one.
    std::vector<std::pair<int, int>> orden;
    for (int i = faltas.lbound(2); i <= faltas.ubound(2); ++i) {
        const auto& grupo = faltas.at(ColGrupoFalta, i);
        // Rows with no group or a negative one take no part. The tests for Empty and Null come
        // first, so toLong is not called on such a group.
        if (grupo.isEmpty() || grupo.isNull() || grupo.toLong() < 0)
            continue;
        orden.emplace_back(int(grupo.toLong()), int(faltas.at(ColCodigoFalta, i).toLong()));
    }
    // Compares groups only, and stably: (2,5), (0,7), (2,3) becomes (0,7), (2,5), (2,3). Sorting
    // whole pairs would put code 3 before 5 and lose the list's order.
    std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [grupo, codigo] : orden) {
        for (const CajaDeFalta& c : cajas) {
            if (c.grupo != grupo || c.codigo != codigo)
                continue;
            auto* caja = pantalla->findChild<QWidget*>(QLatin1String(c.control));
            // A box that is absent, hidden (itself or through a parent), disabled or out of the
            // Tab order is passed over, and the search goes on with later entries for the same
            // fault.
            if (caja && caja->isVisible() && caja->isEnabled() && (caja->focusPolicy() & Qt::TabFocus)) {
                caja->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

} // namespace General

} // namespace ulmora
