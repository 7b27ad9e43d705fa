#pragma once

#include "platform/automation/AutomationError.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace tesmarn {

// How a field's characters hold its value. The writer encodes by it, the
// parsers and the layout checker read by it.
enum class FormaCampo : unsigned char {
    Literal,      // fixed characters: record kind, form number, marks
    Texto,        // left-aligned, filled on the right with `relleno`, cut to the width
    Digitos,      // a whole number, right-aligned, zero-filled, no sign
    Importe,      // digits holding hundredths of euro, no sign column
    ImporteSigno, // "N" for a negative amount or a blank, then the magnitude in (width - 1) digits
    Blancos,      // filler
};

// One row of a layout, as the layouts are printed: first column counted from 1.
struct CampoRegistro
{
    std::string_view nombre;
    int inicio;
    int ancho;
    FormaCampo forma;
    std::string_view literal = {}; // Literal rows only
    char relleno = ' ';             // Texto rows: the fill character

    constexpr int fin() const { return inicio + ancho - 1; }
    // Position in a QString / std::string, counted from 0.
    constexpr int desplazamiento() const { return inicio - 1; }
};

// A record layout of one kind and generation: its rows tile the whole record.
struct DisenoRegistro
{
    std::string_view nombre;
    int longitud;
    std::span<const CampoRegistro> campos;

    // The row's position in `campos`, or -1. Field names are unique in a layout.
    constexpr int indice(std::string_view campo) const
    {
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (campos[i].nombre == campo)
                return int(i);
        }
        return -1;
    }

    constexpr const CampoRegistro* buscar(std::string_view campo) const
    {
        const int i = indice(campo);
        return i < 0 ? nullptr : &campos[std::size_t(i)];
    }

    // The row by name; a name the layout does not have is a fault of the
    // caller's code (error 5).
    const CampoRegistro& campo(std::string_view nombreCampo) const
    {
        if (const CampoRegistro* c = buscar(nombreCampo))
            return *c;
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("Tesmarn"),
                                QStringLiteral("El diseño %1 no tiene el campo %2.")
                                    .arg(QString::fromUtf8(nombre.data(), qsizetype(nombre.size())),
                                         QString::fromUtf8(nombreCampo.data(), qsizetype(nombreCampo.size()))));
    }
};

// Rows shared by several layouts are written once and joined.
template <std::size_t A, std::size_t B>
constexpr std::array<CampoRegistro, A + B> Unir(const std::array<CampoRegistro, A>& a,
                                                const std::array<CampoRegistro, B>& b)
{
    std::array<CampoRegistro, A + B> filas{};
    for (std::size_t i = 0; i < A; ++i)
        filas[i] = a[i];
    for (std::size_t i = 0; i < B; ++i)
        filas[A + i] = b[i];
    return filas;
}

// The writer marks the fields it has set in 64 bits.
inline constexpr std::size_t MaximoCamposRegistro = 64;

// True when the rows follow each other with no gap and no overlap from
// column 1 to `longitud`, every literal has its field's width, every name is
// unique and a signed amount has room for its sign and a digit.
template <std::size_t N>
constexpr bool DisenoBienFormado(const std::array<CampoRegistro, N>& campos, int longitud)
{
    if (N == 0 || N > MaximoCamposRegistro)
        return false;
    int siguiente = 1;
    for (std::size_t i = 0; i < N; ++i) {
        const CampoRegistro& c = campos[i];
        if (c.inicio != siguiente || c.ancho <= 0 || c.nombre.empty())
            return false;
        if ((c.forma == FormaCampo::Literal) != (c.literal.size() != 0))
            return false;
        if (c.forma == FormaCampo::Literal && int(c.literal.size()) != c.ancho)
            return false;
        if (c.forma == FormaCampo::ImporteSigno && c.ancho < 2)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (campos[j].nombre == c.nombre)
                return false;
        }
        siguiente += c.ancho;
    }
    return siguiente == longitud + 1;
}

} // namespace tesmarn
