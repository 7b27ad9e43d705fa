// Every question of the program whose Aceptar removes, replaces, overwrites
// or stops something, asked where the program asks it and answered by a key
// as a user would answer it: the question opens with the answer that keeps
// things as they are focused and default, and Enter or Space on it changes
// nothing.
#include "app/declarants/VentanaPrincipalFixture.h"

#include "support/Esperar.h"
#include "support/FakeHttpServer.h"
#include "support/LineasSoporte.h"

#include "declarants/frmDeclaraciones_347.h"
#include "declarants/frmDeclarante_347.h"
#include "declarants/frmListaDeclarantes_347.h"
#include "declarants/frmPresentador_347.h"
#include "exchange/frmImpContraste.h"
#include "exchange/frmImpDtes_347.h"
#include "exchange/frmSelFichero_347.h"
#include "exchange/ctrSelFichero_347.h"
#include "kit/Idioma.h"
#include "kit/Pantallas.h"
#include "leases/frmArrendamientos_347.h"
#include "parties/frmDeclarados_347.h"
#include "state/cSelFichero.h"

#include "platform/dao/DatabaseCopy.h"
#include "platform/drellwick/gui/cSaveAsRestore.h"
#include "platform/system/OpenWithProgram.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSslConfiguration>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using drellwick::cSaveAsRestore;

// Second half of each test parameter. It settles two things at once: the key that tecla() sends
// and the language that SetUp() picks, so a question runs as Enter in Spanish and Space in Basque,
// not in the four possible pairings.
enum class Tecla { Intro, Espacio };

// Declared ahead because the callbacks of Pregunta take the fixture, while the fixture takes
// Pregunta as its parameter type.
class Preguntas;

// One row of the table. The test calls preparar, estado, preguntar and then estado again, and the
// two states must be equal. Rows are filled by position, so the order of the fields is part of the
// table's format; a row that leaves out the last field gets false.
struct Pregunta
{
    // Nombre() turns this into part of the gtest name, with anything but letters and digits as
    // '_', so two rows must differ in more than punctuation.
    const char* name;
    // The row the question's text holds (its part before a placeholder);
    // 0 for the backup component's own texts.
    int fila;
    // Data and screen, up to the user's action.
    std::function<void(Preguntas&)> preparar;
    // The user's action that brings the question.
    std::function<void(Preguntas&)> preguntar;
    // What the question's Aceptar would change.
    std::function<std::string(Preguntas&)> estado;
    // The backup component's question, a system box of its own.
    bool sistema = false;
};

// What gtest prints of a case.
void PrintTo(const Pregunta& p, std::ostream* os)
{
    *os << p.name;
}

// How the question came up, and whether the key answered it.
struct Vista
{
    // Stays false when no box came up. The test asserts it before the other fields, which mean
    // nothing without a box.
    bool mostrada = false;
    // Read before the key is sent, while the box is still up.
    QString texto;
    bool focoEnQuedar = false;         // the answer that keeps things has the focus
    bool predeterminadaQuedar = false; // and is the one Enter gives
    bool respondida = false;           // the key closed the question
};

// The callbacks in the table are lambdas outside the class that work on a Preguntas&, so the
// inherited members they use are made public here, and the helpers and fields below are public
// too.
class Preguntas : public VentanaPrincipalFixture, public ::testing::WithParamInterface<std::tuple<Pregunta, Tecla>>
{
public:
    using DeclarantesFixture::GuardarDeclarante;
    using DeclarantesFixture::layout;
    using DeclarantesFixture::modales;
    using VentanaPrincipalFixture::pantalla;
    using VentanaPrincipalFixture::ventana;

