#include "support/LineasSoporte.h"

#include "exchange/EnvioContraste.h"
#include "exchange/cContraste.h"
#include "exchange/frmEnvTelematico_347.h"
#include "exchange/frmImpContraste.h"
#include "kit/Globales.h"
#include "kit/MotivoSistema.h"
#include "kit/TablaCadenas.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"
#include "state/ctrListaDecl_347.h"

#include "platform/system/OpenWithProgram.h"
#include "platform/ui/CajaNum.h"

#include "support/Esperar.h"
#include "support/FakeHttpServer.h"
#include "support/Modales.h"
#include "support/ShellmainLayout.h"
#include "support/TeclasDelPrograma.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace ulmora;
using namespace ulmora::EnvioContraste;

namespace {

const QByteArray kServicio = "/servicios/m347/contraste";

QByteArray repetida(const QByteArray& declaraciones)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><RESULTADO_CONTRASTE><RESULTADO>REPETIDA</RESULTADO>"
           "<REPETIDAS>" + declaraciones + "</REPETIDAS></RESULTADO_CONTRASTE>";
}

QByteArray declaracion(const QByteArray& id, const QByteArray& estado)
{
    return "<DECLARACION><ID>" + id + "</ID><ESTADO>" + estado + "</ESTADO><FECHA_TRANSMISION>01/02/2016"
           "</FECHA_TRANSMISION></DECLARACION>";
}

const QByteArray kCorrecta = "<RESULTADO_CONTRASTE><RESULTADO>CORRECTO</RESULTADO></RESULTADO_CONTRASTE>";

QByteArray aceptada(std::initializer_list<const char*> referencias)
{
    QByteArray r = "<RESULTADO_CONTRASTE><RESULTADO>OK</RESULTADO>";
    for (const char* ref : referencias)
        r += QByteArray("<DATOS_PRESENTACION><REFERENCIA>") + ref + "</REFERENCIA></DATOS_PRESENTACION>";
    return r + "</RESULTADO_CONTRASTE>";
}

QByteArray presentacion(const QByteArray& resultado, const QByteArray& resto)
{
    return "<RESULTADO_CONTRASTE>" + resultado + resto + "</RESULTADO_CONTRASTE>";
}

QString texto(int id)
{
    return TablaCadenas::instancia().texto(id);
}

// String 393 with a reason on its second line.
QString fallo(const QString& motivo)
{
    return texto(393) + QLatin1Char('\n') + motivo;
}

// Runs `accion` once `listo` holds, watched from the screen's own waits:
// a wait of the test's own would hold the press up.
class Vigia
{
public:
    Vigia(QObject* contexto, std::function<bool()> listo, std::function<void()> accion)
    {
        m_reloj.setInterval(10);
        QObject::connect(&m_reloj, &QTimer::timeout, contexto,
                         [this, listo = std::move(listo), accion = std::move(accion)] {
                             if (!listo())
                                 return;
                             m_reloj.stop();
                             accion();
                         });
        m_reloj.start();
    }
    bool esperando() const { return m_reloj.isActive(); }

private:
    QTimer m_reloj;
};

// Whether an answer the program was waiting for has come whole since this
// watch began: each of its requests gets its answer as events on the reply,
// and is finished before the program hears of it.
class RespuestaRecibida : public QObject
{
public:
    RespuestaRecibida() { QCoreApplication::instance()->installEventFilter(this); }
    bool llegada() const
    {
        return std::any_of(m_esperadas.begin(), m_esperadas.end(),
                           [](const QPointer<QNetworkReply>& r) { return !r || r->isFinished(); });
    }

protected:
    bool eventFilter(QObject* objeto, QEvent*) override
    {
        auto* respuesta = qobject_cast<QNetworkReply*>(objeto);
        if (respuesta && !respuesta->isFinished() && !m_esperadas.contains(respuesta))
            m_esperadas << respuesta;
        return false;
    }

private:
    QList<QPointer<QNetworkReply>> m_esperadas;
};

// Runs `accion` once, the first time `control` is hidden.
class AlOcultarse : public QObject
{
public:
    AlOcultarse(QWidget* control, std::function<void()> accion) : m_accion(std::move(accion))
    {
        control->installEventFilter(this);
    }
    bool hecho() const { return !m_accion; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && m_accion)
            std::exchange(m_accion, nullptr)();
        return false;
    }

private:
    std::function<void()> m_accion;
};

// Shows a screen and gives it the keyboard, as the window system would.
[[nodiscard]] bool Activar(QWidget& pantalla)
{
    pantalla.show();
    pantalla.activateWindow();
    return EsperarActiva(&pantalla);
}

class Contraste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guardada = QSslConfiguration::defaultConfiguration();
        confiarEnElServicio();
        layout.sql(""); // the working database is there
        fijarDireccion(servidor.url(QStringLiteral("/347/presentacion/sin-certificado")));
        QDir().mkpath(RutaTelematica);
        fichero = RutaTelematica + QStringLiteral("/347_OP15.txt");
        QFile f(fichero);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        f.close();
        cImprGrabar::instancia().Referencia = QStringLiteral("VIEJA");
        estado.Inicializar();
    }
    // The test certificate is trusted for this process only.
    void confiarEnElServicio() const
    {
        QSslConfiguration confiando = guardada;
        confiando.addCaCertificate(FakeHttpServer::testCertificate());
        QSslConfiguration::setDefaultConfiguration(confiando);
    }
    void TearDown() override
    {
        QSslConfiguration::setDefaultConfiguration(guardada);
        OffsetIdioma = 0;
        sys::setOpenHook({});
        cImprGrabar& run = cImprGrabar::instancia();
        run.TipoEnvio = 0;
        run.vBufferDeclarantes = automation::Variant();
    }

    // The run as the telematic screen leaves it for the verification screen:
    // one declarant, its year and the recorded file. An accepted submission
    // opens the hand-over page, counted in `paginas`.
    void prepararRun()
    {
        layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred, viad, domiciliod, numerod, cod, codpostald, "
                   "municipiod, prefijod, telefonod, nombrepd, prefijopd, telefonopd) VALUES (7, '87654321X', "
                   "'EMPRESA', 'CL', 'MAYOR', 1, 48, 48001, 'BILBAO', 94, '4000000', 'CONTACTO', 94, '4000000');"
                   "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
        cImprGrabar& run = cImprGrabar::instancia();
        run.TipoEnvio = 1;
        run.IndCol = 0;
        run.Ejercicio = 2015;
        run.vBufferDeclarantes = automation::Variant::array(0, 0);
        run.vBufferDeclarantes.at(0) = automation::Variant(std::int32_t(7));
        cDeclarante::instancia().CargarDeclarante(7);
        cSelFichero::instancia().RutaFichero = fichero;
        sys::setOpenHook([this](const QUrl&) {
            ++paginas;
            return true;
        });
    }

    // Uploads of the file the service received since request `desde`.
    qsizetype subidas(qsizetype desde) const
    {
        return std::count_if(servidor.requests().begin() + desde, servidor.requests().end(),
                             [](const FakeHttpServer::Request& r) { return r.body.contains("realizarPresentacion"); });
    }

    void fijarDireccion(const QString& url) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(RutaMdbLec).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE tgeneral SET RutaURL = ? WHERE rowid = 1", -1, &st, nullptr), SQLITE_OK);
        const QByteArray texto = url.toUtf8();
        sqlite3_bind_text(st, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // The service answers the verification with `contraste`, the
    // submission with `presentacion`.
    void responder(const FakeHttpServer::Response& contraste, const FakeHttpServer::Response& presentacion)
    {
        respuestas = {contraste, presentacion};
        servidor.serve(kServicio, contraste);
    }

    // `alRefrescar` runs whenever the screen would show the state anew.
    bool pulsar(const QString& importe = QStringLiteral("7,50"), const std::function<void()>& alRefrescar = {})
    {
        // Each request may get its own answer: the next one is served as
        // soon as a request has been received.
        const int antes = int(servidor.requests().size());
        auto siguiente = [&] {
            const int n = int(servidor.requests().size()) - antes;
            if (n >= 1 && n < int(respuestas.size()))
                servidor.serve(kServicio, respuestas[n]);
            if (alRefrescar)
                alRefrescar();
        };
        const bool r = estado.Pulsar(cliente, DireccionServicio(), fichero, QStringLiteral("12345678Z"),
                                     QStringLiteral("PEÑA & CIA 'º'"), QStringLiteral("2015"), importe, siguiente);
        return r;
    }

    ShellmainLayout layout;
    FakeHttpServer servidor{FakeHttpServer::Tls{}};
    QSslConfiguration guardada;
    QString fichero;
    QByteArray contenido = "1347201548\xD1\xBA\xAA\xC7\xF1\xE7\r\n2347201548\r\n";
    QList<FakeHttpServer::Response> respuestas;
    cContraste estado;
    Cliente cliente;
    int paginas = 0;
};

