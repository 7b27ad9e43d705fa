/*
 * Builds the error values for failed loads and saves; these functions return the error, and the
 * caller throws it. The first three carry a database engine number that callers can test, the last
 * an automation number with the library's name as its source.
 */
#include "data/ErroresAlmacen.h"

#include "platform/dao/DaoError.h"

namespace tesmarn {

automation::Error RegistroInexistente(const char* tabla, qint64 clave)
{
    return dao::engineError(dao::ErrorNumber::NoCurrentRecord,
                            QStringLiteral("No current record: %1 has no row with the key %2.")
                                .arg(QString::fromLatin1(tabla))
                                .arg(clave));
}

automation::Error RegistroCambiado(const char* tabla, qint64 clave)
{
    // The text names the row before the table though the table is filled in first: key 7 of
    // TDeclarante reads "the row 7 of TDeclarante".
    return dao::engineError(dao::ErrorNumber::DataChanged,
                            QStringLiteral("Data has changed: the row %2 of %1 was changed by another user after it "
                                           "was read; nothing was saved.")
                                .arg(QString::fromLatin1(tabla))
                                .arg(clave));
}

automation::Error DeclaracionRepetida(qint64 declarante, qint64 ejercicio)
{
    return dao::engineError(dao::ErrorNumber::DuplicateKey,
                            QStringLiteral("The changes were not made: the declarant %1 already has a declaration of %2.")
                                .arg(declarante)
                                .arg(ejercicio));
}

automation::Error ArgumentoNoValido(const QString& descripcion)
{
    return automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("Tesmarn"), descripcion);
}

} // namespace tesmarn
