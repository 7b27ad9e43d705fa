#include "shell/Arranque.h"

#include "kit/ArchivoDanado.h"
#include "kit/Automatizacion.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MotivoSistema.h"
#include "kit/RegistroErrores.h"
#include "kit/TablaCadenas.h"
#include "kit/frmMsgBox_347.h"
#include "kit/cGeneral.h"
#include "kit/VentanaModal.h"
#include "shell/ActualizacionOnline.h"
#include "shell/cActOnline.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DatabaseCopy.h"
#include "platform/dao/UseMark.h"
#include "platform/system/NamedMutex.h"
#include "platform/ui/BusyCursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QMessageBox>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

bool escribibleParaElSistema(const QString& ruta)
{
    return QFileInfo(ruta).isWritable();
}

Escribible& comprobadorEscritura()
{
    static Escribible actual = escribibleParaElSistema;
    return actual;
}

bool escribible(const QString& ruta)
{
    return comprobadorEscritura()(ruta);
}

// The system's error number when it will not say whether `ruta` is there:
// its details cannot be read (a folder of its path that may not be entered,
// a failed read), though it may well be. 0 when it is there or missing.
int errorSinRespuesta(const QString& ruta)
{
    struct stat datos;
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) == 0)
        return 0;
    const int error = errno;
    // ENOTDIR: a folder of its path is a file.
    return error == ENOENT || error == ENOTDIR ? 0 : error;
}

} // namespace

Escribible FijarEscribible(Escribible nueva)
{
    Escribible anterior = std::move(comprobadorEscritura());
    comprobadorEscritura() = nueva ? std::move(nueva) : Escribible(escribibleParaElSistema);
    return anterior;
}

namespace {

// Makes `carpeta` and each folder above it that is missing. When one cannot
// be made, `c` takes SinCopia with the folder that refused it (the one it was
// to be made in) and why.
bool hacerCarpeta(const QString& carpeta, Carpetas& c)
{
    const QString limpia = QDir::cleanPath(carpeta);
    QString hecha = limpia.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& parte : limpia.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString arriba = hecha.isEmpty() ? QStringLiteral(".") : hecha;
        const QString siguiente =
            hecha.isEmpty() || hecha.endsWith(QLatin1Char('/')) ? hecha + parte : hecha + QLatin1Char('/') + parte;
        if (::mkdir(QFile::encodeName(siguiente).constData(), 0777) != 0) {
            const int error = errno;
            struct stat datos;
            const bool carpetaYaHecha = error == EEXIST && ::stat(QFile::encodeName(siguiente).constData(), &datos) == 0
                                        && S_ISDIR(datos.st_mode);
            if (!carpetaYaHecha) {
                c.aviso = AvisoDatos::SinCopia;
                // A file where a folder should go is itself what stops it.
                c.carpetaSinCopia = error == EEXIST ? siguiente : arriba;
                c.errorSinCopia = error == EEXIST ? ENOTDIR : error;
                c.falloSinCopia = qt_error_string(c.errorSinCopia);
                return false;
            }
        }
        hecha = siguiente;
    }
    return true;
}

} // namespace