TEST_F(Contraste, AddressIsTheServicePathOnTheCatalogueHost)
{
    EXPECT_EQ(DireccionServicio(), servidor.url(QStringLiteral("/servicios/m347/contraste")));
    fijarDireccion(QStringLiteral("http://127.0.0.1/347"));
    EXPECT_THROW(DireccionServicio(), automation::Error);
}

TEST_F(Contraste, FormEncoding)
{
    struct Caso
    {
        const char* name;
        QString texto;
        QByteArray codificado;
    };
    const Caso casos[] = {
        {"plain", QStringLiteral("ABC-123_./"), "ABC-123_./"},
        {"blank", QStringLiteral("A B"), "A+B"},
        {"form characters", QStringLiteral("a&b=c+d%e"), "a%26b%3Dc%2Bd%25e"},
        {"unsafe", QStringLiteral("<\"#>"), "%3C%22%23%3E"},
        {"latin letters", QStringLiteral("PEÑA º"), "PE%D1A+%BA"},
        {"outside latin-1", QStringLiteral("€"), "%E2%82%AC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codificarURL(c.texto), c.codificado);
    }
    EXPECT_EQ(GetNumbers(QStringLiteral("-1.234,50")), QStringLiteral("123450"));
}

TEST_F(Contraste, VerificationRequestByteForByte)
{
    responder({200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>ERROR</RESULTADO><ERROR>x</ERROR></RESULTADO_CONTRASTE>"},
              {});
    for (int offset : {0, 10000}) {
        OffsetIdioma = offset;
        estado.Inicializar();
        pulsar(QStringLiteral("-7,50"));
        const FakeHttpServer::Request& r = servidor.requests().last();
        const QByteArray esperado = "nifDeclarante=12345678Z&nombreDeclarante=PE%D1A+%26+CIA+'%BA'"
                                    "&ejercicioDeclaracion=2015&modeloDeclaracion=347&idioma="
                                    + QByteArray::number(offset) + "&cuota=750&accion=comprobarDatos";
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path(), kServicio);
        EXPECT_EQ(r.body, esperado);
        // Ours first and in order; the transport's own (Host) may come first.
        FakeHttpServer::Headers primeras = r.headers;
        primeras.removeIf([](const auto& h) { return h.first == "Host"; });
        primeras = primeras.mid(0, 4);
        const FakeHttpServer::Headers esperadas{{"Content-Type", "application/x-www-form-urlencoded"},
                                                {"Content-Length", QByteArray::number(esperado.size())},
                                                {"Connection", "Keep-Alive"},
                                                {"Cache-Control", "no-cache"}};
        EXPECT_EQ(primeras, esperadas);
    }
}

TEST_F(Contraste, SubmissionBodyByteForByte)
{
    responder({200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({"REF-1"})});
    ASSERT_TRUE(pulsar());
    ASSERT_EQ(servidor.requests().size(), 2);
    const FakeHttpServer::Request& r = servidor.requests().last();
    const QByteArray tipo = r.header("Content-Type");
    ASSERT_TRUE(tipo.startsWith("multipart/form-data;charset=ISO-8859-1;boundary="));
    const QByteArray b = tipo.mid(tipo.indexOf("boundary=") + 9);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Za-z]{32}$")).match(QString::fromLatin1(b)).hasMatch());
    QByteArray esperado;
    const std::pair<const char*, QByteArray> partes[] = {
        {"accion", "realizarPresentacion"}, {"nifDeclarante", "12345678Z"}, {"nombreDeclarante", "PENA & CIA ' '"},
        {"ejercicioDeclaracion", "2015"},   {"modeloDeclaracion", "347"},   {"cuota", "750"},
        {"idioma", "0"},                    {"sustituirEnvio", ""},         {"codigoEnvioSustitucion", ""}};
    for (const auto& [nombre, valor] : partes)
        esperado += "--" + b + "\r\nContent-Disposition: form-data; name=\"" + nombre + "\"\r\n\r\n" + valor + "\r\n";
    esperado += "--" + b + "\r\nContent-Disposition: form-data; name=\"file\";  filename=\"UTF-8 347_OP15.txt\"\r\n"
                "Content-Type: text/plain\r\n\r\n1347201548N   \xF1\xE7\r\n2347201548\r\n\r\n--" + b + "--";
    EXPECT_EQ(r.body, esperado);
    EXPECT_EQ(r.header("Content-Length"), QByteArray::number(esperado.size()));
    EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("REF-1"));

    // A new submission draws a new boundary.
    estado.Inicializar();
    responder({200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({"REF-2"})});
    ASSERT_TRUE(pulsar());
    EXPECT_NE(servidor.requests().last().header("Content-Type"), tipo);
}

#define VERSION_TEXTO(x) #x
#define VERSION_VALOR(x) VERSION_TEXTO(x)

// Both requests say, after their own headers, the language in force and
// which program sends them, never the transport's defaults.
TEST_F(Contraste, RequestsNameTheLanguageAndTheProgram)
{
    const QByteArray programa = QByteArray("ulmora/") + VERSION_VALOR(ULMORA_VERSION_MAJOR) + "."
                                + VERSION_VALOR(ULMORA_VERSION_MINOR);
    for (const auto& [offset, idioma] : {std::pair{0, QByteArray("es")}, std::pair{10000, QByteArray("eu")}}) {
        SCOPED_TRACE(idioma.constData());
        OffsetIdioma = offset;
        estado.Inicializar();
        const int antes = int(servidor.requests().size());
        responder({200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({"REF-1"})});
        ASSERT_TRUE(pulsar());
        ASSERT_EQ(int(servidor.requests().size()) - antes, 2);
        for (int i = antes; i < antes + 2; ++i) {
            const FakeHttpServer::Request& r = servidor.requests()[i];
            EXPECT_EQ(r.header("Accept-Language"), idioma);
            EXPECT_TRUE(r.header("User-Agent").startsWith(programa)) << r.header("User-Agent").constData();
            const auto veces = [&r](const char* nombre) {
                return std::count_if(r.headers.begin(), r.headers.end(), [nombre](const auto& h) {
                    return h.first.compare(nombre, Qt::CaseInsensitive) == 0;
                });
            };
            EXPECT_EQ(veces("Accept-Language"), 1);
            EXPECT_EQ(veces("User-Agent"), 1);
        }
    }
}

