/*
 * Starts the program: sets up the application, prepares the data, runs the start screen's load,
 * then opens the main window and enters the event loop. A failed preparation ends the run with the
 * code left in salida, and an automation::Error while the windows are set up is reported and ends
 * it with 1.
 */
#include "kit/Globales.h"
#include "shell/Arranque.h"
#include "shell/AsistenciaEnLinea.h"
#include "shell/Escritorio.h"
#include "shell/MDI347.h"
#include "shell/frmInicio_347.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/CreateObject.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    using namespace ulmora;
    QApplication aplicacion(argc, argv);
    // Both names must be set before PrepararDatos, because Qt builds the AppDataLocation path from
    // them.
    QApplication::setApplicationName(QStringLiteral("ulmora"));
    QApplication::setOrganizationName(QStringLiteral("Ulmora"));
    AsistenciaEnLinea::Instalar();
    General::InstalarConvencionesEscritorio(aplicacion);

    int salida = 0;
    if (!General::PrepararDatos(automation::programFolder(), QDir::homePath(),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), salida))
        return salida;
    try {
        {
            // The inner block destroys this screen before the main window is created.
            frmInicio_347 inicio;
            inicio.Cargar();
        }
        // On the heap because WA_DeleteOnClose deletes it; a local object would be destroyed
        // twice.
        auto* principal = new MDI347;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        principal->show();
    } catch (const automation::Error& e) {
        General::InformarFallo(e, OffsetIdioma);
        return 1;
    }
    return QApplication::exec();
}
