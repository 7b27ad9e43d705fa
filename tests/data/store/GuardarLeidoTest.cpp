#include "support/StoreFixture.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoError.h"

#include <functional>

using automation::Arguments;
using automation::Variant;

namespace {

// Saves that hand back the record their load gave out, while another copy of
// the program writes the same rows through its own connection.
class GuardarLeido : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_declaracion = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("12345678Z")), 2015);
    }

public:
    // Reached by the table of cases below.
    using StoreFixture::Fachada;

    // The number of the error a call raises; 0 when it raises none.
    static int NumeroDeError(const std::function<void()>& llamada)
    {
        try {
            llamada();
        } catch (const automation::Error& e) {
            return e.number();
        }
        return 0;
    }

    Variant CargarPresentador() const
    {
        Arguments args{Variant()};
        Fachada("cPresentador").call(QStringLiteral("CargarPresentador"), args);
        return args[0];
    }
    qint32 GuardarPresentador(const Variant& registro, const Variant& leido) const
    {
        return Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"), {registro, leido}).toLong();
    }

    qint32 m_declaracion = 0;
};

// One record of each screen that saves what it read: how this copy makes and
// loads it, the record it saves after editing one column, and the other
// copy's change to other columns of the same row.
struct Pantalla
{
    const char* name;
    const char* clase;
    const char* guardar;
    std::function<Variant(GuardarLeido&)> nuevo;
    std::function<Variant(GuardarLeido&, qint32)> cargar;
    // The record saved: this copy's edit of `editada` over what it read.
    std::function<Variant(GuardarLeido&, qint32, const Variant& leido)> editado;
    const char* tabla;
    const char* clave;
    const char* editada;
    const char* cambio; // the other copy's SET, on other columns
    const char* cambiadas; // those columns as one text
};

TEST_F(GuardarLeido, ASaveOverAnotherCopysChangeStoresNothingUntilSavedAgainFromTheStoredRecord)
{
    auto contacto = [](GuardarLeido&, qint32, const Variant& leido) {
        Variant r = leido;
        r.at(15) = QStringLiteral("CONTACTO");
        return r;
    };
    const Pantalla pantallas[] = {
        {"declarant", "cDeclarante", "GuardarDeclarante",
         [](GuardarLeido&) { return RegistroDeclarante(0, QStringLiteral("B12345678"), QStringLiteral("NOMBRE")); },
         [](GuardarLeido& f, qint32 clave) {
             Arguments args{Variant(clave), Variant()};
             f.Fachada("cDeclarante").call(QStringLiteral("CargarDeclarante"), args);
             return args[1];
         },
         contacto, "TDeclarante", "coddec", "nombrepd", "nombred = 'OTRA COPIA', telefonod = '944000000'",
         "nombred || telefonod"},
        {"presenter", "cPresentador", "GuardarPresentador",
         [](GuardarLeido&) { return RegistroDeclarante(0, QStringLiteral("B12345678"), QStringLiteral("NOMBRE")); },
         [](GuardarLeido& f, qint32) { return f.CargarPresentador(); }, contacto, "TPresentador", "codpres",
         "nombrep", "nombre = 'OTRA COPIA', telefono = '944000000'", "nombre || telefono"},
        {"lease", "cArrendamiento", "GuardarArrendamiento",
         [](GuardarLeido& f) {
             return RegistroArrendamiento(0, f.m_declaracion, QStringLiteral("11111111H"), QStringLiteral("NOMBRE"),
                                          1000);
         },
         [](GuardarLeido& f, qint32 clave) {
             return f.Fachada("cArrendamiento").call(QStringLiteral("CargarArrendamiento"), {clave});
         },
         [](GuardarLeido& f, qint32 clave, const Variant&) {
             return RegistroArrendamiento(clave, f.m_declaracion, QStringLiteral("11111111H"),
                                          QStringLiteral("NOMBRE"), 2000);
         },
         "TArrendamientos", "codarr", "importe", "razon = 'OTRA COPIA', nifa = '22222222J'", "razon || nifa"},
        {"party", "cDeclarado", "GuardarDeclarado",
         [](GuardarLeido& f) {
             return RegistroDeclarado(0, f.m_declaracion, QStringLiteral("11111111H"), QStringLiteral("B"), 1000);
         },
         [](GuardarLeido& f, qint32 clave) {
             return f.Fachada("cDeclarado").call(QStringLiteral("CargarDeclarado"), {clave});
         },
         [](GuardarLeido& f, qint32 clave, const Variant&) {
             return RegistroDeclarado(clave, f.m_declaracion, QStringLiteral("11111111H"), QStringLiteral("B"),
                                      2000);
         },
         "tOperadores", "codope", "importe", "razon = 'OTRA COPIA', nifo = '22222222J'", "razon || nifo"},
    };
    for (const Pantalla& p : pantallas) {
        SCOPED_TRACE(p.name);
        auto fachada = [&] { return Fachada(p.clase); };
        const QString guardar = QString::fromLatin1(p.guardar);
        const qint32 clave = fachada().call(guardar, {p.nuevo(*this)}).toLong();
        ASSERT_GT(clave, 0);
        auto columnas = [&](const char* cuales) {
            return Escalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(QLatin1String(cuales), QLatin1String(p.tabla), QLatin1String(p.clave)),
                           {clave})
                .toString();
        };
        auto cambiar = [&] {
            OtraCopia(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4")
                          .arg(QLatin1String(p.tabla), QLatin1String(p.cambio), QLatin1String(p.clave))
                          .arg(clave));
        };
        const QString editadaAntes = columnas(p.editada);

        // Read; the other copy changes other columns; this copy's save of its
        // own edit stores nothing.
        const Variant leido = p.cargar(*this, clave);
        ASSERT_TRUE(leido.isArray());
        cambiar();
        const QString delOtro = columnas(p.cambiadas);
        const Variant registro = p.editado(*this, clave, leido);
        EXPECT_EQ(NumeroDeError([&] { fachada().call(guardar, {registro, leido}); }), dao::ErrorNumber::DataChanged);
        EXPECT_EQ(columnas(p.cambiadas), delOtro) << "the other copy's change stays";
        EXPECT_EQ(columnas(p.editada), editadaAntes) << "nothing of the refused save";

        // Read again, the same edit goes over the stored record; the record
        // handed back is the stored one, so a save after a save needs no
        // reading in between.
        Arguments args{p.editado(*this, clave, p.cargar(*this, clave)), p.cargar(*this, clave)};
        EXPECT_EQ(fachada().call(guardar, args).toLong(), clave);
        EXPECT_NE(columnas(p.editada), editadaAntes);
        EXPECT_EQ(args[1], p.cargar(*this, clave));
        args[0] = p.editado(*this, clave, args[1]);
        EXPECT_EQ(fachada().call(guardar, args).toLong(), clave);

        // A caller that hands back no read record (an import) saves over
        // whatever is stored, as it always did.
        cambiar();
        EXPECT_EQ(fachada().call(guardar, {p.editado(*this, clave, leido)}).toLong(), clave);
        EXPECT_NE(columnas(p.cambiadas), delOtro);
    }
}

