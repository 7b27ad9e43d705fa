#include "support/StoreFixture.h"

#include <QFile>

#include <sqlite3.h>

using automation::Variant;

void StoreFixture::SetUp()
{
    ASSERT_TRUE(m_bases.isValid()) << "build/Tablas/*.mdb could not be copied";
}

void StoreFixture::OtraCopia(const QString& sql) const
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(m_bases.mod()).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string mensaje = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << mensaje;
}

automation::Object StoreFixture::Fachada(const char* name) const
{
    automation::Object object = automation::CreateObject(QStringLiteral("Tesmarn.") + QString::fromLatin1(name));
    object.put(QStringLiteral("mdbmod"), m_bases.mod());
    object.put(QStringLiteral("mdblec"), m_bases.lec());
    return object;
}

dao::Database StoreFixture::Base() const
{
    return dao::Database::open(m_bases.mod());
}

Variant StoreFixture::Escalar(const QString& sql, const automation::Arguments& params) const
{
    return Base().scalar(sql, params);
}

qint64 StoreFixture::Filas(const char* tabla) const
{
    return Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla)).toDouble();
}

qint32 StoreFixture::NuevoDeclarante(const QString& nif, const QString& nombre)
{
    automation::Object declarante = Fachada("cDeclarante");
    return declarante.call(QStringLiteral("GuardarDeclarante"), {RegistroDeclarante(0, nif, nombre)}).toLong();
}

qint32 StoreFixture::NuevaDeclaracion(qint32 declarante, qint32 ejercicio, const QString& moneda)
{
    automation::Object declaraciones = Fachada("cDeclaraciones");
    return declaraciones.call(QStringLiteral("GuardarDeclaracion"), {ejercicio, moneda, declarante}).toLong();
}

Variant Registro(std::initializer_list<Variant> values)
{
    Variant array = Variant::array(0, int(values.size()) - 1);
    int i = 0;
    for (const Variant& value : values)
        array.at(i++) = value;
    return array;
}

Variant RegistroDeclarante(qint32 clave, const QString& nif, const QString& nombre)
{
    Variant record = Variant::array(0, 17);
    for (int i = 0; i < 18; ++i)
        record.at(i) = QString();
    record.at(0) = clave;
    record.at(1) = nif;
    record.at(2) = nombre;
    for (int i : {5, 10, 13, 16})
        record.at(i) = qint32(0);
    record.at(10) = qint32(48);
    record.at(11) = QStringLiteral("48001");
    return record;
}

Variant RegistroDeclarado(qint32 clave, qint32 declaracion, const QString& nif, const QString& claveOp, double importe)
{
    Variant record = Variant::array(0, 27);
    for (int i = 0; i < 28; ++i)
        record.at(i) = QString();
    for (int i : {7, 8, 9, 13, 14, 15, 16, 17, 18, 19, 20, 27})
        record.at(i) = 0.0;
    record.at(0) = clave;
    record.at(1) = declaracion;
    record.at(2) = qint32(48);
    record.at(4) = nif;
    record.at(5) = QStringLiteral("RAZON");
    record.at(6) = claveOp;
    record.at(7) = importe;
    record.at(21) = qint32(0);
    return record;
}

Variant RegistroArrendamiento(qint32 clave, qint32 declaracion, const QString& nif, const QString& razon, double importe,
                              const QString& paiso)
{
    return Registro({clave, declaracion, qint32(48), paiso, nif, razon, importe, QStringLiteral("BILBAO"),
                     QStringLiteral("REF"), QStringLiteral("CL"), QStringLiteral("MAYOR"), qint32(3), QString(),
                     QStringLiteral("2"), QStringLiteral("A"), qint32(48)});
}

void CompararTramo(const Variant& tramo, const Variant& completa, int& fila)
{
    for (int t = 1; t <= tramo.ubound(2); ++t, ++fila) {
        SCOPED_TRACE(fila);
        ASSERT_LE(fila, completa.ubound(2));
        for (int c = 0; c <= completa.ubound(1); ++c)
            EXPECT_EQ(tramo.at(c, t), completa.at(c, fila));
    }
}
