#pragma once

#include "data/ColumnasArrendamiento.h"
#include "data/FilaTabla.h"

namespace tesmarn {

// The table TArrendamientos: the leases of business premises of a declaration.
class cTArrendamientos
{
public:
    cTArrendamientos();

    TESMARN_CAMPO(TArrendamientos, codarr, codarr)
    TESMARN_CAMPO(TArrendamientos, coddeclar, coddeclar)
    TESMARN_CAMPO(TArrendamientos, prova, prova)
    TESMARN_CAMPO(TArrendamientos, provi, provi)
    TESMARN_CAMPO(TArrendamientos, paiso, paiso)
    TESMARN_CAMPO(TArrendamientos, nifa, nifa)
    TESMARN_CAMPO(TArrendamientos, razon, razon)
    TESMARN_CAMPO(TArrendamientos, importe, importe)
    TESMARN_CAMPO(TArrendamientos, municipioa, municipioa)
    TESMARN_CAMPO(TArrendamientos, refcat, refcat)
    TESMARN_CAMPO(TArrendamientos, viaa, viaa)
    TESMARN_CAMPO(TArrendamientos, domicilioa, domicilioa)
    TESMARN_CAMPO(TArrendamientos, numeroa, numeroa)
    TESMARN_CAMPO(TArrendamientos, escaleraa, escaleraa)
    TESMARN_CAMPO(TArrendamientos, pisoa, pisoa)
    TESMARN_CAMPO(TArrendamientos, puertaa, puertaa)

    // The 16-value save form of DatosArrendamiento into the fields.
    FilaTabla& Fila() { return m_fila; }

    // Deletes every lease of the declaration `lngDeclaracion`.
    bool Borrar(qint32 lngDeclaracion);
    // Copies the leases of `origen` into `nueva`, the country code in the
    // form of year T; with `pesetasAEuros` the amounts are converted too.
    void DuplicarArrendamientos(qint32 nueva, qint32 origen, qint32 T, bool pesetasAEuros);
    automation::Variant CargarArrendamiento();
    automation::Variant ObtenerArrendamientos();
    automation::Variant ObtenerTodosLosArr();
    // A part of ObtenerTodosLosArr's list: at most `cuantos` leases that
    // follow the lease `desde` (its key) named `desdeNombre` in the list's
    // order, from the start when `desde` is 0; both come back as those of
    // the last lease of the part, the name as stored.
    automation::Variant ObtenerTodosLosArrTramo(automation::Variant& desdeNombre, qint32& desde, qint32 cuantos);
    // The statement that reads such a part; its parameters are the
    // declaration, `desdeNombre`, `desde` and `cuantos`.
    static const QString& SqlTramo(const automation::Variant& desdeNombre, qint32 desde);
    // Inserts the row and answers its new key.
    qint32 Insertar();
    qint32 MaxArrendamiento();
    // Updates the row of the key; a key that matches no row is an error.
    bool Modificar();
    bool EliminarArrendamiento();
    qint32 ObtenerTotalArrendamientos();

private:
    FilaTabla m_fila;
};

} // namespace tesmarn
