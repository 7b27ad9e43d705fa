/*
 * Keeps the current declarant in one shared object and moves it between its fields and the
 * library's record, an array indexed by named slots. Loading fills the fields and keeps the record
 * as read in m_leido; saving builds a new record from the fields and hands the kept one back for
 * comparison, so a load should come before the save of a stored declarant. Validation works on the
 * fields and asks the library only about a repeated NIF. Most operations act on whatever key
 * CODDEC holds at that moment.
 */
#include "state/cDeclarante.h"

#include "kit/Automatizacion.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEnlace.h"
#include "kit/RegistroCambiado.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/cGeneral.h"
#include "state/DatosPersona.h"

#include "data/CodigoProvinciaPropia.h"
#include "platform/automation/AutomationError.h"

namespace ulmora {

using automation::Variant;
using namespace declarantes;

namespace {

automation::Object biblioteca()
{
    return CrearObjetoBiblioteca(QStringLiteral("cDeclarante"), RutasPeticion::Mod);
}

// A result table, or Null when the library found no row.
Variant tablaONula(const Variant& v)
{
    // Callers then have a single empty case to test, as DeclaranteRepetido does with isNull before
    // it reads rows.
    return v.isArray() ? v : Variant::null();
}

} // namespace

cDeclarante& cDeclarante::instancia()
{
    static cDeclarante objeto;
    // A static initialiser runs once, so the object is bound on the first call only, after it has
    // been constructed; the comma expression just supplies a value to hold.
    static const bool enlazado = (General::EnlazarEntidad(General::EntidadDeclarante, &objeto), true);
    (void)enlazado;
    return objeto;
}

void cDeclarante::ObtenerDeclarantes()
{
    try {
        // The member is assigned only after the call returns, so a failing call leaves the
        // previous list in place.
        vBufferDeclarantes = tablaONula(biblioteca().call(QStringLiteral("ObtenerDeclarantes")));
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarante.ObtenerDeclarantes"));
    }
}

void cDeclarante::ObtenerUltimosDeclarantes()
{
    try {
        vBufferUltimos = tablaONula(biblioteca().call(QStringLiteral("ObtenerUltimosDeclarantes")));
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarante.ObtenerUltimosDeclarantes"));
    }
}

void cDeclarante::Limpiar()
{
    CODDEC = 0;
    // Assigning through the base resets the shared personal fields alone; Modo, Modificado, the
    // lists and m_leido keep their values.
    static_cast<Persona&>(*this) = Persona();
    NombrePd.clear();
    PrefijoPd = 0;
    TelefonoPd.clear();
}

void cDeclarante::InicializaDatos()
{
    // Modes other than 0, 1 and 2 leave the fields untouched and only drop the modified mark.
    Modificado = false;
    if (Modo == 0 || Modo == 2)
        Limpiar();
    else if (Modo == 1)
        CargarDeclarante(CODDEC);
}

void cDeclarante::CargarDeclarante(std::int32_t lngCoddec, const Variant& vDatos)
{
    Variant r = vDatos;
    // Emptied before the call, so that a failed load leaves no earlier record to compare with. A
    // record given by the caller leaves it empty too, since it was not read here.
    m_leido = Variant();
    if (!r.isArray()) {
        automation::Arguments argumentos{Variant(lngCoddec), Variant()};
        biblioteca().call(QStringLiteral("CargarDeclarante"), argumentos);
        r = argumentos[1];
        m_leido = r;
    }
    // The key comes from the record, not from lngCoddec, which is not used when vDatos holds an
    // array.
    CODDEC = EnteroDe(r.at(Ranura("coddec")));
    LeerPersona(r);
    NombrePd = TextoDe(r.at(Ranura("nombrepd")));
    PrefijoPd = EnteroDe(r.at(Ranura("prefijopd")));
    TelefonoPd = TextoDe(r.at(Ranura("telefonopd")));
}

std::int32_t cDeclarante::GuardarDeclarante()
{
    Variant r = Variant::array(0, UltimaRanura);
    r.at(Ranura("coddec")) = CODDEC;
    const std::pair<int, QString> textos[] = {
        {Ranura("dni_cifd"), NIF},
        {Ranura("nombred"), nombre},
        {Ranura("viad"), Siglas},
        {Ranura("domiciliod"), Domicilio},
        {Ranura("numerod"), QString::number(Numero)},
        {Ranura("letrad"), Letra},
        {Ranura("escalerad"), Escal},
        {Ranura("pisod"), Piso},
        {Ranura("manod"), Mano},
        {Ranura("cod"), QString::number(CodProvin())},
        {Ranura("codpostald"), QString::number(CPost)},
        {Ranura("municipiod"), Municipio},
        {Ranura("prefijod"), QString::number(Prefijo)},
        {Ranura("telefonod"), Telefono},
        {Ranura("nombrepd"), NombrePd},
        {Ranura("prefijopd"), QString::number(PrefijoPd)},
        {Ranura("telefonopd"), TelefonoPd},
    };
    // Every slot but the key is stored as trimmed text, numbers included: a Numero of 0 goes out
    // as "0", not as an empty text.
    for (const auto& [ranura, texto] : textos)
        r.at(ranura) = texto.trimmed();
    // What was read goes back only with the declarant it was read for.
    const bool leido = CODDEC != 0 && m_leido.isArray() && EnteroDe(m_leido.at(Ranura("coddec"))) == CODDEC;
    // Limpiar does not empty m_leido, so the key test matters: after loading party 7 and clearing,
    // CODDEC is 0 and an Empty value goes instead of record 7.
    Variant comparado = leido ? m_leido : Variant();
    const auto clave = General::GuardarSobreLeido(biblioteca(), QStringLiteral("GuardarDeclarante"), r, comparado);
    if (!clave) {
        // Loading again also renews m_leido, so the next save is compared with the record now on
        // screen.
        CargarDeclarante(CODDEC);
        Modificado = false;
        return 0;
    }
    if (leido)
        m_leido = std::move(comparado);
    Modificado = false;
    return *clave;
}

void cDeclarante::ComprobarExiste()
{
    // The record returned in the second argument is dropped, so the fields and m_leido stay as
    // they are.
    automation::Arguments argumentos{Variant(CODDEC), Variant()};
    biblioteca().call(QStringLiteral("CargarDeclarante"), argumentos);
}

bool cDeclarante::SigueGuardado()
{
    try {
        ComprobarExiste();
        return true;
    } catch (const automation::Error& e) {
        // Only a missing record means false; any other error goes on to the caller, so a failed
        // look-up is not taken for a deletion.
        if (General::EsRegistroInexistente(e))
            return false;
        throw;
    }
}

void cDeclarante::EliminarDeclarante()
{
    biblioteca().call(QStringLiteral("EliminarDeclarante"), {Variant(CODDEC), Variant(true)});
    // Reached only when the deletion did not raise an error; otherwise the key is kept.
    CODDEC = 0;
}

std::int32_t cDeclarante::DeclaranteRepetido()
{
    const QString nif = NIF.trimmed();
    if (nif.isEmpty())
        return 0;
    // The library's look-up matches a beginning; it tells cheaply that no NIF
    // can be equal, and only then is the whole list read.
    if (biblioteca().call(QStringLiteral("NifRepetido"), {Variant(nif)}).toLong() == 0)
        return 0;
    const Variant todos = tablaONula(biblioteca().call(QStringLiteral("ObtenerDeclarantes")));
    if (todos.isNull())
        return 0;
    for (int fila = 1; fila <= todos.ubound(2); ++fila) {
        const std::int32_t clave = EnteroDe(todos.at(ColumnaDeclarantes("coddec"), fila));
        // The declarant's own row is skipped, so saving it again is no repetition; with CODDEC 0
        // every stored row counts. Case is ignored: "h1" matches "H1".
        if (clave != CODDEC && TextoDe(todos.at(ColumnaDeclarantes("dni_cifd"), fila)).trimmed().compare(nif, Qt::CaseInsensitive) == 0)
            return clave;
    }
    return 0;
}

// blnRepetido is only ever set to true here, so the caller must pass it in as false.
bool cDeclarante::ValidarDeclarante(bool blnOcultarListaErrores, bool& blnRepetido, Variant* vBuffer)
{
    ListaFallos fallos;
    if (!cGeneral::instancia().ValidaNifCif(NIF, false))
        fallos.Anadir(1, 0);
    if (nombre.trimmed().isEmpty())
        fallos.Anadir(2, 1);

    const std::int32_t propia = QString::fromLatin1(tesmarn::CodigoProvinciaPropia).toInt();
    // Blanks count as empty: a box typed and erased is no value.
    auto vacio = [](const QString& t) { return t.trimmed().isEmpty(); };
    // "CL" and the own province do not count as typed: with only those two filled in there is no
    // address and its checks are skipped. Adding a Numero of 5 makes it one, and then the street
    // type and the province are checked.
    const bool direccion = (!vacio(Siglas) && Siglas.trimmed() != QLatin1String("CL")) || !vacio(Domicilio)
                           || Numero != 0 || !vacio(Letra) || !vacio(Escal) || !vacio(Piso) || !vacio(Mano)
                           || (CodProvin() != 0 && CodProvin() != propia) || !vacio(Municipio) || CPost != 0
                           || Prefijo != 0 || !vacio(Telefono);
    if (direccion) {
        if (vacio(Siglas))
            fallos.Anadir(3, 2);
        AnadirFallosProvincia(fallos);
    }
    if (DeclaranteRepetido() > 0) {
        blnRepetido = true;
        fallos.Anadir(9, 8);
    }

    if (fallos.Vacia()) {
        if (vBuffer)
            *vBuffer = Variant::null();
        return true;
    }
    // The faults go to the caller also when their list is shown.
    if (vBuffer)
        *vBuffer = fallos.Tabla();
    if (!blnOcultarListaErrores)
        MostrarListaErrores(fallos.Tabla());
    return false;
}

Variant cDeclarante::Valor(const QString& propiedad) const
{
    auto* yo = const_cast<cDeclarante*>(this);
    return ValorPersona(propiedad, {"NombrePd", &yo->NombrePd}, {"PrefijoPd", &yo->PrefijoPd},
                        {"TelefonoPd", &yo->TelefonoPd});
}

void cDeclarante::Asignar(const QString& propiedad, const Variant& valor)
{
    AsignarPersona(propiedad, valor, {"NombrePd", &NombrePd}, {"PrefijoPd", &PrefijoPd},
                   {"TelefonoPd", &TelefonoPd});
}

} // namespace ulmora
