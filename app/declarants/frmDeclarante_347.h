#pragma once

#include "declarants/FormularioPersona.h"

namespace ulmora {

// The declarant screen: a new declarant, or the open one edited from the
// declarations screen.
class frmDeclarante_347 : public declarantes::FormularioPersona
{
    Q_OBJECT
public:
    explicit frmDeclarante_347(QWidget* parent = nullptr);

    // 0 accept, 1 cancel.
    void TerminarEdicion(int lngAccion);
};

} // namespace ulmora