TEST_F(GuardarLeido, ThereIsOnePresenterAndASaveFindsTheStoredOne)
{
    const QString otra = QStringLiteral("INSERT INTO TPresentador (dni_cif, nombre) VALUES ('A11111111', 'OTRA COPIA')");
    const Variant mio = RegistroDeclarante(0, QStringLiteral("B12345678"), QStringLiteral("MIO"));

    // This copy read that none was stored; the other copy stores its own;
    // this copy's first save stores nothing and tells so.
    const Variant ninguno = CargarPresentador();
    ASSERT_EQ(ninguno.at(0).toLong(), 0);
    OtraCopia(otra);
    EXPECT_EQ(NumeroDeError([&] { GuardarPresentador(mio, ninguno); }), dao::ErrorNumber::DataChanged);
    EXPECT_EQ(Filas("TPresentador"), 1);
    EXPECT_EQ(Escalar(QStringLiteral("SELECT nombre FROM TPresentador")).toString(), QStringLiteral("OTRA COPIA"));

    // Loaded again, this copy's save goes over the one presenter.
    const Variant guardado = CargarPresentador();
    const qint32 clave = guardado.at(0).toLong();
    Variant encima = mio;
    encima.at(0) = clave;
    EXPECT_EQ(GuardarPresentador(encima, guardado), clave);
    EXPECT_EQ(Filas("TPresentador"), 1);
    EXPECT_EQ(CargarPresentador().at(2).toString(), QStringLiteral("MIO"));

    // A caller with no read record and no key saves over the stored one.
    EXPECT_EQ(Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"), {mio}).toLong(), clave);
    EXPECT_EQ(Filas("TPresentador"), 1);

    // With nothing stored, the first save still inserts.
    Fachada("cPresentador").call(QStringLiteral("EliminarPresentador"), {clave});
    EXPECT_GT(GuardarPresentador(mio, CargarPresentador()), clave);
    EXPECT_EQ(Filas("TPresentador"), 1);
}

TEST_F(GuardarLeido, AFileHoldingTwoPresentersShowsAndSavesToTheFirst)
{
    OtraCopia(QStringLiteral("INSERT INTO TPresentador (dni_cif, nombre) VALUES ('A11111111', 'PRIMERO');"
                             "INSERT INTO TPresentador (dni_cif, nombre) VALUES ('B22222222', 'SEGUNDO')"));
    const qint32 primero = Escalar(QStringLiteral("SELECT min(codpres) FROM TPresentador")).toLong();
    const Variant leido = CargarPresentador();
    EXPECT_EQ(leido.at(0).toLong(), primero);
    EXPECT_EQ(leido.at(2).toString(), QStringLiteral("PRIMERO"));

    Variant registro = leido;
    registro.at(2) = QStringLiteral("PRIMERO CAMBIADO");
    EXPECT_EQ(GuardarPresentador(registro, leido), primero);
    registro.at(0) = qint32(0);
    EXPECT_EQ(Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"), {registro}).toLong(), primero);
    EXPECT_EQ(Filas("TPresentador"), 2) << "the second row stays as it was";
    EXPECT_EQ(Escalar(QStringLiteral("SELECT nombre FROM TPresentador WHERE codpres > ?"), {primero}).toString(),
              QStringLiteral("SEGUNDO"));
    EXPECT_EQ(CargarPresentador().at(2).toString(), QStringLiteral("PRIMERO CAMBIADO"));
}

} // namespace
