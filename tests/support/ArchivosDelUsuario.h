// Files of the user's that a sweep of leftovers must never touch, made for
// real in a folder (beside the data, or a folder chosen for a backup): each
// kind a name-and-content guess took for a leftover, a named pipe, a link and
// a file owned by another user. The test checks afterwards that each is still
// there as it was, companions included, and that nothing opened the pipes.
#pragma once

#include "support/OtroPrograma.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

// Runs `sql` on the database file `ruta`, failing the test when it fails;
// `sinCerrarLog` leaves the log as a program killed after saving leaves it.
void EjecutarEnBase(const QString& ruta, const char* sql, bool sinCerrarLog = false);

class ArchivosDelUsuario
{
public:
    // Makes the files in `carpeta`, which must exist. The test's own
    // database handles must be closed: one of them is written by a child
    // process.
    explicit ArchivosDelUsuario(const QString& carpeta);
    ~ArchivosDelUsuario();
    ArchivosDelUsuario(const ArchivosDelUsuario&) = delete;
    ArchivosDelUsuario& operator=(const ArchivosDelUsuario&) = delete;

    // Fails the test for every file made that is gone, changed or of
    // another kind, and for a pipe that was opened.
    void ComprobarIntactos();

private:
    struct Estado
    {
        unsigned tipo = 0;
        qint64 tamano = -1;
        QByteArray resumen; // of a plain file's content; a link's target
    };
    static Estado estadoDe(const QString& ruta);
    void vigilarTuberias();

    QString m_carpeta;
    QMap<QString, Estado> m_antes;
    QStringList m_tuberias;
    std::unique_ptr<OtroPrograma> m_abierta; // holds one database open
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_tuberiaAbierta{false};
    std::thread m_vigia;
};

// Leftovers of this program's own copies ended midway, as a kill leaves them
// (the name only its copies give, no lock held): an empty one, one whose
// first page is not yet written beside its journal, and a whole one with its
// log. Answers their paths; their companions are the path and "-journal",
// "-wal" or "-shm".
QStringList DejarSobrantesPropios(const QString& carpeta);

// Fails the test for each leftover of `sobrantes` still there, or any of its
// companions.
void ComprobarSobrantesQuitados(const QStringList& sobrantes);
