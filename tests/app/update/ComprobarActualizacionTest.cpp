/*
 * Drives the program's update check against local fake web servers and looks at what the user
 * would see. A test publishes a version file or sets an address, runs
 * General::ComprobarActualizacion, then reads the windows recorded in vistas, the web addresses
 * opened in abiertas and the outcome left in the cActOnline singleton as SitAct and ComVer. That
 * singleton and those lists outlive a single check, so tests that loop over cases reset or clear
 * what they look at before each row. The order there is reset, own version, address, emptied
 * lists, and then the check itself.
 */
#include "UpdateFixture.h"

#include "kit/CabecerasPrograma.h"
#include "kit/TablaCadenas.h"
#include "shell/FrmVersionCheck_347.h"
#include "shell/frmInicio_347.h"
#include "shell/frmSinConexion_347.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

using namespace ulmora;

namespace {

// Compared with the name recorded for each window, so these have to match the window names letter
// by letter.
const QString kSinConexion = QStringLiteral("frmSinConexion_347");
const QString kVersion = QStringLiteral("FrmVersionCheck_347");

// Builds the two-language heading of the notice: the Spanish text, a slash, and the Basque text
// found 10000 ids higher. For 343 it joins texts 343 and 10343.
QString cabecera(int id)
{
    const TablaCadenas& t = TablaCadenas::instancia();
    // Table texts may carry blanks at their ends for joining, so both halves are trimmed before
    // the separator adds its own.
    return t.texto(id).trimmed() + QStringLiteral(" / ") + t.texto(id + 10000).trimmed();
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ComprobarActualizacion : public UpdateFixture
{
};

TEST_F(ComprobarActualizacion, OwnVersionSkipsTheThirdOfFourNumbers)
{
    // The version is already loaded when the test body starts. Its three parts are also kept one
    // by one as text, which is the form the checks below read.
    EXPECT_EQ(VersionPrograma, QStringLiteral("2.31.1"));
    const cActOnline& a = cActOnline::instancia();
    EXPECT_EQ(a.ProgVer1, QStringLiteral("2"));
    EXPECT_EQ(a.ProgVer2, QStringLiteral("31"));
    EXPECT_EQ(a.ProgVer3, QStringLiteral("1"));
    EXPECT_TRUE(a.ActFile.endsWith(QStringLiteral("/ulmora")));
}

TEST_F(ComprobarActualizacion, WithoutVersionInformationTheVersionStaysEmpty)
{
    // Both the singleton and the global are emptied first, because they come filled into the test.
    // Otherwise the empty values checked below could not show that a failed lookup leaves them
    // empty.
    reiniciarActOnline();
    VersionPrograma.clear();
    // An empty optional stands for a program without version information; a real source would give
    // four numbers.
    General::FijarFuenteVersion([] { return std::optional<std::array<int, 4>>(); });
    General::ObtenerVersionPrograma();
    EXPECT_TRUE(VersionPrograma.isEmpty());
    EXPECT_TRUE(cActOnline::instancia().ProgVer1.isEmpty());
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, QStringLiteral("frmMsgBox_347"));
    EXPECT_EQ(vistas[0].texto("txtMensaje"), TablaCadenas::instancia().texto(333).trimmed());
}

// At start-up (no preferences window) against our own 2.31.1.
TEST_F(ComprobarActualizacion, PublishedVersionDecidesTheWindow)
{
    // An empty window name means that the check must end silently. In these rows sitAct is 3 when
    // a version could be read from the file and 4 when the file arrived but gave none.
    struct Case { const char* name; QByteArray file; QString window; int sitAct; int comVer; };
    // The header takes 38 bytes and the padding 70000, so the file has 70038 bytes against a limit
    // of 65536. Its version is readable and newer, so only the size can lead to the notice.
    const QByteArray big = "[informacion]\r\ncurrentversion=2.32.0\r\n" + QByteArray(70000, ';');
    const Case cases[] = {
        {"equal", "[informacion]\r\ncurrentversion=2.31.1\r\n", QString(), 3, 0},
        {"equal with blanks", "[Informacion]\r\n  CurrentVersion =  2.31.1  \r\n", QString(), 3, 0},
        {"fourth part ignored", "[informacion]\ncurrentversion=2.31.1.7\n", QString(), 3, 0},
        {"newer", "[informacion]\r\ncurrentversion=2.32.0\r\ndownloadurl=https://example.org/d\r\n", kVersion, 3, 1},
        {"older", "[informacion]\r\ncurrentversion=2.30.0\r\n", kVersion, 3, 1},
        {"leading zero differs", "[informacion]\r\ncurrentversion=02.31.1\r\n", kVersion, 3, 1},
        {"four parts written in full", "[informacion]\r\ncurrentversion=2.31.0.1\r\n", kVersion, 3, 1},
        {"two parts", "[informacion]\r\ncurrentversion=2.31\r\n", kSinConexion, 4, 0},
        {"empty file", "", kSinConexion, 4, 0},
        {"key in another section", "[otra]\r\ncurrentversion=2.31.1\r\n", kSinConexion, 4, 0},
        {"an html page", "<html><body>Mantenimiento</body></html>", kSinConexion, 4, 0},
        {"binary", QByteArray("\x7f" "ELF\0\0\x01[informacion]\ncurrentversion=9.9.9\n", 38), kSinConexion, 4, 0},
        {"over 64 KiB", big, kSinConexion, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also drops the split version, so it has to be loaded again before there is
        // anything to compare. The windows are cleared last, so that the count below belongs to
        // the check alone.
        reiniciarActOnline();
        General::ObtenerVersionPrograma();
        cActOnline::instancia().ObtenerURLAct();
        vistas.clear();
        publicar(c.file);

        General::ComprobarActualizacion();

        EXPECT_EQ(cActOnline::instancia().SitAct, c.sitAct);
        EXPECT_EQ(cActOnline::instancia().ComVer, c.comVer);
        if (c.window.isEmpty()) {
            EXPECT_TRUE(vistas.empty());
            continue;
        }
        ASSERT_EQ(vistas.size(), 1u);
        EXPECT_EQ(vistas[0].nombre, c.window);
        if (c.window == kSinConexion) {
            EXPECT_EQ(vistas[0].texto("lblTitulo"), cabecera(343));
        } else {
            // A different version is not enough to enable the button; the file must also give a
            // download address. The "newer" row has one and enables it, the "older" row has none
            // and leaves it disabled.
            EXPECT_TRUE(vistas[0].habilitados["CmdActualizar"] == (c.comVer == 1 && !cActOnline::instancia().ActDownloadURL.isEmpty()));
            EXPECT_EQ(vistas[0].texto("LblActual"), QStringLiteral("2.31.1"));
        }
    }
}

TEST_F(ComprobarActualizacion, VersionWindowShowsThePublishedData)
{
    // The address has blanks around it and a second equals sign inside. The blanks must go, and
    // the line must be split at the first sign only, or "?v=2.32" would be cut. The description is
    // UTF-8, with two bytes for each accented letter.
    publicar("[informacion]\r\ncurrentversion=2.32.0\r\n"
             "downloadurl = https://example.org/descarga?v=2.32 \r\n"
             "descripcion=Nueva versi\xC3\xB3n: importaci\xC3\xB3n estatal\r\n");
    General::ComprobarActualizacion();
    ASSERT_EQ(vistas.size(), 1u);
    const Vista& v = vistas[0];
    EXPECT_EQ(v.titulo, QStringLiteral("Actualizar versión"));
    EXPECT_EQ(v.texto("LblDisponible"), QStringLiteral("2.32.0"));
    EXPECT_EQ(v.texto("TxtUrl"), QStringLiteral("https://example.org/descarga?v=2.32"));
    EXPECT_EQ(v.texto("TxtInfo"), QStringLiteral("Nueva versión: importación estatal"));
    EXPECT_EQ(v.texto("TxtPath"), cActOnline::instancia().ActFile);
    EXPECT_TRUE(v.habilitados.at(QStringLiteral("CmdActualizar")));
}

TEST_F(ComprobarActualizacion, WindowsCodePageFileIsReadAsSuch)
{
    // The byte F3 is an accented o in the Windows code page, but followed by a plain n it is not
    // valid UTF-8. The reader has to notice this and fall back to the code page.
    publicar("[informacion]\r\ncurrentversion=2.32.0\r\ndescripcion=Versi\xF3n nueva\r\n");
    General::ComprobarActualizacion();
    EXPECT_EQ(cActOnline::instancia().ActDescripcion, QStringLiteral("Versión nueva"));
}

TEST_F(ComprobarActualizacion, DownloadFailuresGiveTheNoConnectionNotice)
{
    // The held answer would announce a newer version, so a check that somehow used it would show
    // the version window instead of the notice.
    FakeHttpServer::Response slow;
    slow.body = "[informacion]\r\ncurrentversion=2.32.0\r\n";
    slow.held = true; // never answered: the time-out ends the check
    server.serve("/slow.ini", slow);
    // Shortens the wait so that the held request ends after a second and a half.
    General::Ajustes().tiempoMaximo = std::chrono::milliseconds(1500);
    FakeHttpServer plano;
    plano.serve("/final.ini", QByteArray("[informacion]\r\ncurrentversion=2.32.0\r\n"));
    server.redirect("/moved.ini", plano.url("/final.ini"));
    // Started only to obtain an address and then stopped, so nothing listens there. It has to be a
    // TLS server: a plain http address would be refused earlier, with a message box and SitAct
    // left at 0.
    FakeHttpServer down{FakeHttpServer::Tls{}};
    down.stop();

    struct Case { const char* name; QString url; };
    const Case cases[] = {
        {"server down", down.url("/version.ini")},
        {"slow server past the time-out", server.url("/slow.ini")},
        {"redirect to http refused", server.url("/moved.ini")},
        {"not found", server.url("/missing.ini")},
        {"no address", QString()},
        {"not a web address", QStringLiteral("file:///etc/hostname")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reiniciarActOnline();
        vistas.clear();
        // Set after the reset, which would otherwise undo it. The program's version is not loaded
        // again because no row gets as far as a comparison.
        cActOnline::instancia().URLAct = c.url;
        General::ComprobarActualizacion();
        EXPECT_EQ(cActOnline::instancia().SitAct, 1);
        ASSERT_EQ(vistas.size(), 1u);
        EXPECT_EQ(vistas[0].nombre, kSinConexion);
        EXPECT_EQ(vistas[0].titulo, QStringLiteral("Fallo en la conexión"));
        EXPECT_EQ(vistas[0].texto("lblTitulo"), cabecera(342));
        EXPECT_EQ(vistas[0].texto("lblTituloC"), TablaCadenas::instancia().texto(339).trimmed());
        EXPECT_EQ(vistas[0].texto("lblTituloE"), TablaCadenas::instancia().texto(10339).trimmed());
        // A failed download must leave no file behind that a later read could take for a published
        // one.
        EXPECT_FALSE(QFileInfo::exists(General::FicheroVersion()));
    }
    EXPECT_TRUE(plano.requests().isEmpty()) << "a refused redirect was followed";
}

// The version file names the page the user is sent to for a new version:
// from a plain http address it is not asked for; a message in the program's
// language names the address, whether the start or the user asked.
TEST_F(ComprobarActualizacion, APlainHttpAddressIsRefusedWithAMessageAndNothingFetched)
{
    FakeHttpServer plano;
    // The file is valid and announces a newer version, so the empty request list at the end shows
    // that the address was refused before fetching, not that the fetch failed.
    plano.serve("/version.ini", QByteArray("[informacion]\r\ncurrentversion=2.32.0\r\n"
                                           "downloadurl=https://example.org/d\r\n"));
    const QString http = plano.url(QStringLiteral("/version.ini"));
    struct Caso
    {
        const char* name;
        QString url;
        std::int32_t offset;
        General::PeticionActualizacion peticion;
    };
    // The scheme must be recognised whatever its case and despite blanks around the address.
    // Dropping the first four characters and putting HTTP before the rest changes the scheme
    // alone.
    const Caso casos[] = {
        {"at the start, in Spanish", http, 0, General::PeticionActualizacion::AlIniciar},
        {"from the preferences, in Basque", http, 10000, General::PeticionActualizacion::DesdePreferencias},
        {"upper-case scheme", QStringLiteral("HTTP") + http.mid(4), 0, General::PeticionActualizacion::AlIniciar},
        {"blanks around", QStringLiteral("  ") + http + QStringLiteral(" "), 0,
         General::PeticionActualizacion::AlIniciar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        reiniciarActOnline();
        General::ObtenerVersionPrograma();
        vistas.clear();
        OffsetIdioma = c.offset;
        cActOnline::instancia().URLAct = c.url;
        General::ComprobarActualizacion(c.peticion);
        ASSERT_EQ(vistas.size(), 1u);
        EXPECT_EQ(vistas[0].nombre, QStringLiteral("frmMsgBox_347"));
        const QString texto = vistas[0].texto("txtMensaje");
        // The message is text 801 in Spanish or 10801 in Basque, with its %1 replaced by the
        // address. The address is shown trimmed even when it was set with blanks.
        EXPECT_EQ(texto, TablaCadenas::instancia().texto(801 + c.offset).replace(QStringLiteral("%1"), c.url.trimmed()));
        EXPECT_EQ(cActOnline::instancia().ComVer, 0);
        // Zero is the value left by the reset: a refused address does not count as a failed
        // connection, which would give 1.
        EXPECT_EQ(cActOnline::instancia().SitAct, 0);
        EXPECT_FALSE(QFileInfo::exists(General::FicheroVersion()));
    }
    EXPECT_TRUE(plano.requests().isEmpty());
    EXPECT_TRUE(abiertas.empty());
}

TEST_F(ComprobarActualizacion, QueryCarriesTheProgramAndTheLanguage)
{
    publicar("[informacion]\r\ncurrentversion=2.31.1\r\n");
    struct Case { const char* name; std::int32_t offset; QByteArray query; QByteArray idioma; };
    const Case cases[] = {
        {"Spanish", 0, "Programa=347&idioma=c", "es"},
        {"Basque", 10000, "Programa=347&idioma=e", "eu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        // The server keeps its requests across rows, so the count is taken before each check.
        // Exactly one more must follow, which also makes the last request the one to examine.
        const qsizetype before = server.requests().size();
        General::ComprobarActualizacion();
        ASSERT_EQ(server.requests().size(), before + 1);
        const FakeHttpServer::Request& r = server.requests().last();
        EXPECT_EQ(r.target, "/version.ini?" + c.query);
        // The language in force and the program's own name, as the
        // exchange's requests carry them, and none of the transport's.
        for (const auto& [nombre, valor] : General::CabecerasPrograma(c.offset)) {
            // Looking a header up by name would not reveal a second one, so they are counted,
            // ignoring case as HTTP does. A default header sent by the network library beside the
            // program's own would give 2. The capture renames the structured binding because C++17
            // does not let a lambda capture one directly.
            const auto veces = std::count_if(r.headers.begin(), r.headers.end(), [&cabecera = nombre](const auto& h) {
                return h.first.compare(cabecera, Qt::CaseInsensitive) == 0;
            });
            EXPECT_EQ(veces, 1) << nombre.constData();
            EXPECT_EQ(r.header(nombre), valor) << nombre.constData();
        }
        EXPECT_EQ(r.header("Accept-Language"), c.idioma);
        EXPECT_TRUE(r.header("User-Agent").startsWith("ulmora/")) << r.header("User-Agent").constData();
    }
}

TEST_F(ComprobarActualizacion, FromThePreferencesEveryReadFileEndsInTheVersionWindow)
{
    // The published version equals the program's own, which at start-up shows no window. Asked
    // from the preferences, the window appears all the same, but its button stays disabled despite
    // the valid address, as there is nothing to update to.
    publicar("[informacion]\r\ncurrentversion=2.31.1\r\ndownloadurl=https://example.org/d\r\n");
    General::ComprobarActualizacion(General::PeticionActualizacion::DesdePreferencias);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, kVersion);
    EXPECT_FALSE(vistas[0].habilitados.at(QStringLiteral("CmdActualizar")));
    EXPECT_EQ(cActOnline::instancia().SitAct, 3);
}

// Only the preferences window's own request always shows the version window:
// a window that bears its name, open during a check at start, is no reason.
TEST_F(ComprobarActualizacion, AWindowNamedLikeThePreferencesIsNotThem)
{
    QWidget otra;
    otra.setObjectName(QStringLiteral("frmPreferencias_347"));
    otra.show();
    // An equal version is what makes the difference visible: at start-up it must stay silent,
    // while a request from the preferences would show the window.
    publicar("[informacion]\r\ncurrentversion=2.31.1\r\ndownloadurl=https://example.org/d\r\n");
    General::ComprobarActualizacion();
    EXPECT_TRUE(vistas.empty());
    EXPECT_EQ(cActOnline::instancia().SitAct, 3);
}

TEST_F(ComprobarActualizacion, PlaceholderAddressesAreTheReservedNames)
{
    struct Case { const char* name; const char* url; bool muestra; };
    // The end of the host name decides, ignoring case and a final dot. The reserved word must be a
    // whole last label, so neither example.eus nor myexample counts. Loopback does not count
    // either, though it is no public host.
    const Case cases[] = {
        {"catalogue placeholder", "https://zerga.ulmora.example/347/actualizaciones/version.ini", true},
        {"invalid name", "https://updates.invalid/version.ini", true},
        {"test name", "http://service.test/v.ini", true},
        {"example.com", "https://example.com/version.ini", true},
        {"below example.org", "https://www.example.org/version.ini", true},
        {"upper case with a final dot", "HTTPS://ZERGA.EXAMPLE./v.ini", true},
        {"a real host", "https://zerga.arbendia.eus/347/version.ini", false},
        {"a name that only contains the word", "https://example.eus/v.ini", false},
        {"a name ending in the word without a dot", "https://myexample/v.ini", false},
        {"loopback", "http://127.0.0.1:8080/version.ini", false},
        {"no address", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(General::DireccionDeMuestra(QString::fromLatin1(c.url)), c.muestra);
    }
}

// The splash runs the check only for an address that can answer: a
// placeholder is skipped without a window; a real address that fails still
// tells the user.
TEST_F(ComprobarActualizacion, StartUpSkipsAPlaceholderAddressWithoutAWindow)
{
    FakeHttpServer down{FakeHttpServer::Tls{}};
    down.stop();
    struct Case { const char* name; QString url; std::size_t ventanas; int sitAct; };
    // SitAct tells the two rows apart beyond the window: 0 means that no check was made, 1 that it
    // was tried and the connection failed.
    const Case cases[] = {
        {"placeholder", QStringLiteral("https://zerga.ulmora.example/347/actualizaciones/version.ini"), 0u, 0},
        {"server down", down.url("/version.ini"), 1u, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reiniciarActOnline();
        vistas.clear();
        // The check is switched on in both rows, so the address alone decides whether the splash
        // runs it.
        cActOnline::instancia().ActOnline = 1;
        cActOnline::instancia().URLAct = c.url;
        frmInicio_347 inicio;
        inicio.Cargar(0);
        EXPECT_EQ(vistas.size(), c.ventanas);
        EXPECT_EQ(cActOnline::instancia().SitAct, c.sitAct);
    }
}

// Nowhere to put the downloaded file: the check still ends in the notice.
TEST_F(ComprobarActualizacion, UnwritableCacheEndsInTheNotice)
{
    QTemporaryDir otra;
    // A regular file is used as the cache folder. No folder can be created below it, even by a
    // user whom permissions do not stop, so the downloaded file has nowhere to go.
    const QString archivo = otra.filePath(QStringLiteral("no-es-carpeta"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(archivo));
    publicar("[informacion]\r\ncurrentversion=2.31.1\r\n");
    General::ComprobarActualizacion();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, QStringLiteral("frmSinConexion_347"));
    // The server did answer, so the outcome is 4, as for a file that cannot be used, and not the 1
    // of a failed connection.
    EXPECT_EQ(cActOnline::instancia().SitAct, 4);
}

// The address of a version file is opened only when it is a safe web
// address, and only through the desktop's opening function.
TEST_F(ComprobarActualizacion, DownloadAddressOpensOnlyWhenSafe)
{
    struct Case { const char* name; QByteArray url; bool enabled; };
    // The first row keeps its quote escaped as %22 and must reach the browser unchanged; the
    // fourth has bare quotes and blanks and must be refused. All rows announce a newer version, so
    // only the address can disable the button.
    const Case cases[] = {
        {"https", "https://example.org/ulmora?v=2&x=%22", true},
        {"plain http", "http://example.org/ulmora", false},
        {"script", "javascript:alert(1)", false},
        {"quote breaking out", "https://example.org/' onload='x", false},
        {"missing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reiniciarActOnline();
        General::ObtenerVersionPrograma();
        cActOnline::instancia().ObtenerURLAct();
        vistas.clear();
        abiertas.clear();
        publicar("[informacion]\r\ncurrentversion=2.32.0\r\ndownloadurl=" + c.url + "\r\n");
        // Runs while the window is shown, since the check does not return until it closes. The
        // cast skips windows of other kinds, and Qt ignores a click on a disabled button, so
        // refused addresses open nothing.
        alMostrar = [](QDialog& ventana) {
            if (auto* v = qobject_cast<FrmVersionCheck_347*>(&ventana))
                v->CmdActualizar->click();
        };
        General::ComprobarActualizacion();
        ASSERT_EQ(vistas.size(), 1u);
        EXPECT_EQ(vistas[0].habilitados.at(QStringLiteral("CmdActualizar")), c.enabled);
        if (c.enabled) {
            ASSERT_EQ(abiertas.size(), 1u);
            EXPECT_EQ(abiertas[0], QString::fromLatin1(c.url));
        } else {
            EXPECT_TRUE(abiertas.empty());
            // Calls the opening function directly, past the disabled button: it must refuse the
            // address by itself and say so by returning false.
            EXPECT_FALSE(FrmVersionCheck_347::LanzarExplorador(nullptr, QString::fromLatin1(c.url)));
            EXPECT_TRUE(abiertas.empty());
        }
    }
}

TEST_F(ComprobarActualizacion, ClickOnTheAddressOpensItAndEndsTheProgram)
{
    publicar("[informacion]\r\ncurrentversion=2.32.0\r\ndownloadurl=https://example.org/d\r\n");
    alMostrar = [](QDialog& ventana) {
        if (auto* v = qobject_cast<FrmVersionCheck_347*>(&ventana))
            v->TxtUrl_Click();
    };
    General::ComprobarActualizacion();
    EXPECT_EQ(abiertas, std::vector<QString>{QStringLiteral("https://example.org/d")});
    // The fixture counts requests to end the program instead of carrying them out, so the test can
    // go on and check that there was exactly one.
    EXPECT_EQ(terminaciones, 1);
}

TEST_F(ComprobarActualizacion, NoBrowserGivesTheWarning)
{
    navegadorDisponible = false;
    // The address is one that would be accepted, so false can only come from the missing browser.
    // Here the user gets a warning as well.
    EXPECT_FALSE(FrmVersionCheck_347::LanzarExplorador(nullptr, QStringLiteral("https://example.org/d")));
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, QStringLiteral("frmMsgBox_347"));
    EXPECT_EQ(vistas[0].texto("txtMensaje"), TablaCadenas::instancia().texto(326));
}

TEST_F(ComprobarActualizacion, NoticeBoxStoresTheSettingAtEachClick)
{
    // The box means "do not ask again", so it is the reverse of the setting: ActOnline 1 shows it
    // unticked, and ticking it stores 0.
    cActOnline::instancia().ActOnline = 1;
    cActOnline::instancia().SitAct = 1;
    frmSinConexion_347 aviso;
    EXPECT_FALSE(aviso.ChkNoPreg->isChecked());
    aviso.ChkNoPreg->click();
    EXPECT_EQ(cActOnline::instancia().ActOnline, 0);
    // Read back from the stored settings while the window is still open: each click is saved at
    // once, without waiting for the window to close.
    EXPECT_EQ(actOnlineGuardado(), "0");
    aviso.ChkNoPreg->click();
    EXPECT_EQ(actOnlineGuardado(), "1");

    // A second window is needed because the box takes its state from the setting when the window
    // is built.
    cActOnline::instancia().ActOnline = 0;
    frmSinConexion_347 otra;
    EXPECT_TRUE(otra.ChkNoPreg->isChecked());
}

} // namespace
