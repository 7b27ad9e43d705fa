#include "DeclaradosFixture.h"

#include "parties/frmDeclarados_347.h"
#include "support/Esperar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace ulmora;

namespace {

// The screen destroyed (the main window closing with it open) while a box
// of a party being created has the keyboard and what was typed in it: the
// box's leave handler does not run on the half destroyed screen, and the
// shared party is left as it was.
class PantallaDestruida : public DeclaradosFixture
{
};

TEST_F(PantallaDestruida, TheBoxBeingTypedInHandsNothingToTheParty)
{
    using T = cDeclarado::Texto;
    struct Caso
    {
        const char* name;
        const char* caja;
        const char* texto;
        std::function<bool()> intacto;
    };
    const Caso casos[] = {
        {"province code", "txtCodProv", "48", [] { return cDeclarado::instancia().provo() != 48; }},
        {"name", "txtNombre", "PARTY", [] { return cDeclarado::instancia().texto(T::razon).isEmpty(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        auto* pantalla = new frmDeclarados_347;
        pantalla->show();
        QApplication::setActiveWindow(pantalla);
        ASSERT_TRUE(EsperarActiva(pantalla));
        pantalla->cmdCrearDeclarado_Click();
        QCoreApplication::processEvents();
        auto* caja = pantalla->findChild<QLineEdit*>(QLatin1String(c.caja));
        ASSERT_NE(caja, nullptr);
        caja->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(caja, QLatin1String(c.texto));
        ASSERT_TRUE(caja->hasFocus());
        ASSERT_TRUE(c.intacto()) << "nothing is handed over before the box is left";
        cDeclarado::instancia().Modificado = false;
        delete pantalla;
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.intacto());
    }
}

} // namespace