    void SetUp() override
    {
        VentanaPrincipalFixture::SetUp();
        // Enter in Spanish, Space in Basque.
        cGeneral::instancia().setIDI(espacio() ? QStringLiteral("E") : QStringLiteral("C"));
        ventana = std::make_unique<MDI347>();
        ventana->show();
        EXPECT_TRUE(EsperarActiva(ventana.get()));
        asentar();
        // The presenter object is shared by the whole process, so a code set by an earlier test
        // would still be there.
        cPresentador::instancia().CODPRES = 0;
        // The cases write files into this folder, and QFile::open() does not create missing
        // directories. mkpath() also succeeds when the folder exists.
        QDir().mkpath(RutaTelematica);
    }
    void TearDown() override
    {
        // The screens go first, while the server, the hook and the shared run data they may use
        // are still in place.
        suelta.reset();
        contraste.reset();
        ventana.reset();
        asentar();
        // Only presentacionEnCurso() creates the server, so a non-null pointer marks the case that
        // changed the process-wide TLS settings, the open hook and the run data. sslAnterior holds
        // a real configuration only then; without putting it back, later tests would go on
        // trusting the test certificate.
        if (servidor) {
            QSslConfiguration::setDefaultConfiguration(sslAnterior);
            servidor.reset();
            sys::setOpenHook({});
            cImprGrabar::instancia().TipoEnvio = 0;
            cImprGrabar::instancia().vBufferDeclarantes = automation::Variant();
        }
        ctrSelFichero_347::FijarExplorador({});
        VentanaPrincipalFixture::TearDown();
        OffsetIdioma = 0;
    }

    bool espacio() const { return std::get<1>(GetParam()) == Tecla::Espacio; }
    // Space presses the button that has the focus, while Return goes by way of the dialog's
    // default button. That is why responder() looks at both the focus and the default.
    Qt::Key tecla() const { return espacio() ? Qt::Key_Space : Qt::Key_Return; }

    // The count comes back as text, ready to be compared as a state. The table name is pasted into
    // the SQL as it stands, so pass a literal name, not a value.
    std::string cuenta(const char* tabla) const
    {
        return layout->valor(RutaMdbMod, (std::string("SELECT count(*) FROM ") + tabla).c_str());
    }

    // A working screen's typed name, or that it closed; and whether the
    // program is still there.
    template <typename T>
    std::string tecleado()
    {
        // For a name typed as "acme", the result stays "acme" while the screen is open, becomes
        // "closed" once it is gone, and "closed, ended" if the main window is hidden as well. One
        // string therefore shows both kinds of loss.
        T* p = pantalla<T>();
        return (p ? p->txtNombre->text().toStdString() : std::string("closed")) + (ventana->isVisible() ? "" : ", ended");
    }

    // The open declarant with a declaration of 2015 holding one party and
    // one lease; its declarations screen shown.
    frmDeclaraciones_347* declaraciones(bool conPartida = true, bool conArrendamiento = true)
    {
        // The code that GuardarDeclarante() returns goes into the shared declarant and then into
        // the declaration, so the rows saved below hang from the declarant that is open. Deleting
        // a declaration passes false twice and works on an empty one; the party and lease screens
        // need the defaults.
        auto& d = cDeclarante::instancia();
        d.CODDEC = GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
        d.Modo = 1;
        d.InicializaDatos();
        const qint32 declaracion = GuardarDeclaracion(d.CODDEC, 2015);
        if (conPartida)
            GuardarDeclarado(declaracion, QStringLiteral("B95000000"));
        // The lease carries the same NIF as the party saved above, so the two belong together when
        // both flags are true.
        if (conArrendamiento)
            CrearObjetoBiblioteca(QStringLiteral("cArrendamiento"), RutasPeticion::Mod)
                .call(QStringLiteral("GuardarArrendamiento"),
                      {RegistroArrendamiento(0, declaracion, QStringLiteral("B95000000"), QStringLiteral("LOCAL"), 1200)});
        cListaDeclaraciones::instancia().Modo = 1;
        General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
        auto* s = pantalla<frmDeclaraciones_347>();
        EXPECT_NE(s, nullptr);
        // EXPECT_NE records a failure but goes on, so the pointer is tested before use. The first
        // row is made current because the buttons the cases click next act on a chosen
        // declaration.
        if (s)
            s->lsvDeclaraciones->setCurrentItem(s->lsvDeclaraciones->topLevelItem(0));
        return s;
    }

