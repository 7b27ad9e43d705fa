#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ServiciosValidacion.h"
#include "platform/automation/AutomationError.h"

#include <QString>

#include <optional>

namespace tesmarn {

// What every validator of a declared party or a lease is given.
struct ParametrosValidacion
{
    int limite = 0;
    qint32 ejercicioMax = 0;
    qint32 ejercicioMin = 0;
    qint32 declaracion = 0;
};

namespace Importacion {

// Rules shared by several validators, each appending to the list.

// Form number: blank gives (25, ""); anything but 347 gives (25, the value).
void ReglaModelo(const QString& valor, ListaErroresImportacion& lista);
// Year: (43, the value) when it is not all digits (and then no range test);
// (44, the value) outside the accepted range. Answers the year when read.
std::optional<qint32> ReglaEjercicio(const QString& valor, ListaErroresImportacion& lista,
                                     const ParametrosValidacion& p);
// Operation key: blank (17, ""), not within "ABCDEFG" (50, trimmed).
void ReglaClaveOpe(const QString& valor, ListaErroresImportacion& lista);
// A NIF of six or seven zeros, however the line spaced it.
bool EsNifDeCeros(const QString& nif);
// The resident's NIF check: the outside check on the trimmed NIF without its
// letter, or a NIF of zeros.
bool NifErroneo(const QString& nif, ServiciosValidacion& servicios);
// The province code of a resident: (20, v) not digits, (4, v) blank,
// (4, "") not in the catalogue.
void ReglasCodigoProvincia(const QString& provincia, ListaErroresImportacion& lista,
                           ServiciosValidacion& servicios);
// The insurance and lease flags: (38|39, trimmed) neither blank nor "X",
// (40, trimmed) both "X": a line with both flags gets 40 from each row.
void ReglaClaveSeg(const QString& seg, const QString& arr, ListaErroresImportacion& lista);
void ReglaClaveArr(const QString& seg, const QString& arr, ListaErroresImportacion& lista);
// The sign character of a 16-character amount: "N", blank, "0" or "-".
bool SignoAceptado(const QString& valor);
// (56, the value) when the sign is not accepted.
void ComprobarSigno(const QString& valor, ListaErroresImportacion& lista);
// A 16-character signed amount: "N" or "-" in front makes it negative; the
// 15 digits after the sign as a 64-bit number. nullopt when the digits are
// missing or not all digits, or the sign is not accepted.
std::optional<qint64> LeerImporteConSigno(const QString& valor);
// Lenient magnitude of a signed amount for the cash-basis rules: the number
// at the start of the digits, negative for "N" or "-".
qint64 ImporteConSignoAproximado(const QString& valor);

// Runs a validator's body and hands any failure on with the validator's name
// as its source; the list built so far is dropped.
template <class Cuerpo>
ListaErroresImportacion ConFuente(const char* validador, Cuerpo&& cuerpo)
{
    try {
        return cuerpo();
    } catch (const automation::Error& e) {
        throw automation::Error(e.number(), QStringLiteral("Importacion.") + QString::fromLatin1(validador),
                                e.description());
    }
}

} // namespace Importacion
} // namespace tesmarn
