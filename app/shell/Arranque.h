#pragma once

#include <QString>

#include <functional>

namespace automation {
class Error;
}

namespace ulmora {

// The program's start-up (module General): folders, settings, schema
// upgrade; the program's main() then shows the splash and the main window.
namespace General {

// What the start must tell the user about where the working data are.
enum class AvisoDatos
{
    Ninguno,
    CopiaNueva,  // the data have just been copied to the user's data folder
    SoloLectura, // the working file, or the folder of the user's copy, cannot be written
    SinCopia,    // neither the tables folder nor the user's data folder can take the data
};

// The folders and databases that every later library request uses.
struct Carpetas
{
    QString telematica; // no trailing separator
    QString tablas;     // ends in a separator
    QString mdbMod;
    QString mdbLec;
    AvisoDatos aviso = AvisoDatos::Ninguno;
    // For SinCopia: the folder that could not be written, and the system's
    // text and error number of why (0 when it gave none).
    QString carpetaSinCopia;
    QString falloSinCopia;
    int errorSinCopia = 0;
};

// The error number of a start on a read-only working file.
constexpr int ErrorDatosSoloLectura = 70;
// The error number, in the error log, of a start whose data could not be
// copied where they can be written.
constexpr int ErrorSinCopia = 75;
// The error number of a start on a missing, damaged or linked database.
constexpr int ErrorBaseDeDatos = 3343;

// Whether the user can write a file or folder. Tests put their own answer
// (the superuser writes everywhere); answers the one it replaces.
using Escribible = std::function<bool(const QString&)>;
Escribible FijarEscribible(Escribible nueva);

// The tables folder of a program folder: beside the first folder of the path
// whose name begins with "cliente" (any case), else inside the program folder.
QString CarpetaTablas(const QString& carpetaPrograma);

// The working folder for exchanged files: "telematica" in the user's home
// folder, or in the program folder when that one cannot be created. The
// chosen folder is created when missing.
QString CarpetaTelematica(const QString& carpetaPersonal, const QString& carpetaPrograma);

Carpetas CalcularCarpetas(const QString& carpetaPrograma, const QString& carpetaPersonal);

// Where the working database lives: in the tables folder when the user can
// write there (a portable install), else in "Tablas" of the user's data
// folder, made from the fresh copy of the tables folder on first use (told
// once, as CopiaNueva). When that copy cannot be made, the data stay where
// they are, and the folder that could not be written is answered with why
// (SinCopia). Once that copy exists it stays the working data,
// also when the tables folder can be written again, until the user moves it
// away. A working file that cannot be written in a folder that can is
// reported (SoloLectura), never replaced. The catalogue is always read where
// it was installed.
Carpetas UbicarDatos(Carpetas carpetas, const QString& carpetaDatos, bool tablasEscribibles,
                     bool mdbModEscribible = true);

// What is wrong with the two databases, checked file by file before any
// use (there, readable, not a link, a whole database holding its tables),
// for the user: which file and what to do (reinstall for the catalogue, a
// backup for the data; for a file the system would not let it open or
// read, why, and to mend that). Empty when both are fine. `offset` is the
// language's string offset, or -1 when no language has been read yet (both
// languages).
QString FalloDeBasesDeDatos(const QString& mdbMod, const QString& mdbLec, int offset);

// The message of a start-up that failed with `e`, for the user: a working
// file the system would not let it write (and why), else the fault of a
// database file, else a working file the engine could not open though both
// files are whole, else a read-only working file (or the folder of one, when
// that is what cannot be written), else that the program could not start
// (the details are in the error log `registro`).
QString MensajeArranque(const automation::Error& e, const QString& mdbMod, const QString& mdbLec, int offset,
                        const QString& registro);

// The language a marker file in the program folder asks for: "C" for
// "esp.txt" (looked at first), "E" for "eus.txt", empty when there is none.
// The marker used is deleted; a marker that cannot be deleted raises an error.
QString IdiomaDeMarcador(const QString& carpetaPrograma);

// The message of a start whose data could be neither kept in the tables
// folder nor copied to the user's data folder (SinCopia of `carpetas`): the
// folder that could not be written and why, and the data that stay, whole,
// where they are.
QString MensajeSinCopia(const Carpetas& carpetas, int offset);

// Fills RutaTelematica, RutaTablas, RutaMdbMod and RutaMdbLec from the
// program's folder, the user's home folder and data folder; answers them
// with what the start must tell. A read-only working file raises
// ErrorDatosSoloLectura; data that could not be copied where they can be
// written (SinCopia) are answered on the tables folder.
Carpetas InicializarTodo(const QString& carpetaPrograma, const QString& carpetaPersonal,
                         const QString& carpetaDatos);

// Loads the settings: the update service's address, the language, the
// update-check setting, then the operation-key descriptions in that language.
void CargarPreferencias();

// The library's schema upgrade of the working database. True when the
// library could not take its safety copy and the program must end. A library
// without the upgrade class has nothing to upgrade.
bool Traspaso();

// The start-up up to the splash: folders, settings, the notice of where the
// data are, the other copies, the schema upgrade. False when the program must
// end (the user has been told why), with its exit code in `salida`.
bool PrepararDatos(const QString& carpetaPrograma, const QString& carpetaPersonal, const QString& carpetaDatos,
                   int& salida);

// A start-up that failed: the user is told what to do, in the language of
// `offset` (both while it is -1), and the details go to the error log.
void InformarFallo(const automation::Error& e, int offset);

} // namespace General

namespace Idioma {

// The language at start: a marker file in the program folder chooses it
// once, otherwise the working database's setting (written back unchanged).
void LeerIdioma(const QString& carpetaPrograma);

} // namespace Idioma

} // namespace ulmora
