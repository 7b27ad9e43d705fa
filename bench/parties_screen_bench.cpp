// The declared-party screen on large declarations: how long it takes to show
// with 10,000 and 100,000 parties (list filled from one query), how long
// each command of the list takes among them (Crear, Cancelar, saving an
// edited and a new party as the screen runs it, Eliminar; the record's own
// validation and save beside them), and what the process holds before the
// screen opens, while it is open and after it has closed, as the program
// leaves it. With the argument --millon the same runs on 1,000,000 parties
// too (it takes a few minutes). Run on a display with its accessibility bus
// (QT_QPA_PLATFORM=xcb), the accessibility bridge is on, as for a screen
// reader's user; the figures say whether it was.
#include "Almacen.h"
#include "DeclaracionAbierta.h"
#include "Medidas.h"

#include "kit/Globales.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmMsgBox_347.h"
#include "parties/frmDeclarados_347.h"
#include "state/ModoDeclaracion.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Database.h"
#include "platform/ui/ListView.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace ulmora;
using automation::Variant;

namespace {

// `n` parties in one statement: resident, key A to E, distinct valid NIFs.
void Llenar(const QString& mdbmod, qint32 declaracion, int n)
{
    LlenarEnUnaSentencia(mdbmod, QStringLiteral(
        "INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, impmet, impinm,"
        " claverep, opeseg, opearr, impopeT1, impopeT2, impopeT3, impopeT4, impmobT1, impmobT2, impmobT3, impmobT4,"
        " ejerimpmet, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, impanudevopecaj) "
        "SELECT ?1, 48, ' ', printf('%08d', i) || substr('TRWAGMYFPDXBNJZSQVHLCKE', i % 23 + 1, 1), 'PARTY ' || i, char(65 + i % 5), 100 + i % 997, 0, 0,"
        " ' ', ' ', ' ', 100 + i % 997, 0, 0, 0, 0, 0, 0, 0, 0, ' ', ' ', ' ', ' ', ' ', 0 FROM n"),
                         declaracion, n);
}

// The party in the middle of the list becomes current, as a click makes it.
void ElegirFilaDelMedio(frmDeclarados_347* pantalla)
{
    ui::ListView* lista = pantalla->lsvDeclarados;
    lista->selectItem(lista->item(lista->itemCount() / 2));
    QCoreApplication::processEvents();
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

// Says on stderr when a save was refused: its figure would be no save's.
void Comprobar(const char* cual)
{
    if (cDeclaracion::instancia().ModoDeclaracion == ModoDeclaradosConsulta)
        return;
    std::fprintf(stderr, "the %s party was not saved\n", cual);
    cDeclaracion::instancia().ModoDeclaracion = ModoDeclaradosConsulta;
}

struct Fila
{
    int partes = 0;
    double mostrar = 0, crear = 0, cancelar = 0, guardar = 0, editado = 0, nuevo = 0, eliminar = 0, pico = 0;
    double abierta = 0; // resident with the screen open
    MemoriaRetenida antes, despues;
};

Fila Medir(qint32 coddec, int ejercicio, int n)
{
    Fila f;
    f.partes = n;
    const qint32 declaracion = NuevaDeclaracion(RutaMdbMod, coddec, ejercicio);
    Llenar(RutaMdbMod, declaracion, n);
    AbrirEnEuros(declaracion, ejercicio);
    cDeclarado& d = cDeclarado::instancia();
    d.coddeclar = declaracion;
    f.antes = memoriaRetenida();

    frmDeclarados_347* pantalla = nullptr;
    f.mostrar = Cronometrar([&] {
        pantalla = new frmDeclarados_347;
        pantalla->show();
    });

    // A new party begun and dropped.
    f.crear = Cronometrar([&] { pantalla->cmdCrearDeclarado_Click(); });
    f.cancelar = Cronometrar([&] { pantalla->cmdCancelar_Click(); });

    // A party from the middle edited and saved: the record's own request,
    // then the whole command as the screen runs it.
    ElegirFilaDelMedio(pantalla);
    pantalla->cmdEditar_Click();
    d.setTexto(cDeclarado::Texto::razon, QStringLiteral("EDITED"));
    QElapsedTimer t;
    t.start();
    const bool valido = d.ValidarDeclarado();
    const qint32 clave = d.GuardarDeclarado();
    f.guardar = ms(t);
    if (!valido || clave != d.codope)
        std::fprintf(stderr, "the edited party did not save as expected (%d, %d, %d)\n", int(valido), clave, d.codope);
    d.setTexto(cDeclarado::Texto::razon, QStringLiteral("EDITED AGAIN"));
    d.Modificado = true;
    f.editado = Cronometrar([&] { pantalla->cmdGuardar_Click(); });
    Comprobar("edited");

    // A new party saved.
    pantalla->cmdCrearDeclarado_Click();
    d.setTexto(cDeclarado::Texto::nifo, QStringLiteral("87654321X"));
    d.setTexto(cDeclarado::Texto::razon, QStringLiteral("NEW"));
    d.setTexto(cDeclarado::Texto::claveopo, QStringLiteral("A"));
    d.setProvo(48);
    d.setImporte(cDeclarado::Importe::importe, 100.0);
    d.setImporte(cDeclarado::Importe::impopeT1, 100.0);
    d.Modificado = true;
    f.nuevo = Cronometrar([&] { pantalla->cmdGuardar_Click(); });
    Comprobar("new");

    // A party from the middle deleted (the question answered Aceptar).
    ElegirFilaDelMedio(pantalla);
    f.eliminar = Cronometrar([&] { pantalla->cmdEliminar_Click(); });

    if (pantalla->lsvDeclarados->itemCount() != n || pantalla->txtDeclarados->text() != QString::number(n))
        std::fprintf(stderr, "the list shows %d parties (header %s), not %d\n", pantalla->lsvDeclarados->itemCount(),
                     qPrintable(pantalla->txtDeclarados->text()), n);
    f.pico = double(picoMemoriaKb()) / 1024.0;
    f.abierta = residenteMb();
    pantalla->close();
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
    // Windows that would wait for a user are closed at once; the question
    // before a deletion is answered Aceptar.
    General::FijarPresentadorModal([](QDialog& ventana) {
        if (auto* caja = qobject_cast<frmMsgBox_347*>(&ventana))
            caja->cmdAceptar->click();
    });

    const Variant declarante = RegistroDeclarante();
    const qint32 coddec =
        Fachada("cDeclarante", RutaMdbMod).call(QStringLiteral("GuardarDeclarante"), {declarante}).toLong();
    cDeclarante::instancia().NIF = QStringLiteral("12345678Z");
    cGeneral::instancia().ObtenerDescripciones();

    std::vector<Fila> filas;
    int ejercicio = 2014;
    for (int n : tamanos)
        filas.push_back(Medir(coddec, ++ejercicio, n));

    std::printf("%-9s %10s %9s %9s %11s %11s %10s %9s %10s\n", "parties", "show (ms)", "crear", "cancelar",
                "save edited", "save new", "eliminar", "val+save", "peak (MB)");
    for (const Fila& f : filas)
        std::printf("%-9d %10.1f %9.1f %9.1f %11.1f %11.1f %10.1f %9.2f %10.1f\n", f.partes, f.mostrar, f.crear,
                    f.cancelar, f.editado, f.nuevo, f.eliminar, f.guardar, f.pico);
    std::printf("\nmemory (MB) before the screen, with it open and after it closed, as the program leaves it;\n"
                "accessibility %s; \"trimmed\": were the allocator's free pages handed back\n",
                QAccessible::isActive() ? "on" : "off");
    std::printf("%-9s %12s %12s %16s %14s %15s %15s %16s\n", "parties", "heap before", "heap after",
                "resident before", "resident open", "resident after", "after - before", "trimmed after");
    for (const Fila& f : filas)
        std::printf("%-9d %12.1f %12.1f %16.1f %14.1f %15.1f %15.1f %16.1f\n", f.partes, f.antes.enUso,
                    f.despues.enUso, f.antes.residente, f.abierta, f.despues.residente,
                    f.despues.residente - f.antes.residente, f.despues.residenteRecortada);
    return 0;
}
