// The declared-party screen on large declarations: how long it takes to show
// with 10,000 and 100,000 parties (list filled from one query), and how long
// saving one party takes among them (the record's validation and save, and the
// whole save command with the list filled again).
#include "Almacen.h"
#include "DeclaracionAbierta.h"
#include "Medidas.h"

#include "kit/Globales.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "parties/frmDeclarados_347.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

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
    // Windows that would wait for a user are closed at once.
    General::FijarPresentadorModal([](QDialog&) {});

    const Variant declarante = RegistroDeclarante();
    const qint32 coddec =
        Fachada("cDeclarante", RutaMdbMod).call(QStringLiteral("GuardarDeclarante"), {declarante}).toLong();
    cDeclarante::instancia().NIF = QStringLiteral("12345678Z");
    cGeneral::instancia().ObtenerDescripciones();

    std::printf("%-10s %12s %14s %14s %12s\n", "parties", "show (ms)", "validate+save", "save command", "peak (MB)");
    int ejercicio = 2014;
    for (int n : {10000, 100000}) {
        const qint32 declaracion = NuevaDeclaracion(RutaMdbMod, coddec, ++ejercicio);
        Llenar(RutaMdbMod, declaracion, n);
        AbrirEnEuros(declaracion, ejercicio);
        cDeclarado::instancia().coddeclar = declaracion;

        QElapsedTimer t;
        t.start();
        auto* pantalla = new frmDeclarados_347;
        pantalla->show();
        QCoreApplication::processEvents();
        const double mostrar = ms(t);

        // One party edited and saved: the record's own request, then the
        // whole command as the screen runs it.
        pantalla->cmdEditar_Click();
        cDeclarado& d = cDeclarado::instancia();
        d.setTexto(cDeclarado::Texto::razon, QStringLiteral("EDITED"));
        t.restart();
        const bool valido = d.ValidarDeclarado();
        const qint32 clave = d.GuardarDeclarado();
        const double guardar = ms(t);
        d.setTexto(cDeclarado::Texto::razon, QStringLiteral("EDITED AGAIN"));
        d.Modificado = true;
        t.restart();
        pantalla->cmdGuardar_Click();
        const double orden = ms(t);
        if (!valido || clave != d.codope)
            std::fprintf(stderr, "the edited party did not save as expected (%d, %d, %d)\n", int(valido), clave, d.codope);
        std::printf("%-10d %12.1f %14.2f %14.1f %12.1f\n", n, mostrar, guardar, orden, double(picoMemoriaKb()) / 1024.0);
        pantalla->close();
        QCoreApplication::processEvents();
    }
    return 0;
}
