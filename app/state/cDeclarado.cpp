/*
 * Holds one declared party, checks it, moves it to and from the library's cDeclarado object, and
 * works out which amount boxes the screen opens. Texts and amounts live in two arrays indexed by
 * enums, amounts as whole hundredths, and the compile-time table kRanuras ties each slot to its
 * column for loading and saving. A load keeps the raw row with its key, and a save of the same key
 * hands it back to detect a change made meanwhile. The amount rules form a plan computed from
 * year, key and flags and then applied to the party.
 */
#include "state/cDeclarado.h"

#include "data/CodigoError.h"
#include "data/ColumnasDeclarado.h"
#include "data/Ejercicios.h"
#include "kit/Automatizacion.h"
#include "kit/EntradaImporte.h"
#include "kit/FilasPorClave.h"
#include "kit/GeneralConversion.h"
#include "kit/ListaErroresValidacion.h"
#include "kit/RegistroCambiado.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmListaErrores_347.h"
#include "state/ModoDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"

#include <string_view>
#include <vector>

namespace ulmora {

using automation::Variant;
namespace codigo = tesmarn::codigo;

namespace {

automation::Object Biblioteca()
{
    return CrearObjetoBiblioteca(QStringLiteral("cDeclarado"), RutasPeticion::Mod);
}

// A stored value in the form of its field; a null column reads as empty.
QString ComoTexto(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

std::int32_t ComoEntero(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}

// Amounts are stored in hundredths already, as RegistroGuardar writes them, so nothing is
// multiplied: a stored "12345" is held as 12345, that is 123.45 units. Fractions round to the
// nearest whole, halves away from zero.
std::int64_t ComoCentesimas(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return 0;
    if (v.type() == automation::VarType::String)
        return std::llround(General::BC(Variant(v.toString().trimmed())));
    return std::llround(v.toDouble());
}

bool EnBlanco(const QString& s)
{
    // Also true for the single blank that setTexto holds for an empty text; isEmpty alone would
    // miss it.
    return s.trimmed().isEmpty();
}

// "0", "000" or nothing: no country.
bool SinPais(const QString& paiso)
{
    const QString t = paiso.trimmed();
    // "011" stops at the 1 and is a country; a held blank is trimmed to nothing, so the loop never
    // runs and the answer is true.
    for (QChar c : t) {
        if (c != u'0')
            return false;
    }
    return true;
}

using T = cDeclarado::Texto;
using I = cDeclarado::Importe;

// Positions of a column in the save record (the table's order) and in the
// load form, taken by name from the table the library works by.
consteval int Guardado(std::string_view columna)
{
    return tesmarn::kTablaTDeclarados.Posicion(columna);
}

consteval int Cargado(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kCargaDeclarado, columna);
}

// The texts and amounts of the party and their columns; the whole numbers
// (codope, coddeclar, provo, ejerimp) are written one by one.
struct Ranura
{
    int guardado;
    // Offset from the lower bound of the loaded row, not an absolute index.
    int cargado;
    // Tells which enum campo was cast from, since the same number names one slot among the texts
    // and another among the amounts.
    bool esTexto;
    int campo;
};

consteval Ranura Texto(std::string_view columna, T campo)
{
    return {Guardado(columna), Cargado(columna), true, int(campo)};
}

consteval Ranura Cantidad(std::string_view columna, I campo)
{
    return {Guardado(columna), Cargado(columna), false, int(campo)};
}

// Rows may stand in any order, since each carries its own positions. Column and member names can
// differ: operegposadu is held in regposadu.
constexpr Ranura kRanuras[] = {
    Texto("paiso", T::paiso),
    Texto("nifo", T::nifo),
    Texto("razon", T::razon),
    Texto("claveopo", T::claveopo),
    Cantidad("importe", I::importe),
    Cantidad("impmet", I::impmet),
    Cantidad("impinm", I::impinm),
    Texto("claverep", T::claverep),
    Texto("opeseg", T::opeseg),
    Texto("opearr", T::opearr),
    Cantidad("impopeT1", I::impopeT1),
    Cantidad("impopeT2", I::impopeT2),
    Cantidad("impopeT3", I::impopeT3),
    Cantidad("impopeT4", I::impopeT4),
    Cantidad("impmobT1", I::impmobT1),
    Cantidad("impmobT2", I::impmobT2),
    Cantidad("impmobT3", I::impmobT3),
    Cantidad("impmobT4", I::impmobT4),
    Texto("siglaspaisintra", T::siglaspaisintra),
    Texto("nifpaisintra", T::nifpaisintra),
    Texto("opeivacaja", T::opeivacaja),
    Texto("opeinvsujpas", T::opeinvsujpas),
    Texto("operegposadu", T::regposadu),
    Cantidad("impanudevopecaj", I::impanudevopecaj),
};

// Where each column of a list row (ObtenerDeclarados) stands in the load
// form; -1 for the key, which the load form lacks.
constexpr auto kListaEnCarga = []() consteval {
    std::array<int, tesmarn::kListaDeclarados.size()> posiciones{};
    for (std::size_t i = 0; i < posiciones.size(); ++i) {
        const std::string_view columna = tesmarn::kListaDeclarados[i];
        posiciones[i] = columna == "codope" ? -1 : Cargado(columna);
    }
    return posiciones;
}();
constexpr int kClaveLista = tesmarn::PosicionEn(tesmarn::kListaDeclarados, "codope");

constexpr int kCodope = Guardado("codope");
constexpr int kCoddeclar = Guardado("coddeclar");
constexpr int kProvo = Guardado("provo");
constexpr int kEjerimp = Guardado("ejerimpmet");

// Every column of the library's record is written by the party, once, and
// every text and amount of the party has a column: a field added on either
// side alone stops the build.
consteval bool CubreElRegistro()
{
    // Counts the writes to each column: 0 is a forgotten column, 2 a column given to two fields,
    // and either fails the static_assert.
    std::array<int, tesmarn::kTablaTDeclarados.Cuenta> veces{};
    for (int k : {kCodope, kCoddeclar, kProvo, kEjerimp})
        ++veces[std::size_t(k)];
    std::array<int, cDeclarado::NumTextos> textos{};
    std::array<int, cDeclarado::NumImportes> importes{};
    for (const Ranura& r : kRanuras) {
        ++veces[std::size_t(r.guardado)];
        // The load form has no codope in front, so each column sits one place earlier there: saved
        // at 6, loaded from 5. A column inserted in one layout alone shifts those after it and is
        // caught here.
        if (r.cargado != r.guardado - 1)
            return false;
        ++(r.esTexto ? textos[std::size_t(r.campo)] : importes[std::size_t(r.campo)]);
    }
    for (int n : veces)
        if (n != 1)
            return false;
    for (int n : textos)
        if (n != 1)
            return false;
    for (int n : importes)
        if (n != 1)
            return false;
    return true;
}
static_assert(CubreElRegistro());

} // namespace

cDeclarado& cDeclarado::instancia()
{
    static cDeclarado objeto;
    return objeto;
}

void cDeclarado::setTexto(Texto campo, const QString& valor)
{
    // A truly empty QString therefore means the field was cleared, or loaded as empty, and not
    // written since; the name check in ErroresValidacion relies on that difference.
    m_textos[std::size_t(campo)] = valor.isEmpty() ? QStringLiteral(" ") : valor;
}

void cDeclarado::setImporte(Importe campo, double unidades)
{
    m_centesimas[std::size_t(campo)] = General::ACentesimas(unidades);
}

void cDeclarado::InicializarDeclarado()
{
    // Browsing and editing modes return here, so a call during an edit loses nothing. In the other
    // modes codope 0 makes the record a new party, while coddeclar stays, keeping it in the same
    // declaration.
    const std::int32_t modo = ModoDeclaracionCompartido();
    if (modo != ModoDeclaradosAlta && modo != ModoDeclaradosBorrado && modo != ModoDeclaradosCerrada)
        return;
    codope = 0;
    m_provo = 0;
    m_textos.fill(QString());
    m_centesimas.fill(0);
    NoRes.clear();
    ejerimp = 0;
}

// Collects every fault as a pair of group and code, without stopping at the first. The year comes
// from cListaDeclaraciones, and for a resident the library is asked about duplicates, so a
// declaration must be chosen beforehand and a library error can leave from here.
Variant cDeclarado::ErroresValidacion()
{
    std::vector<std::pair<std::int16_t, std::int16_t>> faltas;
    auto anadir = [&](GrupoFalta grupo, codigo::CodigoError falta) {
        faltas.emplace_back(std::int16_t(grupo), std::int16_t(falta));
    };
    const std::int32_t ejercicio = cListaDeclaraciones::instancia().Ejercicio;
    const bool residente = NoRes != QLatin1String("X");
    cGeneral& general = cGeneral::instancia();

    // 1. NIF of a resident party.
    if (residente) {
        const QString nif = texto(T::nifo);
        static const QString letras = QStringLiteral("ABCDEFGHNPQS");
        // "1234" gives true; "1234Z" gives false for its final letter and "B1234" for its first.
        // The limit of 128 is needed because isDigit also accepts digits of other scripts.
        const bool sinLetra = !nif.isEmpty() && !letras.contains(nif.front()) && nif.back().isDigit()
                              && nif.back().unicode() < 128;
        if (EnBlanco(nif) || !general.ValidaNifCif(nif, sinLetra))
            anadir(GrupoNif, codigo::NifErroneo);
    }
    // 2. EU VAT number: a valid number of its country, no longer than that
    // country's numbers (a longer one is kept whole on screen and refused
    // here); a number without its EU country is refused alike, as the file's
    // import refuses it.
    const QString siglas = texto(T::siglaspaisintra);
    const QString nifIntra = texto(T::nifpaisintra);
    if (!EnBlanco(siglas)) {
        // 0 means a country outside the table; the length is then not judged and
        // ValidarNIFExtranjero decides alone. For "DE" the limit is 9, so ten characters are
        // refused without that call.
        const int maximo = LongitudNifIntra(siglas);
        const bool largo = maximo > 0 && nifIntra.trimmed().size() > maximo;
        if (largo || !general.ValidarNIFExtranjero(nifIntra, siglas))
            anadir(GrupoClave, codigo::NifIntracomunitarioErroneo);
    } else if (!EnBlanco(nifIntra)) {
        anadir(GrupoClave, codigo::NifIntracomunitarioErroneo);
    }
    // 3. Name never written.
    if (texto(T::razon).isEmpty())
        anadir(GrupoNombre, codigo::FaltaNombre);
    // 4. No province and neither a country nor an EU country; a
    // non-resident with only an EU country still needs the country, as the
    // file's import refuses the record without one.
    const bool sinProvincia = m_provo == 99 || (!residente && m_provo == 0);
    // Kept as a flag so that check 5 does not report the same gap again. A resident with province
    // 99 and no country of either kind gets only the GrupoPais fault; with country "011" only the
    // GrupoProvincia one. With province 0 a resident is left to check 5, because sinProvincia is
    // then false.
    const bool sinProvinciaNiPais = SinPais(texto(T::paiso)) && sinProvincia && EnBlanco(siglas);
    if (sinProvinciaNiPais)
        anadir(GrupoPais, codigo::FaltaProvinciaOPais);
    else if (!residente && SinPais(texto(T::paiso)))
        anadir(GrupoPais, codigo::FaltaPais);
    // 5. A resident party needs a province: 0 (never chosen) or 99 (none).
    if (residente && (m_provo == 0 || (m_provo == 99 && !sinProvinciaNiPais)))
        anadir(GrupoProvincia, codigo::FaltaProvinciaOPais);
    // 6. No operation key: never chosen, or left blank by an unknown code.
    if (EnBlanco(texto(T::claveopo)))
        anadir(GrupoClave, codigo::FaltaClaveOperativa);
    // 7. The same party twice.
    if (residente && DeclaradosCoincidentes())
        anadir(GrupoRepetido, codigo::DeclaradoConEsaOperacion);
    // 8, 9. Amounts.
    const std::int64_t importe = centesimas(I::importe);
    const std::int64_t impmet = centesimas(I::impmet);
    // In years with the cash criterion one non-zero amount among the three is enough, and a
    // negative annual amount passes. In the others the annual amount itself must be above zero,
    // even when impmet is not zero.
    if (tesmarn::TieneCriterioCaja(ejercicio)) {
        if (importe == 0 && impmet == 0 && centesimas(I::impanudevopecaj) == 0)
            anadir(GrupoImportes, codigo::AlgunImporteDistintoDeCero);
    } else {
        if (importe == 0)
            anadir(GrupoImportes, codigo::OperacionesACero);
        if (importe < 0)
            anadir(GrupoImportes, codigo::OperacionesNegativas);
    }
    // 9b. Where the rules make the annual amounts the sums of their quarters,
    // an annual amount left from before (typed while its box was open) that
    // differs from them is refused, as the file's import refuses it.
    if (ImportesSonSumaDeTrimestres(ejercicio, texto(T::opeivacaja), cDeclarante::instancia().EsH())) {
        // Whole hundredths make the comparison exact: quarters of 10000, 0, 0 and 5000 accept only
        // 15000. AplicarPlanImportes keeps a typed annual amount while its quarters are all zero,
        // and such a party is stopped here.
        if (importe != SumaTrimestres(I::impopeT1))
            anadir(GrupoImportes, codigo::TrimestresDeOperacionesNoSuman);
        if (centesimas(I::impinm) != SumaTrimestres(I::impmobT1))
            anadir(GrupoImportes, codigo::TrimestresDeInmueblesNoSuman);
    }
    // 10. Cash amount and its year go together; the year lies in 1900 to the
    // declaration's year.
    if ((impmet == 0 && ejerimp > 0) || (tesmarn::TieneEjercicioMetalico(ejercicio) && impmet > 0 && ejerimp == 0))
        anadir(GrupoRepetido, codigo::MetalicoSinEjercicio);
    else if (tesmarn::TieneEjercicioMetalico(ejercicio) && ejerimp > 0 && (ejerimp < tesmarn::PrimerEjercicioMetalico || ejerimp > ejercicio))
        anadir(GrupoRepetido, codigo::EjercicioMetalicoFueraDeRango);

    // Without faults the upper bound is still 0, leaving one entry with empty cells, which is what
    // ValidarDeclarado tests. Three faults fill entries 0 to 2.
    Variant lista = Variant::array(0, 1, 0, faltas.empty() ? 0 : int(faltas.size()) - 1);
    for (std::size_t i = 0; i < faltas.size(); ++i) {
        lista.at(ColGrupoFalta, int(i)) = Variant(faltas[i].first);
        lista.at(ColCodigoFalta, int(i)) = Variant(faltas[i].second);
    }
    return lista;
}

bool cDeclarado::ValidarDeclarado()
{
    const Variant errores = ErroresValidacion();
    if (errores.at(ColGrupoFalta, 0).isEmpty())
        return true;
    frmListaErrores_347 ventana;
    ventana.vBufferErrores = errores;
    General::MostrarModal(ventana);
    return false;
}

Variant cDeclarado::RegistroGuardar() const
{
    Variant registro = Variant::array(0, tesmarn::kTablaTDeclarados.Cuenta - 1);
    registro.at(kCodope) = codope;
    registro.at(kCoddeclar) = coddeclar;
    registro.at(kProvo) = m_provo;
    registro.at(kEjerimp) = ejerimp;
    for (const Ranura& r : kRanuras) {
        // Amounts travel as hundredths in a double: 123.45 units go as 12345. ComoCentesimas reads
        // them back on the same scale, so both must change together.
        if (r.esTexto)
            registro.at(r.guardado) = m_textos[std::size_t(r.campo)];
        else
            registro.at(r.guardado) = double(m_centesimas[std::size_t(r.campo)]);
    }
    return registro;
}

// Answers the key, or 0 when no key came back; the party as stored then replaces what was typed.
// codope is not set here: after saving a new party the caller must write the answered key into it,
// or the next save counts as another new party.
std::int32_t cDeclarado::GuardarDeclarado()
{
    // What was read goes back only with the party it was read for; a new
    // party read nothing (Null).
    Variant leido = codope == 0 ? Variant::null() : codope == m_claveLeida ? m_leido : Variant();
    // Taken before the call, because leido may come back changed. Null, for a new party, is not
    // Empty and so counts as read; Empty marks a party whose key differs from m_claveLeida, and
    // m_leido is then left alone.
    const bool conLeido = !leido.isEmpty();
    const auto clave =
        General::GuardarSobreLeido(Biblioteca(), QStringLiteral("GuardarDeclarado"), RegistroGuardar(), leido);
    if (!clave) {
        CargarDeclarado();
        Modificado = false;
        return 0;
    }
    if (conLeido) {
        // The next save of this key hands back what this one left in leido, not the row of the
        // earlier load.
        m_leido = std::move(leido);
        m_claveLeida = *clave;
    }
    Modificado = false;
    return *clave;
}

bool cDeclarado::DeclaradosCoincidentes()
{
    try {
        // Passed by position, so the order must stay. The declaration comes from
        // cListaDeclaraciones, not from coddeclar.
        automation::Arguments argumentos{Variant(cListaDeclaraciones::instancia().CodDecla),
                                         texto(T::nifo),
                                         texto(T::claveopo),
                                         texto(T::opearr),
                                         texto(T::opeseg),
                                         texto(T::claverep),
                                         Variant(codope),
                                         Variant(ejerimp),
                                         texto(T::opeivacaja),
                                         texto(T::opeinvsujpas),
                                         texto(T::regposadu)};
        return Biblioteca().call(QStringLiteral("DeclaradosCoincidentes"), argumentos).toBool();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.DeclaradosCoincidentes"));
    }
}

void cDeclarado::ObtenerDeclarados(std::int32_t lngDeclaracion)
{
    try {
        BufferDeclarados = Biblioteca().call(QStringLiteral("ObtenerDeclarados"), {Variant(lngDeclaracion)});
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.ObtenerDeclarados"));
    }
}

void cDeclarado::RefrescarFilaDeclarados(std::int32_t lngDeclaracion, std::int32_t clave)
{
    try {
        const Variant cargado = Biblioteca().call(QStringLiteral("CargarDeclarado"), {Variant(clave)});
        // Only defined here: lbound is read when col is used, after isArray has been tested, so a
        // missing row is never indexed.
        auto col = [&](int k) -> const Variant& { return cargado.at(cargado.lbound() + k); };
        if (!cargado.isArray() || ComoEntero(col(Cargado("coddeclar"))) != lngDeclaracion) {
            General::QuitarFilaDeClave(BufferDeclarados, kClaveLista, clave);
            return;
        }
        // The texts the list would hold: the key as the library writes it.
        automation::Arguments fila;
        for (int k : kListaEnCarga)
            fila.append(k < 0 ? Variant(Variant(clave).toString()) : col(k));
        // fila follows the column order of kListaDeclarados because kListaEnCarga does. The row
        // was read into a local, so BufferDeclarado and the party held are untouched.
        General::PonerFilaDeClave(BufferDeclarados, kClaveLista, clave, fila);
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.RefrescarFilaDeclarados"));
    }
}

void cDeclarado::LiberarDeclarados()
{
    BufferDeclarados = Variant::null();
}

Variant cDeclarado::ObtenerDeclaradosOpeTramo(std::int32_t& desde, std::int32_t cuantos)
{
    try {
        // A named list, because the library writes the new position into the second argument. It
        // is copied back to desde so the next call goes on from there; on an error desde keeps its
        // value.
        automation::Arguments args{Variant(cListaDeclaraciones::instancia().CodDecla), Variant(desde), Variant(cuantos)};
        Variant tramo = Biblioteca().call(QStringLiteral("ObtenerDeclaradosOpeTramo"), args);
        desde = args[1].toLong();
        return tramo;
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.ObtenerDeclaradosOpeTramo"));
    }
}

std::int32_t cDeclarado::ContarDeclaradosOpe()
{
    try {
        return Biblioteca()
            .call(QStringLiteral("ContarDeclarados"), {Variant(cListaDeclaraciones::instancia().CodDecla)})
            .toLong();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.ContarDeclaradosOpe"));
    }
}

bool cDeclarado::CargarDeclarado()
{
    try {
        BufferDeclarado = Biblioteca().call(QStringLiteral("CargarDeclarado"), {Variant(codope)});
        if (!BufferDeclarado.isArray()) {
            // Nothing of the party shown before may stay under this key.
            BufferDeclarado = Variant::null();
            m_provo = 0;
            m_textos.fill(QString());
            m_centesimas.fill(0);
            NoRes.clear();
            ejerimp = 0;
            return false;
        }
        const Variant& fila = BufferDeclarado;
        auto col = [&](int k) -> const Variant& { return fila.at(fila.lbound() + k); };
        // Converted whole before anything is copied: a row that does not read
        // leaves the party as it was.
        std::array<QString, NumTextos> textos{};
        std::array<std::int64_t, NumImportes> importes{};
        const std::int32_t declaracion = ComoEntero(col(Cargado("coddeclar")));
        const std::int32_t provincia = ComoEntero(col(Cargado("provo")));
        const std::int32_t ejerimpLeido = ComoEntero(col(Cargado("ejerimpmet")));
        for (const Ranura& r : kRanuras) {
            if (r.esTexto)
                textos[std::size_t(r.campo)] = ComoTexto(col(r.cargado));
            else
                importes[std::size_t(r.campo)] = ComoCentesimas(col(r.cargado));
        }
        // Nothing is converted from here on, so the fields change together with m_leido and
        // m_claveLeida. The key is kept beside the row because GuardarDeclarado hands the row back
        // only while codope equals it.
        coddeclar = declaracion;
        m_provo = provincia;
        ejerimp = ejerimpLeido;
        m_textos = textos;
        m_centesimas = importes;
        m_leido = BufferDeclarado;
        m_claveLeida = codope;
        return true;
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.CargarDeclarado"));
    }
}

bool cDeclarado::SigueGuardado(std::int32_t clave)
{
    try {
        // The row is loaded just to see whether one comes back; nothing held is replaced, so this
        // can be asked during an edit.
        return Biblioteca().call(QStringLiteral("CargarDeclarado"), {Variant(clave)}).isArray();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.SigueGuardado"));
    }
}

bool cDeclarado::EliminarDeclarado()
{
    // The library deletes whatever the key matches, nothing included: a
    // party already gone is told, not deleted again in silence.
    if (!SigueGuardado(codope))
        return false;
    Biblioteca().call(QStringLiteral("EliminarDeclarado"), {Variant(codope)});
    // Only the key is reset, so a save would now count as a new party. The other fields stay until
    // InicializarDeclarado runs in a mode that clears.
    codope = 0;
    return true;
}

bool cDeclarado::SeImportanTodos(std::int32_t lngDeclaracion)
{
    return Biblioteca().call(QStringLiteral("SeImportanTodos"), {Variant(lngDeclaracion)}).toBool();
}

std::int64_t cDeclarado::SumaTrimestres(I primera) const
{
    std::int64_t total = 0;
    // Needs the four quarters to be consecutive in the enum, and primera to be the T1 of its
    // group: impopeT1 adds up to impopeT4.
    for (int i = 0; i < 4; ++i)
        total += centesimas(I(int(primera) + i));
    return total;
}

void cDeclarado::SumarTrimestres()
{
    // Writes unconditionally: four zero quarters set the annual amount to 0, where
    // AplicarPlanImportes would keep it.
    m_centesimas[std::size_t(I::impinm)] = SumaTrimestres(I::impmobT1);
    m_centesimas[std::size_t(I::importe)] = SumaTrimestres(I::impopeT1);
}

void cDeclarado::AplicarResidencia(bool noResidente)
{
    // Texts that do not apply are emptied through setTexto and so hold one blank. A resident's
    // province is not touched: if it is still 0 from before, check 5 of ErroresValidacion asks for
    // one.
    if (noResidente) {
        NoRes = QStringLiteral("X");
        setTexto(T::nifo, QString());
        setProvo(0);
        setTexto(T::opearr, QString());
    } else {
        NoRes.clear();
        setTexto(T::paiso, QString());
        setTexto(T::siglaspaisintra, QString());
        setTexto(T::nifpaisintra, QString());
    }
}

PlanHabilitacion cDeclarado::PlanResidencia(bool noResidente, bool intracomunitarios)
{
    // A resident's plan closes the EU boxes whatever intracomunitarios says; a non-resident's plan
    // names them only when it is true.
    if (!noResidente) {
        return {
            {"picPais", false, {}},
            {"txtPais", false, false},
            {"picPaisSiglas", false, {}},
            {"txtPaisSiglas", {}, false, true},
            {"txtNombrePais", false, false, true},
            {"txtNifIntra", false, false, true},
            {"picProvincia", true, {}},
            {"txtCodProv", true, true},
            {"txtNomPro", {}, true},
            {"chkArrendamiento", true, true},
            {"txtNif", true, true},
        };
    }
    PlanHabilitacion plan = {
        {"picPais", true, {}},
        {"txtPais", true, true},
    };
    if (intracomunitarios) {
        plan.push_back({"picPaisSiglas", true, {}});
        plan.push_back({"txtPaisSiglas", {}, true});
        plan.push_back({"txtNombrePais", {}, true});
        plan.push_back({"txtNifIntra", true, true});
    }
    const PlanHabilitacion cerrados = {
        {"picProvincia", false, {}},
        {"txtCodProv", false, false, true},
        {"txtNif", false, false, true},
        {"chkArrendamiento", false, {}},
        {"txtNomPro", {}, false, true},
    };
    plan.insert(plan.end(), cerrados.begin(), cerrados.end());
    return plan;
}

PlanHabilitacion cDeclarado::PlanEdicion(bool intracomunitarios)
{
    PlanHabilitacion plan;
    if (intracomunitarios) {
        for (const char* casilla : {"chkOpeCaja", "chkOpeInvSP", "chkOpeReg"})
            plan.push_back({casilla, true, {}});
    }
    plan.push_back({"txtNomPro", {}, false});
    plan.push_back({"txtClaveDes", {}, false});
    return plan;
}

PlanComandos cDeclarado::PlanDeComandos(bool arrendamientoModificado) const
{
    // An unsaved lease counts like an unsaved party. A released list is Null, not an array, and
    // counts as no parties.
    return CalcularPlanComandos(BufferDeclarados.isArray(), Modificado || arrendamientoModificado);
}

PlanImportes CalcularPlanImportes(std::int32_t ejercicio, const QString& clave, const QString& opeivacaja,
                                  bool declaranteH)
{
    using C = CajaImporte;
    PlanImportes plan;
    // Opening does not undo a clearing already asked for. The steps below therefore close after
    // opening, never the reverse; a step that reopened a cleared box would still have its amount
    // wiped.
    auto abrir = [&](C caja) { plan.disponible[std::size_t(caja)] = true; };
    auto cerrar = [&](C caja, bool limpiar) {
        // With limpiar false the box closes but its amount stays. The last call for a box decides,
        // so a later true replaces an earlier false.
        plan.disponible[std::size_t(caja)] = false;
        plan.limpiar[std::size_t(caja)] = limpiar;
    };
    auto trimestres = [&](C primera, bool disponible, bool limpiar) {
        for (int i = 0; i < 4; ++i) {
            if (disponible)
                abrir(C(int(primera) + i));
            else
                cerrar(C(int(primera) + i), limpiar);
        }
    };
    const QString k = clave.trimmed();
    // Until a key is chosen these boxes are closed. The annual amount and ImpDev keep their
    // values; cash, its year, property and the quarters are cleared.
    if (k.isEmpty()) {
        cerrar(C::ImpMet, true);
        cerrar(C::EjerImp, true);
        cerrar(C::Importe, false);
        cerrar(C::ImpInm, true);
        cerrar(C::ImpDev, false);
        trimestres(C::ImpOpeT1, false, true);
        trimestres(C::ImpMobT1, false, true);
        plan.signoImporte = true;
        return plan;
    }
    const bool caja = opeivacaja == QLatin1String("X");
    // A. Operations: annual, quarterly and cash-criterion amounts.
    plan.signoImporte = tesmarn::ImportesDeclaradoConSigno(ejercicio);
    // Without quarters the annual amount is typed; with quarters but no cash criterion, the
    // quarters are; with both, opeivacaja decides first and declaranteH second. That order
    // matters: "X" opens ImpDev even when declaranteH is true.
    if (!tesmarn::TieneTrimestres(ejercicio)) {
        abrir(C::Importe);
        cerrar(C::ImpDev, false);
        trimestres(C::ImpOpeT1, false, true);
    } else if (!tesmarn::TieneCriterioCaja(ejercicio)) {
        cerrar(C::Importe, false);
        cerrar(C::ImpDev, false);
        trimestres(C::ImpOpeT1, true, false);
    } else if (caja) {
        abrir(C::Importe);
        abrir(C::ImpDev);
        trimestres(C::ImpOpeT1, false, true);
    } else if (declaranteH) {
        abrir(C::Importe);
        cerrar(C::ImpDev, true);
        trimestres(C::ImpOpeT1, false, true);
    } else {
        cerrar(C::Importe, false);
        cerrar(C::ImpDev, true);
        trimestres(C::ImpOpeT1, true, false);
        plan.sumarTrimestres = true;
    }
    // B. Cash amount and its year.
    const bool conMetalico = k == QLatin1String("B") || k == QLatin1String("C") || k == QLatin1String("F");
    // The case with both boxes is tested first; otherwise a year that has both would clear
    // EjerImp. Under other keys both boxes are closed and cleared.
    if (conMetalico && tesmarn::TieneEjercicioMetalico(ejercicio)) {
        abrir(C::ImpMet);
        abrir(C::EjerImp);
    } else if (conMetalico && tesmarn::TieneImporteMetalico(ejercicio)) {
        abrir(C::ImpMet);
        cerrar(C::EjerImp, true);
    } else {
        cerrar(C::ImpMet, true);
        cerrar(C::EjerImp, true);
    }
    // C. Property transfers.
    if (!tesmarn::TieneImporteInmuebles(ejercicio)) {
        cerrar(C::ImpInm, true);
        trimestres(C::ImpMobT1, false, true);
    } else if (!tesmarn::TieneTrimestres(ejercicio)) {
        abrir(C::ImpInm);
        plan.signoImpInm = false;
        trimestres(C::ImpMobT1, false, true);
    } else if (ImportesSonSumaDeTrimestres(ejercicio, opeivacaja, declaranteH)) {
        // The annual box closes but keeps its amount, which here is the sum of the quarters; the
        // next branch swaps the roles and wipes the quarters.
        cerrar(C::ImpInm, false);
        plan.signoImpInm = true;
        trimestres(C::ImpMobT1, true, false);
    } else {
        abrir(C::ImpInm);
        plan.signoImpInm = true;
        trimestres(C::ImpMobT1, false, true);
    }
    // D. Property transfers only under key "B".
    if (k != QLatin1String("B")) {
        // Must stay after step C, because it overrides what was opened there. Under key "A", for
        // example, ImpInm and its quarters end up closed and cleared in every year.
        cerrar(C::ImpInm, true);
        trimestres(C::ImpMobT1, false, true);
    }
    return plan;
}

bool ImportesSonSumaDeTrimestres(std::int32_t ejercicio, const QString& opeivacaja, bool declaranteH)
{
    // With quarters but no cash criterion the answer is true whatever the other two arguments say.
    // The property boxes and the check of sums in ErroresValidacion both ask here; the branches of
    // step A spell out the same cases and must change with it.
    return tesmarn::TieneTrimestres(ejercicio)
           && (!tesmarn::TieneCriterioCaja(ejercicio) || (opeivacaja != QLatin1String("X") && !declaranteH));
}

void AplicarPlanImportes(cDeclarado& declarado, const PlanImportes& plan)
{
    using C = CajaImporte;
    static const std::pair<C, I> campos[] = {
        {C::ImpMet, I::impmet},     {C::Importe, I::importe},   {C::ImpInm, I::impinm},
        {C::ImpDev, I::impanudevopecaj}, {C::ImpOpeT1, I::impopeT1}, {C::ImpOpeT2, I::impopeT2},
        {C::ImpOpeT3, I::impopeT3}, {C::ImpOpeT4, I::impopeT4}, {C::ImpMobT1, I::impmobT1},
        {C::ImpMobT2, I::impmobT2}, {C::ImpMobT3, I::impmobT3}, {C::ImpMobT4, I::impmobT4},
    };
    for (const auto& [caja, campo] : campos) {
        // Clearing comes before adding, so a quarter wiped by the plan counts as 0 below: under a
        // key other than "B" impinm is cleared and no property quarter can refill it.
        if (plan.limpiar[std::size_t(caja)])
            declarado.setCentesimas(campo, 0);
    }
    if (plan.limpiar[std::size_t(C::EjerImp)])
        declarado.ejerimp = 0;
    if (!plan.sumarTrimestres)
        return;
    auto suma = [&](I primera) {
        std::int64_t total = 0;
        bool alguno = false;
        for (int i = 0; i < 4; ++i) {
            const std::int64_t v = declarado.centesimas(I(int(primera) + i));
            total += v;
            // Asks whether a quarter is non-zero, not whether the total is: 10000 and -10000 give
            // total 0 with alguno true, and the annual amount is then set to 0.
            alguno = alguno || v != 0;
        }
        return std::make_pair(total, alguno);
    };
    // An annual amount typed while its box was open stays until a quarter
    // holds something.
    if (const auto [total, alguno] = suma(I::impopeT1); alguno)
        declarado.setCentesimas(I::importe, total);
    if (const auto [total, alguno] = suma(I::impmobT1); alguno)
        declarado.setCentesimas(I::impinm, total);
}

int LongitudNifIntra(const QString& siglas)
{
    static const std::pair<int, const char*> tabla[] = {
        {12, "GB NL SE LT"},
        {11, "IT LV FR HR"},
        {10, "CZ PL SK BE BG RO"},
        {9, "AT DE EL PT EE CY IE"},
        {8, "DK FI LU HU MT SI"},
    };
    // The match is exact, capitals included: "DE" gives 9, while "de" and "ES" give 0, which the
    // caller takes as no known limit.
    if (siglas.size() != 2)
        return 0;
    for (const auto& [longitud, codigos] : tabla) {
        if (QString::fromLatin1(codigos).split(QLatin1Char(' ')).contains(siglas))
            return longitud;
    }
    return 0;
}

} // namespace ulmora
