#pragma once

#include "exchange/FicheroErroresImportacion.h"
#include "exchange/RecorridoImportacion.h"
#include "exchange/cImportacion.h"

#include <QFile>
#include <QString>

#include <memory>

// One whole import of `fichero` as the import screen runs it: a fresh run of
// the import, every line, then its closing work.
inline std::unique_ptr<ulmora::RecorridoImportacion> Importar(ulmora::TipoImportacion tipo, const QString& fichero,
                                                              int arrOpe = 2, int declaracion = 0)
{
    ulmora::cImportacion::instancia().IniciarEjecucion();
    auto recorrido = std::make_unique<ulmora::RecorridoImportacion>(tipo, fichero, arrOpe, declaracion);
    while (recorrido->Paso()) {
    }
    recorrido->Terminar();
    return recorrido;
}

// What the last import wrote to its error file; empty when there is none.
inline QString ErroresImportacion()
{
    QFile f(ulmora::FicheroErroresImportacion::Ruta());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}