Carpetas UbicarDatos(Carpetas c, const QString& carpetaDatos, bool tablasEscribibles, bool mdbModEscribible)
{
    // Without a home folder the data folder begins with "//".
    const QString tablas =
        carpetaDatos.isEmpty() ? QString() : QDir::cleanPath(carpetaDatos) + QStringLiteral("/Tablas/");
    const QString mdbMod = tablas + QStringLiteral("347Mod.mdb");
    // A copy in the user's folder is the user's data from its first day on:
    // going back to the tables folder would hide whatever was saved in it.
    // One the system will not show is taken as there, and told when read.
    const bool hayCopia = !tablas.isEmpty()
                          && (QFileInfo::exists(mdbMod) || QFileInfo(mdbMod).isSymLink()
                              || errorSinRespuesta(mdbMod) != 0);
    if (!hayCopia) {
        if (tablasEscribibles || tablas.isEmpty()) {
            if (!mdbModEscribible)
                c.aviso = AvisoDatos::SoloLectura;
            return c;
        }
        if (QFileInfo::exists(c.mdbMod)) {
            // Without the copy the data stay where they are, untouched.
            if (!hacerCarpeta(tablas, c))
                return c;
            // Through the database, write-ahead log included: the last save
            // of a run that ended without closing the file is only there.
            QString problema;
            if (!dao::copyDatabase(c.mdbMod, mdbMod, &problema)) {
                c.aviso = AvisoDatos::SinCopia;
                c.carpetaSinCopia = sinSeparadorFinal(tablas);
                c.falloSinCopia = problema;
                return c;
            }
            c.aviso = AvisoDatos::CopiaNueva;
        }
    } else if (!escribible(mdbMod) || !escribible(sinSeparadorFinal(tablas))) {
        // The copy is the data: a copy that cannot be written (nor its log
        // beside it) is told as such, never replaced.
        c.aviso = AvisoDatos::SoloLectura;
    }
    c.tablas = tablas;
    c.mdbMod = mdbMod;
    return c;
}

namespace {

struct TextoArranque
{
    const char* castellano;
    const char* euskera;
};

const TextoArranque kFaltaCatalogo = {
    "No se encuentra la base de datos del programa:\n%1\n\nVuelva a instalar el programa.",
    "Ez da programaren datu-basea aurkitu:\n%1\n\nInstalatu berriro programa."};
const TextoArranque kFaltaDatos = {
    "No se encuentra el archivo de datos:\n%1\n\nCopie en su lugar, con ese nombre, una copia de seguridad "
    "(carpeta \"backups\"), o vuelva a instalar el programa.",
    "Ez da datu-fitxategia aurkitu:\n%1\n\nKopiatu haren lekura, izen horrekin, segurtasun kopia bat "
    "(\"backups\" karpeta), edo instalatu berriro programa."};
const TextoArranque kNoArranca = {
    "No se ha podido iniciar el programa (error %1).\nLos detalles se han guardado en:\n%2",
    "Ezin izan da programa abiarazi (%1 akatsa).\nXehetasunak hemen gorde dira:\n%2"};
constexpr int kSoloLectura = 420;
constexpr int kCarpetaSinEscritura = 602;
constexpr int kSinCopia = 600;
constexpr int kCopiaNueva = 421;
constexpr int kEnlace = 422;
constexpr int kNoEscrito = 522;
constexpr int kNoAbierto = 523;

QString enIdioma(const TextoArranque& t, int offset)
{
    return EnIdioma(QString::fromUtf8(t.castellano), QString::fromUtf8(t.euskera), offset);
}

// A row of the string table, in both languages while none is known.
QString enIdioma(int id, int offset)
{
    return EnIdioma(TablaCadenas::instancia().texto(id), TablaCadenas::instancia().texto(id + 10000), offset);
}

// The system's text of why `ruta` cannot be opened to be read; empty when
// it can.
QString motivoIlegible(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString() : f.errorString();
}

// Why the system will not let `carpeta` be written (no permission, a
// read-only disk), in the language of the string offset `o`; where the
// system does not say, the advice to look at the disk's room and the
// folder's permission.
QString motivoSinEscritura(const QString& carpeta, int o)
{
    const int error = ::access(QFile::encodeName(carpeta).constData(), W_OK) == 0 ? 0 : errno;
    return error != 0 ? MotivoSistemaEn(QString(), error, o) : TablaCadenas::instancia().texto(524 + o);
}

// A row that names a file (%1) and why the system refused it (%2), each
// language with its own reason.
QString conMotivo(int fila, const QString& ruta, const std::function<QString(int)>& motivo, int offset)
{
    const auto en = [&](int o) {
        return TablaCadenas::instancia().texto(fila + o).arg(QDir::toNativeSeparators(ruta), motivo(o));
    };
    return EnIdioma(en(0), en(10000), offset);
}

// A file the system would not let the start open or read is named with
// why, and the advice is to mend that: it may be whole, and a backup or a
// reinstall put in its place would lose what it holds.
QString noAbierto(const QString& ruta, const QString& textoFallo, int codigo, int offset)
{
    return conMotivo(
        kNoAbierto, ruta, [&](int o) { return MotivoAperturaDatos(textoFallo, codigo, o); }, offset);
}

} // namespace

