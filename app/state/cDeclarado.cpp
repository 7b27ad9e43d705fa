#include "state/cDeclarado.h"

#include "data/Ejercicios.h"
#include "kit/Automatizacion.h"
#include "kit/EntradaImporte.h"
#include "kit/GeneralConversion.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmListaErrores_347.h"
#include "state/ModoDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"

#include <vector>

namespace ulmora {

using automation::Variant;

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
    return s.trimmed().isEmpty();
}

// "0", "000" or nothing: no country.
bool SinPais(const QString& paiso)
{
    const QString t = paiso.trimmed();
    for (QChar c : t) {
        if (c != u'0')
            return false;
    }
    return true;
}

using T = cDeclarado::Texto;
using I = cDeclarado::Importe;

// The save record's slots of the texts and amounts; the rest are whole numbers.
struct Ranura
{
    int slot;
    bool esTexto;
    int campo;
};
constexpr Ranura kRanuras[] = {
    {3, true, int(T::paiso)},          {4, true, int(T::nifo)},           {5, true, int(T::razon)},
    {6, true, int(T::claveopo)},       {7, false, int(I::importe)},       {8, false, int(I::impmet)},
    {9, false, int(I::impinm)},        {10, true, int(T::claverep)},      {11, true, int(T::opeseg)},
    {12, true, int(T::opearr)},        {13, false, int(I::impopeT1)},     {14, false, int(I::impopeT2)},
    {15, false, int(I::impopeT3)},     {16, false, int(I::impopeT4)},     {17, false, int(I::impmobT1)},
    {18, false, int(I::impmobT2)},     {19, false, int(I::impmobT3)},     {20, false, int(I::impmobT4)},
    {22, true, int(T::siglaspaisintra)}, {23, true, int(T::nifpaisintra)}, {24, true, int(T::opeivacaja)},
    {25, true, int(T::opeinvsujpas)},  {26, true, int(T::regposadu)},     {27, false, int(I::impanudevopecaj)},
};

} // namespace

cDeclarado& cDeclarado::instancia()
{
    static cDeclarado objeto;
    return objeto;
}

void cDeclarado::setTexto(Texto campo, const QString& valor)
{
    m_textos[std::size_t(campo)] = valor.isEmpty() ? QStringLiteral(" ") : valor;
}

void cDeclarado::setImporte(Importe campo, double unidades)
{
    m_centesimas[std::size_t(campo)] = General::ACentesimas(unidades);
}

void cDeclarado::InicializarDeclarado()
{
    const std::int32_t modo = ModoDeclaracionCompartido();
    if (modo != 4 && modo != 6 && modo != 8)
        return;
    codope = 0;
    m_provo = 0;
    m_textos.fill(QString());
    m_centesimas.fill(0);
    NoRes.clear();
    ejerimp = 0;
}

