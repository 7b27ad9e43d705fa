#pragma once

// Requests to the library's facades on a benchmark's own database.
#include "platform/automation/CreateObject.h"
#include "platform/automation/Variant.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdio>

// The facade `Tesmarn.<name>` working on `mdbmod`.
inline automation::Object Fachada(const char* name, const QString& mdbmod)
{
    automation::Object object = automation::CreateObject(QStringLiteral("Tesmarn.") + QString::fromLatin1(name));
    object.put(QStringLiteral("mdbmod"), mdbmod);
    return object;
}

// A new declarant's 18-slot record: NIF 12345678Z, postal code 48001, the
// other texts empty and the other numbers 0.
inline automation::Variant RegistroDeclarante()
{
    automation::Variant declarante = automation::Variant::array(0, 17);
    for (int i = 0; i < 18; ++i)
        declarante.at(i) = QString();
    for (int i : {0, 5, 10, 13, 16})
        declarante.at(i) = qint32(0);
    declarante.at(1) = QStringLiteral("12345678Z");
    declarante.at(11) = QStringLiteral("48001");
    return declarante;
}

// Copies the databases beside the program (Tablas/) to `mdbmod` and
// `mdblec`; says so on stderr and answers false when they are not there.
inline bool CopiarBases(const QString& mdbmod, const QString& mdblec)
{
    const QString tablas = QCoreApplication::applicationDirPath() + QStringLiteral("/Tablas/");
    if (!QFile::copy(tablas + QStringLiteral("347Mod.mdb"), mdbmod)
        || !QFile::copy(tablas + QStringLiteral("347Lec.mdb"), mdblec)) {
        std::fprintf(stderr, "Tablas/*.mdb not found beside the program\n");
        return false;
    }
    return true;
}

// A new declaration of `ejercicio` in euros of `declarante`; its key.
inline qint32 NuevaDeclaracion(const QString& mdbmod, qint32 declarante, qint32 ejercicio)
{
    return Fachada("cDeclaraciones", mdbmod)
        .call(QStringLiteral("GuardarDeclaracion"), {ejercicio, QStringLiteral("E"), declarante})
        .toLong();
}

// Runs `insercion`, an INSERT ... SELECT ... FROM n over the numbers n(i) from
// 1 to `filas`, in one transaction: ?1 is `declaracion` and ?2 `filas`.
inline void LlenarEnUnaSentencia(const QString& mdbmod, const QString& insercion, qint32 declaracion, int filas)
{
    dao::Database base = dao::Database::open(mdbmod);
    dao::Transaction t(base);
    base.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) ")
                     + insercion,
                 {declaracion, qint32(filas)});
    t.commit();
}
