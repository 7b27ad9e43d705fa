// What the declarant, party and lease screens store, the program's own files
// carry and its own import takes back: each record is saved through the
// screens' state objects, the declarants file and the submission file are
// written, and both are imported into an empty database, where every row
// must arrive as it was stored.
#include "PrintingFixture.h"

#include "exchange/RecorridoImportacion.h"
#include "exchange/cImportacion.h"
#include "kit/Automatizacion.h"
#include "kit/cGeneral.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"
#include "state/cSelFichero.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

#include "support/Importar.h"
#include "support/LineasSoporte.h"


#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace ulmora;
using automation::Variant;
using T = cDeclarado::Texto;
using I = cDeclarado::Importe;
using C = cArrendamiento::Campo;

namespace {

// Stores one party or lease at a time as the screens would, writes the declarants file and the
// submission file from that database, imports both into a second, empty one and compares the rows
// as text. The helpers depend on global state: AbrirDeclaracion points the database paths at a
// case's origin and records the open declaration, and GuardarDeclarado or GuardarArrendamiento
// saves into it. The test then moves the paths to the destination before importing. Cases that
// name a fault end at the save and write no file. The rest must give equal rows on both sides, but
// for a lessor's country where the case says what it becomes.
const QString kDeclarante = QStringLiteral("12345678Z");
// Used when a case sets declaranteH. The same flag goes into the plan of the amount boxes, so the
// NIF and the plan have to agree.
const QString kDeclaranteH = QStringLiteral("H12345674");

class GrabarEImportar : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        cGeneral::instancia().ObtenerDescripciones();
        MostrarAviso = false;
    }
    void TearDown() override
    {
        // The last case leaves the path on a temporary database that no longer exists, so it goes
        // back to the fixture's own before the base class cleans up.
        RutaMdbMod = m_bases.mod();
        cDeclaracion::instancia().ModoDeclaracion = 0;
        cDeclarado::instancia().Modificado = false;
        cArrendamiento::instancia().Modificado = false;
        cDeclarante::instancia().NIF.clear();
        cImprGrabar::instancia().vBufferDeclarantes = Variant();
        PrintingFixture::TearDown();
    }

    // A declarant stored as the declarant screen stores it, with a
    // declaration of `ejercicio` in the working database `base`, opened as
    // the declarations screen leaves it; its key.
    static qint32 AbrirDeclaracion(const TempDatabases& base, const QString& nif, qint32 ejercicio,
                                   void (*rellenar)(cDeclarante&))
    {
        // The paths come first: the objects used below store into whichever working database these
        // globals name.
        RutaMdbMod = base.mod();
        RutaMdbLec = base.lec();
        auto& declarante = cDeclarante::instancia();
        declarante.Modo = 0;
        declarante.InicializaDatos();
        declarante.NIF = nif;
        declarante.nombre = QStringLiteral("EMPRESA DECLARANTE");
        // Runs after the NIF and the name are set and before validation, so what a case fills in
        // is checked like typed data.
        rellenar(declarante);
        bool repetido = false;
        Variant faltas;
        // A fault is a column of the array, with its group in row 0 and its code in row 1. The
        // first one is printed if the declarant is refused.
        EXPECT_TRUE(declarante.ValidarDeclarante(true, repetido, &faltas))
            << "group " << faltas.at(0, 0).toLong() << " code " << faltas.at(1, 0).toLong();
        const qint32 dte = declarante.GuardarDeclarante();
        auto declaraciones = CrearObjetoBiblioteca(QStringLiteral("cDeclaraciones"), RutasPeticion::Mod);
        const qint32 dcion =
            declaraciones.call(QStringLiteral("GuardarDeclaracion"), {ejercicio, QStringLiteral("E"), dte}).toLong();
        // The save helpers take the declaration's key and year from this list, not from
        // parameters, so they must be called after this function.
        auto& lista = cListaDeclaraciones::instancia();
        lista.CodDecla = dcion;
        lista.Ejercicio = ejercicio;
        lista.Moneda = QStringLiteral("E");
        cGeneral::instancia().AbrirDeclaracion(ejercicio, lista.Moneda);
        return dte;
    }

    // The party as the screen leaves it after a new-party press, filled by
    // `rellenar`, its amount boxes as the year, key and flags leave them;
    // the save's faults.
    static Variant GuardarDeclarado(const std::function<void(cDeclarado&)>& rellenar, bool declaranteH)
    {
        // The order matters: initialise in new-party mode, set the declaration, let the case fill
        // the party, plan the amount boxes, then validate. The mode is 4 just while initialising
        // and returns to 0 before anything is filled in.
        auto& d = cDeclarado::instancia();
        cDeclaracion::instancia().ModoDeclaracion = 4;
        d.InicializarDeclarado();
        cDeclaracion::instancia().ModoDeclaracion = 0;
        d.coddeclar = cListaDeclaraciones::instancia().CodDecla;
        rellenar(d);
        // The plan depends on the key and the cash flag, so it is worked out from what the case
        // left in them. A flag cleared at the end of a case therefore changes which boxes count.
        AplicarPlanImportes(d, CalcularPlanImportes(cListaDeclaraciones::instancia().Ejercicio, d.texto(T::claveopo),
                                                    d.texto(T::opeivacaja), declaranteH));
        const Variant faltas = d.ErroresValidacion();
        // No fault is an empty first cell here, while the lease's result is empty as a whole. A
        // refused party is not stored, and its faults go back to the caller.
        if (faltas.at(0, 0).isEmpty())
            d.GuardarDeclarado();
        return faltas;
    }

    // The lease goes the same way as the party, with mode 5 while initialising and no plan of
    // amounts, since it has a single amount.
    static Variant GuardarArrendamiento(const std::function<void(cArrendamiento&)>& rellenar)
    {
        auto& a = cArrendamiento::instancia();
        cDeclaracion::instancia().ModoDeclaracion = 5;
        a.InicializarArrendamiento();
        cDeclaracion::instancia().ModoDeclaracion = 0;
        a.coddeclar = cListaDeclaraciones::instancia().CodDecla;
        rellenar(a);
        const Variant faltas = a.ErroresValidacion();
        if (faltas.isEmpty())
            a.GuardarArrendamiento();
        return faltas;
    }

    // Every party and lease column but the keys, one text per row, in a
    // stable order.
    static QStringList Filas(const QString& base)
    {
        QStringList filas;
        // Opens the given file directly, so origin and destination can be read whatever the global
        // paths point to.
        dao::Database db = dao::Database::open(base);
        // The first column is a letter that marks the row's kind. With one record stored, the
        // order of the queries puts the party or lease at index 0 and the declarant at index 1,
        // which the test relies on.
        const char* consultas[] = {
            ("SELECT 'O', provo, paiso, nifo, razon, claveopo, importe, impmet, impinm, claverep, opeseg, opearr, "
             "ejerimpmet, impopet1, impopet2, impopet3, impopet4, impmobt1, impmobt2, impmobt3, impmobt4, "
             "siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, impanudevopecaj "
             "FROM tOperadores ORDER BY codope"),
            "SELECT 'A', * FROM TArrendamientos ORDER BY codarr",
            ("SELECT 'D', dni_cifd, nombred, viad, domiciliod, numerod, letrad, escalerad, pisod, manod, cod, "
             "codpostald, municipiod, prefijod, telefonod, nombrepd, prefijopd, telefonopd FROM TDeclarante"),
        };
        for (const char* consulta : consultas) {
            db.forEachRow(QString::fromLatin1(consulta), {}, [&](const std::vector<Variant>& fila) {
                QStringList valores;
                // The lease's own key and declaration (columns 1 and 2) are
                // left out.
                for (std::size_t i = 0; i < fila.size(); ++i) {
                    // The lease query takes all the columns, so its keys have to be dropped here;
                    // the other two queries name their columns and leave the keys out.
                    if (fila[0].toString() == QLatin1String("A") && (i == 1 || i == 2))
                        continue;
                    // Null gets a mark of its own, so a field stored as null and imported as empty
                    // text counts as a difference.
                    valores << (fila[i].isNull() ? QStringLiteral("<null>") : fila[i].toString());
                }
                filas << valores.join(QLatin1Char('|'));
            });
        }
        return filas;
    }
};

