#pragma once

#include "data/ColumnasPersona.h"
#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace ulmora::declarantes {

// What the declarant and presenter records share: the 18-slot record's
// number forms, the postal code, the fault list and the field binding.

// The value written with at least `digitos` digits ("0#", "000").
QString ConCeros(std::int64_t valor, int digitos);

// The postal code rebuilt from the province and the stored last three
// digits. A stored tail of 0 means no postal code was stored: it loads as 0,
// never as the province followed by "000".
std::int32_t ReconstruirCPost(std::int32_t provincia, std::int32_t cola);

// Whether the postal code's five-digit form begins with the province's two.
bool CPostDeProvincia(std::int32_t cpost, std::int32_t provincia);

// A slot of the 18-slot record DatosDeclarante by the declarant's column
// name; the presenter's table holds the same values in the same slots, so
// the person part of both records is read by these names.
consteval int Ranura(std::string_view columna)
{
    return tesmarn::kTablaTDeclarante.Posicion(columna);
}
// The last slot of the record, for its bounds.
inline constexpr int UltimaRanura = tesmarn::kTablaTDeclarante.Cuenta - 1;

// A column of the declarant list (key, NIF, name) by its name.
consteval int ColumnaDeclarantes(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kListaDeclarantes, columna);
}

// A whole number from a slot of a record (number or text); 0 when blank.
std::int32_t EnteroDe(const automation::Variant& valor);
QString TextoDe(const automation::Variant& valor);

// A validation fault list: (0, i) the display group, (1, i) the code.
class ListaFallos
{
public:
    void Anadir(std::int32_t grupo, std::int32_t codigo) { m_fallos.push_back({grupo, codigo}); }
    bool Vacia() const { return m_fallos.empty(); }
    // The list as a table (0 To 1, 0 To n - 1); Null when there is no fault.
    automation::Variant Tabla() const;

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> m_fallos;
};

// Shows the error list window with the faults and waits until it is closed.
void MostrarListaErrores(const automation::Variant& fallos);

// The binding table of a record: property names mapped to its fields.
struct CampoTexto
{
    const char* nombre;
    QString* campo;
};
struct CampoNumero
{
    const char* nombre;
    std::int32_t* campo;
};
automation::Variant LeerCampo(const QString& propiedad, std::initializer_list<CampoTexto> textos,
                              std::initializer_list<CampoNumero> numeros);
bool EscribirCampo(const QString& propiedad, const automation::Variant& valor,
                   std::initializer_list<CampoTexto> textos, std::initializer_list<CampoNumero> numeros);

// The person both records hold: identity, address and phone. Each record
// adds its key and its contact person (whose fields it names its own way).
struct Persona
{
    QString NIF;
    QString nombre;
    QString Siglas; // street-type code
    QString Domicilio;
    std::int32_t Numero = 0;
    QString Letra;
    QString Escal;
    QString Piso;
    QString Mano;
    QString Provincia; // two-digit code, empty when none
    std::int32_t CPost = 0;
    QString Municipio;
    std::int32_t Prefijo = 0;
    QString Telefono;

    // The province code as a number (0 = none) over `Provincia`.
    std::int16_t CodProvin() const;
    void setCodProvin(std::int32_t codigo);

protected:
    // The person's slots of an 18-slot record; answers the province as stored.
    std::int32_t LeerPersona(const automation::Variant& r);
    // The province, postal code and town faults of a filled-in address.
    void AnadirFallosProvincia(ListaFallos& fallos) const;
    // Field binding of the person's fields plus the record's contact fields.
    automation::Variant ValorPersona(const QString& propiedad, CampoTexto contacto, CampoNumero prefijo,
                                     CampoTexto telefono) const;
    void AsignarPersona(const QString& propiedad, const automation::Variant& valor, CampoTexto contacto,
                        CampoNumero prefijo, CampoTexto telefono);
};

} // namespace ulmora::declarantes
