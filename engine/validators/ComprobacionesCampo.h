#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"

#include <QString>

#include <optional>

namespace tesmarn::Importacion {

// The field checks every validator appends its faults with. Each tests one
// value against one rule and, when it fails, appends the rule's code and the
// value (or the empty text).

// Fails when the value has fewer than `limite` characters (untrimmed).
void ComprobarLongitudMinima(const QString& valor, ListaErroresImportacion& lista, int limite, qint32 codigo);
// Fails when nothing but blanks is left; appends the value as it is.
void ComprobarObligatorio(const QString& valor, ListaErroresImportacion& lista, qint32 codigo);
// As above, appending the empty text.
void ComprobarObligatorioSinValor(const QString& valor, ListaErroresImportacion& lista, qint32 codigo);
// Fails at the first character that is not one of 0 to 9; the empty text passes.
bool ComprobarNumerico(const QString& valor, ListaErroresImportacion& lista, qint32 codigo);
// Fails when the value reads as a number below zero; a value that does not
// read as a number passes (a digit rule reports it).
void ComprobarNoNegativo(const QString& valor, ListaErroresImportacion& lista, qint32 codigo);
// Fails when the values of rows 1 to the last add up to more than `limite`
// characters.
bool ComprobarLongitudRegistro(const BufferValores& buffer, ListaErroresImportacion& lista, int limite,
                               qint32 codigo);

// Helpers shared by the validators.

// Blank: nothing left once the leading and trailing blanks are removed.
bool EsBlanco(const QString& valor);
// Only the digits 0 to 9 (the empty text included).
bool SoloDigitos(const QString& valor);
// A decimal number with blanks around, an optional sign and at most one
// decimal point; nothing else reads.
std::optional<double> LeerNumero(const QString& valor);
// The digits of a fixed-width field as a whole number; nullopt when the text
// is empty, holds anything but digits or is too long for 64 bits.
std::optional<qint64> LeerDigitos(const QString& valor);
// The lenient reading of the data store: 0 for a blank text or one holding
// anything but digits.
qint64 LeerBC(const QString& valor);
// The number read from the start of the text: blanks skipped, an optional
// "-", digits up to the first other character; 0 when none.
qint64 LeerNumeroInicial(const QString& valor);
// Formats a text of digits as a whole number of at least `digitos` digits,
// zero-filled ("5" as "005"). Any other text (a sign, a decimal point, a
// blank) is returned unchanged, for the field's digit rule to refuse: a
// field is never read as a decimal and rounded into a number it does not
// hold.
QString FormatearCeros(const QString& valor, int digitos);

} // namespace tesmarn::Importacion
