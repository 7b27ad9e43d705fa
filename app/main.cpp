// ulmora: opens the databases through the library and shows the stored
// language. The full shell replaces this window.
#include "platform/automation/CreateObject.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString tablas = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tablas"));
    QString text;
    try {
        automation::Object general = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
        general.put(QStringLiteral("mdbmod"), tablas + QStringLiteral("/347Mod.mdb"));
        general.put(QStringLiteral("mdblec"), tablas + QStringLiteral("/347Lec.mdb"));
        const QString idioma = general.call(QStringLiteral("ObtenerIdioma")).toString();
        text = idioma == QLatin1String("E") ? QStringLiteral("Hizkuntza: euskara") : QStringLiteral("Idioma: castellano");
    } catch (const automation::Error& e) {
        text = e.description();
    }
    QLabel window(text);
    window.setWindowTitle(QStringLiteral("ulmora"));
    window.setMinimumSize(320, 80);
    window.setAlignment(Qt::AlignCenter);
    window.show();
    return app.exec();
}