TEST_F(Contraste, AnswerKinds)
{
    const QByteArray bomba = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;"
                             "&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                             "<RESULTADO_CONTRASTE><RESULTADO>&c;</RESULTADO></RESULTADO_CONTRASTE>";
    // A refusal without the service's own words says why on its second line.
    const QString sinConfirmar = fallo(texto(449));
    const QString ilegible = fallo(texto(406));
    const QString sinMotivo = fallo(texto(465));
    // An uploaded declaration whose answer is no plain refusal may have
    // reached the service.
    const QString llego = QLatin1Char('\n') + texto(532);
    const QByteArray referencia = "<DATOS_PRESENTACION><REFERENCIA>R1</REFERENCIA></DATOS_PRESENTACION>";
    struct Caso
    {
        const char* name;
        FakeHttpServer::Response contraste;
        FakeHttpServer::Response presentacion;
        bool aceptada;
        int peticiones;
        QString error;
        QString referencia;
    };
    const Caso casos[] = {
        {"refused", {200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>ERROR</RESULTADO><ERROR>Importe incorrecto</ERROR>"
                                    "</RESULTADO_CONTRASTE>"}, {}, false, 1, QStringLiteral("Importe incorrecto"), QString()},
        {"refused without a word", {200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>ERROR</RESULTADO>"
                                                   "</RESULTADO_CONTRASTE>"}, {}, false, 1, sinMotivo, QString()},
        {"refused with an empty message", {200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>ERROR</RESULTADO><ERROR> "
                                                          "</ERROR></RESULTADO_CONTRASTE>"}, {}, false, 1, sinMotivo,
         QString()},
        {"error in small letters is no refusal", {200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>error</RESULTADO>"
                                                                 "</RESULTADO_CONTRASTE>"},
         {200, "OK", {}, aceptada({"R1"})}, true, 2, QString(), QStringLiteral("R1")},
        {"two references: the last", {200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({"R1", "R2"})}, true, 2,
         QString(), QStringLiteral("R2")},
        {"submission 500", {200, "OK", {}, kCorrecta}, {500, "Internal Server Error", {}, aceptada({"R1"})}, false, 2,
         fallo(texto(405) + QStringLiteral("500") + llego), QString()},
        {"submission ok in small letters", {200, "OK", {}, kCorrecta}, {200, "OK", {}, "ok"}, false, 2, ilegible + llego,
         QString()},
        {"submission text with OK", {200, "OK", {}, kCorrecta}, {200, "OK", {}, "TODO OK"}, false, 2, ilegible + llego,
         QString()},
        {"submission without reference", {200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({""})}, false, 2,
         sinConfirmar + llego, QString()},
        {"submission refused", {200, "OK", {}, kCorrecta},
         {200, "OK", {}, presentacion("<RESULTADO>ERROR</RESULTADO>", referencia)}, false, 2, sinConfirmar, QString()},
        {"submission KO with a reference and the service's message", {200, "OK", {}, kCorrecta},
         {200, "OK", {}, presentacion("<RESULTADO>KO</RESULTADO>", "<ERROR>Fichero rechazado</ERROR>" + referencia)},
         false, 2, fallo(QStringLiteral("Fichero rechazado")), QString()},
        {"submission with an empty result", {200, "OK", {}, kCorrecta},
         {200, "OK", {}, presentacion("<RESULTADO></RESULTADO>", referencia)}, false, 2, sinConfirmar + llego,
         QString()},
        {"submission without a result", {200, "OK", {}, kCorrecta}, {200, "OK", {}, presentacion("", referencia)},
         false, 2, sinConfirmar + llego, QString()},
        {"submission result in small letters and blanks", {200, "OK", {}, kCorrecta},
         {200, "OK", {}, presentacion("<RESULTADO> ok </RESULTADO>", referencia)}, true, 2, QString(),
         QStringLiteral("R1")},
        {"verification garbage", {200, "OK", {}, "\x01\x02garbage"}, {}, false, 1, ilegible, QString()},
        {"verification html", {200, "OK", {}, "<html><body>Mantenimiento</body></html>"}, {}, false, 1, ilegible,
         QString()},
        {"verification entity expansion", {200, "OK", {}, bomba}, {}, false, 1, ilegible, QString()},
        {"verification of 50 MB", {200, "OK", {}, QByteArray(50 * 1024 * 1024, 'x')}, {}, false, 1, ilegible,
         QString()},
        {"verification 500", {500, "Internal Server Error", {}, kCorrecta}, {}, false, 1,
         fallo(texto(405) + QStringLiteral("500")), QString()},
        {"verification empty", {200, "OK", {}, ""}, {}, false, 1, ilegible, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        estado.Inicializar();
        cImprGrabar::instancia().Referencia = QStringLiteral("VIEJA");
        const int antes = int(servidor.requests().size());
        responder(c.contraste, c.presentacion);
        EXPECT_EQ(pulsar(), c.aceptada);
        EXPECT_EQ(int(servidor.requests().size()) - antes, c.peticiones);
        EXPECT_EQ(estado.errorVisible, !c.error.isEmpty());
        EXPECT_EQ(estado.errorTexto.toStdString(), c.error.toStdString());
        EXPECT_EQ(estado.okVisible, c.aceptada);
        EXPECT_EQ(cImprGrabar::instancia().Referencia, c.peticiones == 2 ? c.referencia : QStringLiteral("VIEJA"));
    }
}

// The service speaks ISO-8859-1 and seldom says so: an answer is read by
// its XML declaration, else by its HTTP charset, else as ISO-8859-1.
TEST_F(Contraste, AccentedAnswersAreReadInTheirEncoding)
{
    const QByteArray tipoUtf8 = "text/xml; charset=UTF-8";
    const QByteArray tipoLatin1 = "text/xml; charset=ISO-8859-1";
    const auto rechazo = [](const QByteArray& mensaje) {
        return presentacion("<RESULTADO>ERROR</RESULTADO>", "<ERROR>" + mensaje + "</ERROR>");
    };
    const QString erroneo = QStringLiteral("Importe erróneo…");
    struct Caso
    {
        const char* name;
        QByteArray tipo;
        QByteArray cuerpo;
        QString error;
    };
    const Caso casos[] = {
        {"no declaration, no charset: ISO-8859-1", "text/xml", rechazo("Importe err\xF3neo"),
         QStringLiteral("Importe erróneo")},
        {"no declaration, no Content-Type at all", "", rechazo("Importe err\xF3neo"), QStringLiteral("Importe erróneo")},
        {"the HTTP charset without declaration", tipoUtf8, rechazo("Importe err\xC3\xB3neo\xE2\x80\xA6"), erroneo},
        {"the declaration before the HTTP charset", tipoLatin1,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + rechazo("Importe err\xC3\xB3neo\xE2\x80\xA6"), erroneo},
        {"a declared windows-1252", tipoUtf8,
         "<?xml version='1.0' encoding='windows-1252'?>" + rechazo("Importe err\xF3neo\x85"), erroneo},
        {"a declared ISO-8859-1", tipoUtf8,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + rechazo("Importe err\xF3neo"),
         QStringLiteral("Importe erróneo")},
        {"an encoding nobody knows", "", "<?xml version=\"1.0\" encoding=\"x-nadie\"?>" + rechazo("Importe"),
         fallo(texto(406))},
        {"bytes that are not what the charset says", tipoUtf8, rechazo("Importe err\xF3neo"), fallo(texto(406))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        estado.Inicializar();
        FakeHttpServer::Response r{200, "OK", {}, c.cuerpo};
        if (!c.tipo.isEmpty())
            r.headers = {{"Content-Type", c.tipo}};
        responder(r, {});
        EXPECT_FALSE(pulsar());
        EXPECT_EQ(estado.errorTexto.toStdString(), c.error.toStdString());
    }

    // An earlier submission in an accented state is offered for replacement.
    estado.Inicializar();
    responder({200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>REPETIDA</RESULTADO><REPETIDAS>"
                              + declaracion("ID-3", "pendiente de revisi\xF3n") + "</REPETIDAS></RESULTADO_CONTRASTE>"},
              {});
    EXPECT_FALSE(pulsar());
    EXPECT_FALSE(estado.errorVisible);
    EXPECT_TRUE(estado.marcoVisible);
    EXPECT_TRUE(estado.sustituir);
    EXPECT_EQ(estado.estado, QStringLiteral("PENDIENTE DE REVISIÓN"));
    EXPECT_EQ(estado.campos.valor(QStringLiteral("codigoEnvioSustitucion")), QStringLiteral("ID-3"));

    // An accepted submission whose reference holds "É" is accepted.
    estado.Inicializar();
    responder({200, "OK", {}, kCorrecta}, {200, "OK", {{"Content-Type", "text/xml"}}, aceptada({"R\xC9" "F-1"})});
    EXPECT_TRUE(pulsar());
    EXPECT_TRUE(estado.okVisible);
    EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("RÉF-1"));
}

// Each way of getting no usable answer says why on a second line, in the
// program's language; nothing is submitted after a failed verification.
TEST_F(Contraste, AFailedExchangeSaysWhy)
{
    FakeHttpServer plano;
    plano.serve(kServicio, kCorrecta);
    FakeHttpServer apagado{FakeHttpServer::Tls{}};
    const QString urlApagado = apagado.url(QString::fromLatin1(kServicio));
    apagado.stop();

    struct Caso
    {
        const char* name;
        int offset;
        QString url; // empty: the service
        bool confiar;
        FakeHttpServer::Response contraste;
        bool redirigir;
        int motivo;
        QString detalle;
    };
    const Caso casos[] = {
        {"silent past the limit", 0, QString(), true, {200, "OK", {}, kCorrecta, 3000}, false, 403, QString()},
        {"silent past the limit, Basque", 10000, QString(), true, {200, "OK", {}, kCorrecta, 3000}, false, 10403,
         QString()},
        {"untrusted certificate", 0, QString(), false, {200, "OK", {}, kCorrecta}, false, 404, QString()},
        {"redirect to http", 0, QString(), true, {}, true, 405, QStringLiteral("302")},
        {"server error, Basque", 10000, QString(), true, {503, "Unavailable", {}, ""}, false, 10405,
         QStringLiteral("503")},
        {"no server", 0, urlApagado, true, {}, false, 339, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        estado.Inicializar();
        cliente.espera = std::chrono::milliseconds(300);
        if (c.redirigir)
            servidor.redirect(kServicio, plano.url(QString::fromLatin1(kServicio)));
        else
            servidor.serve(kServicio, c.contraste);
        const QString url = c.url.isEmpty() ? DireccionServicio() : c.url;
        if (!c.confiar)
            QSslConfiguration::setDefaultConfiguration(guardada);
        const int antes = int(servidor.requests().size());
        EXPECT_FALSE(estado.Pulsar(cliente, url, fichero, QStringLiteral("12345678Z"), QStringLiteral("A"),
                                   QStringLiteral("2015"), QStringLiteral("1"), {}));
        if (!c.confiar)
            confiarEnElServicio();
        EXPECT_LE(int(servidor.requests().size()) - antes, 1);
        // The no-connection text keeps a blank at its end for other joins.
        const QString motivo = c.motivo == 339 ? texto(339).trimmed() : texto(c.motivo);
        const QString esperado = texto(393 + c.offset) + QLatin1Char('\n') + motivo + c.detalle;
        EXPECT_EQ(estado.errorTexto.toStdString(), esperado.toStdString());
    }
    EXPECT_TRUE(plano.requests().isEmpty());
}

// The limit is for silence: a submission answer that keeps coming for
// longer than the limit is still read.
TEST_F(Contraste, ASubmissionThatKeepsFlowingIsNotCut)
{
    cliente.espera = std::chrono::milliseconds(450);
    FakeHttpServer::Response lenta{200, "OK", {}, aceptada({"R-LENTA"})};
    lenta.pieces = 8;
    lenta.pieceGapMs = 100;
    responder({200, "OK", {}, kCorrecta}, lenta);
    EXPECT_TRUE(pulsar());
    EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("R-LENTA"));
}

TEST_F(Contraste, ReplacementOfAnEarlierSubmission)
{
    // First press: shown, nothing sent. Second press: verified again with the
    // replacement fields, then submitted.
    responder({200, "OK", {}, repetida(declaracion("ID-7", "pendiente"))}, {});
    EXPECT_FALSE(pulsar());
    EXPECT_EQ(servidor.requests().size(), 1);
    EXPECT_TRUE(estado.marcoVisible);
    EXPECT_TRUE(estado.sustituir);
    EXPECT_EQ(estado.textoPost, QStringLiteral("Sustituir"));
    EXPECT_EQ(estado.numero, QStringLiteral("ID-7"));
    EXPECT_EQ(estado.estado, QStringLiteral("PENDIENTE"));
    EXPECT_EQ(estado.fecha, QStringLiteral("01/02/2016"));

    responder({200, "OK", {}, repetida(declaracion("ID-7", "pendiente"))}, {200, "OK", {}, aceptada({"R9"})});
    EXPECT_TRUE(pulsar());
    ASSERT_EQ(servidor.requests().size(), 3);
    EXPECT_TRUE(servidor.requests()[1].body.endsWith("&accion=comprobarDatos&sustituirEnvio=S&codigoEnvioSustitucion=ID-7"));
    EXPECT_TRUE(servidor.requests()[2].body.contains("name=\"sustituirEnvio\"\r\n\r\nS\r\n"));
    EXPECT_TRUE(servidor.requests()[2].body.contains("name=\"codigoEnvioSustitucion\"\r\n\r\nID-7\r\n"));
}

TEST_F(Contraste, ReplacementWithoutDeclarationSendsEmptyReplacementFields)
{
    responder({200, "OK", {}, repetida("")}, {});
    EXPECT_FALSE(pulsar());
    EXPECT_TRUE(estado.marcoVisible);
    responder({200, "OK", {}, repetida("")}, {200, "OK", {}, aceptada({"R"})});
    EXPECT_TRUE(pulsar());
    ASSERT_EQ(servidor.requests().size(), 3);
    EXPECT_TRUE(servidor.requests()[2].body.contains("name=\"sustituirEnvio\"\r\n\r\n\r\n"));
}

TEST_F(Contraste, ProcessedEarlierSubmissionLeavesOnlyClose)
{
    responder({200, "OK", {}, repetida(declaracion("ID-1", "pendiente") + declaracion("ID-2", "procesada"))}, {});
    EXPECT_FALSE(pulsar());
    EXPECT_EQ(servidor.requests().size(), 1);
    EXPECT_EQ(estado.errorTexto, TablaCadenas::instancia().texto(390));
    EXPECT_TRUE(estado.marcoVisible);
    EXPECT_FALSE(estado.postVisible);
    EXPECT_FALSE(estado.cancelarVisible);
    EXPECT_TRUE(estado.cerrarVisible);
    EXPECT_EQ(estado.numero, QStringLiteral("ID-2"));
    EXPECT_EQ(estado.campos.valor(QStringLiteral("codigoEnvioSustitucion")), QStringLiteral("ID-1"));
}

TEST_F(Contraste, AFileThatCannotBeReadOrIsEmptyIsNeverSent)
{
    for (const char* caso : {"missing", "empty"}) {
        SCOPED_TRACE(caso);
        estado.Inicializar();
        QFile::remove(fichero);
        if (QByteArray(caso) == "empty") {
            QFile f(fichero);
            f.open(QIODevice::WriteOnly);
        }
        const int antes = int(servidor.requests().size());
        responder({200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({"R"})});
        EXPECT_FALSE(pulsar());
        EXPECT_EQ(int(servidor.requests().size()) - antes, 1);
        // Which file, and why, under the failure's own line; the screen's
        // box says the same in the program's language.
        const QStringList lineas = estado.errorTexto.split(QLatin1Char('\n'));
        EXPECT_EQ(estado.falloFichero, lineas.mid(1).join(QLatin1Char('\n')));
        ASSERT_GE(lineas.size(), 2) << estado.errorTexto.toStdString();
        EXPECT_EQ(lineas[0], texto(393));
        EXPECT_EQ(lineas[1], texto(QByteArray(caso) == "empty" ? 467 : 466) + QLatin1Char(' ') + fichero);
        if (QByteArray(caso) == "missing") {
            ASSERT_EQ(lineas.size(), 3);
            EXPECT_EQ(lineas[2], General::MotivoSistema(QStringLiteral("No such file or directory")));
        }
        EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("VIEJA"));
    }
}

