// A state agency's file as other programs write it, every field as the state
// design gives it: the fields it calls numeric right-aligned and zero-filled,
// its text left-aligned and blank-filled, the premises' address among the
// text, numbers of it included (house number, province, postal code: "12   ",
// "1 "). Imported whole, line by line as the program hands it, every party
// and lease is stored as written.
#include "engine/validators/ListaErroresImportacion.h"
#include "support/ImportacionServiciosFalsos.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

using automation::Variant;
using tesmarn::ListaErroresImportacion;

namespace {

// Decides on which side Escribir pads a value. The one-letter constants below keep the design
// tables readable.
enum class Forma { Numero, Texto };
constexpr Forma N = Forma::Numero;
constexpr Forma T = Forma::Texto;

// A field of the state design: its columns and its form.
struct Campo
{
    // The key under which Escribir looks up the value, so it must be spelled as in the Valores
    // that Fichero fills.
    std::string nombre;
    // Both columns count from 1 and are included: 83 to 97 is a field of 15.
    int desde;
    int hasta;
    Forma forma;
};

using Diseno = std::vector<Campo>;
using Valores = std::map<std::string, QString>;

// Takes the first design by value, so the shared one it extends stays as it was.
Diseno Unir(Diseno a, const Diseno& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These constants build on one another and are initialised in the order they are written, so a
// design must stand below the ones it extends.
const Diseno cabecera = {{"Tipo", 1, 1, N}, {"Modelo", 2, 4, N}, {"Ejercicio", 5, 8, N}, {"NIFDeclarante", 9, 17, T}};
const Diseno declarante = Unir(cabecera, {{"Nombre", 18, 57, T}});
const Diseno detalle = Unir(cabecera, {{"NIF", 18, 26, T}, {"NIFRepresentante", 27, 35, T}, {"Nombre", 36, 75, T},
                                       {"Hoja", 76, 76, T}});
// The amount has no sign column here and starts at 83. In the 2011 design the sign takes 83, which
// moves the amount to 84 and the two flags to 99 and 100.
const Diseno declarado2007 = Unir(detalle, {{"Provincia", 77, 78, N}, {"Pais", 79, 80, T}, {"Clave", 82, 82, T},
                                            {"Importe", 83, 97, N}, {"Seguro", 98, 98, T}, {"Arrendamiento", 99, 99, T}});

Diseno Declarado2011()
{
    Diseno d = Unir(detalle, {{"Provincia", 77, 78, N}, {"Pais", 79, 80, T}, {"Clave", 82, 82, T},
                              {"SignoImporte", 83, 83, T}, {"Importe", 84, 98, N}, {"Seguro", 99, 99, T},
                              {"Arrendamiento", 100, 100, T}, {"Metalico", 101, 115, N},
                              {"SignoTransmisiones", 116, 116, T}, {"Transmisiones", 117, 131, N},
                              {"EjercicioMetalico", 132, 135, N}});
    // Each quarter takes 32 columns: sign and 15 digits of operations, then the same for
    // transfers. The first runs from 136 to 167 and the fourth from 232 to 263. The number added
    // to the names, Operaciones1 to Operaciones4, must match the keys written in Fichero.
    for (int t = 0; t < 4; ++t) {
        const std::string n = std::to_string(t + 1);
        const int c = 136 + 32 * t;
        d.insert(d.end(), {{"SignoOperaciones" + n, c, c, T}, {"Operaciones" + n, c + 1, c + 15, N},
                           {"SignoTransmisiones" + n, c + 16, c + 16, T}, {"Transmisiones" + n, c + 17, c + 31, N}});
    }
    return d;
}
const Diseno declarado2011 = Declarado2011();
// Goes on at column 264, right after the fourth quarter.
const Diseno declarado2014 = Unir(declarado2011, {{"SigIntra", 264, 265, T}, {"NifIntra", 266, 280, T},
                                                   {"OpeCaja", 281, 281, T}, {"OpeInve", 282, 282, T},
                                                   {"OpeRegm", 283, 283, T}, {"SignoCaja", 284, 284, T},
                                                   {"ImporteCaja", 285, 299, N}});

// The premises' address is text: from 2008 the block of columns 141 to 333.
const Diseno inmueble2007 = Unir(detalle, {{"Importe", 100, 114, N}, {"RefCat", 115, 139, T},
                                           {"Provincia", 140, 141, T}, {"Municipio", 142, 165, T},
                                           {"Via", 166, 167, T}, {"Domicilio", 168, 187, T},
                                           {"Numero", 188, 192, T}, {"Escalera", 193, 194, T},
                                           {"Piso", 195, 196, T}, {"Puerta", 197, 198, T}});
// A sign at column 99 pushes the cadastral reference from 115 to 116, and the municipality and
// province move behind the rest of the address. Columns between the fields, such as 143 to 145,
// stay blank.
const Diseno inmueble2008 = Unir(detalle, {{"SignoImporte", 99, 99, T}, {"Importe", 100, 114, N},
                                           {"RefCat", 116, 140, T}, {"Via", 141, 142, T},
                                           {"Domicilio", 146, 165, T}, {"Numero", 199, 203, T},
                                           {"Escalera", 213, 214, T}, {"Piso", 216, 217, T},
                                           {"Puerta", 219, 220, T}, {"Municipio", 292, 315, T},
                                           {"Provincia", 327, 328, T}, {"CodigoPostal", 329, 333, T}});

// One line of a design: each value given written as its field's form says,
// every other column blank.
QString Escribir(const Diseno& diseno, int longitud, const Valores& valores)
{
    QString l(longitud, QLatin1Char(' '));
    for (const Campo& c : diseno) {
        // A field without a value stays blank. A value whose name the design lacks is ignored, as
        // happens to CodigoPostal with the 2007 lease design.
        const auto v = valores.find(c.nombre);
        if (v == valores.end())
            continue;
        const int ancho = c.hasta - c.desde + 1;
        // The justifying calls below do not cut, so a value wider than its field would lengthen
        // the line and shift the columns after it. This names the field at fault.
        EXPECT_LE(v->second.size(), ancho) << c.nombre;
        // Importe 120000 in columns 100 to 114 becomes 000000000120000, while Numero 12 in a text
        // field of five becomes 12 and three blanks.
        l.replace(c.desde - 1, ancho,
                  c.forma == N ? v->second.rightJustified(ancho, QLatin1Char('0'))
                               : v->second.leftJustified(ancho, QLatin1Char(' ')));
    }
    return l;
}

// Also the key to the stored declarant: the files of all years carry it, so later years find it
// already there.
const QString nifDeclarante = QStringLiteral("87654321X");

struct Parte
{
    QString nif;
    QString nombre;
    QString clave;
    int provincia;
    qint64 importe;
    qint64 metalico; // received in cash in the declaration's year (from 2008)
    std::array<qint64, 4> trimestres; // from 2011
};

struct Local
{
    QString nif;
    QString nombre;
    qint64 importe;
    int provincia;
    QString municipio;
    QString refcat;
    QString via;
    QString domicilio;
    int numero;
    QString escalera;
    QString piso;
    QString puerta;
    QString codigoPostal;
};

// In both rows the quarters add up to the amount, as in 200000 + 0 + 300000 + 0 = 500000. Province
// 1 is a numeric field for a party and is written 01.
const Parte partes[] = {
    {QStringLiteral("12345678Z"), QStringLiteral("PROVEEDOR UNO SL"), QStringLiteral("A"), 48, 1234567, 0,
     {1234567, 0, 0, 0}},
    {QStringLiteral("22222222J"), QStringLiteral("CLIENTE DOS SA"), QStringLiteral("B"), 1, 500000, 100000,
     {200000, 0, 300000, 0}},
};

// The second premises is in province 1: written as text, "1 ".
const Local locales[] = {
    {QStringLiteral("33333333P"), QStringLiteral("INQUILINO UNO SL"), 120000, 48, QStringLiteral("BILBAO"),
     QStringLiteral("1234567AB1234C0001XY"), QStringLiteral("CL"), QStringLiteral("GRAN VIA"), 12,
     QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("D"), QStringLiteral("48001")},
    {QStringLiteral("44444444A"), QStringLiteral("INQUILINA DOS"), 60000, 1, QStringLiteral("VITORIA"),
     QStringLiteral("9876543CD9876E0001ZW"), QStringLiteral("AV"), QStringLiteral("GASTEIZ"), 7, QString(),
     QStringLiteral("10"), QStringLiteral("IZ"), QStringLiteral("1001")},
};

// Plain digits without padding. Escribir adds the zeros or blanks, and the expected rows use the
// same text for the stored numbers.
QString n(qint64 v)
{
    return QString::number(v);
}

// The state file of the year: the declarant, its parties, its premises.
std::vector<QString> Fichero(int ejercicio)
{
    // Picks both the line length and the designs. The tests ask for years up to 2007 or from 2011
    // on; a party of the years between has no design of its own here.
    const bool hasta2007 = ejercicio < 2008;
    const int longitud = hasta2007 ? 250 : 500;
    const Valores comunes{{"Modelo", QStringLiteral("347")}, {"Ejercicio", n(ejercicio)},
                          {"NIFDeclarante", nifDeclarante}};
    std::vector<QString> lineas;
    Valores d = comunes;
    d.insert({{"Tipo", QStringLiteral("1")}, {"Nombre", QStringLiteral("EMPRESA DECLARANTE SL")}});
    // The declarant must come first, because its import gives the declaration number under which
    // the following lines are stored.
    lineas.push_back(Escribir(declarante, longitud, d));
    for (const Parte& p : partes) {
        Valores v = comunes;
        // insert on a map does not replace a key it already has, so these names must differ from
        // the ones in comunes.
        v.insert({{"Tipo", QStringLiteral("2")}, {"NIF", p.nif}, {"Nombre", p.nombre}, {"Hoja", QStringLiteral("D")},
                  {"Provincia", n(p.provincia)}, {"Clave", p.clave}, {"Importe", n(p.importe)}});
        if (ejercicio >= 2011) {
            // Zeros are written out instead of leaving the numeric fields blank. The cash year is
            // 0 when there is no cash: in 2012 the first party gets 0000 and the second 2012.
            v.insert({{"Metalico", n(p.metalico)}, {"Transmisiones", n(0)},
                      {"EjercicioMetalico", n(p.metalico ? ejercicio : 0)}});
            for (int t = 0; t < 4; ++t) {
                v.insert({"Operaciones" + std::to_string(t + 1), n(p.trimestres[std::size_t(t)])});
                v.insert({"Transmisiones" + std::to_string(t + 1), n(0)});
            }
        }
        if (ejercicio >= 2014)
            v.insert({"ImporteCaja", n(0)});
        const Diseno& diseno = hasta2007 ? declarado2007 : ejercicio < 2014 ? declarado2011 : declarado2014;
        lineas.push_back(Escribir(diseno, longitud, v));
    }
    // One set of values serves both lease designs, since the field names are shared and just the
    // columns differ.
    for (const Local& l : locales) {
        Valores v = comunes;
        v.insert({{"Tipo", QStringLiteral("2")}, {"NIF", l.nif}, {"Nombre", l.nombre}, {"Hoja", QStringLiteral("I")},
                  {"Importe", n(l.importe)}, {"RefCat", l.refcat}, {"Provincia", n(l.provincia)},
                  {"Municipio", l.municipio}, {"Via", l.via}, {"Domicilio", l.domicilio}, {"Numero", n(l.numero)},
                  {"Escalera", l.escalera}, {"Piso", l.piso}, {"Puerta", l.puerta},
                  {"CodigoPostal", l.codigoPostal}});
        lineas.push_back(Escribir(hasta2007 ? inmueble2007 : inmueble2008, longitud, v));
    }
    return lineas;
}

class FicheroEstatal : public StoreFixture
{
protected:
    // One line of a state file as the program hands it, the import state
    // carried from the line before; answers its faults.
    ListaEsperada Importar(const QString& linea)
    {
        automation::Object o = Fachada("cImpExp");
        // The properties have to be set before the call and read back after it, because the object
        // lasts for one line and the members carry the state on to the next.
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), m_declaracion);
        o.put(QStringLiteral("Resultado"), Variant::fromByte(m_resultado));
        o.put(QStringLiteral("Convertir"), m_convertir);
        o.put(QStringLiteral("RechazarDeclaracion"), m_rechazar);
        automation::Arguments args{Variant(linea), Variant(), Variant(true), Variant(QStringLiteral("estatal.txt"))};
        o.call(QStringLiteral("importSpte"), args);
        m_declaracion = o.get(QStringLiteral("Declaracion")).toString();
        m_resultado = o.get(QStringLiteral("Resultado")).toByte();
        m_convertir = o.get(QStringLiteral("Convertir")).toBool();
        m_rechazar = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
        // The call leaves the faults in its second argument, so args must outlive it and be read
        // afterwards.
        return Pares(ListaErroresImportacion::DesdeVariant(args[1]));
    }

