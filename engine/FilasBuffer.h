#pragma once

// The rows of the field buffers the import's parsers hand out, row k of a
// buffer being entry k - 1 of its table: the parsers fill them, the
// validators and the store's records read them, each row taken by name from
// here. A row is named by the layout field it reads, unique in its layout
// (the buffer itself calls both NIFs "NIF"). Header-only, so the program may
// include it without linking the library.

#include <array>
#include <cstddef>
#include <string_view>

namespace tesmarn {

// One row a parser fills: the name the validators know it by and the field
// of the record layout whose columns it reads.
struct FilaParser
{
    const char* nombre;
    std::string_view campoDiseno;
};

template <std::size_t N>
struct FilasBuffer
{
    std::array<FilaParser, N> filas;

    static constexpr int Cuenta = int(N);

    // The buffer row (from 1) of a layout field; a name the buffer lacks
    // stops the build.
    consteval int Fila(std::string_view campo) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (filas[i].campoDiseno == campo)
                return int(i) + 1;
        throw "the buffer has no row of that field";
    }
};

// Declared party from 2011; the 2011 to 2013 buffer holds the first 24 rows.
inline constexpr FilasBuffer<30> kFilasDeclarado2014{{{
    {"Modelo", "Modelo"},     {"Ejercicio", "Ejercicio"}, {"CodProv", "CodProv"},   {"NIF", "NIFDeclarante"},
    {"ClaveOpe", "ClaveOpe"}, {"NIF", "NIF"},             {"Nombre", "Nombre"},     {"ClaveRep", "ClaveRep"},
    {"Prov", "Prov"},         {"Pais", "Pais"},           {"ImpOpe", "ImpOpe"},     {"ClaveSeg", "ClaveSeg"},
    {"ClaveArr", "ClaveArr"}, {"ImpMet", "ImpMet"},       {"ImpTra", "ImpTra"},     {"EjerMet", "EjerMet"},
    {"ImpOpe1t", "ImpOpe1t"}, {"ImpTra1t", "ImpTra1t"},   {"ImpOpe2t", "ImpOpe2t"}, {"ImpTra2t", "ImpTra2t"},
    {"ImpOpe3t", "ImpOpe3t"}, {"ImpTra3t", "ImpTra3t"},   {"ImpOpe4t", "ImpOpe4t"}, {"ImpTra4t", "ImpTra4t"},
    {"SigIntra", "SigIntra"}, {"NifIntra", "NifIntra"},   {"OpeCaja", "OpeCaja"},   {"OpeInve", "OpeInve"},
    {"OpeRegm", "OpeRegm"},   {"ImpOpeCaja", "ImpOpeCaja"},
}}};
inline constexpr int kFilasDeclarado2011 = kFilasDeclarado2014.Fila("ImpTra4t");

// Declared party of 2008 to 2010; the buffer before 2008 holds the first 13
// rows.
inline constexpr FilasBuffer<15> kFilasDeclarado2008{{{
    {"Modelo", "Modelo"},     {"Ejercicio", "Ejercicio"}, {"CodProv", "CodProv"}, {"NIF", "NIFDeclarante"},
    {"ClaveOpe", "ClaveOpe"}, {"NIF", "NIF"},             {"Nombre", "Nombre"},   {"ClaveRep", "ClaveRep"},
    {"Prov", "Prov"},         {"Pais", "Pais"},           {"Importe", "Importe"}, {"ClaveSeg", "ClaveSeg"},
    {"ClaveArr", "ClaveArr"}, {"ImpMet", "ImpMet"},       {"ImpInm", "ImpInm"},
}}};
inline constexpr int kFilasDeclarado2007 = kFilasDeclarado2008.Fila("ClaveArr");

// The rows both party buffers hold are at the same place, so that rules and
// records read them alike in every generation.
template <std::size_t A, std::size_t B>
consteval bool MismasFilas(const FilasBuffer<A>& a, const FilasBuffer<B>& b)
{
    for (std::size_t i = 0; i < A; ++i)
        for (std::size_t j = 0; j < B; ++j)
            if (a.filas[i].campoDiseno == b.filas[j].campoDiseno && i != j)
                return false;
    return true;
}
static_assert(MismasFilas(kFilasDeclarado2008, kFilasDeclarado2014));

// Lease, every generation; "Pais" is derived from the lessee's NIF.
inline constexpr FilasBuffer<17> kFilasArrendamiento{{{
    {"Modelo", "Modelo"},       {"Ejercicio", "Ejercicio"}, {"CodProv", "CodProv"},     {"NIF", "NIFDeclarante"},
    {"NIFPRE", "NIFPRE"},       {"Nombre", "Nombre"},       {"Importe", "Importe"},     {"Prov", "Prov"},
    {"Pais", "Pais"},           {"Municipio", "Municipio"}, {"RefCat", "RefCat"},       {"Via", "Via"},
    {"Domicilio", "Domicilio"}, {"Numero", "Numero"},       {"Escalera", "Escalera"},   {"Piso", "Piso"},
    {"Puerta", "Puerta"},
}}};

// Declarant, of a declarants-file line (rows 1 to 17, "CP" the province and
// the postal code's last digits) or of a submission file's declarant line
// (also row 18, its year). Each row is the slot of the declarant record.
inline constexpr FilasBuffer<18> kFilasDeclarante{{{
    {"NIF", "NIF"},           {"Nombre", "Nombre"},       {"Siglas", "Siglas"},   {"Domicilio", "Domicilio"},
    {"Numero", "Numero"},     {"Letra", "Letra"},         {"Escalera", "Escalera"}, {"Piso", "Piso"},
    {"Mano", "Mano"},         {"Provincia", "Provincia"}, {"CP", "CP"},           {"Municipio", "Municipio"},
    {"Prefijo", "Prefijo"},   {"Telefono", "Telefono"},   {"NombrePD", "NombrePD"}, {"PrefijoPD", "PrefijoPD"},
    {"TelefonoPD", "TelefonoPD"}, {"Ejercicio", "Ejercicio"},
}}};
inline constexpr int kFilasDeclaranteFichero = kFilasDeclarante.Fila("TelefonoPD");

} // namespace tesmarn