// The service reads the whole upload and closes without a word, at once or
// after a while; a second upload would be accepted. One press uploads once,
// and the screen says that the declaration may have reached the service.
TEST_F(Contraste, ASubmissionLeftWithoutAnswerIsSentOnce)
{
    FakeHttpServer::Response cierra;
    cierra.noAnswer = true;
    for (int demora : {0, 300}) {
        SCOPED_TRACE(demora);
        estado.Inicializar();
        servidor.serve(kServicio, {200, "OK", {}, aceptada({"R-DOBLE"})});
        servidor.serveNext(kServicio, {200, "OK", {}, kCorrecta});
        cierra.delayMs = demora;
        servidor.serveNext(kServicio, cierra);
        const qsizetype antes = servidor.requests().size();
        EXPECT_FALSE(pulsar());
        EXPECT_EQ(subidas(antes), 1);
        EXPECT_EQ(estado.errorTexto.toStdString(), fallo(texto(531) + QLatin1Char('\n') + texto(532)).toStdString());
        EXPECT_FALSE(estado.okVisible);
        EXPECT_TRUE(cImprGrabar::instancia().Referencia.isEmpty());
    }
}

// A 200 with half of its announced body and then a close is an answer that
// cannot be read, not a missing connection; after a submission's upload it
// may also have reached the service.
TEST_F(Contraste, AnAnswerCutShortCannotBeRead)
{
    const auto mitad = [](const QByteArray& cuerpo) {
        FakeHttpServer::Response r{200, "OK", {}, cuerpo};
        r.cutAfter = cuerpo.size() / 2;
        return r;
    };
    struct Caso
    {
        const char* name;
        int offset;
        FakeHttpServer::Response contraste;
        FakeHttpServer::Response presentacion;
        QString error;
    };
    const Caso casos[] = {
        {"verification", 0, mitad(kCorrecta), {}, fallo(texto(406))},
        {"submission, Basque", 10000, {200, "OK", {}, kCorrecta}, mitad(aceptada({"R1"})),
         texto(10393) + QLatin1Char('\n') + texto(10406) + QLatin1Char('\n') + texto(10532)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        estado.Inicializar();
        responder(c.contraste, c.presentacion);
        EXPECT_FALSE(pulsar());
        EXPECT_EQ(estado.errorTexto.toStdString(), c.error.toStdString());
        EXPECT_FALSE(estado.okVisible);
    }
}

// Cancelar or Esc while verifying: the screen closes at once, the request
// stops, and a box says so. Cerrar while sending asks first; told to stop,
// the screen closes alike, and its box also says that the declaration may
// have reached the service.
TEST_F(Contraste, ClosingTheScreenWhileARequestRunsSaysItStopped)
{
    FakeHttpServer::Response retenida{200, "OK", {}, kCorrecta, 5000};
    enum class Cierre { Cancelar, Esc, Cerrar };
    struct Caso
    {
        const char* name;
        int offset;
        Cierre cierre;
        int peticiones; // received when the screen is closed
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"Cancelar while verifying", 0, Cierre::Cancelar, 1, {fallo(texto(530))}},
        {"Esc while verifying, Basque", 10000, Cierre::Esc, 1,
         {texto(10393) + QLatin1Char('\n') + texto(10530)}},
        {"Cerrar while sending", 0, Cierre::Cerrar, 2,
         {texto(700), fallo(texto(530) + QLatin1Char('\n') + texto(532))}},
    };
    cSelFichero::instancia().RutaFichero = fichero;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        // Every answer is held back, but the verification before a submission.
        servidor.serve(kServicio, retenida);
        if (c.peticiones == 2)
            servidor.serveNext(kServicio, {200, "OK", {}, kCorrecta});
        const qsizetype antes = servidor.requests().size();
        Modales modales;
        if (c.cierre == Cierre::Cerrar)
            modales.ResponderMensaje(true);
        frmImpContraste f;
        f.show();
        const Vigia vigia(
            &f, [&] { return servidor.requests().size() - antes >= c.peticiones; },
            [&] {
                switch (c.cierre) {
                case Cierre::Cancelar: f.cmdCancelar->click(); break;
                case Cierre::Esc: QTest::keyClick(&f, Qt::Key_Escape); break;
                case Cierre::Cerrar: f.cmdCerrar->click(); break;
                }
            });
        f.cmdPost->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(), c.mensajes.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(modales.titulos, QStringList(c.mensajes.size(), texto(281 + c.offset)));
        EXPECT_EQ(servidor.requests().size() - antes, c.peticiones);
        EXPECT_FALSE(f.estado().okVisible);
    }
}

