#pragma once

#include "platform/automation/Variant.h"
#include "platform/dao/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

// The steps SQLite plans for `sql` with `params` on `db`, one text each, as
// EXPLAIN QUERY PLAN words them ("SEARCH t USING INDEX i (a=? AND b>?)",
// "USE TEMP B-TREE FOR ORDER BY", ...).
inline QStringList PlanConsulta(dao::Database& db, const QString& sql, const automation::Arguments& params)
{
    QStringList pasos;
    db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params,
                  [&](const std::vector<automation::Variant>& fila) { pasos << fila.back().toString(); });
    return pasos;
}
