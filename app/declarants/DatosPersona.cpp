/*
 * Converts a person's data between loosely typed values and the text and number fields that hold
 * it, and gathers faults for display. LeerCampo and EscribirCampo find a field by property name,
 * ignoring case, in tables the caller passes in. Writes go through TextoDe or EnteroDe, so an
 * unset value ends up as empty text or 0. ConCeros pads the codes that the postal code helpers
 * join and compare.
 */
#include "declarants/DatosPersona.h"

#include "kit/VentanaModal.h"
#include "kit/frmListaErrores_347.h"

#include <QApplication>

#include <cmath>

namespace ulmora::declarantes {

using automation::Variant;

QString ConCeros(std::int64_t valor, int digitos)
{
    // The sign takes one of the digits: -5 in 3 gives "-05". A longer number is not cut.
    if (valor < 0)
        return QLatin1Char('-') + QString::number(-valor).rightJustified(digitos - 1, QLatin1Char('0'));
    return QString::number(valor).rightJustified(digitos, QLatin1Char('0'));
}

// Joins province and tail as padded text: 8 and 18 give "08018", returned as 8018. A tail of 0
// means no postal code and gives 0, not 8000.
std::int32_t ReconstruirCPost(std::int32_t provincia, std::int32_t cola)
{
    if (cola == 0)
        return 0;
    return (ConCeros(provincia, 2) + ConCeros(cola, 3)).toInt();
}

bool CPostDeProvincia(std::int32_t cpost, std::int32_t provincia)
{
    return ConCeros(cpost, 5).left(2) == ConCeros(provincia, 2);
}

std::int32_t EnteroDe(const Variant& valor)
{
    if (valor.isEmpty() || valor.isNull())
        return 0;
    if (valor.type() == automation::VarType::String) {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return 0;
        bool ok = false;
        // Text is rounded, halves away from zero, so "12.5" gives 13; text that is no number gives
        // 0.
        const double numero = texto.toDouble(&ok);
        return ok ? std::int32_t(std::llround(numero)) : 0;
    }
    return valor.toLong();
}

QString TextoDe(const Variant& valor)
{
    if (valor.isEmpty() || valor.isNull())
        return QString();
    return valor.toString();
}

Variant ListaFallos::Tabla() const
{
    // With no faults the upper bound would be -1, so null stands for the empty list.
    if (m_fallos.empty())
        return Variant::null();
    Variant tabla = Variant::array(0, 1, 0, int(m_fallos.size()) - 1);
    for (std::size_t i = 0; i < m_fallos.size(); ++i) {
        tabla.at(0, int(i)) = m_fallos[i].first;
        tabla.at(1, int(i)) = m_fallos[i].second;
    }
    return tabla;
}

void MostrarListaErrores(const Variant& fallos)
{
    frmListaErrores_347 lista(QApplication::activeWindow());
    lista.vBufferErrores = fallos;
    General::MostrarModal(lista);
}

Variant LeerCampo(const QString& propiedad, std::initializer_list<CampoTexto> textos,
                  std::initializer_list<CampoNumero> numeros)
{
    for (const CampoTexto& c : textos)
        if (propiedad.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0)
            return Variant(*c.campo);
    for (const CampoNumero& c : numeros)
        if (propiedad.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0)
            return Variant(*c.campo);
    return Variant();
}

bool EscribirCampo(const QString& propiedad, const Variant& valor, std::initializer_list<CampoTexto> textos,
                   std::initializer_list<CampoNumero> numeros)
{
    for (const CampoTexto& c : textos)
        if (propiedad.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0) {
            *c.campo = TextoDe(valor);
            return true;
        }
    for (const CampoNumero& c : numeros)
        if (propiedad.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0) {
            *c.campo = EnteroDe(valor);
            return true;
        }
    return false;
}

} // namespace ulmora::declarantes