// The file is gone when it is to be sent: a critical-error box says which
// file and why, in the program's language.
TEST_F(Contraste, AFileThatCannotBeSentIsACriticalError)
{
    QFile::remove(fichero);
    cSelFichero::instancia().RutaFichero = fichero;
    for (int offset : {0, 10000}) {
        SCOPED_TRACE(offset);
        OffsetIdioma = offset;
        servidor.serve(kServicio, kCorrecta);
        Modales modales;
        Modales::Caja caja;
        modales.ResponderCaja(caja);
        frmImpContraste f;
        f.show();
        f.cmdPost->click();
        EXPECT_EQ(caja.signo, QMessageBox::Critical);
        EXPECT_EQ(caja.texto, f.estado().falloFichero);
        const QStringList lineas = caja.texto.split(QLatin1Char('\n'));
        EXPECT_EQ(lineas, QStringList({texto(466 + offset) + QLatin1Char(' ') + fichero, texto(533 + offset)}));
    }
}

// The service answers either request with a redirect to an address that
// would take anything. The request is never replayed there, nor turned into
// a GET whose answer would pass for the service's: the redirect is a failure
// with its status and, after a submission's body went out, the declaration
// may have reached the service.
TEST_F(Contraste, ARedirectFromTheServiceIsAFailureWithItsStatus)
{
    servidor.serve("/otra", aceptada({"R-OTRA"}));
    struct Caso
    {
        const char* name;
        int estado;
        bool enPresentacion;
        int offset;
    };
    const Caso casos[] = {
        {"302 to the verification", 302, false, 0},
        {"302 to the submission", 302, true, 0},
        {"301 to the verification, Basque", 301, false, 10000},
        {"303 to the submission, Basque", 303, true, 10000},
        {"307 to the verification", 307, false, 0},
        {"308 to the submission", 308, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        estado.Inicializar();
        cImprGrabar::instancia().Referencia = QStringLiteral("VIEJA");
        servidor.redirect(kServicio, servidor.url(QStringLiteral("/otra")), c.estado);
        if (c.enPresentacion)
            servidor.serveNext(kServicio, {200, "OK", {}, kCorrecta});
        const qsizetype antes = servidor.requests().size();
        EXPECT_FALSE(pulsar());
        const QList<FakeHttpServer::Request> recibidas = servidor.requests().mid(antes);
        ASSERT_EQ(recibidas.size(), c.enPresentacion ? 2 : 1);
        for (const FakeHttpServer::Request& r : recibidas) {
            EXPECT_EQ(r.method, "POST");
            EXPECT_EQ(r.path(), kServicio);
        }
        EXPECT_EQ(subidas(antes), c.enPresentacion ? 1 : 0);
        QString motivo = texto(405 + c.offset) + QString::number(c.estado);
        if (c.enPresentacion)
            motivo += QLatin1Char('\n') + texto(532 + c.offset);
        EXPECT_EQ(estado.errorTexto.toStdString(), (texto(393 + c.offset) + QLatin1Char('\n') + motivo).toStdString());
        EXPECT_FALSE(estado.okVisible);
        EXPECT_EQ(cImprGrabar::instancia().Referencia,
                  c.enPresentacion ? QString() : QStringLiteral("VIEJA"));
    }
}

// What Enter presses and whether closing asks, at each step of a press:
// no button while a request runs, lest a second Enter stop it, and a
// question only while the upload runs.
TEST_F(Contraste, EnterAndClosingFollowTheRequestThatRuns)
{
    const auto paso = [this] {
        const char* boton = "";
        switch (estado.predeterminado()) {
        case cContraste::Boton::Ninguno: boton = "none"; break;
        case cContraste::Boton::Post: boton = "post"; break;
        case cContraste::Boton::Cancelar: boton = "cancel"; break;
        case cContraste::Boton::Cerrar: boton = "close"; break;
        }
        return QString::fromLatin1(boton) + QLatin1String(estado.preguntarAlCerrar() ? "?" : "");
    };
    struct Caso
    {
        const char* name;
        FakeHttpServer::Response contraste;
        FakeHttpServer::Response presentacion;
        const char* pasos; // as the screen opens, then at each refresh
    };
    const Caso casos[] = {
        {"accepted", {200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({"R"})}, "post none post none? close"},
        {"submission refused", {200, "OK", {}, kCorrecta}, {503, "Unavailable", {}, ""}, "post none post none? close"},
        {"verification refused", {200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>ERROR</RESULTADO></RESULTADO_CONTRASTE>"},
         {}, "post none post"},
        // Sustituir is pressed only on purpose: a replacement cannot be undone.
        {"replacement offered", {200, "OK", {}, repetida(declaracion("ID-7", "pendiente"))}, {}, "post none cancel"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        estado.Inicializar();
        QStringList pasos{paso()};
        responder(c.contraste, c.presentacion);
        pulsar(QStringLiteral("7,50"), [&] { pasos << paso(); });
        EXPECT_EQ(pasos.join(QLatin1Char(' ')).toStdString(), c.pasos);
        EXPECT_EQ(estado.fase, cContraste::Fase::Quieta);
    }
}

// A second Enter, or an Enter some while into the upload, as the service
// takes its time: it presses nothing, neither the button that has the
// keyboard nor the screen's default one. The press goes on, the acceptance
// is told on the screen and by the hand-over page, and the file went up once.
TEST_F(Contraste, EnterWhileARequestRunsPressesNothing)
{
    prepararRun();
    TeclasDelPrograma teclas;
    enum class Primera { IntroTrasTab, Clic };
    enum class Retenida { Contraste, Presentacion };
    struct Caso
    {
        const char* name;
        int offset;
        Primera primera;
        Retenida retenida; // the answer the second key meets
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    };
    const Caso casos[] = {
        {"Tab and Enter, Enter again while verifying", 0, Primera::IntroTrasTab, Retenida::Contraste, Qt::Key_Return,
         Qt::NoModifier},
        {"Tab and Enter, Enter again while uploading, Basque", 10000, Primera::IntroTrasTab, Retenida::Presentacion,
         Qt::Key_Return, Qt::NoModifier},
        {"a click on Ejecutar, the keypad's Enter while uploading", 0, Primera::Clic, Retenida::Presentacion,
         Qt::Key_Enter, Qt::KeypadModifier},
        {"a click on Ejecutar, Enter while verifying, Basque", 10000, Primera::Clic, Retenida::Contraste,
         Qt::Key_Return, Qt::NoModifier},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        paginas = 0;
        FakeHttpServer::Response contraste{200, "OK", {}, kCorrecta};
        FakeHttpServer::Response presentacion{200, "OK", {}, aceptada({"R-UNA"})};
        (c.retenida == Retenida::Contraste ? contraste : presentacion).held = true;
        servidor.serve(kServicio, presentacion);
        servidor.serveNext(kServicio, contraste);
        const qsizetype antes = servidor.requests().size();
        const qsizetype hasta = c.retenida == Retenida::Contraste ? 1 : 2;
        Modales modales;
        frmImpContraste f;
        ASSERT_TRUE(Activar(f));
        // Once the request it meets is out, handed to the window as the
        // window system hands a key; the answer comes after it.
        const Vigia vigia(
            &f, [&] { return servidor.requests().size() - antes >= hasta; },
            [&] {
                QTest::keyClick(f.windowHandle(), c.tecla, c.modificadores);
                servidor.release();
            });
        QTest::keyClicks(f.cnuImporte, QStringLiteral("7,50"));
        if (c.primera == Primera::IntroTrasTab) {
            QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), f.cmdPost);
            QTest::keyClick(f.windowHandle(), Qt::Key_Return);
        } else {
            QTest::mouseClick(f.cmdPost, Qt::LeftButton);
        }
        EXPECT_FALSE(vigia.esperando());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.lblOk->isVisible());
        EXPECT_EQ(f.lblOk->text(), texto(392 + c.offset));
        EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("R-UNA"));
        EXPECT_EQ(paginas, 1);
        EXPECT_EQ(subidas(antes), 1);
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(), "");
    }
}

