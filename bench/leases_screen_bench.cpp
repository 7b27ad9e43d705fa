// The lease screen on declarations of 10,000 and 100,000 leases: how long it
// takes to show (list filled from one request, unsorted, sorted once), a sort
// by name, and two saves among them, one lease edited and one new, each the
// whole command as the screen runs it.
#include "Almacen.h"
#include "DeclaracionAbierta.h"
#include "Medidas.h"

#include "kit/Globales.h"
#include "kit/VentanaModal.h"
#include "leases/frmArrendamientos_347.h"
#include "state/cArrendamiento.h"
#include "state/ModoDeclaracion.h"
#include "state/cDeclaracion.h"

#include "platform/automation/CreateObject.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    RutaMdbMod = dir.path() + QStringLiteral("/347Mod.mdb");
    RutaMdbLec = dir.path() + QStringLiteral("/347Lec.mdb");
    if (!CopiarBases(RutaMdbMod, RutaMdbLec))
        return 1;
    // Windows that would wait for a user (a refusal's error list) are closed
    // at once: a bench never waits.
    General::FijarPresentadorModal([](QDialog&) {});

    Variant declarante = RegistroDeclarante();
    declarante.at(2) = QStringLiteral("DECLARANTE");
    const qint32 coddec =
        Fachada("cDeclarante", RutaMdbMod).call(QStringLiteral("GuardarDeclarante"), {declarante}).toLong();

    std::printf("%-10s %12s %14s %14s %14s %12s\n", "leases", "show (ms)", "sort by name", "save edited",
                "save new", "peak (MB)");
    int ejercicio = 2014;
    for (int n : {10000, 100000}) {
        const qint32 decl = NuevaDeclaracion(RutaMdbMod, coddec, ++ejercicio);
        Llenar(RutaMdbMod, decl, n);
        AbrirEnEuros(decl, ejercicio);

        QElapsedTimer t;
        t.start();
        frmArrendamientos_347* p = frmArrendamientos_347::Mostrar();
        QCoreApplication::processEvents();
        const double abrir = ms(t);
        const int filas = p->lsvArrendamientos->itemCount();

        t.restart();
        QTest::mouseClick(p->lblNombreLista, Qt::LeftButton);
        const double ordenar = ms(t);

        auto& a = cArrendamiento::instancia();
        p->cmdEditar_Click();
        Teclear(a, a.Texto(cArrendamiento::nifa), QStringLiteral("EDITADO"));
        p->HabilitarBotones();
        t.restart();
        p->cmdGuardar_Click();
        const double editado = ms(t);
        Comprobar("edited");

        p->cmdCrearArrendamiento_Click();
        Teclear(a, QStringLiteral("87654321X"), QStringLiteral("NUEVO"));
        p->HabilitarBotones();
        t.restart();
        p->cmdGuardar_Click();
        const double nuevo = ms(t);
        Comprobar("new");

        if (filas != n || p->lsvArrendamientos->itemCount() != n + 1)
            std::fprintf(stderr, "the list shows %d and then %d leases, not %d and %d\n", filas,
                         p->lsvArrendamientos->itemCount(), n, n + 1);
        std::printf("%-10d %12.1f %14.1f %14.1f %14.1f %12.1f\n", n, abrir, ordenar, editado, nuevo,
                    double(picoMemoriaKb()) / 1024.0);
        p->close();
        QCoreApplication::processEvents();
    }
    return 0;
}
