#include "exchange/Ventanas.h"

#include "kit/InformarError.h"
#include "shell/MDI347.h"
#include "shell/cGeneralMenus.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace ulmora::Intercambio {

QWidget* Principal()
{
    return MDI347::actual();
}

void MostrarEnPrincipal(QWidget* pantalla)
{
    pantalla->setAttribute(Qt::WA_DeleteOnClose);
    if (MDI347* principal = MDI347::actual()) {
        QMdiSubWindow* ventana = principal->area()->addSubWindow(pantalla, Qt::SubWindow | Qt::WindowTitleHint
                                                                               | Qt::WindowSystemMenuHint
                                                                               | Qt::WindowMinimizeButtonHint
                                                                               | Qt::WindowCloseButtonHint);
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        // A screen that closes itself takes its frame with it.
        QObject::connect(pantalla, &QObject::destroyed, ventana, &QMdiSubWindow::close);
        ventana->show();
    } else {
        pantalla->show();
    }
}

PrincipalDeshabilitado::PrincipalDeshabilitado()
{
    if (QWidget* p = Principal())
        p->setEnabled(false);
}

PrincipalDeshabilitado::~PrincipalDeshabilitado()
{
    if (QWidget* p = Principal())
        p->setEnabled(true);
}

void HabilitarMenus()
{
    General::Protegido(QStringLiteral("MDI347"), QStringLiteral("HabilitarMenu"),
                       [] { MenusPorEstado::HabilitarMenu(); });
}

} // namespace ulmora::Intercambio
