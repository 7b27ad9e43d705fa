/*
 * Rules for the fields of a declared party and for how its amounts fit together. The row rules
 * check a field, append its faults and, for amounts, store the number read in a variable of the
 * caller. ReglasImportes then compares those stored numbers, so it has to run after the row rules
 * that fill them. PruebaDuplicado depends on the faults counted so far and therefore belongs after
 * the rules whose faults should hold it back.
 */
#include "engine/validators/ReglasDeclarado.h"

#include "data/CodigoError.h"
#include "data/Ejercicios.h"
#include "data/TablaPaises.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

void ReglaClaveRepresentante(const QString& valor, ListaErroresImportacion& lista)
{
    const QString v = Trim(valor);
    if (!v.isEmpty() && UCase(v) != QLatin1String("R"))
        lista.Agregar(codigo::ClaveRepresentanteNoValida, v);
}

// Sign and digits are judged separately and the form decides how much is reported. For
// "X00000000001A345", kFaltas2011 lists the digits fault with "00000000001A345" and then the sign
// fault with the whole field; kFaltas2014 lists only the sign fault.
void ReglaImporteConSigno(EstadoValidacion& e, int fila, qint64& destino, FormaFaltas forma)
{
    const QString v = e.t(fila);
    const QString digitos = v.mid(1, 15);
    const bool signoBien = SignoAceptado(v);
    const bool digitosBien = SoloDigitos(digitos);
    auto valor = [&](const QString& comprobado) { return forma.valorRecortado ? Trim(v) : comprobado; };
    if (forma.unaEntrada) {
        if (!signoBien)
            e.lista.Agregar(codigo::SignoNegativoNoValido, valor(v));
        else if (!digitosBien)
            e.lista.Agregar(codigo::ImporteNoNumerico, valor(digitos));
    } else {
        if (!digitosBien)
            e.lista.Agregar(codigo::ImporteNoNumerico, valor(digitos));
        if (!signoBien)
            e.lista.Agregar(codigo::SignoNegativoNoValido, valor(v));
    }
    // On a fault the destination keeps its earlier value, and that is what ReglasImportes will
    // compare.
    if (!signoBien || !digitosBien)
        return;
    // A field the line holds whole (the rows check that first) reads.
    if (const std::optional<qint64> importe = LeerImporteConSigno(v))
        destino = *importe;
}

void ReglaImporteMetalico(EstadoValidacion& e, int fila, qint64& destino, FormaFaltas forma)
{
    const QString v = e.t(fila);
    const QString enLista = forma.valorRecortado ? Trim(v) : v;
    const bool digitosBien = SoloDigitos(v);
    // The number is read apart from the digit check because a minus sign fails that check as well.
    // "-00000000000500" breaks both rules: two entries in the 2011 form, only the negative one in
    // the 2014 form.
    const std::optional<double> numero = LeerNumero(v);
    const bool negativo = numero && *numero < 0;
    if (forma.unaEntrada) {
        if (negativo)
            e.lista.Agregar(codigo::ImporteNegativo, enLista);
        else if (!digitosBien)
            e.lista.Agregar(codigo::ImporteNoNumerico, enLista);
    } else {
        if (!digitosBien)
            e.lista.Agregar(codigo::ImporteNoNumerico, enLista);
        if (negativo)
            e.lista.Agregar(codigo::ImporteNegativo, enLista);
    }
    if (!digitosBien || negativo)
        return;
    if (const std::optional<qint64> metalico = LeerDigitos(v))
        destino = *metalico;
}

void ReglaEjercicioMetalico(EstadoValidacion& e, int fila, qint64& destino, FormaFaltas forma)
{
    const QString v = e.t(fila);
    // The empty text passes the digit test and is stored as 0, which ReglasImportes takes as no
    // cash year.
    if (SoloDigitos(v))
        destino = LeerBC(v);
    else
        e.lista.Agregar(codigo::EjercicioMetalicoNoNumerico, forma.valorRecortado ? Trim(v) : v);
}