// Esc or a click on Cerrar once the upload runs asks first, since the
// declaration may reach the service all the same. Kept waiting, the press
// goes on and the acceptance is told; told to stop, the screen closes and
// its box says so; an answer that came while the question was up stays, and
// is told.
TEST_F(Contraste, ClosingDuringTheUploadAsksFirst)
{
    prepararRun();
    TeclasDelPrograma teclas;
    enum class Cierre { Esc, Cerrar };
    // When the service answers the upload, held until then.
    enum class Respuesta { TrasLaPregunta, Nunca, ConLaPreguntaArriba };
    struct Caso
    {
        const char* name;
        int offset;
        Cierre cierre;
        Respuesta respuesta;
        bool detener;   // the answer to the question
        bool aceptada;
    };
    const Caso casos[] = {
        {"Esc, then keep waiting", 0, Cierre::Esc, Respuesta::TrasLaPregunta, false, true},
        {"Cerrar, then stop, Basque", 10000, Cierre::Cerrar, Respuesta::Nunca, true, false},
        {"Esc, then stop once the answer came", 0, Cierre::Esc, Respuesta::ConLaPreguntaArriba, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        paginas = 0;
        FakeHttpServer::Response presentacion{200, "OK", {}, aceptada({"R-UNA"})};
        presentacion.held = true;
        servidor.serve(kServicio, presentacion);
        servidor.serveNext(kServicio, {200, "OK", {}, kCorrecta});
        const qsizetype antes = servidor.requests().size();
        Modales modales;
        modales.AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& caja) {
            if (c.respuesta == Respuesta::ConLaPreguntaArriba) {
                const RespuestaRecibida recibida;
                servidor.release();
                EXPECT_TRUE(Esperar([&] { return recibida.llegada(); })) << "the answer never came";
            }
            (c.detener ? caja.cmdAceptar : caja.cmdCancelar)->click();
            if (c.respuesta == Respuesta::TrasLaPregunta)
                servidor.release();
        });
        frmImpContraste f;
        ASSERT_TRUE(Activar(f));
        const Vigia vigia(&f, [&] { return subidas(antes) > 0; }, [&] {
            if (c.cierre == Cierre::Esc)
                QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
            else
                QTest::mouseClick(f.cmdCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(f.cmdPost, Qt::LeftButton);
        EXPECT_FALSE(vigia.esperando());
        EXPECT_EQ(subidas(antes), 1);
        QStringList mensajes{texto(700 + c.offset)};
        if (!c.aceptada)
            mensajes << texto(393 + c.offset) + QLatin1Char('\n') + texto(530 + c.offset) + QLatin1Char('\n')
                            + texto(532 + c.offset);
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(), mensajes.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(f.isVisible(), c.aceptada);
        EXPECT_EQ(f.estado().okVisible, c.aceptada);
        EXPECT_EQ(paginas, c.aceptada ? 1 : 0);
        EXPECT_EQ(cImprGrabar::instancia().Referencia, c.aceptada ? QStringLiteral("R-UNA") : QString());
    }
}

// The screen closing once the verification has answered: the press stops
// before the file is read or sent, says so, and leaves the earlier reference
// and the buttons as they were.
TEST_F(Contraste, APressStopsBeforeTheUploadOnceTheScreenCloses)
{
    responder({200, "OK", {}, kCorrecta}, {200, "OK", {}, aceptada({"R"})});
    const qsizetype antes = servidor.requests().size();
    int refrescos = 0;
    EXPECT_FALSE(pulsar(QStringLiteral("7,50"), [&] {
        // The first refresh starts the verification, the second shows its answer.
        if (++refrescos == 2)
            estado.cerrando = true;
    }));
    EXPECT_EQ(servidor.requests().size() - antes, 1);
    EXPECT_EQ(estado.errorTexto.toStdString(), fallo(texto(530)).toStdString());
    EXPECT_TRUE(estado.falloFichero.isEmpty());
    EXPECT_TRUE(estado.cancelarVisible);
    EXPECT_FALSE(estado.cerrarVisible);
    EXPECT_EQ(estado.fase, cContraste::Fase::Quieta);
    EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("VIEJA"));
    // A closed screen starts no request at all.
    EXPECT_FALSE(pulsar());
    EXPECT_EQ(servidor.requests().size() - antes, 1);
}

// A close that lands as the verification answers: Esc or Cancelar taken at
// once as the screen shows the answer, or waiting in the queue behind it, as
// when the program was busy reading it. The screen closes, the file is never
// sent (nothing goes on unseen), a box says that the request stopped, and
// the earlier reference stays.
TEST_F(Contraste, AClosingAsTheVerificationAnswersSendsNothing)
{
    prepararRun();
    TeclasDelPrograma teclas;
    enum class Cierre { Esc, Cancelar, CajaDeCierre };
    struct Caso
    {
        const char* name;
        int offset;
        Cierre cierre;
        bool enCola; // waits behind the answer, or is taken at once
    };
    const Caso casos[] = {
        {"Esc as the answer shows", 0, Cierre::Esc, false},
        {"Cancelar as the answer shows, Basque", 10000, Cierre::Cancelar, false},
        {"Esc queued behind the answer, Basque", 10000, Cierre::Esc, true},
        {"the close box queued behind the answer", 0, Cierre::CajaDeCierre, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        paginas = 0;
        cImprGrabar::instancia().Referencia = QStringLiteral("VIEJA");
        servidor.serve(kServicio, {200, "OK", {}, aceptada({"R-OCULTA"})});
        servidor.serveNext(kServicio, {200, "OK", {}, kCorrecta});
        const qsizetype antes = servidor.requests().size();
        Modales modales;
        frmImpContraste f;
        ASSERT_TRUE(Activar(f));
        // The wait text goes as the screen shows the verification's answer.
        const AlOcultarse alResponder(f.lblAvi, [&] {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco);
            switch (c.cierre) {
            case Cierre::Esc:
                if (c.enCola) {
                    QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                    QCoreApplication::postEvent(foco,
                                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
                } else {
                    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
                }
                break;
            case Cierre::Cancelar: QTest::mouseClick(f.cmdCancelar, Qt::LeftButton); break;
            case Cierre::CajaDeCierre: QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent); break;
            }
        });
        QTest::mouseClick(f.cmdPost, Qt::LeftButton);
        EXPECT_TRUE(alResponder.hecho());
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.cliente().ocupado());
        EXPECT_EQ(servidor.requests().size() - antes, 1);
        EXPECT_EQ(subidas(antes), 0);
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(),
                  (texto(393 + c.offset) + QLatin1Char('\n') + texto(530 + c.offset)).toStdString());
        EXPECT_EQ(modales.titulos, QStringList{texto(281 + c.offset)});
        EXPECT_EQ(paginas, 0);
        EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("VIEJA"));
    }
}

