#include "LineasImportacion.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "support/ImportacionServiciosFalsos.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

using automation::Variant;
using tesmarn::ListaErroresImportacion;

namespace {

// The import state the program carries from line to line.
struct Estado
{
    QString declaracion = QStringLiteral("0");
    quint8 resultado = 0;
    bool convertir = false;
    bool rechazar = false;
    quint8 sujeto = 0;
};

class ImportacionTest : public StoreFixture
{
protected:
    automation::Object Importador() const
    {
        automation::Object o = Fachada("cImpExp");
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), m_estado.declaracion);
        o.put(QStringLiteral("Resultado"), Variant::fromByte(m_estado.resultado));
        o.put(QStringLiteral("Convertir"), m_estado.convertir);
        o.put(QStringLiteral("RechazarDeclaracion"), m_estado.rechazar);
        return o;
    }

    void Leer(automation::Object& o)
    {
        m_estado.declaracion = o.get(QStringLiteral("Declaracion")).toString();
        m_estado.resultado = o.get(QStringLiteral("Resultado")).toByte();
        m_estado.convertir = o.get(QStringLiteral("Convertir")).toBool();
        m_estado.rechazar = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
        m_estado.sujeto = o.get(QStringLiteral("Sujeto")).toByte();
    }

    // One submission-file line as the program hands it; answers its faults.
    ListaEsperada Spte(QString linea, bool estatal = false)
    {
        automation::Object o = Importador();
        automation::Arguments args{Variant(linea), Variant(), Variant(estatal), Variant(QStringLiteral("x.txt"))};
        o.call(QStringLiteral("importSpte"), args);
        m_lineaDevuelta = args[0].toString();
        Leer(o);
        return Pares(ListaErroresImportacion::DesdeVariant(args[1]));
    }

    ListaEsperada OpeArr(QString linea, quint8 arrOpe, bool estatal = false)
    {
        automation::Object o = Importador();
        automation::Arguments args{Variant(linea), Variant(), Variant(), Variant(estatal), Variant::fromByte(arrOpe)};
        o.call(QStringLiteral("importOpeArr"), args);
        Leer(o);
        return Pares(ListaErroresImportacion::DesdeVariant(args[2]));
    }

    // One declarants-file line: the facade's answer, the buffer or record it
    // hands back and the faults.
    quint8 Dte(const QString& linea, Variant& valores, ListaEsperada& errores) const
    {
        automation::Object o = Fachada("cImpExp");
        automation::Arguments args{Variant(linea), Variant(), Variant()};
        const quint8 r = o.call(QStringLiteral("importDte"), args).toByte();
        valores = args[1];
        errores = Pares(ListaErroresImportacion::DesdeVariant(args[2]));
        return r;
    }

    Estado m_estado;
    QString m_lineaDevuelta;
};

const QString nifDeclarante = QStringLiteral("87654321X");
const QString nifDeclarado = QStringLiteral("12345678Z");

TEST_F(ImportacionTest, DeclarantThenPartiesIntoTheNewDeclaration)
{
    EXPECT_EQ(Spte(LineaDeclarante("2015", nifDeclarante, "EMPRESA")), ListaEsperada{});
    EXPECT_EQ(m_estado.sujeto, 1);
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_FALSE(m_estado.rechazar);
    EXPECT_FALSE(m_estado.convertir);
    const qint32 declaracion = m_estado.declaracion.toInt();
    EXPECT_GT(declaracion, 0);
    EXPECT_EQ(Escalar("SELECT ejercicio || moneda FROM TDeclaraciones WHERE coddecla = ?", {declaracion}).toString(),
              QStringLiteral("2015E"));

    // An amount above 32 bits is stored whole.
    EXPECT_EQ(Spte(LineaDeclarado2014("2015", nifDeclarado, 5000000000LL)), ListaEsperada{});
    EXPECT_EQ(m_estado.sujeto, 3);
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(Escalar("SELECT importe FROM tOperadores WHERE coddeclar = ?", {declaracion}).toDouble(), 5000000000.0);

    // The same party again is a duplicate.
    EXPECT_EQ(Spte(LineaDeclarado2014("2015", nifDeclarado, 5000000000LL)), (ListaEsperada{{30, QString()}}));
    EXPECT_EQ(m_estado.resultado, 3);
    // A line of another year is refused before it is parsed.
    EXPECT_EQ(Spte(LineaDeclarado2014("2014", nifDeclarado)), (ListaEsperada{{48, QStringLiteral("2014 - 2015")}}));
    EXPECT_EQ(m_estado.resultado, 6);
    EXPECT_EQ(Filas("tOperadores"), 1);
}

TEST_F(ImportacionTest, PartyBeforeAnyDeclarantIsRefusedAndTheRunGoesOn)
{
    EXPECT_EQ(Spte(LineaDeclarado2014("2015", nifDeclarado)), (ListaEsperada{{48, QStringLiteral("2015 - ")}}));
    EXPECT_EQ(m_estado.sujeto, 3);
    EXPECT_EQ(m_estado.resultado, 6);
    EXPECT_EQ(Filas("tOperadores"), 0);
    EXPECT_EQ(Spte(LineaDeclarante("2015", nifDeclarante, "EMPRESA")), ListaEsperada{});
    EXPECT_EQ(Spte(LineaDeclarado2014("2015", nifDeclarado)), ListaEsperada{});
    EXPECT_EQ(Filas("tOperadores"), 1);
}

TEST_F(ImportacionTest, RejectedDeclarantLeavesItsPartiesAlone)
{
    const qint32 declarante = NuevoDeclarante(nifDeclarante, QStringLiteral("GUARDADO"));
    NuevaDeclaracion(declarante, 2015);
    EXPECT_EQ(Spte(LineaDeclarante("2015", nifDeclarante, "EMPRESA")), (ListaEsperada{{31, QStringLiteral("2015")}}));
    EXPECT_EQ(m_estado.resultado, 4);
    EXPECT_TRUE(m_estado.rechazar);
    EXPECT_EQ(Spte(LineaDeclarado2014("2015", nifDeclarado)), ListaEsperada{});
    EXPECT_EQ(m_estado.sujeto, 3);
    EXPECT_EQ(m_estado.resultado, 4) << "not looked at";
    EXPECT_EQ(Filas("tOperadores"), 0);

    EXPECT_EQ(Spte(LineaDeclarante("2018", nifDeclarante, "EMPRESA")), (ListaEsperada{{44, QStringLiteral("2018")}}));
    EXPECT_EQ(m_estado.resultado, 4);
    EXPECT_EQ(Spte(LineaDeclarante("2015", nifDeclarante, "EMPRESA").replace(30, 1, QStringLiteral("|"))),
              (ListaEsperada{{47, QStringLiteral("|")}}));
    EXPECT_EQ(m_estado.resultado, 6);
    EXPECT_EQ(Spte(LineaDeclarante("2015", QStringLiteral("87654321A"), "EMPRESA")),
              (ListaEsperada{{0, QStringLiteral("87654321A")}}));
    EXPECT_EQ(m_estado.resultado, 3);
    EXPECT_TRUE(m_estado.rechazar);
}

