#include "shell/MDI347.h"

#include "kit/BanderaAlzada.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/InformarError.h"
#include "kit/LogoAutoridad.h"
#include "kit/Mnemonicos.h"
#include "kit/MostrarAyuda.h"
#include "kit/RegistroErrores.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "shell/Areas.h"
#include "shell/Arranque.h"
#include "shell/cActOnline.h"
#include "shell/cGeneralMenus.h"
#include "shell/frmAbout_347.h"
#include "shell/frmIdioma_347.h"
#include "shell/frmPreferencias_347.h"

#include "platform/automation/CreateObject.h"
#include "platform/drellwick/gui/cSaveAsRestore.h"
#include "platform/ui/ImageList.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QIcon>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <functional>
#include <utility>

namespace ulmora {

namespace {

// Tells of the user's first key or click anywhere in the program.
class PrimeraEntrada : public QObject
{
public:
    PrimeraEntrada(std::function<void()> alLlegar, QObject* padre) : QObject(padre), m_alLlegar(std::move(alLlegar)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        // A key that is a shortcut (an Alt letter) reaches no widget as a
        // key press; its override query comes first all the same.
        const bool entrada = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride
                             || e->type() == QEvent::MouseButtonPress;
        if (entrada && objeto->isWidgetType() && m_alLlegar)
            std::exchange(m_alLlegar, nullptr)();
        return false;
    }

private:
    std::function<void()> m_alLlegar;
};

enum class Clase { Menu, Elemento, Separador, Reciente };

struct ElementoMenu
{
    const char* nombre;
    const char* padre; // nullptr: in the menu bar
    Clase clase;
    int cadena;        // Spanish string id of the caption; 0 none
};

// The menu tree in display order.
const ElementoMenu kMenus[] = {
    {"mnuDeclarante", nullptr, Clase::Menu, 131},
    {"mnuNueDec", "mnuDeclarante", Clase::Elemento, 240},
    {"mnuAbrDec", "mnuDeclarante", Clase::Elemento, 104},
    {"mnuEliDec", "mnuDeclarante", Clase::Elemento, 167},
    {"mnuSep2", "mnuDeclarante", Clase::Separador, 0},
    {"mnuD1", "mnuDeclarante", Clase::Reciente, 0},
    {"mnuD2", "mnuDeclarante", Clase::Reciente, 0},
    {"mnuD3", "mnuDeclarante", Clase::Reciente, 0},
    {"mnuD4", "mnuDeclarante", Clase::Reciente, 0},
    {"mnuSep3", "mnuDeclarante", Clase::Separador, 0},
    {"mnuSalir", "mnuDeclarante", Clase::Elemento, 261},
    {"mnuPresentador", nullptr, Clase::Elemento, 256},
    {"mnuUtilidades", nullptr, Clase::Menu, 282},
    {"mnuExpDec", "mnuUtilidades", Clase::Elemento, 180},
    {"mnuImpDec", "mnuUtilidades", Clase::Elemento, 198},
    {"mnuImpDecArr", "mnuUtilidades", Clase::Elemento, 204},
    {"mnuImpSop", "mnuUtilidades", Clase::Elemento, 205},
    {"mnuGraImpOfi", "mnuUtilidades", Clase::Elemento, 192},
    {"mnuSep", "mnuUtilidades", Clase::Separador, 0},
    {"mnuTelPar", "mnuUtilidades", Clase::Elemento, 281},
    {"mnuTelGes", "mnuUtilidades", Clase::Elemento, 280},
    {"separador", "mnuUtilidades", Clase::Separador, 0},
    {"mnuBackup", "mnuUtilidades", Clase::Elemento, 347},
    {"mnuRestore", "mnuUtilidades", Clase::Elemento, 348},
    {"separa1", "mnuUtilidades", Clase::Separador, 0},
    {"mnuPreferencias", "mnuUtilidades", Clase::Elemento, 325},
    {"mnuAsistenciaOnline", nullptr, Clase::Menu, 349},
    {"mnuDescripAsisOnline", "mnuAsistenciaOnline", Clase::Elemento, 350},
    {"mnuAsisOnline", "mnuAsistenciaOnline", Clase::Elemento, 349},
    {"mnuAyuda", nullptr, Clase::Menu, 109},
    {"mnuConInd", "mnuAyuda", Clase::Elemento, 116},
    {"mnuAcerca", "mnuAyuda", Clase::Elemento, 106},
};

struct Boton
{
    const char* key;
    ComandoMenu accion; // the menu item it stands for
};

// Button k draws picture k of the small image list.
const Boton kBotones[] = {
    {"Nuevo", ComandoMenu::mnuNueDec}, {"Abrir", ComandoMenu::mnuAbrDec}, {"Eliminar", ComandoMenu::mnuEliDec},
    {"Ayuda", ComandoMenu::mnuConInd}, {"Salir", ComandoMenu::mnuSalir},
};

// The working database's six tables: a file without them is no backup of it.
const char* const kTablasDeTrabajo = "TDeclarante;TPresentador;TDeclaraciones;tOperadores;TArrendamientos;tGeneral";

QString carpetaCopias()
{
    return automation::programFolder() + QStringLiteral("/backups/");
}

// The backup component speaks with the program's texts and leaves the
// technical side of a failure in the error log.
void prepararComponenteCopias()
{
    drellwick::cSaveAsRestore::instalarTextos([](int id) { return TablaCadenas::instancia().texto(id); });
    drellwick::cSaveAsRestore::instalarRegistro([](const QString& accion, const QString& detalle) {
        RegistroErrores::Anotar(QStringLiteral("MDI347"), QStringLiteral("Drellwick.cSaveAsRestore.") + accion, detalle);
    });
}

automation::Object copiaDeSeguridad(MDI347& ventana, const QString& origen, const QString& destino,
                                    const QString& rutaDestino, const QString& rutaOrigen)
{
    prepararComponenteCopias();
    automation::Object o = automation::CreateObject(QStringLiteral("Drellwick.cSaveAsRestore"));
    o.put(QStringLiteral("ArchivoOrigen"), origen);
    o.put(QStringLiteral("ArchivoDestino"), destino);
    o.put(QStringLiteral("RutaDestino"), rutaDestino);
    o.put(QStringLiteral("RutaOrigen"), rutaOrigen);
    o.put(QStringLiteral("Filtro"), Idioma::Texto(547) + QStringLiteral(" (*.mdb)|*.mdb"));
    o.put(QStringLiteral("idioma"), OffsetIdioma);
    o.put(QStringLiteral("Parent"), double(ventana.winId()));
    o.put(QStringLiteral("BDLectura"), RutaMdbLec);
    o.put(QStringLiteral("BDTabla"), QStringLiteral("TGENERAL"));
    o.put(QStringLiteral("BDCampo"), QStringLiteral("BACKUP_TVC"));
    return o;
}

} // namespace

MDI347::MDI347(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    hacerActual(this);
    setObjectName(QStringLiteral("MDI347"));
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(QColor(0x8f, 0xa8, 0x96));
    // A working screen taller or wider than the area (a small screen, a large
    // scale) scrolls instead of being cut off.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keyboard users reach every box: the area follows the focus.
    m_seguirFoco = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora && m_area->isAncestorOf(ahora))
            m_ultimoFoco = ahora;
        mostrarFoco(ahora);
    });
    setCentralWidget(m_area);

    m_logo = new QLabel(m_area->viewport());
    m_logo->setObjectName(QStringLiteral("Logo"));
    m_logo->setPixmap(LogoAutoridad(128));
    m_logo->lower();
    m_area->viewport()->installEventFilter(this);

    // Every window opened in this one shows the program's icon, not the
    // toolkit's.
    setWindowIcon(IconoPrograma());
    QApplication::setWindowIcon(windowIcon());

    crearMenus();
    crearBarra();
    // Loading: the toolbar's pictures, the captions, and the first
    // activation still to come.
    AnadirCaptions();
    m_primeraActivacion = true;

    asignarAccion(ComandoMenu::mnuSalir, [this] { close(); });
    asignarAccion(ComandoMenu::mnuConInd, [this] { mnuConInd_Click(); });
    asignarAccion(ComandoMenu::mnuBackup, [this] { mnuBackup_Click(); });
    asignarAccion(ComandoMenu::mnuRestore, [this] { mnuRestore_Click(); });
    asignarAccion(ComandoMenu::mnuAsisOnline, [this] { mnuAsisOnline_Click(); });
    asignarAccion(ComandoMenu::mnuDescripAsisOnline, [this] { mnuDescripAsisOnline_Click(); });
    asignarAccion(ComandoMenu::mnuPreferencias, [this] {
        frmPreferencias_347 preferencias(this);
        General::MostrarModal(preferencias);
    });
    asignarAccion(ComandoMenu::mnuAcerca, [this] {
        General::DeshabilitarTodosLosMenus();
        frmAbout_347 acerca(this);
        General::MostrarModal(acerca);
        MenusPorEstado::HabilitarMenu();
    });
    RegistrarAreas(*this);

    crearTeclas();
    colocarVentana();
}

