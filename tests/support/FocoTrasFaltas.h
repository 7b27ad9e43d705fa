// A refused save on a data screen: after the error list, the focus is in the
// box its first line names, not on Guardar. Header only: screen tests.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

// One case: what is typed into a new record, and the box the focus must
// land in once Guardar refuses it.
struct CasoFocoFaltas
{
    const char* nombre;
    std::function<void()> escribir;
    const char* foco;
};

// Types `texto` into the line box `caja` of `pantalla`, the focus given as
// Tab gives it, and leaves the box with Tab.
inline void EscribirEnCaja(QWidget* pantalla, const char* caja, const QString& texto)
{
    auto* w = pantalla->findChild<QLineEdit*>(QLatin1String(caja));
    ASSERT_NE(w, nullptr) << caja;
    w->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w, texto);
    QTest::keyClick(w, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Clicks `pantalla`'s Guardar, which must be enabled; exactly one error list
// comes up (`listas` counts those shown so far) and the focus is then in
// `foco`. Call under ASSERT_NO_FATAL_FAILURE.
inline void GuardarConFaltas(QWidget* pantalla, const std::function<std::size_t()>& listas, const char* foco)
{
    const std::size_t antes = listas();
    auto* guardar = pantalla->findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
    ASSERT_TRUE(guardar->isEnabled());
    QTest::mouseClick(guardar, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(listas() - antes, 1u);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(foco));
}
