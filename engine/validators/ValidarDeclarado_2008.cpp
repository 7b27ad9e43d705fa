#include "engine/validators/ValidarDeclarado_2008.h"

#include "data/TablaPaises.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

namespace {

enum Fila
{
    ClaveOpe = 5,
    NifDeclarado = 6,
    ClaveRep = 8,
    Prov = 9,
    Pais = 10,
    ClaveSeg = 12,
    ClaveArr = 13,
};

struct Estado
{
    const BufferValores& b;
    const ParametrosValidacion& p;
    ListaErroresImportacion& lista;
    ServiciosValidacion& servicios;
    bool antesDe2008;

    QString t(int fila) const { return b.Texto(fila); }
};

void reglasProvincia(Estado& e, int fila)
{
    const QString prov = e.t(fila);
    const QString pais = e.t(Pais);
    if (prov == QLatin1String("99")) {
        if (!Trim(e.t(NifDeclarado)).isEmpty())
            e.lista.Agregar(26, prov);
        if (e.antesDe2008) {
            ComprobarObligatorioSinValor(e.servicios.ObtenerDesPais(qint32(LeerBC(pais))), e.lista, 27);
            ComprobarNumerico(pais, e.lista, 28);
        } else {
            ComprobarObligatorioSinValor(pais, e.lista, 27);
            if (!Trim(pais).isEmpty() && ConvertirCodigoPais(Trim(pais), 1) == QLatin1String(" "))
                e.lista.Agregar(49, pais);
        }
        if (UCase(e.t(ClaveArr)) == QLatin1String("X"))
            e.lista.Agregar(29, e.t(ClaveArr));
        return;
    }
    if (NifErroneo(e.t(NifDeclarado), e.servicios))
        e.lista.Agregar(32, Trim(e.t(NifDeclarado)));
    if (e.antesDe2008) {
        ComprobarNumerico(pais, e.lista, 28);
        if (pais != QLatin1String("000"))
            e.lista.Agregar(35, pais);
    } else if (!Trim(pais).isEmpty()) {
        e.lista.Agregar(35, pais);
    }
    ReglasCodigoProvincia(prov, e.lista, e.servicios);
    const QString clave = UCase(e.t(ClaveOpe));
    if (UCase(e.t(ClaveArr)) == QLatin1String("X") &&
        (clave == QLatin1String("C") || clave == QLatin1String("D") || clave == QLatin1String("E")))
        e.lista.Agregar(33, QString());
}

void reglaImporte(Estado& e, int fila)
{
    const QString v = e.t(fila);
    ComprobarNumerico(v, e.lista, 36);
    ComprobarNoNegativo(v, e.lista, 37);
    ComprobarObligatorio(v, e.lista, 41);
}

void pruebaDuplicado(Estado& e)
{
    if (e.lista.Cantidad() > 1 || e.t(Prov) == QLatin1String("99"))
        return;
    DatosCoincidencia d;
    d.declaracion = e.p.declaracion;
    d.nif = Trim(e.t(NifDeclarado));
    d.claveOpe = e.t(ClaveOpe);
    d.opeArr = e.t(ClaveArr);
    d.opeSeg = e.t(ClaveSeg);
    d.claveRep = e.t(ClaveRep);
    if (e.servicios.DeclaradosCoincidentes(d))
        e.lista.Agregar(30, QString());
}

struct Regla
{
    const char* nombre;
    bool desde2008; // only the layouts from 2008 have the field
    void (*aplicar)(Estado&, int fila);
};

const std::array<Regla, 11> reglas{{
    {"Modelo", false, [](Estado& e, int f) { ReglaModelo(e.t(f), e.lista); }},
    {"Ejercicio", false, [](Estado& e, int f) { ReglaEjercicio(e.t(f), e.lista, e.p); }},
    {"Prov", false, reglasProvincia},
    {"Nombre", false, [](Estado& e, int f) { ComprobarObligatorioSinValor(e.t(f), e.lista, 1); }},
    {"ClaveOpe", false, [](Estado& e, int f) { ReglaClaveOpe(e.t(f), e.lista); }},
    {"ClaveRep", false,
     [](Estado& e, int f) {
         const QString v = Trim(e.t(f));
         if (!v.isEmpty() && v != QLatin1String("R"))
             e.lista.Agregar(34, v);
     }},
    {"Importe", false, reglaImporte},
    {"ImpMet", true, reglaImporte},
    {"ImpInm", true, reglaImporte},
    {"ClaveSeg", false, [](Estado& e, int f) { ReglaClaveSeg(e.t(f), e.t(ClaveArr), e.lista); }},
    {"ClaveArr", false,
     [](Estado& e, int f) {
         ReglaClaveArr(e.t(ClaveSeg), e.t(f), e.lista);
         // Before 2008 the duplicate test is the last rule of this row.
         if (e.antesDe2008)
             pruebaDuplicado(e);
     }},
}};

} // namespace

namespace detalle {

ListaErroresImportacion ValidarDeclarado180(const BufferValores& buffer, const ParametrosValidacion& p,
                                            ServiciosValidacion& servicios, bool antesDe2008)
{
    ListaErroresImportacion lista;
    if (!ComprobarLongitudRegistro(buffer, lista, p.limite, 24))
        return lista;
    Estado e{buffer, p, lista, servicios, antesDe2008};
    for (int fila = 1; fila <= buffer.UltimaFila(); ++fila) {
        for (const Regla& regla : reglas) {
            if (buffer.Nombre(fila) == QLatin1String(regla.nombre)) {
                if (!regla.desde2008 || !antesDe2008)
                    regla.aplicar(e, fila);
                break;
            }
        }
    }
    if (!antesDe2008)
        pruebaDuplicado(e);
    return lista;
}

} // namespace detalle

ListaErroresImportacion ValidarDeclarado_2008(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return ConFuente("ValidarDeclarado_2008",
                     [&] { return detalle::ValidarDeclarado180(buffer, p, servicios, false); });
}

} // namespace tesmarn::Importacion
