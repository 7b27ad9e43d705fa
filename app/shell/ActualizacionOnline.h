#pragma once

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

namespace ulmora {

// The program's own version as major.minor.revision; empty when the program
// carries no version.
extern QString VersionPrograma;

// The online update check: the program's own version, the download of the
// service's "version.ini", its comparison, and the windows that tell the
// user. Runs on the user-interface thread.
namespace General {

// Result codes of the download and the comparison.
constexpr int kDescargaFallida = 1;
constexpr int kDescargado = 3;
constexpr int kErrorDatos = 4;
constexpr int kLeido = 0;
// The address is a plain http one: the file that names the page of a new
// version is taken over https only, so nothing is fetched.
constexpr int kDireccionNoSegura = 5;

// Largest "version.ini" read: anything bigger is not the information file.
constexpr qint64 kTamanoMaximoVersion = 64 * 1024;

// Sets cActOnline.ActFile, ProgVer1-ProgVer3 and VersionPrograma from the
// first, second and fourth version numbers (2.31.0.1 gives 2.31.1). Without
// version information a notice says so and everything stays empty.
void ObtenerVersionPrograma();

// Who asked for an update check: the start, or the user from the
// preferences window, who is always shown what was read.
enum class PeticionActualizacion { AlIniciar, DesdePreferencias };

// Downloads the information file, compares and tells the user: the notice
// when the download or its data failed; the version window when the version
// differs, or always when the preferences window asked; a message naming
// the address when it is a plain http one, which is not asked.
void ComprobarActualizacion(PeticionActualizacion peticion = PeticionActualizacion::AlIniciar);

// Whether `url` names a host that can never be the service: one of the names
// reserved for examples and tests (".example", ".invalid", ".test",
// example.com/.net/.org), as a catalogue not yet filled in carries.
bool DireccionDeMuestra(const QString& url);

// Whether the start-up runs the check: the setting is on and the service's
// address is not a placeholder (which would only ever answer "no connection").
bool ComprobarAlArrancar();

int DescargarInformacionVersion();
int DescargarFichero(const QString& url, const QString& fichero);
// Value of key in section of a private-profile file, trimmed, at most 1023
// characters; one blank when the file, the section or the key is missing.
QString LeerIni(const QString& seccion, const QString& clave, const QString& fichero);
int CompararVersiones();

// Where "version.ini" is downloaded: the user's cache folder.
QString FicheroVersion();

// What the check may take: the wait before it and the limit for the
// download, so that a slow or dead server never holds the start-up longer.
struct AjustesComprobacion
{
    std::chrono::milliseconds esperaPrevia{1000};
    std::chrono::milliseconds tiempoMaximo{8000};
};
AjustesComprobacion& Ajustes();

// The program's four version numbers (major, minor, revision, build) as the
// build gave them, or nothing. Replaceable for tests.
using FuenteVersion = std::function<std::optional<std::array<int, 4>>()>;
FuenteVersion FijarFuenteVersion(FuenteVersion fuente);
std::optional<std::array<int, 4>> VersionCompilada();

} // namespace General

} // namespace ulmora
