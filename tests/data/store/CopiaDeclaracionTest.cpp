/*
 * Checks DuplicarDeclaracion, which copies a declaration with its parties and leases into another
 * year, and converts countries, amounts and currency to what the target year uses. A test stores a
 * source declaration through the same facade that makes the copy, and then reads the new rows with
 * plain SQL, so it sees the stored form. Further tests cover a source that does not exist, a
 * failure halfway through, and the search for duplicates over copied parties.
 */
#include "support/StoreFixture.h"

using automation::Variant;

namespace {

class CopiaDeclaracion : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_declarante = NuevoDeclarante(QStringLiteral("A1"));
    }
    // A party with every amount set, country and key as given.
    void Parte(qint32 declaracion, const QString& nif, const QString& clave, double importe, const QString& paiso,
               int slot2014 = -1, const Variant& valor2014 = Variant())
    {
        // Key 0 asks for a new party. The slots set below replace what the helper put there.
        Variant r = RegistroDeclarado(0, declaracion, nif, clave, importe);
        r.at(3) = paiso;
        r.at(8) = 11.0;
        r.at(9) = 22.0;
        // Each slot holds its own number, so two amounts swapped by the copy would show: 13, 16,
        // 17 and 20 come back as impopeT1, impopeT4, impmobT1 and impmobT4.
        for (int q = 13; q <= 20; ++q)
            r.at(q) = double(q);
        r.at(21) = qint32(2013);
        // Set last, so it wins over the values above.
        if (slot2014 >= 0)
            r.at(slot2014) = valor2014;
        Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"), {r});
    }
    // A declarant of its own for each case: a declarant has one declaration
    // per year.
    qint32 OtroDeclarante() { return NuevoDeclarante(QStringLiteral("A%1").arg(++m_otros)); }
    // The source key comes before the currency here, unlike in the facade's call, so that the
    // currency can default to euros.
    qint32 Copiar(qint32 S, qint32 T, qint32 origen, const QString& moneda = QStringLiteral("E"))
    {
        return Fachada("cDeclaraciones").call(QStringLiteral("DuplicarDeclaracion"), {S, T, moneda, origen}).toLong();
    }
    // The columns are pasted into the SELECT, so they can be a whole expression such as kImportes.
    // When no row matches, the answer is "left out", the same words the cases expect.
    QString Columnas(qint32 declaracion, const QString& nif, const char* columnas)
    {
        const Variant v = Escalar(QStringLiteral("SELECT %1 FROM tOperadores WHERE coddeclar = ? AND nifo = ?")
                                      .arg(QLatin1String(columnas)),
                                  {declaracion, nif});
        return v.isEmpty() ? QStringLiteral("left out") : v.toString();
    }

    qint32 m_declarante = 0;
    // Starts at 1 because SetUp has taken A1; the first declarant made here is A2.
    int m_otros = 1;
};

// In SQL one NULL makes the whole joined text NULL, so a 0 in an expected text also proves that
// the copy stored 0 there.
const char* const kImportes = "importe || '/' || impmet || '/' || impinm || '/' || impopeT1 || '/' || impopeT4 || '/' ||"
                              " impmobT1 || '/' || impmobT4 || '/' || ejerimpmet";

