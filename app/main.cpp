#include "shell/Arranque.h"
#include "shell/AsistenciaEnLinea.h"
#include "shell/Escritorio.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ulmora"));
    QApplication::setOrganizationName(QStringLiteral("Ulmora"));
    ulmora::AsistenciaEnLinea::Instalar();
    ulmora::General::InstalarConvencionesEscritorio(aplicacion);
    return ulmora::General::Main();
}
