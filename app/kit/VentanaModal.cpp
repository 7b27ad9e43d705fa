#include "kit/VentanaModal.h"

#include "platform/ui/BusyCursor.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace ulmora {

namespace General {

namespace {
PresentadorModal& presentador()
{
    static PresentadorModal actual;
    return actual;
}

// The system's box, at least as wide as its title needs. The box itself
// makes room for the title in a plain font only, so a window manager's bold
// title beside the frame's buttons was cut short ("Error en la In…ión").
class CajaSistema : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* evento) override
    {
        const bool hecho = QMessageBox::event(evento);
        // The box sizes itself again on these; widen after it.
        if (evento->type() == QEvent::Show || evento->type() == QEvent::LayoutRequest)
            Ensanchar();
        return hecho;
    }

private:
    // The size is worked out from what the box holds, never from the size
    // it has: shown for the first time, the box may not yet be sized for its
    // text, and widening that size to the title's cut the text short.
    void Ensanchar()
    {
        if (!isVisible() || !layout())
            return;
        layout()->activate();
        const int pantalla = screen() ? screen()->availableGeometry().width() : width();
        // The text as the box has laid it out (on one line, or wrapped)
        // needs its layout's least width, within the screen.
        const int ancho = std::max({width(), AnchoTitulo(*this), std::min(layout()->totalMinimumSize().width(), pantalla)});
        const int alto = std::max(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(ancho)
                                                                 : layout()->totalMinimumSize().height(),
                                  minimumSizeHint().height());
        if (width() < ancho || height() < alto)
            setFixedSize(ancho, alto);
    }
};
} // namespace

int AltoMaximoEnPantalla(int resto, int minimo)
{
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const int disponible = pantalla ? pantalla->availableGeometry().height() : 768;
    const int barraTitulo = 40;
    return std::max(minimo, disponible * 4 / 5 - resto - barraTitulo);
}

int AnchoTitulo(const QWidget& ventana)
{
    // Title bars show the title in bold, beside the window's icon and its
    // minimize, maximize and close buttons, each about as wide as the bar
    // is high.
    QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
    fuente.setBold(true);
    const QFontMetrics medidas(fuente);
    const int barra = std::max(ventana.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &ventana),
                               medidas.height());
    const int ancho = medidas.horizontalAdvance(ventana.windowTitle()) + 4 * barra + 2 * medidas.averageCharWidth();
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    return pantalla ? std::min(ancho, pantalla->availableGeometry().width()) : ancho;
}

void MostrarModal(QDialog& ventana)
{
    // A window that waits for the user shows its own pointers, also over a
    // job that holds the wait cursor; the job's cursor comes back after it.
    const ui::NormalCursor normal;
    if (const PresentadorModal& p = presentador())
        p(ventana);
    else
        ventana.exec();
}

PresentadorModal FijarPresentadorModal(PresentadorModal nuevo)
{
    PresentadorModal anterior = std::move(presentador());
    presentador() = std::move(nuevo);
    return anterior;
}

QWidget* VentanaPropietaria()
{
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (w && w->isVisible())
            return w;
    }
    return nullptr;
}

void InformacionSistema(QWidget* padre, const QString& titulo, const QString& texto)
{
    CajaSistema caja(QMessageBox::Information, titulo, texto, QMessageBox::Ok, padre);
    MostrarModal(caja);
}

void ExclamacionSistema(QWidget* padre, const QString& titulo, const QString& texto)
{
    CajaSistema caja(QMessageBox::Warning, titulo, texto, QMessageBox::Ok, padre);
    MostrarModal(caja);
}

void ErrorSistema(QWidget* padre, const QString& titulo, const QString& texto)
{
    CajaSistema caja(QMessageBox::Critical, titulo, texto, QMessageBox::Ok, padre);
    MostrarModal(caja);
}

} // namespace General

} // namespace ulmora
