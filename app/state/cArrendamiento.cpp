#include "state/cArrendamiento.h"

#include "data/ColumnasArrendamiento.h"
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
#include "state/cListaDeclaraciones.h"

#include <QApplication>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace ulmora {

using automation::Variant;

namespace {

automation::Object fachada()
{
    return CrearObjetoBiblioteca(QStringLiteral("cArrendamiento"), RutasPeticion::Mod);
}

using C = cArrendamiento::Campo;

// Positions of a column in the save record (the table's order) and in the
// load form, taken by name from the table the library works by.
consteval int Guardado(std::string_view columna)
{
    return tesmarn::kTablaTArrendamientos.Posicion(columna);
}

consteval int Cargado(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kCargaArrendamiento, columna);
}

// The texts of the lease and their columns; the numbers (codarr, coddeclar,
// prova, provi, numeroa, importe) are written one by one.
struct ColumnaTexto
{
    int guardado;
    int cargado;
    C campo;
};

consteval ColumnaTexto Texto(std::string_view columna, C campo)
{
    return {Guardado(columna), Cargado(columna), campo};
}

constexpr ColumnaTexto kTextos[] = {
    Texto("paiso", C::paiso),           Texto("nifa", C::nifa),   Texto("razon", C::razon),
    Texto("municipioa", C::municipioa), Texto("refcat", C::refcat), Texto("viaa", C::viaa),
    Texto("domicilioa", C::domicilioa), Texto("escaleraa", C::escaleraa), Texto("pisoa", C::pisoa),
    Texto("puertaa", C::puertaa),
};

// Where each column of a list row (ObtenerArrendamientos) stands in the
// load form; -1 for the key, which the load form lacks.
constexpr auto kListaEnCarga = []() consteval {
    std::array<int, tesmarn::kListaArrendamientos.size()> posiciones{};
    for (std::size_t i = 0; i < posiciones.size(); ++i) {
        const std::string_view columna = tesmarn::kListaArrendamientos[i];
        posiciones[i] = columna == "codarr" ? -1 : Cargado(columna);
    }
    return posiciones;
}();
constexpr int kClaveLista = tesmarn::PosicionEn(tesmarn::kListaArrendamientos, "codarr");

constexpr int kCodarr = Guardado("codarr");
constexpr int kCoddeclar = Guardado("coddeclar");
constexpr int kProva = Guardado("prova");
constexpr int kProvi = Guardado("provi");
constexpr int kNumeroa = Guardado("numeroa");
constexpr int kImporte = Guardado("importe");

// Every column of the library's record is written by the lease, once, and
// every text of the lease has a column: a field added on either side alone
// stops the build.
consteval bool CubreElRegistro()
{
    std::array<int, tesmarn::kTablaTArrendamientos.Cuenta> veces{};
    std::array<int, cArrendamiento::NumeroCamposTexto> textos{};
    for (int k : {kCodarr, kCoddeclar, kProva, kProvi, kNumeroa, kImporte})
        ++veces[std::size_t(k)];
    for (const ColumnaTexto& t : kTextos) {
        ++veces[std::size_t(t.guardado)];
        ++textos[std::size_t(t.campo)];
    }
    for (int n : veces)
        if (n != 1)
            return false;
    for (int n : textos)
        if (n != 1)
            return false;
    return tesmarn::kCargaArrendamiento.size() + 1 == veces.size();
}
static_assert(CubreElRegistro());

// A number of the library's row: its text form has no grouping and no
// decimals; empty or anything else gives 0.
double numero(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return 0;
    if (v.isNumeric())
        return v.toDouble();
    bool correcto = false;
    const double valor = v.toString().trimmed().toDouble(&correcto);
    return correcto && std::isfinite(valor) ? valor : 0;
}

std::int32_t entero(const Variant& v)
{
    const double valor = numero(v);
    if (valor > 2147483647.0 || valor < -2147483648.0)
        return 0;
    return std::int32_t(std::lround(valor));
}

struct Regla
{
    std::int32_t grupo;
    std::int32_t codigo;
};

} // namespace

cArrendamiento& cArrendamiento::instancia()
{
    static cArrendamiento objeto;
    return objeto;
}

void cArrendamiento::AsignarTexto(Campo campo, const QString& valor)
{
    m_textos[campo] = valor.isEmpty() ? QStringLiteral(" ") : valor;
}

void cArrendamiento::setImporte(double valor)
{
    m_centimos = General::ACentesimas(valor);
}

bool cArrendamiento::NoResidente() const
{
    const QString pais = m_textos[paiso].trimmed();
    return !pais.isEmpty() && pais != u"0";
}

void cArrendamiento::limpiarCampos()
{
    codarr = 0;
    prova = 0;
    provi = 0;
    numeroa = 0;
    m_centimos = 0;
    for (auto& texto : m_textos)
        texto.clear();
}

