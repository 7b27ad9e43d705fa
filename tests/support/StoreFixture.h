#pragma once

#include "platform/automation/CreateObject.h"
#include "platform/dao/Database.h"
#include "support/TempDatabases.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A fresh working database per test, and the facades reached by name as the
// program reaches them.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    // Tesmarn.<name> with mdbmod (and mdblec) set.
    automation::Object Fachada(const char* name) const;
    // Direct access to the temporary working database, for checks.
    dao::Database Base() const;
    automation::Variant Escalar(const QString& sql, const automation::Arguments& params = {}) const;
    qint64 Filas(const char* tabla) const;
    // Statements run as another copy of the program runs them: on a
    // connection of their own, outside the library's.
    void OtraCopia(const QString& sql) const;

    qint32 NuevoDeclarante(const QString& nif, const QString& nombre = QStringLiteral("NOMBRE"));
    qint32 NuevaDeclaracion(qint32 declarante, qint32 ejercicio, const QString& moneda = QStringLiteral("E"));

    TempDatabases m_bases;
};

// A one-dimensional array from index 0 holding `values`.
automation::Variant Registro(std::initializer_list<automation::Variant> values);

// An 18-value DatosDeclarante with `nif` and `nombre`, every other text
// empty, numbers 0 and the postal code "48001".
automation::Variant RegistroDeclarante(qint32 clave, const QString& nif, const QString& nombre);

// The 28-value save form of DatosDeclarado: party of `declaracion` with NIF,
// key and amount; every other value empty or 0.
automation::Variant RegistroDeclarado(qint32 clave, qint32 declaracion, const QString& nif, const QString& claveOp,
                                      double importe);

// The 16-value save form of DatosArrendamiento.
automation::Variant RegistroArrendamiento(qint32 clave, qint32 declaracion, const QString& nif, const QString& razon,
                                          double importe, const QString& paiso = QString());

// Checks the part `tramo` of a list read in parts (its rows 1 to N) against
// the whole list `completa` from its row `fila` on, every column; `fila` moves
// past the part. A part running past the whole list is a fatal failure.
void CompararTramo(const automation::Variant& tramo, const automation::Variant& completa, int& fila);
