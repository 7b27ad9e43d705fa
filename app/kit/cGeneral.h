#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>

namespace ui {
class ListView;
}

namespace ulmora {

// The program-wide shell object: language, catalogue lists, lookups and NIF
// checks. One instance, created on first use, alive until the program ends.
// None of its library requests catches an error: it reaches the caller.
class cGeneral
{
public:
    static cGeneral& instancia();

    // --- Language ---------------------------------------------------------
    QString IDI() const { return m_idi; }
    // Stores the letter in the working database, then switches OffsetIdioma:
    // 10000 for exactly "E", 0 for anything else.
    void setIDI(const QString& idioma);
    void ModificarIdioma(const QString& sIdioma);
    void ObtenerDescripciones();
    automation::Variant ClaveDesLista() const { return vBufferClaveDes; }
    automation::Variant vBufferClaveDes;

    // --- Catalogue lists ----------------------------------------------------
    // The columns of a catalogue list (the key descriptions, the rows a pick
    // list shows): the code and its text.
    enum ColumnaCatalogo : int { ColCodigoCatalogo = 0, ColTextoCatalogo = 1 };
    void InicializarListas(ui::ListView* lsvLista);
    automation::Variant CargarResultado(const QString& Cadena);
    void MostrarDatosLista(ui::ListView* lsvLista, const automation::Variant& vResultado);

    // --- Lookups and NIF checks ----------------------------------------------
    QString ObtenerDesPais(std::int32_t lngCodPais);
    QString ObtenerNombrePaisIntra(const QString& lngCodPais, std::int32_t idioma);
    QString ObtenerVia(const QString& strSiglas);
    QString ObtenerProvincia(const QString& strProvincia);
    QString ObtenerDesClave(const QString& strOperacion);
    bool ValidaNifCif(const QString& Cadena, bool blnSinLetra);
    bool ValidarNIFExtranjero(const QString& Cadena, const QString& Siglas);

    // --- The declaration being edited ---------------------------------------
    // Its year and currency, which the lists and the key description read:
    // given when a declaration opens, dropped when it closes. With none open
    // the year is 0 and the currency "E".
    void AbrirDeclaracion(std::int32_t ejercicio, const QString& moneda);
    void CerrarDeclaracion();
    std::int32_t EjercicioDeclaracion() const { return m_ejercicio; }
    QString MonedaDeclaracion() const { return m_moneda; }

private:
    cGeneral() = default;

    QString m_idi;
    std::int32_t m_ejercicio = 0;
    QString m_moneda = QStringLiteral("E");
};

} // namespace ulmora
