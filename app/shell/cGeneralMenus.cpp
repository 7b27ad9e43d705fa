#include "shell/cGeneralMenus.h"

#include "kit/Globales.h"
#include "kit/VentanaPrincipal.h"
#include "state/DatosPersona.h"

#include "platform/automation/CreateObject.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace ulmora {

namespace {

using automation::Variant;

bool esElementoDeMenu(const QString& nombre)
{
    return nombre.startsWith(QLatin1String("mnu"), Qt::CaseInsensitive)
           && !nombre.startsWith(QLatin1String("mnusep"), Qt::CaseInsensitive);
}

QList<QAction*> elementosDeMenu(VentanaPrincipal& principal)
{
    QList<QAction*> elementos;
    for (QAction* a : principal.ventana()->findChildren<QAction*>()) {
        if (esElementoDeMenu(a->objectName()))
            elementos << a;
    }
    return elementos;
}

// The toolbar's buttons, 1 to the count, as the sweeps address them.
QList<QAction*> botones(VentanaPrincipal& principal)
{
    QList<QAction*> lista;
    for (QToolBar* barra : principal.ventana()->findChildren<QToolBar*>()) {
        if (!barra->objectName().startsWith(QLatin1String("tlb"), Qt::CaseInsensitive))
            continue;
        for (QAction* a : barra->actions()) {
            if (!a->isSeparator())
                lista << a;
        }
    }
    return lista;
}

// A top menu's own widget follows the item: a menu left enabled under a
// disabled item would come back to life, items grey, whenever the main
// window is disabled and enabled again around a long run.
void habilitar(QAction* a, bool habilitado)
{
    a->setEnabled(habilitado);
    if (QMenu* menu = a->menu())
        menu->setEnabled(habilitado);
}

void habilitarTodo(bool habilitado)
{
    VentanaPrincipal* ventana = VentanaPrincipal::actual();
    if (!ventana)
        return;
    for (QAction* a : elementosDeMenu(*ventana))
        habilitar(a, habilitado);
    for (QAction* b : botones(*ventana))
        b->setEnabled(habilitado);
}

// A library request whose class may not be in this build of the library yet:
// a missing class (429) or member (438) answers Null, as "nothing stored".
Variant consultaOpcional(const char* clase, const char* miembro, std::initializer_list<Variant> argumentos)
{
    automation::Object o;
    try {
        o = automation::CreateObject(QLatin1String(clase));
        o.put(QStringLiteral("mdbmod"), RutaMdbMod);
        return o.call(QLatin1String(miembro), argumentos);
    } catch (const automation::Error& e) {
        if (e.number() == automation::ErrorNumber::CannotCreateObject
            || e.number() == automation::ErrorNumber::MemberNotFound)
            return Variant::null();
        throw;
    }
}

qint32 g_numDecla = 0;

} // namespace

namespace General {

void HabilitarTodosLosMenus()
{
    habilitarTodo(true);
}

void DeshabilitarTodosLosMenus()
{
    habilitarTodo(false);
}

namespace {

void deshabilitarMenus()
{
    VentanaPrincipal* ventana = VentanaPrincipal::actual();
    if (!ventana)
        return;
    for (QAction* a : elementosDeMenu(*ventana)) {
        const QString nombre = a->objectName();
        const bool ayuda = nombre.compare(QLatin1String("mnuAyuda"), Qt::CaseInsensitive) == 0
                           || nombre.compare(QLatin1String("mnuConInd"), Qt::CaseInsensitive) == 0
                           || nombre.compare(QLatin1String("mnuAcerca"), Qt::CaseInsensitive) == 0;
        if (!ayuda)
            habilitar(a, false);
    }
    const QList<QAction*> lista = botones(*ventana);
    for (int k = 0; k < lista.size() - 2; ++k)
        lista.at(k)->setEnabled(false);
}

} // namespace

} // namespace General

