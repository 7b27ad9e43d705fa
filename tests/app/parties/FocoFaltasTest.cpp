#include "DeclaradosFixture.h"

#include "parties/frmDeclarados_347.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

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
        delete pantalla;
        QCoreApplication::processEvents();
        DeclaradosFixture::TearDown();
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

    frmDeclarados_347* pantalla = nullptr;
};

TEST_F(FocoFaltasDeclarado, TheFocusGoesToTheFirstBoxTheListNames)
{
    struct Caso
    {
        const char* nombre;
        std::function<void()> escribir;
        const char* foco;
    };
    const Caso casos[] = {
        {"name only: the province first", [this] { Escribir("txtNombre", QStringLiteral("PARTY")); }, "txtCodProv"},
        {"province and name: the NIF",
         [this] {
             Escribir("txtCodProv", QStringLiteral("48"));
             Escribir("txtNombre", QStringLiteral("PARTY"));
         },
         "txtNif"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pantalla = new frmDeclarados_347;
        pantalla->show();
        QApplication::setActiveWindow(pantalla);
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla));
        pantalla->cmdCrearDeclarado_Click();
        QCoreApplication::processEvents();
        c.escribir();
        errores.clear();
        auto* guardar = pantalla->findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
        ASSERT_TRUE(guardar->isEnabled());
        QTest::mouseClick(guardar, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(errores.size(), 1u);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco));
        cDeclarado::instancia().Modificado = false;
        delete pantalla;
        pantalla = nullptr;
        QCoreApplication::processEvents();
    }
}

} // namespace
