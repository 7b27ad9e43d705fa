/*
 * Gives the outside component two callbacks, one that opens the assistance page in the browser and
 * one that shows a window describing the service. Instalar hands them over as plain function
 * pointers, so it has to run before the component can call either. The address is looked up at
 * each opening, not at installation, so a changed setting applies without installing again.
 */
#include "shell/AsistenciaEnLinea.h"

#include "platform/drellwick/cMiscelaneos.h"
#include "platform/system/OpenWithProgram.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <QWidget>

namespace ulmora {

namespace AsistenciaEnLinea {

namespace {

// Returned without the checks a configured address goes through, so it must itself stay a
// well-formed https address.
const char* const kDireccionPorDefecto = "https://www.ulmora.eus/347/asistencia";

void acceso(int)
{
    sys::openWithProgram(Direccion());
}

// Only 10000 selects Basque; any other value gives Spanish. A zero parent, or an id that
// QWidget::find does not know, leaves the dialog without a parent.
void informacion(int idioma, qintptr parent)
{
    const bool euskera = idioma == 10000;
    auto* ventana = new QDialog(parent ? QWidget::find(WId(parent)) : nullptr);
    ventana->setObjectName(QStringLiteral("frmDescripAsisOnline"));
    // show() returns at once and no pointer to the dialog is kept, so closing it is what frees it,
    // along with its child widgets and layout.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowTitle(euskera ? QStringLiteral("Zerbitzuaren deskribapena")
                                    : QStringLiteral("Descripción del servicio"));
    auto* texto = new QLabel(ventana);
    texto->setObjectName(QStringLiteral("lblDescripcion"));
    texto->setWordWrap(true);
    texto->setText(
        euskera ? QStringLiteral(
                      "Online laguntza-zerbitzuak programaren erabilerari buruzko zalantzak argitzen ditu: "
                      "aitortzaileen, aurkezlearen eta aitorpenen datuak sartzea, fitxategiak inportatzea eta "
                      "esportatzea, inprimatzea eta aitorpena telematikoki aurkeztea.\n\n"
                      "\"Online laguntza\" aukeratzean, zerbitzuaren orria nabigatzailean irekiko da. Internet "
                      "konexioa behar da. Programak ez du zure daturik bidaltzen.")
                : QStringLiteral(
                      "El servicio de asistencia on-line resuelve las dudas sobre el uso del programa: la "
                      "introducción de los datos de declarantes, presentador y declaraciones, la importación y "
                      "exportación de ficheros, la impresión y la presentación telemática de la declaración.\n\n"
                      "Al elegir \"Asistencia on-line\" se abre la página del servicio en el navegador. Es "
                      "necesaria una conexión a Internet. El programa no envía ninguno de sus datos."));
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok, ventana);
    botones->button(QDialogButtonBox::Ok)->setText(euskera ? QStringLiteral("Ados") : QStringLiteral("Aceptar"));
    QObject::connect(botones, &QDialogButtonBox::accepted, ventana, &QDialog::accept);
    auto* disposicion = new QVBoxLayout(ventana);
    disposicion->addWidget(texto);
    disposicion->addWidget(botones);
    // Sized before showing, because the Show event filter in Escritorio.cpp, once installed,
    // centres the dialog by its current frame.
    ventana->resize(440, 220);
    ventana->show();
}

} // namespace

QUrl Direccion()
{
    const QSettings ajustes(QStringLiteral("Ulmora"), QStringLiteral("ulmora"));
    const QUrl configurada(ajustes.value(QStringLiteral("AsistenciaOnline/URL")).toString(), QUrl::StrictMode);
    // An address from outside the program is used only when it is https.
    if (configurada.isValid() && configurada.scheme() == QLatin1String("https") && !configurada.host().isEmpty())
        return configurada;
    return QUrl(QLatin1String(kDireccionPorDefecto));
}

void Instalar()
{
    drellwick::cMiscelaneos::AsistenciaEnLinea asistencia;
    asistencia.acceso = &acceso;
    asistencia.informacion = &informacion;
    drellwick::cMiscelaneos::instalarAsistencia(asistencia);
}

} // namespace AsistenciaEnLinea

} // namespace ulmora
