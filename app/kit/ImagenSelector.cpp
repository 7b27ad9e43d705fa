/*
 * Sets the button's icon from the large image list: 5 with focus, 4 without.
 */
#include "kit/ImagenSelector.h"

#include "platform/ui/ImageList.h"

#include <QIcon>
#include <QToolButton>

namespace ulmora::General {

void ImagenSelector(QToolButton* boton, bool conFoco)
{
    boton->setIcon(QIcon(ui::largeImages().image(conFoco ? 5 : 4)));
}

} // namespace ulmora::General
