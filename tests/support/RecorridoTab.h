// Where Tab goes on a screen, one stop a name. Header only: screen tests.
#pragma once

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Where Tab goes from `inicio`, one stop a name, until it comes back: a stop
// inside one of the `compuestos` (controls made of several) counts once under
// that control's name.
inline QStringList RecorridoTab(QWidget& pantalla, QWidget* inicio, const QList<QWidget*>& compuestos)
{
    pantalla.show();
    pantalla.activateWindow();
    QApplication::setActiveWindow(&pantalla);
    const auto parada = [&compuestos](QWidget* w) {
        for (QWidget* c : compuestos)
            if (c->isAncestorOf(w))
                return c->objectName();
        return w->objectName();
    };
    inicio->setFocus();
    QStringList paradas{parada(inicio)};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* ahora = QApplication::focusWidget();
        if (!ahora || ahora == inicio)
            break;
        if (parada(ahora) != paradas.last())
            paradas << parada(ahora);
    }
    return paradas;
}
