#include "kit/frmContenedorLista_347.h"

#include "kit/GeneralEstilo.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/InformarError.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QCollator>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include <limits>

namespace ulmora {

namespace {
QPointer<frmContenedorLista_347> unica;

// Rows a list shows at least, where the screen has room for them.
constexpr int filasVisibles = 10;

// The heading of a list: the caption of the field it fills.
QString Encabezado(const QString& etiqueta)
{
    const QString tag = etiqueta.toUpper();
    const struct { const char* tag; int id; } encabezados[] = {
        {"SIGLAS", 288}, {"PROVA", 257}, {"PROVI", 257}, {"CLAVEDES", 294},
        {"PAIS", 250},   {"PAISINTRA", 377}, {"EJERCICIO", 139},
    };
    for (const auto& e : encabezados)
        if (tag == QLatin1String(e.tag))
            return Idioma::Texto(e.id);
    return etiqueta;
}

// Lists ordered by their descriptions, which the catalogue sorts by code
// points ("Bulgaria" before "Bélgica"): sorted again as the language does.
bool OrdenPorDescripcion(const QString& etiqueta)
{
    const QString tag = etiqueta.toUpper();
    return tag == QLatin1String("PROVA") || tag == QLatin1String("PROVI") || tag == QLatin1String("CLAVEDES")
        || tag == QLatin1String("PAIS") || tag == QLatin1String("PAISINTRA");
}

void OrdenarComoElIdioma(ui::ListView* lista)
{
    QCollator cotejo(QLocale(OffsetIdioma == 0 ? QStringLiteral("es_ES") : QStringLiteral("eu_ES")));
    QList<QTreeWidgetItem*> elementos;
    while (lista->topLevelItemCount() > 0)
        elementos.append(lista->takeTopLevelItem(0));
    std::stable_sort(elementos.begin(), elementos.end(), [&cotejo](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return cotejo.compare(a->text(0), b->text(0)) < 0;
    });
    lista->addTopLevelItems(elementos);
}

QRect ZonaDisponible(const QWidget* ventana)
{
    const QScreen* pantalla = QGuiApplication::screenAt(ventana->geometry().center());
    if (!pantalla)
        pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}
} // namespace

frmContenedorLista_347* frmContenedorLista_347::instancia()
{
    if (!unica)
        unica = new frmContenedorLista_347;
    return unica;
}

void frmContenedorLista_347::Descargar()
{
    if (!unica)
        return;
    // The window is hidden and kept for the next list, never destroyed: a
    // message box opened right after a choice may have taken it, still the
    // active window, as its parent, and a deferred delete would take that
    // box down with it inside its own event loop.
    unica->done(QDialog::Rejected);
    unica->hide();
    unica->frmFormulario = nullptr;
    unica->anfitrion = nullptr;
    unica->m_regAct.clear();
    // A hidden window still counts among the program's windows for a screen
    // reader, with its list cell marked focused: its system window goes (the
    // next list makes a new one), unless a window opened over it, such as
    // that message box, still depends on it.
    const auto hijas = unica->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const bool sostiene = std::any_of(hijas.begin(), hijas.end(), [](const QWidget* w) { return w->isWindow(); });
    if (!sostiene && unica->windowHandle())
        unica->destroy();
}

frmContenedorLista_347::frmContenedorLista_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmContenedorLista_347"));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    lsvLista = new ui::ListView(this);
    lsvLista->setObjectName(QStringLiteral("lsvLista"));
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(lsvLista);
    // The window sees the list's keys first, so Enter and Esc work there.
    lsvLista->installEventFilter(this);
    connect(lsvLista, &QTreeWidget::itemClicked, this, [this] { devolverSeleccion(); });
    General::AplicarEstilo(this);
}

void frmContenedorLista_347::InicializarLista(const QString& strNombreColumna)
{
    lsvLista->clear();
    ui::setTag(lsvLista, strNombreColumna);
    cGeneral::instancia().InicializarListas(lsvLista);
    if (OrdenPorDescripcion(strNombreColumna))
        OrdenarComoElIdioma(lsvLista);
}

QString frmContenedorLista_347::ListValue(const QString& strValue) const
{
    for (int i = 1; i <= lsvLista->itemCount(); ++i) {
        const auto* elemento = lsvLista->item(i);
        if (ui::ListView::key(elemento).mid(1) == strValue)
            return elemento->text(0).toUpper();
    }
    return QString();
}

