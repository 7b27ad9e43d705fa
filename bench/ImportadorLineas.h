#pragma once

// The library's import of a submission file line by line, as the program
// drives it: one cImpExp per line, the state carried from line to line.
#include "data/Ejercicios.h"
#include "platform/automation/CreateObject.h"
#include "platform/automation/Variant.h"

#include <QString>

class ImportadorLineas
{
public:
    ImportadorLineas(const QString& mdbmod, const QString& mdblec, const QString& fichero)
        : m_mdbmod(mdbmod), m_mdblec(mdblec), m_fichero(fichero)
    {
    }

    // Imports one line; answers the library's result for it (0 = accepted).
    quint8 importar(const QString& linea)
    {
        using automation::Variant;
        automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cImpExp"));
        o.put(QStringLiteral("mdbmod"), m_mdbmod);
        o.put(QStringLiteral("mdblec"), m_mdblec);
        o.put(QStringLiteral("EjercicioMax"), qint32(tesmarn::UltimoEjercicio));
        o.put(QStringLiteral("EjercicioMin"), qint32(tesmarn::PrimerEjercicio));
        o.put(QStringLiteral("Declaracion"), m_declaracion);
        o.put(QStringLiteral("Resultado"), Variant::fromByte(m_resultado));
        o.put(QStringLiteral("Convertir"), m_convertir);
        o.put(QStringLiteral("RechazarDeclaracion"), m_rechazar);
        automation::Arguments args{Variant(linea), Variant(), Variant(false), Variant(m_fichero)};
        o.call(QStringLiteral("importSpte"), args);
        m_declaracion = o.get(QStringLiteral("Declaracion")).toString();
        m_resultado = o.get(QStringLiteral("Resultado")).toByte();
        m_convertir = o.get(QStringLiteral("Convertir")).toBool();
        m_rechazar = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
        return m_resultado;
    }

private:
    QString m_mdbmod;
    QString m_mdblec;
    QString m_fichero;
    QString m_declaracion = QStringLiteral("0");
    quint8 m_resultado = 0;
    bool m_convertir = false;
    bool m_rechazar = false;
};
