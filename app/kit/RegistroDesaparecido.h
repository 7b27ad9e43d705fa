#pragma once

#include <QString>

namespace automation {
class Error;
}

namespace ulmora {

namespace General {

// What a command found gone, or already there, because another copy of the
// program changed the same data meanwhile.
enum class Desaparecido {
    Registro,           // a record the command does not name
    Declarado,
    Arrendamiento,
    Declaracion,        // a declaration chosen in a list
    DeclaracionAbierta, // the declaration whose parties or leases are open
    Declarante,
    Presentador,
    EjercicioCreado,    // a declaration of the chosen year now exists
    DeclaracionImportada, // the declaration an import run fills
};

// The library's answer when the record a request names is no longer stored.
bool EsRegistroInexistente(const automation::Error& e);
// The library's answer when the declarant already has a declaration of the
// year a request stores.
bool EsDeclaracionRepetida(const automation::Error& e);

// The text the user reads, in the current language.
QString TextoDesaparecido(Desaparecido que);
// Tells the user, in a message box, what is gone (or already there).
void AvisarDesaparecido(Desaparecido que);

} // namespace General

} // namespace ulmora
