#include "platform/drellwick/gui/cSaveAsRestore.h"

#include "platform/automation/ClassRegistry.h"
#include "platform/automation/CreateObject.h"
#include "platform/dao/DatabaseCopy.h"
#include "platform/dao/UseMark.h"
#include "platform/drellwick/gui/SafeDatabaseCopy.h"
#include "platform/system/SystemReason.h"
#include "platform/ui/BusyCursor.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <iterator>

#include <sys/stat.h>

namespace drellwick {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cSaveAsRestore, "Drellwick.cSaveAsRestore");

namespace {

enum Mensaje {
    TituloCopia,
    TituloRestaurar,
    CopiaHecha,
    CopiaFallida,
    TituloCopiaFallida,
    OrigenFalta,
    MismoArchivo,
    NoValido,
    RestauracionFallida,
    RestauracionHecha,
    PreguntaRestaurar,
    AvisoPerdida,
    TituloPreguntaRestaurar,
    Sobrescribir,
    TituloSobrescribir,
    BotonAceptar,
    BotonCancelar,
    OtraCopiaAbierta,
    MotivoEspacio,
    MotivoPermiso,
    MotivoSoloLectura,
    MotivoOtro,
    MotivoNoExiste,
    MotivoNombreLargo,
    MotivoCarpeta,
    MotivoNombreNoValido,
    MotivoNoSeLee,
    ArchivoPropio,
    CompaneroImpide,
    AMedioEscribir,
    CantidadMensajes,
};

struct Texto
{
    int id; // the program's string id (Spanish), 0 when it has none
    const char* castellano;
    const char* euskera;
};

// The component's texts: the program's own where it has them, else ours, in
// the language the program passes (0 Spanish, 10000 Basque).
const Texto kTextos[] = {
    {347, "Crear copia de seguridad", "Segurtasun kopia sortu"},
    {348, "Restaurar copia de seguridad", "Segurtasun kopia leheneratu"},
    {0, "La copia de seguridad se ha creado en:\n%1", "Segurtasun kopia hemen sortu da:\n%1"},
    {329, "Se ha producido un error en la realización de la copia de seguridad",
     "Akatsa gertatu da segurtasun kopia egitean"},
    {330, "Copia de seguridad fallida", "Segurtasun kopiak huts egin du"},
    {0, "No se encuentra el archivo de datos:\n%1", "Ez da datu-fitxategia aurkitu:\n%1"},
    {0, "El archivo elegido es el propio archivo de datos.", "Aukeratutako fitxategia datu-fitxategia bera da."},
    {0, "El archivo elegido no es una copia de seguridad válida de este programa.\nNo se ha modificado nada.",
     "Aukeratutako fitxategia ez da programa honen segurtasun kopia baliozkoa.\nEz da ezer aldatu."},
    {0, "No se ha podido restaurar la copia de seguridad. Los datos no se han modificado.",
     "Ezin izan da segurtasun kopia leheneratu. Datuak ez dira aldatu."},
    {0, "La copia de seguridad se ha restaurado.", "Segurtasun kopia leheneratu da."},
    {0, "Copia elegida:\n%1\nFecha de la copia: %2\n\nLos datos actuales se sustituirán por los de esta copia.",
     "Aukeratutako kopia:\n%1\nKopiaren data: %2\n\nOraingo datuak kopia honetakoekin ordeztuko dira."},
    {331,
     "¿Desea continuar con la restauración de la base de datos?. Si continua perderá todos los datos guardados con "
     "posterioridad a la última copia de seguridad creada?",
     "Datu basearen leheneratzearekin jarraitu nahi duzu? Jarraituz gero, sortutako azken segurtasun kopiaren "
     "ondoren gordetako datu guztiak galduko dituzu."},
    {332, "Restaurar base de datos", "Datu basea leheneratu"},
    {328, "Existe ya copia/s de seguridad, si continua borrará dicha/s copia/s creando una nueva",
     "Segurtasun kopia(k) badago lehendik; jarraituz gero, kopia hori(ek) ezabatu eta berri bat sortuko da"},
    {337, "Copia de Seguridad", "Segurtasun kopia"},
    {105, "Aceptar", "Ados"},
    {111, "Cancelar", "Utzi"},
    {0,
     "El programa está abierto con estos datos en otra ventana. Ciérrela antes de restaurar la copia de "
     "seguridad.\nNo se ha modificado nada.",
     "Programa beste leiho batean irekita dago datu hauekin. Itxi ezazu segurtasun kopia leheneratu "
     "aurretik.\nEz da ezer aldatu."},
    {424, "No queda espacio libre en el disco.", "Ez dago leku librerik diskoan."},
    {425, "No tiene permiso sobre el archivo o la carpeta.", "Ez duzu baimenik fitxategiaren edo karpetaren gainean."},
    {426, "El disco o la carpeta es de solo lectura.", "Diskoa edo karpeta irakurtzeko soilik da."},
    {427, "Error del sistema: %1", "Sistemaren errorea: %1"},
    {533, "El fichero o la carpeta no existe.", "Fitxategia edo karpeta ez da existitzen."},
    {430, "El nombre del archivo es demasiado largo.", "Fitxategiaren izena luzeegia da."},
    {431, "Con ese nombre hay una carpeta, no un archivo.", "Izen horrekin karpeta bat dago, ez fitxategi bat."},
    {432, "El disco o la carpeta no admite ese nombre de archivo.",
     "Diskoak edo karpetak ez du fitxategi-izen hori onartzen."},
    {433,
     "El archivo escrito no se lee como se ha escrito: otro programa lo tiene abierto o ha dejado archivos suyos "
     "junto a él.",
     "Idatzitako fitxategia ez da idatzi bezala irakurtzen: beste programa batek irekita du, edo bere fitxategiak "
     "utzi ditu haren ondoan."},
    {760, "El archivo elegido es uno de los archivos propios del programa. Elija otro nombre para la copia.",
     "Aukeratutako fitxategia programaren fitxategietako bat da. Aukeratu beste izen bat kopiarentzat."},
    {761, "Lo impide lo que hay junto a él con este nombre:\n%1", "Haren ondoan izen hau duenak eragozten du:\n%1"},
    {762,
     "Otro programa ha dejado a medio escribir el archivo elegido: no se puede restaurar desde él.\nNo se ha "
     "modificado nada.",
     "Beste programa batek erdi idatzita utzi du aukeratutako fitxategia: ezin da hartatik leheneratu.\nEz da ezer "
     "aldatu."},
};
static_assert(std::size(kTextos) == CantidadMensajes);

cSaveAsRestore::Textos& textosPrograma()
{
    static cSaveAsRestore::Textos t;
    return t;
}

cSaveAsRestore::Registro& registro()
{
    static cSaveAsRestore::Registro r;
    return r;
}

QString textoFijo(int mensaje, qint32 idioma)
{
    const Texto& t = kTextos[mensaje];
    if (t.id != 0 && textosPrograma()) {
        const QString propio = textosPrograma()(t.id + (idioma == 10000 ? 10000 : 0)).trimmed();
        if (!propio.isEmpty())
            return propio;
    }
    return QString::fromUtf8(idioma == 10000 ? t.euskera : t.castellano);
}

// Each window waits for the user: it shows its own pointers, also while the
// caller holds the wait cursor.
cSaveAsRestore::Dialogos deEscritorio()
{
    cSaveAsRestore::Dialogos d;
    d.guardarComo = [](QWidget* parent, const QString& title, const QString& folder, const QString& name,
                       const QString& filter) {
        const ui::NormalCursor normal;
        // The overwrite question is the component's own, in the program's
        // language.
        return QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(name), filter, nullptr,
                                            QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    };
    d.abrir = [](QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
        const ui::NormalCursor normal;
        return QFileDialog::getOpenFileName(parent, title, folder, filter, nullptr, QFileDialog::DontUseNativeDialog);
    };
    d.aviso = [](QWidget* parent, const QString& title, const QString& text, bool error) {
        const ui::NormalCursor normal;
        if (error)
            QMessageBox::warning(parent, title, text);
        else
            QMessageBox::information(parent, title, text);
    };
    d.pregunta = [](QWidget* parent, const QString& title, const QString& text, const QString& yes,
                    const QString& no) {
        const ui::NormalCursor normal;
        QMessageBox caja(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
        QPushButton* si = caja.addButton(yes, QMessageBox::AcceptRole);
        QPushButton* cancelar = caja.addButton(no, QMessageBox::RejectRole);
        // Replacing data is never the answer Enter gives by accident.
        caja.setDefaultButton(cancelar);
        caja.setEscapeButton(cancelar);
        caja.exec();
        return caja.clickedButton() == si;
    };
    return d;
}

cSaveAsRestore::Dialogos& dialogos()
{
    static cSaveAsRestore::Dialogos d = deEscritorio();
    return d;
}

// The same file under any name, links included.
bool mismoArchivo(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// What SQLite keeps beside a database, and what the program keeps beside its
// working file: the upgrade's lock, the mark of the copies using it, and the
// file a restore keeps aside until it is confirmed.
const char* const kCompanerosBase[] = {"-journal", "-wal", "-shm"};
const char* const kCompanerosTrabajo[] = {".lock", ".enuso", ".anterior"};

// The names, wildcards allowed, of the files the data library keeps in the
// folder of the working file (the upgrade's safety copies).
QStringList nombresDeLaBiblioteca()
{
    using Ask = void (*)(QStringList&);
    QStringList nombres;
    if (auto ask = reinterpret_cast<Ask>(automation::tesmarnSymbol("tesmarn_archivos_propios")))
        ask(nombres);
    return nombres;
}

// `ruta` with each suffix SQLite gives the files beside it, itself first.
QStringList conCompaneros(const QString& ruta)
{
    QStringList rutas{ruta};
    for (const char* sufijo : kCompanerosBase)
        rutas << ruta + QLatin1String(sufijo);
    return rutas;
}

// True when `destino` is one of the files `propios` names: the same name in
// the same folder (whether or not it exists yet), or the same file under
// another name.
bool entrePropios(const QString& destino, const QStringList& propios)
{
    const QFileInfo elegido(destino);
    for (const QString& propio : propios) {
        const QFileInfo info(propio);
        if (mismoArchivo(destino, propio)
            || (info.fileName().compare(elegido.fileName(), Qt::CaseInsensitive) == 0
                && mismoArchivo(info.absolutePath(), elegido.absolutePath())))
            return true;
    }
    return false;
}

bool renombrar(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Puts the file `desde` in place of `hasta`, whose journal and log go first:
// they belong to the file replaced. No connection may have `hasta` open.
bool ponerEnLugarDe(const QString& desde, const QString& hasta)
{
    dao::removeDatabaseCompanions(hasta);
    return renombrar(desde, hasta);
}

} // namespace

QString filtroQt(const QString& filtro)
{
    const QStringList parts = filtro.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QStringList patterns;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern.contains(QLatin1Char('*')) && !patterns.contains(pattern))
                patterns << pattern;
        }
        if (!patterns.isEmpty())
            filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

cSaveAsRestore::Dialogos cSaveAsRestore::dialogosDeEscritorio()
{
    return deEscritorio();
}

cSaveAsRestore::Dialogos cSaveAsRestore::instalarDialogos(Dialogos nuevos)
{
    Dialogos previos = dialogos();
    dialogos() = std::move(nuevos);
    return previos;
}

void cSaveAsRestore::instalarTextos(Textos textos)
{
    textosPrograma() = std::move(textos);
}

void cSaveAsRestore::instalarRegistro(Registro nuevo)
{
    registro() = std::move(nuevo);
}

QString cSaveAsRestore::nombreFechado(const QString& archivo, const QDateTime& momento)
{
    const QFileInfo info(archivo);
    const QString sello = momento.toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    const QString base = info.completeBaseName().isEmpty() ? archivo : info.completeBaseName();
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return base + QLatin1Char('_') + sello + extension;
}

QString cSaveAsRestore::carpetaCopias(const QString& carpeta)
{
    if (!carpeta.isEmpty() && QDir().mkpath(carpeta) && QFileInfo(carpeta).isWritable())
        return carpeta;
    // A program installed where the user cannot write keeps its copies with
    // the user's own data.
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (datos.isEmpty())
        return carpeta;
    const QString enDatos = datos + QStringLiteral("/backups/");
    QDir().mkpath(enDatos);
    return enDatos;
}

QString cSaveAsRestore::texto(int mensaje) const
{
    return textoFijo(mensaje, idioma);
}

QString cSaveAsRestore::motivo(const QString& problema) const
{
    switch (sys::systemReason(problema)) {
    case sys::SystemReason::NoSpace:
        return texto(MotivoEspacio);
    case sys::SystemReason::NoPermission:
        return texto(MotivoPermiso);
    case sys::SystemReason::ReadOnly:
        return texto(MotivoSoloLectura);
    case sys::SystemReason::Other:
        break;
    }
    // What a chosen name meets, told in the program's language; the texts
    // come from the same function, in the same locale.
    const struct
    {
        int codigo;
        int mensaje;
    } porNombre[] = {{ENAMETOOLONG, MotivoNombreLargo}, {EISDIR, MotivoCarpeta}, {ENOENT, MotivoNoExiste},
                     {ENOTDIR, MotivoNoExiste},         {EINVAL, MotivoNombreNoValido}};
    for (const auto& n : porNombre) {
        if (problema.contains(qt_error_string(n.codigo), Qt::CaseInsensitive))
            return texto(n.mensaje);
    }
    if (problema.startsWith(dao::copyNotAsWritten()))
        return texto(MotivoNoSeLee);
    return texto(MotivoOtro).arg(problema);
}

void cSaveAsRestore::registrar(const QString& accion, const QString& detalle) const
{
    if (registro())
        registro()(accion, detalle);
}

QWidget* cSaveAsRestore::ventana() const
{
    return Parent ? QWidget::find(WId(Parent)) : nullptr;
}

bool cSaveAsRestore::CrearBackup()
{
    const QString titulo = texto(TituloCopia);
    const QString origen = QDir(RutaOrigen).filePath(ArchivoOrigen);
    if (!QFileInfo(origen).isFile()) {
        dialogos().aviso(ventana(), titulo, texto(OrigenFalta).arg(QDir::toNativeSeparators(origen)), true);
        return false;
    }
    QString carpeta = carpetaCopias(RutaDestino);
    QString destino;
    // The program's own files are never a backup's target: the user is told
    // and chooses again.
    for (;;) {
        destino = dialogos().guardarComo(ventana(), titulo, carpeta,
                                         nombreFechado(ArchivoDestino, QDateTime::currentDateTime()),
                                         filtroQt(Filtro));
        if (destino.isEmpty())
            return false;
        if (QFileInfo(destino).suffix().isEmpty())
            destino += QStringLiteral(".mdb");
        const int propio = mismoArchivo(origen, destino) ? MismoArchivo
            : esArchivoPropio(destino)                    ? ArchivoPropio
                                                          : -1;
        if (propio < 0)
            break;
        dialogos().aviso(ventana(), titulo, texto(propio) + QStringLiteral("\n\n") + QDir::toNativeSeparators(destino),
                         true);
        carpeta = QFileInfo(destino).absolutePath();
    }
    // A name taken by a link, also one to nothing, is replaced as a file is.
    if (dao::nameTaken(destino)
        && !(dialogos().pregunta
             && dialogos().pregunta(ventana(), texto(TituloSobrescribir),
                                    texto(Sobrescribir) + QStringLiteral("\n\n") + QDir::toNativeSeparators(destino),
                                    texto(BotonAceptar), texto(BotonCancelar))))
        return false;

    // Read through a connection of its own: the program's handles stay open,
    // and so do those of any other copy working on the same file.
    QString problema;
    if (!dao::copyDatabase(origen, destino, &problema)) {
        registrar(QStringLiteral("CrearBackup"), QDir::toNativeSeparators(destino) + QLatin1Char('\n') + problema);
        // A journal or log of the name chosen that cannot go is named: the
        // reason is about it, not about the file chosen.
        QString junto;
        for (const char* sufijo : kCompanerosBase) {
            const QString companero = destino + QLatin1String(sufijo);
            if (problema.startsWith(companero + QStringLiteral(": ")))
                junto = texto(CompaneroImpide).arg(QDir::toNativeSeparators(companero)) + QLatin1Char('\n');
        }
        dialogos().aviso(ventana(), texto(TituloCopiaFallida),
                         texto(CopiaFallida) + QStringLiteral("\n") + QDir::toNativeSeparators(destino)
                             + QStringLiteral("\n\n") + junto + motivo(problema),
                         true);
        return false;
    }
    dialogos().aviso(ventana(), titulo, texto(CopiaHecha).arg(QDir::toNativeSeparators(destino)), false);
    return true;
}

bool cSaveAsRestore::CrearRestore()
{
    const QString titulo = texto(TituloRestaurar);
    const QString destino = QDir(RutaDestino).filePath(ArchivoDestino);
    // Where the copies are: the folder given, or the user's own when the
    // backups had to go there.
    const QString carpeta = QFileInfo(RutaOrigen).isDir() ? RutaOrigen : carpetaCopias(RutaOrigen);
    // Nothing to choose while another copy of the program works on the file.
    if (!soloEsteUso(destino, titulo, dao::ExclusiveUse(destino)))
        return false;
    const QString elegido = dialogos().abrir(ventana(), titulo, carpeta, filtroQt(Filtro));
    if (elegido.isEmpty())
        return false;
    if (mismoArchivo(elegido, destino)) {
        dialogos().aviso(ventana(), titulo, texto(MismoArchivo), true);
        return false;
    }
    QString problema;
    // A backup in write-ahead mode (made by an earlier version) on a disk or
    // in a folder that cannot be written is read through a private copy:
    // SQLite cannot open it where it stands.
    std::unique_ptr<QTemporaryDir> privada;
    QString leida = elegido;
    if (dao::readableOnlyThroughACopy(elegido)) {
        privada = std::make_unique<QTemporaryDir>();
        leida = privada->filePath(QStringLiteral("copia.mdb"));
        if (!privada->isValid() || !dao::copyDatabase(elegido, leida, &problema)) {
            registrar(QStringLiteral("CrearRestore"),
                      QDir::toNativeSeparators(elegido) + QLatin1Char('\n') + problema);
            dialogos().aviso(ventana(), titulo, texto(RestauracionFallida) + QStringLiteral("\n\n") + motivo(problema),
                             true);
            return false;
        }
    }
    if (!isUsableDatabase(leida, TablasExigidas, &problema)) {
        registrar(QStringLiteral("CrearRestore"), QDir::toNativeSeparators(elegido) + QLatin1Char('\n') + problema);
        // A journal beside it that SQLite would play back: another program
        // was writing the file and ended midway. It is not ours to finish.
        const QFileInfo diario(elegido + QStringLiteral("-journal"));
        const bool aMedias = diario.isFile() && diario.size() > 0;
        dialogos().aviso(ventana(), titulo, texto(aMedias ? AMedioEscribir : NoValido), true);
        return false;
    }
    // Nothing is replaced before the user has seen what and agreed.
    const QString fecha = QFileInfo(elegido).lastModified().toString(
        idioma == 10000 ? QStringLiteral("yyyy/MM/dd HH:mm") : QStringLiteral("dd/MM/yyyy HH:mm"));
    const QString pregunta = texto(PreguntaRestaurar).arg(QDir::toNativeSeparators(elegido), fecha)
        + QStringLiteral("\n\n") + texto(AvisoPerdida);
    if (!(dialogos().pregunta
          && dialogos().pregunta(ventana(), texto(TituloPreguntaRestaurar), pregunta, texto(BotonAceptar),
                                 texto(BotonCancelar))))
        return false;

    // Another copy of the program would go on working with what it read
    // before, and write it back over the restored data.
    auto soloEste = std::make_unique<dao::ExclusiveUse>(destino);
    if (!soloEsteUso(destino, titulo, *soloEste))
        return false;

    // The replaced content is kept whole under another name until the
    // caller knows the restored one works.
    QString anterior;
    bool apartado = false; // the replaced file itself was moved aside
    if (QFileInfo::exists(destino)) {
        anterior = destino + QStringLiteral(".anterior");
        QFile::remove(anterior);
        if (!dao::copyDatabase(destino, anterior, &problema)) {
            // A damaged working file is the usual reason to restore: its
            // bytes are kept as they are, moved aside, when SQLite cannot
            // read it. No copy of the program has it open now.
            closeAllDatabaseHandles();
            apartado = renombrar(destino, anterior);
            if (!apartado) {
                registrar(QStringLiteral("CrearRestore"),
                          QDir::toNativeSeparators(anterior) + QLatin1Char('\n') + problema);
                dialogos().aviso(ventana(), titulo,
                                 texto(RestauracionFallida) + QStringLiteral("\n\n") + motivo(problema), true);
                return false;
            }
            dao::removeDatabaseCompanions(destino);
        }
    }
    // Written into the file in place through SQLite, so that every handle on
    // it sees the restored data; a file that cannot take it that way (of
    // another page size) is replaced whole, its handles closed first.
    bool restaurado = !apartado && !anterior.isEmpty() && dao::copyInto(leida, destino, &problema);
    if (!restaurado) {
        // The old file's journal and log go with it, before the new one
        // takes its place.
        closeAllDatabaseHandles();
        restaurado = dao::copyDatabase(leida, destino, &problema);
    }
    if (!restaurado) {
        // A copy that took the file's place and then did not read as
        // written is no data: the replaced content goes back.
        if (apartado || (!anterior.isEmpty() && problema.startsWith(dao::copyNotAsWritten())))
            ponerEnLugarDe(anterior, destino);
        else if (!anterior.isEmpty())
            QFile::remove(anterior);
        registrar(QStringLiteral("CrearRestore"), QDir::toNativeSeparators(destino) + QLatin1Char('\n') + problema);
        dialogos().aviso(ventana(), titulo, texto(RestauracionFallida) + QStringLiteral("\n\n") + motivo(problema),
                         true);
        return false;
    }
    m_restaurado = destino;
    m_anterior = anterior;
    m_soloEste = std::move(soloEste);
    return true;
}

bool cSaveAsRestore::esArchivoPropio(const QString& destino) const
{
    const QString trabajo = QDir(RutaOrigen).filePath(ArchivoOrigen);
    QStringList propios = conCompaneros(trabajo);
    for (const char* sufijo : kCompanerosTrabajo)
        propios << conCompaneros(trabajo + QLatin1String(sufijo));
    if (!BDLectura.isEmpty()) {
        propios << conCompaneros(BDLectura);
        for (const char* sufijo : kCompanerosTrabajo)
            propios << BDLectura + QLatin1String(sufijo);
    }
    if (entrePropios(destino, propios))
        return true;
    // The library's own names: patterns, matched by name in the working
    // file's folder and by identity with each file there they name.
    const QFileInfo elegido(destino);
    const QDir carpeta = QFileInfo(trabajo).absoluteDir();
    for (const QString& nombre : nombresDeLaBiblioteca()) {
        for (const QString& patron : conCompaneros(nombre)) {
            const QRegularExpression comodin(QRegularExpression::wildcardToRegularExpression(patron),
                                             QRegularExpression::CaseInsensitiveOption);
            if (comodin.match(elegido.fileName()).hasMatch()
                && mismoArchivo(elegido.absolutePath(), carpeta.absolutePath()))
                return true;
            for (const QString& existente : carpeta.entryList({patron}, QDir::Files | QDir::Hidden | QDir::System)) {
                if (mismoArchivo(destino, carpeta.filePath(existente)))
                    return true;
            }
        }
    }
    return false;
}

bool cSaveAsRestore::soloEsteUso(const QString& archivo, const QString& titulo, const dao::ExclusiveUse& uso) const
{
    if (uso.held())
        return true;
    if (uso.state() == dao::UseState::Shared) {
        dialogos().aviso(ventana(), titulo, texto(OtraCopiaAbierta), true);
    } else {
        registrar(QStringLiteral("CrearRestore"),
                  QDir::toNativeSeparators(archivo) + QStringLiteral("\nthe in-use mark cannot be taken"));
        dialogos().aviso(ventana(), titulo, texto(RestauracionFallida), true);
    }
    return false;
}

void cSaveAsRestore::terminarRestore()
{
    m_anterior.clear();
    m_restaurado.clear();
    m_soloEste.reset();
}

void cSaveAsRestore::ConfirmarRestore()
{
    if (!m_anterior.isEmpty())
        QFile::remove(m_anterior);
    const bool hecho = !m_restaurado.isEmpty();
    terminarRestore();
    if (hecho)
        dialogos().aviso(ventana(), texto(TituloRestaurar), texto(RestauracionHecha), false);
}

bool cSaveAsRestore::DeshacerRestore()
{
    if (m_restaurado.isEmpty())
        return false;
    QString problema;
    bool vuelto = !m_anterior.isEmpty() && dao::copyInto(m_anterior, m_restaurado, &problema);
    if (vuelto) {
        QFile::remove(m_anterior);
    } else {
        closeAllDatabaseHandles();
        if (m_anterior.isEmpty()) {
            vuelto = QFile::remove(m_restaurado);
            dao::removeDatabaseCompanions(m_restaurado);
        } else {
            vuelto = ponerEnLugarDe(m_anterior, m_restaurado);
        }
    }
    if (vuelto)
        terminarRestore();
    return vuelto;
}

cSaveAsRestore::cSaveAsRestore() = default;

// The replaced content of a restore never confirmed nor undone stays beside
// the file; the exclusive use ends with the object.
cSaveAsRestore::~cSaveAsRestore() = default;

const std::vector<automation::Member<cSaveAsRestore>>& cSaveAsRestore::members()
{
    using Self = cSaveAsRestore;
#define TEXTO(campo)                                                                                                   \
    {#campo, CallKind::PropertyPut, [](Self& s, Arguments& a) {                                                        \
         s.campo = requiredArgument(a, 0).toString();                                                                  \
         return Variant();                                                                                             \
     }},                                                                                                               \
        {#campo, CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.campo); }}
    static const std::vector<automation::Member<Self>> list{
        TEXTO(ArchivoOrigen),
        TEXTO(ArchivoDestino),
        TEXTO(RutaOrigen),
        TEXTO(RutaDestino),
        TEXTO(Filtro),
        TEXTO(BDLectura),
        TEXTO(BDTabla),
        TEXTO(BDCampo),
        {"idioma", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.idioma = requiredArgument(a, 0).toLong();
             return Variant();
         }},
        {"Parent", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.Parent = qintptr(requiredArgument(a, 0).toDouble());
             return Variant();
         }},
        {"TablasExigidas", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.TablasExigidas = requiredArgument(a, 0).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
             return Variant();
         }},
        {"CrearBackup", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.CrearBackup()); }},
        {"CrearRestore", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.CrearRestore()); }},
        {"ConfirmarRestore", CallKind::Method,
         [](Self& s, Arguments&) {
             s.ConfirmarRestore();
             return Variant();
         }},
        {"DeshacerRestore", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.DeshacerRestore()); }},
    };
#undef TEXTO
    return list;
}

} // namespace drellwick
