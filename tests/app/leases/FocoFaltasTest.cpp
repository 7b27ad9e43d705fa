#include "ArrendamientosFixture.h"

#include "kit/Globales.h"
#include "kit/Pantallas.h"
#include "kit/frmListaErrores_347.h"
#include "leases/frmArrendamientos_347.h"
#include "state/cArrendamiento.h"

#include "support/Modales.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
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

    void Escribir(const char* caja, const QString& texto)
    {
        auto* w = pantalla->findChild<QLineEdit*>(QLatin1String(caja));
        ASSERT_NE(w, nullptr) << caja;
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    QPointer<frmArrendamientos_347> pantalla;
    std::unique_ptr<Modales> modales;
    int listas = 0;
};

TEST_F(FocoFaltasArrendamiento, TheFocusGoesToTheFirstBoxTheListNames)
{
    struct Caso
    {
        const char* nombre;
        std::function<void()> escribir;
        const char* foco;
    };
    const Caso casos[] = {
        {"name only: the NIF first", [this] { Escribir("txtNombre", QStringLiteral("LESSEE")); }, "txtNif"},
        {"NIF and name: the province",
         [this] {
             Escribir("txtNif", QStringLiteral("12345678Z"));
             Escribir("txtNombre", QStringLiteral("LESSEE"));
         },
         "txtCodProva"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pantalla = frmArrendamientos_347::Mostrar();
        pantalla->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla));
        auto* crear = pantalla->findChild<QPushButton*>(QStringLiteral("cmdCrearArrendamiento"));
        QTest::mouseClick(crear, Qt::LeftButton);
        QCoreApplication::processEvents();
        c.escribir();
        listas = 0;
        auto* guardar = pantalla->findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
        ASSERT_TRUE(guardar->isEnabled());
        QTest::mouseClick(guardar, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(listas, 1);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco));
        cArrendamiento::instancia().Modificado = false;
        pantalla->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
