#pragma once

#include "data/TextoGuardado.h"

#include <QString>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace tesmarn {

// How a column's value is written: whole numbers as 32-bit integers, amounts
// rounded to whole hundredths, texts by their rule; a postal code keeps the
// number of its last three characters.
enum class TipoColumna { Entero, Importe, Texto, CodigoPostal };

struct ColumnaTabla
{
    const char* nombre;
    TipoColumna tipo;
    ReglaTexto regla = ReglaTexto::SinCambio;
    bool recortar = false; // leading and trailing blanks removed when read back
};

// A table as the library writes it: its name and its columns in the order of
// the save record, the key first, which is also the order of the insert.
// Positions are taken from here by name, checked when the program is built.
template <std::size_t N>
struct DefinicionTabla
{
    const char* tabla;
    std::array<ColumnaTabla, N> columnas;

    static constexpr int Cuenta = int(N);

    // The position of a column; a name the table lacks stops the build.
    consteval int Posicion(std::string_view nombre) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (columnas[i].nombre && nombre == columnas[i].nombre)
                return int(i);
        throw "the table has no column of that name";
    }

    // Every column named, and each name once.
    consteval bool Completa() const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (!columnas[i].nombre)
                return false;
            for (std::size_t j = 0; j < i; ++j)
                if (std::string_view(columnas[i].nombre) == columnas[j].nombre)
                    return false;
        }
        return true;
    }
};

// Names of columns of a table, each checked against its definition when the
// program is built: the column list of a SELECT whose order callers rely on.
template <std::size_t N, std::size_t K>
consteval std::array<const char*, K> ListaColumnas(const DefinicionTabla<N>& definicion,
                                                   const char* const (&nombres)[K])
{
    std::array<const char*, K> lista{};
    for (std::size_t i = 0; i < K; ++i) {
        definicion.Posicion(nombres[i]);
        lista[i] = nombres[i];
    }
    return lista;
}

// The names of all the columns of a table, in the order of its save record.
template <std::size_t N>
consteval std::array<const char*, N> NombresColumnas(const DefinicionTabla<N>& definicion)
{
    std::array<const char*, N> lista{};
    for (std::size_t i = 0; i < N; ++i)
        lista[i] = definicion.columnas[i].nombre;
    return lista;
}

// "a, b, c": the names of a column list, for the text of a statement.
template <std::size_t K>
QString UnirColumnas(const std::array<const char*, K>& lista)
{
    QString texto;
    for (std::size_t i = 0; i < K; ++i) {
        if (i > 0)
            texto += QStringLiteral(", ");
        texto += QLatin1String(lista[i]);
    }
    return texto;
}

// The position of a column within a column list; a name the list lacks
// stops the build.
template <std::size_t K>
consteval int PosicionEn(const std::array<const char*, K>& lista, std::string_view nombre)
{
    for (std::size_t i = 0; i < K; ++i)
        if (nombre == lista[i])
            return int(i);
    throw "the list has no column of that name";
}

// The 18-slot record DatosDeclarante, shared by the declarant and the
// presenter: both tables hold the same kinds of value in the same slots and
// only name their columns differently. Key, NIF, name, street type, street,
// number, letter, stair, floor, door, province, postal code, town, prefix,
// telephone, contact name, contact prefix, contact telephone.
constexpr DefinicionTabla<18> DefinicionPersona(const char* tabla, const std::array<const char*, 18>& nombres)
{
    using enum TipoColumna;
    constexpr ReglaTexto kBlanco = ReglaTexto::BlancoSiVacio;
    constexpr ReglaTexto kComillas = ReglaTexto::BlancoSinComillas;
    constexpr ReglaTexto kSin = ReglaTexto::SinCambio;
    DefinicionTabla<18> definicion{tabla,
                                   {{
                                       {nullptr, Entero},
                                       {nullptr, Texto, kBlanco, true},
                                       {nullptr, Texto, kComillas, true},
                                       {nullptr, Texto, kBlanco, true},
                                       {nullptr, Texto, kComillas, true},
                                       {nullptr, Entero},
                                       {nullptr, Texto, kComillas, true},
                                       {nullptr, Texto, kComillas, true},
                                       {nullptr, Texto, kComillas, true},
                                       {nullptr, Texto, kComillas, true},
                                       {nullptr, Entero},
                                       {nullptr, CodigoPostal},
                                       {nullptr, Texto, kComillas, true},
                                       {nullptr, Entero},
                                       {nullptr, Texto, kSin},
                                       {nullptr, Texto, kComillas},
                                       {nullptr, Entero},
                                       {nullptr, Texto, kSin},
                                   }}};
    for (std::size_t slot = 0; slot < 18; ++slot)
        definicion.columnas[slot].nombre = nombres[slot];
    return definicion;
}

} // namespace tesmarn