// Texts as the screens hold them: upper case, typed.
void Residente(cDeclarado& d, const QString& nif = QStringLiteral("11111111H"), const QString& clave = QStringLiteral("A"))
{
    // Residence is applied before the texts because it sets fields itself; what is typed
    // afterwards stands.
    d.AplicarResidencia(false);
    d.setTexto(T::nifo, nif);
    d.setTexto(T::razon, QStringLiteral("PROVEEDOR RESIDENTE"));
    d.setProvo(48);
    d.setTexto(T::claveopo, clave);
}

void NoResidente(cDeclarado& d, const QString& clave = QStringLiteral("A"), const QString& pais = QStringLiteral("FR"))
{
    // No NIF is given, just a country: FR unless the case says otherwise, such as a numeric code
    // for 2007.
    d.AplicarResidencia(true);
    d.setTexto(T::razon, QStringLiteral("CLIENTE EXTRANJERO"));
    d.setTexto(T::paiso, pais);
    d.setTexto(T::claveopo, clave);
}

// Quarters typed one by one: each box, on leaving it, sums the quarters.
void Trimestres(cDeclarado& d, I primera, std::initializer_list<double> valores)
{
    int i = 0;
    for (double v : valores) {
        // Steps from the first quarter to the next by number, so the four quarters of a group must
        // be consecutive in the enumeration. At most four values may be passed.
        d.setImporte(I(int(primera) + i++), v);
        // Summed after each value, as on leaving a box: 100, 200.5, 0, 300 goes through 100, 300.5
        // and 300.5 to 600.5.
        d.SumarTrimestres();
    }
}

