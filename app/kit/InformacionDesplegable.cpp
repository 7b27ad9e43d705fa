/*
 * Opens or closes an information panel, using the text box's own hidden flag as the only state.
 */
#include "kit/InformacionDesplegable.h"

#include "platform/ui/Twips.h"

#include <QWidget>

namespace ulmora {

namespace General {

void AlternarInformacion(QWidget& ventana, QWidget& txtVerInfo, QWidget& lnLinea, QWidget& shpBorde)
{
    using ui::twipsToPixels;
    const int cambio = txtVerInfo.height() + twipsToPixels(100);
    // isHidden holds the box's own setting even while the window is not shown; isVisible would
    // then be false in both states.
    if (txtVerInfo.isHidden()) {
        txtVerInfo.move(txtVerInfo.x(), lnLinea.y() + twipsToPixels(50));
        ventana.setFixedHeight(ventana.height() + cambio);
        // The border comes after the window because it is fitted to the new height.
        shpBorde.resize(shpBorde.width(), ventana.height() - twipsToPixels(35));
        txtVerInfo.show();
        lnLinea.show();
    } else {
        ventana.setFixedHeight(ventana.height() - cambio);
        shpBorde.resize(shpBorde.width(), ventana.height() - twipsToPixels(50));
        txtVerInfo.hide();
        lnLinea.hide();
    }
}

} // namespace General

} // namespace ulmora