// The country takes the target year's form: "004" becomes DE for 2008, and DE becomes 4 for 2005,
// while "004" going to 2005 is a number already and keeps its zeros. A party the target cannot
// hold is dropped whole: with key F or a negative amount from 2009 to 2005, or with a negative
// amount from 2012 to 2009.
TEST_F(CopiaDeclaracion, ConvertsEachPartyBetweenRecordGenerations)
{
    struct Case
    {
        const char* name;
        qint32 S;
        qint32 T;
        const char* nif;
        const char* clave;
        double importe;
        const char* paiso;
        // Slot to fill with valor2014, or -1 for none. A value in 22, 24 or 27 keeps the party out
        // of a copy to 2012.
        int slot2014;
        Variant valor2014;
        const char* importes; // or "left out"
        const char* paisCopiado;
    };
    // From 2010 to 2011 the quarterly amounts of the source are not carried over: impopeT4 takes
    // importe, 500, impmobT4 takes impinm, 22, and both T1 columns get 0. From 2012 to 2014 they
    // are copied as they are, and from 2009 to 2005 they become 0.
    const Case cases[] = {
        {"F4 2007 to 2008", 2007, 2008, "N1", "A", 500, "004", -1, {}, "500/0/0/0/0/0/0/0", "DE"},
        {"F2 2010 to 2011", 2010, 2011, "N1", "A", 500, "DE", -1, {}, "500/0/22/0/500/0/22/0", "DE"},
        {"F1 2005 to 2012", 2005, 2012, "N1", "A", 500, "4", -1, {}, "500/0/0/0/500/0/0/0", "DE"},
        {"F3 2012 to 2014", 2012, 2014, "N1", "A", 500, "FR", -1, {}, "500/11/22/13/16/17/20/2013", "FR"},
        {"B2 2014 to 2012 with cash flag", 2014, 2012, "N1", "A", 500, "FR", 24, QStringLiteral("X"), "left out", ""},
        {"B2 2016 to 2012 with EU country", 2016, 2012, "N1", "A", 500, "FR", 22, QStringLiteral("FR"), "left out", ""},
        {"B2 2014 to 2012 with cash amount", 2014, 2012, "N1", "A", 500, "FR", 27, 150.0, "left out", ""},
        {"B4 2014 to 2012 plain", 2014, 2012, "N1", "A", 500, "FR", -1, {}, "500/11/22/13/16/17/20/2013", "FR"},
        {"B1 2009 to 2005 key F", 2009, 2005, "N1", "F", 500, "DE", -1, {}, "left out", ""},
        {"B1 2009 to 2005 negative", 2009, 2005, "N1", "A", -5, "DE", -1, {}, "left out", ""},
        {"B3 2009 to 2005 plain", 2009, 2005, "N1", "A", 500, "DE", -1, {}, "500/11/22/0/0/0/0/0", "4"},
        {"B3 2009 to 2005 numeric country kept", 2009, 2005, "N1", "A", 500, "004", -1, {}, "500/11/22/0/0/0/0/0", "004"},
        {"B3 2012 to 2009 key G kept", 2012, 2009, "N1", "G", 500, "DE", -1, {}, "500/11/22/0/0/0/0/0", "DE"},
        {"B3 2012 to 2009 negative", 2012, 2009, "N1", "A", -5, "DE", -1, {}, "left out", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 origen = NuevaDeclaracion(OtroDeclarante(), c.S);
        Parte(origen, QString::fromLatin1(c.nif), QString::fromLatin1(c.clave), c.importe, QString::fromLatin1(c.paiso),
              c.slot2014, c.valor2014);
        const qint32 nueva = Copiar(c.S, c.T, origen);
        // The result is the key of the new declaration, which the queries below need; a larger key
        // shows it is not the source's own.
        EXPECT_GT(nueva, origen);
        EXPECT_EQ(Columnas(nueva, QString::fromLatin1(c.nif), kImportes), QString::fromLatin1(c.importes));
        // A party left out has no row, so there is no country to compare.
        if (QByteArray(c.importes) != "left out") {
            EXPECT_EQ(Columnas(nueva, QString::fromLatin1(c.nif), "paiso"), QString::fromLatin1(c.paisCopiado));
        }
        // Checked in every case: the new declaration is made even when its one party was left out.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT ejercicio || moneda FROM TDeclaraciones WHERE coddecla = ?"), {nueva}),
                  Variant(QString::number(c.T) + QStringLiteral("E")));
    }
}

TEST_F(CopiaDeclaracion, CopiesLeasesWithTheirCountryInTheTargetForm)
{
    struct Case
    {
        const char* name;
        qint32 S;
        qint32 T;
        const char* paiso;
        const char* copiado;
    };
    // Leading zeros do not matter when a number is looked up, and none are written: "004" gives
    // DE, and DE gives "4". Letters without a number become a blank, and the lease is still
    // copied.
    const Case cases[] = {
        {"letters to number", 2009, 2006, "DE", "4"},
        {"number to letters", 2006, 2009, "004", "DE"},
        {"blank kept", 2009, 2006, " ", " "},
        {"unknown letters", 2009, 2006, "QQ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 origen = NuevaDeclaracion(OtroDeclarante(), c.S);
        Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"),
                                       {RegistroArrendamiento(0, origen, QStringLiteral("L1"), QStringLiteral("O'NEIL"), 700,
                                                              QString::fromLatin1(c.paiso))});
        const qint32 nueva = Copiar(c.S, c.T, origen);
        EXPECT_EQ(Escalar(QStringLiteral("SELECT paiso FROM TArrendamientos WHERE coddeclar = ?"), {nueva}),
                  Variant(QString::fromLatin1(c.copiado)));
        // Read from the table, the name shows its stored form: the apostrophe became an acute
        // accent on saving, and the copy must keep it.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT razon || '/' || importe FROM TArrendamientos WHERE coddeclar = ?"), {nueva}),
                  Variant(QString::fromUtf8("O\u00B4NEIL/700")));
    }
}

