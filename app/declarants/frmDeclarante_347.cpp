/*
 * Lets the user enter a new declarant or edit the open one, and decides where to go when the
 * screen is accepted or cancelled. FormularioPersona is set up with the settings given here, while
 * cDeclarante holds the data, the Modificado flag and Procedencia, where a nonzero value means
 * going back to the declarations. Both buttons end in TerminarEdicion, which either keeps the
 * screen open or shows what comes next and unloads it.
 */
#include "declarants/frmDeclarante_347.h"

#include "declarants/VentanaTrabajo.h"
#include "kit/Conectar.h"
#include "kit/CursorOcupado.h"
#include "kit/GeneralEnlace.h"
#include "kit/Idioma.h"
#include "kit/Menus.h"
#include "kit/Pantallas.h"
#include "kit/RegistroCambiado.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/frmMsgBox_347.h"
#include "state/cDeclarante.h"

#include "platform/automation/AutomationError.h"


#include <QLabel>
#include <QPushButton>

namespace ulmora {

namespace {
// The lambda returns a reference, so the form works on cDeclarante's own Modificado and not on a
// copy; TerminarEdicion reads that same flag. The instance is not touched until the lambda is
// called.
const declarantes::FormularioPersona::Config configuracion{
    "frmDeclarante_347", General::EntidadDeclarante, 122, "NOMPDC", "PREPDC", "TELPDC", "NombrePd", "PrefijoPd",
    "TelefonoPd", true, 195, []() -> bool& { return cDeclarante::instancia().Modificado; }};
} // namespace

frmDeclarante_347::frmDeclarante_347(QWidget* parent) : FormularioPersona(configuracion, parent)
{
    cmdEliminar->hide();
    General::Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"),
                      [this] { TerminarEdicion(0); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
                      [this] { TerminarEdicion(1); });
    General::Protegido(objectName(), QStringLiteral("Form_Load"), [this] {
        Cargar();
        labelAlta->setText(Idioma::Texto(cDeclarante::instancia().Procedencia == 0 ? 107 : 135));
    });
}

// Without changes, accept and cancel do the same: nothing is validated, stored or asked. With
// changes, three cases keep the screen open: failed validation, a save that returns 0, and a
// cancel the user does not confirm.
void frmDeclarante_347::TerminarEdicion(int lngAccion)
{
    auto& d = cDeclarante::instancia();
    General::CursorOcupado ocupado;
    // Read once at the start, so the way back stays fixed while saving and InicializaDatos work on
    // the same object.
    const bool aDeclaraciones = d.Procedencia != 0;
    if (d.Modificado && lngAccion == 0) {
        bool repetido = false;
        automation::Variant faltas;
        if (!d.ValidarDeclarante(false, repetido, &faltas)) {
            RecuperarFocoEnFalta(faltas, cmdAceptar);
            return;
        }
        std::int32_t guardado = 0;
        try {
            guardado = d.GuardarDeclarante();
        } catch (const automation::Error& e) {
            // Just the missing-record error is handled here; other errors go on to the caller with
            // the edited data still in place.
            if (!General::EsRegistroInexistente(e))
                throw;
            // Another copy of the program deleted the declarant, and its
            // declarations with it: nothing is stored, and nothing of it is
            // left open.
            General::AvisarDesaparecido(General::Desaparecido::Declarante);
            d.Modo = 2;
            d.InicializaDatos();
            MenusPorEstado::HabilitarMenu();
            declarantes::Descargar(this);
            return;
        }
        if (guardado == 0) {
            // Another copy changed the declarant: nothing was stored, and the
            // screen shows it as stored, to be saved over if wished.
            MostrarDatos();
            General::AvisarRegistroCambiado(this);
            RecuperarFoco(cmdAceptar);
            return;
        }
        MenusPorEstado::HabilitarMenu();
        if (aDeclaraciones)
            General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
        else
            d.InicializaDatos();
    } else if (d.Modificado && lngAccion == 1) {
        if (General::Confirmar(Idioma::Texto(195), Idioma::Texto(194)) != 1) {
            RecuperarFoco(cmdCancelar);
            return;
        }
        d.InicializaDatos();
        if (aDeclaraciones)
            General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
        else
            MenusPorEstado::HabilitarMenu();
    } else if (aDeclaraciones) {
        General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
    } else {
        d.InicializaDatos();
        MenusPorEstado::HabilitarMenu();
    }
    declarantes::Descargar(this);
}

} // namespace ulmora
