#include "kit/GeneralFechas.h"

#include "kit/Globales.h"

#include "platform/text/BasicStrings.h"

#include <cmath>
#include <optional>

namespace ulmora {

namespace General {

namespace {

struct PartesFecha
{
    int dia = 0;
    int mes = 0;
    int anio = 0;
};

bool enCastellano()
{
    return OffsetIdioma == 0;
}

// A part at fixed positions, read with a "0" in front: an empty part is 0,
// anything but digits (a letter, an inner blank, a sign) is no number.
std::optional<int> parteFija(const QString& texto)
{
    const QString conCero = (QStringLiteral("0") + texto).trimmed();
    int valor = 0;
    for (const QChar c : conCero) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - u'0');
        if (valor > 1000000)
            return std::nullopt;
    }
    return valor;
}

// The rest of the text by Val (a blank part reads as 0), rounded halves to even.
std::optional<int> parteLibre(const QString& texto)
{
    const double valor = std::nearbyint(text::Val(texto));
    if (!std::isfinite(valor) || std::abs(valor) > 1e9)
        return std::nullopt;
    return int(valor);
}

std::optional<PartesFecha> leerPartes(const QString& fecha)
{
    PartesFecha p;
    std::optional<int> dia, mes, anio;
    if (enCastellano()) {
        dia = parteFija(text::Mid(fecha, 1, 2));
        mes = parteFija(text::Mid(fecha, 4, 2));
        anio = parteLibre(text::Mid(fecha, 7));
    } else {
        anio = parteFija(text::Mid(fecha, 1, 4));
        mes = parteFija(text::Mid(fecha, 6, 2));
        dia = parteLibre(text::Mid(fecha, 9));
    }
    if (!dia || !mes || !anio)
        return std::nullopt;
    p.dia = *dia;
    p.mes = *mes;
    p.anio = *anio;
    return p;
}

bool bisiesto(int anio)
{
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

bool partesValidas(const PartesFecha& p, int anioMinimo)
{
    if (p.anio < 1000 || p.anio > 32767 || p.anio < anioMinimo)
        return false;
    if (p.dia < 1 || p.dia > 31 || p.mes < 1 || p.mes > 12)
        return false;
    switch (p.mes) {
    case 4: case 6: case 9: case 11:
        return p.dia <= 30;
    case 2:
        return p.dia <= (bisiesto(p.anio) ? 29 : 28);
    default:
        return true;
    }
}

} // namespace

bool ValidarFecha(const QString& fecha, std::int16_t anioMinimo)
{
    if (fecha == MascaraFecha)
        return true;
    const auto partes = leerPartes(fecha);
    return partes && partesValidas(*partes, anioMinimo);
}

std::int32_t FechaANumero(const QString& fecha, std::int16_t anioMinimo)
{
    if (fecha == MascaraFecha)
        return 0;
    const auto partes = leerPartes(fecha);
    if (!partes || !partesValidas(*partes, anioMinimo))
        return -1;
    // The parts as read: for a ten-character text they are the characters at
    // both ends; a longer year stays whole instead of being cut to four digits.
    return partes->anio * 10000 + partes->mes * 100 + partes->dia;
}

QString NumeroAFecha(std::int32_t numero, bool ordenDiaPrimero)
{
    if (numero < 1)
        return MascaraFecha;
    const QString cifras = QString::number(numero);
    QString dia, mes, anio;
    if (ordenDiaPrimero) {
        dia = text::Left(cifras, 2);
        mes = text::Mid(cifras, 3, 2);
        anio = text::Right(cifras, 4);
    } else {
        anio = text::Left(cifras, 4);
        mes = text::Mid(cifras, 5, 2);
        dia = text::Right(cifras, 2);
    }
    const QString fecha = enCastellano() ? dia + u'/' + mes + u'/' + anio : anio + u'/' + mes + u'/' + dia;
    return ValidarFecha(fecha, 0) ? fecha : MascaraFecha;
}

QString SufijoDia(std::int16_t dia)
{
    switch (dia) {
    case 1: case 5: case 10: case 15: case 21: case 25: case 30:
        return QStringLiteral("ean");
    case 11: case 31:
        return QStringLiteral("n");
    default:
        return dia >= 2 && dia <= 29 ? QStringLiteral("an") : QString();
    }
}

} // namespace General

} // namespace ulmora
