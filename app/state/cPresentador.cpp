/*
 * Holds the one stored presenter in memory and moves it between the library's record, the
 * presenter screen and the submission file. Loading unpacks the record into fields and keeps the
 * record as handed out; saving packs the fields again and sends both, so that the library can tell
 * whether another copy of the program changed the presenter meanwhile. A load must therefore come
 * before a save. Validation works on the fields and is not called by the save, so callers run it
 * themselves.
 */
#include "state/cPresentador.h"

#include "kit/Automatizacion.h"
#include "kit/GeneralEnlace.h"
#include "kit/RegistroCambiado.h"
#include "kit/cGeneral.h"
#include "state/DatosPersona.h"

#include "data/CodigoProvinciaPropia.h"

namespace ulmora {

using automation::Variant;
using namespace declarantes;

namespace {

automation::Object biblioteca()
{
    return CrearObjetoBiblioteca(QStringLiteral("cPresentador"), RutasPeticion::Mod);
}

// A slot of the presenter's record by its table's column name.
consteval int P(std::string_view columna)
{
    return tesmarn::kTablaTPresentador.Posicion(columna);
}

} // namespace

cPresentador& cPresentador::instancia()
{
    static cPresentador objeto;
    static const bool enlazado = (General::EnlazarEntidad(General::EntidadPresentador, &objeto), true);
    (void)enlazado;
    return objeto;
}

void cPresentador::InicializaDatos()
{
    // Cleared here because CargarPresentador leaves the flag alone.
    Modificado = false;
    CargarPresentador();
}

void cPresentador::CargarPresentador()
{
    // The library answers through its argument: the empty Variant goes in and holds the
    // presenter's record after the call.
    automation::Arguments argumentos{Variant()};
    biblioteca().call(QStringLiteral("CargarPresentador"), argumentos);
    CargarPresentador(argumentos[0]);
    // Kept as the library gave it, without the defaults that the field load may have filled in.
    m_leido = argumentos[0];
}

void cPresentador::CargarPresentador(const Variant& r)
{
    CODPRES = EnteroDe(r.at(P("codpres")));
    // LeerPersona fills the shared person fields and returns the stored province, so it has to run
    // before the defaults below are decided.
    const std::int32_t provincia = LeerPersona(r);
    // A presenter with no street type or province stored offers the usual ones.
    if (Siglas.trimmed().isEmpty())
        Siglas = QStringLiteral("CL");
    if (provincia == 0)
        setCodProvin(QString::fromLatin1(tesmarn::CodigoProvinciaPropia).toInt());
    NombreP = TextoDe(r.at(P("nombrep")));
    PrefijoP = EnteroDe(r.at(P("prefijop")));
    TelefonoP = TextoDe(r.at(P("telefonop")));
}

Variant cPresentador::Registro() const
{
    Variant r = Variant::array(0, UltimaRanura);
    r.at(P("codpres")) = CODPRES;
    r.at(P("dni_cif")) = NIF;
    r.at(P("nombre")) = nombre;
    r.at(P("via")) = Siglas;
    r.at(P("domicilio")) = Domicilio;
    r.at(P("numero")) = Numero;
    r.at(P("letra")) = Letra;
    r.at(P("escalera")) = Escal;
    r.at(P("piso")) = Piso;
    r.at(P("mano")) = Mano;
    // The cast fixes the slot's type as a 32-bit integer, whatever CodProvin returns.
    r.at(P("cod")) = std::int32_t(CodProvin());
    r.at(P("codpostal")) = CPost;
    r.at(P("municipio")) = Municipio;
    r.at(P("prefijo")) = Prefijo;
    r.at(P("telefono")) = Telefono;
    r.at(P("nombrep")) = NombreP;
    r.at(P("prefijop")) = PrefijoP;
    r.at(P("telefonop")) = TelefonoP;
    return r;
}

Variant cPresentador::CargarPresParaExport()
{
    // The submission file takes the province and the postal code's last
    // three digits as zero-padded text.
    Variant r = Registro();
    r.at(P("cod")) = ConCeros(CodProvin(), 2);
    // 48013 gives "013", which toInt turns into 13 and the padding back into "013". A code stored
    // as 1005 gives "005", and province 1 becomes "01".
    r.at(P("codpostal")) = ConCeros(QString::number(CPost).right(3).toInt(), 3);
    return r;
}

Variant cPresentador::ErroresPresentador() const
{
    // Each check adds its own fault and none stops the rest, so the user sees all of them at once.
    ListaFallos fallos;
    if (!cGeneral::instancia().ValidaNifCif(NIF, false))
        fallos.Anadir(1, 45);
    if (nombre.trimmed().isEmpty())
        fallos.Anadir(2, 1);
    if (Siglas.trimmed().isEmpty())
        fallos.Anadir(3, 2);
    if (Domicilio.trimmed().isEmpty())
        fallos.Anadir(4, 3);
    AnadirFallosProvincia(fallos);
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
    // A copy goes to the library, so that m_leido changes only when the save succeeds.
    Variant leido = m_leido;
    const auto resultado =
        General::GuardarSobreLeido(biblioteca(), QStringLiteral("GuardarPresentador"), Registro(), leido);
    // No result means the stored presenter was changed elsewhere. The reload overwrites what was
    // typed, and the flag is cleared because the fields now match the store again.
    if (!resultado) {
        CargarPresentador();
        Modificado = false;
        return 0;
    }
    m_leido = std::move(leido);
    Modificado = false;
    return *resultado;
}

void cPresentador::EliminarPresentador()
{
    automation::Arguments argumentos{Variant(CODPRES)};
    biblioteca().call(QStringLiteral("EliminarPresentador"), argumentos);
    // Reached only when the library call did not fail; 0 marks that no presenter is stored.
    CODPRES = 0;
}

Variant cPresentador::Valor(const QString& propiedad) const
{
    // ValorPersona takes the same name and pointer pairs as AsignarPersona, which need non-const
    // pointers.
    auto* yo = const_cast<cPresentador*>(this);
    return ValorPersona(propiedad, {"NombreP", &yo->NombreP}, {"PrefijoP", &yo->PrefijoP},
                        {"TelefonoP", &yo->TelefonoP});
}

void cPresentador::Asignar(const QString& propiedad, const Variant& valor)
{
    AsignarPersona(propiedad, valor, {"NombreP", &NombreP}, {"PrefijoP", &PrefijoP}, {"TelefonoP", &TelefonoP});
}

} // namespace ulmora
