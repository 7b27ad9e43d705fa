// A fresh working database for one test, with helpers that store declarants,
// declarations, declared parties and leases as the data store keeps them.
#pragma once

#include "platform/dao/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Gives each test its own copy of a template database in a temporary directory, so rows stored by
// one test never reach another. The row helpers chain through the keys they return: declarante
// yields the key that declaracion needs, and declaracion yields the one that declarado and
// arrendamiento need. All of them write through the single connection opened in SetUp.
class BaseExportacion : public ::testing::Test
{
protected:
    // A failed assertion returns at once, leaving m_db unopened; GoogleTest then skips the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_ruta = m_dir.filePath(QStringLiteral("347Mod.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), m_ruta));
        // QFile::copy carries over the source's permissions, so a read-only template would
        // otherwise give a copy that rejects the inserts.
        QFile::setPermissions(m_ruta, QFile::ReadOwner | QFile::WriteOwner);
        m_db = dao::Database::open(m_ruta);
    }

    qint32 declarante(const QString& nif, const QString& nombre, automation::Variant provincia = 48)
    {
        m_db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred, viad, domiciliod, numerod, letrad, "
                                    "escalerad, pisod, manod, cod, codpostald, municipiod, prefijod, telefonod, "
                                    "nombrepd, prefijopd, telefonopd) "
                                    "VALUES (?, ?, 'CL', 'MAYOR', 3, ' ', ' ', '1', 'D', ?, 5, 'BILBAO', 94, "
                                    "'4123456', ' ', 0, ' ')"),
                     {nif, nombre, provincia});
        // Read the key before any other insert on m_db, since it belongs to the latest one.
        return qint32(m_db.lastInsertId());
    }

    qint32 declaracion(qint32 coddec, qint32 ejercicio, const QString& moneda = QStringLiteral("E"))
    {
        m_db.execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, ?)"),
                     {coddec, ejercicio, moneda});
        return qint32(m_db.lastInsertId());
    }

    qint32 declarado(qint32 coddecla, const QString& nif, const QString& clave, automation::Variant importe,
                     const QString& nombre = QStringLiteral("CLIENTE"))
    {
        // The amount is bound twice: passing 4000 stores 4000 in both importe and impopet1.
        m_db.execute(QStringLiteral("INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, "
                                    "claverep, opeseg, opearr, impopet1, siglaspaisintra, nifpaisintra, opeivacaja, "
                                    "opeinvsujpas, operegposadu) "
                                    "VALUES (?, 48, ' ', ?, ?, ?, ?, ' ', ' ', ' ', ?, ' ', ' ', ' ', ' ', ' ')"),
                     {coddecla, nif, nombre, clave, importe, importe});
        return qint32(m_db.lastInsertId());
    }

    qint32 arrendamiento(qint32 coddecla, const QString& nif, automation::Variant importe)
    {
        m_db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, prova, provi, paiso, nifa, razon, importe, "
                                    "municipioa, refcat, viaa, domicilioa, numeroa, escaleraa, pisoa, puertaa) "
                                    "VALUES (?, 48, 48, ' ', ?, 'ARRENDATARIO', ?, 'BILBAO', ' ', 'CL', 'MAYOR', 1, "
                                    "' ', ' ', ' ')"),
                     {coddecla, nif, importe});
        return qint32(m_db.lastInsertId());
    }

    static automation::Variant lista(std::initializer_list<qint32> claves)
    {
        // The upper bound is inclusive: three keys give bounds 0 to 2, and an empty list asks for
        // 0 to -1.
        automation::Variant v = automation::Variant::array(0, int(claves.size()) - 1);
        int i = 0;
        for (qint32 c : claves)
            v.at(i++) = automation::Variant(c);
        return v;
    }

    // Must stay declared before m_db: members are destroyed in reverse order, so the database
    // object goes before the directory and its files are removed.
    QTemporaryDir m_dir;
    QString m_ruta;
    dao::Database m_db;
};