MDI347::~MDI347()
{
    // Destroying the widgets below moves the focus out of them, and the
    // application tells of it while this window is half gone: the connection
    // itself would only go with the window's last part.
    disconnect(m_seguirFoco);
    dejarDeSerActual(this);
}

MDI347* MDI347::actual()
{
    // This is the only main window, so the current one is always this class.
    return static_cast<MDI347*>(VentanaPrincipal::actual());
}

void MDI347::crearMenus()
{
    QHash<QString, QMenu*> menus;
    for (const ElementoMenu& e : kMenus) {
        const QString nombre = QLatin1String(e.nombre);
        QMenu* padre = e.padre ? menus.value(QLatin1String(e.padre)) : nullptr;
        QAction* accion = nullptr;
        switch (e.clase) {
        case Clase::Menu: {
            QMenu* menu = menuBar()->addMenu(QString());
            menu->setObjectName(nombre);
            menus.insert(nombre, menu);
            accion = menu->menuAction();
            break;
        }
        case Clase::Separador:
            accion = padre->addSeparator();
            break;
        case Clase::Elemento:
        case Clase::Reciente:
            accion = padre ? padre->addAction(QString()) : menuBar()->addAction(QString());
            if (const auto comando = ComandoDeNombre(nombre))
                connect(accion, &QAction::triggered, this, [this, c = *comando] { ejecutar(c); });
            break;
        }
        accion->setObjectName(nombre);
        if (e.clase == Clase::Reciente)
            accion->setVisible(false);
        m_elementos.insert(nombre.toLower(), accion);
    }
    elemento(QStringLiteral("mnuSep3"))->setVisible(false);

    // The recent declarants open that declarant's declarations: a command of
    // the declarations screen, connected when it arrives.
}

