#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>

namespace ulmora {

// The presenter, who files for a group of declarants (one stored at most).
class cPresentador
{
public:
    static cPresentador& instancia();

    std::int32_t CODPRES = 0; // 0 = none stored
    QString NIF;
    QString nombre;
    QString Siglas;
    QString Domicilio;
    std::int32_t Numero = 0;
    QString Letra;
    QString Escal;
    QString Piso;
    QString Mano;
    QString Provincia;
    std::int32_t CPost = 0;
    QString Municipio;
    QString NombreP;
    std::int32_t PrefijoP = 0;
    QString TelefonoP;
    bool Modificado = false;

    // Loads the stored presenter; CODPRES is 0 when there is none.
    void CargarPresentador();
    // The presenter as an 18-slot record for the submission file.
    automation::Variant CargarPresParaExport();
    // True when NIF, name and full address are valid; otherwise shows the
    // error list and answers false.
    bool ValidarPresentador();

private:
    cPresentador() = default;
};

} // namespace ulmora