// A second Space meant for Ejecutar, or a digit typed, while either request
// runs: the keyboard is on the amount, which cannot be changed meanwhile, so
// neither stops the verification nor changes anything. The press goes on
// and the acceptance is told; afterwards the amount can be changed again.
TEST_F(Contraste, ASecondSpaceOrTypingWhileARequestRunsChangesNothing)
{
    prepararRun();
    TeclasDelPrograma teclas;
    enum class Retenida { Contraste, Presentacion };
    struct Caso
    {
        const char* name;
        int offset;
        Retenida retenida; // the answer the second key meets
        Qt::Key tecla;
    };
    const Caso casos[] = {
        {"Space again while verifying", 0, Retenida::Contraste, Qt::Key_Space},
        {"Space again while verifying, Basque", 10000, Retenida::Contraste, Qt::Key_Space},
        {"Space again while uploading", 0, Retenida::Presentacion, Qt::Key_Space},
        {"a digit while uploading, Basque", 10000, Retenida::Presentacion, Qt::Key_9},
        {"a digit while verifying", 0, Retenida::Contraste, Qt::Key_9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        paginas = 0;
        FakeHttpServer::Response contraste{200, "OK", {}, kCorrecta};
        FakeHttpServer::Response presentacion{200, "OK", {}, aceptada({"R-UNA"})};
        (c.retenida == Retenida::Contraste ? contraste : presentacion).held = true;
        servidor.serve(kServicio, presentacion);
        servidor.serveNext(kServicio, contraste);
        const qsizetype antes = servidor.requests().size();
        const qsizetype hasta = c.retenida == Retenida::Contraste ? 1 : 2;
        Modales modales;
        frmImpContraste f;
        ASSERT_TRUE(Activar(f));
        QWidget* foco = nullptr;
        bool soloLectura = false;
        const Vigia vigia(
            &f, [&] { return servidor.requests().size() - antes >= hasta; },
            [&] {
                foco = QApplication::focusWidget();
                soloLectura = f.cnuImporte->isReadOnly();
                QTest::keyClick(f.windowHandle(), c.tecla);
                servidor.release();
            });
        QTest::keyClicks(f.cnuImporte, QStringLiteral("7,50"));
        QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f.cmdPost);
        QTest::keyClick(f.windowHandle(), Qt::Key_Space);
        EXPECT_FALSE(vigia.esperando());
        EXPECT_EQ(foco, f.cnuImporte);
        EXPECT_TRUE(soloLectura);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.lblOk->isVisible());
        EXPECT_EQ(subidas(antes), 1);
        EXPECT_EQ(paginas, 1);
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(), "");
        EXPECT_EQ(f.cnuImporte->text(), QStringLiteral("7,50"));
        EXPECT_FALSE(f.cnuImporte->isReadOnly());
    }
}

// Enter on Enviar of the telematic screen and Enter again at once: the
// second one lands on the verification screen that opens, on its Ejecutar.
// More Enters while the upload runs press nothing: the screen stays, the
// acceptance is told and handed over, and the file went up once.
TEST_F(Contraste, EntersAfterEnviarNeverStopTheUpload)
{
    prepararRun();
    cImprGrabar::instancia().UnDte = true;
    TeclasDelPrograma teclas;
    FakeHttpServer::Response presentacion{200, "OK", {}, aceptada({"R-UNA"})};
    presentacion.held = true;
    servidor.serve(kServicio, presentacion);
    servidor.serveNext(kServicio, {200, "OK", {}, kCorrecta});
    const qsizetype antes = servidor.requests().size();
    bool visible = false;
    bool aceptadaEnPantalla = false;
    Modales modales;
    modales.AlMostrarse<frmImpContraste>([&](frmImpContraste& v) {
        ASSERT_TRUE(Activar(v));
        const Vigia vigia(&v, [&] { return subidas(antes) > 0; }, [&] {
            QTest::keyClick(v.windowHandle(), Qt::Key_Return);
            QTest::keyClick(v.windowHandle(), Qt::Key_Return);
            servidor.release();
        });
        QTest::keyClick(v.windowHandle(), Qt::Key_Return);
        visible = v.isVisible();
        aceptadaEnPantalla = v.lblOk->isVisible();
        v.close();
    });
    auto f = std::make_unique<frmEnvTelematico_347>();
    ASSERT_TRUE(Activar(*f));
    f->ctrdatos->cmdUD->click();
    f->cmdEnviar->setFocus();
    QTest::keyClick(f->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(Esperar([&] { return modales.pendientes() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(aceptadaEnPantalla);
    EXPECT_EQ(subidas(antes), 1);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("R-UNA"));
    EXPECT_EQ(modales.ventanas.join(QLatin1Char(' ')).toStdString(), "frmImpContraste");
}

// Once the file has gone up, an answer that cannot be read, or that does not
// plainly refuse, leaves the user not knowing: the screen says that the
// declaration may have reached the service. A plain refusal (KO, ERROR)
// does not.
TEST_F(Contraste, AnUploadWhoseAnswerIsNoPlainRefusalMayHaveArrived)
{
    const QByteArray utf8 = "text/xml; charset=UTF-8";
    const QByteArray referencia = "<DATOS_PRESENTACION><REFERENCIA>R1</REFERENCIA></DATOS_PRESENTACION>";
    struct Caso
    {
        const char* name;
        int offset;
        FakeHttpServer::Response presentacion;
        QString motivo; // under string 393; empty: that of the row named
        int fila;
        bool puedeHaberLlegado;
    };
    const Caso casos[] = {
        {"200 with a page that is not the service's", 0,
         {200, "OK", {}, "<html><body>Mantenimiento</body></html>"}, QString(), 406, true},
        {"200 with a page that is not the service's, Basque", 10000, {200, "OK", {}, "Servicio no disponible"},
         QString(), 406, true},
        {"bytes that are not in the charset the answer names", 0,
         {200, "OK", {{"Content-Type", utf8}}, aceptada({"R\xC9" "F-1"})}, QString(), 406, true},
        {"bytes that are not in the encoding the document names, Basque", 10000,
         {200, "OK", {}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + aceptada({"R\xC9" "F-1"})}, QString(), 406,
         true},
        {"500 with an accepting answer", 0, {500, "Internal Server Error", {}, aceptada({"R1"})},
         QStringLiteral("500"), 405, true},
        {"500 with an accepting answer, Basque", 10000, {500, "Internal Server Error", {}, aceptada({"R1"})},
         QStringLiteral("500"), 405, true},
        {"OK without a reference", 0, {200, "OK", {}, presentacion("<RESULTADO>OK</RESULTADO>", "")}, QString(), 449,
         true},
        {"OK without a reference, Basque", 10000, {200, "OK", {}, presentacion("<RESULTADO>OK</RESULTADO>", "")},
         QString(), 449, true},
        {"KO: a plain refusal", 0,
         {200, "OK", {}, presentacion("<RESULTADO>KO</RESULTADO>", "<ERROR>Fichero rechazado</ERROR>")},
         QStringLiteral("Fichero rechazado"), 0, false},
        {"ERROR: a plain refusal, Basque", 10000,
         {200, "OK", {}, presentacion("<RESULTADO>ERROR</RESULTADO>", referencia)}, QString(), 449, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        estado.Inicializar();
        paginas = 0;
        cImprGrabar::instancia().Referencia = QStringLiteral("VIEJA");
        const qsizetype antes = servidor.requests().size();
        responder({200, "OK", {}, kCorrecta}, c.presentacion);
        EXPECT_FALSE(pulsar());
        EXPECT_EQ(subidas(antes), 1);
        QString motivo = c.fila == 0 ? c.motivo : texto(c.fila + c.offset) + c.motivo;
        if (c.puedeHaberLlegado)
            motivo += QLatin1Char('\n') + texto(532 + c.offset);
        EXPECT_EQ(estado.errorTexto.toStdString(), (texto(393 + c.offset) + QLatin1Char('\n') + motivo).toStdString());
        EXPECT_FALSE(estado.okVisible);
        EXPECT_TRUE(cImprGrabar::instancia().Referencia.isEmpty());
        EXPECT_EQ(paginas, 0);
    }
}

// The verification answers REPETIDA: the screen offers to replace the
// earlier submission, which cannot be undone. An Enter or a Space meant for
// Ejecutar (the second press of a double press), waiting behind the answer,
// lands nowhere: the offer stays, with Cancelar focused and default. One
// pressed just after the answer lands on Cancelar and closes the screen.
// Neither sends anything more.
TEST_F(Contraste, AKeyAsTheReplacementIsOfferedNeverReplaces)
{
    prepararRun();
    TeclasDelPrograma teclas;
    enum class Primera { TabEspacio, TabIntro, Clic };
    enum class Momento { EnCola, Despues };
    struct Caso
    {
        const char* name;
        int offset;
        Primera primera;
        Momento momento;
        Qt::Key tecla;
    };
    const Caso casos[] = {
        {"Tab and Space, Space waiting behind the answer", 0, Primera::TabEspacio, Momento::EnCola, Qt::Key_Space},
        {"Tab and Enter, Enter waiting behind the answer, Basque", 10000, Primera::TabIntro, Momento::EnCola,
         Qt::Key_Return},
        {"a click, Enter waiting behind the answer", 0, Primera::Clic, Momento::EnCola, Qt::Key_Return},
        {"a click, Space waiting behind the answer, Basque", 10000, Primera::Clic, Momento::EnCola, Qt::Key_Space},
        {"Tab and Space, Space just after the answer, Basque", 10000, Primera::TabEspacio, Momento::Despues,
         Qt::Key_Space},
        {"Tab and Enter, Enter just after the answer", 0, Primera::TabIntro, Momento::Despues, Qt::Key_Return},
        {"a click, Space just after the answer", 0, Primera::Clic, Momento::Despues, Qt::Key_Space},
        {"a click, Enter just after the answer, Basque", 10000, Primera::Clic, Momento::Despues, Qt::Key_Return},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        paginas = 0;
        // Were it replaced, the service would accept the replacement.
        servidor.serve(kServicio, {200, "OK", {}, aceptada({"R-SUSTITUTA"})});
        servidor.serveNext(kServicio, {200, "OK", {}, repetida(declaracion("ID-7", "pendiente"))});
        const qsizetype antes = servidor.requests().size();
        Modales modales;
        frmImpContraste f;
        ASSERT_TRUE(Activar(f));
        // The wait text goes as the screen shows the answer: the key is
        // already in the queue then, addressed to the window as the window
        // system hands it, to whatever has the keyboard when it lands.
        const AlOcultarse alResponder(f.lblAvi, [&] {
            if (c.momento != Momento::EnCola)
                return;
            QCoreApplication::postEvent(f.windowHandle(), new QKeyEvent(QEvent::KeyPress, c.tecla, Qt::NoModifier));
            QCoreApplication::postEvent(f.windowHandle(), new QKeyEvent(QEvent::KeyRelease, c.tecla, Qt::NoModifier));
        });
        QTest::keyClicks(f.cnuImporte, QStringLiteral("7,50"));
        if (c.primera == Primera::Clic) {
            QTest::mouseClick(f.cmdPost, Qt::LeftButton);
        } else {
            QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), f.cmdPost);
            QTest::keyClick(f.windowHandle(), c.primera == Primera::TabIntro ? Qt::Key_Return : Qt::Key_Space);
        }
        EXPECT_TRUE(alResponder.hecho());
        if (c.momento == Momento::Despues)
            QTest::keyClick(f.windowHandle(), c.tecla);
        // Whatever still waits lands now.
        ASSERT_TRUE(EsperarPendientes());
        const QList<FakeHttpServer::Request> recibidas = servidor.requests().mid(antes);
        EXPECT_EQ(recibidas.size(), 1);
        for (const FakeHttpServer::Request& r : recibidas)
            EXPECT_FALSE(r.body.contains("sustituirEnvio=S")) << r.body.constData();
        EXPECT_EQ(subidas(antes), 0);
        EXPECT_EQ(paginas, 0);
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(), "");
        if (c.momento == Momento::EnCola) {
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.Frame1->isVisible());
            EXPECT_EQ(f.estado().textoPost, QStringLiteral("Sustituir"));
            EXPECT_EQ(QApplication::focusWidget(), f.cmdCancelar);
            EXPECT_TRUE(f.cmdCancelar->isDefault());
            EXPECT_FALSE(f.cmdPost->isDefault());
        } else {
            EXPECT_FALSE(f.isVisible());
        }
    }
}

