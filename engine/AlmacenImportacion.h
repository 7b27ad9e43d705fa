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
        QString nifDeclarante; // empty when its declarant is gone
    };
    // Year, currency and declarant's NIF of a stored declaration; nullopt
    // when the key names none.
    std::optional<Declaracion> LeerDeclaracion(qint32 clave);

    // Inserts a declarant from an 18-slot record (slot 0 ignored) unless one
    // with its NIF exists: answers that one's key, or 0 when it inserted.
    qint32 AltaDeclaranteNuevo(const automation::Variant& registro);

    // A submission file's declarant line: a new euro declaration of the
    // year, for the declarant of the record's NIF (given the record's name
    // when the NIF has 9 characters) or for a new declarant from the record.
    struct DeclaracionNueva
    {
        enum Caso { DeclaranteNuevo = 0, DeclaranteExistente = 1, NifCorto = 2, YaDeclarado = 4 };
        Caso caso;
        qint32 declarante;
        qint32 declaracion; // 0 when the declarant already had one of the year
    };
    DeclaracionNueva AltaDeclaracionImportada(const automation::Variant& registro, qint32 ejercicio);

    void AltaDeclarado(const automation::Variant& registro);
    void AltaArrendamiento(const automation::Variant& registro);

private:
    QString m_mdbmod;
};

} // namespace tesmarn