void cArrendamiento::InicializarArrendamiento()
{
    const std::int32_t modo = ModoDeclaracionCompartido();
    if (modo == ModoArrendamientosAlta || modo == ModoArrendamientosBorrado || modo == ModoArrendamientosCerrada)
        limpiarCampos();
}

bool cArrendamiento::CargarArrendamiento()
{
    const std::int32_t clave = codarr;
    Variant fila;
    try {
        fila = fachada().call(QStringLiteral("CargarArrendamiento"), {Variant(clave)});
    } catch (const automation::Error& e) {
        // Nothing of the lease shown before may stay under the new key.
        BufferArrendamiento = Variant::null();
        limpiarCampos();
        codarr = clave;
        General::Relanzar(e, QStringLiteral("cArrendamiento.CargarArrendamiento"));
    }
    BufferArrendamiento = fila;
    if (!fila.isArray() || fila.ubound() - fila.lbound() + 1 < int(tesmarn::kCargaArrendamiento.size())) {
        // No such lease: an empty record, never the previous lease's fields
        // under this key.
        BufferArrendamiento = Variant::null();
        limpiarCampos();
        codarr = clave;
        return false;
    }
    const int base = fila.lbound();
    auto valor = [&](int i) -> const Variant& { return fila.at(base + i); };
    auto texto = [&](int i) { return valor(i).isNull() ? QString() : valor(i).toString(); };
    coddeclar = entero(valor(Cargado("coddeclar")));
    provi = entero(valor(Cargado("provi")));
    numeroa = entero(valor(Cargado("numeroa")));
    prova = entero(valor(Cargado("prova")));
    m_centimos = std::llround(numero(valor(Cargado("importe"))));
    for (const ColumnaTexto& t : kTextos)
        m_textos[t.campo] = texto(t.cargado);
    m_leido = fila;
    m_claveLeida = clave;
    return true;
}

bool cArrendamiento::SigueGuardado(std::int32_t clave)
{
    try {
        const Variant fila = fachada().call(QStringLiteral("CargarArrendamiento"), {Variant(clave)});
        return fila.isArray() && fila.ubound() - fila.lbound() + 1 >= int(tesmarn::kCargaArrendamiento.size());
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cArrendamiento.SigueGuardado"));
    }
}

void cArrendamiento::ObtenerArrendamientos(std::int32_t lngDeclaracion)
{
    try {
        BufferArrendamientos = fachada().call(QStringLiteral("ObtenerArrendamientos"), {Variant(lngDeclaracion)});
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cArrendamiento.ObtenerArrendamientos"));
    }
}

void cArrendamiento::RefrescarFilaArrendamientos(std::int32_t lngDeclaracion, std::int32_t clave)
{
    try {
        const Variant cargado = fachada().call(QStringLiteral("CargarArrendamiento"), {Variant(clave)});
        const bool completo =
            cargado.isArray() && cargado.ubound() - cargado.lbound() + 1 >= int(tesmarn::kCargaArrendamiento.size());
        auto col = [&](int k) -> const Variant& { return cargado.at(cargado.lbound() + k); };
        if (!completo || entero(col(Cargado("coddeclar"))) != lngDeclaracion) {
            General::QuitarFilaDeClave(BufferArrendamientos, kClaveLista, clave);
            return;
        }
        // The texts the list would hold: the key as the library writes it.
        automation::Arguments fila;
        for (int k : kListaEnCarga)
            fila.append(k < 0 ? Variant(Variant(clave).toString()) : col(k));
        General::PonerFilaDeClave(BufferArrendamientos, kClaveLista, clave, fila);
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cArrendamiento.RefrescarFilaArrendamientos"));
    }
}

void cArrendamiento::LiberarArrendamientos()
{
    BufferArrendamientos = Variant::null();
}

Variant cArrendamiento::ObtenerTodosLosArrTramo(std::int32_t lngDeclaracion, TramoArrendamientos& tramo,
                                                std::int32_t cuantos)
{
    try {
        automation::Arguments args{Variant(lngDeclaracion), tramo.nombre, Variant(tramo.desde), Variant(cuantos)};
        Variant filas = fachada().call(QStringLiteral("ObtenerTodosLosArrTramo"), args);
        tramo.nombre = args[1];
        tramo.desde = args[2].toLong();
        return filas;
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cArrendamiento.ObtenerTodosLosArrTramo"));
    }
}

std::int32_t cArrendamiento::ContarArrendamientos(std::int32_t lngDeclaracion)
{
    try {
        return fachada().call(QStringLiteral("ContarArrendamientos"), {Variant(lngDeclaracion)}).toLong();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cArrendamiento.ContarArrendamientos"));
    }
}