void MDI347::crearBarra()
{
    m_tlbMDI = addToolBar(QString());
    m_tlbMDI->setObjectName(QStringLiteral("tlbMDI"));
    m_tlbMDI->setMovable(false);
    m_tlbMDI->setIconSize(QSize(16, 16));
    m_tlbMDI->setToolButtonStyle(Qt::ToolButtonIconOnly);
    int imagen = 0;
    for (const Boton& b : kBotones) {
        const QString key = QLatin1String(b.key);
        QAction* boton = m_tlbMDI->addAction(QIcon(ui::smallImages().image(++imagen)), QString());
        boton->setObjectName(key);
        boton->setProperty("Key", key);
        connect(boton, &QAction::triggered, this, [this, key] { tlbMDI_ButtonClick(key); });
    }
}

QAction* MDI347::elemento(const QString& nombre) const
{
    return m_elementos.value(nombre.toLower());
}

QStringList MDI347::conMnemonicos(const QStringList& textos)
{
    // Letters already taken by a caption's own "&".
    QSet<QChar> usadas;
    for (const QString& t : textos) {
        const QChar letra = General::Mnemonico(t);
        if (!letra.isNull())
            usadas.insert(letra);
    }
    QStringList resultado;
    for (const QString& t : textos) {
        QString conTecla = t;
        if (!QString(t).remove(QStringLiteral("&&")).contains(u'&'))
            General::PonerMnemonico(conTecla, usadas);
        resultado << conTecla;
    }
    return resultado;
}