Variant cDeclarado::ErroresValidacion()
{
    std::vector<std::pair<std::int16_t, std::int16_t>> faltas;
    auto anadir = [&](int grupo, int codigo) { faltas.emplace_back(std::int16_t(grupo), std::int16_t(codigo)); };
    const std::int32_t ejercicio = cListaDeclaraciones::instancia().Ejercicio;
    const bool residente = NoRes != QLatin1String("X");
    cGeneral& general = cGeneral::instancia();

    // 1. NIF of a resident party.
    if (residente) {
        const QString nif = texto(T::nifo);
        static const QString letras = QStringLiteral("ABCDEFGHNPQS");
        const bool sinLetra = !nif.isEmpty() && !letras.contains(nif.front()) && nif.back().isDigit()
                              && nif.back().unicode() < 128;
        if (EnBlanco(nif) || !general.ValidaNifCif(nif, sinLetra))
            anadir(3, 0);
    }
    // 2. EU VAT number: a valid number of its country, no longer than that
    // country's numbers (a longer one is kept whole on screen and refused here).
    const QString siglas = texto(T::siglaspaisintra);
    if (!EnBlanco(siglas)) {
        const QString nifIntra = texto(T::nifpaisintra);
        const int maximo = LongitudNifIntra(siglas);
        const bool largo = maximo > 0 && nifIntra.trimmed().size() > maximo;
        if (largo || !general.ValidarNIFExtranjero(nifIntra, siglas))
            anadir(5, 58);
    }
    // 3. Name never written.
    if (texto(T::razon).isEmpty())
        anadir(4, 1);
    // 4. No province and neither a country nor an EU country; a
    // non-resident with only an EU country still needs the country, as the
    // file's import refuses the record without one.
    const bool sinProvincia = m_provo == 99 || (!residente && m_provo == 0);
    const bool sinProvinciaNiPais = SinPais(texto(T::paiso)) && sinProvincia && EnBlanco(siglas);
    if (sinProvinciaNiPais)
        anadir(1, 11);
    else if (!residente && SinPais(texto(T::paiso)))
        anadir(1, 27);
    // 5. A resident party needs a province: 0 (never chosen) or 99 (none).
    if (residente && (m_provo == 0 || (m_provo == 99 && !sinProvinciaNiPais)))
        anadir(2, 11);
    // 6. No operation key: never chosen, or left blank by an unknown code.
    if (EnBlanco(texto(T::claveopo)))
        anadir(5, 12);
    // 7. The same party twice.
    if (residente && DeclaradosCoincidentes())
        anadir(7, 14);
    // 8, 9. Amounts.
    const std::int64_t importe = centesimas(I::importe);
    const std::int64_t impmet = centesimas(I::impmet);
    if (tesmarn::TieneCriterioCaja(ejercicio)) {
        if (importe == 0 && impmet == 0 && centesimas(I::impanudevopecaj) == 0)
            anadir(6, 70);
    } else {
        if (importe == 0)
            anadir(6, 60);
        if (importe < 0)
            anadir(6, 61);
    }
    // 9b. Where the rules make the annual amounts the sums of their quarters,
    // an annual amount left from before (typed while its box was open) that
    // differs from them is refused, as the file's import refuses it.
    if (ImportesSonSumaDeTrimestres(ejercicio, texto(T::opeivacaja), cDeclarante::instancia().EsH())) {
        if (importe != SumaTrimestres(I::impopeT1))
            anadir(6, 53);
        if (centesimas(I::impinm) != SumaTrimestres(I::impmobT1))
            anadir(6, 54);
    }
    // 10. Cash amount and its year go together; the year lies in 1900 to the
    // declaration's year.
    if ((impmet == 0 && ejerimp > 0) || (tesmarn::TieneEjercicioMetalico(ejercicio) && impmet > 0 && ejerimp == 0))
        anadir(7, 52);
    else if (tesmarn::TieneEjercicioMetalico(ejercicio) && ejerimp > 0 && (ejerimp < tesmarn::PrimerEjercicioMetalico || ejerimp > ejercicio))
        anadir(7, 51);

    Variant lista = Variant::array(0, 1, 0, faltas.empty() ? 0 : int(faltas.size()) - 1);
    for (std::size_t i = 0; i < faltas.size(); ++i) {
        lista.at(0, int(i)) = Variant(faltas[i].first);
        lista.at(1, int(i)) = Variant(faltas[i].second);
    }
    return lista;
}

bool cDeclarado::ValidarDeclarado()
{
    const Variant errores = ErroresValidacion();
    if (errores.at(0, 0).isEmpty())
        return true;
    frmListaErrores_347 ventana;
    ventana.vBufferErrores = errores;
    General::MostrarModal(ventana);
    return false;
}

Variant cDeclarado::RegistroGuardar() const
{
    Variant registro = Variant::array(0, 27);
    registro.at(0) = codope;
    registro.at(1) = coddeclar;
    registro.at(2) = m_provo;
    registro.at(21) = ejerimp;
    for (const Ranura& r : kRanuras) {
        if (r.esTexto)
            registro.at(r.slot) = m_textos[std::size_t(r.campo)];
        else
            registro.at(r.slot) = double(m_centesimas[std::size_t(r.campo)]);
    }
    return registro;
}

std::int32_t cDeclarado::GuardarDeclarado()
{
    automation::Arguments argumentos{RegistroGuardar()};
    const std::int32_t clave = Biblioteca().call(QStringLiteral("GuardarDeclarado"), argumentos).toLong();
    Modificado = false;
    return clave;
}

