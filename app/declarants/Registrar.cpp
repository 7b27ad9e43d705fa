/*
 * Registers the four declarant screens with General and gives the main window's menu commands the
 * code that opens them. A command first puts its choices in the shared objects (key, Modo,
 * Procedencia, AbrirBorrar) and then calls MostrarPantalla, because a screen receives no arguments
 * and its constructor reads that state. Opening a known declarant, from the menu or a recent
 * entry, goes through abrirDeclarante.
 */
#include "declarants/Registrar.h"

#include "declarants/VentanaTrabajo.h"
#include "declarants/frmDeclaraciones_347.h"
#include "declarants/frmDeclarante_347.h"
#include "declarants/frmListaDeclarantes_347.h"
#include "declarants/frmPresentador_347.h"
#include "kit/Pantallas.h"
#include "kit/VentanaPrincipal.h"
#include "state/DatosPersona.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"
#include "state/cPresentador.h"

#include <QAction>

namespace ulmora::declarantes {

namespace {

template <typename Pantalla>
void registrar(NombrePantalla nombre)
{
    // One working screen at a time: it takes the area's top left corner, and
    // has no close box of its own, so that it is left only through its
    // commands.
    General::RegistrarPantalla(nombre, [] {
        General::Colocacion colocacion;
        colocacion.enEsquina = true;
        colocacion.activarPrincipal = true;
        General::MostrarEnArea(new Pantalla, colocacion);
    });
}

// InicializaDatos takes no argument, so CODDEC and Modo must be set before it. Procedencia 0 makes
// closing the declarations screen re-enable the menus instead of going back to the declarant list.
void abrirDeclarante(std::int32_t clave)
{
    auto& d = cDeclarante::instancia();
    auto& l = cListaDeclaraciones::instancia();
    d.CODDEC = clave;
    d.Modo = 1;
    l.Modo = 1;
    l.Procedencia = 0;
    d.InicializaDatos();
    General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
}

} // namespace

void Registrar(VentanaPrincipal& principal)
{
    registrar<frmDeclarante_347>(NombrePantalla::frmDeclarante_347);
    registrar<frmListaDeclarantes_347>(NombrePantalla::frmListaDeclarantes_347);
    registrar<frmDeclaraciones_347>(NombrePantalla::frmDeclaraciones_347);
    registrar<frmPresentador_347>(NombrePantalla::frmPresentador_347);

    principal.asignarAccion(ComandoMenu::mnuNueDec, [] {
        auto& d = cDeclarante::instancia();
        d.Modo = 0;
        d.Procedencia = 0;
        d.InicializaDatos();
        General::MostrarPantalla(NombrePantalla::frmDeclarante_347);
    });
    principal.asignarAccion(ComandoMenu::mnuAbrDec, [] {
        auto& d = cDeclarante::instancia();
        d.ObtenerDeclarantes();
        const automation::Variant& lista = d.vBufferDeclarantes;
        // Rows count from 1, so an upper bound of 1 means exactly one declarant, which is opened
        // directly; with two or more, or none, the list screen is shown.
        if (lista.isArray() && lista.ubound(2) == 1) {
            abrirDeclarante(EnteroDe(lista.at(ColumnaDeclarantes("coddec"), 1)));
            return;
        }
        cListaDeclaraciones::instancia().Procedencia = 1;
        d.AbrirBorrar = 0;
        General::MostrarPantalla(NombrePantalla::frmListaDeclarantes_347);
    });
    principal.asignarAccion(ComandoMenu::mnuEliDec, [] {
        cDeclarante::instancia().AbrirBorrar = 1;
        General::MostrarPantalla(NombrePantalla::frmListaDeclarantes_347);
    });
    for (int k = 1; k <= 4; ++k) {
        const ComandoMenu comando = ComandoReciente(k);
        // comando is local to each pass and is captured by value; principal is captured by
        // reference and must outlive its actions. The entry's Tag is read when triggered, so it
        // gives the key held then.
        principal.asignarAccion(comando, [&principal, comando] {
            if (QAction* entrada = principal.elemento(QLatin1String(NombreComando(comando))))
                abrirDeclarante(entrada->property("Tag").toInt());
        });
    }
    principal.asignarAccion(ComandoMenu::mnuPresentador, [] {
        cPresentador::instancia().InicializaDatos();
        General::MostrarPantalla(NombrePantalla::frmPresentador_347);
    });
}

} // namespace ulmora::declarantes
