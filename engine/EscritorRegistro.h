#pragma once

#include "engine/layouts/DisenoRegistro.h"

#include <QString>

#include <bitset>
#include <string_view>

namespace tesmarn {

// Builds one fixed-width line from its layout table. Every value field must
// be given exactly once; literals and fillers come from the table. A value
// that does not fit its field raises an error naming the field, so a line
// always has its layout's length and never holds a malformed field.
class EscritorRegistro
{
public:
    explicit EscritorRegistro(const DisenoRegistro& diseno);

    // Texto rows: cut to the width, filled with the row's fill character. A
    // character that Windows-1252 cannot hold, or a control character, is
    // refused rather than replaced.
    void Texto(std::string_view campo, const QString& valor);
    // Digitos and Importe rows: a whole number of at most the field's digits,
    // never negative.
    void Numero(std::string_view campo, qint64 valor);
    // ImporteSigno rows: "N" or a blank, then the magnitude.
    void ImporteConSigno(std::string_view campo, qint64 valor);

    // The finished line; a value field left unset is a fault of the caller.
    QString Linea() const;

private:
    const CampoRegistro& Buscar(std::string_view campo, FormaCampo forma, FormaCampo otraForma);
    void EscribirDigitos(const CampoRegistro& campo, int desplazamiento, int ancho, qint64 valor);

    const DisenoRegistro& m_diseno;
    QString m_linea;
    std::bitset<MaximoCamposRegistro> m_puestos;
    int m_siguiente = 0; // writers set fields mostly in table order
};

} // namespace tesmarn
