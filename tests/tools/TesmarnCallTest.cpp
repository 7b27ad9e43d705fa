#include "support/TempDatabases.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Outcome
{
    int exitCode;
    QString line;
};

Outcome run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ULMORA_BUILD_DIR "/tesmarn-call"), args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
}

} // namespace

TEST(TesmarnCall, PrintsResultArgumentsAndErrorsAsOneJsonLine)
{
    TempDatabases tablas;
    const QString lec = QStringLiteral("mdblec=\"%1\"").arg(tablas.lec());
    const QString mod = QStringLiteral("mdbmod=\"%1\"").arg(tablas.mod());
    struct Case
    {
        const char* name;
        QStringList args;
        int exitCode;
        QString line;
    };
    const Case cases[] = {
        {"lookup", {"Tesmarn.cDatosGenerales", lec, "ObtenerNombreProvincia", "\"48\"", "0"}, 0,
         "{\"result\":\"BIZKAIA\",\"args\":[\"48\",0]}"},
        {"typed arguments", {"Tesmarn.cDatosGenerales", mod, "GuardarActOnline", "{\"int\":1}"}, 0,
         "{\"result\":{\"empty\":true},\"args\":[1]}"},
        {"unknown class", {"Tesmarn.cNada", "X"}, 1,
         "{\"error\":{\"number\":429,\"source\":\"ulmora\",\"description\":\"Cannot create object: Tesmarn.cNada\"}}"},
        {"unknown member", {"Tesmarn.cDatosGenerales", "Nada"}, 1,
         "{\"error\":{\"number\":438,\"source\":\"ulmora\",\"description\":\"Object doesn't support this property or method\"}}"},
        {"malformed JSON", {"Tesmarn.cDatosGenerales", "ValidaNifCif", "[1,"}, 1, QString()},
        // Refused before the reader's stack runs out.
        {"nested too deeply", {"Tesmarn.cDatosGenerales", "ValidaNifCif", QString(100000, QLatin1Char('['))}, 1,
         QString()},
        {"nested too deeply in an object",
         {"Tesmarn.cDatosGenerales", "ValidaNifCif", QStringLiteral("{\"cells\":").repeated(10000)}, 1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode);
        if (!c.line.isEmpty())
            EXPECT_EQ(o.line, c.line);
        else
            EXPECT_TRUE(o.line.startsWith(QLatin1String("{\"error\":{\"number\":13,")));
    }
}

TEST(TesmarnCall, ArraysAndPropertiesAfterTheCall)
{
    TempDatabases tablas;
    const Outcome o = run({"Tesmarn.cDatosGenerales", QStringLiteral("mdblec=\"%1\"").arg(tablas.lec()), "CargarResultado",
                           "\"SELECT PRO_ID FROM TPROVINCIAS WHERE PRO_ID IN ('01','48') ORDER BY PRO_ID\""});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.line, QStringLiteral("{\"result\":{\"lbounds\":[0,0],\"ubounds\":[1,2],\"cells\":[[{\"empty\":true},\"01\",\"48\"],"
                                     "[{\"empty\":true},{\"empty\":true},{\"empty\":true}]]},\"args\":[\"SELECT PRO_ID FROM TPROVINCIAS WHERE PRO_ID IN ('01','48') ORDER BY PRO_ID\"]}"));
}