std::int32_t cArrendamiento::GuardarArrendamiento()
{
    Variant registro = Variant::array(0, tesmarn::kTablaTArrendamientos.Cuenta - 1);
    registro.at(kCodarr) = Variant(codarr);
    registro.at(kCoddeclar) = Variant(coddeclar);
    registro.at(kProva) = Variant(prova);
    registro.at(kProvi) = Variant(provi);
    registro.at(kNumeroa) = Variant(numeroa);
    registro.at(kImporte) = Variant(double(m_centimos));
    for (const ColumnaTexto& t : kTextos)
        registro.at(t.guardado) = Variant(m_textos[t.campo]);
    // What was read goes back only with the lease it was read for; a new
    // lease read nothing (Null).
    Variant leido = codarr == 0 ? Variant::null() : codarr == m_claveLeida ? m_leido : Variant();
    const bool conLeido = !leido.isEmpty();
    const auto clave = General::GuardarSobreLeido(fachada(), QStringLiteral("GuardarArrendamiento"), registro, leido);
    if (!clave) {
        CargarArrendamiento();
        Modificado = false;
        return 0;
    }
    if (conLeido) {
        m_leido = std::move(leido);
        m_claveLeida = *clave;
    }
    Modificado = false;
    return *clave;
}

Variant cArrendamiento::ErroresValidacion() const
{
    std::vector<Regla> faltas;
    auto vacio = [&](Campo campo) { return m_textos[campo].trimmed().isEmpty(); };
    const bool residente = !NoResidente();

    if (residente) {
        const QString& nif = m_textos[nifa];
        static const QString conLetra = QStringLiteral("ABCDEFGHNPQS");
        const bool sinLetra = !nif.isEmpty() && !conLetra.contains(nif.front()) && nif.back() >= u'0'
                              && nif.back() <= u'9';
        if (!cGeneral::instancia().ValidaNifCif(nif, sinLetra))
            faltas.push_back({1, 0});
    }
    if (vacio(razon))
        faltas.push_back({2, 1});
    if (residente && prova == 0)
        faltas.push_back({3, 11});
    if (vacio(domicilioa))
        faltas.push_back({5, 16});
    if (vacio(viaa))
        faltas.push_back({4, 2});
    if (vacio(municipioa))
        faltas.push_back({6, 7});
    if (m_centimos == 0)
        faltas.push_back({7, 13});
    // The premises' province: the file's import refuses a lease without one
    // (before 2008 it asks none of a lessee without NIF).
    const bool provinciaExigida =
        tesmarn::FormatoDesde(cListaDeclaraciones::instancia().Ejercicio, tesmarn::FormatoEjercicio::De2008a2010)
        || !vacio(nifa);
    if (provi == 0 && provinciaExigida)
        faltas.push_back({4, 4});

    if (faltas.empty())
        return Variant();
    Variant lista = Variant::array(0, 1, 0, int(faltas.size()) - 1);
    for (int i = 0; i < int(faltas.size()); ++i) {
        lista.at(ColGrupoFalta, i) = Variant(faltas[size_t(i)].grupo);
        lista.at(ColCodigoFalta, i) = Variant(faltas[size_t(i)].codigo);
    }
    return lista;
}

bool cArrendamiento::ValidarArrendamiento()
{
    const Variant faltas = ErroresValidacion();
    if (faltas.isEmpty())
        return true;
    frmListaErrores_347 ventana(QApplication::activeWindow());
    ventana.vBufferErrores = faltas;
    General::MostrarModal(ventana);
    return false;
}

bool cArrendamiento::EliminarArrendamiento()
{
    // The library deletes whatever the key matches, nothing included: a
    // lease already gone is told, not deleted again in silence.
    if (!SigueGuardado(codarr))
        return false;
    fachada().call(QStringLiteral("EliminarArrendamiento"), {Variant(codarr)});
    // The deleted lease leaves nothing behind that a later save could store
    // again under a new key.
    limpiarCampos();
    return true;
}

void cArrendamiento::AplicarResidencia(bool noResidente)
{
    if (noResidente) {
        AsignarTexto(nifa, QString());
        prova = 0;
    } else {
        // No country: the blank every other path stores (the file's import,
        // the copy to another year, the upgrade of the numeric "0").
        AsignarTexto(paiso, QString());
    }
}

PlanHabilitacion cArrendamiento::PlanResidencia(bool noResidente)
{
    const bool residente = !noResidente;
    return {
        {"picPais", noResidente, {}},
        {"txtPais", noResidente, noResidente},
        {"picProvinciaa", residente, {}},
        {"txtCodProva", residente, residente},
        {"txtNomProva", {}, residente},
        {"txtNif", residente, residente},
    };
}

PlanComandos cArrendamiento::PlanDeComandos(bool hayDeclarados, bool hayDeclaraciones) const
{
    PlanComandos plan = CalcularPlanComandos(!BufferArrendamientos.isNull(), Modificado);
    plan.otraPantalla = plan.otraPantalla && hayDeclarados;
    plan.cerrar = plan.cerrar && hayDeclaraciones;
    return plan;
}

} // namespace ulmora
