#include "shell/Arranque.h"

#include "kit/Automatizacion.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/cGeneral.h"
#include "shell/ActualizacionOnline.h"
#include "shell/MDI347.h"
#include "shell/cActOnline.h"
#include "shell/frmInicio_347.h"

#include "platform/automation/CreateObject.h"
#include "platform/system/NamedMutex.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace ulmora {

namespace General {

using automation::Error;

namespace {

const QString kNombreMarcador = QStringLiteral("cliente");

QString sinSeparadorFinal(QString carpeta)
{
    while (carpeta.size() > 1 && carpeta.endsWith(QLatin1Char('/')))
        carpeta.chop(1);
    return carpeta;
}

bool crearCarpeta(const QString& carpeta)
{
    return QFileInfo(carpeta).isDir() || QDir().mkpath(carpeta);
}

Error conEtiquetaDelante(const Error& e, const QString& etiqueta)
{
    return Error(e.number(), e.source(), etiqueta + e.description() + QLatin1Char('\n'));
}

} // namespace

QString CarpetaTablas(const QString& carpetaPrograma)
{
    const QString programa = sinSeparadorFinal(QDir::fromNativeSeparators(carpetaPrograma));
    const QStringList partes = programa.split(QLatin1Char('/'));
    // Only a folder whose name begins with "cliente": a longer name that
    // merely holds the word is no client folder.
    for (int i = 1; i < partes.size(); ++i) {
        if (partes.at(i).startsWith(kNombreMarcador, Qt::CaseInsensitive))
            return QStringList(partes.mid(0, i)).join(QLatin1Char('/')) + QStringLiteral("/Tablas/");
    }
    return programa + QStringLiteral("/Tablas/");
}

QString CarpetaTelematica(const QString& carpetaPersonal, const QString& carpetaPrograma)
{
    const QString enPersonal = sinSeparadorFinal(carpetaPersonal) + QStringLiteral("/telematica");
    if (!carpetaPersonal.isEmpty() && crearCarpeta(enPersonal))
        return enPersonal;
    const QString enPrograma = sinSeparadorFinal(carpetaPrograma) + QStringLiteral("/telematica");
    crearCarpeta(enPrograma);
    return enPrograma;
}

Carpetas CalcularCarpetas(const QString& carpetaPrograma, const QString& carpetaPersonal)
{
    Carpetas c;
    c.telematica = CarpetaTelematica(carpetaPersonal, carpetaPrograma);
    c.tablas = CarpetaTablas(carpetaPrograma);
    c.mdbMod = c.tablas + QStringLiteral("347Mod.mdb");
    c.mdbLec = c.tablas + QStringLiteral("347Lec.mdb");
    return c;
}

QString IdiomaDeMarcador(const QString& carpetaPrograma)
{
    static const struct
    {
        const char* archivo;
        const char* idioma;
    } marcadores[] = {{"esp.txt", "C"}, {"eus.txt", "E"}};
    const QDir carpeta(carpetaPrograma);
    for (const auto& m : marcadores) {
        const QString ruta = carpeta.filePath(QLatin1String(m.archivo));
        if (!QFileInfo::exists(ruta))
            continue;
        if (!QFile::remove(ruta))
            throw Error(75, QStringLiteral("ulmora"),
                        QStringLiteral("Error de acceso a ruta/archivo: ") + QDir::toNativeSeparators(ruta));
        return QLatin1String(m.idioma);
    }
    return QString();
}

void InicializarTodo()
{
    try {
        const Carpetas c = CalcularCarpetas(automation::programFolder(), QDir::homePath());
        RutaTelematica = c.telematica;
        RutaTablas = c.tablas;
        RutaMdbMod = c.mdbMod;
        RutaMdbLec = c.mdbLec;
    } catch (const Error& e) {
        throw conEtiquetaDelante(e, QStringLiteral("General.InicializarTodo"));
    }
}

void CargarPreferencias()
{
    cActOnline::instancia().ObtenerURLAct();
    Idioma::LeerIdioma(automation::programFolder());
    cActOnline::instancia().LeerActOnline();
    cGeneral::instancia().ObtenerDescripciones();
}

bool Traspaso()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor
    {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    try {
        automation::Object traspaso;
        try {
            traspaso = automation::CreateObject(QStringLiteral("Tesmarn.cTraspaso"));
        } catch (const Error& e) {
            if (e.number() == automation::ErrorNumber::CannotCreateObject)
                return false;
            throw;
        }
        traspaso.put(QStringLiteral("mdbmod"), RutaMdbMod);
        traspaso.put(QStringLiteral("mdbPath"), RutaTablas);
        return traspaso.call(QStringLiteral("Traspaso")).toBool();
    } catch (const Error& e) {
        throw conEtiquetaDelante(e, QStringLiteral("Ulmora.Traspaso"));
    }
}

int Main()
{
    try {
        // Held until the program ends; a second copy runs all the same.
        static sys::NamedMutex marca(QStringLiteral("Ulmora"));
        InstalarGanchosBiblioteca();
        ObtenerVersionPrograma();
        InicializarTodo();
        CargarPreferencias();
        if (Traspaso())
            return 0;
        {
            frmInicio_347 inicio;
            inicio.Cargar();
        }
        auto* principal = new MDI347;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        principal->show();
    } catch (const Error& e) {
        const Error fin = conEtiquetaDelante(e, QStringLiteral("General.Main"));
        QMessageBox::critical(nullptr, QStringLiteral("ulmora"),
                              QStringLiteral("Error %1 en tiempo de ejecución:\n\n%2").arg(fin.number()).arg(fin.description()));
        return 1;
    }
    return QApplication::exec();
}

} // namespace General

namespace Idioma {

void LeerIdioma(const QString& carpetaPrograma)
{
    QString idi = General::IdiomaDeMarcador(carpetaPrograma);
    if (idi.isEmpty())
        idi = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Mod)
                  .call(QStringLiteral("ObtenerIdioma"))
                  .toString();
    cGeneral::instancia().setIDI(idi);
}

} // namespace Idioma

} // namespace ulmora
