#include "exchange/Ventanas.h"

#include "kit/InformarError.h"
#include "kit/Menus.h"
#include "kit/Pantallas.h"
#include "kit/VentanaPrincipal.h"

#include <QWidget>

namespace ulmora::Intercambio {

void MostrarEnPrincipal(QWidget* pantalla)
{
    // These screens have a close box and may be minimised; one that closes
    // itself takes its frame with it.
    General::Colocacion colocacion;
    colocacion.marco = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint;
    colocacion.ajustada = false;
    colocacion.activa = false;
    colocacion.cerrarConPantalla = true;
    General::MostrarEnArea(pantalla, colocacion);
}

PrincipalDeshabilitado::PrincipalDeshabilitado()
{
    if (QWidget* p = General::Principal())
        p->setEnabled(false);
}

PrincipalDeshabilitado::~PrincipalDeshabilitado()
{
    if (QWidget* p = General::Principal())
        p->setEnabled(true);
}

void HabilitarMenus()
{
    General::Protegido(QStringLiteral("MDI347"), QStringLiteral("HabilitarMenu"),
                       [] { MenusPorEstado::HabilitarMenu(); });
}

} // namespace ulmora::Intercambio