    // The rows of a query, each as its values joined by "|".
    std::vector<QString> Filas(const QString& sql) const
    {
        std::vector<QString> filas;
        // The current declaration is the one bound value, so a query passed here needs exactly one
        // question mark.
        Base().forEachRow(sql, {m_declaracion.toInt()}, [&](const std::vector<Variant>& r) {
            QStringList valores;
            for (const Variant& v : r)
                valores << v.toString();
            filas.push_back(valores.join(QLatin1Char('|')));
        });
        return filas;
    }

    // No declaration yet. The first declarant line replaces it with the number it was stored
    // under.
    QString m_declaracion = QStringLiteral("0");
    quint8 m_resultado = 0;
    bool m_convertir = false;
    bool m_rechazar = false;
};

// Joins with the same bar as Filas, so an expected row and a stored one compare as plain texts.
QString Fila(std::initializer_list<QString> valores)
{
    return QStringList(valores).join(QLatin1Char('|'));
}

TEST_F(FicheroEstatal, EveryPartyAndLeaseIsStoredAsWritten)
{
    // One year for each party design. The store and the members are kept from one year to the
    // next, so the second and third files meet a declarant that already exists.
    for (int ejercicio : {2007, 2012, 2015}) {
        SCOPED_TRACE(ejercicio);
        for (const QString& linea : Fichero(ejercicio)) {
            SCOPED_TRACE(linea.trimmed().toStdString());
            EXPECT_EQ(Importar(linea), ListaEsperada{});
            // The declarant is new the first year, stored the next ones.
            const bool declaranteGuardado = linea.startsWith(QLatin1Char('1')) && ejercicio != 2007;
            // A declarant line whose declarant is already stored answers 1 and is still accepted:
            // it has no faults and does not reject the declaration.
            EXPECT_EQ(m_resultado, declaranteGuardado ? 1 : 0);
            EXPECT_FALSE(m_rechazar);
        }

        std::vector<QString> esperados;
        for (const Parte& p : partes) {
            const bool desde2008 = ejercicio >= 2008;
            const bool desde2011 = ejercicio >= 2011;
            // Fields the year's design lacks are expected as 0. For the second party, 2012 gives
            // 22222222J|CLIENTE DOS SA|B|500000|1|100000|2012|200000|0|300000|0, and 2007 has six
            // zeros after the province.
            QString fila = Fila({p.nif, p.nombre, p.clave, n(p.importe), n(p.provincia),
                                 n(desde2008 ? p.metalico : 0), n(desde2011 && p.metalico ? ejercicio : 0)});
            for (qint64 t : p.trimestres)
                fila += QLatin1Char('|') + n(desde2011 ? t : 0);
            esperados.push_back(fila);
        }
        // Rows come back by codope and are compared with the order of the file, so the parties
        // must also be numbered in the order they were imported.
        EXPECT_EQ(Filas(QStringLiteral("SELECT nifo, razon, claveopo, importe, provo, impmet, ejerimpmet, impopet1, "
                                       "impopet2, impopet3, impopet4 FROM tOperadores WHERE coddeclar = ? "
                                       "ORDER BY codope")),
                  esperados);

        esperados.clear();
        // The province stands twice because the query reads prova and provi, and both are filled
        // from the line's single province. The second premises has no staircase, so its escaleraa
        // is trimmed to an empty text before comparing.
        for (const Local& l : locales)
            esperados.push_back(Fila({l.nif, l.nombre, n(l.importe), n(l.provincia), n(l.provincia), l.municipio,
                                      l.refcat, l.via, l.domicilio, n(l.numero), l.escalera, l.piso, l.puerta}));
        EXPECT_EQ(Filas(QStringLiteral("SELECT nifa, razon, importe, prova, provi, municipioa, refcat, viaa, "
                                       "domicilioa, numeroa, trim(escaleraa), pisoa, puertaa FROM TArrendamientos "
                                       "WHERE coddeclar = ? ORDER BY codarr")),
                  esperados);
    }
}