void MDI347::AnadirCaptions()
{
    setWindowTitle(Idioma::Texto(222));
    QStringList arriba;
    QList<QAction*> accionesArriba;
    for (const ElementoMenu& e : kMenus) {
        if (e.cadena == 0)
            continue;
        QAction* accion = elemento(QLatin1String(e.nombre));
        accion->setText(Idioma::Texto(e.cadena));
        if (!e.padre) {
            arriba << accion->text();
            accionesArriba << accion;
        }
    }
    // Every top menu opens with Alt and a letter of its own.
    const QStringList conTecla = conMnemonicos(arriba);
    for (qsizetype i = 0; i < accionesArriba.size(); ++i)
        accionesArriba[i]->setText(conTecla.at(i));
    // The toolbar's pictures are named after the menu item they stand for.
    for (const Boton& b : kBotones) {
        QAction* boton = m_tlbMDI->findChild<QAction*>(QLatin1String(b.key), Qt::FindDirectChildrenOnly);
        const QString nombre = QString(elemento(QLatin1String(NombreComando(b.accion)))->text()).remove(u'&').trimmed();
        if (!boton)
            continue;
        boton->setText(nombre);
        boton->setToolTip(nombre);
        if (QWidget* w = m_tlbMDI->widgetForAction(boton))
            w->setAccessibleName(nombre);
    }
}

void MDI347::crearTeclas()
{
    // F1 help, Ctrl+Q leave (through closing, so working screens close
    // first), F10 the menu bar.
    // Fixed keys: some desktops' themes bind nothing to the standard ones.
    const QKeySequence teclaSalir(Qt::CTRL | Qt::Key_Q);
    elemento(QStringLiteral("mnuConInd"))->setShortcut(QKeySequence(Qt::Key_F1));
    auto* salir = new QShortcut(teclaSalir, this);
    salir->setObjectName(QStringLiteral("teclaSalir"));
    connect(salir, &QShortcut::activated, this, [this] { close(); });
    // Not the item's own shortcut: the sweeps disable the item while a
    // working screen is open, and two bindings of one key answer neither.
    auto* barra = new QShortcut(QKeySequence(Qt::Key_F10), this);
    barra->setObjectName(QStringLiteral("teclaMenu"));
    connect(barra, &QShortcut::activated, this, [this] {
        for (QAction* a : menuBar()->actions()) {
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                menuBar()->setActiveAction(a);
                return;
            }
        }
    });
}

void MDI347::colocarVentana()
{
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect zona = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    QSettings ajustes(QStringLiteral("Ulmora"), QStringLiteral("ulmora"));
    if (!restoreGeometry(ajustes.value(QStringLiteral("MDI347/geometria")).toByteArray())) {
        resize(QSize(1000, 700));
        move(zona.center() - rect().center());
    }
    // Never larger than the screen, title bar and frame included, at any
    // scale; a stored place off the screen comes back onto it.
    const QSize marco(16, 48);
    const QSize maximo = (zona.size() - marco).expandedTo(QSize(200, 150));
    if (!isMaximized() && !isFullScreen()) {
        resize(size().boundedTo(maximo));
        // move() places the frame, not the client area: moving a window
        // already on the screen to its own client corner would slide it down
        // by its title bar on every start.
        const QRect r = geometry();
        if (!zona.contains(r.topLeft()) || r.bottom() > zona.bottom() || r.right() > zona.right())
            move(QPoint(zona.left() + std::max(0, (zona.width() - r.width()) / 2),
                        zona.top() + std::max(0, (zona.height() - r.height() - marco.height()) / 2)));
    }
}

void MDI347::asignarAccion(ComandoMenu comando, std::function<void()> accion)
{
    m_acciones[std::size_t(comando)] = std::move(accion);
}

void MDI347::ejecutar(ComandoMenu comando, const QString& etiqueta)
{
    const std::function<void()>& accion = m_acciones[std::size_t(comando)];
    if (!accion)
        return;
    General::Protegido(QStringLiteral("MDI347"),
                       etiqueta.isEmpty() ? QLatin1String(NombreComando(comando)) + QStringLiteral("_Click") : etiqueta,
                       accion);
}

void MDI347::tlbMDI_ButtonClick(const QString& key)
{
    for (const Boton& b : kBotones) {
        if (key == QLatin1String(b.key)) {
            ejecutar(b.accion, QStringLiteral("tlbMDI_ButtonClick"));
            return;
        }
    }
}