namespace {

// The tables each database must hold: those of every version the schema
// upgrade takes.
const QStringList kTablasCatalogo = {QStringLiteral("TOperaciones"), QStringLiteral("TPROVINCIAS"),
                                     QStringLiteral("TSIGLASVIA"),   QStringLiteral("TPaises"),
                                     QStringLiteral("TPaisesa"),     QStringLiteral("TSiglasPais"),
                                     QStringLiteral("tgeneral")};
const QStringList kTablasDatos = {QStringLiteral("TDeclarante"),    QStringLiteral("TPresentador"),
                                  QStringLiteral("TDeclaraciones"), QStringLiteral("tOperadores"),
                                  QStringLiteral("TArrendamientos"), QStringLiteral("tGeneral")};

// Every page is read of a file up to this size (a quarter of a second on a
// warm disk, two on a cold one); a larger one has only its tables looked
// for, and a damaged page in it is named when it is met.
constexpr qint64 kLecturaCompleta = 32 * 1024 * 1024;

} // namespace

QString FalloDeBasesDeDatos(const QString& mdbMod, const QString& mdbLec, int offset)
{
    const auto con = [offset](const auto& t, const QString& ruta) {
        // The path is the same in both languages.
        return enIdioma(t, offset).replace(QStringLiteral("%1"), QDir::toNativeSeparators(ruta));
    };
    // A link is refused, whatever it points at.
    for (const QString& ruta : {mdbLec, mdbMod}) {
        if (QFileInfo(ruta).isSymLink())
            return con(kEnlace, ruta);
    }
    for (const auto& [ruta, falta] : {std::pair{mdbLec, kFaltaCatalogo}, std::pair{mdbMod, kFaltaDatos}}) {
        if (const int error = errorSinRespuesta(ruta); error != 0)
            return noAbierto(ruta, QString(), error, offset);
        if (!QFileInfo(ruta).isFile())
            return con(falta, ruta);
        if (const QString motivo = motivoIlegible(ruta); !motivo.isEmpty())
            return noAbierto(ruta, motivo, 0, offset);
    }
    // Files that are there but are no whole database with its tables (empty,
    // another database, a damaged page): the faulty one is named, and only
    // the user's data are to be restored from a backup. One the system would
    // not let be read is no damaged one.
    const struct
    {
        const QString& ruta;
        const QStringList& tablas;
        bool catalogo;
    } bases[] = {{mdbLec, kTablasCatalogo, true}, {mdbMod, kTablasDatos, false}};
    for (const auto& b : bases) {
        const dao::DatabaseCheck comprobada = dao::checkDatabaseWithTables(b.ruta, b.tablas, kLecturaCompleta);
        if (comprobada.state == dao::DatabaseCheck::Refused)
            return noAbierto(b.ruta, comprobada.failure, comprobada.systemError, offset);
        if (comprobada.state == dao::DatabaseCheck::Damaged)
            return TextoArchivoDanado(b.ruta, b.catalogo, offset);
    }
    return QString();
}

