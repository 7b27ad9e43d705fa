// The entry points of libTesmarn.so: the class factory and the hooks through
// which the program lends the library its busy cursor and message boxes.
#include "data/EsquemaTrabajo.h"
#include "data/Hooks.h"
#include "data/cConexionDAO.h"
#include "data/cTraspaso.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/LibraryFactory.h"
#include "platform/dao/Connection.h"

using namespace automation;

extern "C" __attribute__((visibility("default"))) DispatchInterface* tesmarn_create_object(const QString& progId,
                                                                                         ErrorData& error)
{
    if (DispatchInterface* object = ClassRegistry::create(progId))
        return object;
    const Error e = runtimeError(ErrorNumber::CannotCreateObject);
    error = {e.number(), e.source(), e.description() + QStringLiteral(": ") + progId};
    return nullptr;
}

extern "C" __attribute__((visibility("default"))) void tesmarn_set_busy_cursor_hook(tesmarn::BusyCursorHook hook)
{
    tesmarn::setBusyCursorHook(hook);
}

extern "C" __attribute__((visibility("default"))) void tesmarn_set_message_hook(tesmarn::MessageHook hook)
{
    tesmarn::setMessageHook(hook);
}

// Closes the library's cached database handles, so that the program can copy
// or replace a database file (backup and restore).
extern "C" __attribute__((visibility("default"))) void tesmarn_close_databases()
{
    // A save request leaves its database open in the connection until the
    // next request: close both slots too, or the cache would not let go.
    tesmarn::cConexionDAO& conexion = tesmarn::Conexion();
    const QString seleccion = conexion.Ddname;
    conexion.mdb(tesmarn::bd347mod);
    conexion.Cerrar();
    conexion.mdb(tesmarn::bd347lec);
    conexion.Cerrar();
    conexion.Ddname = seleccion;
    dao::closeCachedHandles();
}

// The columns of a working-database table that a file must hold before a
// restore may put it in place (what the upgrade cannot add).
extern "C" __attribute__((visibility("default"))) void tesmarn_columnas_que_faltan(const QString& tabla,
                                                                                 const QStringList& columnas,
                                                                                 QStringList& faltan)
{
    faltan = tesmarn::ColumnasQueFaltan(tabla, columnas);
}

// The names (wildcards allowed) of the files the library keeps in the folder
// of the working database, which a backup must never replace.
extern "C" __attribute__((visibility("default"))) void tesmarn_archivos_propios(QStringList& nombres)
{
    nombres = tesmarn::cTraspaso::NombresPropios();
}
