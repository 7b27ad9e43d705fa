#include "shell/Arranque.h"
#include "shell/AsistenciaEnLinea.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ulmora"));
    QApplication::setOrganizationName(QStringLiteral("Ulmora"));
    ulmora::AsistenciaEnLinea::Instalar();
    return ulmora::General::Main();
}
