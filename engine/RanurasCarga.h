#pragma once

#include "data/ColumnasArrendamiento.h"
#include "data/ColumnasDeclarado.h"
#include "data/ColumnasPersona.h"

// Slot numbers of the load forms the record writers read: the declarant
// (DatosDeclarante, 18 values, also the presenter prepared for the file), the
// declared party (DatosDeclarado, load form, 27 values) and the lease
// (DatosArrendamiento, load form, 15 values).
namespace tesmarn::ranuras {

struct Declarante
{
    enum : int {
        Clave, Nif, Nombre, Via, Domicilio, Numero, Letra, Escalera, Piso, Mano,
        CodProvincia, CodPostal, Municipio, Prefijo, Telefono, NombrePD, PrefijoPD, TelefonoPD,
        Cuenta
    };
};

struct Declarado
{
    enum : int {
        Coddeclar, Provo, Paiso, Nifo, Razon, Claveopo, Importe, Impmet, Impinm, Claverep, Opeseg, Opearr,
        ImpopeT1, ImpopeT2, ImpopeT3, ImpopeT4, ImpmobT1, ImpmobT2, ImpmobT3, ImpmobT4,
        Ejerimpmet, Siglaspaisintra, Nifpaisintra, Opeivacaja, Opeinvsujpas, Operegposadu, Impanudevopecaj,
        Cuenta
    };
};

struct Arrendamiento
{
    enum : int {
        Coddeclar, Provi, Paiso, Nifa, Razon, Importe, Municipioa, Refcat, Viaa, Domicilioa, Numeroa,
        Escaleraa, Pisoa, Puertaa, Prova,
        Cuenta
    };
};

// Each slot of the declarant, party and lease forms is the position of its
// column in the record the library answers, checked when the program is
// built.
namespace detalle {

struct Ranura
{
    int ranura;
    const char* columna;
};

template <std::size_t K, std::size_t M>
consteval bool EnSuColumna(const std::array<const char*, K>& carga, int cuenta, const Ranura (&ranuras)[M])
{
    if (std::size_t(cuenta) != K || M != K)
        return false;
    for (const Ranura& r : ranuras)
        if (PosicionEn(carga, r.columna) != r.ranura)
            return false;
    return true;
}

} // namespace detalle

// The declarant's record holds every column of its table, in the table's
// order; the presenter's table has the same slots under its own names.
inline constexpr auto kCargaDeclarante = NombresColumnas(kTablaTDeclarante);

static_assert(detalle::EnSuColumna(
    kCargaDeclarante, Declarante::Cuenta,
    {{Declarante::Clave, "coddec"},         {Declarante::Nif, "dni_cifd"},
     {Declarante::Nombre, "nombred"},       {Declarante::Via, "viad"},
     {Declarante::Domicilio, "domiciliod"}, {Declarante::Numero, "numerod"},
     {Declarante::Letra, "letrad"},         {Declarante::Escalera, "escalerad"},
     {Declarante::Piso, "pisod"},           {Declarante::Mano, "manod"},
     {Declarante::CodProvincia, "cod"},     {Declarante::CodPostal, "codpostald"},
     {Declarante::Municipio, "municipiod"}, {Declarante::Prefijo, "prefijod"},
     {Declarante::Telefono, "telefonod"},   {Declarante::NombrePD, "nombrepd"},
     {Declarante::PrefijoPD, "prefijopd"},  {Declarante::TelefonoPD, "telefonopd"}}));

static_assert(detalle::EnSuColumna(
    kCargaDeclarado, Declarado::Cuenta,
    {{Declarado::Coddeclar, "coddeclar"},       {Declarado::Provo, "provo"},
     {Declarado::Paiso, "paiso"},               {Declarado::Nifo, "nifo"},
     {Declarado::Razon, "razon"},               {Declarado::Claveopo, "claveopo"},
     {Declarado::Importe, "importe"},           {Declarado::Impmet, "impmet"},
     {Declarado::Impinm, "impinm"},             {Declarado::Claverep, "claverep"},
     {Declarado::Opeseg, "opeseg"},             {Declarado::Opearr, "opearr"},
     {Declarado::ImpopeT1, "impopeT1"},         {Declarado::ImpopeT2, "impopeT2"},
     {Declarado::ImpopeT3, "impopeT3"},         {Declarado::ImpopeT4, "impopeT4"},
     {Declarado::ImpmobT1, "impmobT1"},         {Declarado::ImpmobT2, "impmobT2"},
     {Declarado::ImpmobT3, "impmobT3"},         {Declarado::ImpmobT4, "impmobT4"},
     {Declarado::Ejerimpmet, "ejerimpmet"},     {Declarado::Siglaspaisintra, "siglaspaisintra"},
     {Declarado::Nifpaisintra, "nifpaisintra"}, {Declarado::Opeivacaja, "opeivacaja"},
     {Declarado::Opeinvsujpas, "opeinvsujpas"}, {Declarado::Operegposadu, "operegposadu"},
     {Declarado::Impanudevopecaj, "impanudevopecaj"}}));

static_assert(detalle::EnSuColumna(
    kCargaArrendamiento, Arrendamiento::Cuenta,
    {{Arrendamiento::Coddeclar, "coddeclar"},   {Arrendamiento::Provi, "provi"},
     {Arrendamiento::Paiso, "paiso"},           {Arrendamiento::Nifa, "nifa"},
     {Arrendamiento::Razon, "razon"},           {Arrendamiento::Importe, "importe"},
     {Arrendamiento::Municipioa, "municipioa"}, {Arrendamiento::Refcat, "refcat"},
     {Arrendamiento::Viaa, "viaa"},             {Arrendamiento::Domicilioa, "domicilioa"},
     {Arrendamiento::Numeroa, "numeroa"},       {Arrendamiento::Escaleraa, "escaleraa"},
     {Arrendamiento::Pisoa, "pisoa"},           {Arrendamiento::Puertaa, "puertaa"},
     {Arrendamiento::Prova, "prova"}}));

} // namespace tesmarn::ranuras
