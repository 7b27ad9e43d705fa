/*
 * Sorts library errors by number into the cases a command can explain to the user, and turns the
 * case the caller picks into a translated text or a message box. The error tests and the texts are
 * not linked here: the caller chooses the Desaparecido value.
 */
#include "kit/RegistroDesaparecido.h"

#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoError.h"

namespace ulmora {

namespace General {

bool EsRegistroInexistente(const automation::Error& e)
{
    return e.number() == dao::ErrorNumber::NoCurrentRecord;
}

bool EsDeclaracionRepetida(const automation::Error& e)
{
    return e.number() == dao::ErrorNumber::DuplicateKey;
}

QString TextoDesaparecido(Desaparecido que)
{
    // Starting from the general text gives a value outside the enumerators a message too.
    int texto = 785;
    switch (que) {
    case Desaparecido::Registro:
        texto = 785;
        break;
    case Desaparecido::Declarado:
        texto = 786;
        break;
    case Desaparecido::Arrendamiento:
        texto = 787;
        break;
    case Desaparecido::Declaracion:
        texto = 788;
        break;
    case Desaparecido::DeclaracionAbierta:
        // The ids do not follow the enum's order (788, 793, 789), so they cannot be computed from
        // the enumerator.
        texto = 793;
        break;
    case Desaparecido::Declarante:
        texto = 789;
        break;
    case Desaparecido::Presentador:
        texto = 790;
        break;
    case Desaparecido::EjercicioCreado:
        texto = 791;
        break;
    case Desaparecido::DeclaracionImportada:
        texto = 792;
        break;
    }
    return Idioma::Texto(texto);
}

void AvisarDesaparecido(Desaparecido que)
{
    AvisoAceptar(TextoDesaparecido(que), QStringLiteral("ulmora"));
}

} // namespace General

} // namespace ulmora
