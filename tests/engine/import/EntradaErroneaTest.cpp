/*
 * Feeds damaged lines to the importSpte call of cImpExp and checks that none raises and that the
 * stored data survives. SetUp stores one declarant and one party, in that order, because the party
 * is filed under the declaration number that the first import leaves in m_declaracion. Importar
 * uses a fresh object per line, so that number is the one piece of import state passed on. The
 * tests with many refused lines therefore set it back to the stored declaration after each line.
 */
#include "LineasImportacion.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "platform/text/Windows1252.h"
#include "support/ImportacionServiciosFalsos.h"
#include "support/StoreFixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using automation::Variant;

namespace {

// Bad lines after a good declarant and a stored party: every line gets a
// result, nothing raises, and what was stored stays.
class EntradaErroneaTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // A fatal failure here makes gtest skip the test body, so the tests can rely on both rows
        // being stored.
        ASSERT_EQ(Importar(LineaDeclarante("2015", QStringLiteral("87654321X"), QStringLiteral("EMPRESA"))), 0);
        ASSERT_EQ(Importar(LineaDeclarado2014("2015", QStringLiteral("12345678Z"))), 0);
    }

    quint8 Importar(const QString& linea, bool estatal = false)
    {
        automation::Object o = Fachada("cImpExp");
        o.put(QStringLiteral("EjercicioMax"), qint32(2017));
        o.put(QStringLiteral("EjercicioMin"), qint32(1996));
        o.put(QStringLiteral("Declaracion"), m_declaracion);
        // Starts from 0 for each line, so the value returned belongs to this line and not to the
        // one before.
        o.put(QStringLiteral("Resultado"), Variant::fromByte(0));
        automation::Arguments args{Variant(linea), Variant(), Variant(estatal), Variant()};
        o.call(QStringLiteral("importSpte"), args);
        m_declaracion = o.get(QStringLiteral("Declaracion")).toString();
        m_sujeto = o.get(QStringLiteral("Sujeto")).toByte();
        return o.get(QStringLiteral("Resultado")).toByte();
    }

    void ComprobarGuardado()
    {
        EXPECT_EQ(Filas("TDeclarante"), 1);
        EXPECT_EQ(Filas("TDeclaraciones"), 1);
        EXPECT_EQ(Filas("tOperadores"), 1);
        // NIF and amount joined in one text, 12345678Z and 10000, so a change to either shows.
        EXPECT_EQ(Escalar("SELECT nifo || importe FROM tOperadores").toString(), QStringLiteral("12345678Z10000"));
    }

    QString m_declaracion = QStringLiteral("0");
    quint8 m_sujeto = 0;
};

TEST_F(EntradaErroneaTest, LinesOfEveryLength)
{
    for (int longitud : {0, 1, 2, 8, 30, 179, 180, 181, 276, 290, 499, 500, 501, 100000}) {
        for (QChar tipo : {QLatin1Char('1'), QLatin1Char('2'), QLatin1Char('3')}) {
            for (bool estatal : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 chars, kind %2, state %3").arg(longitud).arg(tipo).arg(estatal).toStdString());
                QString linea = LineaDeclarado2014("2015", QStringLiteral("99999999R")).left(longitud);
                // left has already cut the line to at most this length; here it is filled up with
                // sevens, so 100000 really gives 100000 characters.
                if (longitud > 100)
                    linea = linea.leftJustified(longitud, QLatin1Char('7'));
                if (!linea.isEmpty())
                    linea[0] = tipo;
                EXPECT_NO_THROW(Importar(linea, estatal));
                // A declarant line of the same year is refused (31) and
                // rejects what follows; start each case afresh.
                m_declaracion = QString::number(Escalar("SELECT max(coddecla) FROM TDeclaraciones").toLong());
            }
        }
    }
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
    EXPECT_EQ(Filas("TDeclarante"), 1);
}

TEST_F(EntradaErroneaTest, LineEndsControlBytesAndOtherEncodings)
{
    const QString buena = LineaDeclarado2014("2015", QStringLiteral("11111111H"));
    struct Caso
    {
        const char* name;
        QString linea;
    };
    // Each case replaces as many columns as it writes, so the fields behind the damage stay in
    // place. Ñ is two bytes in UTF-8, which read as Windows-1252 make two characters, hence the
    // replace of 2.
    const Caso casos[] = {
        {"CR left at the end", buena.left(499) + QLatin1Char('\r')},
        {"LF inside", buena.left(100) + QLatin1Char('\n') + buena.mid(101)},
        {"tab", QString(buena).replace(40, 1, QLatin1Char('\t'))},
        {"NUL", QString(buena).replace(40, 1, QChar(0))},
        {"euro sign", QString(buena).replace(40, 1, QChar(0x20AC))},
        {"UTF-8 read as Windows-1252",
         QString(buena).replace(40, 2, text::decodeWindows1252(QStringLiteral("Ñ").toUtf8()))},
        {"outside Windows-1252", QString(buena).replace(40, 1, QChar(0x4E2D))},
        {"lone surrogate", QString(buena).replace(40, 1, QChar(0xD800))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Importar(c.linea), 6);
        EXPECT_EQ(m_sujeto, 3);
    }
    ComprobarGuardado();
}

TEST_F(EntradaErroneaTest, BinaryNoise)
{
    // The fixed seed repeats the same noise on each run, so a failure can be reproduced.
    QRandomGenerator aleatorio(347);
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes(int(aleatorio.bounded(600)), '\0');
        for (char& b : bytes)
            b = char(aleatorio.bounded(256));
        // Even rounds get a valid kind, 1, 2 or 3, to reach the code behind the first character.
        // The state rounds, i % 4 == 0, are all among them.
        if (!bytes.isEmpty() && i % 2 == 0)
            bytes[0] = char('1' + i % 3);
        // The same bytes in two readings: one character per byte, and UTF-8, where invalid
        // sequences become U+FFFD and the columns shift.
        for (const QString& linea : {text::decodeWindows1252(bytes), QString::fromUtf8(bytes)}) {
            EXPECT_NO_THROW(Importar(linea, i % 4 == 0));
            m_declaracion = QString::number(Escalar("SELECT max(coddecla) FROM TDeclaraciones").toLong());
        }
    }
    ComprobarGuardado();
}

} // namespace
