/*
 * Holds the shared file choice and asks the library for the hand-over page's address, naming this
 * method in the errors that pass through.
 */
#include "state/cSelFichero.h"

#include "kit/Automatizacion.h"

#include "platform/automation/AutomationError.h"

namespace ulmora {

cSelFichero& cSelFichero::instancia()
{
    static cSelFichero objeto;
    return objeto;
}

QString cSelFichero::RecogerRutaURL(std::int32_t tipoEnvio)
{
    try {
        automation::Object datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
        // Run kinds 0 and 2 both go out as the byte 2.
        return datos
            .call(QStringLiteral("RecogerRutaURL"),
                  {automation::Variant::fromByte(std::uint8_t(tipoEnvio == 1 ? 1 : 2))})
            .toString();
    } catch (const automation::Error& e) {
        throw e.withLabel(QStringLiteral("cSelFichero.RecogerRutaURL\n"));
    }
}

} // namespace ulmora
