#include "engine/ConversorEstatal.h"

#include "data/CamposFichero.h"
#include "data/CodigoProvinciaPropia.h"
#include "data/Ejercicios.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

#include <initializer_list>
#include <span>

namespace tesmarn {

namespace {

using text::Trim;

// The state columns a to b (counted from 1) as the line holds them.
QString columnas(const QString& linea, int a, int b)
{
    if (a - 1 >= linea.size())
        return QString();
    return linea.mid(a - 1, b - a + 1);
}

bool tieneAlgo(const QString& linea, int a, int b)
{
    return !Importacion::EsBlanco(columnas(linea, a, b));
}

// The lenient number of state columns, the blanks before it skipped: a
// blank after the digits leaves no number (0).
double numero(const QString& linea, int a, int b)
{
    return BC(automation::Variant(text::LTrim(columnas(linea, a, b))));
}

// A number of a field the state design calls numeric: right-aligned, blanks
// before it, an optional minus sign and the digits to the field's end. A
// blank inside or after the digits is no number: "00000000070000 " is not
// 70000.
bool legible(const QString& texto)
{
    const QString t = text::LTrim(texto);
    const qsizetype inicio = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    return t.size() > inicio && Importacion::SoloDigitos(t.mid(inicio));
}

// A number of a field the state design calls text (the premises' address):
// its digits with blanks on either side, left-aligned and blank-filled
// ("12   ") as other programs write it, as well as right-aligned or
// zero-filled. A blank between the digits, a sign or any other character
// leaves no number.
bool legibleEnTexto(const QString& texto)
{
    const QString t = Trim(texto);
    return !t.isEmpty() && Importacion::SoloDigitos(t);
}

// A whole number in exactly `ancho` columns. A negative number keeps its
// minus sign inside the field, so the record keeps its columns and the
// validators report it.
QString digitos(double valor, int ancho)
{
    if (valor < 0) {
        const QString magnitud = FormatearNumero(-valor, ancho - 1, QStringLiteral("0"));
        return (QLatin1Char('-') + magnitud).left(ancho);
    }
    return FormatearNumero(valor, ancho, QStringLiteral("0")).right(ancho);
}

enum class Tipo { Literal, T, N, NA, F, S, Provincia, Funcion };

// What a piece makes of the line: its columns, or the end of the converted
// line (the state line ends inside a number).
struct Salida
{
    QString texto;
    bool corte = false;
};

struct Pieza
{
    Tipo tipo;
    int ancho;
    int a = 0;
    int b = 0;
    const char* literal = nullptr;
    QString (*funcion)(const QString&) = nullptr;
};

constexpr Pieza Lit(const char* texto)
{
    return {Tipo::Literal, int(std::char_traits<char>::length(texto)), 0, 0, texto};
}
constexpr Pieza T(int n, int a, int b) { return {Tipo::T, n, a, b}; }
constexpr Pieza T(int n, int a) { return {Tipo::T, n, a, a}; }
// A number keeps the width of its state columns.
constexpr Pieza N(int a, int b) { return {Tipo::N, b - a + 1, a, b}; }
// A number the design places in a block of text (legibleEnTexto).
constexpr Pieza NA(int a, int b) { return {Tipo::NA, b - a + 1, a, b}; }
constexpr Pieza F(int c) { return {Tipo::F, 1, c, c}; }
constexpr Pieza S(int c) { return {Tipo::S, 1, c, c}; }
constexpr Pieza Prov() { return {Tipo::Provincia, 2}; }
constexpr Pieza Fn(int n, QString (*f)(const QString&)) { return {Tipo::Funcion, n, 0, 0, nullptr, f}; }

// A state number the conversion cannot read is no zero: its columns go into
// the record as the line holds them, so that the record's rules report the
// field with its code and that text. Where the line ends inside or before
// the number, the record ends there too, the field cut or missing as in the
// state line, as the record's own rules have it: only blank text may be
// left off the end of a line. A blank field the line holds is zero.
Salida numerica(const Pieza& p, const QString& linea)
{
    const QString texto = columnas(linea, p.a, p.b);
    if (texto.size() < p.ancho)
        return {texto, true};
    if (Importacion::EsBlanco(texto))
        return {digitos(0, p.ancho)};
    if (p.tipo == Tipo::NA)
        return {legibleEnTexto(texto) ? digitos(double(Importacion::LeerBC(texto)), p.ancho) : texto};
    if (!legible(texto))
        return {texto};
    return {digitos(numero(linea, p.a, p.b), p.ancho)};
}

Salida pieza(const Pieza& p, const QString& linea)
{
    switch (p.tipo) {
    case Tipo::Literal: return {QString::fromLatin1(p.literal)};
    case Tipo::T: return {RellenarDerecha(Trim(columnas(linea, p.a, p.b)), p.ancho, QStringLiteral(" "))};
    case Tipo::N:
    case Tipo::NA: return numerica(p, linea);
    case Tipo::F: return {tieneAlgo(linea, p.a, p.a) ? QStringLiteral("X") : QStringLiteral(" ")};
    case Tipo::S: {
        const QString c = columnas(linea, p.a, p.a);
        return {c.isEmpty() ? QStringLiteral(" ") : c};
    }
    case Tipo::Provincia: return {QString::fromLatin1(CodigoProvinciaPropia)};
    case Tipo::Funcion: break;
    }
    // Whatever a mapping answers takes exactly its field's columns.
    return {RellenarDerecha(p.funcion(linea), p.ancho, QStringLiteral(" "))};
}

// The pieces of each stretch in order, up to a number that the end of the
// line cuts.
Salida construir(std::initializer_list<std::span<const Pieza>> tramos, const QString& linea)
{
    Salida salida;
    salida.texto.reserve(500);
    for (const std::span<const Pieza> tramo : tramos) {
        for (const Pieza& p : tramo) {
            const Salida s = pieza(p, linea);
            salida.texto += s.texto;
            if (s.corte) {
                salida.corte = true;
                return salida;
            }
        }
    }
    return salida;
}

// Shared fields ---------------------------------------------------------

QString monedaHasta2007(const QString& l)
{
    return columnas(l, 108, 110) == QLatin1String("347") ? QStringLiteral("P") : QStringLiteral("E");
}

QString claveHasta2007(const QString& l)
{
    return ConvertirClaveOperacion(Trim(columnas(l, 82, 82)));
}

// Up to 2010: a party in province 99 has no NIF; a representative's NIF
// takes the party's place.
QString nifHasta2010(const QString& l)
{
    if (numero(l, 77, 78) == 99)
        return QString(9, QLatin1Char(' '));
    return tieneAlgo(l, 27, 35) ? RellenarDerecha(Trim(columnas(l, 27, 35)), 9, QStringLiteral(" "))
                                : RellenarDerecha(Trim(columnas(l, 18, 26)), 9, QStringLiteral(" "));
}

QString marcaRepresentante(const QString& l)
{
    return tieneAlgo(l, 27, 35) ? QStringLiteral("R") : QStringLiteral(" ");
}

QString provPaisHasta2007(const QString& l)
{
    return ConvertirProvinciaPais(Trim(columnas(l, 77, 81)));
}

// Only a province that reads as 0 (blank or zeros) makes a lessee without
// NIF: one the line holds unreadable keeps the NIF, so that the province is
// judged by the rules of a resident and never passes as a foreign lessee's.
template <int A, int B>
QString nifArrendatario(const QString& l)
{
    const QString provincia = columnas(l, A, B);
    if (Importacion::EsBlanco(provincia) || (legibleEnTexto(provincia) && Importacion::LeerBC(provincia) == 0))
        return QString(9, QLatin1Char(' '));
    return RellenarDerecha(Trim(columnas(l, 18, 26)), 9, QStringLiteral(" "));
}

// Layouts ---------------------------------------------------------------

constexpr Pieza cabeceraDeclarante[] = {Lit("1"), N(2, 4), N(5, 8), Prov(), T(9, 9, 17), T(40, 18, 57),
                                        Lit("000000000000000000000000000000000000000000000000000000000000"
                                            "000000000000000000000000000000000000000000000000000000000000")};

constexpr Pieza declarado2007[] = {
    Lit("2"), N(2, 4), N(5, 8), Prov(), T(9, 9, 17), Fn(1, claveHasta2007), Fn(9, nifHasta2010),
    T(40, 36, 75), Fn(1, marcaRepresentante), Fn(5, provPaisHasta2007), N(83, 97), F(98), F(99)};

// The cash amount follows at state columns 100 to 114 and the property
// transfers right after it, at 115 to 129.
constexpr Pieza declarado2008[] = {
    Lit("2"), N(2, 4), N(5, 8), Prov(), T(9, 9, 17), T(1, 82), Fn(9, nifHasta2010), T(40, 36, 75),
    Fn(1, marcaRepresentante), T(5, 77, 81), N(83, 97), F(98), F(99), N(100, 114), N(115, 129)};

constexpr Pieza declarado2011[] = {
    Lit("2"), N(2, 4), N(5, 8), Prov(), T(9, 9, 17), T(1, 82), T(9, 18, 26), T(40, 36, 75),
    Fn(1, marcaRepresentante), T(5, 77, 81), S(83), N(84, 98), F(99), F(100), N(101, 115),
    S(116), N(117, 131), N(132, 135),
    S(136), N(137, 151), S(152), N(153, 167), S(168), N(169, 183), S(184), N(185, 199),
    S(200), N(201, 215), S(216), N(217, 231), S(232), N(233, 247), S(248), N(249, 263)};

constexpr Pieza declarado2014Extra[] = {T(2, 264, 265), T(15, 266, 280), T(1, 281), T(1, 282), T(1, 283),
                                        S(284), N(285, 299)};

constexpr Pieza inmueble2007[] = {
    Lit("3"), N(2, 4), N(5, 8), Prov(), T(9, 9, 17), Fn(9, nifArrendatario<140, 141>), T(40, 36, 75),
    N(100, 114), NA(140, 141), Lit("000"), T(24, 142, 165), T(25, 115, 139),
    T(2, 166, 167), T(25, 168, 187), NA(188, 192), T(2, 193, 194), T(2, 195, 196), T(2, 197, 198)};

constexpr Pieza inmuebleCabecera2008[] = {Lit("3"), N(2, 4), N(5, 8), Prov(), T(9, 9, 17),
                                          Fn(9, nifArrendatario<327, 328>), T(40, 36, 75)};
// From 2014 the amount carries its sign.
constexpr Pieza inmuebleImporte2008[] = {N(100, 114)};
constexpr Pieza inmuebleImporte2014[] = {S(99), N(100, 114)};
constexpr Pieza inmuebleResto2008[] = {NA(327, 328), Lit("   "), T(24, 292, 315),
                                       T(25, 116, 140), T(2, 141, 142), T(25, 146, 165), NA(199, 203),
                                       T(2, 213, 214), T(2, 216, 217), T(2, 219, 220)};

QString declarante(const QString& l, bool hasta2007)
{
    const Salida salida = construir({cabeceraDeclarante}, l);
    if (salida.corte)
        return salida.texto;
    // A line that ends inside the name gives a record that ends there too:
    // a cut line is no declarant of a shorter name.
    const int nombre = int(columnas(l, 18, 57).size());
    if (nombre < 40)
        return salida.texto.left(19 + nombre);
    // A line that ends before the columns that say pesetas gives a record
    // without its currency mark, never one that says euros.
    if (hasta2007 && columnas(l, 108, 110).size() < 3)
        return salida.texto;
    return salida.texto + (hasta2007 ? monedaHasta2007(l) : QStringLiteral("E"));
}

QString inmueble2008(const QString& l, bool conSigno)
{
    return construir({inmuebleCabecera2008, conSigno ? std::span<const Pieza>(inmuebleImporte2014)
                                                     : std::span<const Pieza>(inmuebleImporte2008),
                      inmuebleResto2008},
                     l)
        .texto;
}

using Conversor = QString (*)(const QString&);

QString despachar(const QString& linea, Conversor dte, Conversor declarado, Conversor inmueble)
{
    const QString tipo = linea.left(1);
    if (tipo == QLatin1String("0"))
        return linea;
    if (tipo == QLatin1String("1"))
        return dte(linea);
    if (tipo == QLatin1String("2")) {
        const QString hoja = columnas(linea, 76, 76);
        if (hoja == QLatin1String("D"))
            return declarado(linea);
        if (hoja == QLatin1String("I"))
            return inmueble(linea);
    }
    return QString();
}

} // namespace

QString ConvertirDeclarante_2007(const QString& linea) { return declarante(linea, true); }
QString ConvertirDeclarante_2008(const QString& linea) { return declarante(linea, false); }
QString ConvertirDeclarante_2011(const QString& linea) { return declarante(linea, false); }
QString ConvertirDeclarante_2014(const QString& linea) { return declarante(linea, false); }

QString ConvertirDeclarado_2007(const QString& linea) { return construir({declarado2007}, linea).texto; }
QString ConvertirDeclarado_2008(const QString& linea) { return construir({declarado2008}, linea).texto; }
QString ConvertirDeclarado_2011(const QString& linea) { return construir({declarado2011}, linea).texto; }
QString ConvertirDeclarado_2014(const QString& linea)
{
    return construir({declarado2011, declarado2014Extra}, linea).texto;
}

QString ConvertirInmueble_2007(const QString& linea) { return construir({inmueble2007}, linea).texto; }
QString ConvertirInmueble_2008(const QString& linea) { return inmueble2008(linea, false); }
QString ConvertirInmueble_2011(const QString& linea) { return inmueble2008(linea, false); }
QString ConvertirInmueble_2014(const QString& linea) { return inmueble2008(linea, true); }

QString ConvertirRegistroEstatal_2007(const QString& linea)
{
    return despachar(linea, ConvertirDeclarante_2007, ConvertirDeclarado_2007, ConvertirInmueble_2007);
}
QString ConvertirRegistroEstatal_2008(const QString& linea)
{
    return despachar(linea, ConvertirDeclarante_2008, ConvertirDeclarado_2008, ConvertirInmueble_2008);
}
QString ConvertirRegistroEstatal_2011(const QString& linea)
{
    return despachar(linea, ConvertirDeclarante_2011, ConvertirDeclarado_2011, ConvertirInmueble_2011);
}
QString ConvertirRegistroEstatal_2014(const QString& linea)
{
    return despachar(linea, ConvertirDeclarante_2014, ConvertirDeclarado_2014, ConvertirInmueble_2014);
}

QString ConvertirRegistroEstatal(const QString& linea, qint32 ejercicio)
{
    switch (FormatoDeEjercicio(ejercicio)) {
    case FormatoEjercicio::Hasta2007: return ConvertirRegistroEstatal_2007(linea);
    case FormatoEjercicio::De2008a2010: return ConvertirRegistroEstatal_2008(linea);
    case FormatoEjercicio::De2011a2013: return ConvertirRegistroEstatal_2011(linea);
    case FormatoEjercicio::Desde2014: break;
    }
    return ConvertirRegistroEstatal_2014(linea);
}

} // namespace tesmarn
