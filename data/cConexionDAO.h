#pragma once

#include "platform/dao/Database.h"

namespace tesmarn {

// Which of the two database files a request works on.
enum BD { bd347mod = 0, bd347lec = 1 };

// The library's connection: one per thread, shared by every facade and table
// object of that thread. Each request selects a database, opens it, works,
// and closes it.
class cConexionDAO
{
public:
    QString Ddname; // the selection as text, "0" or "1"

    void mdb(BD value) { Ddname = QString::number(int(value)); }
    void CrearWorkSpace();
    void InicializaBD(const QString& sdbname);
    void AbrirBD(const QString& m_dbname);
    void Cerrar();
    void execute(const QString& sql, const automation::Arguments& params = {}, int i = 0);
    dao::Recordset openRecordset(const QString& sql, const automation::Arguments& params = {}, int Tipo = 0);
    // The rows of a query in the table shape of CargarBuffer, read straight
    // into it (CargarTabla, `contar` counting them): for the long lists.
    automation::Variant CargarTabla(const QString& sql, const automation::Arguments& params = {},
                                    const QString& contar = {});

    // The selected slot's open database, for the few callers that need more
    // than execute and openRecordset (transactions, key read-back).
    dao::Database& BaseDatos();

private:
    bool trabajoSeleccionado() const;

    dao::Database m_mod;
    dao::Database m_lec;
};

// The calling thread's connection, created on first use.
cConexionDAO& Conexion();

} // namespace tesmarn
