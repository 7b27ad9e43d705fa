#pragma once

#include "DeclarantesFixture.h"

#include "shell/MDI347.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

// The declarants fixture with the program's main window, in which the
// working screens open as a filer opens them.
class VentanaPrincipalFixture : public DeclarantesFixture
{
protected:
    // Lets unloaded screens go.
    static void asentar()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The working screen of that class now shown, or nullptr.
    template <typename T>
    T* pantalla()
    {
        asentar();
        for (QMdiSubWindow* sub : ventana->area()->subWindowList())
            if (auto* p = qobject_cast<T*>(sub->widget()); p && sub->isVisible())
                return p;
        return nullptr;
    }

    std::unique_ptr<MDI347> ventana;
};
