#include "engine/validators/ValidarDeclarado_2014.h"

#include "data/TablaPaises.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

namespace {

// Rows of the 2014 declared-party buffer read by position.
enum Fila
{
    NifDeclarante = 4,
    ClaveOpe = 5,
    NifDeclarado = 6,
    ClaveRep = 8,
    Prov = 9,
    Pais = 10,
    ClaveSeg = 12,
    ClaveArr = 13,
    SigIntra = 25,
    NifIntra = 26,
    OpeCaja = 27,
    OpeInve = 28,
    OpeRegm = 29,
};

struct Estado
{
    const BufferValores& b;
    const ParametrosValidacion& p;
    ListaErroresImportacion& lista;
    ServiciosValidacion& servicios;
    bool marca65 = false;
    // Amounts are whole hundredths, held in 64 bits.
    qint64 ejercicio = 0;
    qint64 totalOperaciones = 0;
    qint64 metalico = 0;
    qint64 totalTransmisiones = 0;
    qint64 ejercicioMetalico = 0;
    qint64 trimestreOperaciones[4] = {};
    qint64 trimestreTransmisiones[4] = {};
    qint64 devengadoCaja = 0;

    QString t(int fila) const { return b.Texto(fila); }
    bool empiezaPorH() const { return t(NifDeclarante).startsWith(QLatin1Char('H')); }
    bool criterioCaja() const { return !Trim(t(OpeCaja)).isEmpty(); }
};

// The checks of one signed amount: at most one entry, 56 before 36, with
// the value trimmed. The amount is held only when it passes.
void reglaImporteConSigno(Estado& e, int fila, qint64& destino)
{
    const QString v = e.t(fila);
    const bool signoBien = SignoAceptado(v);
    const bool digitosBien = SoloDigitos(v.mid(1, 15));
    const std::optional<qint64> importe = LeerImporteConSigno(v);
    if (!signoBien)
        e.lista.Agregar(56, Trim(v));
    else if (!digitosBien || !importe) // the line ends before the digits
        e.lista.Agregar(36, Trim(v));
    else
        destino = *importe;
}

// A quarter of a cash-basis operation must be zero.
void reglaTrimestre(Estado& e, int fila, qint64& destino)
{
    reglaImporteConSigno(e, fila, destino);
    if (ImporteConSignoAproximado(e.t(fila)) != 0 && (e.criterioCaja() || e.empiezaPorH()))
        e.marca65 = true;
}

void reglasProvincia(Estado& e, int fila)
{
    const QString prov = e.t(fila);
    const QString pais = e.t(Pais);
    if (prov != QLatin1String("99")) {
        if (NifErroneo(e.t(NifDeclarado), e.servicios))
            e.lista.Agregar(32, Trim(e.t(NifDeclarado)));
        const QString paisLimpio = Trim(pais);
        if (!paisLimpio.isEmpty() && paisLimpio != QLatin1String("00"))
            e.lista.Agregar(35, pais);
        ReglasCodigoProvincia(prov, e.lista, e.servicios);
        const QString clave = UCase(e.t(ClaveOpe));
        if ((clave == QLatin1String("C") || clave == QLatin1String("D") || clave == QLatin1String("E")) &&
            UCase(e.t(ClaveArr)) == QLatin1String("X"))
            e.lista.Agregar(33, QString());
        return;
    }
    if (!Trim(e.t(NifDeclarado)).isEmpty())
        e.lista.Agregar(26, prov);
    ComprobarObligatorioSinValor(pais, e.lista, 27);
    if (!EsBlanco(pais) && ConvertirCodigoPais(pais, 1) == QLatin1String(" "))
        e.lista.Agregar(49, pais);
    if (UCase(e.t(ClaveArr)) == QLatin1String("X"))
        e.lista.Agregar(29, e.t(ClaveArr));
    const QString sig = Trim(e.t(SigIntra));
    const QString nif = Trim(e.t(NifIntra));
    if ((!sig.isEmpty() || !nif.isEmpty()) && !e.servicios.ValidarForeignNIf(nif, sig))
        e.lista.Agregar(58, nif);
}

void reglaBandera(Estado& e, int fila, qint32 codigo)
{
    const QString v = Trim(e.t(fila));
    if (!v.isEmpty() && v != QLatin1String("X"))
        e.lista.Agregar(codigo, QString());
}

struct Regla
{
    const char* nombre;
    void (*aplicar)(Estado&, int fila);
};

const std::array<Regla, 27> reglas{{
    {"Modelo", [](Estado& e, int f) { ReglaModelo(e.t(f), e.lista); }},
    {"Ejercicio",
     [](Estado& e, int f) {
         if (const auto ejercicio = ReglaEjercicio(e.t(f), e.lista, e.p))
             e.ejercicio = *ejercicio;
     }},
    {"ClaveOpe", [](Estado& e, int f) { ReglaClaveOpe(e.t(f), e.lista); }},
    {"Nombre", [](Estado& e, int f) { ComprobarObligatorioSinValor(e.t(f), e.lista, 1); }},
    {"ClaveRep",
     [](Estado& e, int f) {
         const QString v = Trim(e.t(f));
         if (!v.isEmpty() && UCase(v) != QLatin1String("R"))
             e.lista.Agregar(34, v);
     }},
    {"Prov", reglasProvincia},
    {"ImpOpe", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.totalOperaciones); }},
    {"ClaveSeg", [](Estado& e, int f) { ReglaClaveSeg(e.t(f), e.t(ClaveArr), e.lista); }},
    {"ClaveArr", [](Estado& e, int f) { ReglaClaveArr(e.t(ClaveSeg), e.t(f), e.lista); }},
    {"ImpMet",
     [](Estado& e, int f) {
         const QString v = e.t(f);
         const std::optional<double> numero = LeerNumero(v);
         const std::optional<qint64> metalico = LeerDigitos(v);
         if (numero && *numero < 0)
             e.lista.Agregar(37, Trim(v));
         else if (!metalico)
             e.lista.Agregar(36, Trim(v));
         else
             e.metalico = *metalico;
     }},
    {"ImpTra", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.totalTransmisiones); }},
    {"EjerMet",
     [](Estado& e, int f) {
         const QString v = e.t(f);
         if (!SoloDigitos(v))
             e.lista.Agregar(57, Trim(v));
         else
             e.ejercicioMetalico = LeerBC(v);
     }},
    {"ImpOpe1t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreOperaciones[0]); }},
    {"ImpTra1t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreTransmisiones[0]); }},
    {"ImpOpe2t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreOperaciones[1]); }},
    {"ImpTra2t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreTransmisiones[1]); }},
    {"ImpOpe3t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreOperaciones[2]); }},
    {"ImpTra3t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreTransmisiones[2]); }},
    {"ImpOpe4t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreOperaciones[3]); }},
    {"ImpTra4t", [](Estado& e, int f) { reglaTrimestre(e, f, e.trimestreTransmisiones[3]); }},
    {"OpeCaja", [](Estado& e, int f) { reglaBandera(e, f, 66); }},
    {"OpeInve", [](Estado& e, int f) { reglaBandera(e, f, 67); }},
    {"OpeRegm", [](Estado& e, int f) { reglaBandera(e, f, 68); }},
    {"ImpOpeCaja",
     [](Estado& e, int f) {
         reglaImporteConSigno(e, f, e.devengadoCaja);
         // Tested on the signed amount, so "N" amounts are caught too.
         if (ImporteConSignoAproximado(e.t(f)) != 0 && Trim(e.t(OpeCaja)) != QLatin1String("X"))
             e.lista.Agregar(69, QString());
     }},
    {"CodProv", nullptr},
    {"NIF", nullptr},
    {"Pais", nullptr},
}};

void reglasCruzadas(Estado& e)
{
    const bool sumasExigidas = !e.empiezaPorH() && !e.criterioCaja();
    qint64 sumaOperaciones = 0;
    qint64 sumaTransmisiones = 0;
    for (int i = 0; i < 4; ++i) {
        sumaOperaciones += e.trimestreOperaciones[i];
        sumaTransmisiones += e.trimestreTransmisiones[i];
    }
    if (sumasExigidas && sumaOperaciones != e.totalOperaciones)
        e.lista.Agregar(53, QString());
    if (sumasExigidas && sumaTransmisiones != e.totalTransmisiones)
        e.lista.Agregar(54, QString());
    if ((e.metalico > 0 && e.ejercicioMetalico == 0) || (e.metalico == 0 && e.ejercicioMetalico >= 1))
        e.lista.Agregar(52, QString());
    if (e.totalOperaciones == 0 && e.metalico == 0 && e.devengadoCaja == 0)
        e.lista.Agregar(55, QString());
    if (e.ejercicioMetalico > 0 && (e.ejercicioMetalico < 1900 || e.ejercicioMetalico > e.ejercicio))
        e.lista.Agregar(51, automation::Variant(qint32(qMin<qint64>(e.ejercicioMetalico, 2147483647))));
    if (e.lista.Cantidad() <= 1 && e.t(Prov) != QLatin1String("99")) {
        DatosCoincidencia d;
        d.declaracion = e.p.declaracion;
        d.nif = Trim(e.t(NifDeclarado));
        d.claveOpe = e.t(ClaveOpe);
        d.opeArr = e.t(ClaveArr);
        d.opeSeg = e.t(ClaveSeg);
        d.claveRep = e.t(ClaveRep);
        d.ejercicioMetalico = qint32(e.ejercicioMetalico);
        d.opeIvaCaja = e.t(OpeCaja);
        d.opeInvSujPas = e.t(OpeInve);
        d.opeRegPosAdu = e.t(OpeRegm);
        if (e.servicios.DeclaradosCoincidentes(d))
            e.lista.Agregar(30, QString());
    }
}

} // namespace

ListaErroresImportacion ValidarDeclarado_2014(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return ConFuente("ValidarDeclarado_2014", [&] {
        ListaErroresImportacion lista;
        if (!ComprobarLongitudRegistro(buffer, lista, p.limite, 24))
            return lista;
        Estado e{buffer, p, lista, servicios};
        for (int fila = 1; fila <= buffer.UltimaFila(); ++fila) {
            for (const Regla& regla : reglas) {
                if (regla.aplicar && buffer.Nombre(fila) == QLatin1String(regla.nombre)) {
                    regla.aplicar(e, fila);
                    break;
                }
            }
            if (e.marca65) {
                e.marca65 = false;
                lista.Agregar(65, QString());
            }
        }
        reglasCruzadas(e);
        return lista;
    });
}

} // namespace tesmarn::Importacion
