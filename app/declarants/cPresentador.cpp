#include "declarants/cPresentador.h"

namespace ulmora {

cPresentador& cPresentador::instancia()
{
    static cPresentador objeto;
    return objeto;
}

void cPresentador::CargarPresentador() {}

automation::Variant cPresentador::CargarPresParaExport()
{
    return automation::Variant();
}

bool cPresentador::ValidarPresentador()
{
    return false;
}

} // namespace ulmora
