/*
 * Saves a record through a library call and turns one expected failure, a record changed
 * meanwhile, into an empty result; a separate message box tells the user.
 */
#include "kit/RegistroCambiado.h"

#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoError.h"

#include <utility>

namespace ulmora::General {

std::optional<std::int32_t> GuardarSobreLeido(automation::Object biblioteca, const QString& miembro,
                                              const automation::Variant& registro, automation::Variant& leido)
{
    // The call gets its own argument list, and `leido` is assigned only once the call has returned
    // and its key has converted.
    automation::Arguments argumentos{registro, leido};
    std::int32_t clave = 0;
    try {
        clave = biblioteca.call(miembro, argumentos).toLong();
    } catch (const automation::Error& e) {
        // Only DataChanged becomes an empty result; any other error goes on to the caller.
        if (e.number() != dao::ErrorNumber::DataChanged)
            throw;
        return std::nullopt;
    }
    leido = std::move(argumentos[1]);
    return clave;
}

void AvisarRegistroCambiado(QWidget* padre)
{
    AvisoAceptar(Idioma::Texto(775), Idioma::Texto(194), padre);
}

} // namespace ulmora::General
