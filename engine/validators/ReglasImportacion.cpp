/*
 * Checks on single fields that several validators share, together with the reading of signed
 * amounts. A check appends what it finds and does not stop the caller, so one field may collect
 * several faults. SignoAceptado is the one definition of a valid sign: both ComprobarSigno and
 * LeerImporteConSigno rely on it, so a sign that is reported is also one that does not read.
 */
#include "engine/validators/ReglasImportacion.h"

#include "data/CodigoError.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

void ReglaModelo(const QString& valor, ListaErroresImportacion& lista)
{
    if (EsBlanco(valor)) {
        lista.Agregar(codigo::ModeloIncorrecto, QString());
        return;
    }
    // A form number that is no number at all is a wrong form number too.
    if (LeerDigitos(valor) != 347)
        lista.Agregar(codigo::ModeloIncorrecto, valor);
}

std::optional<qint32> ReglaEjercicio(const QString& valor, ListaErroresImportacion& lista,
                                     const ParametrosValidacion& p)
{
    if (!ComprobarNumerico(valor, lista, codigo::EjercicioNoNumerico))
        return std::nullopt;
    const std::optional<qint64> ejercicio = LeerDigitos(valor);
    if (!ejercicio) { // empty: the line ends before its year
        lista.Agregar(codigo::EjercicioNoNumerico, valor);
        return std::nullopt;
    }
    // A year out of range is still returned when it has at most four significant digits, so the
    // caller can go on with it. With a range of 2008 to 2014, "2020" is reported and returned,
    // while "12345" is reported and gives nullopt.
    if (*ejercicio > p.ejercicioMax || *ejercicio < p.ejercicioMin) {
        lista.Agregar(codigo::EjercicioDelRegistroFueraDeRango, valor);
        return *ejercicio > 9999 ? std::nullopt : std::optional<qint32>(qint32(*ejercicio));
    }
    return qint32(*ejercicio);
}

void ReglaClaveOpe(const QString& valor, ListaErroresImportacion& lista)
{
    ComprobarObligatorioSinValor(valor, lista, codigo::FaltaClaveOperacion);
    // This is a containment test on the whole value, and it also runs after a blank key was
    // reported, so a key of one blank gets both faults.
    if (text::InStr(QStringLiteral("ABCDEFG"), valor) == 0)
        lista.Agregar(codigo::ClaveOperacionNoAdmisible, Trim(valor));
}

bool EsNifDeCeros(const QString& nif)
{
    const QString t = Trim(nif);
    // Exactly six or seven zeros; other lengths are left to the outside check in NifErroneo.
    return t == QLatin1String("000000") || t == QLatin1String("0000000");
}

bool NifErroneo(const QString& nif, ServiciosValidacion& servicios)
{
    const bool valido = servicios.ValidaNifCif(Trim(nif), true);
    return !valido || EsNifDeCeros(nif);
}

// The three tests are independent. "A1", if the catalogue has no name for it, gives
// ProvinciaNoNumerica with "A1" and then ProvinciaNoAdmisible with the empty text.
void ReglasCodigoProvincia(const QString& provincia, ListaErroresImportacion& lista,
                           ServiciosValidacion& servicios)
{
    ComprobarNumerico(provincia, lista, codigo::ProvinciaNoNumerica);
    ComprobarObligatorio(provincia, lista, codigo::ProvinciaNoAdmisible);
    ComprobarObligatorioSinValor(servicios.ObtenerNombreProvincia(provincia), lista, codigo::ProvinciaNoAdmisible);
}

namespace {

bool esX(const QString& valor)
{
    return UCase(Trim(valor)) == QLatin1String("X");
}

} // namespace

void ReglaClaveSeg(const QString& seg, const QString& arr, ListaErroresImportacion& lista)
{
    if (!Trim(seg).isEmpty() && !esX(seg))
        lista.Agregar(codigo::ClaveSeguroNoValida, Trim(seg));
    // Case and blanks do not matter to the comparison, so "X" with "x" is a conflict. An invalid
    // flag such as "Y" is reported above and cannot also conflict.
    if (esX(seg) && esX(arr))
        lista.Agregar(codigo::SeguroYArrendamiento, Trim(seg));
}

void ReglaClaveArr(const QString& seg, const QString& arr, ListaErroresImportacion& lista)
{
    if (!Trim(arr).isEmpty() && !esX(arr))
        lista.Agregar(codigo::ClaveArrendamientoNoValida, Trim(arr));
    if (esX(seg) && esX(arr))
        lista.Agregar(codigo::SeguroYArrendamiento, Trim(arr));
}

// The empty text is accepted, since a missing sign reads as a blank one. "N" counts in upper case
// only.
bool SignoAceptado(const QString& valor)
{
    const QString signo = valor.left(1);
    if (signo == QLatin1String("N"))
        return true;
    const QString t = Trim(signo);
    return t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("-");
}

void ComprobarSigno(const QString& valor, ListaErroresImportacion& lista)
{
    if (!SignoAceptado(valor))
        lista.Agregar(codigo::SignoNegativoNoValido, valor);
}

std::optional<qint64> LeerImporteConSigno(const QString& valor)
{
    if (!SignoAceptado(valor))
        return std::nullopt;
    // The sign position is never part of the number, even when it is "0": "N000000000012345" gives
    // -12345 and "0000000000012345" gives 12345.
    const std::optional<qint64> digitos = LeerDigitos(valor.mid(1, 15));
    if (!digitos)
        return std::nullopt;
    const QString signo = valor.left(1);
    const bool negativo = signo == QLatin1String("N") || signo == QLatin1String("-");
    return negativo ? -*digitos : *digitos;
}

// Unlike LeerImporteConSigno this refuses nothing: "N00012A" gives -12, and an unknown sign counts
// as positive.
qint64 ImporteConSignoAproximado(const QString& valor)
{
    const QString signo = valor.left(1);
    const qint64 magnitud = LeerNumeroInicial(valor.mid(1));
    const bool negativo = signo == QLatin1String("N") || signo == QLatin1String("-");
    return negativo ? -magnitud : magnitud;
}

} // namespace tesmarn::Importacion
