#include "engine/LineaDeclarante.h"

#include "engine/EscritorRegistro.h"
#include "engine/RanurasCarga.h"
#include "engine/layouts/DisenoFicheroDeclarantes.h"
#include "platform/text/Windows1252.h"

#include <QIODevice>
#include <QtGlobal>

#include <cerrno>

namespace tesmarn {

using R = ranuras::Declarante;

namespace {
constexpr int ErrorEntradaSalida = 57; // device I/O error, as callers test for it
} // namespace

QString LineaDeclarante(Ranuras d)
{
    ComprobarRanuras(d, R::Cuenta, "del declarante");
    EscritorRegistro w(disenos::FicheroDeclarantes);
    w.Texto("NIF", TextoDe(d[R::Nif]));
    w.Texto("Nombre", TextoDe(d[R::Nombre]));
    w.Texto("Siglas", TextoDe(d[R::Via]));
    w.Texto("Domicilio", TextoDe(d[R::Domicilio]));
    w.Numero("Numero", NumeroOCero(d[R::Numero], "Numero"));
    w.Texto("Letra", TextoDe(d[R::Letra]));
    w.Texto("Escalera", TextoDe(d[R::Escalera]));
    w.Texto("Piso", TextoDe(d[R::Piso]));
    w.Texto("Mano", TextoDe(d[R::Mano]));
    // The numbers' digits, left-aligned as text.
    w.Texto("Provincia", TextoDe(d[R::CodProvincia]));
    w.Texto("Municipio", TextoDe(d[R::Municipio]));
    w.Texto("CPFinal", TextoDe(d[R::CodPostal]).right(3));
    w.Texto("Prefijo", TextoDe(d[R::Prefijo]));
    w.Texto("Telefono", TextoDe(d[R::Telefono]));
    w.Texto("NombrePD", TextoDe(d[R::NombrePD]));
    w.Texto("PrefijoPD", TextoDe(d[R::PrefijoPD]));
    w.Texto("TelefonoPD", TextoDe(d[R::TelefonoPD]));
    return w.Linea();
}

void EscribirDeclarante(QIODevice& fichero, Ranuras declarante, int* errorSistema)
{
    bool ok = true;
    QByteArray bytes = text::encodeWindows1252(LineaDeclarante(declarante), &ok);
    if (!ok) {
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("Tesmarn"),
                                QStringLiteral("La línea del declarante tiene caracteres que no admite el fichero."));
    }
    bytes.append("\r\n", 2);
    errno = 0;
    if (fichero.write(bytes) != bytes.size()) {
        // The system's own reason: a buffered file whose flush was cut short
        // has none of its own ("Unknown error"), and a write refused without
        // a word is a full disk.
        const int codigo = errno != 0 ? errno : ENOSPC;
        if (errorSistema)
            *errorSistema = codigo;
        throw automation::Error(ErrorEntradaSalida, QStringLiteral("Tesmarn"),
                                QStringLiteral("No se pudo escribir en el fichero de declarantes: %1")
                                    .arg(qt_error_string(codigo)));
    }
}

} // namespace tesmarn