void MDI347::mnuConInd_Click()
{
    General::MostrarAyuda(General::RutaAyuda(cGeneral::instancia().IDI()), this);
}

void MDI347::mnuBackup_Click()
{
    automation::Object copia = copiaDeSeguridad(*this, QStringLiteral("347Mod.mdb"), QStringLiteral("347Mod_bak.mdb"),
                                                carpetaCopias(), RutaTablas);
    copia.call(QStringLiteral("CrearBackup"));
}

void MDI347::mnuRestore_Click()
{
    automation::Object copia = copiaDeSeguridad(*this, QStringLiteral("347Mod_bak.mdb"), QStringLiteral("347Mod.mdb"),
                                                RutaTablas, carpetaCopias());
    copia.put(QStringLiteral("TablasExigidas"), QString::fromLatin1(kTablasDeTrabajo));
    if (!copia.call(QStringLiteral("CrearRestore")).toBool())
        return;
    // The replaced file is kept until the restored one has been upgraded and
    // its settings read; otherwise it goes back in place.
    try {
        if (General::Traspaso())
            throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("ulmora"),
                                    Idioma::Texto(348));
        General::CargarPreferencias();
    } catch (...) {
        copia.call(QStringLiteral("DeshacerRestore"));
        try {
            General::CargarPreferencias();
        } catch (...) {
        }
        throw;
    }
    // Told in the language of the restored data, as the window now is.
    copia.put(QStringLiteral("idioma"), OffsetIdioma);
    copia.call(QStringLiteral("ConfirmarRestore"));
    AnadirCaptions();
    MenusPorEstado::HabilitarMenu();
}

void MDI347::mnuAsisOnline_Click()
{
    automation::Object o = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
    o.put(QStringLiteral("idioma"), OffsetIdioma);
    o.call(QStringLiteral("AccesoAyuOnline"));
}

void MDI347::mnuDescripAsisOnline_Click()
{
    automation::Object o = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
    o.put(QStringLiteral("idioma"), OffsetIdioma);
    o.put(QStringLiteral("Parent"), double(winId()));
    o.call(QStringLiteral("MostrarOnlineInfo"));
}

bool MDI347::event(QEvent* e)
{
    // The window system's close box reaches the window itself, and a window
    // already closing answers it as closed without asking this one again.
    if ((e->type() == QEvent::Show || e->type() == QEvent::WinIdChange) && windowHandle() &&
        m_ventanaVigilada != windowHandle()) {
        m_ventanaVigilada = windowHandle();
        m_ventanaVigilada->installEventFilter(this);
    }
    if (e->type() == QEvent::EnabledChange && isEnabled())
        devolverFoco();
    if (e->type() == QEvent::LanguageChange)
        AnadirCaptions();
    if (e->type() == QEvent::WindowActivate && m_primeraActivacion)
        primeraActivacion();
    else if (e->type() == QEvent::Show && m_primeraActivacion)
        // Some window systems never activate a window they did not focus.
        QTimer::singleShot(0, this, [this] {
            if (m_primeraActivacion)
                primeraActivacion();
        });
    return QMainWindow::event(e);
}

void MDI347::primeraActivacion()
{
    m_primeraActivacion = false;
    General::Protegido(QStringLiteral("MDI347"), QStringLiteral("MDIForm_Activate"), [this] {
        // No update-check choice stored yet: the first start after installing.
        if (cActOnline::instancia().ActOnline < 0) {
            frmIdioma_347 idioma(this);
            General::MostrarModal(idioma);
        }
        MenusPorEstado::HabilitarMenu();
    });
}

void MDI347::closeEvent(QCloseEvent* e)
{
    // A further request while this one waits for a screen's leaving question
    // waits for that answer: the request under way decides.
    if (m_cerrando) {
        e->ignore();
        return;
    }
    const General::BanderaAlzada cerrando(m_cerrando);
    // Every working screen closes first, each with its own closing; one that
    // refuses keeps the program open.
    m_area->closeAllSubWindows();
    if (!m_area->subWindowList().isEmpty()) {
        e->ignore();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible())
            w->close();
    }
    QSettings(QStringLiteral("Ulmora"), QStringLiteral("ulmora")).setValue(QStringLiteral("MDI347/geometria"),
                                                                          saveGeometry());
    e->accept();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