TEST_F(CopiaDeclaracion, APesetaDeclarationCopiedIntoEurosHasItsAmountsConverted)
{
    const qint32 origen = NuevaDeclaracion(m_declarante, 2001, QStringLiteral("P"));
    Parte(origen, QStringLiteral("N1"), QStringLiteral("A"), 16638600, QStringLiteral("4"));  // 166,386 ptas = 1,000 EUR
    Parte(origen, QStringLiteral("N2"), QStringLiteral("A"), 250, QStringLiteral("4"));       // 2.50 ptas = 0.015 EUR
    Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"),
                                   {RegistroArrendamiento(0, origen, QStringLiteral("L1"), QStringLiteral("R"), -83193)});
    // Amounts are stored in hundredths and divided by 166.386: 16638600 gives 100000, and 250
    // gives 1.5025, which rounds to 2. The lease's -83193 gives -500, sign kept.
    const qint32 euros = Copiar(2001, 2002, origen);
    EXPECT_EQ(Columnas(euros, QStringLiteral("N1"), "importe || '/' || impmet || '/' || impinm"), QStringLiteral("100000/0/0"));
    EXPECT_EQ(Columnas(euros, QStringLiteral("N2"), "importe"), QStringLiteral("2"));
    EXPECT_EQ(Escalar(QStringLiteral("SELECT importe FROM TArrendamientos WHERE coddeclar = ?"), {euros}), Variant(qint32(-500)));
    // Same currency: amounts unchanged.
    const qint32 pesetas = Copiar(2001, 2003, origen, QStringLiteral("P"));
    // This copy went to 2003 because the euro copy holds 2002, and a declarant has one declaration
    // per year.
    EXPECT_EQ(Columnas(pesetas, QStringLiteral("N1"), "importe"), QStringLiteral("16638600"));
}

TEST_F(CopiaDeclaracion, AMissingSourceChangesNothingAndAFailureUndoesTheCopy)
{
    const qint32 origen = NuevaDeclaracion(m_declarante, 2015);
    Parte(origen, QStringLiteral("N1"), QStringLiteral("A"), 5, QStringLiteral("FR"));
    // Neither a key without a row nor a negative one finds a source: both fail with 3021, no
    // current record, and the count below shows that no declaration was added.
    for (qint32 clave : {origen + 50, qint32(-3)}) {
        SCOPED_TRACE(clave);
        try {
            Copiar(2015, 2016, clave);
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), 3021);
        }
    }
    EXPECT_EQ(Filas("TDeclaraciones"), 1);

    // The lease copy fails after the declaration and its party were inserted.
    Base().execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, prova, provi, importe) VALUES (?, 1, 1, 1)"), {origen});
    // Created after the source's lease was inserted, as it blocks every later insert into the
    // table.
    Base().execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE INSERT ON TArrendamientos BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_THROW(Copiar(2015, 2016, origen), automation::Error);
    // One declaration and one party are the source's own: the rows already inserted for the copy
    // must be undone together with the failed lease.
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
    EXPECT_EQ(Filas("tOperadores"), 1);
}

TEST_F(CopiaDeclaracion, CopiedFlagsOf2014AreTrimmedAndStillCountAsDuplicates)
{
    const qint32 origen = NuevaDeclaracion(m_declarante, 2014);
    Parte(origen, QStringLiteral("N1"), QStringLiteral("A"), 5, QStringLiteral("FR"));
    const qint32 nueva = Copiar(2014, 2015, origen);
    // The brackets make a leftover blank visible: "[ ]" would not match.
    EXPECT_EQ(Columnas(nueva, QStringLiteral("N1"), "'[' || opeivacaja || ']'"), QStringLiteral("[]"));
    // The search passes empty texts for the flags and must still match the copied party, whose
    // flag is now empty too. The 2013 is the year Parte put in slot 21.
    const bool repetido = Fachada("cDeclarado")
                              .call(QStringLiteral("DeclaradosCoincidentes"),
                                    {QString::number(nueva), "N1", "A", "", "", "", qint32(0), qint32(2013), "", "", ""})
                              .toBool();
    EXPECT_TRUE(repetido);
}

} // namespace