// A resident lessor as the lease screen leaves it: the unticked
// non-resident box sets the country.
void Arrendatario(cArrendamiento& a)
{
    a.AplicarResidencia(false);
    a.AsignarTexto(C::nifa, QStringLiteral("11111111H"));
    a.AsignarTexto(C::razon, QStringLiteral("ARRENDADOR"));
    // Two provinces are needed: one for the lessor and one for the premises. A case below sets the
    // second to 0 and expects the save to refuse it.
    a.prova = 48;
    a.provi = 48;
    a.AsignarTexto(C::viaa, QStringLiteral("CL"));
    a.AsignarTexto(C::domicilioa, QStringLiteral("MAYOR"));
    a.AsignarTexto(C::municipioa, QStringLiteral("BILBAO"));
    a.setImporte(1200);
}

// Declarants as the declarant screen stores them: every box filled, or no
// address at all.
void DeclaranteCompleto(cDeclarante& d)
{
    // Similar fields get different values, such as 944 and 945 for the two prefixes, so two fields
    // exchanged on the way would show.
    d.Siglas = QStringLiteral("CL");
    d.Domicilio = QStringLiteral("MAYOR DE LA VILLA");
    d.Numero = 12;
    d.Letra = QStringLiteral("B");
    d.Escal = QStringLiteral("2");
    d.Piso = QStringLiteral("3");
    d.Mano = QStringLiteral("IZQ");
    d.Provincia = QStringLiteral("48");
    d.CPost = 48005;
    d.Municipio = QStringLiteral("BILBAO");
    d.Prefijo = 944;
    d.Telefono = QStringLiteral("1234567");
    d.NombrePd = QStringLiteral("PERSONA DE CONTACTO");
    d.PrefijoPd = 945;
    d.TelefonoPd = QStringLiteral("7654321");
}

// Leaves the address and telephones as initialised, which tests that empty fields come back as
// empty as they were stored.
void DeclaranteMinimo(cDeclarante& d)
{
    d.NombrePd = QStringLiteral("PERSONA DE CONTACTO");
}

// One record and what becomes of it. Either declarado or arrendamiento is set, and the loop takes
// the lease when declarado is empty. A first number of 0 in rechazo means that the save must
// succeed.
struct Caso
{
    std::string name;
    qint32 ejercicio;
    bool declaranteH;
    std::function<void(cDeclarado&)> declarado;        // none when empty
    std::function<void(cArrendamiento&)> arrendamiento; // none when empty
    // The lease record has no country: a lessor without a NIF comes back
    // from "another country" ("OP", "958" in the numeric years); a resident
    // one as it was stored.
    const char* paisImportado = nullptr;
    // A record the import would refuse: the save refuses it with the
    // import's own fault (group, code) and nothing is recorded.
    std::pair<int, int> rechazo{0, 0};
    void (*declarante)(cDeclarante&) = DeclaranteCompleto;
};

