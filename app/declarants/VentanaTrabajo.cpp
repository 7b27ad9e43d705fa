#include "declarants/VentanaTrabajo.h"

#include <QMdiSubWindow>

namespace ulmora::declarantes {

void Descargar(QWidget* pantalla)
{
    if (!pantalla)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget())) {
        sub->hide();
        sub->deleteLater();
        return;
    }
    pantalla->hide();
    pantalla->deleteLater();
}

} // namespace ulmora::declarantes
