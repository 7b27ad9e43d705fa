#include "kit/InformarError.h"

#include "kit/frmGestErrores_347.h"

#include "platform/automation/AutomationError.h"

#include <QApplication>

namespace ulmora {

namespace General {

namespace {
void informar(const QString& ventana, const QString& manejador, const QString& descripcion)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    MostrarError(ventana, ventana + QLatin1Char('.') + manejador, descripcion);
}
} // namespace

bool Protegido(const QString& ventana, const QString& manejador, const std::function<void()>& accion)
{
    try {
        accion();
        return true;
    } catch (const automation::Error& e) {
        informar(ventana, manejador, QStringLiteral("%1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        informar(ventana, manejador, QString::fromUtf8(e.what()));
    } catch (...) {
        informar(ventana, manejador, QStringLiteral("Error inesperado"));
    }
    return false;
}

} // namespace General

} // namespace ulmora
