#pragma once

#include "declarants/FormularioPersona.h"

namespace ulmora {

// The presenter screen: shows cPresentador, saves or deletes the one
// stored presenter.
class frmPresentador_347 : public declarantes::FormularioPersona
{
    Q_OBJECT
public:
    explicit frmPresentador_347(QWidget* parent = nullptr);

    // 0 accept, 1 cancel, 6 delete.
    void TerminarEdicion(int lngAccion);

private:
    void CerrarPantalla();
};

} // namespace ulmora
