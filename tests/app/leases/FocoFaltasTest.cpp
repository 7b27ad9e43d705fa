/*
 * Saves an incomplete lease from the real window and checks which box gets the focus once the
 * error list has been shown. The fixture prepares the shared state and a database, gives the
 * sibling screens openers that do nothing, and counts the error lists through a dialog hook. For
 * each case the test opens a window, starts a new lease, types some fields and hands the save, the
 * counter and the expected box to GuardarConFaltas. The lease is a singleton that outlives each
 * window, so its modified flag is cleared before closing.
 */
#include "ArrendamientosFixture.h"

#include "kit/Globales.h"
#include "kit/Pantallas.h"
#include "kit/frmListaErrores_347.h"
#include "leases/frmArrendamientos_347.h"
#include "state/cArrendamiento.h"

#include "support/Esperar.h"
#include "support/FocoTrasFaltas.h"
#include "support/Modales.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace ulmora;

namespace {

// After the error list of a refused save, the focus is in the box its first
// line names, not on Guardar.
class FocoFaltasArrendamiento : public ArrendamientosFixture
{
protected:
    void SetUp() override
    {
        // The base step creates the declaration whose key PrepararPantalla copies into the shared
        // list, so it has to run first.
        ArrendamientosFixture::SetUp();
        PrepararPantalla();
        General::RegistrarPantalla(NombrePantalla::frmDeclarados_347, [] {});
        General::RegistrarPantalla(NombrePantalla::frmDeclaraciones_347, [] {});
        modales = std::make_unique<Modales>([this](QDialog& d) {
            if (qobject_cast<frmListaErrores_347*>(&d))
                ++listas;
        });
    }
    void TearDown() override
    {
        cArrendamiento::instancia().Modificado = false;
        if (pantalla)
            pantalla->close();
        QCoreApplication::processEvents();
        modales.reset();
        General::RegistrarPantalla(NombrePantalla::frmDeclarados_347, {});
        General::RegistrarPantalla(NombrePantalla::frmDeclaraciones_347, {});
    }

    // Becomes null by itself when the window is destroyed, which is what lets TearDown test it
    // before closing.
    QPointer<frmArrendamientos_347> pantalla;
    std::unique_ptr<Modales> modales;
    std::size_t listas = 0;
};

TEST_F(FocoFaltasArrendamiento, TheFocusGoesToTheFirstBoxTheListNames)
{
    const CasoFocoFaltas casos[] = {
        {"name only: the NIF first", [this] { EscribirEnCaja(pantalla, "txtNombre", QStringLiteral("LESSEE")); },
         "txtNif"},
        {"NIF and name: the province",
         [this] {
             EscribirEnCaja(pantalla, "txtNif", QStringLiteral("12345678Z"));
             EscribirEnCaja(pantalla, "txtNombre", QStringLiteral("LESSEE"));
         },
         "txtCodProva"},
    };
    for (const CasoFocoFaltas& c : casos) {
        SCOPED_TRACE(c.nombre);
        pantalla = frmArrendamientos_347::Mostrar();
        pantalla->activateWindow();
        ASSERT_TRUE(EsperarActiva(pantalla));
        auto* crear = pantalla->findChild<QPushButton*>(QStringLiteral("cmdCrearArrendamiento"));
        QTest::mouseClick(crear, Qt::LeftButton);
        QCoreApplication::processEvents();
        c.escribir();
        // A fatal failure inside the helper returns from the helper alone; the wrapper ends the
        // test here as well.
        ASSERT_NO_FATAL_FAILURE(GuardarConFaltas(pantalla, [this] { return listas; }, c.foco));
        cArrendamiento::instancia().Modificado = false;
        pantalla->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
