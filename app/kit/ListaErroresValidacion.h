#pragma once

#include "platform/automation/Variant.h"

#include <QStringList>

namespace ulmora {

// The columns of a fault list (0 To 1, 0 To n - 1), as the validations of the
// screens build it and the error list reads it.
enum ColumnaFalta : int { ColGrupoFalta = 0, ColCodigoFalta = 1 };

// The lines of the validation error list: the message of every fault,
// numbered, by ascending display group, long ones wrapped over up to three
// lines at a blank from character 50 and from character 100.
// `errores` is a fault list: per entry its group and its code.
// Entries whose group is empty are not faults; groups below 0 are not listed.
QStringList LineasListaErrores(const automation::Variant& errores);

} // namespace ulmora
