// The lease screen opened on a declaration of 10,000 leases: the list comes
// from one request, is filled unsorted and sorted once. Then a sort by name,
// and a save that reloads the list.
#include "Almacen.h"
#include "Medidas.h"

#include "kit/Globales.h"
#include "kit/cGeneral.h"
#include "leases/frmArrendamientos_347.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cListaDeclaraciones.h"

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

constexpr int kArrendamientos = 10000;

Variant Arrendamiento(qint32 declaracion, int n)
{
    Variant r = Variant::array(0, 15);
    const Variant valores[] = {qint32(0), declaracion, qint32(48), QStringLiteral("0"),
                               QStringLiteral("%1Z").arg(n, 8, 10, QLatin1Char('0')),
                               QStringLiteral("ARRENDATARIO %1").arg((n * 7919) % kArrendamientos),
                               double(100 + n % 997), QStringLiteral("BILBAO"), QStringLiteral("REF%1").arg(n),
                               QStringLiteral("CL"), QStringLiteral("MAYOR"), qint32(n % 200), QString(),
                               QStringLiteral("2"), QStringLiteral("A"), qint32(48)};
    for (int i = 0; i < 16; ++i)
        r.at(i) = valores[i];
    return r;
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

    Variant declarante = RegistroDeclarante();
    declarante.at(2) = QStringLiteral("DECLARANTE");
    const qint32 coddec =
        Fachada("cDeclarante", RutaMdbMod).call(QStringLiteral("GuardarDeclarante"), {declarante}).toLong();
    const qint32 decl = Fachada("cDeclaraciones", RutaMdbMod)
                            .call(QStringLiteral("GuardarDeclaracion"), {qint32(2015), QStringLiteral("E"), coddec})
                            .toLong();

    QElapsedTimer t;
    t.start();
    for (int n = 0; n < kArrendamientos; ++n)
        Fachada("cArrendamiento", RutaMdbMod).call(QStringLiteral("GuardarArrendamiento"), {Arrendamiento(decl, n)});
    std::printf("store %d leases, one request each: %.0f ms\n", kArrendamientos, ms(t));

    auto& lista = cListaDeclaraciones::instancia();
    lista.CodDecla = decl;
    lista.Ejercicio = 2015;
    lista.Moneda = QStringLiteral("E");
    cGeneral::instancia().AbrirDeclaracion(lista.Ejercicio, lista.Moneda);

    for (int vuelta = 1; vuelta <= 3; ++vuelta) {
        t.restart();
        frmArrendamientos_347* p = frmArrendamientos_347::Mostrar();
        QCoreApplication::processEvents();
        const double abrir = ms(t);
        const int filas = p->lsvArrendamientos->itemCount();

        t.restart();
        QTest::mouseClick(p->lblNombreLista, Qt::LeftButton);
        const double ordenar = ms(t);

        p->cmdCrearArrendamiento_Click();
        auto& a = cArrendamiento::instancia();
        a.AsignarTexto(cArrendamiento::nifa, QStringLiteral("87654321X"));
        a.AsignarTexto(cArrendamiento::razon, QStringLiteral("NUEVO"));
        a.prova = 48;
        a.AsignarTexto(cArrendamiento::viaa, QStringLiteral("CL"));
        a.AsignarTexto(cArrendamiento::domicilioa, QStringLiteral("MAYOR"));
        a.AsignarTexto(cArrendamiento::municipioa, QStringLiteral("BILBAO"));
        a.setImporte(10);
        a.Modificado = true;
        p->HabilitarBotones();
        t.restart();
        p->cmdGuardar_Click();
        const double guardar = ms(t);

        std::printf("run %d: open the screen on %d leases %.0f ms (target < 1000), sort by name %.0f ms,"
                    " save and reload %.0f ms\n",
                    vuelta, filas, abrir, ordenar, guardar);
        p->close();
        QCoreApplication::processEvents();
    }
    return 0;
}