// Each case has its own pair of databases and goes through save, export, import and comparison, so
// a failure points to one record. The table has hand-made cases first and then generated ones for
// four years.
TEST_F(GrabarEImportar, EveryRecordTheScreensStoreIsImportedBackAsItWas)
{
    auto anual = [](double v) { return [v](cDeclarado& d) { d.setImporte(I::importe, v); }; };
    // Runs the first filler and then the second, so the second can add to or replace what the
    // first set. Both are captured by value, since the cases outlive the expressions that build
    // them.
    auto con = [](std::function<void(cDeclarado&)> a, std::function<void(cDeclarado&)> b) {
        return [a, b](cDeclarado& d) {
            a(d);
            b(d);
        };
    };
    auto residente = [](const char* clave) {
        return [clave](cDeclarado& d) { Residente(d, QStringLiteral("11111111H"), QString::fromLatin1(clave)); };
    };
    auto noResidente = [](const char* clave) {
        return [clave](cDeclarado& d) { NoResidente(d, QString::fromLatin1(clave)); };
    };
    auto trimestral = [](double t1, double t2, double t3, double t4) {
        return [=](cDeclarado& d) { Trimestres(d, I::impopeT1, {t1, t2, t3, t4}); };
    };
    auto texto = [](T campo, const char* valor) {
        return [=](cDeclarado& d) { d.setTexto(campo, QString::fromLatin1(valor)); };
    };

    // Starts from the resident lessor and then changes the residence, so the country has to be
    // given last.
    auto sinNif = [](const char* pais) {
        return [pais](cArrendamiento& a) {
            Arrendatario(a);
            a.AplicarResidencia(true);
            a.AsignarTexto(C::paiso, QString::fromLatin1(pais));
        };
    };

    std::vector<Caso> casos = {
        // Before 2008: numeric countries, no cash or property amounts.
        {"2007 representative", 2007, false, con(con(residente("B"), anual(900)), texto(T::claverep, "R")), {}},
        {"2007 non-resident, one-digit country", 2007, false,
         [](cDeclarado& d) {
             NoResidente(d, QStringLiteral("A"), QStringLiteral("4"));
             d.setImporte(I::importe, 5000);
         },
         {}},
        // 2010: one annual amount, property transfers and cash without year.
        {"2010 resident key A", 2010, false, con(residente("A"), anual(1500.25)), {}},
        {"2010 resident key B with property transfers and cash", 2010, false,
         [](cDeclarado& d) {
             // The annual amount, the property transfers and the cash get different values, so one
             // read from another's place would not match.
             Residente(d, QStringLiteral("11111111H"), QStringLiteral("B"));
             d.setImporte(I::importe, 9000);
             d.setImporte(I::impinm, 700);
             d.setImporte(I::impmet, 6500);
         },
         {}},
        {"2010 resident keys C to G", 2010, false, con(residente("E"), anual(3200)), {}},
        {"2010 representative, insurance", 2010, false,
         con(con(residente("A"), anual(4000)), con(texto(T::claverep, "R"), texto(T::opeseg, "X"))), {}},
        {"2010 premises lease flag", 2010, false, con(con(residente("B"), anual(4000)), texto(T::opearr, "X")), {}},
        {"2010 non-resident", 2010, false, con(noResidente("A"), anual(5000)), {}},
        {"2010 lease with every field", 2010, false, {},
         [](cArrendamiento& a) {
             Arrendatario(a);
             a.numeroa = 12;
             a.AsignarTexto(C::escaleraa, QStringLiteral("2"));
             a.AsignarTexto(C::pisoa, QStringLiteral("3"));
             a.AsignarTexto(C::puertaa, QStringLiteral("D"));
             a.AsignarTexto(C::refcat, QStringLiteral("1234567AB1234C0001DE"));
         }},
        {"2010 lease with no optional field", 2010, false, {}, Arrendatario},
        // 2013: quarters.
        {"2013 resident key A in quarters", 2013, false, con(residente("A"), trimestral(100, 200.5, 0, 300)), {}},
        {"2013 key B with property quarters and cash with its year", 2013, false,
         [](cDeclarado& d) {
             Residente(d, QStringLiteral("11111111H"), QStringLiteral("B"));
             Trimestres(d, I::impopeT1, {1000, 0, 0, 0});
             Trimestres(d, I::impmobT1, {0, 250, 0, 0});
             d.setImporte(I::impmet, 7000);
             // The cash belongs to 2012 while the declaration is of 2013, so a year filled in from
             // the declaration would be noticed.
             d.ejerimp = 2012;
         },
         {}},
        {"2013 non-resident in quarters", 2013, false, con(noResidente("D"), trimestral(0, 0, 0, 800)), {}},
        {"2013 lease of a non-resident lessor", 2013, false, {}, sinNif("DE"), "OP"},
        // 2014: cash criterion, reverse charge, customs.
        {"2014 resident key A in quarters", 2014, false, con(residente("A"), trimestral(10, 20, 30, 40)), {}},
        {"2014 cash criterion", 2014, false,
         [](cDeclarado& d) {
             Residente(d);
             d.setTexto(T::opeivacaja, QStringLiteral("X"));
             d.setImporte(I::importe, 5000);
             d.setImporte(I::impanudevopecaj, 4000);
         },
         {}},
        {"2014 cash flag unticked after an annual amount, quarters typed", 2014, false,
         [](cDeclarado& d) {
             Residente(d);
             // The annual amount typed first equals the sum of the quarters typed after it: 1000 +
             // 1000 + 1000 + 2000 = 5000.
             d.setImporte(I::importe, 5000);
             Trimestres(d, I::impopeT1, {1000, 1000, 1000, 2000});
         },
         {}},
        {"2014 reverse charge and customs", 2014, false,
         con(con(residente("A"), trimestral(0, 900, 0, 0)), con(texto(T::opeinvsujpas, "X"), texto(T::regposadu, "X"))),
         {}},
        {"2014 H declarant, annual amount", 2014, true, con(residente("A"), anual(3000)), {}},
        {"2014 EU party in quarters", 2014, false,
         con(con(noResidente("B"), trimestral(500, 0, 0, 0)),
             con(texto(T::siglaspaisintra, "LU"), texto(T::nifpaisintra, "10000053"))),
         {}},
        {"2014 only the cash amount", 2014, false,
         [](cDeclarado& d) {
             // No annual amount and no quarters: the record must be accepted and travel with the
             // cash and its year alone.
             Residente(d, QStringLiteral("11111111H"), QStringLiteral("B"));
             d.setImporte(I::impmet, 6500);
             d.ejerimp = 2014;
         },
         {}},
        {"2014 negative quarter", 2014, false, con(residente("A"), trimestral(500, -100, 0, 0)), {}},
        {"2014 cash flag unticked after an annual amount, no quarters", 2014, false,
         [](cDeclarado& d) {
             Residente(d);
             d.setTexto(T::opeivacaja, QStringLiteral("X"));
             // Applies the plan while the flag is still set, as the screen would, then the annual
             // 5000 is typed and the flag cleared. GuardarDeclarado plans again without the flag,
             // and with no quarters typed the save must refuse with group 6, code 53.
             AplicarPlanImportes(d, CalcularPlanImportes(2014, d.texto(T::claveopo), d.texto(T::opeivacaja), false));
             d.setImporte(I::importe, 5000);
             d.setTexto(T::opeivacaja, QString());
         },
         {}, nullptr, {6, 53}},
        {"2014 non-resident with an EU country but no country", 2014, false,
         [](cDeclarado& d) {
             NoResidente(d);
             // NoResidente has just set FR, so the country must be emptied after it. The EU
             // country alone does not make up for it: group 1, code 27 is expected.
             d.setTexto(T::paiso, QString());
             d.setTexto(T::siglaspaisintra, QStringLiteral("LU"));
             d.setTexto(T::nifpaisintra, QStringLiteral("10000053"));
             Trimestres(d, I::impopeT1, {500, 0, 0, 0});
         },
         {}, nullptr, {1, 27}},
        {"2014 EU VAT number without its EU country", 2014, false,
         con(con(noResidente("B"), trimestral(500, 0, 0, 0)), texto(T::nifpaisintra, "10000053")), {}, nullptr,
         {5, 58}},
        {"2014 lease without premises province", 2014, false, {},
         [](cArrendamiento& a) {
             Arrendatario(a);
             a.provi = 0;
         },
         nullptr, {4, 4}},
        // 2016.
        {"2016 key B with property quarters", 2016, false,
         [](cDeclarado& d) {
             Residente(d, QStringLiteral("11111111H"), QStringLiteral("B"));
             // Sales of 3000 and property transfers of 1000 fall in the same third quarter, so the
             // two groups of quarters must stay apart.
             Trimestres(d, I::impopeT1, {0, 0, 3000, 0});
             Trimestres(d, I::impmobT1, {0, 0, 1000, 0});
         },
         {}},
        {"2016 non-resident cash criterion", 2016, false,
         con(con(noResidente("A"), anual(2000)), con(texto(T::opeivacaja, "X"), anual(2000))), {}},
        {"2016 representative key G", 2016, false,
         con(con(residente("G"), trimestral(1, 2, 3, 4)), texto(T::claverep, "R")), {}},
        {"2016 lease with every field", 2016, false, {},
         [](cArrendamiento& a) {
             Arrendatario(a);
             a.numeroa = 7;
             a.AsignarTexto(C::pisoa, QStringLiteral("1"));
             a.AsignarTexto(C::refcat, QStringLiteral("9876543CD9876E0001FG"));
         }},
    };

    // Every key, resident and not, and every lessor kind in each layout
    // generation, under a declarant with only the boxes it must fill.
    struct Generacion
    {
        qint32 ejercicio;
        const char* pais;        // a non-resident party's
        const char* paisLejano;  // a lessor without NIF comes back from there
    };
    // Gives 60 cases: 2007 has five keys, resident and not, plus two leases, which is 12; each of
    // the other years has seven keys and so 16.
    for (const Generacion g : {Generacion{2007, "660", "958"}, Generacion{2009, "FR", "OP"},
                               Generacion{2012, "FR", "OP"}, Generacion{2016, "FR", "OP"}}) {
        const std::string anio = std::to_string(g.ejercicio);
        const bool trimestres = g.ejercicio >= 2011;
        // Both ways give a total of 500.5: at once before 2011, or as 250 and 250.5 in the first
        // and third quarters from then on.
        auto importe = [trimestres](cDeclarado& d) {
            if (trimestres)
                Trimestres(d, I::impopeT1, {250, 0, 250.5, 0});
            else
                d.setImporte(I::importe, 500.5);
        };
        // The key list offers "F" and "G" from 2008 only.
        for (const char clave : std::string_view(g.ejercicio < 2008 ? "ABCDE" : "ABCDEFG")) {
            const QString k(QLatin1Char{clave});
            // The key and the amount filler are captured by value, because the lambda runs in the
            // later loop, when these variables are gone.
            casos.push_back({anio + " resident key " + clave, g.ejercicio, false,
                             [k, importe](cDeclarado& d) {
                                 Residente(d, QStringLiteral("11111111H"), k);
                                 importe(d);
                             },
                             {}, nullptr, {0, 0}, DeclaranteMinimo});
            casos.push_back({anio + " non-resident key " + clave, g.ejercicio, false,
                             [k, importe, pais = QString::fromLatin1(g.pais)](cDeclarado& d) {
                                 NoResidente(d, k, pais);
                                 importe(d);
                             },
                             {}, nullptr, {0, 0}, DeclaranteMinimo});
        }
        casos.push_back({anio + " resident lessor", g.ejercicio, false, {}, Arrendatario, nullptr, {0, 0},
                         DeclaranteMinimo});
        // 2007 takes a numeric country, here of one digit, and the later years a two-letter one.
        // On import either is replaced by that generation's code for another country.
        casos.push_back({anio + " lessor without NIF", g.ejercicio, false, {}, sinNif(g.ejercicio < 2008 ? "4" : "DE"),
                         g.paisLejano, {0, 0}, DeclaranteMinimo});
    }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        TempDatabases origen;
        TempDatabases destino;
        ASSERT_TRUE(origen.isValid() && destino.isValid());
        const qint32 dte = AbrirDeclaracion(origen, c.declaranteH ? kDeclaranteH : kDeclarante, c.ejercicio, c.declarante);
        // Saves in the origin database that AbrirDeclaracion has just opened; swapping these two
        // calls would store the record under an earlier declaration.
        const Variant faltas = c.declarado ? GuardarDeclarado(c.declarado, c.declaranteH)
                                           : GuardarArrendamiento(c.arrendamiento);
        if (c.rechazo.first != 0) {
            ASSERT_TRUE(faltas.isArray());
            EXPECT_EQ(std::make_pair(int(faltas.at(0, 0).toLong()), int(faltas.at(1, 0).toLong())), c.rechazo);
            // The second dimension runs over the faults, so an upper bound of 0 is exactly one.
            EXPECT_EQ(faltas.ubound(2), 0) << "the only fault";
            EXPECT_EQ(Filas(origen.mod()).size(), 1) << "the declarant alone";
            continue;
        }
        // Accepts both shapes of no fault: empty as a whole from the lease, an empty first cell
        // from the party.
        ASSERT_TRUE(faltas.isEmpty() || faltas.at(0, 0).isEmpty())
            << "refused at save: group " << faltas.at(0, 0).toLong() << " code " << faltas.at(1, 0).toLong();
        QStringList guardadas = Filas(origen.mod());
        // Makes sure there is something to compare; two empty lists would be equal as well.
        ASSERT_EQ(guardadas.size(), 2) << "the record and its declarant";
        if (c.arrendamiento && c.paisImportado) {
            QStringList columnas = guardadas[0].split(QLatin1Char('|'));
            // Filas leaves out the two key columns, so index 3 of the text is the fifth column of
            // the lease table. Only the expected row is altered, and the other columns must still
            // match exactly.
            columnas[3] = QString::fromLatin1(c.paisImportado);
            guardadas[0] = columnas.join(QLatin1Char('|'));
        }

        auto& run = cImprGrabar::instancia();
        run.Ejercicio = c.ejercicio;
        run.Moneda = QStringLiteral("E");
        run.IndCol = 0;
        run.vBufferDeclarantes = Registro({dte});
        // The year's last two digits, padded with a zero: 2007 gives 347_OP07.txt and 2016 gives
        // 347_OP16.txt.
        const QString fichero = origen.path(QStringLiteral("347_OP%1.txt").arg(c.ejercicio % 100, 2, 10, QLatin1Char('0')));
        cSelFichero::instancia().RutaFichero = fichero;
        ASSERT_TRUE(run.GrabarDeclaraciones());

        // The declarant's address travels in the declarants file, imported
        // first.
        const QString dtes = origen.path(QStringLiteral("347_Declarantes.txt"));
        // The same run writes both files, so the chosen path is moved between the two calls. Both
        // must be written while the globals still point to the origin.
        cSelFichero::instancia().RutaFichero = dtes;
        run.ExportarDte();

        // From here on the library works on the empty destination. Moved any earlier, the exports
        // would find no declarant there.
        RutaMdbMod = destino.mod();
        RutaMdbLec = destino.lec();
        cImportacion::instancia().Estatal = false;
        EXPECT_EQ(Importar(TipoImportacion::Declarantes, dtes)->contadores().at(FilaDte, ColImp), 1)
            << ErroresImportacion().toStdString();
        const auto recorrido = Importar(TipoImportacion::Soporte, fichero);
        const ContadoresImportacion& n = recorrido->contadores();
        // The row of the counters that the record must appear in, party or lease.
        const FilaImportacion fila = c.declarado ? FilaOpe : FilaArr;
        // The declarant is there already: its line replaces it.
        EXPECT_EQ(n.at(FilaDte, ColSus), 1) << ErroresImportacion().toStdString();
        EXPECT_EQ(n.at(fila, ColImp), 1) << ErroresImportacion().toStdString();
        // The two lines of the submission file: the declarant, counted as replaced, and its one
        // record, counted as imported.
        EXPECT_EQ(n.total, 2);
        EXPECT_EQ(Filas(destino.mod()).join(QLatin1Char('\n')).toStdString(), guardadas.join(QLatin1Char('\n')).toStdString());
        // Closes the cached connections before the two temporary databases of this case are
        // destroyed at the end of the loop body.
        dao::closeCachedHandles();
    }
}

} // namespace
