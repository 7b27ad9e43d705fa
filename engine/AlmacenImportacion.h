#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <optional>

namespace tesmarn {

// What the import reads and writes in the working database. Each change
// runs in its own transaction: a line is stored whole or not at all.
class AlmacenImportacion
{
public:
    explicit AlmacenImportacion(QString mdbmod);

    // The key of the declarant whose stored NIF is exactly this one; 0 when none.
    qint32 BuscarDeclarante(const QString& nif);
    // The key of that declarant's declaration of the year; 0 when none.
    qint32 DeclaracionDelEjercicio(qint32 declarante, qint32 ejercicio);

    struct Declaracion
    {
        qint32 ejercicio;
        QString moneda;
    };
    // Year and currency of a stored declaration; nullopt when the key names none.
    std::optional<Declaracion> LeerDeclaracion(qint32 clave);

    // Inserts a declarant from an 18-slot record (slot 0 ignored).
    qint32 AltaDeclarante(const automation::Variant& registro);
    // A new declarant and its euro declaration of the year; answers the
    // declaration's key.
    qint32 AltaDeclaranteYDeclaracion(const automation::Variant& registro, qint32 ejercicio);
    // A new euro declaration for a stored declarant, after giving it
    // `nombre` when that is not null (the rest of the declarant is kept).
    qint32 AltaDeclaracion(qint32 declarante, qint32 ejercicio, const std::optional<QString>& nombre);

    void AltaDeclarado(const automation::Variant& registro);
    void AltaArrendamiento(const automation::Variant& registro);

private:
    QString m_mdbmod;
};

} // namespace tesmarn
