// The lease screen on declarations of 10,000 and 100,000 leases: how long it
// takes to show (list filled from one request, unsorted, sorted once), a sort
// by name, and each command of the list among them, as the screen runs it:
// Crear, Cancelar, saving an edited and a new lease, Eliminar; and what the
// process holds before the screen opens, while it is open and after it has
// closed, as the program leaves it. With the argument --millon the same runs
// on 1,000,000 leases too (it takes a few minutes). Run on a display with its
// accessibility bus (QT_QPA_PLATFORM=xcb), the accessibility bridge is on, as
// for a screen reader's user; the figures say whether it was.
#include "Almacen.h"
#include "DeclaracionAbierta.h"
#include "Medidas.h"

#include "kit/Globales.h"
#include "kit/VentanaModal.h"
#include "kit/frmMsgBox_347.h"
#include "leases/frmArrendamientos_347.h"
#include "state/cArrendamiento.h"
#include "state/ModoDeclaracion.h"
#include "state/cDeclaracion.h"

#include "platform/automation/CreateObject.h"
#include "platform/ui/ListView.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <vector>

using automation::Variant;
using namespace ulmora;

namespace {

// `n` leases in one statement: distinct valid NIFs, lessee and premises in
// Bizkaia, names in no particular order, so that the sort by name has work to do.
void Llenar(const QString& mdbmod, qint32 declaracion, int n)
{
    LlenarEnUnaSentencia(mdbmod, QStringLiteral(
        "INSERT INTO TArrendamientos (coddeclar, prova, provi, paiso, nifa, razon, importe, municipioa, refcat,"
        " viaa, domicilioa, numeroa, escaleraa, pisoa, puertaa) "
        "SELECT ?1, 48, 48, '0', printf('%08d', i) || substr('TRWAGMYFPDXBNJZSQVHLCKE', i % 23 + 1, 1),"
        " 'ARRENDATARIO ' || (i * 7919 % ?2), 100 + i % 997,"
        " 'BILBAO', 'REF' || i, 'CL', 'MAYOR', i % 200, '', '2', 'A' FROM n"),
                         declaracion, n);
}

// How long `accion` takes, with what it leaves for the event loop (the
// list's layout, painting).
template <typename F>
double Cronometrar(F accion)
{
    QElapsedTimer t;
    t.start();
    accion();
    QCoreApplication::processEvents();
    return ms(t);
}

// The lease in the middle of the list becomes current, as a click makes it.
void ElegirFilaDelMedio(frmArrendamientos_347* p)
{
    ui::ListView* lista = p->lsvArrendamientos;
    lista->selectItem(lista->item(lista->itemCount() / 2));
    QCoreApplication::processEvents();
}

// Says on stderr when a save was refused: its figure would be no save's.
void Comprobar(const char* cual)
{
    if (cDeclaracion::instancia().ModoDeclaracion == ModoArrendamientosConsulta)
        return;
    const Variant faltas = cArrendamiento::instancia().ErroresValidacion();
    std::fprintf(stderr, "the %s lease was not saved:", cual);
    for (int i = 0; faltas.isArray() && i <= faltas.ubound(2); ++i)
        std::fprintf(stderr, " %d/%d", int(faltas.at(0, i).toLong()), int(faltas.at(1, i).toLong()));
    std::fprintf(stderr, "\n");
    cDeclaracion::instancia().ModoDeclaracion = ModoArrendamientosConsulta;
}

// The lease shown, as the user would have typed it.
void Teclear(cArrendamiento& a, QString nif, const QString& nombre)
{
    a.AsignarTexto(cArrendamiento::nifa, nif);
    a.AsignarTexto(cArrendamiento::razon, nombre);
    a.prova = 48;
    a.provi = 48;
    a.AsignarTexto(cArrendamiento::viaa, QStringLiteral("CL"));
    a.AsignarTexto(cArrendamiento::domicilioa, QStringLiteral("MAYOR"));
    a.AsignarTexto(cArrendamiento::municipioa, QStringLiteral("BILBAO"));
    a.setImporte(10);
    a.Modificado = true;
}

struct Fila
{
    int arrendamientos = 0;
    double mostrar = 0, ordenar = 0, crear = 0, cancelar = 0, editado = 0, nuevo = 0, eliminar = 0, pico = 0;
    double abierta = 0; // resident with the screen open
    MemoriaRetenida antes, despues;
};

Fila Medir(qint32 coddec, int ejercicio, int n)
{
    Fila f;
    f.arrendamientos = n;
    const qint32 decl = NuevaDeclaracion(RutaMdbMod, coddec, ejercicio);
    Llenar(RutaMdbMod, decl, n);
    AbrirEnEuros(decl, ejercicio);
    f.antes = memoriaRetenida();

    frmArrendamientos_347* p = nullptr;
    f.mostrar = Cronometrar([&] { p = frmArrendamientos_347::Mostrar(); });
    const int filas = p->lsvArrendamientos->itemCount();
    f.ordenar = Cronometrar([&] { QTest::mouseClick(p->lblNombreLista, Qt::LeftButton); });

    // A new lease begun and dropped.
    f.crear = Cronometrar([&] { p->cmdCrearArrendamiento_Click(); });
    f.cancelar = Cronometrar([&] { p->cmdCancelar_Click(); });

    auto& a = cArrendamiento::instancia();
    ElegirFilaDelMedio(p);
    p->cmdEditar_Click();
    Teclear(a, a.Texto(cArrendamiento::nifa), QStringLiteral("EDITADO"));
    p->HabilitarBotones();
    f.editado = Cronometrar([&] { p->cmdGuardar_Click(); });
    Comprobar("edited");

    p->cmdCrearArrendamiento_Click();
    Teclear(a, QStringLiteral("87654321X"), QStringLiteral("NUEVO"));
    p->HabilitarBotones();
    f.nuevo = Cronometrar([&] { p->cmdGuardar_Click(); });
    Comprobar("new");
    const int tras = p->lsvArrendamientos->itemCount();

    // A lease from the middle deleted (the question answered Aceptar).
    ElegirFilaDelMedio(p);
    f.eliminar = Cronometrar([&] { p->cmdEliminar_Click(); });

    if (filas != n || tras != n + 1 || p->lsvArrendamientos->itemCount() != n)
        std::fprintf(stderr, "the list shows %d, %d and then %d leases, not %d, %d and %d\n", filas, tras,
                     p->lsvArrendamientos->itemCount(), n, n + 1, n);
    f.pico = double(picoMemoriaKb()) / 1024.0;
    f.abierta = residenteMb();
    p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    f.despues = memoriaRetenida();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanos{10000, 100000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--millon") == 0)
            tamanos.push_back(1000000);
    }
    QTemporaryDir dir;
    RutaMdbMod = dir.path() + QStringLiteral("/347Mod.mdb");
    RutaMdbLec = dir.path() + QStringLiteral("/347Lec.mdb");
    if (!CopiarBases(RutaMdbMod, RutaMdbLec))
        return 1;
    // Windows that would wait for a user (a refusal's error list) are closed
    // at once: a bench never waits. The question before a deletion is
    // answered Aceptar.
    General::FijarPresentadorModal([](QDialog& ventana) {
        if (auto* caja = qobject_cast<frmMsgBox_347*>(&ventana))
            caja->cmdAceptar->click();
    });

    Variant declarante = RegistroDeclarante();
    declarante.at(2) = QStringLiteral("DECLARANTE");
    const qint32 coddec =
        Fachada("cDeclarante", RutaMdbMod).call(QStringLiteral("GuardarDeclarante"), {declarante}).toLong();

    std::vector<Fila> filas;
    int ejercicio = 2014;
    for (int n : tamanos)
        filas.push_back(Medir(coddec, ++ejercicio, n));

    std::printf("%-9s %10s %13s %9s %9s %11s %11s %10s %10s\n", "leases", "show (ms)", "sort by name", "crear",
                "cancelar", "save edited", "save new", "eliminar", "peak (MB)");
    for (const Fila& f : filas)
        std::printf("%-9d %10.1f %13.1f %9.1f %9.1f %11.1f %11.1f %10.1f %10.1f\n", f.arrendamientos, f.mostrar,
                    f.ordenar, f.crear, f.cancelar, f.editado, f.nuevo, f.eliminar, f.pico);
    std::printf("\nmemory (MB) before the screen, with it open and after it closed, as the program leaves it;\n"
                "accessibility %s; \"trimmed\": were the allocator's free pages handed back\n",
                QAccessible::isActive() ? "on" : "off");
    std::printf("%-9s %12s %12s %16s %14s %15s %15s %16s\n", "leases", "heap before", "heap after",
                "resident before", "resident open", "resident after", "after - before", "trimmed after");
    for (const Fila& f : filas)
        std::printf("%-9d %12.1f %12.1f %16.1f %14.1f %15.1f %15.1f %16.1f\n", f.arrendamientos, f.antes.enUso,
                    f.despues.enUso, f.antes.residente, f.abierta, f.despues.residente,
                    f.despues.residente - f.antes.residente, f.despues.residenteRecortada);
    return 0;
}