void frmContenedorLista_347::RedimensionarLista(const QString& strNombreColumna, std::int16_t intAnchoColumna,
                                                std::int16_t intAnchoLista, std::int16_t intAltoLista,
                                                const QString& strRegAct)
{
    m_regAct = strRegAct;
    const int suma = int(intAnchoColumna) + int(intAnchoLista);
    if (suma > std::numeric_limits<std::int16_t>::max() || suma < std::numeric_limits<std::int16_t>::min())
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
    const QString encabezado = Encabezado(strNombreColumna);
    lsvLista->setSingleColumn(strNombreColumna, encabezado, ui::twipsToPixels(intAnchoColumna));
    // Named by the field it fills, for a screen reader.
    setAccessibleName(encabezado);
    setWindowTitle(encabezado);
    lsvLista->setAccessibleName(encabezado);
    // The column shows its heading whole ("País intracomunitario" is wider
    // than the codes under it), and the list grows with it.
    const int pedida = ui::twipsToPixels(intAnchoColumna);
    const int columna = std::max(pedida, lsvLista->header()->sectionSizeHint(0));
    lsvLista->setColumnWidth(0, columna);
    // At least ten rows under the heading.
    const int fila = std::max(lsvLista->fontMetrics().height() + 4, lsvLista->sizeHintForRow(0));
    const int cabecera = lsvLista->header()->sizeHint().height() + 2 * lsvLista->frameWidth();
    const int alto = std::max(int(ui::twipsToPixels(intAltoLista)), cabecera + filasVisibles * fila);
    // Wide enough for the column inside the frame, and for the scroll bar
    // beside it when the rows need one: no sideways bar while it fits.
    const bool barra = lsvLista->itemCount() * fila > alto - cabecera;
    const int barraAncho = barra ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lsvLista) : 0;
    const int ancho = std::max(ui::twipsToPixels(int(intAnchoColumna) + int(intAnchoLista)) + columna - pedida,
                               columna + 2 * lsvLista->frameWidth() + barraAncho);
    // Never larger than the screen's free area: then the list scrolls.
    QSize tamano(ancho, alto);
    const QRect zona = ZonaDisponible(this);
    if (zona.isValid())
        tamano = tamano.boundedTo(zona.size());
    setFixedSize(tamano);
}

void frmContenedorLista_347::showEvent(QShowEvent* event)
{
    // Placed beside its field by the caller, but kept whole on the screen.
    const QRect zona = ZonaDisponible(this);
    if (zona.isValid()) {
        QRect r = frameGeometry();
        r.moveRight(std::min(r.right(), zona.right()));
        r.moveBottom(std::min(r.bottom(), zona.bottom()));
        r.moveLeft(std::max(r.left(), zona.left()));
        r.moveTop(std::max(r.top(), zona.top()));
        move(r.topLeft());
    }
    QDialog::showEvent(event);
    for (int i = 1; i <= lsvLista->itemCount(); ++i) {
        auto* elemento = lsvLista->item(i);
        if (ui::ListView::key(elemento).mid(1) == m_regAct) {
            lsvLista->selectItem(elemento);
            lsvLista->scrollToItem(elemento);
            break;
        }
    }
}

bool frmContenedorLista_347::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lsvLista && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            devolverSeleccion();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            Descargar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmContenedorLista_347::devolverSeleccion()
{
    // The caller closes the list itself; an error of its own is reported
    // under its name, never lost here.
    if (!frmFormulario || !anfitrion)
        return;
    General::Protegido(frmFormulario->objectName(), QStringLiteral("SelValorLista"),
                       [this] { anfitrion->SelValorLista(lsvLista); });
}

namespace General {

void AbrirListaSeleccion(QWidget* formulario, AnfitrionLista* anfitrion, const PeticionLista& peticion, QPoint sitio,
                         const std::function<void(frmContenedorLista_347&)>& ajustar)
{
    auto* lista = frmContenedorLista_347::instancia();
    lista->InicializarLista(peticion.etiqueta);
    lista->RedimensionarLista(peticion.columna.isEmpty() ? peticion.etiqueta : peticion.columna,
                              peticion.anchoColumna, peticion.anchoExtra, peticion.alto, peticion.actual);
    if (ajustar)
        ajustar(*lista);
    // Inside the screen the caller is on.
    if (const QScreen* pantalla = formulario ? formulario->screen() : nullptr) {
        const QRect zona = pantalla->availableGeometry();
        sitio.setX(std::max(zona.left(), std::min(sitio.x(), zona.right() - lista->width())));
        sitio.setY(std::max(zona.top(), std::min(sitio.y(), zona.bottom() - lista->height())));
    }
    lista->move(sitio);
    lista->frmFormulario = formulario;
    lista->anfitrion = anfitrion;
    MostrarModal(*lista);
    frmContenedorLista_347::Descargar();
    if (formulario)
        formulario->window()->activateWindow();
}

} // namespace General

} // namespace ulmora
