#pragma once

#include "data/FilaTabla.h"

namespace tesmarn {

// The table TArrendamientos: the leases of business premises of a declaration.
class cTArrendamientos
{
public:
    cTArrendamientos();

    TESMARN_CAMPO(TArrendamientos, codarr, 0)
    TESMARN_CAMPO(TArrendamientos, coddeclar, 1)
    TESMARN_CAMPO(TArrendamientos, prova, 2)
    TESMARN_CAMPO(TArrendamientos, provi, 15)
    TESMARN_CAMPO(TArrendamientos, paiso, 3)
    TESMARN_CAMPO(TArrendamientos, nifa, 4)
    TESMARN_CAMPO(TArrendamientos, razon, 5)
    TESMARN_CAMPO(TArrendamientos, importe, 6)
    TESMARN_CAMPO(TArrendamientos, municipioa, 7)
    TESMARN_CAMPO(TArrendamientos, refcat, 8)
    TESMARN_CAMPO(TArrendamientos, viaa, 9)
    TESMARN_CAMPO(TArrendamientos, domicilioa, 10)
    TESMARN_CAMPO(TArrendamientos, numeroa, 11)
    TESMARN_CAMPO(TArrendamientos, escaleraa, 12)
    TESMARN_CAMPO(TArrendamientos, pisoa, 13)
    TESMARN_CAMPO(TArrendamientos, puertaa, 14)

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