bool cDeclarado::DeclaradosCoincidentes()
{
    try {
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

void cDeclarado::ObtenerDeclaradosOpe()
{
    try {
        BufferDeclaradosOpe = Biblioteca().call(QStringLiteral("ObtenerDeclaradosOpe"),
                                                {Variant(cListaDeclaraciones::instancia().CodDecla)});
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.ObtenerDeclaradosOpe"));
    }
}

void cDeclarado::CargarDeclarado()
{
    try {
        BufferDeclarado = Biblioteca().call(QStringLiteral("CargarDeclarado"), {Variant(codope)});
        if (!BufferDeclarado.isArray())
            return;
        const Variant& fila = BufferDeclarado;
        auto col = [&](int k) -> const Variant& { return fila.at(fila.lbound() + k); };
        // Converted whole before anything is copied: a row that does not read
        // leaves the party as it was.
        std::array<QString, NumTextos> textos{};
        std::array<std::int64_t, NumImportes> importes{};
        const std::int32_t declaracion = ComoEntero(col(0));
        const std::int32_t provincia = ComoEntero(col(1));
        const std::int32_t ejercicioMetalico = ComoEntero(col(20));
        const std::pair<int, T> columnasTexto[] = {
            {2, T::paiso},    {3, T::nifo},    {4, T::razon},           {5, T::claveopo},
            {9, T::claverep}, {10, T::opeseg}, {11, T::opearr},         {21, T::siglaspaisintra},
            {22, T::nifpaisintra}, {23, T::opeivacaja}, {24, T::opeinvsujpas}, {25, T::regposadu},
        };
        for (const auto& [k, campo] : columnasTexto)
            textos[std::size_t(campo)] = ComoTexto(col(k));
        const std::pair<int, I> columnasImporte[] = {
            {6, I::importe},   {7, I::impmet},    {8, I::impinm},    {12, I::impopeT1}, {13, I::impopeT2},
            {14, I::impopeT3}, {15, I::impopeT4}, {16, I::impmobT1}, {17, I::impmobT2}, {18, I::impmobT3},
            {19, I::impmobT4}, {26, I::impanudevopecaj},
        };
        for (const auto& [k, campo] : columnasImporte)
            importes[std::size_t(campo)] = ComoCentesimas(col(k));
        coddeclar = declaracion;
        m_provo = provincia;
        ejerimp = ejercicioMetalico;
        m_textos = textos;
        m_centesimas = importes;
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cDeclarado.CargarDeclarado"));
    }
}

void cDeclarado::EliminarDeclarado()
{
    Biblioteca().call(QStringLiteral("EliminarDeclarado"), {Variant(codope)});
    codope = 0;
}

bool cDeclarado::SeImportanTodos(std::int32_t lngDeclaracion)
{
    return Biblioteca().call(QStringLiteral("SeImportanTodos"), {Variant(lngDeclaracion)}).toBool();
}

std::int64_t cDeclarado::SumaTrimestres(I primera) const
{
    std::int64_t total = 0;
    for (int i = 0; i < 4; ++i)
        total += centesimas(I(int(primera) + i));
    return total;
}

void cDeclarado::SumarTrimestres()
{
    m_centesimas[std::size_t(I::impinm)] = SumaTrimestres(I::impmobT1);
    m_centesimas[std::size_t(I::importe)] = SumaTrimestres(I::impopeT1);
}

void cDeclarado::AplicarResidencia(bool noResidente)
{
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
    return CalcularPlanComandos(BufferDeclarados.isArray(), Modificado || arrendamientoModificado);
}

PlanImportes CalcularPlanImportes(std::int32_t ejercicio, const QString& clave, const QString& opeivacaja,
                                  bool declaranteH)
{
    using C = CajaImporte;
    PlanImportes plan;
    auto abrir = [&](C caja) { plan.disponible[std::size_t(caja)] = true; };
    auto cerrar = [&](C caja, bool limpiar) {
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
        cerrar(C::ImpInm, true);
        trimestres(C::ImpMobT1, false, true);
    }
    return plan;
}

bool ImportesSonSumaDeTrimestres(std::int32_t ejercicio, const QString& opeivacaja, bool declaranteH)
{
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
    if (siglas.size() != 2)
        return 0;
    for (const auto& [longitud, codigos] : tabla) {
        if (QString::fromLatin1(codigos).split(QLatin1Char(' ')).contains(siglas))
            return longitud;
    }
    return 0;
}

} // namespace ulmora
