#pragma once

#include "data/Fachada.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"

#include <optional>

namespace tesmarn {

class AlmacenImportacion;
class ServiciosValidacion;

// The import facade: one imported line per object. What must survive from
// line to line (current declaration, last result, conversion and rejection
// flags) is carried by the caller and handed in again before each call.
class cImpExp : public automation::DispatchObject<cImpExp>, public RutasBD
{
public:
    static const std::vector<automation::Member<cImpExp>>& members();

    qint32 EjercicioMax = 0;
    qint32 EjercicioMin = 0;
    qint32 Declaracion = 0;
    quint8 Resultado = 0;
    bool RechazarDeclaracion = false;
    bool Convertir = false;
    quint8 Sujeto = 0;

    // Declarants with a declaration of that year and currency; year 0 and a
    // blank currency take (and hand back) those of the latest declaration.
    automation::Variant ObtenerDeclarantes(automation::Variant& lngEjercicio, automation::Variant& strMoneda);
    // One declarants-file line: 0 stored, 1 exists, 3 invalid, 6 characters.
    quint8 importDte(const QString& strLineaLectura, automation::Variant& vBufferValores,
                     automation::Variant& vBufferErrores);
    // One submission-file line; the outcome is in the properties. A
    // state-format line is replaced by its conversion.
    void importSpte(QString& strLineaLectura, automation::Variant& vBufferErrores, bool blnEstatal);
    // One submission-file line into the existing declaration `Declaracion`:
    // declared parties (ArrOpe 0), leases (1) or both (2). Answers 0.
    quint8 importOpeArr(QString& strLineaLectura, automation::Variant& vBufferValores,
                        automation::Variant& vBufferErrores, bool blnEstatal, quint8 ArrOpe);
    // The declarant record of a submission file: declarant and new declaration.
    quint8 ImportarDte_Cion(const QString& strLineaLectura, automation::Variant& vBufferValores,
                            automation::Variant& vBufferErrores);
    // True when the year and the declarant allow a new declaration.
    bool ComprobarDeclaracion(const automation::Variant& vBufferValores, automation::Variant& vBufferErrores);

private:
    // ImportarDte_Cion for a line that may stop short of its record (`corte`,
    // as the parser found it).
    quint8 ImportarDeclarante(const QString& linea, const std::optional<QString>& corte,
                              automation::Variant& vBufferValores, automation::Variant& vBufferErrores);
    bool ComprobarDeclaracion(const BufferValores& buffer, ListaErroresImportacion& errores);
    bool ComprobarMoneda(const QString& linea, automation::Variant& vBufferErrores);
    // A declared-party or lease line into the declaration `Declaracion`;
    // `delDeclarante`: the line follows that declaration's declarant line in
    // its file and must name the same declarant.
    quint8 ImportarDetalle(TipoRegistro tipo, const QString& linea, automation::Variant& vBufferValores,
                           automation::Variant& vBufferErrores, bool delDeclarante);
    // Converts a state-format line by its year; false (with the fault in the
    // errors) when the year cannot be read.
    bool ConvertirEstatal(QString& linea, automation::Variant& vBufferErrores);
    quint8 SujetoEstatal(const QString& linea) const;
};

// The first character is "0" to "3".
bool EsTipoRegistroValido(const QString& linea);

} // namespace tesmarn
