/*
 * Runs the screen that edits the one stored presenter, as a person form set up by a constant
 * configuration. Its three buttons lead to TerminarEdicion, which takes an action code and saves,
 * drops or deletes through the shared cPresentador instance. That instance carries the Modificado
 * flag, which decides whether accepting has anything to store and whether cancelling has to ask
 * first. Each way out goes through CerrarPantalla, which enables the menus and then unloads the
 * form.
 */
#include "declarants/frmPresentador_347.h"

#include "declarants/VentanaTrabajo.h"
#include "kit/Conectar.h"
#include "kit/CursorOcupado.h"
#include "kit/GeneralEnlace.h"
#include "kit/Idioma.h"
#include "kit/Menus.h"
#include "kit/RegistroCambiado.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/frmMsgBox_347.h"
#include "state/cPresentador.h"

#include "platform/automation/AutomationError.h"


#include <QLabel>
#include <QPushButton>

namespace ulmora {

namespace {
// The lambda returns a reference, not a copy, so whoever calls it works on the very flag that
// TerminarEdicion tests.
const declarantes::FormularioPersona::Config configuracion{
    "frmPresentador_347", General::EntidadPresentador, 123, "NOMPC", "PREPC", "TELPC", "NombreP", "PrefijoP",
    "TelefonoP", false, 196, []() -> bool& { return cPresentador::instancia().Modificado; }};
} // namespace

frmPresentador_347::frmPresentador_347(QWidget* parent) : FormularioPersona(configuracion, parent)
{
    General::Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"),
                      [this] { TerminarEdicion(0); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
                      [this] { TerminarEdicion(1); });
    General::Conectar(cmdEliminar, &QPushButton::clicked, this, QStringLiteral("cmdEliminar_Click"),
                      [this] { TerminarEdicion(6); });
    General::Protegido(objectName(), QStringLiteral("Form_Load"), [this] {
        Cargar();
        labelAlta->setText(Idioma::Texto(107));
        // Deleting is offered only while CODPRES is not 0; the same test runs again after a save
        // conflict, because the data shown may have changed.
        cmdEliminar->setEnabled(cPresentador::instancia().CODPRES != 0);
    });
}

void frmPresentador_347::TerminarEdicion(int lngAccion)
{
    auto& p = cPresentador::instancia();
    General::CursorOcupado ocupado;
    switch (lngAccion) {
    case 0:
        if (!p.Modificado) {
            CerrarPantalla();
        } else if (p.ValidarPresentador()) {
            std::int32_t guardado = 0;
            try {
                guardado = p.GuardarPresentador();
            } catch (const automation::Error& e) {
                // Only the missing-record error is dealt with here; any other goes on to the
                // caller with the screen still open.
                if (!General::EsRegistroInexistente(e))
                    throw;
                // Another copy of the program deleted the presenter: nothing
                // is stored.
                General::AvisarDesaparecido(General::Desaparecido::Presentador);
                // The instance is shared, so the edits that can no longer be stored must stop
                // counting as pending.
                p.Modificado = false;
                CerrarPantalla();
                break;
            }
            // A nonzero result means stored. Zero goes on to the conflict steps below, which keep
            // the screen open.
            if (guardado != 0) {
                CerrarPantalla();
                break;
            }
            // Another copy changed the presenter: nothing was stored, and
            // the screen shows the stored one, to be saved over if wished.
            MostrarDatos();
            cmdEliminar->setEnabled(p.CODPRES != 0);
            General::AvisarRegistroCambiado(this);
            RecuperarFoco(cmdAceptar);
        } else {
            RecuperarFocoEnFalta(p.ErroresPresentador(), cmdAceptar);
        }
        break;
    case 1:
        if (!p.Modificado || General::Confirmar(Idioma::Texto(196), Idioma::Texto(194)) == 1)
            CerrarPantalla();
        else
            RecuperarFoco(cmdCancelar);
        break;
    case 6:
        if (General::Confirmar(Idioma::Texto(103), Idioma::Texto(168)) == 1) {
            p.EliminarPresentador();
            CerrarPantalla();
        } else {
            RecuperarFoco(cmdEliminar);
        }
        break;
    default:
        break;
    }
}

void frmPresentador_347::CerrarPantalla()
{
    MenusPorEstado::HabilitarMenu();
    declarantes::Descargar(this);
}

} // namespace ulmora