QString MensajeArranque(const Error& e, const QString& mdbMod, const QString& mdbLec, int offset,
                        const QString& registro)
{
    // What the start writes is the working file (its log as it opens, its
    // settings, its upgrade): one the system will not let it write is told
    // as a read-only one is, and the program ends. Told before the files are
    // looked at again: a write cut short on a full disk leaves the file
    // unreadable until there is room, though it is whole, and a backup put
    // in its place would lose the data.
    if (!MotivoEscrituraDatos(e, 0).isEmpty())
        return conMotivo(
            kNoEscrito, mdbMod, [&](int o) { return MotivoEscrituraDatos(e, o); }, offset);
    if (const QString fallo = FalloDeBasesDeDatos(mdbMod, mdbLec, offset); !fallo.isEmpty())
        return fallo;
    // Both files there and whole, and yet one could not be opened: the
    // engine could not make the files it writes beside the working one (no
    // room, no file entries left on the disk, no permission in its folder).
    if (e.number() == dao::ErrorNumber::FileNotFound)
        return noAbierto(mdbMod, e.description(), 0, offset);
    if (e.number() == ErrorDatosSoloLectura) {
        // The user's copy in a folder that cannot be written: the folder is
        // to be mended, not the file's read-only mark, and the system says
        // why it cannot be written.
        const QString carpeta = QFileInfo(mdbMod).absolutePath();
        if (!escribible(carpeta)) {
            const auto en = [&](int o) {
                return TablaCadenas::instancia().texto(kCarpetaSinEscritura + o).arg(
                    QDir::toNativeSeparators(carpeta), QDir::toNativeSeparators(mdbMod), motivoSinEscritura(carpeta, o));
            };
            return EnIdioma(en(0), en(10000), offset);
        }
        return enIdioma(kSoloLectura, offset).replace(QStringLiteral("%1"), QDir::toNativeSeparators(mdbMod));
    }
    return enIdioma(kNoArranca, offset)
        .replace(QStringLiteral("%1"), QString::number(e.number()))
        .replace(QStringLiteral("%2"), QDir::toNativeSeparators(registro));
}