TEST_F(ImportacionTest, ExistingDeclarantKeepsAddressAndGetsTheFilesName)
{
    const qint32 declarante = NuevoDeclarante(nifDeclarante, QStringLiteral("VIEJO"));
    const QVariant cp = Escalar("SELECT codpostald FROM TDeclarante WHERE coddec = ?", {declarante}).toLong();
    EXPECT_EQ(Spte(LineaDeclarante("2015", nifDeclarante, "NUEVO")), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 1);
    EXPECT_EQ(Filas("TDeclarante"), 1);
    EXPECT_EQ(Escalar("SELECT nombred FROM TDeclarante WHERE coddec = ?", {declarante}).toString(), QStringLiteral("NUEVO"));
    EXPECT_EQ(Escalar("SELECT codpostald FROM TDeclarante WHERE coddec = ?", {declarante}).toLong(), cp.toInt());
    EXPECT_EQ(Escalar("SELECT coddecr FROM TDeclaraciones WHERE coddecla = ?", {m_estado.declaracion.toInt()}).toLong(),
              declarante);

}

TEST_F(ImportacionTest, OnlyTheExactNifIsTheSameDeclarant)
{
    // Same first eight characters, another control letter: another declarant.
    const qint32 otro = NuevoDeclarante(QStringLiteral("87654321Y"), QStringLiteral("OTRO"));
    EXPECT_EQ(Spte(LineaDeclarante("2015", nifDeclarante, "EMPRESA")), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(Filas("TDeclarante"), 2);
    EXPECT_EQ(Escalar("SELECT nombred FROM TDeclarante WHERE coddec = ?", {otro}).toString(), QStringLiteral("OTRO"));
}

TEST_F(ImportacionTest, NotRecords)
{
    struct Caso
    {
        const char* name;
        QString linea;
        quint8 sujeto;
    };
    const Caso casos[] = {
        {"presenter", QStringLiteral("0347201548"), 0}, {"letter", QStringLiteral("A347"), 5},
        {"blank", QStringLiteral(" 347"), 5},           {"digit 4", QStringLiteral("4347"), 5},
        {"empty", QString(), 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        m_estado.resultado = 3;
        Spte(c.linea);
        EXPECT_EQ(m_estado.sujeto, c.sujeto);
        EXPECT_EQ(m_estado.resultado, 3);
    }
    EXPECT_EQ(Filas("TDeclarante"), 0);
}

TEST_F(ImportacionTest, StateFormatLinesAreConvertedFirst)
{
    const QString dte = LineaColumnas(400, {{1, QStringLiteral("13472012") + nifDeclarante}, {18, QStringLiteral("EMPRESA")}});
    EXPECT_EQ(Spte(dte, true), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(m_lineaDevuelta.left(19), QStringLiteral("1347201248") + nifDeclarante);

    const QString parte = LineaColumnas(400, {{1, QStringLiteral("23472012") + nifDeclarante},
                                             {18, nifDeclarado},
                                             {36, QStringLiteral("PROVEEDOR")},
                                             {76, QStringLiteral("D48")},
                                             {82, QStringLiteral("A")},
                                             {83, Importe16(12345)},
                                             {136, Importe16(12345)}});
    EXPECT_EQ(Spte(parte, true), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(Escalar("SELECT importe FROM tOperadores").toDouble(), 12345.0);

    const QString sinEjercicio = LineaColumnas(400, {{1, QStringLiteral("234720X2")}, {76, QStringLiteral("D")}});
    EXPECT_EQ(Spte(sinEjercicio, true), (ListaEsperada{{43, QStringLiteral("20X2")}}));
    EXPECT_EQ(m_estado.sujeto, 3);
    EXPECT_EQ(m_estado.resultado, 6);
    EXPECT_EQ(Filas("tOperadores"), 1);
}

TEST_F(ImportacionTest, PartiesAndLeasesIntoAnExistingDeclaration)
{
    const qint32 declarante = NuevoDeclarante(nifDeclarante);
    m_estado.declaracion = QString::number(NuevaDeclaracion(declarante, 2005));

    // A peseta file into a euro declaration converts the amounts.
    EXPECT_EQ(OpeArr(LineaColumnas(180, {{1, QStringLiteral("1347200548") + nifDeclarante}, {180, QStringLiteral("P")}}), 2),
              ListaEsperada{});
    EXPECT_EQ(m_estado.sujeto, 1);
    EXPECT_TRUE(m_estado.convertir);

    const QString parte = LineaColumnas(180, {{1, QStringLiteral("2347200548") + nifDeclarante + QStringLiteral("A") + nifDeclarado},
                                             {30, QStringLiteral("PROVEEDOR")},
                                             {71, QStringLiteral("48000")},
                                             {76, QString::number(16638600).rightJustified(15, QLatin1Char('0'))}});
    EXPECT_EQ(OpeArr(parte, 1), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 2) << "parties not chosen";
    EXPECT_EQ(OpeArr(parte, 0), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(Escalar("SELECT importe FROM tOperadores").toDouble(), 100000.0);

    const QString arrendamiento = LineaColumnas(180, {{1, QStringLiteral("3347200548") + nifDeclarante + nifDeclarado},
                                                     {29, QStringLiteral("INQUILINO")},
                                                     {69, QString::number(16638600).rightJustified(15, QLatin1Char('0'))},
                                                     {84, QStringLiteral("48000")},
                                                     {89, QStringLiteral("BILBAO")},
                                                     {138, QStringLiteral("CL")},
                                                     {140, QStringLiteral("MAYOR")},
                                                     {165, QStringLiteral("00001")}});
    EXPECT_EQ(OpeArr(arrendamiento, 0), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 2);
    EXPECT_EQ(OpeArr(arrendamiento, 2), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(Escalar("SELECT importe FROM TArrendamientos").toDouble(), 100000.0);
    EXPECT_EQ(Escalar("SELECT prova FROM TArrendamientos").toLong(), 48);

    // A euro line onto a peseta declaration is refused with 46.
    m_estado.declaracion = QString::number(NuevaDeclaracion(declarante, 2001, QStringLiteral("P")));
    EXPECT_EQ(OpeArr(LineaColumnas(180, {{1, QStringLiteral("1347200148") + nifDeclarante}, {180, QStringLiteral("E")}}), 2),
              (ListaEsperada{{46, QStringLiteral("P")}}));
    EXPECT_EQ(m_estado.resultado, 4);
    EXPECT_TRUE(m_estado.rechazar);
}

TEST_F(ImportacionTest, DeclarantsFile)
{
    const QString linea = LineaColumnas(162, {{1, nifDeclarante}, {10, QStringLiteral("EMPRESA")}, {50, QStringLiteral("CL")},
                                              {52, QStringLiteral("MAYOR")}, {72, QStringLiteral("7")}, {86, QStringLiteral("48")},
                                              {88, QStringLiteral("BILBAO")}, {100, QStringLiteral("001")},
                                              {103, QStringLiteral("94")}, {106, QStringLiteral("1234567")}});
    Variant valores;
    ListaEsperada errores;
    EXPECT_EQ(Dte(linea, valores, errores), 0);
    EXPECT_EQ(errores, ListaEsperada{});
    EXPECT_EQ(Escalar("SELECT codpostald FROM TDeclarante").toLong(), 1);
    EXPECT_EQ(Dte(linea, valores, errores), 1);
    EXPECT_EQ(valores.at(0).toLong(), Escalar("SELECT coddec FROM TDeclarante").toLong());
    EXPECT_EQ(valores.at(1).toString(), nifDeclarante);
    EXPECT_EQ(Filas("TDeclarante"), 1);
    EXPECT_EQ(Dte(QString(linea).replace(87, 12, QString(12, QLatin1Char(' '))), valores, errores), 3);
    EXPECT_EQ(errores, (ListaEsperada{{7, QString()}}));
    EXPECT_EQ(Dte(QStringLiteral("\t"), valores, errores), 6);

    // Province 1 and tail 50 as the export writes them: the record handed
    // back holds the postal code as its five characters.
    const QString alava = QString(linea).replace(0, 9, QStringLiteral("12345678Z")).replace(85, 2, QStringLiteral("1 "))
                              .replace(99, 3, QStringLiteral("50 "));
    EXPECT_EQ(Dte(alava, valores, errores), 0);
    EXPECT_EQ(errores, ListaEsperada{});
    EXPECT_EQ(Escalar("SELECT codpostald FROM TDeclarante WHERE dni_cifd = '12345678Z'").toLong(), 50);
    EXPECT_EQ(Dte(alava, valores, errores), 1);
    EXPECT_EQ(valores.at(11), Variant(QStringLiteral("01050")));
    EXPECT_EQ(valores.at(10).toLong(), 1);

    // A key, a name and blank fields after them, as the export writes a
    // declarant without an address: stored with no postal code.
    const QString sinDomicilio = LineaColumnas(162, {{1, QStringLiteral("B12345674EMPRESA SIN DOMICILIO")},
                                                     {72, QStringLiteral("00000")}});
    EXPECT_EQ(Dte(sinDomicilio, valores, errores), 0);
    EXPECT_EQ(errores, ListaEsperada{});
    EXPECT_EQ(Escalar("SELECT codpostald FROM TDeclarante WHERE dni_cifd = 'B12345674'").toLong(), 0);
}

// A declarants-file line that ends inside one of its numbers is refused with
// that number's code and what the line holds of it, never stored with a
// shorter number; the missing fields after it are judged as blanks. The
// postal digits, whose own code would say they do not match the province,
// and the end of a field that is no number are told as the cut line: the
// record's length code with what the line holds of the field it stops in.
TEST_F(ImportacionTest, DeclarantsLineEndingInsideANumber)
{
    const QString linea = LineaColumnas(
        162, {{1, nifDeclarante}, {10, QStringLiteral("EMPRESA")}, {50, QStringLiteral("CL")}, {52, QStringLiteral("MAYOR")},
              {72, QStringLiteral("00012")}, {86, QStringLiteral("31")}, {88, QStringLiteral("PAMPLONA")},
              {100, QStringLiteral("010")}, {103, QStringLiteral("948")}, {106, QStringLiteral("1234567")},
              {113, QStringLiteral("CONTACTO")}, {153, QStringLiteral("948")}, {156, QStringLiteral("7654321")}});
    const QString vacio;
    struct Caso
    {
        const char* campo;
        int longitud;
        ListaEsperada esperada;
    };
    const Caso casos[] = {
        {"street number", 75, {{19, QStringLiteral("0001")}, {4, vacio}, {6, vacio}, {6, vacio}, {7, vacio}}},
        {"province", 86, {{4, QStringLiteral("3")}, {6, vacio}, {7, vacio}}},
        {"postal digits", 101, {{24, QStringLiteral("01")}}},
        {"phone prefix", 104, {{22, QStringLiteral("94")}}},
        {"phone", 110, {{23, QStringLiteral("12345")}}},
        {"contact's prefix", 154, {{22, QStringLiteral("94")}}},
        {"contact's phone", 161, {{23, QStringLiteral("765432")}}},
    };
    Variant valores;
    ListaEsperada errores;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(Dte(linea.left(c.longitud), valores, errores), 3);
        EXPECT_EQ(errores, c.esperada);
    }
    EXPECT_EQ(Filas("TDeclarante"), 0);

    // Without its contact the line ends in blanks; those a line keeps.
    const QString sinContacto = QString(linea).replace(112, 50, QString(50, QLatin1Char(' ')));
    EXPECT_EQ(Dte(sinContacto.left(112), valores, errores), 3);
    EXPECT_EQ(errores, (ListaEsperada{{24, vacio}}));
    EXPECT_EQ(Filas("TDeclarante"), 0);
    EXPECT_EQ(Dte(sinContacto, valores, errores), 0);
    EXPECT_EQ(errores, ListaEsperada{});
    EXPECT_EQ(Escalar("SELECT codpostald FROM TDeclarante").toLong(), 10);
}

// A declarant record of a submission file as the export writes it, every
// column up to the currency mark: the totals as zeros, their signs blank.
QString DeclaranteSoporte(int ejercicio, const QString& nif, const QString& nombre, const char* moneda = "E")
{
    const QString cabecera = QStringLiteral("1347") + QString::number(ejercicio) + QStringLiteral("48") + nif;
    if (ejercicio < 2011)
        return LineaColumnas(180, {{1, cabecera}, {20, nombre}, {60, QString(120, QLatin1Char('0'))},
                                   {180, QString::fromLatin1(moneda)}});
    QString l = LineaColumnas(500, {{1, cabecera}, {20, nombre}, {185, QStringLiteral("E")}});
    for (int columna = 60; columna < 185; columna += 25)
        l.replace(columna - 1, 25, QString(9, QLatin1Char('0')) + Importe16(0));
    if (ejercicio >= 2014)
        l.replace(497, 3, QStringLiteral("AYU"));
    return l;
}

const QString nifGuardado = QStringLiteral("B48001234");
const QString nombreGuardado = QStringLiteral("IBAÑEZ Y GARÇON D'ARTAGNAN ULTIMO ÑANDU");

// A whole declarants-file line of the stored declarant: every field filled.
QString DeclaranteCompleto()
{
    return LineaColumnas(162, {{1, nifGuardado}, {10, nombreGuardado}, {50, QStringLiteral("CL")},
                               {52, QStringLiteral("GRAN VIA")}, {72, QStringLiteral("00012")}, {77, QStringLiteral("B")},
                               {79, QStringLiteral("1")}, {81, QStringLiteral("2")}, {83, QStringLiteral("IZQ")},
                               {86, QStringLiteral("48")}, {88, QStringLiteral("BILBAO")}, {100, QStringLiteral("001")},
                               {103, QStringLiteral("944")}, {106, QStringLiteral("1234567")},
                               {113, QStringLiteral("PERSONA DE CONTACTO")}, {153, QStringLiteral("946")},
                               {156, QStringLiteral("7654321")}});
}

class DeclaranteGuardadoTest : public ImportacionTest
{
protected:
    void SetUp() override
    {
        ImportacionTest::SetUp();
        Variant valores;
        ListaEsperada errores;
        ASSERT_EQ(Dte(DeclaranteCompleto(), valores, errores), 0);
        ASSERT_EQ(errores, ListaEsperada{});
    }

    // Every stored column of the declarant, as one text.
    QString Guardado() const
    {
        return Escalar("SELECT quote(nombred) || quote(viad) || quote(domiciliod) || quote(numerod) || quote(letrad) "
                       "|| quote(escalerad) || quote(pisod) || quote(manod) || quote(cod) || quote(codpostald) "
                       "|| quote(municipiod) || quote(prefijod) || quote(telefonod) || quote(nombrepd) "
                       "|| quote(prefijopd) || quote(telefonopd) FROM TDeclarante WHERE dni_cifd = ?",
                       {nifGuardado})
            .toString();
    }

    // Every cut of a submission-file declarant line from `desde` to short of
    // `hasta` columns is refused alone, with the record length's code and,
    // inside the name that begins at `columnaNombre`, what it holds of it;
    // its declaration is rejected.
    void CadaCorteRechazado(const QString& linea, int desde, int hasta, int columnaNombre, bool estatal)
    {
        const int inicio = columnaNombre - 1;
        for (int largo = desde; largo < hasta; ++largo) {
            SCOPED_TRACE(largo);
            m_estado = Estado{};
            const ListaEsperada errores = Spte(linea.left(largo), estatal);
            ASSERT_EQ(errores.size(), 1u);
            EXPECT_EQ(errores[0].first, 24);
            if (largo > inicio && largo < inicio + 40) {
                EXPECT_EQ(errores[0].second, linea.mid(inicio, largo - inicio).trimmed());
            }
            EXPECT_EQ(m_estado.resultado, 3);
            EXPECT_TRUE(m_estado.rechazar);
            EXPECT_EQ(m_estado.declaracion, QStringLiteral("0"));
        }
    }
};

// A submission-file declarant line that stops before its currency mark is a
// fault of its line at every length: the record's length code with what it
// holds of the field it stops in; the stored declarant stays as it was and
// no declaration is made. Whole, the same line is imported.
TEST_F(DeclaranteGuardadoTest, SubmissionDeclarantLineCutAnywhereIsRefused)
{
    struct Caso
    {
        const char* name;
        int ejercicio;
        const char* moneda;
        int hasta; // the currency mark's last column
    };
    const Caso casos[] = {
        {"1996 in pesetas", 1996, "P", 180}, {"2000 in pesetas", 2000, "P", 180}, {"2005", 2005, "E", 180},
        {"2009", 2009, "E", 180},           {"2012", 2012, "E", 185},           {"2016", 2016, "E", 185},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString linea = DeclaranteSoporte(c.ejercicio, nifGuardado, nombreGuardado, c.moneda);
        const QString antes = Guardado();
        CadaCorteRechazado(linea, 1, c.hasta, 20, false);
        EXPECT_EQ(Guardado(), antes);
        EXPECT_EQ(Filas("TDeclaraciones"), 0);
    }
    // Into a database without the declarant, nothing is made either.
    EXPECT_EQ(Spte(DeclaranteSoporte(2016, nifDeclarante, QStringLiteral("EMPRESA NUEVA")).left(33)),
              (ListaEsperada{{24, QStringLiteral("EMPRESA NUEVA")}}));
    EXPECT_EQ(Filas("TDeclarante"), 1);

    // Whole, or without the blank filler after the mark, the line is read.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        m_estado = Estado{};
        EXPECT_EQ(Spte(DeclaranteSoporte(c.ejercicio, nifGuardado, QStringLiteral("OTRO NOMBRE"), c.moneda).left(c.hasta)),
                  ListaEsperada{});
        EXPECT_EQ(m_estado.resultado, 1);
    }
    EXPECT_EQ(Filas("TDeclaraciones"), 6);
}

// A peseta declarant line cut before its mark in column 180 never lets the
// amounts after it be stored unconverted: by the submission-file import its
// declaration is refused with its parties; into an existing euro
// declaration it is refused as a currency it cannot tell, with the parties.
TEST_F(ImportacionTest, PesetaDeclarantCutBeforeItsMarkStoresNoAmount)
{
    const QString parte = LineaColumnas(180, {{1, QStringLiteral("2347199648") + nifDeclarante + QStringLiteral("A") + nifDeclarado},
                                             {30, QStringLiteral("PROVEEDOR")},
                                             {71, QStringLiteral("48000")},
                                             {76, QString::number(16638600).rightJustified(15, QLatin1Char('0'))}});
    const QString declarante = DeclaranteSoporte(1996, nifDeclarante, QStringLiteral("EMPRESA"), "P");
    const qint32 guardado = NuevoDeclarante(QStringLiteral("12345678Z"));
    const QString enEuros = QString::number(NuevaDeclaracion(guardado, 1996));
    for (int largo : {179, 178, 150, 100, 60, 40}) {
        SCOPED_TRACE(largo);
        m_estado = Estado{};
        EXPECT_EQ(Spte(declarante.left(largo)).size(), 1u);
        EXPECT_EQ(m_estado.resultado, 3);
        Spte(parte);
        EXPECT_EQ(m_estado.sujeto, 3);
        EXPECT_EQ(Filas("tOperadores"), 0);

        m_estado = Estado{};
        m_estado.declaracion = enEuros;
        const ListaEsperada errores = OpeArr(declarante.left(largo), 2);
        ASSERT_EQ(errores.size(), 1u);
        EXPECT_EQ(errores[0].first, 24);
        EXPECT_EQ(m_estado.resultado, 4);
        EXPECT_TRUE(m_estado.rechazar);
        EXPECT_FALSE(m_estado.convertir);
        OpeArr(parte, 2);
        EXPECT_EQ(m_estado.resultado, 2);
        EXPECT_EQ(Filas("tOperadores"), 0);
    }
    EXPECT_EQ(Filas("TDeclarante"), 1);

    // The whole line converts the amounts.
    m_estado = Estado{};
    EXPECT_EQ(Spte(declarante), ListaEsperada{});
    EXPECT_TRUE(m_estado.convertir);
    EXPECT_EQ(Spte(parte), ListaEsperada{});
    EXPECT_EQ(Escalar("SELECT importe FROM tOperadores").toDouble(), 100000.0);
}

// A state declarant line is judged as it came: it holds the name whole, and
// up to 2007 the columns that tell pesetas, or it is a fault of its line,
// whatever its conversion fills in.
TEST_F(DeclaranteGuardadoTest, StateDeclarantLineCutShortIsRefused)
{
    struct Caso
    {
        const char* name;
        const char* ejercicio;
        int hasta;
    };
    const Caso casos[] = {{"2005", "2005", 110}, {"2012", "2012", 57}, {"2015", "2015", 57}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString linea = LineaColumnas(200, {{1, QStringLiteral("1347") + QLatin1String(c.ejercicio) + nifGuardado},
                                                  {18, nombreGuardado},
                                                  {108, QStringLiteral("347")}});
        const QString antes = Guardado();
        const qint64 declaraciones = Filas("TDeclaraciones");
        CadaCorteRechazado(linea, 9, c.hasta, 18, true);
        EXPECT_EQ(Guardado(), antes);
        EXPECT_EQ(Filas("TDeclaraciones"), declaraciones);
        m_estado = Estado{};
        EXPECT_EQ(Spte(linea.left(c.hasta), true), ListaEsperada{});
        EXPECT_EQ(m_estado.resultado, 1);
    }
}

// A declarants-file line that stops anywhere before its last column is a
// fault of its line, whatever field it stops in: the stored declarant is
// never handed back to be written over, nor a new one stored.
TEST_F(DeclaranteGuardadoTest, DeclarantsFileLineCutAnywhereNeverReplacesTheStoredOne)
{
    const QString linea =
        QString(DeclaranteCompleto()).replace(9, 40, QStringLiteral("OTRO NOMBRE DEL MISMO DECLARANTE").leftJustified(40));
    const QString antes = Guardado();
    Variant valores;
    ListaEsperada errores;
    for (int largo = 1; largo < linea.size(); ++largo) {
        SCOPED_TRACE(largo);
        EXPECT_EQ(Dte(linea.left(largo), valores, errores), 3);
        EXPECT_FALSE(errores.empty());
    }
    EXPECT_EQ(Guardado(), antes);
    EXPECT_EQ(Filas("TDeclarante"), 1);

    // What each cut is told as: a number it ends inside by that number, any
    // other end by the record's length with what it holds of its field.
    struct Caso
    {
        int largo;
        ListaEsperada esperada;
    };
    const Caso casos[] = {
        {30, {{24, QStringLiteral("OTRO NOMBRE DEL MISMO")}}},
        {49, {{24, QString()}}},
        {95, {{24, QStringLiteral("BILBAO")}}},
        {101, {{24, QStringLiteral("00")}}},
        {102, {{24, QString()}}},
        {104, {{22, QStringLiteral("94")}}},
        {105, {{24, QString()}}},
        {112, {{24, QString()}}},
        {130, {{24, QStringLiteral("PERSONA DE CONTACT")}}},
        {155, {{24, QString()}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.largo);
        EXPECT_EQ(Dte(linea.left(c.largo), valores, errores), 3);
        EXPECT_EQ(errores, c.esperada);
    }
    // Into a database without it, nothing is stored.
    EXPECT_EQ(Dte(QString(linea).replace(0, 9, nifDeclarante).left(30), valores, errores), 3);
    EXPECT_EQ(Filas("TDeclarante"), 1);

    // Whole, it is the stored declarant, handed back to be written over.
    EXPECT_EQ(Dte(linea, valores, errores), 1);
    EXPECT_EQ(errores, ListaEsperada{});
}

// A phone prefix or the contact's prefix is stored as a number: one with
// any other character than a digit is refused with the prefix's code and
// the value read, never stored as 0.
TEST_F(ImportacionTest, PrefixWithANonDigitIsRefused)
{
    struct Caso
    {
        const char* name;
        int columna;
        QString prefijo;
    };
    const Caso casos[] = {
        {"letter in the phone prefix", 103, QStringLiteral("A44")},
        {"comma in the phone prefix", 103, QStringLiteral("9,4")},
        {"blank inside the contact's prefix", 153, QStringLiteral("9 6")},
        {"minus in the contact's prefix", 153, QStringLiteral("-46")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        Variant valores;
        ListaEsperada errores;
        EXPECT_EQ(Dte(QString(DeclaranteCompleto()).replace(c.columna - 1, 3, c.prefijo), valores, errores), 3);
        EXPECT_EQ(errores, (ListaEsperada{{22, c.prefijo}}));
    }
    EXPECT_EQ(Filas("TDeclarante"), 0);
}

// A phone or the contact's phone holds digits, as the declarant screen lets
// into them: any other character is refused with the phone's code and the
// value read, nothing stored. The blanks the layout pads a shorter phone
// with are no fault, and the phone is stored without them.
TEST_F(ImportacionTest, PhoneWithANonDigitIsRefused)
{
    struct Caso
    {
        const char* name;
        int columna;
        QString telefono;
    };
    const Caso casos[] = {
        {"point", 106, QStringLiteral("123.456")},   {"comma", 106, QStringLiteral("123,456")},
        {"plus", 106, QStringLiteral("+123456")},    {"minus", 106, QStringLiteral("-123456")},
        {"blank inside", 106, QStringLiteral("123 456")}, {"contact's with a point", 156, QStringLiteral("123.456")},
        {"contact's with a plus", 156, QStringLiteral("+123456")},
        {"contact's with a blank inside", 156, QStringLiteral("123 456")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        Variant valores;
        ListaEsperada errores;
        EXPECT_EQ(Dte(QString(DeclaranteCompleto()).replace(c.columna - 1, 7, c.telefono), valores, errores), 3);
        EXPECT_EQ(errores, (ListaEsperada{{23, c.telefono}}));
    }
    EXPECT_EQ(Filas("TDeclarante"), 0);

    Variant valores;
    ListaEsperada errores;
    const QString linea = QString(DeclaranteCompleto())
                              .replace(105, 7, QStringLiteral("123456 "))
                              .replace(155, 7, QStringLiteral("98765  "));
    EXPECT_EQ(Dte(linea, valores, errores), 0);
    EXPECT_EQ(errores, ListaEsperada{});
    EXPECT_EQ(Escalar(QStringLiteral("SELECT telefonod || '|' || telefonopd FROM TDeclarante")).toString(),
              QStringLiteral("123456|98765"));
}

// Blank postal digits with the address given are an empty postal code,
// refused as such, never one made of the province twice (48048).
TEST_F(ImportacionTest, BlankPostalDigitsAreNoPostalCode)
{
    Variant valores;
    ListaEsperada errores;
    EXPECT_EQ(Dte(QString(DeclaranteCompleto()).replace(99, 3, QStringLiteral("   ")), valores, errores), 3);
    EXPECT_EQ(errores, (ListaEsperada{{6, QString()}}));
    EXPECT_EQ(Filas("TDeclarante"), 0);
}

} // namespace

namespace {

TEST_F(ImportacionTest, ObtenerDeclarantesTakesTheLatestYearWhenAskedForNone)
{
    const qint32 a = NuevoDeclarante(QStringLiteral("87654321X"), QStringLiteral("A"));
    const qint32 b = NuevoDeclarante(QStringLiteral("12345678Z"), QStringLiteral("B"));
    NuevaDeclaracion(a, 2014);
    NuevaDeclaracion(b, 2016);
    automation::Object o = Fachada("cImpExp");
    automation::Arguments args{Variant(qint32(0)), Variant(QStringLiteral(" "))};
    const Variant lista = o.call(QStringLiteral("ObtenerDeclarantes"), args);
    EXPECT_EQ(args[0].toLong(), 2016);
    EXPECT_EQ(args[1].toString(), QStringLiteral("E"));
    ASSERT_TRUE(lista.isArray());
    EXPECT_EQ(lista.at(0, 1).toLong(), b);

    automation::Object vacio = Fachada("cImpExp");
    Base().execute(QStringLiteral("DELETE FROM TDeclaraciones"));
    automation::Arguments otra{Variant(qint32(0)), Variant(QString())};
    try {
        vacio.call(QStringLiteral("ObtenerDeclarantes"), otra);
        FAIL() << "no declaration, no latest year";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cImpExp.ObtenerDeclarantes")));
    }
}

TEST_F(ImportacionTest, DeclarationAsTextOnTheInterface)
{
    automation::Object o = Fachada("cImpExp");
    o.put(QStringLiteral("Declaracion"), QStringLiteral("42"));
    EXPECT_EQ(o.get(QStringLiteral("Declaracion")), Variant(QStringLiteral("42")));
    try {
        o.put(QStringLiteral("Declaracion"), QStringLiteral("abc"));
        FAIL() << "not a number";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), automation::ErrorNumber::TypeMismatch);
    }
}

} // namespace

// Every line kind is checked for refused characters before it is read: a
// lease line with one is refused with 47 and stores nothing, by either entry.
TEST_F(ImportacionTest, RefusedCharactersKeepPartyAndLeaseLinesOut)
{
    const qint32 declarante = NuevoDeclarante(nifDeclarante);
    m_estado.declaracion = QString::number(NuevaDeclaracion(declarante, 2005));
    const QString parte = LineaColumnas(180, {{1, QStringLiteral("2347200548") + nifDeclarante + QStringLiteral("A") + nifDeclarado},
                                             {30, QStringLiteral("PROVEEDOR")},
                                             {71, QStringLiteral("48000")},
                                             {76, QString::number(10000).rightJustified(15, QLatin1Char('0'))}});
    const QString arrendamiento = LineaColumnas(180, {{1, QStringLiteral("3347200548") + nifDeclarante + nifDeclarado},
                                                     {29, QStringLiteral("INQUILINO")},
                                                     {69, QString::number(10000).rightJustified(15, QLatin1Char('0'))},
                                                     {84, QStringLiteral("48000")},
                                                     {89, QStringLiteral("BILBAO")},
                                                     {138, QStringLiteral("CL")},
                                                     {140, QStringLiteral("MAYOR")},
                                                     {165, QStringLiteral("00001")}});
    struct Caso
    {
        const char* nombre;
        QString linea;
        const char* tabla;
        int columnaNombre;
    };
    const Caso lineas[] = {{"party", parte, "tOperadores", 30}, {"lease", arrendamiento, "TArrendamientos", 29}};
    const QString rechazados[] = {QStringLiteral("€"), QStringLiteral("\t"), QStringLiteral("|")};
    for (const Caso& c : lineas) {
        for (const QString& caracter : rechazados) {
            for (bool porOpeArr : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 with U+%2 through %3")
                                 .arg(QLatin1String(c.nombre))
                                 .arg(caracter.at(0).unicode(), 4, 16, QLatin1Char('0'))
                                 .arg(porOpeArr ? QStringLiteral("importOpeArr") : QStringLiteral("importSpte"))
                                 .toStdString());
                const QString linea = QString(c.linea).replace(c.columnaNombre + 2, 1, caracter);
                const ListaEsperada errores = porOpeArr ? OpeArr(linea, 2) : Spte(linea);
                EXPECT_EQ(errores, (ListaEsperada{{47, caracter}}));
                EXPECT_EQ(m_estado.resultado, 6);
                EXPECT_EQ(Filas(c.tabla), 0);
            }
        }
        // The same line without the character is stored.
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Spte(c.linea), ListaEsperada{});
        EXPECT_EQ(m_estado.resultado, 0);
        EXPECT_EQ(Filas(c.tabla), 1);
    }
}

namespace {

// A 2015 lease of a submission file whose declarant NIF is `nifDte`.
QString LineaArrendamiento2015(const QString& nifDte)
{
    using namespace tesmarn;
    return LineaDeDiseno(DisenoDe(TipoRegistro::Arrendamiento, FormatoEjercicio::Desde2014),
                         {{"Ejercicio", QStringLiteral("2015")}, {"CodProv", QStringLiteral("48")},
                          {"NIFDeclarante", nifDte}, {"NIFPRE", nifDeclarado},
                          {"Nombre", QStringLiteral("INQUILINO SA")}, {"Importe", QStringLiteral("120000")},
                          {"Prov", QStringLiteral("48")}, {"Municipio", QStringLiteral("BILBAO")},
                          {"Via", QStringLiteral("CL")}, {"Domicilio", QStringLiteral("MAYOR")},
                          {"Numero", QStringLiteral("12")}});
}

// The postal digits of a declarants-file line are digits, with blanks
// around them as the export writes them. Anything a decimal reading would
// round into a number (a point, a sign) refuses the line with the postal
// code's code and the code as read; no number the line does not hold is
// stored.
TEST_F(ImportacionTest, PostalDigitsAreDigitsOrTheLineIsRefused)
{
    struct Caso
    {
        const char* digitos;
        qint64 guardado; // -1: refused
    };
    const Caso casos[] = {{".13", -1}, {"9.9", -1}, {"1.5", -1}, {"0.9", -1}, {"+3 ", -1}, {"-0 ", -1},
                          {"1 2", -1}, {"1,5", -1}, {"12 ", 12},  {" 12", 12},  {"005", 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos);
        const QString digitos = QString::fromLatin1(c.digitos);
        Variant valores;
        ListaEsperada errores;
        const quint8 r = Dte(QString(DeclaranteCompleto()).replace(99, 3, digitos), valores, errores);
        if (c.guardado < 0) {
            EXPECT_EQ(r, 3);
            EXPECT_EQ(errores, (ListaEsperada{{21, QStringLiteral("48") + digitos.trimmed()}}));
            EXPECT_EQ(Filas("TDeclarante"), 0);
        } else {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(errores, ListaEsperada{});
            EXPECT_EQ(Escalar("SELECT codpostald FROM TDeclarante").toLong(), c.guardado);
            Base().execute(QStringLiteral("DELETE FROM TDeclarante"));
        }
    }
}

// From a submission file, a party or lease line belongs to the declarant
// line before it: one whose declarant NIF (columns 11 to 19; of a state
// line, 9 to 17) names another declarant is refused with that NIF and
// stored nowhere. Into a declaration the user chose, from a parties and
// leases file, the lines go as they always went.
TEST_F(ImportacionTest, PartyOrLeaseOfAnotherDeclarantIsRefused)
{
    const QString otro = QStringLiteral("B48001234");
    const QString parteOtro = QString(LineaDeclarado2014("2015", nifDeclarado)).replace(10, 9, otro);
    const QString parteSinNif = QString(LineaDeclarado2014("2015", nifDeclarado)).replace(10, 9, QString(9, u' '));
    struct Caso
    {
        const char* name;
        QString linea;
        ListaEsperada esperada;
    };
    const Caso casos[] = {
        {"party of another declarant", parteOtro, {{71, otro}}},
        {"party without declarant", parteSinNif, {{71, QString()}}},
        {"lease of another declarant", LineaArrendamiento2015(otro), {{71, otro}}},
    };
    EXPECT_EQ(Spte(LineaDeclarante("2015", nifDeclarante, "EMPRESA")), ListaEsperada{});
    const QString declaracion = m_estado.declaracion;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Spte(c.linea), c.esperada);
        EXPECT_EQ(m_estado.resultado, 6);
        EXPECT_EQ(m_estado.declaracion, declaracion);
        EXPECT_FALSE(m_estado.rechazar) << "the lines after it still go in";
    }
    EXPECT_EQ(Filas("tOperadores") + Filas("TArrendamientos"), 0);

    // Its own lines are stored.
    EXPECT_EQ(Spte(LineaDeclarado2014("2015", nifDeclarado)), ListaEsperada{});
    EXPECT_EQ(Spte(LineaArrendamiento2015(nifDeclarante)), ListaEsperada{});
    EXPECT_EQ(Filas("tOperadores") + Filas("TArrendamientos"), 2);

    // A state file: the declarant NIF of its detail lines in columns 9 to 17.
    m_estado = Estado{};
    EXPECT_EQ(Spte(LineaColumnas(400, {{1, QStringLiteral("13472012") + nifDeclarante}, {18, QStringLiteral("EMPRESA")}}),
                   true),
              ListaEsperada{});
    const auto parteEstatal = [&](const QString& nifDte) {
        return LineaColumnas(400, {{1, QStringLiteral("23472012") + nifDte},
                                   {18, nifDeclarado},
                                   {36, QStringLiteral("PROVEEDOR")},
                                   {76, QStringLiteral("D48")},
                                   {82, QStringLiteral("A")},
                                   {83, Importe16(12345)},
                                   {136, Importe16(12345)}});
    };
    EXPECT_EQ(Spte(parteEstatal(otro), true), (ListaEsperada{{71, otro}}));
    EXPECT_EQ(m_estado.resultado, 6);
    EXPECT_EQ(Filas("tOperadores"), 1);
    EXPECT_EQ(Spte(parteEstatal(nifDeclarante), true), ListaEsperada{});
    EXPECT_EQ(Filas("tOperadores"), 2);

    // The parties and leases file: the lines go into the chosen declaration.
    m_estado = Estado{};
    m_estado.declaracion = declaracion;
    EXPECT_EQ(OpeArr(QString(parteOtro).replace(20, 9, QStringLiteral("22222222J")), 2), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(OpeArr(LineaArrendamiento2015(otro), 2), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 0);
    EXPECT_EQ(Filas("tOperadores") + Filas("TArrendamientos"), 5);
}

// A declarant line of another form makes neither a declarant nor a
// declaration, as the party and lease lines of that form are refused: the
// form's code and the form read, before the faults of its other fields.
TEST_F(ImportacionTest, DeclarantLineOfAnotherFormIsRefused)
{
    struct Caso
    {
        const char* name;
        QString linea;
        bool estatal;
        ListaEsperada esperada;
    };
    const auto propia = [](const char* modelo, const QString& nif) {
        return DeclaranteSoporte(2015, nif, QStringLiteral("EMPRESA")).replace(1, 3, QLatin1String(modelo));
    };
    const auto estatal = [](const char* modelo) {
        return LineaColumnas(400, {{1, QStringLiteral("1") + QLatin1String(modelo) + QStringLiteral("2012") + nifDeclarante},
                                   {18, QStringLiteral("EMPRESA")}});
    };
    const Caso casos[] = {
        {"form 346", propia("346", nifDeclarante), false, {{25, QStringLiteral("346")}}},
        {"form 34 and a blank", propia("34 ", nifDeclarante), false, {{25, QStringLiteral("34 ")}}},
        {"blank form", propia("   ", nifDeclarante), false, {{25, QString()}}},
        {"form 346 and a wrong NIF", propia("346", QStringLiteral("87654321A")), false,
         {{25, QStringLiteral("346")}, {0, QStringLiteral("87654321A")}}},
        {"state form 346", estatal("346"), true, {{25, QStringLiteral("346")}}},
        {"state form ABC", estatal("ABC"), true, {{25, QStringLiteral("ABC")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        m_estado = Estado{};
        EXPECT_EQ(Spte(c.linea, c.estatal), c.esperada);
        EXPECT_EQ(m_estado.sujeto, 1);
        EXPECT_EQ(m_estado.resultado, 3);
        EXPECT_TRUE(m_estado.rechazar);
        EXPECT_EQ(m_estado.declaracion, QStringLiteral("0"));
        // The parties after it are left alone.
        Spte(LineaDeclarado2014("2015", nifDeclarado));
        EXPECT_EQ(m_estado.resultado, 3);
        EXPECT_EQ(Filas("TDeclarante") + Filas("TDeclaraciones") + Filas("tOperadores"), 0);
    }
    m_estado = Estado{};
    EXPECT_EQ(Spte(propia("347", nifDeclarante)), ListaEsperada{});
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
}

// In the years that may be in pesetas a declarant line names the currency of
// the amounts after it in column 180: "P" or "E". Any other mark names none:
// the line is refused with the currency's code and the mark, by either
// import, so that no amount is stored in a currency the file does not name.
// From 2002 every declaration is in euros and the mark decides nothing
// new; the 500-column lines hold a digit there.
TEST_F(ImportacionTest, PesetaYearDeclarantLineWithoutCurrencyIsRefused)
{
    const auto parte = [](int ejercicio) {
        return LineaColumnas(180, {{1, QStringLiteral("2347") + QString::number(ejercicio) + QStringLiteral("48") +
                                           nifDeclarante + QStringLiteral("A") + nifDeclarado},
                                   {30, QStringLiteral("PROVEEDOR")},
                                   {71, QStringLiteral("48000")},
                                   {76, QString::number(16638600).rightJustified(15, QLatin1Char('0'))}});
    };
    const qint32 guardado = NuevoDeclarante(QStringLiteral("12345678Z"));
    for (int ejercicio : {1996, 2001}) {
        const QString enEuros = QString::number(NuevaDeclaracion(guardado, ejercicio));
        for (const char* m : {" ", "X", "0", "Ñ", "p"}) {
            const QString marca = QString::fromUtf8(m);
            SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(ejercicio).arg(marca).toStdString());
            const QString linea = DeclaranteSoporte(ejercicio, nifDeclarante, QStringLiteral("EMPRESA")).replace(179, 1, marca);
            m_estado = Estado{};
            EXPECT_EQ(Spte(linea), (ListaEsperada{{46, marca}}));
            EXPECT_EQ(m_estado.resultado, 3);
            EXPECT_TRUE(m_estado.rechazar);
            EXPECT_FALSE(m_estado.convertir);
            Spte(parte(ejercicio));
            EXPECT_EQ(m_estado.resultado, 3) << "not looked at";

            m_estado = Estado{};
            m_estado.declaracion = enEuros;
            EXPECT_EQ(OpeArr(linea, 2), (ListaEsperada{{46, marca}}));
            EXPECT_EQ(m_estado.resultado, 4);
            EXPECT_TRUE(m_estado.rechazar);
            EXPECT_FALSE(m_estado.convertir);
            OpeArr(parte(ejercicio), 2);
            EXPECT_EQ(m_estado.resultado, 2);
            EXPECT_EQ(Filas("TDeclarante") + Filas("tOperadores"), 1);
            EXPECT_EQ(Filas("TDeclaraciones"), ejercicio == 1996 ? 1 : 2);
        }
    }

    // Marked, the same lines are read.
    m_estado = Estado{};
    EXPECT_EQ(Spte(DeclaranteSoporte(2001, nifDeclarante, QStringLiteral("EMPRESA"), "P")), ListaEsperada{});
    EXPECT_TRUE(m_estado.convertir);
    EXPECT_EQ(Spte(parte(2001)), ListaEsperada{});
    EXPECT_EQ(Escalar("SELECT importe FROM tOperadores").toDouble(), 100000.0);
    m_estado = Estado{};
    EXPECT_EQ(Spte(DeclaranteSoporte(1996, nifDeclarante, QStringLiteral("EMPRESA"), "E")), ListaEsperada{});
    EXPECT_FALSE(m_estado.convertir);
    // A euro year takes any mark as euros, as it always did.
    m_estado = Estado{};
    EXPECT_EQ(Spte(DeclaranteSoporte(2005, nifDeclarante, QStringLiteral("EMPRESA"), "X")), ListaEsperada{});
    EXPECT_EQ(m_estado.resultado, 1);
    EXPECT_FALSE(m_estado.convertir);
}

} // namespace
