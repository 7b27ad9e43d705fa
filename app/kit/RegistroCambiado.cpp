#include "kit/RegistroCambiado.h"

#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"

#include "platform/dao/DaoError.h"

namespace ulmora::General {

bool EsRegistroCambiado(const automation::Error& e)
{
    return e.number() == dao::ErrorNumber::DataChanged;
}

void AvisarRegistroCambiado(QWidget* padre)
{
    AvisoAceptar(Idioma::Texto(775), Idioma::Texto(194), padre);
}

} // namespace ulmora::General