namespace MenusPorEstado {

qint32 NumDecla()
{
    return g_numDecla;
}

void InicializarContadores()
{
    try {
        automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
        o.put(QStringLiteral("mdbmod"), RutaMdbMod);
        g_numDecla = o.call(QStringLiteral("NumeroDeclarantes")).toLong();
    } catch (const automation::Error& e) {
        throw automation::Error(e.number(), e.source(),
                                QStringLiteral("cGeneral.InicializarContadores\n") + e.description());
    }
}

EstadoMenus LeerEstado()
{
    EstadoMenus estado;
    estado.NumDecla = g_numDecla;
    estado.ultimos = consultaOpcional("Tesmarn.cDeclarante", "ObtenerUltimosDeclarantes", {});
    if (estado.NumDecla >= 1) {
        const Variant declaraciones =
            consultaOpcional("Tesmarn.cDeclaraciones", "MaxEjerMon", {Variant(false), Variant(std::int16_t(0))});
        estado.hayDeclaraciones = !declaraciones.isNull() && !declaraciones.isEmpty();
    }
    return estado;
}

void Aplicar(VentanaPrincipal& ventana, const EstadoMenus& estado)
{
    General::HabilitarTodosLosMenus();
    for (const char* nombre : {"mnuD1", "mnuD2", "mnuD3", "mnuD4", "mnuSep3"}) {
        if (QAction* a = ventana.elemento(QLatin1String(nombre)))
            a->setVisible(false);
    }

    auto habilitar = [&](std::initializer_list<const char*> nombres, bool habilitado) {
        for (const char* nombre : nombres) {
            if (QAction* a = ventana.elemento(QLatin1String(nombre)))
                a->setEnabled(habilitado);
        }
    };
    const QList<QAction*> lista = botones(ventana);
    if (estado.NumDecla < 1) {
        for (int k = 0; k < lista.size(); ++k)
            lista.at(k)->setEnabled(k != 1 && k != 2);
        habilitar({"mnuAbrDec", "mnuEliDec", "mnuGraImpOfi", "mnuExpDec", "mnuTelPar", "mnuTelGes", "mnuImpDecArr"},
                  false);
    } else {
        for (QAction* b : lista)
            b->setEnabled(true);
        habilitar({"mnuAbrDec", "mnuEliDec", "mnuExpDec"}, true);
        habilitar({"mnuGraImpOfi", "mnuTelPar", "mnuTelGes", "mnuImpDecArr"}, estado.hayDeclaraciones);
    }

    // The recent declarants: only as many rows as the table holds, even when
    // the count says more (another copy of the program may have added some).
    // Result tables hold their rows from 1 (row 0 is empty).
    int filas = 0;
    if (estado.ultimos.isArray() && estado.ultimos.dimensions() == 2 && estado.ultimos.ubound(1) >= 2)
        filas = estado.ultimos.ubound(2);
    const int mostrados = std::min({estado.NumDecla, qint32(4), qint32(filas)});
    for (int k = 1; k <= mostrados; ++k) {
        QAction* a = ventana.elemento(QLatin1String(NombreComando(ComandoReciente(k))));
        const int fila = k;
        const QString clave = estado.ultimos.at(declarantes::ColumnaDeclarantes("coddec"), fila).toString();
        const QString nif = estado.ultimos.at(declarantes::ColumnaDeclarantes("dni_cifd"), fila).toString();
        const QString nombre = estado.ultimos.at(declarantes::ColumnaDeclarantes("nombred"), fila).toString();
        a->setProperty("Tag", clave);
        // A literal "&" in a name is no shortcut mark.
        a->setText(QString(nif + QStringLiteral(" - ") + nombre).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setVisible(true);
    }
    if (estado.NumDecla >= 1)
        ventana.elemento(QStringLiteral("mnuSep3"))->setVisible(true);
}

namespace {

void habilitarMenu()
{
    InicializarContadores();
    VentanaPrincipal* ventana = VentanaPrincipal::actual();
    const EstadoMenus estado = LeerEstado();
    if (ventana)
        Aplicar(*ventana, estado);
}

// Working screens reach the menus through the kit; this file installs how,
// as the program loads, so that every screen finds it whenever it opens.
const bool menusInstalados = [] {
    General::FijarMenus(&General::deshabilitarMenus, &habilitarMenu);
    return true;
}();

} // namespace

} // namespace MenusPorEstado

} // namespace ulmora
