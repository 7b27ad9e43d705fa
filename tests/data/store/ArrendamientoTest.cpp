#include "support/PlanConsulta.h"
#include "support/StoreFixture.h"

#include "data/ColumnasListaCompleta.h"
#include "data/cTArrendamientos.h"

#include <vector>

using automation::Variant;

namespace {

class Arrendamiento : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_declaracion = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("A1")), 2015);
    }
    qint32 Guardar(const Variant& r, const char* member = "GuardarArrendamiento")
    {
        return Fachada("cArrendamiento").call(QString::fromLatin1(member), {r}).toLong();
    }
    qint32 m_declaracion = 0;
};

TEST_F(Arrendamiento, SavesLoadsAndListsBySlot)
{
    Variant r = RegistroArrendamiento(0, m_declaracion, QStringLiteral("N'1"), QStringLiteral("ZOE'S"), 1000.4);
    r.at(12) = QString();
    const qint32 clave = Guardar(r);
    const Variant cargado = Fachada("cArrendamiento").call(QStringLiteral("CargarArrendamiento"), {clave});
    ASSERT_EQ(cargado.ubound(), 15);
    struct Case
    {
        const char* name;
        int slot;
        Variant expected;
    };
    const Case cases[] = {
        {"declaration", 0, QString::number(m_declaracion)},
        {"province of the premises", 1, QStringLiteral("48")},
        {"empty country stays empty", 2, QString()},
        {"NIF keeps its apostrophe", 3, QStringLiteral("N'1")},
        {"name", 4, QStringLiteral("ZOE'S")},
        {"amount rounded", 5, QStringLiteral("1000")},
        {"empty staircase is a blank", 11, QStringLiteral(" ")},
        {"lessor's province last", 14, QStringLiteral("48")},
        {"slot 15 empty", 15, Variant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cargado.at(c.slot), c.expected);
    }
    EXPECT_EQ(Escalar(QStringLiteral("SELECT nifa || razon FROM TArrendamientos")), Variant(QString::fromUtf8("N'1ZOE\u00B4S")));

    Guardar(RegistroArrendamiento(0, m_declaracion, QStringLiteral("N2"), QStringLiteral("ABEL"), 5), "GuardarArrendamiento_2007");
    const Variant porClave = Fachada("cArrendamiento").call(QStringLiteral("ObtenerArrendamientos"), {m_declaracion});
    ASSERT_EQ(porClave.ubound(2), 2);
    EXPECT_EQ(porClave.at(0, 1), Variant(QString::number(clave)));
    const Variant porNombre = Fachada("cArrendamiento").call(QStringLiteral("ObtenerTodosLosArr"), {m_declaracion});
    EXPECT_EQ(porNombre.ubound(1), 15);
    EXPECT_EQ(porNombre.at(5, 1), Variant(QStringLiteral("ABEL")));
    EXPECT_EQ(Fachada("cDeclaraciones").call(QStringLiteral("ObtenerTotalArrendamientos"), {m_declaracion}), Variant(qint32(2)));
}

// The whole list and its parts, each part continuing from the name and key
// of the last lease of the part before, hold each of a declaration's leases
// once, in the order the lease screen shows them (by name, then key), with
// every column, and none of another declaration: also leases of one name in
// another case, leases without a name and a part that ends inside a run of
// equal names. The count is that of the declaration's own.
TEST_F(Arrendamiento, PartsByNameAndKeyCoverEveryLeaseOnceInOrder)
{
    const qint32 otra = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("B2")), 2015);
    std::vector<qint32> claves; // of the declaration's leases, as inserted
    {
        dao::Database db = Base();
        const Variant sinNombre = Variant::null();
        for (const Variant& nombre : {Variant(QStringLiteral("ZOE")), sinNombre, Variant(QStringLiteral("abel")),
                                      Variant(QStringLiteral("ABEL")), Variant(QString()), Variant(QStringLiteral("Abel")),
                                      sinNombre, Variant(QStringLiteral("MARTA")), Variant(QStringLiteral("ABEL"))}) {
            db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, nifa, razon, importe) VALUES (?, 'N', ?, 1)"),
                       {m_declaracion, nombre});
            claves.push_back(qint32(db.lastInsertId()));
            db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, nifa, razon, importe) VALUES (?, 'O', ?, 1)"),
                       {otra, nombre});
        }
    }
    // The order of the screen, as the places above of the leases inserted:
    // no name first, then the empty one, then the names without regard to
    // case, each run of one name by key.
    const std::vector<int> enPantalla = {1, 6, 4, 2, 3, 5, 8, 7, 0};
    constexpr int codarr = tesmarn::PosicionEn(tesmarn::kListaCompletaArrendamiento, "codarr");
    // Row `fila` of `lista` is the lease the screen shows at `puesto` (from 1).
    const auto enOrden = [&](const Variant& lista, int fila, int puesto) {
        SCOPED_TRACE(puesto);
        ASSERT_LE(puesto, int(enPantalla.size()));
        EXPECT_EQ(lista.at(codarr, fila).toLong(), claves[std::size_t(enPantalla[std::size_t(puesto - 1)])]);
    };
    const Variant completa = Fachada("cArrendamiento").call(QStringLiteral("ObtenerTodosLosArr"), {m_declaracion});
    ASSERT_EQ(completa.ubound(2), 9);
    for (int fila = 1; fila <= completa.ubound(2); ++fila)
        enOrden(completa, fila, fila);

    for (const qint32 cuantos : {1, 2, 4, 20}) {
        SCOPED_TRACE(cuantos);
        std::vector<int> tamanos;
        int fila = 1;
        Variant nombre;
        Variant desde(qint32(0));
        for (int vuelta = 0; vuelta < 20; ++vuelta) {
            automation::Arguments args{Variant(m_declaracion), nombre, desde, Variant(cuantos)};
            const Variant tramo = Fachada("cArrendamiento").call(QStringLiteral("ObtenerTodosLosArrTramo"), args);
            if (!tramo.isArray())
                break;
            tamanos.push_back(tramo.ubound(2));
            for (int t = 1; t <= tramo.ubound(2); ++t)
                enOrden(tramo, t, fila + t - 1);
            ASSERT_NO_FATAL_FAILURE(CompararTramo(tramo, completa, fila));
            EXPECT_EQ(args[2].toLong(), tramo.at(codarr, tramo.ubound(2)).toLong());
            nombre = args[1];
            desde = args[2];
        }
        EXPECT_EQ(fila, completa.ubound(2) + 1);
        EXPECT_EQ(int(tamanos.size()), (9 + cuantos - 1) / cuantos);
    }

    struct Caso
    {
        qint32 declaracion;
        qint32 arrendamientos;
    };
    for (const Caso& c : {Caso{m_declaracion, 9}, Caso{otra, 9}, Caso{qint32(-4), 0}}) {
        SCOPED_TRACE(c.declaracion);
        EXPECT_EQ(Fachada("cArrendamiento").call(QStringLiteral("ContarArrendamientos"), {c.declaracion}).toLong(),
                  c.arrendamientos);
    }
    automation::Arguments ninguno{Variant(qint32(-4)), Variant(), Variant(qint32(0)), Variant(qint32(5))};
    EXPECT_TRUE(Fachada("cArrendamiento").call(QStringLiteral("ObtenerTodosLosArrTramo"), ninguno).isNull());
}