    // The parties screen of that declaration, opened from its declarations.
    frmDeclarados_347* declarados()
    {
        // gtest's ASSERT macros need a function that returns void. These helpers return a pointer
        // instead, so they hand null up the chain and the case's own ASSERT_NE in preparar stops
        // the test.
        frmDeclaraciones_347* s = declaraciones();
        if (!s)
            return nullptr;
        QTest::mouseClick(s->cmdAbrirD, Qt::LeftButton);
        auto* p = pantalla<frmDeclarados_347>();
        EXPECT_NE(p, nullptr);
        return p;
    }

    // Its leases screen, reached from the parties screen.
    frmArrendamientos_347* arrendamientos()
    {
        // Builds on declarados(), so the declaration already has its party and a saved lease when
        // the screen opens.
        frmDeclarados_347* p = declarados();
        if (!p)
            return nullptr;
        QTest::mouseClick(p->cmdCrearArrendamiento, Qt::LeftButton);
        auto* a = pantalla<frmArrendamientos_347>();
        EXPECT_NE(a, nullptr);
        return a;
    }

    // Emits the shortcut's signal directly, so the result does not depend on which window has the
    // keyboard. The main window must have a QShortcut child of this name, as findChild() gives
    // null otherwise.
    void salir() { emit ventana->findChild<QShortcut*>(QStringLiteral("teclaSalir"))->activated(); }

