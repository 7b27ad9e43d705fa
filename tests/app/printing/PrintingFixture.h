// What the printing tests share: a fresh working database that the program's
// requests use, and the printing as at start-up (no printer chosen, no PDF
// written); a test answers the program's message boxes with
// `Modales respuesta(Modales::Aceptar)`.
#pragma once

#include "kit/Globales.h"
#include "state/ImprimirGeneral.h"

#include "support/Modales.h"
#include "support/ShellkitApp.h"
#include "support/StoreFixture.h"

#include <QHash>
#include <QStringList>

#include <memory>

class PrintingFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        shellkitApp();
        StoreFixture::SetUp();
        ulmora::RutaMdbMod = m_bases.mod();
        ulmora::RutaMdbLec = m_bases.lec();
        ulmora::RutaTelematica = m_bases.folder().chopped(1);
        ulmora::OffsetIdioma = 0;
        ulmora::ImprimirGeneral::OlvidarImpresora();
        ulmora::ImprimirGeneral::FijarFabricaSuperficie({});
    }
    void TearDown() override { ulmora::OffsetIdioma = 0; }

    // A declarant with a declaration of that year and currency; its key.
    qint32 ConDeclaracion(const QString& nif, const QString& nombre, qint32 ejercicio = 2002,
                          const QString& moneda = QStringLiteral("E"))
    {
        const qint32 dte = NuevoDeclarante(nif, nombre);
        NuevaDeclaracion(dte, ejercicio, moneda);
        return dte;
    }

    // `n` copies of the row `fila` of `tabla` (its key the first column),
    // written in one statement of `db`; `cambios` gives the columns that
    // differ, as expressions of the copy's number k (1 to n).
    static void Copias(dao::Database db, const QString& tabla, qint32 fila, int n,
                       const QHash<QString, QString>& cambios)
    {
        const QList<dao::ColumnInfo> todas = db.columns(tabla);
        QStringList columnas, valores;
        for (qsizetype i = 1; i < todas.size(); ++i) {
            columnas << todas[i].name;
            valores << cambios.value(todas[i].name, todas[i].name);
        }
        db.execute(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                                  "INSERT INTO %1 (%2) SELECT %3 FROM %1, n WHERE %4 = ?")
                       .arg(tabla, columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), todas[0].name),
                   {automation::Variant(n), automation::Variant(fila)});
    }
};
