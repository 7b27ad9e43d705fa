#pragma once

#include "kit/VentanaPrincipal.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QToolBar;
class QWindow;

namespace ulmora {

// The main window: a multiple-document frame in which every working screen
// opens, with the menus and the toolbar that start every action.
class MDI347 : public QMainWindow, public VentanaPrincipal
{
    Q_OBJECT
public:
    explicit MDI347(QWidget* parent = nullptr);
    ~MDI347() override;

    // The main window of the program, or nullptr while there is none.
    static MDI347* actual();

    // Title and menu captions in the language in force.
    void AnadirCaptions();

    // `textos` with a mnemonic each: a caption's own "&" where it has one,
    // else the first letter no other caption has taken.
    static QStringList conMnemonicos(const QStringList& textos);

    QMdiArea* area() const { return m_area; }
    QWidget* ventana() override { return this; }
    QMdiArea* areaTrabajo() const override { return m_area; }
    QToolBar* tlbMDI() const { return m_tlbMDI; }
    // A menu item (or separator) by its name, compared without case.
    QAction* elemento(const QString& nombre) const override;

    // The command of a menu item. Screens of other parts of the program
    // connect theirs here as they arrive; an item without one does nothing.
    void asignarAccion(ComandoMenu comando, std::function<void()> accion) override;
    // Runs the command of a menu item; any error is reported and the program
    // goes on.
    void ejecutar(ComandoMenu comando, const QString& etiqueta = QString());

    // The toolbar's button `key` ("Nuevo", "Abrir", "Eliminar", "Ayuda",
    // "Salir"); any other key does nothing.
    void tlbMDI_ButtonClick(const QString& key);

    // The commands of this window.
    void mnuConInd_Click();
    void mnuBackup_Click();
    void mnuRestore_Click();
    void mnuAsisOnline_Click();
    void mnuDescripAsisOnline_Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void crearMenus();
    void crearBarra();
    void primeraActivacion();
    void colocarLogo();
    void mostrarFoco(QWidget* enfocado);
    void devolverFoco();
    void crearTeclas();
    void colocarVentana();
    void alAbrir(QMdiSubWindow* pantalla);
    void abierta();

    QMdiArea* m_area;
    QToolBar* m_tlbMDI;
    QLabel* m_logo;
    QHash<QString, QAction*> m_elementos; // by lower-case name
    std::array<std::function<void()>, NumComandos> m_acciones;
    bool m_primeraActivacion = true;
    // A close under way (its working screens may be asking before they
    // close), and the window whose close requests wait for it.
    bool m_cerrando = false;
    QPointer<QWindow> m_ventanaVigilada;
    // A working screen being opened: until the user's first key or click,
    // the focus it sets does not scroll the area. The watcher of that input.
    QPointer<QMdiSubWindow> m_abriendo;
    QObject* m_primeraEntrada = nullptr;
    // The control of a working screen that last had the keyboard.
    QPointer<QWidget> m_ultimoFoco;
    // The application's focus changes, followed while the window lives.
    QMetaObject::Connection m_seguirFoco;
};

} // namespace ulmora