QString MensajeSinCopia(const Carpetas& c, int offset)
{
    const auto en = [&](int o) {
        return TablaCadenas::instancia().texto(kSinCopia + o).arg(
            QDir::toNativeSeparators(QDir::cleanPath(c.tablas)), QDir::toNativeSeparators(c.carpetaSinCopia),
            MotivoSistemaEn(c.falloSinCopia, c.errorSinCopia, o), QDir::toNativeSeparators(c.mdbMod));
    };
    return EnIdioma(en(0), en(10000), offset);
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

Carpetas InicializarTodo(const QString& carpetaPrograma, const QString& carpetaPersonal, const QString& carpetaDatos)
{
    try {
        Carpetas c = CalcularCarpetas(carpetaPrograma, carpetaPersonal);
        const bool carpeta = QFileInfo(c.tablas).isDir() && escribible(c.tablas);
        const bool archivo = !QFileInfo::exists(c.mdbMod) || escribible(c.mdbMod);
        c = UbicarDatos(c, carpetaDatos, carpeta, archivo);
        RutaTelematica = c.telematica;
        RutaTablas = c.tablas;
        RutaMdbMod = c.mdbMod;
        RutaMdbLec = c.mdbLec;
        if (c.aviso == AvisoDatos::SoloLectura)
            throw Error(ErrorDatosSoloLectura, QStringLiteral("ulmora"),
                        QStringLiteral("read-only working database: ") + QDir::toNativeSeparators(c.mdbMod));
        return c;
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
    const ui::BusyCursor ocupado;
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

namespace {

// The technical side of a failed start-up goes to the error log.
QString registrarArranque(const Error& e)
{
    return RegistroErrores::Anotar(QStringLiteral("General"), QStringLiteral("General.Main"),
                                   QStringLiteral("%1: %2").arg(e.number()).arg(e.description()));
}

// Another copy of the program working on the same data: the user is told and
// may go on. Every copy marks the data in use for its whole life, so that a
// restore in one of them knows of the others; the mark goes with the
// process, however it ends.
bool seguirConOtraCopia()
{
    if (dao::markInUse(RutaMdbMod) != dao::UseState::Shared)
        return true;
    const bool euskera = OffsetIdioma == 10000;
    const QString texto = (euskera ? QStringLiteral("Programa irekita dago jada datu hauekin:\n%1\n\nJarraituz gero, "
                                                    "leiho batean egindako aldaketak agian ez dira bestean ikusiko.")
                                   : QStringLiteral("El programa ya está abierto con estos datos:\n%1\n\nSi continúa, "
                                                    "los cambios hechos en una ventana pueden no verse en la otra."))
                              .arg(QDir::toNativeSeparators(RutaMdbMod));
    if (MostrarMensaje(texto, QStringLiteral("ulmora"), false) == 1)
        return true;
    dao::unmarkInUse(RutaMdbMod);
    return false;
}

} // namespace

namespace {

// The message that ends a failed start.
void mostrarFallo(const QString& texto, int offset)
{
    QMessageBox caja(QMessageBox::Critical, QStringLiteral("ulmora"), texto, QMessageBox::Ok);
    caja.button(QMessageBox::Ok)->setText(offset == 10000 ? QStringLiteral("Ados")
                                          : offset == 0   ? QStringLiteral("Aceptar")
                                                          : QStringLiteral("Ados / Aceptar"));
    MostrarModal(caja);
}

} // namespace

void InformarFallo(const Error& e, int offset)
{
    mostrarFallo(MensajeArranque(e, RutaMdbMod, RutaMdbLec, offset, registrarArranque(e)), offset);
}

namespace {

// The whole previous file a restore keeps aside until it is confirmed: one
// that outlived its restore (the program was ended midway) goes once the
// working file is whole, and so do the temporary copies that a backup, a
// restore or the first copy to the user's folder ended midway left beside
// the data. Only after the data are marked in use: a restore running in
// another copy holds them for itself until it is confirmed.
void quitarSobrantes()
{
    if (dao::markInUse(RutaMdbMod) == dao::UseState::Unknown)
        return;
    dao::removeUnfinishedCopies(sinSeparadorFinal(RutaTablas));
    const QString anterior = RutaMdbMod + QStringLiteral(".anterior");
    if (QFileInfo::exists(anterior) && dao::isWholeDatabase(RutaMdbMod)) {
        QFile::remove(anterior);
        dao::removeDatabaseCompanions(anterior);
    }
}

} // namespace

bool PrepararDatos(const QString& carpetaPrograma, const QString& carpetaPersonal, const QString& carpetaDatos,
                   int& salida)
{
    int offset = -1; // no language read yet
    try {
        // Held until the program ends; a second copy runs all the same.
        static sys::NamedMutex marca(QStringLiteral("Ulmora"));
        InstalarGanchosBiblioteca();
        ObtenerVersionPrograma();
        const Carpetas c = InicializarTodo(carpetaPrograma, carpetaPersonal, carpetaDatos);
        if (c.aviso == AvisoDatos::SinCopia) {
            registrarArranque(Error(ErrorSinCopia, QStringLiteral("ulmora"),
                                    QStringLiteral("the data cannot be copied to the user's folder: ")
                                        + QDir::toNativeSeparators(c.carpetaSinCopia) + QStringLiteral(": ")
                                        + c.falloSinCopia));
            mostrarFallo(MensajeSinCopia(c, offset), offset);
            salida = 1;
            return false;
        }
        // Each file is checked before it is used, so that the faulty one is
        // named; the message itself is made where every failure is told.
        if (!FalloDeBasesDeDatos(RutaMdbMod, RutaMdbLec, 0).isEmpty())
            throw Error(ErrorBaseDeDatos, QStringLiteral("ulmora"),
                        QStringLiteral("a database is missing, damaged, lacks its tables or cannot be read: ")
                            + QDir::toNativeSeparators(RutaMdbLec) + QStringLiteral(", ")
                            + QDir::toNativeSeparators(RutaMdbMod));
        CargarPreferencias();
        offset = OffsetIdioma;
        // Told once, as the copy is made: from then on the About window
        // names the file.
        if (c.aviso == AvisoDatos::CopiaNueva)
            AvisoAceptar(enIdioma(kCopiaNueva, offset)
                             .replace(QStringLiteral("%1"), QDir::toNativeSeparators(CarpetaTablas(carpetaPrograma)))
                             .replace(QStringLiteral("%2"), QDir::toNativeSeparators(c.mdbMod)),
                         QStringLiteral("ulmora"));
        salida = 0;
        if (!seguirConOtraCopia())
            return false;
        quitarSobrantes();
        if (Traspaso())
            return false;
        return true;
    } catch (const Error& e) {
        InformarFallo(e, offset);
        salida = 1;
        return false;
    }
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
