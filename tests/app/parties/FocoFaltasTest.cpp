/*
 * Drives the party screen through a refused save and checks which box then has the focus. For each
 * row a new screen is shown and made active, a party is begun, the row's boxes are filled and
 * GuardarConFaltas saves and checks the focus.
 */
#include "DeclaradosFixture.h"

#include "parties/frmDeclarados_347.h"

#include "support/Esperar.h"
#include "support/FocoTrasFaltas.h"

#include <QApplication>
#include <QTest>


using namespace ulmora;

namespace {

// After the error list of a refused save, the focus is in the box its first
// line names, not on Guardar.
class FocoFaltasDeclarado : public DeclaradosFixture
{
protected:
    void TearDown() override
    {
        cDeclarado::instancia().Modificado = false;
        // A failed assertion leaves the test with the screen still open, and this closes it. The
        // loop nulls the pointer after its own delete, so a finished run deletes nothing twice.
        delete pantalla;
        QCoreApplication::processEvents();
        DeclaradosFixture::TearDown();
    }

    frmDeclarados_347* pantalla = nullptr;
};

TEST_F(FocoFaltasDeclarado, TheFocusGoesToTheFirstBoxTheListNames)
{
    const CasoFocoFaltas casos[] = {
        {"name only: the province first", [this] { EscribirEnCaja(pantalla, "txtNombre", QStringLiteral("PARTY")); },
         "txtCodProv"},
        {"province and name: the NIF",
         [this] {
             EscribirEnCaja(pantalla, "txtCodProv", QStringLiteral("48"));
             EscribirEnCaja(pantalla, "txtNombre", QStringLiteral("PARTY"));
         },
         "txtNif"},
    };
    for (const CasoFocoFaltas& c : casos) {
        SCOPED_TRACE(c.nombre);
        pantalla = new frmDeclarados_347;
        pantalla->show();
        QApplication::setActiveWindow(pantalla);
        ASSERT_TRUE(EsperarActiva(pantalla));
        pantalla->cmdCrearDeclarado_Click();
        QCoreApplication::processEvents();
        c.escribir();
        ASSERT_NO_FATAL_FAILURE(GuardarConFaltas(pantalla, [this] { return errores.size(); }, c.foco));
        cDeclarado::instancia().Modificado = false;
        delete pantalla;
        pantalla = nullptr;
        QCoreApplication::processEvents();
    }
}

} // namespace