// The replacement by a press of its own: a click on Sustituir, or the
// keyboard taken to it with Tab and Space. The earlier submission's number
// goes in a second verification and in the upload, which is accepted and
// handed over.
TEST_F(Contraste, ADeliberatePressOnSustituirReplaces)
{
    prepararRun();
    TeclasDelPrograma teclas;
    enum class Pulsacion { Clic, TabEspacio };
    struct Caso
    {
        const char* name;
        int offset;
        Pulsacion pulsacion;
    };
    const Caso casos[] = {
        {"a click on Sustituir", 0, Pulsacion::Clic},
        {"Tab to Sustituir and Space, Basque", 10000, Pulsacion::TabEspacio},
        {"a click on Sustituir, Basque", 10000, Pulsacion::Clic},
        {"Tab to Sustituir and Space", 0, Pulsacion::TabEspacio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        paginas = 0;
        servidor.serve(kServicio, {200, "OK", {}, aceptada({"R-SUSTITUTA"})});
        servidor.serveNext(kServicio, {200, "OK", {}, repetida(declaracion("ID-7", "pendiente"))});
        servidor.serveNext(kServicio, {200, "OK", {}, repetida(declaracion("ID-7", "pendiente"))});
        const qsizetype antes = servidor.requests().size();
        Modales modales;
        frmImpContraste f;
        ASSERT_TRUE(Activar(f));
        QTest::keyClicks(f.cnuImporte, QStringLiteral("7,50"));
        QTest::mouseClick(f.cmdPost, Qt::LeftButton);
        ASSERT_TRUE(f.Frame1->isVisible());
        ASSERT_EQ(f.estado().textoPost, QStringLiteral("Sustituir"));
        EXPECT_EQ(QApplication::focusWidget(), f.cmdCancelar);
        EXPECT_FALSE(f.cmdPost->isDefault());
        if (c.pulsacion == Pulsacion::Clic) {
            QTest::mouseClick(f.cmdPost, Qt::LeftButton);
        } else {
            for (int i = 0; i < 6 && QApplication::focusWidget() != f.cmdPost; ++i)
                QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), f.cmdPost);
            QTest::keyClick(f.windowHandle(), Qt::Key_Space);
        }
        const QList<FakeHttpServer::Request> recibidas = servidor.requests().mid(antes);
        ASSERT_EQ(recibidas.size(), 3);
        EXPECT_TRUE(recibidas[1].body.endsWith("&accion=comprobarDatos&sustituirEnvio=S&codigoEnvioSustitucion=ID-7"))
            << recibidas[1].body.constData();
        EXPECT_TRUE(recibidas[2].body.contains("name=\"sustituirEnvio\"\r\n\r\nS\r\n"));
        EXPECT_TRUE(recibidas[2].body.contains("name=\"codigoEnvioSustitucion\"\r\n\r\nID-7\r\n"));
        EXPECT_EQ(subidas(antes), 1);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.lblOk->isVisible());
        EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("R-SUSTITUTA"));
        EXPECT_EQ(paginas, 1);
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(), "");
    }
}

// Esc or Cerrar during the upload asks whether to stop it; the service
// accepts while the question is up, and the user leaves the question open
// well past the silence limit. The acceptance is kept: the screen shows it
// at once, without the wait text, and keeps it whichever way the question
// is answered; the hand-over page opens.
TEST_F(Contraste, AnAcceptanceThatComesWhileTheStopQuestionIsUpIsKept)
{
    prepararRun();
    TeclasDelPrograma teclas;
    enum class Cierre { Esc, Cerrar };
    struct Caso
    {
        const char* name;
        int offset;
        Cierre cierre;
        bool detener; // the answer to the question
    };
    const Caso casos[] = {
        {"Esc, then go on", 0, Cierre::Esc, false},
        {"Cerrar, then stop, Basque", 10000, Cierre::Cerrar, true},
        {"Esc, then stop", 0, Cierre::Esc, true},
        {"Cerrar, then go on, Basque", 10000, Cierre::Cerrar, false},
    };
    const auto limite = std::chrono::milliseconds(900);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        paginas = 0;
        // The answer comes once the question is up.
        FakeHttpServer::Response presentacion{200, "OK", {}, aceptada({"R-UNA"})};
        presentacion.held = true;
        servidor.serve(kServicio, presentacion);
        servidor.serveNext(kServicio, {200, "OK", {}, kCorrecta});
        const qsizetype antes = servidor.requests().size();
        Modales modales;
        frmImpContraste f;
        f.cliente().espera = limite;
        bool mostrada = false;
        bool sinAviso = false;
        modales.AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& caja) {
            servidor.release();
            mostrada = Esperar([&] { return f.lblOk->isVisible(); });
            sinAviso = !f.lblAvi->isVisible();
            // The question stays up past both limits of the request.
            QTest::qWait(int(2 * limite.count()));
            (c.detener ? caja.cmdAceptar : caja.cmdCancelar)->click();
        });
        ASSERT_TRUE(Activar(f));
        const Vigia vigia(&f, [&] { return subidas(antes) > 0; }, [&] {
            if (c.cierre == Cierre::Esc)
                QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
            else
                QTest::mouseClick(f.cmdCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(f.cmdPost, Qt::LeftButton);
        EXPECT_FALSE(vigia.esperando());
        EXPECT_TRUE(mostrada);
        EXPECT_TRUE(sinAviso);
        EXPECT_EQ(modales.mensajes.join(QLatin1Char('|')).toStdString(), texto(700 + c.offset).toStdString());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.lblOk->isVisible());
        EXPECT_FALSE(f.lblErrorText->isVisible()) << f.lblErrorText->text().toStdString();
        EXPECT_FALSE(f.lblAvi->isVisible());
        EXPECT_EQ(cImprGrabar::instancia().Referencia, QStringLiteral("R-UNA"));
        EXPECT_EQ(paginas, 1);
        EXPECT_EQ(subidas(antes), 1);
    }
}

} // namespace
