/*
 * Holds what the records of people share: conversions between stored values and fields, the
 * address checks, and access to fields by property name. LeerPersona() takes a record's slots
 * through TextoDe() and EnteroDe(), which turn blanks into an empty text or 0. The province is
 * kept as two-digit text and the postal code as a number, so ConCeros() restores leading zeros
 * wherever the two are joined or compared. Faults are gathered in a ListaFallos, whose table form
 * is what the error window receives.
 */
#include "state/DatosPersona.h"

#include "kit/ListaErroresValidacion.h"
#include "kit/VentanaModal.h"
#include "kit/frmListaErrores_347.h"

#include <QApplication>

#include <cmath>

namespace ulmora::declarantes {

using automation::Variant;

// `digitos` is a minimum and nothing is cut: 48001 with 2 digits stays "48001". A minus sign
// counts towards the width, so -5 with 3 digits gives "-05".
QString ConCeros(std::int64_t valor, int digitos)
{
    if (valor < 0)
        return QLatin1Char('-') + QString::number(-valor).rightJustified(digitos - 1, QLatin1Char('0'));
    return QString::number(valor).rightJustified(digitos, QLatin1Char('0'));
}

std::int32_t ReconstruirCPost(std::int32_t provincia, std::int32_t cola)
{
    if (cola == 0)
        return 0;
    // Joined as text so that the tail keeps its zeros: 48 and 5 give "48005". For province 1 the
    // text "01005" becomes the number 1005.
    return (ConCeros(provincia, 2) + ConCeros(cola, 3)).toInt();
}

// Padding to five digits first makes low provinces work: 1005 becomes "01005", whose "01" matches
// province 1.
bool CPostDeProvincia(std::int32_t cpost, std::int32_t provincia)
{
    return ConCeros(cpost, 5).left(2) == ConCeros(provincia, 2);
}

std::int32_t EnteroDe(const Variant& valor)
{
    if (valor.isEmpty() || valor.isNull())
        return 0;
    // Text is read with a point as decimal sign and rounded to the nearest whole number, halves
    // away from zero: "2.5" gives 3. Text that is no number, such as "12,5", gives 0 and no error.
    if (valor.type() == automation::VarType::String) {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return 0;
        bool ok = false;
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
    // An empty list would need an upper bound of -1, so Null stands for no faults.
    if (m_fallos.empty())
        return Variant::null();
    Variant tabla = Variant::array(0, 1, 0, int(m_fallos.size()) - 1);
    for (std::size_t i = 0; i < m_fallos.size(); ++i) {
        tabla.at(ColGrupoFalta, int(i)) = m_fallos[i].first;
        tabla.at(ColCodigoFalta, int(i)) = m_fallos[i].second;
    }
    return tabla;
}

void MostrarListaErrores(const Variant& fallos)
{
    frmListaErrores_347 lista(QApplication::activeWindow());
    lista.vBufferErrores = fallos;
    General::MostrarModal(lista);
}

// Names are compared without regard to case, texts before numbers, and the first match wins. An
// unknown name gives an empty Variant, which differs from a field holding an empty text or 0.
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

// The value is converted to the field's kind, so a blank clears a text and sets a number to 0.
// With an unknown name nothing is written and the answer is false.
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

std::int16_t Persona::CodProvin() const
{
    return std::int16_t(Provincia.toInt());
}

// Zero and negative codes are stored as empty text, which CodProvin() reads back as 0; code 1 is
// stored as "01".
void Persona::setCodProvin(std::int32_t codigo)
{
    Provincia = codigo > 0 ? ConCeros(codigo, 2) : QString();
}

std::int32_t Persona::LeerPersona(const Variant& r)
{
    NIF = TextoDe(r.at(Ranura("dni_cifd")));
    nombre = TextoDe(r.at(Ranura("nombred")));
    Siglas = TextoDe(r.at(Ranura("viad")));
    Domicilio = TextoDe(r.at(Ranura("domiciliod")));
    Numero = EnteroDe(r.at(Ranura("numerod")));
    Letra = TextoDe(r.at(Ranura("letrad")));
    Escal = TextoDe(r.at(Ranura("escalerad")));
    Piso = TextoDe(r.at(Ranura("pisod")));
    Mano = TextoDe(r.at(Ranura("manod")));
    // The province must be read before the postal code, because the record stores just the code's
    // last three digits.
    const std::int32_t provincia = EnteroDe(r.at(Ranura("cod")));
    setCodProvin(provincia);
    CPost = ReconstruirCPost(provincia, EnteroDe(r.at(Ranura("codpostald"))));
    Municipio = TextoDe(r.at(Ranura("municipiod")));
    Prefijo = EnteroDe(r.at(Ranura("prefijod")));
    Telefono = TextoDe(r.at(Ranura("telefonod")));
    return provincia;
}

// The checks are independent, so one gap can give two faults. With province 48 and no postal code,
// "00000" does not begin with "48", and both the second and the third are added. With neither,
// "00" equals "00" and the third stays out.
void Persona::AnadirFallosProvincia(ListaFallos& fallos) const
{
    if (CodProvin() == 0)
        fallos.Anadir(5, 4);
    if (CPost == 0)
        fallos.Anadir(6, 5);
    if (!CPostDeProvincia(CPost, CodProvin()))
        fallos.Anadir(7, 6);
    if (Municipio.trimmed().isEmpty())
        fallos.Anadir(8, 7);
}

Variant Persona::ValorPersona(const QString& propiedad, CampoTexto contacto, CampoNumero prefijo,
                              CampoTexto telefono) const
{
    // The binding tables hold non-const pointers because AsignarPersona() writes through the same
    // types; LeerCampo() just reads through them.
    auto* yo = const_cast<Persona*>(this);
    if (propiedad.compare(QLatin1String("CodProvin"), Qt::CaseInsensitive) == 0)
        return Variant(CodProvin());
    return LeerCampo(propiedad,
                     {{"nombre", &yo->nombre}, {"NIF", &yo->NIF}, {"Siglas", &yo->Siglas},
                      {"Domicilio", &yo->Domicilio}, {"Letra", &yo->Letra}, {"Mano", &yo->Mano},
                      {"Escal", &yo->Escal}, {"Piso", &yo->Piso}, {"Municipio", &yo->Municipio},
                      {"Telefono", &yo->Telefono}, contacto, telefono},
                     {{"Numero", &yo->Numero}, {"CPost", &yo->CPost}, {"Prefijo", &yo->Prefijo}, prefijo});
}

void Persona::AsignarPersona(const QString& propiedad, const Variant& valor, CampoTexto contacto,
                             CampoNumero prefijo, CampoTexto telefono)
{
    // The province code is no field of its own but a view of Provincia, so it goes through
    // setCodProvin() before the table is tried. The contact entries come last in their lists, so
    // the person's own names win over an equal one.
    if (propiedad.compare(QLatin1String("CodProvin"), Qt::CaseInsensitive) == 0) {
        setCodProvin(EnteroDe(valor));
        return;
    }
    EscribirCampo(propiedad, valor,
                  {{"nombre", &nombre}, {"NIF", &NIF}, {"Siglas", &Siglas}, {"Domicilio", &Domicilio},
                   {"Letra", &Letra}, {"Mano", &Mano}, {"Escal", &Escal}, {"Piso", &Piso},
                   {"Municipio", &Municipio}, {"Telefono", &Telefono}, contacto, telefono},
                  {{"Numero", &Numero}, {"CPost", &CPost}, {"Prefijo", &Prefijo}, prefijo});
}

} // namespace ulmora::declarantes