    // The verification screen of a declaration whose submission is on its
    // way: the service (TLS on 127.0.0.1) takes the upload and answers it
    // accepted after a while.
    void presentacionEnCurso()
    {
        // Kept before the server is created, because TearDown() restores this value whenever there
        // is a server. The default configuration applies to the whole process, and adding the test
        // certificate to it lets the program's own connections accept the local server.
        sslAnterior = QSslConfiguration::defaultConfiguration();
        QSslConfiguration confiando = sslAnterior;
        confiando.addCaCertificate(FakeHttpServer::testCertificate());
        QSslConfiguration::setDefaultConfiguration(confiando);
        servidor = std::make_unique<FakeHttpServer>(FakeHttpServer::Tls{});
        const QByteArray servicio = "/servicios/m347/contraste";
        const QByteArray url = servidor->url(QStringLiteral("/347/presentacion/sin-certificado")).toUtf8();
        sqlite3* db = nullptr;
        // The server's address is known only once it exists, so it is written into the database at
        // this point. An ASSERT here leaves only this function; the test notices through
        // HasFatalFailure().
        ASSERT_EQ(sqlite3_open(QFile::encodeName(RutaMdbLec).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE tgeneral SET RutaURL = ? WHERE rowid = 1", -1, &st, nullptr), SQLITE_OK);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(st, 1, url.constData(), int(url.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        // Finalized before closing: sqlite3_close() refuses to close a connection that still has
        // open statements.
        sqlite3_finalize(st);
        sqlite3_close(db);
        servidor->serve(servicio, {200, "OK", {},
                                   "<RESULTADO_CONTRASTE><RESULTADO>OK</RESULTADO><DATOS_PRESENTACION><REFERENCIA>R-UNA"
                                   "</REFERENCIA></DATOS_PRESENTACION></RESULTADO_CONTRASTE>",
                                   700});
        servidor->serveNext(servicio,
                            {200, "OK", {}, "<RESULTADO_CONTRASTE><RESULTADO>CORRECTO</RESULTADO></RESULTADO_CONTRASTE>"});

        const QString fichero = RutaTelematica + QStringLiteral("/347_OP15.txt");
        // Closed before the screen is shown, so the bytes are on disk when the program reads the
        // path given to cSelFichero below.
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1347201548\r\n2347201548\r\n");
        f.close();
        // Code 7 and year 2015 must match the run data set below: the buffer's only element, the
        // declarant loaded, and the run's Ejercicio.
        layout->sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred, viad, domiciliod, numerod, cod, codpostald, "
                    "municipiod, prefijod, telefonod, nombrepd, prefijopd, telefonopd) VALUES (7, '87654321X', "
                    "'EMPRESA', 'CL', 'MAYOR', 1, 48, 48001, 'BILBAO', 94, '4000000', 'CONTACTO', 94, '4000000');"
                    "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
        // Shared run data. Referencia starts as "VIEJA" so that a submission that goes through
        // shows as a change to "R-UNA". The array with bounds 0 and 0 holds one element, the
        // declarant's code.
        cImprGrabar& run = cImprGrabar::instancia();
        run.TipoEnvio = 1;
        run.IndCol = 0;
        run.Ejercicio = 2015;
        run.Referencia = QStringLiteral("VIEJA");
        run.vBufferDeclarantes = automation::Variant::array(0, 0);
        run.vBufferDeclarantes.at(0) = automation::Variant(std::int32_t(7));
        cDeclarante::instancia().CargarDeclarante(7);
        cSelFichero::instancia().RutaFichero = fichero;
        // Answers requests to open an address with success and opens nothing, so no outside
        // program starts during the test.
        sys::setOpenHook([](const QUrl&) { return true; });
        contraste = std::make_unique<frmImpContraste>();
        contraste->show();
        contraste->activateWindow();
        ASSERT_TRUE(EsperarActiva(contraste.get()));
    }

    // Uploads of the file the service received.
    qsizetype subidas() const
    {
        // The service's two replies share one path, so an upload is told from other requests by
        // its body, not by its address.
        return std::count_if(servidor->requests().begin(), servidor->requests().end(),
                             [](const FakeHttpServer::Request& r) { return r.body.contains("realizarPresentacion"); });
    }

    // The backup component's windows: the file "chosen" is `elegido`, and
    // its question is its own desktop box.
    void dialogosCopia(const QString& elegido)
    {
        // Choosing a file returns `elegido` at once and notices are only collected, so neither
        // opens a window that would wait for an answer. The question alone keeps its desktop
        // version, as it is the box under test. `elegido` is captured by value because the
        // functions outlive this call.
        cSaveAsRestore::Dialogos d;
        d.guardarComo = [elegido](QWidget*, const QString&, const QString&, const QString&, const QString&) {
            return elegido;
        };
        d.abrir = [elegido](QWidget*, const QString&, const QString&, const QString&) { return elegido; };
        d.aviso = [this](QWidget*, const QString&, const QString& texto, bool) { avisosCopia << texto; };
        d.pregunta = cSaveAsRestore::dialogosDeEscritorio().pregunta;
        cSaveAsRestore::instalarDialogos(d);
    }

    static std::string contenido(const QString& ruta)
    {
        // "missing" keeps a file that was removed or cannot be opened apart from one that is
        // merely empty, which gives "".
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("missing");
    }

    // Answers the question by the key once it is up; `vista` says how it came.
    void responder(QDialog& caja, QAbstractButton* quedar, QAbstractButton* predeterminada, Vista& vista)
    {
        // Focus and default are read before the key, which may close the box. The key goes to the
        // window, not to a button, so the focus decides who gets it, as with a real keyboard. A
        // box that stays open is rejected here: otherwise its event loop would go on and the test
        // would hang instead of failing on respondida.
        vista.mostrada = true;
        caja.activateWindow();
        EXPECT_TRUE(EsperarActiva(&caja));
        // Where the window hands its keys.
        vista.focoEnQuedar = caja.focusWidget() == quedar;
        vista.predeterminadaQuedar = predeterminada == quedar;
        QTest::keyClick(caja.windowHandle(), tecla());
        QCoreApplication::processEvents();
        vista.respondida = !caja.isVisible();
        if (caja.isVisible())
            caja.reject();
    }

    std::unique_ptr<QWidget> suelta;  // a screen shown on its own
    std::unique_ptr<frmImpContraste> contraste;
    std::unique_ptr<FakeHttpServer> servidor;
    QSslConfiguration sslAnterior;
    QStringList avisosCopia;
    // The file a case watches: set in its preparar, read again in its estado.
    QString ruta;
};

// The preguntar callbacks use the screens without checking for null, because the test stops when
// preparar fails fatally. A new row must therefore ASSERT in preparar that its screen is there.
const Pregunta kPreguntas[] = {
    {"delete a declarant", 312,
     [](Preguntas& t) {
         t.GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
         t.ventana->ejecutar(ComandoMenu::mnuEliDec);
         auto* lista = t.pantalla<frmListaDeclarantes_347>();
         ASSERT_NE(lista, nullptr);
         lista->lsvDeclarantes->setCurrentItem(lista->lsvDeclarantes->topLevelItem(0));
     },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmListaDeclarantes_347>()->cmdAceptar, Qt::LeftButton); },
     [](Preguntas& t) { return t.cuenta("TDeclarante"); }},
    {"delete a declaration", 303, [](Preguntas& t) { ASSERT_NE(t.declaraciones(false, false), nullptr); },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmDeclaraciones_347>()->cmdBorrarD, Qt::LeftButton); },
     [](Preguntas& t) { return t.cuenta("TDeclaraciones"); }},
    {"delete the presenter", 103,
     [](Preguntas& t) {
         // The row is written before the screen opens, so that there is a presenter to delete.
         t.layout->sql("INSERT INTO TPresentador (dni_cif, nombre) VALUES ('12345678Z', 'GESTORIA')");
         t.ventana->ejecutar(ComandoMenu::mnuPresentador);
         ASSERT_NE(t.pantalla<frmPresentador_347>(), nullptr);
         // A click on a disabled button does nothing, and the case would then fail with the less
         // telling "no question".
         ASSERT_TRUE(t.pantalla<frmPresentador_347>()->cmdEliminar->isEnabled());
     },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmPresentador_347>()->cmdEliminar, Qt::LeftButton); },
     [](Preguntas& t) { return t.cuenta("TPresentador"); }},
    {"drop the presenter's changes", 196,
     [](Preguntas& t) {
         t.ventana->ejecutar(ComandoMenu::mnuPresentador);
         auto* p = t.pantalla<frmPresentador_347>();
         ASSERT_NE(p, nullptr);
         p->txtNombre->setFocus();
         // The typed text is both the change that brings the question and the state compared
         // afterwards.
         QTest::keyClicks(p->txtNombre, QStringLiteral("gestoria"));
     },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmPresentador_347>()->cmdCancelar, Qt::LeftButton); },
     [](Preguntas& t) { return t.tecleado<frmPresentador_347>(); }},
    {"drop a declarant's changes", 195,
     [](Preguntas& t) {
         t.ventana->ejecutar(ComandoMenu::mnuNueDec);
         auto* d = t.pantalla<frmDeclarante_347>();
         ASSERT_NE(d, nullptr);
         d->txtNombre->setFocus();
         QTest::keyClicks(d->txtNombre, QStringLiteral("acme"));
     },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmDeclarante_347>()->cmdCancelar, Qt::LeftButton); },
     [](Preguntas& t) { return t.tecleado<frmDeclarante_347>(); }},
    {"end the program over a typed declarant", 195,
     [](Preguntas& t) {
         // Same typing as the case before, but the question comes from leaving the program. Here
         // the second half of tecleado() counts too: a main window that went away adds ", ended".
         t.ventana->ejecutar(ComandoMenu::mnuNueDec);
         auto* d = t.pantalla<frmDeclarante_347>();
         ASSERT_NE(d, nullptr);
         d->txtNombre->setFocus();
         QTest::keyClicks(d->txtNombre, QStringLiteral("acme"));
     },
     [](Preguntas& t) { t.salir(); }, [](Preguntas& t) { return t.tecleado<frmDeclarante_347>(); }},
    {"delete a party", 302, [](Preguntas& t) { ASSERT_NE(t.declarados(), nullptr); },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmDeclarados_347>()->cmdEliminar, Qt::LeftButton); },
     [](Preguntas& t) { return t.cuenta("tOperadores"); }},
    {"drop a party's changes", 411,
     [](Preguntas& t) {
         frmDeclarados_347* p = t.declarados();
         ASSERT_NE(p, nullptr);
         // Starts a new party beside the saved one. It is not saved, so the typed name is what
         // leaving would lose.
         QTest::mouseClick(p->cmdCrearDeclarado, Qt::LeftButton);
         p->txtNombre->setFocus();
         QTest::keyClicks(p->txtNombre, QStringLiteral("proveedor"));
     },
     [](Preguntas& t) { t.salir(); }, [](Preguntas& t) { return t.tecleado<frmDeclarados_347>(); }},
    {"delete a lease", 102, [](Preguntas& t) { ASSERT_NE(t.arrendamientos(), nullptr); },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmArrendamientos_347>()->cmdEliminar, Qt::LeftButton); },
     [](Preguntas& t) { return t.cuenta("TArrendamientos"); }},
    {"drop a lease's changes", 412,
     [](Preguntas& t) {
         frmArrendamientos_347* a = t.arrendamientos();
         ASSERT_NE(a, nullptr);
         // Starts a new lease beside the one already saved, so that the typed name exists only on
         // the screen.
         QTest::mouseClick(a->cmdCrearArrendamiento, Qt::LeftButton);
         a->txtNombre->setFocus();
         QTest::keyClicks(a->txtNombre, QStringLiteral("local"));
     },
     [](Preguntas& t) { t.salir(); }, [](Preguntas& t) { return t.tecleado<frmArrendamientos_347>(); }},
    {"replace a file of the user's", 643,
     [](Preguntas& t) {
         // The user's file sits in the same folder as the default path but under another name. The
         // state is its content plus the chosen path, so both overwriting the notes and merely
         // picking that file would show.
         t.ruta = RutaTelematica + QStringLiteral("/mis_notas.txt");
         QFile f(t.ruta);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("NOTAS\r\n");
         f.close();
         cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_OP15.txt");
         auto eleccion = std::make_unique<frmSelFichero_347>();
         eleccion->show();
         // Kept by the fixture because this screen is shown outside the main window; preguntar and
         // estado cast it back, and TearDown() destroys it.
         t.suelta = std::move(eleccion);
     },
     [](Preguntas& t) {
         auto* eleccion = static_cast<frmSelFichero_347*>(t.suelta.get());
         // The save dialog, by keys: the name of the user's file, and Enter.
         t.modales->AlMostrarse<QFileDialog>([](QFileDialog& d) {
             // This handler is set before the Space key below opens the dialog, since it has to
             // act while the dialog is up. Its ASSERTs leave only the lambda.
             d.activateWindow();
             ASSERT_TRUE(EsperarActiva(&d));
             auto* nombre = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
             ASSERT_NE(nombre, nullptr);
             // Selects any proposed name first, so the typed one replaces it instead of being
             // added to it.
             QTest::keyClick(nombre, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(nombre, QStringLiteral("mis_notas.txt"));
             QTest::keyClick(nombre, Qt::Key_Return);
             // Closes a dialog that is still open after the question, so the test can go on.
             if (d.isVisible())
                 d.reject();
         });
         QTest::keyClick(eleccion->ctrSelFichero->cmdExplorar, Qt::Key_Space);
     },
     [](Preguntas& t) {
         return Preguntas::contenido(t.ruta) + " chosen "
                + static_cast<frmSelFichero_347*>(t.suelta.get())->ctrSelFichero->RutaFichero().toStdString();
     }},
    {"overwrite a declarant on import", 310,
     [](Preguntas& t) {
         // The saved declarant and the file share one DNI, so the import meets an existing record.
         // The names tell the outcomes apart: "PRIMERO" if kept, "NUEVO" if overwritten, and both
         // joined by a comma if a second record were added.
         t.GuardarDeclarante(lineas::dni(11111111), QStringLiteral("PRIMERO"));
         lineas::escribir(RutaTelematica + QStringLiteral("/347_Declarantes.txt"),
                          {lineas::ficheroDeclarantes(lineas::dni(11111111), QStringLiteral("NUEVO"))});
         t.ventana->ejecutar(ComandoMenu::mnuImpDec);
         ASSERT_NE(t.pantalla<frmImpDtes_347>(), nullptr);
     },
     [](Preguntas& t) { QTest::mouseClick(t.pantalla<frmImpDtes_347>()->cmdImportar, Qt::LeftButton); },
     [](Preguntas& t) { return t.layout->valor(RutaMdbMod, "SELECT group_concat(trim(nombred)) FROM TDeclarante"); }},
    {"stop a submission on its way", 700, [](Preguntas& t) { t.presentacionEnCurso(); },
     [](Preguntas& t) {
         // Esc as soon as the upload reached the service.
         QTimer reloj;
         // Started before the click, because the Esc has to come while the submission is under
         // way.
         reloj.setInterval(10);
         QObject::connect(&reloj, &QTimer::timeout, t.contraste.get(), [&t, &reloj] {
             if (t.subidas() == 0)
                 return;
             // Stopped before Esc is sent: the question runs its own event loop, in which a live
             // timer would send Esc again and again.
             reloj.stop();
             QTest::keyClick(t.contraste->windowHandle(), Qt::Key_Escape);
         });
         reloj.start();
         QTest::mouseClick(t.contraste->cmdPost, Qt::LeftButton);
     },
     // What the upload comes to; before it, as it is once accepted.
     [](Preguntas& t) {
         // The first reading comes before any upload, so it gives the outcome expected instead of
         // the present one. The second describes what happened: a submission left alone ends as
         // "accepted R-UNA, screen shown", while one cut short could read "not accepted VIEJA,
         // screen shown". The fallback cannot hide a missing upload, as Esc, and so the question,
         // waits for one.
         if (t.subidas() == 0)
             return std::string("accepted R-UNA, screen shown");
         return std::string(t.contraste->estado().okVisible ? "accepted " : "not accepted ")
                + cImprGrabar::instancia().Referencia.toStdString()
                + (t.contraste->isVisible() ? ", screen shown" : ", screen closed");
     }},
    {"replace a backup", 0,
     [](Preguntas& t) {
         // The path handed back as the user's choice already holds a file, which is what brings
         // the question. Its text is no database, so a backup written over it is sure to show.
         t.ruta = t.layout->dir.filePath(QStringLiteral("copia.mdb"));
         QFile f(t.ruta);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("LA COPIA DE AYER");
         f.close();
         t.dialogosCopia(t.ruta);
     },
     [](Preguntas& t) { t.ventana->mnuBackup_Click(); }, [](Preguntas& t) { return Preguntas::contenido(t.ruta); },
     true},
    {"restore a backup", 0,
     [](Preguntas& t) {
         t.layout->sql("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('12345678Z', 'ACTUAL')");
         t.ruta = t.layout->dir.filePath(QStringLiteral("copia.mdb"));
         QString problema;
         // The copy is taken after the row is inserted and then changed on its own. The program's
         // database says "ACTUAL" and the copy "DE LA COPIA", so a restore that went ahead would
         // show in the name.
         ASSERT_TRUE(dao::copyDatabase(RutaMdbMod, t.ruta, &problema)) << problema.toStdString();
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(QFile::encodeName(t.ruta).constData(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "UPDATE TDeclarante SET nombred = 'DE LA COPIA'", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
         t.dialogosCopia(t.ruta);
     },
     [](Preguntas& t) { t.ventana->mnuRestore_Click(); },
     [](Preguntas& t) { return t.layout->valor(RutaMdbMod, "SELECT trim(nombred) FROM TDeclarante"); }, true},
};

TEST_P(Preguntas, EnterOrSpaceOnTheQuestionLeavesThingsAsTheyWere)
{
    const Pregunta& p = std::get<0>(GetParam());
    p.preparar(*this);
    // An ASSERT inside preparar returns only from that lambda, so the failure has to be looked for
    // here before the screens are used.
    if (HasFatalFailure())
        return;
    // Taken when data and screen are ready but before the action, so it already includes what
    // preparar typed or saved.
    const std::string antes = p.estado(*this);
    Vista vista;
    // The program's own box, through the one way modal windows show.
    modales->AlMostrarse<frmMsgBox_347>([this, &vista](frmMsgBox_347& caja) {
        vista.texto = caja.txtMensaje->toPlainText();
        // Null when neither button is the default. It then matches no button, and the check on the
        // default fails as it should.
        QPushButton* predeterminada = caja.cmdAceptar->isDefault() ? caja.cmdAceptar
                                      : caja.cmdCancelar->isDefault() ? caja.cmdCancelar
                                                                      : nullptr;
        responder(caja, caja.cmdCancelar, predeterminada, vista);
    });
    // The backup component's box, shown by the component itself.
    QTimer vigia;
    // The component's box is a QMessageBox, which the handler for frmMsgBox_347 does not catch. A
    // timer polls for it instead, and it must run before preguntar, which may not return until the
    // box is answered.
    if (p.sistema) {
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, &vigia, [this, &vigia, &vista] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible())
                return;
            // Stopped first, because responder() processes events and another tick would answer
            // the same box twice.
            vigia.stop();
            vista.texto = caja->text();
            QAbstractButton* quedar = nullptr;
            // Found by role, not by caption, since the caption may change with the language.
            for (QAbstractButton* b : caja->buttons())
                if (caja->buttonRole(b) == QMessageBox::RejectRole)
                    quedar = b;
            responder(*caja, quedar, caja->defaultButton(), vista);
        });
        vigia.start();
    }
    p.preguntar(*this);
    ASSERT_TRUE(vista.mostrada) << "no question";
    if (p.fila) {
        // Only the part before the first '%' is compared, as the program fills in the rest: a row
        // "Delete %1?" would be looked for as "Delete". The row is read in the case's own
        // language.
        EXPECT_TRUE(vista.texto.contains(Idioma::Texto(p.fila).section(u'%', 0, 0).trimmed()))
            << vista.texto.toStdString();
    }
    EXPECT_TRUE(vista.focoEnQuedar) << "the answer that keeps things has the focus";
    EXPECT_TRUE(vista.predeterminadaQuedar) << "and is the default";
    EXPECT_TRUE(vista.respondida) << "the key answers the question";
    EXPECT_EQ(p.estado(*this), antes);
}

std::string Nombre(const ::testing::TestParamInfo<std::tuple<Pregunta, Tecla>>& info)
{
    // gtest accepts only letters, digits and '_' in these names, and they must be unique. "replace
    // a file of the user's" with Space becomes "replace_a_file_of_the_user_s_Space_Basque". The
    // cast is needed because isalnum() is undefined for negative char values.
    std::string n = std::get<0>(info.param).name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n + (std::get<1>(info.param) == Tecla::Espacio ? "_Space_Basque" : "_Enter_Spanish");
}

// Combine() pairs each row of the table with both keys, so a new row adds two tests.
INSTANTIATE_TEST_SUITE_P(TodaPreguntaQueCambiaAlgo, Preguntas,
                         ::testing::Combine(::testing::ValuesIn(kPreguntas),
                                            ::testing::Values(Tecla::Intro, Tecla::Espacio)),
                         Nombre);

} // namespace
