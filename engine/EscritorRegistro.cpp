/*
 * Fills a fixed-width record line field by field over a copy of the layout's template. Each setter
 * goes through Buscar, which finds the field, checks that its form takes that kind of value and
 * marks it as set; the setter then writes characters at the field's own offset, so the line's
 * length does not change. Linea comes last, as it refuses to hand out the line while a value field
 * is unmarked. Templates are kept per thread and shared by the writers of that thread.
 */
#include "engine/EscritorRegistro.h"

#include "data/CamposFichero.h"
#include "platform/automation/AutomationError.h"
#include "platform/text/Windows1252.h"

#include <limits>
#include <utility>
#include <vector>

namespace tesmarn {

using automation::Error;
namespace ErrorNumber = automation::ErrorNumber;

namespace {

QString nombreDe(std::string_view nombre)
{
    return QString::fromUtf8(nombre.data(), qsizetype(nombre.size()));
}

Error fallo(int numero, const QString& descripcion)
{
    return Error(numero, QStringLiteral("Tesmarn"), descripcion);
}

// Printable characters of the code page only: a line end or a tab inside a
// field would break the record apart.
bool caracterEscribible(QChar c)
{
    const char16_t u = c.unicode();
    // The second range is DEL and the C1 controls. Code page characters stored as bytes 0x80 to
    // 0x9F have other Unicode values, such as the euro sign at U+20AC, so they pass this test.
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
        return false;
    return text::isWindows1252(c);
}

// Holds for n up to 18: 10^19 is beyond the range of qint64.
constexpr qint64 potencia10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

namespace {

// A layout's line before any value: blanks and its literals. Built once per
// layout and thread; each record starts from a copy of it, so writing a
// record costs one copy of the line, not a fill and the literals again.
const QString& plantilla(const DisenoRegistro& diseno)
{
    // Keyed by the layout's address, so a layout must stay in place and unchanged while the thread
    // lives. The reference returned lasts only until another layout is added, since the vector may
    // then move its elements; the constructor copies from it at once.
    thread_local std::vector<std::pair<const DisenoRegistro*, QString>> hechas;
    for (const auto& [d, linea] : hechas) {
        if (d == &diseno)
            return linea;
    }
    QString linea(diseno.longitud, QLatin1Char(' '));
    QChar* destino = linea.data();
    for (const CampoRegistro& c : diseno.campos) {
        if (c.forma == FormaCampo::Literal) {
            for (int i = 0; i < c.ancho; ++i)
                destino[c.desplazamiento() + i] = QLatin1Char(c.literal[std::size_t(i)]);
        }
    }
    return hechas.emplace_back(&diseno, std::move(linea)).second;
}

} // namespace

EscritorRegistro::EscritorRegistro(const DisenoRegistro& diseno)
    : m_diseno(diseno)
    , m_linea(plantilla(diseno))
{
    // The copy above still shares its characters with the template; they are separated here,
    // before the first write.
    m_linea.detach();
}

const CampoRegistro& EscritorRegistro::Buscar(std::string_view campo, FormaCampo forma, FormaCampo otraForma)
{
    const auto& campos = m_diseno.campos;
    const int n = int(campos.size());
    int encontrado = -1;
    for (int k = 0; k < n; ++k) {
        // The search starts after the field found last and wraps round, so fields set in table
        // order are found at the first try. With 5 fields and m_siguiente at 5, the first index
        // tried is 0.
        const int i = (m_siguiente + k) % n;
        if (campos[std::size_t(i)].nombre == campo) {
            encontrado = i;
            break;
        }
    }
    if (encontrado < 0)
        m_diseno.campo(campo); // raises: the layout has no such field
    const CampoRegistro& c = campos[std::size_t(encontrado)];
    if (c.forma != forma && c.forma != otraForma) {
        throw fallo(ErrorNumber::InvalidProcedureCall,
                    QStringLiteral("El campo %1 del diseño %2 no admite ese tipo de valor.")
                        .arg(nombreDe(campo), nombreDe(m_diseno.nombre)));
    }
    m_siguiente = encontrado + 1;
    m_puestos.set(std::size_t(encontrado));
    return c;
}

void EscritorRegistro::Texto(std::string_view campo, const QString& valor)
{
    const CampoRegistro& c = Buscar(campo, FormaCampo::Texto, FormaCampo::Texto);
    // Only the characters that fit are checked and written. In a width of 4 with blank fill,
    // "ABCDEF" gives "ABCD" and "AB" gives "AB" and two blanks; an empty value gives fill alone.
    const int usado = std::min<int>(c.ancho, int(valor.size()));
    QChar* destino = m_linea.data() + c.desplazamiento();
    for (int i = 0; i < usado; ++i) {
        const QChar ch = valor.at(i);
        if (!caracterEscribible(ch)) {
            throw fallo(ErrorNumber::InvalidProcedureCall,
                        QStringLiteral("El campo %1 contiene el carácter U+%2, que no se puede escribir en el fichero.")
                            .arg(nombreDe(campo))
                            .arg(uint(ch.unicode()), 4, 16, QLatin1Char('0')));
        }
        destino[i] = ch;
    }
    const QChar relleno = QLatin1Char(c.relleno);
    for (int i = usado; i < c.ancho; ++i)
        destino[i] = relleno;
}

void EscritorRegistro::EscribirDigitos(const CampoRegistro& campo, int desplazamiento, int ancho, qint64 valor)
{
    // From 19 digits on, every non-negative qint64 fits, and the width test keeps potencia10
    // within its range.
    if (valor < 0 || (ancho < 19 && valor >= potencia10(ancho))) {
        // The shared checked formatter words the refusal.
        FormatearNumeroCampo(double(valor), ancho, nombreDe(campo.nombre));
        // Reached only if the formatter returns without raising, so that a value refused above is
        // not written in either case.
        throw fallo(ErrorNumber::Overflow, QStringLiteral("El valor %1 no cabe en el campo %2.")
                                               .arg(valor)
                                               .arg(nombreDe(campo.nombre)));
    }
    // Two digits a division: the amounts of every record pass through here.
    static constexpr char pares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    QChar* destino = m_linea.data() + desplazamiento;
    int i = ancho - 1;
    // Pairs are laid from the right while value and room last; the loop below writes the odd
    // leading digit or the zeros. For 1234 in width 5, "34" and "12" go in here and the loop below
    // puts "0" in front: "01234".
    for (; i > 0 && valor > 0; i -= 2) {
        const int dos = int(valor % 100);
        valor /= 100;
        destino[i] = QLatin1Char(pares[2 * dos + 1]);
        destino[i - 1] = QLatin1Char(pares[2 * dos]);
    }
    for (; i >= 0; --i) {
        destino[i] = QLatin1Char(char('0' + valor % 10));
        valor /= 10;
    }
}

void EscritorRegistro::Numero(std::string_view campo, qint64 valor)
{
    const CampoRegistro& c = Buscar(campo, FormaCampo::Digitos, FormaCampo::Importe);
    EscribirDigitos(c, c.desplazamiento(), c.ancho, valor);
}

void EscritorRegistro::ImporteConSigno(std::string_view campo, qint64 valor)
{
    const CampoRegistro& c = Buscar(campo, FormaCampo::ImporteSigno, FormaCampo::ImporteSigno);
    // The lowest qint64 has no positive counterpart, so negating it below would overflow.
    if (valor == std::numeric_limits<qint64>::min())
        throw fallo(ErrorNumber::Overflow,
                    QStringLiteral("El valor %1 no cabe en el campo %2.").arg(valor).arg(nombreDe(campo)));
    // The sign takes the field's first column and the digits the rest: -150 in a width of 6 gives
    // "N00150".
    m_linea[c.desplazamiento()] = valor < 0 ? QLatin1Char('N') : QLatin1Char(' ');
    EscribirDigitos(c, c.desplazamiento() + 1, c.ancho - 1, valor < 0 ? -valor : valor);
}

QString EscritorRegistro::Linea() const
{
    for (std::size_t i = 0; i < m_diseno.campos.size(); ++i) {
        const FormaCampo forma = m_diseno.campos[i].forma;
        // Literals and blanks are already in the template, so no setter has to mark them.
        if (forma != FormaCampo::Literal && forma != FormaCampo::Blancos && !m_puestos.test(i)) {
            throw fallo(ErrorNumber::InvalidProcedureCall,
                        QStringLiteral("Falta el valor del campo %1 del diseño %2.")
                            .arg(nombreDe(m_diseno.campos[i].nombre), nombreDe(m_diseno.nombre)));
        }
    }
    return m_linea;
}

} // namespace tesmarn