bool MDI347::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == m_ventanaVigilada && e->type() == QEvent::Close && m_cerrando) {
        e->ignore();
        return true;
    }
    if (objeto == m_area->viewport()) {
        if (e->type() == QEvent::Resize)
            colocarLogo();
        else if (e->type() == QEvent::ChildPolished)
            if (auto* pantalla = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child()))
                pantalla->installEventFilter(this);
    } else if (e->type() == QEvent::Show) {
        if (auto* pantalla = qobject_cast<QMdiSubWindow*>(objeto); pantalla && pantalla->mdiArea() == m_area)
            alAbrir(pantalla);
    }
    return QMainWindow::eventFilter(objeto, e);
}

// A working screen opens scrolled to its top left corner, where its heading
// and the declarant are, even when the box or button it gives the focus lies
// further down, whenever that focus arrives (the window manager may activate
// the window later): the area follows the focus only from the user's first
// key or click on.
void MDI347::alAbrir(QMdiSubWindow* pantalla)
{
    if (pantalla->property("ulmoraAbierta").toBool())
        return;
    pantalla->setProperty("ulmoraAbierta", true);
    m_abriendo = pantalla;
    if (!m_primeraEntrada) {
        m_primeraEntrada = new PrimeraEntrada([this] { abierta(); }, this);
        qApp->installEventFilter(m_primeraEntrada);
    }
    m_area->horizontalScrollBar()->setValue(m_area->horizontalScrollBar()->minimum());
    m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->minimum());
}

void MDI347::abierta()
{
    m_abriendo = nullptr;
    m_primeraEntrada->deleteLater();
    m_primeraEntrada = nullptr;
}

// A long run (printing, recording, a submission) disables the window, which
// takes the keyboard from its control; a working screen answers its Alt
// letters only while the keyboard is in it. Enabled again, the window gives
// the keyboard back to that control, when nothing took it meanwhile.
void MDI347::devolverFoco()
{
    QWidget* control = m_ultimoFoco;
    if (focusWidget() || !control || !control->isVisible() || !control->isEnabled())
        return;
    control->setFocus(Qt::OtherFocusReason);
}

// Scrolls the area so that the control with the focus is in view.
void MDI347::mostrarFoco(QWidget* enfocado)
{
    QWidget* vista = m_area->viewport();
    if (!enfocado || !vista->isAncestorOf(enfocado))
        return;
    if (m_abriendo && m_abriendo->isAncestorOf(enfocado))
        return;
    constexpr int margen = 8;
    // A screen with its own scrolling (the party screen) brings the box into
    // its view first; it does so by itself only on Tab.
    for (QWidget* w = enfocado->parentWidget(); w && w != vista; w = w->parentWidget())
        if (auto* propio = qobject_cast<QScrollArea*>(w); propio && propio->widget()
                                                           && propio->widget()->isAncestorOf(enfocado))
            propio->ensureWidgetVisible(enfocado, margen, margen);
    const QRect zona = vista->rect();
    const QRect caja(enfocado->mapTo(vista, QPoint(0, 0)), enfocado->size());
    auto seguir = [](QScrollBar* barra, int inicio, int fin, int zonaInicio, int zonaFin) {
        if (fin > zonaFin)
            barra->setValue(barra->value() + std::min(fin - zonaFin + margen, inicio - zonaInicio));
        else if (inicio < zonaInicio)
            barra->setValue(barra->value() - (zonaInicio - inicio) - margen);
    };
    seguir(m_area->verticalScrollBar(), caja.top(), caja.bottom(), zona.top(), zona.bottom());
    seguir(m_area->horizontalScrollBar(), caja.left(), caja.right(), zona.left(), zona.right());
}

void MDI347::colocarLogo()
{
    const QSize tamano = m_logo->sizeHint();
    const QRect zona = m_area->viewport()->rect();
    m_logo->setGeometry(zona.right() - tamano.width() - 24, zona.bottom() - tamano.height() - 24, tamano.width(),
                        tamano.height());
}

} // namespace ulmora