bool ReglasProvinciaDeclarado(EstadoValidacion& e, int fila)
{
    const QString prov = e.t(fila);
    const QString pais = e.t(FilaPais);
    // A non-resident leaves by this branch, so "99" is never looked up in the province catalogue
    // and the NIF is not validated, only required to be blank.
    if (prov == QLatin1String("99")) {
        if (!EsBlanco(e.t(FilaNifDeclarado)))
            e.lista.Agregar(codigo::NifDeNoResidente, prov);
        ComprobarObligatorioSinValor(pais, e.lista, codigo::FaltaPais);
        // The lookup trims the code itself.
        if (!EsBlanco(pais) && ConvertirCodigoPais(pais, 1) == QLatin1String(" "))
            e.lista.Agregar(codigo::PaisNoValido, pais);
        if (UCase(e.t(FilaClaveArr)) == QLatin1String("X"))
            e.lista.Agregar(codigo::ArrendamientoDeNoResidente, e.t(FilaClaveArr));
        return true;
    }
    if (NifErroneo(e.t(FilaNifDeclarado), e.servicios))
        e.lista.Agregar(codigo::NifDeclaradoErroneo, Trim(e.t(FilaNifDeclarado)));
    const QString paisLimpio = Trim(pais);
    // A resident may leave the country blank or give "00"; anything else is reported with its
    // original spacing.
    if (!paisLimpio.isEmpty() && paisLimpio != QLatin1String("00"))
        e.lista.Agregar(codigo::PaisDeResidente, pais);
    ReglasCodigoProvincia(prov, e.lista, e.servicios);
    const QString clave = UCase(e.t(FilaClaveOpe));
    // The lease flag cannot go with keys C, D or E. The fault concerns two fields at once, so it
    // carries no value.
    if (UCase(e.t(FilaClaveArr)) == QLatin1String("X") &&
        (clave == QLatin1String("C") || clave == QLatin1String("D") || clave == QLatin1String("E")))
        e.lista.Agregar(codigo::ArrendamientoConClaveCDE, QString());
    return false;
}

// The parameter is a copy that arrives with the fields only some layouts have; the shared ones are
// filled in here before the stored parties are asked.
void PruebaDuplicado(EstadoValidacion& e, DatosCoincidencia d)
{
    // With two faults or more, or for a non-resident, the stored parties are not consulted at all.
    if (e.lista.Cantidad() > 1 || e.t(FilaProv) == QLatin1String("99"))
        return;
    d.declaracion = e.p.declaracion;
    d.nif = Trim(e.t(FilaNifDeclarado));
    d.claveOpe = e.t(FilaClaveOpe);
    d.opeArr = e.t(FilaClaveArr);
    d.opeSeg = e.t(FilaClaveSeg);
    d.claveRep = e.t(FilaClaveRep);
    if (e.servicios.DeclaradosCoincidentes(d))
        e.lista.Agregar(codigo::DeclaradoRepetido, QString());
}

void ReglasImportes(const ImportesDeclarado& i, qint64 ejercicio, ListaErroresImportacion& lista,
                    bool sumasExigidas, qint64 devengadoCaja)
{
    qint64 sumaOperaciones = 0;
    qint64 sumaTransmisiones = 0;
    // Quarters can be negative and are added with their sign: 100, 200, 0 and -50 match a total of
    // 250.
    for (int t = 0; t < 4; ++t) {
        sumaOperaciones += i.trimestreOperaciones[t];
        sumaTransmisiones += i.trimestreTransmisiones[t];
    }
    if (sumasExigidas && sumaOperaciones != i.totalOperaciones)
        lista.Agregar(codigo::TrimestresDeOperacionesNoSuman, QString());
    if (sumasExigidas && sumaTransmisiones != i.totalTransmisiones)
        lista.Agregar(codigo::TrimestresDeInmueblesNoSuman, QString());
    // Cash amount and cash year must both be zero or both be above zero.
    if ((i.metalico > 0 && i.ejerimp == 0) || (i.metalico == 0 && i.ejerimp > 0))
        lista.Agregar(codigo::MetalicoSinEjercicio, QString());
    if (i.totalOperaciones == 0 && i.metalico == 0 && devengadoCaja == 0)
        lista.Agregar(codigo::MetalicoYOperacionesACero, QString());
    // Year 0 means none was given and is left to the check on the pair above. The value is capped
    // before narrowing so that a long run of digits does not wrap: 9999999999 is reported as
    // 2147483647.
    if (i.ejerimp > 0 && (i.ejerimp < PrimerEjercicioMetalico || i.ejerimp > ejercicio))
        lista.Agregar(codigo::EjercicioMetalicoFueraDeRango, automation::Variant(qint32(qMin<qint64>(i.ejerimp, 2147483647))));
}

} // namespace tesmarn::Importacion
