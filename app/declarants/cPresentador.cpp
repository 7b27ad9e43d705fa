/*
 * Keeps the one shared presenter and moves it between its fields, the library object that stores
 * it and the screens. Loading and saving pass an 18-slot array in which position alone identifies
 * a field, so the reading and writing methods must agree on the order. Valor and Asignar give
 * access to the same fields by name. Validation collects its failures in a table, which
 * ValidarPresentador shows when it is not Null.
 */
#include "declarants/cPresentador.h"

#include "declarants/DatosPersona.h"
#include "kit/Automatizacion.h"
#include "kit/GeneralEnlace.h"
#include "kit/cGeneral.h"

#include "data/CodigoProvinciaPropia.h"

namespace ulmora {

using automation::Variant;
using namespace declarantes;

cPresentador& cPresentador::instancia()
{
    static cPresentador objeto;
    // The static flag makes the link to the entity happen once, on the first call, and after
    // objeto has been built; the comma expression is there to give the flag a value.
    static const bool enlazado = (General::EnlazarEntidad(General::EntidadPresentador, &objeto), true);
    (void)enlazado;
    return objeto;
}

// Empty or non-numeric text gives 0, which ErroresPresentador treats as a missing province.
std::int16_t cPresentador::CodProvin() const
{
    return std::int16_t(Provincia.toInt());
}

// Zero or a negative code empties Provincia, so that CodProvin then answers 0.
void cPresentador::setCodProvin(std::int32_t codigo)
{
    Provincia = codigo > 0 ? ConCeros(codigo, 2) : QString();
}

void cPresentador::InicializaDatos()
{
    Modificado = false;
    CargarPresentador();
}

void cPresentador::CargarPresentador()
{
    auto biblioteca = CrearObjetoBiblioteca(QStringLiteral("cPresentador"), RutasPeticion::Mod);
    // The single empty argument is an output slot: the library leaves the record in it, and it is
    // read back after the call.
    automation::Arguments argumentos{Variant()};
    biblioteca.call(QStringLiteral("CargarPresentador"), argumentos);
    CargarPresentador(argumentos[0]);
}

void cPresentador::CargarPresentador(const Variant& r)
{
    CODPRES = EnteroDe(r.at(0));
    NIF = TextoDe(r.at(1));
    nombre = TextoDe(r.at(2));
    const QString via = TextoDe(r.at(3));
    // A blank street type becomes "CL", so a presenter just loaded passes the check on Siglas.
    Siglas = via.trimmed().isEmpty() ? QStringLiteral("CL") : via;
    Domicilio = TextoDe(r.at(4));
    Numero = EnteroDe(r.at(5));
    Letra = TextoDe(r.at(6));
    Escal = TextoDe(r.at(7));
    Piso = TextoDe(r.at(8));
    Mano = TextoDe(r.at(9));
    const std::int32_t provincia = EnteroDe(r.at(10));
    // A record with province 0 takes the program's own province code as its default.
    setCodProvin(provincia == 0 ? QString::fromLatin1(tesmarn::CodigoProvinciaPropia).toInt() : provincia);
    CPost = ReconstruirCPost(provincia, EnteroDe(r.at(11)));
    Municipio = TextoDe(r.at(12));
    Prefijo = EnteroDe(r.at(13));
    Telefono = TextoDe(r.at(14));
    NombreP = TextoDe(r.at(15));
    PrefijoP = EnteroDe(r.at(16));
    TelefonoP = TextoDe(r.at(17));
}

Variant cPresentador::CargarPresParaExport()
{
    Variant r = Variant::array(0, 17);
    r.at(0) = CODPRES;
    r.at(1) = NIF;
    r.at(2) = nombre;
    r.at(3) = Siglas;
    r.at(4) = Domicilio;
    r.at(5) = Numero;
    r.at(6) = Letra;
    r.at(7) = Escal;
    r.at(8) = Piso;
    r.at(9) = Mano;
    r.at(10) = ConCeros(CodProvin(), 2);
    // The export carries the last three digits of the postcode apart from the province in slot 10:
    // 28013 gives "013", then 13, which ConCeros formats. GuardarPresentador passes the whole
    // number instead.
    r.at(11) = ConCeros(QString::number(CPost).right(3).toInt(), 3);
    r.at(12) = Municipio;
    r.at(13) = Prefijo;
    r.at(14) = Telefono;
    r.at(15) = NombreP;
    r.at(16) = PrefijoP;
    r.at(17) = TelefonoP;
    return r;
}

// The checks do not stop at the first failure, so the user sees the problems together. The first
// number of each entry follows the order of the checks, 1 to 8.
Variant cPresentador::ErroresPresentador() const
{
    ListaFallos fallos;
    if (!cGeneral::instancia().ValidaNifCif(NIF, false))
        fallos.Anadir(1, 45);
    if (nombre.trimmed().isEmpty())
        fallos.Anadir(2, 1);
    if (Siglas.trimmed().isEmpty())
        fallos.Anadir(3, 2);
    if (Domicilio.trimmed().isEmpty())
        fallos.Anadir(4, 3);
    if (CodProvin() == 0)
        fallos.Anadir(5, 4);
    if (CPost == 0)
        fallos.Anadir(6, 5);
    if (!CPostDeProvincia(CPost, CodProvin()))
        fallos.Anadir(7, 6);
    if (Municipio.trimmed().isEmpty())
        fallos.Anadir(8, 7);
    return fallos.Tabla();
}

bool cPresentador::ValidarPresentador()
{
    const Variant fallos = ErroresPresentador();
    if (fallos.isNull())
        return true;
    MostrarListaErrores(fallos);
    return false;
}

std::int32_t cPresentador::GuardarPresentador()
{
    Variant r = Variant::array(0, 17);
    r.at(0) = CODPRES;
    r.at(1) = NIF;
    r.at(2) = nombre;
    r.at(3) = Siglas;
    r.at(4) = Domicilio;
    r.at(5) = Numero;
    r.at(6) = Letra;
    r.at(7) = Escal;
    r.at(8) = Piso;
    r.at(9) = Mano;
    r.at(10) = std::int32_t(CodProvin());
    r.at(11) = CPost;
    r.at(12) = Municipio;
    r.at(13) = Prefijo;
    r.at(14) = Telefono;
    r.at(15) = NombreP;
    r.at(16) = PrefijoP;
    r.at(17) = TelefonoP;
    auto biblioteca = CrearObjetoBiblioteca(QStringLiteral("cPresentador"), RutasPeticion::Mod);
    automation::Arguments argumentos{r};
    const std::int32_t resultado = biblioteca.call(QStringLiteral("GuardarPresentador"), argumentos).toLong();
    // Reached only when the call returns; an exception leaves Modificado as it was.
    Modificado = false;
    return resultado;
}

void cPresentador::EliminarPresentador()
{
    auto biblioteca = CrearObjetoBiblioteca(QStringLiteral("cPresentador"), RutasPeticion::Mod);
    automation::Arguments argumentos{Variant(CODPRES)};
    biblioteca.call(QStringLiteral("EliminarPresentador"), argumentos);
    CODPRES = 0;
}

Variant cPresentador::Valor(const QString& propiedad) const
{
    // LeerCampo is given the same kind of pointer table as EscribirCampo, hence the cast; this
    // method only reads through it. CodProvin is answered earlier because it is computed from
    // Provincia and has no field of its own.
    auto* yo = const_cast<cPresentador*>(this);
    if (propiedad.compare(QLatin1String("CodProvin"), Qt::CaseInsensitive) == 0)
        return Variant(CodProvin());
    return LeerCampo(propiedad,
                     {{"nombre", &yo->nombre}, {"NIF", &yo->NIF}, {"Siglas", &yo->Siglas},
                      {"Domicilio", &yo->Domicilio}, {"Letra", &yo->Letra}, {"Mano", &yo->Mano},
                      {"Escal", &yo->Escal}, {"Piso", &yo->Piso}, {"Municipio", &yo->Municipio},
                      {"Telefono", &yo->Telefono}, {"NombreP", &yo->NombreP}, {"TelefonoP", &yo->TelefonoP}},
                     {{"Numero", &yo->Numero}, {"CPost", &yo->CPost}, {"Prefijo", &yo->Prefijo},
                      {"PrefijoP", &yo->PrefijoP}});
}

void cPresentador::Asignar(const QString& propiedad, const Variant& valor)
{
    // The province goes through its setter, so the stored text keeps the form that CodProvin
    // reads.
    if (propiedad.compare(QLatin1String("CodProvin"), Qt::CaseInsensitive) == 0) {
        setCodProvin(EnteroDe(valor));
        return;
    }
    EscribirCampo(propiedad, valor,
                  {{"nombre", &nombre}, {"NIF", &NIF}, {"Siglas", &Siglas}, {"Domicilio", &Domicilio},
                   {"Letra", &Letra}, {"Mano", &Mano}, {"Escal", &Escal}, {"Piso", &Piso},
                   {"Municipio", &Municipio}, {"Telefono", &Telefono}, {"NombreP", &NombreP},
                   {"TelefonoP", &TelefonoP}},
                  {{"Numero", &Numero}, {"CPost", &CPost}, {"Prefijo", &Prefijo}, {"PrefijoP", &PrefijoP}});
}

} // namespace ulmora