// Each part of the list reads the declaration's leases through the index in
// the list's order, from where the part before ended: no sort of the whole
// declaration and no walk over the leases before the part, whatever their
// number.
TEST_F(Arrendamiento, EachPartIsReadThroughTheListIndexFromWhereTheLastEnded)
{
    struct Caso
    {
        const char* name;
        Variant nombre;
        qint32 desde;
        const char* busquedas; // each search on the index, by its constraints
    };
    const Caso casos[] = {
        {"the first part", Variant(), 0, "(coddeclar=?)"},
        {"after a name", QStringLiteral("ABEL"), 5, "(coddeclar=? AND razon>?)"},
        {"after a lease without a name", Variant::null(), 5,
         "(coddeclar=? AND razon=? AND codarr>?) | (coddeclar=? AND razon>?)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        dao::Database db = Base();
        const QStringList plan = PlanConsulta(db, tesmarn::cTArrendamientos::SqlTramo(c.nombre, c.desde),
                                              {m_declaracion, c.nombre, c.desde, qint32(600)});
        QStringList busquedas;
        for (const QString& paso : plan) {
            EXPECT_FALSE(paso.contains(QStringLiteral("TEMP B-TREE"))) << paso.toStdString();
            if (paso.contains(QStringLiteral("TArrendamientos")))
                busquedas << paso.section(QStringLiteral("INDEX TArrendamientos_coddeclar_razon "), 1);
        }
        EXPECT_EQ(busquedas.join(QStringLiteral(" | ")).toStdString(), c.busquedas)
            << plan.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Arrendamiento, MissingKeysAnswerNullOrFailWithoutChanges)
{
    const qint32 clave = Guardar(RegistroArrendamiento(0, m_declaracion, QStringLiteral("N1"), QStringLiteral("R"), 1));
    EXPECT_TRUE(Fachada("cArrendamiento").call(QStringLiteral("CargarArrendamiento"), {qint32(0)}).isNull());
    EXPECT_TRUE(Fachada("cArrendamiento").call(QStringLiteral("ObtenerArrendamientos"), {qint32(-1)}).isNull());
    EXPECT_TRUE(Fachada("cArrendamiento").call(QStringLiteral("ObtenerTodosLosArr"), {qint32(777)}).isNull());
    Fachada("cArrendamiento").call(QStringLiteral("EliminarArrendamiento"), {clave + 5});
    Variant malo = RegistroArrendamiento(0, m_declaracion, QStringLiteral("N1"), QStringLiteral("R"), 1);
    malo.at(6) = QStringLiteral("mucho");
    struct Case
    {
        const char* name;
        Variant registro;
        int error;
    };
    const Case cases[] = {
        {"key without a row", RegistroArrendamiento(clave + 9, m_declaracion, QStringLiteral("N"), QStringLiteral("R"), 1), 3021},
        {"negative key", RegistroArrendamiento(-2, m_declaracion, QStringLiteral("N"), QStringLiteral("R"), 1), 3021},
        {"amount not a number", malo, 13},
        {"too short", Registro({qint32(0), m_declaracion, qint32(48)}), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Guardar(c.registro);
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    EXPECT_EQ(Filas("TArrendamientos"), 1);
    Fachada("cArrendamiento").call(QStringLiteral("EliminarArrendamiento"), {clave});
    EXPECT_EQ(Filas("TArrendamientos"), 0);
}

} // namespace
