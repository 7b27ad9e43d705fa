#pragma once

namespace ulmora {

// The working screens that open one another through the kit's registry
// (General::RegistrarPantalla, MostrarPantalla, HayPantalla). The one list of
// their names: a screen cannot be named at one end and registered under
// another spelling at the other.
enum class NombrePantalla {
    frmDeclarante_347,
    frmListaDeclarantes_347,
    frmDeclaraciones_347,
    frmPresentador_347,
    frmDeclarados_347,
    frmArrendamientos_347,
    frmImprimirGrabar_347,
    frmSelFichero_347,
    frmImpContraste,
    frmImpSoporte_347,
    frmImpDtes_347,
    frmImpOpeArr_347,
    frmExporDtes_347,
    frmEnvTelematico_347,
};
inline constexpr int NumPantallas = int(NombrePantalla::frmEnvTelematico_347) + 1;

} // namespace ulmora