// A party abroad of the years before 2008 (province 99 and the country's
// letters) is stored with its country, as the same party of the program's
// own file of those years ("99001") is: the number without its padding.
TEST_F(FicheroEstatal, APartyAbroadBefore2008IsStoredWithItsCountry)
{
    struct Caso
    {
        const char* pais;
        const char* guardado;
    };
    // The letters written in columns 79 and 80, and the number expected in paiso.
    const Caso paises[] = {{"FR", "1"}, {"ES", "11"}, {"US", "400"}};
    for (int ejercicio : {1999, 2003, 2005}) {
        SCOPED_TRACE(ejercicio);
        std::vector<QString> lineas = Fichero(ejercicio);
        // Keeps the first line and drops the usual parties and leases, so the declaration holds
        // just the parties abroad added below.
        lineas.resize(1); // the declarant
        for (const Caso& c : paises) {
            // No NIF is given, so columns 18 to 35 stay blank, and for FR columns 77 to 80 read
            // 99FR.
            lineas.push_back(Escribir(declarado2007, 250,
                                      {{"Tipo", QStringLiteral("2")}, {"Modelo", QStringLiteral("347")},
                                       {"Ejercicio", n(ejercicio)}, {"NIFDeclarante", nifDeclarante},
                                       {"Nombre", QStringLiteral("CLIENTE EN ") + QLatin1String(c.pais)},
                                       {"Hoja", QStringLiteral("D")}, {"Provincia", QStringLiteral("99")},
                                       {"Pais", QLatin1String(c.pais)}, {"Clave", QStringLiteral("B")},
                                       {"Importe", n(987654)}}));
        }
        // Each year starts as a new import. Otherwise its declarant line would be handed the
        // declaration number of the year before.
        m_declaracion = QStringLiteral("0");
        for (const QString& linea : lineas) {
            SCOPED_TRACE(linea.trimmed().toStdString());
            EXPECT_EQ(Importar(linea), ListaEsperada{});
            EXPECT_FALSE(m_rechazar);
        }
        std::vector<QString> esperados;
        // For FR the row is an empty NIF, then CLIENTE EN FR|B|987654|99|1. The NIF is trimmed in
        // the query, so a stored blank field matches the empty text.
        for (const Caso& c : paises)
            esperados.push_back(Fila({QString(), QStringLiteral("CLIENTE EN ") + QLatin1String(c.pais),
                                      QStringLiteral("B"), n(987654), QStringLiteral("99"),
                                      QLatin1String(c.guardado)}));
        EXPECT_EQ(Filas(QStringLiteral("SELECT trim(nifo), razon, claveopo, importe, provo, paiso FROM tOperadores "
                                       "WHERE coddeclar = ? ORDER BY codope")),
                  esperados);
    }
}

} // namespace
