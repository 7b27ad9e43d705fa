/*
 * Drives the import, export, verification and submission screens with key presses, clicks and
 * timers, then checks the widgets, the databases, the written files and the message boxes. A
 * typical test writes an input file or inserts rows, sets the run in the singletons, builds and
 * shows a screen, acts on it and reads back what changed. The singletons and the language offset
 * OffsetIdioma outlive a screen, so they are set before it is built and put back afterwards.
 * Helpers that answer a modal box or dialog must be in place before the click that opens it,
 * because that click does not return until the box is closed.
 */
#include "support/LineasSoporte.h"

#include "exchange/LectorLineas.h"
#include "exchange/cImportacion.h"
#include "exchange/ctrSelFichero_347.h"
#include "exchange/frmImpContraste.h"
#include "exchange/frmImpDtes_347.h"
#include "exchange/frmImpOpeArr_347.h"
#include "exchange/frmImpSoporte_347.h"
#include "exchange/frmSelFichero_347.h"
#include "kit/TablaEnlace.h"
#include "kit/Globales.h"
#include "kit/Mnemonicos.h"
#include "kit/TablaCadenas.h"
#include "printing/frmImprimirGrabar_347.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/ui/CajaNum.h"
#include "support/Esperar.h"
#include "support/Modales.h"
#include "support/MuestrasCursor.h"
#include "support/ShellmainLayout.h"
#include "support/TeclasDelPrograma.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace ulmora;

namespace {

// Googletest builds a new fixture object for each test, and layout, being a member, is constructed
// before SetUp runs and destroyed after TearDown. So whatever layout arranges is already there
// when SetUp makes the directory, and no test sees another's layout object.
class Pantallas : public ::testing::Test
{
protected:
    // mkpath also succeeds when the directory is already there. The two fields belong to a
    // singleton that lives for the whole process, so they are zeroed here rather than trusted to
    // hold their initial values.
    void SetUp() override
    {
        QDir().mkpath(RutaTelematica);
        cImprGrabar::instancia().TipoEnvio = 0;
        cImprGrabar::instancia().IndCol = 0;
    }
    void TearDown() override
    {
        ctrSelFichero_347::FijarExplorador({});
        cImprGrabar::instancia().TipoEnvio = 0;
    }
    ShellmainLayout layout;
};

TEST_F(Pantallas, SubmissionImportRunsByKeysAndStartsClean)
{
    // One declarant, two declared parties and one line of junk: the labels checked below must then
    // read 1, 2 and 4, since the total counts the junk line too. The junk is also what makes the
    // error file's button usable.
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"),
                     {lineas::declarante(), lineas::declarado(1), lineas::declarado(2), QStringLiteral("BASURA")});
    // Left over from an earlier run: none of it may reach this one.
    cImportacion& imp = cImportacion::instancia();
    imp.Convertir = true;
    imp.RecDeclaracion = true;
    imp.CodDecla = 99;

    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    ASSERT_TRUE(EsperarExpuesta(f.get()));
    EXPECT_EQ(f->ctrSelFichero->RutaFichero(), RutaTelematica + QStringLiteral("/347_Telematica.txt"));
    EXPECT_FALSE(f->cmdEditarErrores->isEnabled());
    f->cmdImportar->setFocus();
    // The run happens inside this call: the import is finished when keyClick returns, which is why
    // the labels and the database are read next without any wait.
    QTest::keyClick(f->cmdImportar, Qt::Key_Return);

    auto texto = [&](const char* nombre) { return f->findChild<QLabel*>(QLatin1String(nombre))->text(); };
    EXPECT_EQ(texto("labelDteNoImp"), QStringLiteral("1"));
    EXPECT_EQ(texto("labelOpeNoImp"), QStringLiteral("2"));
    EXPECT_EQ(texto("labelNoTotal"), QStringLiteral("4"));
    // After the run the start button changes its role: it carries string 112 in capitals and is
    // the button left on the screen, because cmdCerrar is hidden.
    EXPECT_EQ(f->cmdImportar->text(), TablaCadenas::instancia().texto(112).toUpper());
    EXPECT_TRUE(f->cmdCerrar->isHidden());
    EXPECT_TRUE(f->cmdEditarErrores->isEnabled());
    EXPECT_FALSE(imp.Convertir);
    // The labels could be right while nothing was stored, so the table is counted as well: two
    // declared parties in the file give two rows.
    EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT COUNT(*) FROM tOperadores"), "2");

    // Esc closes the finished screen, as its one button left does.
    TeclasDelPrograma teclas;
    // From here the screen owns itself. The unique_ptr lets go of it before WA_DeleteOnClose is
    // set, or closing would delete it a second time, and the QPointer turns null if that deletion
    // happens.
    QPointer<frmImpSoporte_347> pantalla = f.get();
    f.release()->setAttribute(Qt::WA_DeleteOnClose);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    // Qt defers the deletion asked for by WA_DeleteOnClose, so the object may still exist at this
    // point. Hidden or gone both count as closed.
    EXPECT_TRUE(pantalla.isNull() || !pantalla->isVisible());
    // Frees the screen if its deferred deletion has not run yet. If it has, the QPointer is null
    // and deleting null does nothing.
    delete pantalla.data();
}

// The wait cursor shows for a whole run, also between the library's
// statements, each of which takes and gives back its own; nothing is left
// held after it.
TEST_F(Pantallas, TheWaitCursorStaysForAWholeImport)
{
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"),
                     {lineas::declarante(), lineas::declarado(1), lineas::declarado(2), QStringLiteral("BASURA")});
    // Created before the run so that its samples cover the whole of it.
    MuestrasCursor muestras;
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    ASSERT_TRUE(EsperarExpuesta(f.get()));
    f->cmdImportar->click();
    EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT COUNT(*) FROM tOperadores"), "2");
    // Guards the next check: zero arrows would also be the result of a sampler that saw nothing,
    // so more than ten wait cursor samples must exist before the absence of arrows means anything.
    EXPECT_GT(muestras.esperas(), 10);
    EXPECT_EQ(muestras.flechas(), 0);
    EXPECT_FALSE(ui::isBusyCursor());
    // Wait cursors nest, and each level taken has to be given back. A level left over would keep
    // the cursor busy after the run, and one given back too many would show the arrow during it.
    EXPECT_EQ(ui::cursorLevelsHeld(), 0);
}

// A run that ends with faulty lines puts Aceptar in the middle of its row; in
// the main window's frame the error file's button keeps its whole caption.
TEST_F(Pantallas, TheErrorFileButtonKeepsItsCaptionInItsFrameAfterARun)
{
    // The junk line is needed: without a faulty line the error file's button would stay disabled
    // and the layout under test would not come up.
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"),
                     {lineas::declarante(), QStringLiteral("BASURA")});
    QMdiArea area;
    area.resize(1000, 700);
    // No smart pointer here: addSubWindow puts the screen in a sub-window that belongs to the
    // area, and the area on the stack destroys them both at the end of the test.
    auto* f = new frmImpSoporte_347;
    QMdiSubWindow* marco = area.addSubWindow(f);
    area.show();
    marco->show();
    // The frame is shrunk to the least size it accepts, which is where a layout that asks for too
    // little room would cut the caption.
    marco->resize(marco->minimumSizeHint());
    ASSERT_TRUE(EsperarExpuesta(&area));
    QTest::mouseClick(f->cmdImportar, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(f->cmdEditarErrores->isEnabled());
    // sizeHint is what the button itself asks for to draw its caption, so a smaller width means
    // that the caption is cut.
    EXPECT_GE(f->cmdEditarErrores->width(), f->cmdEditarErrores->sizeHint().width());
}

// The error file's button shows its whole caption in the main window's
// frame, before and after a run, in both languages, on the import screens
// that share it.
TEST_F(Pantallas, TheErrorFileButtonShowsItsWholeCaptionInBothLanguages)
{
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"),
                     {lineas::declarante(), QStringLiteral("BASURA")});
    // The support screen reads 347_Telematica.txt and the declarants screen reads
    // 347_Declarantes.txt. Both files hold a junk line, so each case ends with an error file.
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Declarantes.txt"), {QStringLiteral("BASURA")});
    // The offset selects the language: a Basque string has the number of the Spanish one plus
    // 10000, so caption 137 is looked up as 10137. The function builds a fresh screen for each
    // case, through the base class that holds the button.
    struct Case { const char* name; int offset; std::function<frmImportacion*()> crear; };
    const Case cases[] = {
        {"support, Spanish", 0, [] { return new frmImpSoporte_347; }},
        {"support, Basque", 10000, [] { return new frmImpSoporte_347; }},
        {"declarants, Spanish", 0, [] { return new frmImpDtes_347; }},
        {"declarants, Basque", 10000, [] { return new frmImpDtes_347; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before crear is called, so that the screen takes its captions in the language of the
        // case.
        OffsetIdioma = c.offset;
        QMdiArea area;
        area.resize(1000, 700);
        frmImportacion* f = c.crear();
        QMdiSubWindow* marco = area.addSubWindow(f);
        area.show();
        marco->show();
        ASSERT_TRUE(EsperarExpuesta(&area));
        QPushButton* b = f->cmdEditarErrores;
        // Run twice per case, because the row of buttons is laid out anew when the run ends. The
        // trace set inside lasts until the lambda returns and tells the two passes apart in a
        // failure.
        const auto entero = [b](const char* cuando) {
            SCOPED_TRACE(cuando);
            // The caption is compared and measured without its Alt letter mark, which takes no
            // width on the screen.
            const QString rotulo = General::SinMnemonico(b->text());
            EXPECT_EQ(rotulo, TablaCadenas::instancia().texto(137 + OffsetIdioma));
            // Clear of the frame by an average letter on each side, as the
            // other buttons' captions are.
            const QFontMetrics m = b->fontMetrics();
            // A width in pixels, which hides the sub-window of the same name in the enclosing
            // loop.
            const int marco = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            // For example, a caption 150 pixels wide with an average letter of 7 and a frame of 2
            // needs 150 + 2 * (7 + 2) = 168 pixels.
            EXPECT_GE(b->width(), m.horizontalAdvance(rotulo) + 2 * (m.averageCharWidth() + marco));
            EXPECT_GE(b->width(), b->sizeHint().width());
        };
        entero("before the run");
        QTest::mouseClick(f->cmdImportar, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(b->isEnabled());
        entero("after the run");
    }
    // Back to Spanish: the offset is global, and the tests that follow look strings up without
    // adding one.
    OffsetIdioma = 0;
}

// Cancelar is answered between blocks of the file, not only between lines:
// inside a long line without an end, and while the lines are counted.
TEST_F(Pantallas, CancelIsAnsweredInsideALongLine)
{
    {
        // The inner scope closes the file, and so flushes it, before the import opens it.
        QFile f(RutaTelematica + QStringLiteral("/347_Telematica.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Eight blocks without a line end, so the reader goes through several blocks before it can
        // complete its first line. A cancel looked at only between lines would come too late.
        f.write(QByteArray(8 * LectorLineas::kBloque, 'X'));
        f.write("\r\n" + lineas::declarante().toLatin1() + "\r\n");
    }
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    ASSERT_TRUE(EsperarExpuesta(f.get()));
    // Queued before the run starts, because the click below does not return until the run is over.
    // The timer fires the first time the running import lets events through. With f as its
    // context, it is dropped if the screen is destroyed first.
    QTimer::singleShot(0, f.get(), [&] {
        QTest::mouseClick(f->cmdCerrar, Qt::LeftButton);
    });
    QTest::mouseClick(f->cmdImportar, Qt::LeftButton);

    EXPECT_FALSE(f->corriendo());
    // The declarant line after the long one is valid and would have been stored if the run had
    // gone on, so a total of 0 and an empty table show that it stopped inside the first line.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("labelNoTotal"))->text(), QStringLiteral("0"));
    EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT COUNT(*) FROM TDeclarante"), "0");
}

// After the failed start both buttons must be back in a state from which the user can put the file
// in place and try again, with no need to reopen the screen.
TEST_F(Pantallas, MissingImportFileShowsItsMessageAndTheScreenStaysUsable)
{
    // A false result is ignored: it means that there was no file to remove, which is the state
    // wanted.
    QFile::remove(RutaTelematica + QStringLiteral("/347_Telematica.txt"));
    Modales modales(Modales::Aceptar);
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    f->cmdImportar->click();
    ASSERT_EQ(modales.mensajes.size(), 1);
    // The message is string 231, a space and the full path, so the user learns where the file was
    // expected.
    EXPECT_EQ(modales.mensajes[0],
              TablaCadenas::instancia().texto(231) + QLatin1Char(' ') + RutaTelematica + QStringLiteral("/347_Telematica.txt"));
    // Compare the finished run of the first test, where this button ends with string 112 in
    // capitals: here it still reads 300, since no run took place.
    EXPECT_EQ(f->cmdImportar->text(), TablaCadenas::instancia().texto(300));
    EXPECT_TRUE(f->cmdImportar->isEnabled());
    EXPECT_EQ(f->cmdCerrar->text(), TablaCadenas::instancia().texto(112));
}

// An error that stops the run (here a working database that is no database;
// in use, one that another program keeps locked) names the line it met.
TEST_F(Pantallas, AnErrorThatStopsTheRunNamesItsLine)
{
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"), {lineas::declarante()});
    QFile danado(RutaMdbMod);
    // Truncating and filling with 'x' leaves a file without the SQLite header. SQLite reads the
    // header at first use and not on opening, so the failure comes up once the import works with
    // the database.
    ASSERT_TRUE(danado.open(QIODevice::WriteOnly | QIODevice::Truncate));
    danado.write(QByteArray(4096, 'x'));
    // The bytes must be on disk before the import opens the same path.
    danado.close();
    Modales modales(Modales::Aceptar);
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    f->cmdImportar->click();
    ASSERT_EQ(modales.mensajes.size(), 1);
    // The file's one line is valid, so the number names the line being handled when the database
    // failed and not a faulty line.
    EXPECT_TRUE(modales.mensajes[0].startsWith(QStringLiteral("Linea 1: "))) << modales.mensajes[0].toStdString();
    EXPECT_TRUE(f->cmdImportar->isEnabled());
}

// The run kind decides what the screen offers for collective files: kind 0 hides the frame, 1
// shows it with the box disabled, and 2 shows it with the box enabled.
TEST_F(Pantallas, FileChoiceByRunKind)
{
    struct Caso
    {
        const char* name;
        int tipo;
        bool marco;
        bool casilla;
    };
    const Caso casos[] = {{"record", 0, false, false}, {"direct", 1, true, false}, {"with certificate", 2, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        cImprGrabar::instancia().TipoEnvio = c.tipo;
        // A value that differs from both 0 and 1, so that a field left alone can be told from one
        // that was reset or ticked.
        cImprGrabar::instancia().IndCol = 7;
        cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/a.txt");
        frmSelFichero_347 f;
        f.show();
        EXPECT_EQ(f.fraIndCol->isVisible(), c.marco);
        if (c.marco) {
            EXPECT_EQ(f.chkColectiva->isEnabled(), c.casilla);
        }
        // Kind 0 leaves the 7 as it was, while kinds 1 and 2 reset it when the screen opens. With
        // kind 2 the field goes from 7 to 0 here and then to 1 by the click below.
        EXPECT_EQ(cImprGrabar::instancia().IndCol, c.tipo == 0 ? 7 : 0);
        if (c.casilla) {
            f.chkColectiva->click();
            EXPECT_EQ(cImprGrabar::instancia().IndCol, 1);
        }
    }
}

// Follows one path through three outcomes: a browse that is cancelled, a browse that is accepted,
// and a second screen closed with Esc, which must not disturb what the first one stored.
TEST_F(Pantallas, FileChoiceAcceptStoresThePathCancelSaysSo)
{
    cSelFichero& sel = cSelFichero::instancia();
    sel.RutaPorDefecto = RutaTelematica + QStringLiteral("/ofrecido.txt");
    {
        frmSelFichero_347 f;
        f.show();
        EXPECT_FALSE(sel.cancelar);
        // Browsing then cancelling the dialog changes nothing.
        ctrSelFichero_347::FijarExplorador([](QWidget*, const QString&) { return std::optional<QString>(); });
        // The empty optional stands for a dialog that the user cancelled, so the control has to go
        // on showing the path it was offered.
        f.ctrSelFichero->cmdExplorar->click();
        EXPECT_EQ(f.ctrSelFichero->RutaFichero(), RutaTelematica + QStringLiteral("/ofrecido.txt"));
        // The path chosen need not exist: this screen picks a file that is still to be written, so
        // the control takes it without checking for it.
        ctrSelFichero_347::FijarExplorador(
            [](QWidget*, const QString&) { return std::optional<QString>(QStringLiteral("/tmp/nuevo-aun-no-existe.txt")); });
        f.ctrSelFichero->cmdExplorar->click();
        QTest::keyClick(f.cmdAceptar, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(sel.RutaFichero, QStringLiteral("/tmp/nuevo-aun-no-existe.txt"));
    // The accepted path also becomes the default, so the next screen offers it instead of the
    // earlier ofrecido.txt.
    EXPECT_EQ(sel.RutaPorDefecto, QStringLiteral("/tmp/nuevo-aun-no-existe.txt"));
    EXPECT_FALSE(sel.cancelar);
    {
        frmSelFichero_347 f;
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
    }
    // Cancelling is told by this flag alone. RutaFichero keeps the last accepted path, so a caller
    // has to look at cancelar before it uses the path.
    EXPECT_TRUE(sel.cancelar);
    EXPECT_EQ(sel.RutaFichero, QStringLiteral("/tmp/nuevo-aun-no-existe.txt"));
}

// The screen is filled from the singletons when it opens: the file and the year are set first and
// read back from its boxes, once per language.
TEST_F(Pantallas, VerificationScreenOpensReadyWithTheRunInHand)
{
    cSelFichero::instancia().RutaFichero = RutaTelematica + QStringLiteral("/347_OP15.txt");
    cImprGrabar::instancia().Ejercicio = 2015;
    for (int offset : {0, 10000}) {
        OffsetIdioma = offset;
        frmImpContraste f;
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Importe de contraste"));
        // String 105 in Spanish and 10105 in Basque. The window title checked above is the same
        // text in both languages.
        EXPECT_EQ(f.cmdPost->text(), TablaCadenas::instancia().texto(105 + offset));
        EXPECT_EQ(f.txtEjercicio->text(), QStringLiteral("2015"));
        EXPECT_EQ(f.txtFichero->text(), RutaTelematica + QStringLiteral("/347_OP15.txt"));
        EXPECT_FALSE(f.txtNifDeclarante->isEnabled());
        EXPECT_TRUE(f.Frame1->isHidden());
        EXPECT_TRUE(f.cmdCerrar->isHidden());
        EXPECT_TRUE(f.cmdCancelar->isVisible());
        // The buddy is what the label's Alt letter gives the focus to. The cast gives both sides
        // the same pointer type for the comparison.
        EXPECT_EQ(f.lblImporte->buddy(), static_cast<QWidget*>(f.cnuImporte));
        // A widget has the keyboard focus only while its window is active, and a test desktop may
        // not activate it, so the focus is asked for only in an active window.
        EXPECT_TRUE(f.cnuImporte->hasFocus() || !f.isActiveWindow());
    }
    OffsetIdioma = 0;
}

} // namespace

#include "support/FakeHttpServer.h"

#include <QSslConfiguration>

namespace {

TEST_F(Pantallas, ClosingTheVerificationScreenAbortsTheRequest)
{
    // The default configuration belongs to the whole process. It is saved here and restored at the
    // end, so that later tests do not go on accepting the test certificate.
    const QSslConfiguration guardada = QSslConfiguration::defaultConfiguration();
    QSslConfiguration confiando = guardada;
    confiando.addCaCertificate(FakeHttpServer::testCertificate());
    // Must come before the request, because a connection that is given no configuration of its own
    // starts from this default. Without the certificate the TLS handshake would fail and there
    // would be no request left to abort.
    QSslConfiguration::setDefaultConfiguration(confiando);
    FakeHttpServer servidor{FakeHttpServer::Tls{}};
    layout.sql("");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(RutaMdbLec).constData(), &db), SQLITE_OK);
        // The screen takes its address from the database, so the row is changed before the screen
        // is built in order to send the request to the local server.
        const std::string sql = "UPDATE tgeneral SET RutaURL = '" + servidor.url(QStringLiteral("/x")).toStdString()
                                + "' WHERE rowid = 1";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The answer has to be held back longer than it takes the queued lambda to click Cancelar. If
    // it came at once, the request would be over before it could be stopped.
    servidor.serve("/servicios/m347/contraste",
                   FakeHttpServer::Response{200, "OK", {}, "<RESULTADO_CONTRASTE/>", 5000});

    Modales modales;
    frmImpContraste f;
    f.show();
    // Once the request is out, and while its answer is held back: the screen
    // shows that it waits, and is closed.
    bool deshabilitado = false;
    // Queued before the click on cmdPost, which does not return until the request has ended. The
    // lambda therefore runs from the event loop that turns while the screen waits.
    QMetaObject::invokeMethod(
        &f,
        [&] {
            EXPECT_TRUE(Esperar([&] { return servidor.requests().size() == 1; }));
            deshabilitado = !f.cmdPost->isEnabled() && f.lblAvi->isVisible();
            f.cmdCancelar->click();
        },
        Qt::QueuedConnection);
    f.cmdPost->click();
    EXPECT_TRUE(deshabilitado);
    EXPECT_FALSE(f.isVisible());
    // The answer was never read: nothing submitted, only a box saying that
    // the request was stopped.
    EXPECT_EQ(modales.mensajes.size(), 1);
    EXPECT_TRUE(f.estado().postVisible);
    // Still the one request from before the close: stopping it must not make the screen try again.
    EXPECT_EQ(servidor.requests().size(), 1);
    QSslConfiguration::setDefaultConfiguration(guardada);
}

} // namespace

#include "exchange/frmEnvTelematico_347.h"
#include "exchange/frmExporDtes_347.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "state/ctrListaDecl_347.h"
#include "support/RecorridoTab.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>

namespace {

// Whether every row of a list shows its icon, NIF and name whole: each cell
// inside the part of the list that no scroll bar covers, its text not cut.
::testing::AssertionResult MuestraCadaColumna(ui::ListView* l)
{
    // The viewport's rectangle leaves out the scroll bars, so a column that runs under the
    // vertical bar counts as cut. A list with no rows passes, since the loop then checks nothing.
    const QRect vista = l->viewport()->rect();
    // Qt's common style keeps this margin free on each side of an item's text, so it has to be
    // taken off the text rectangle before the width is compared.
    const int margen = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    for (int fila = 1; fila <= l->itemCount(); ++fila) {
        QTreeWidgetItem* item = l->item(fila);
        // Columns 1 to 3 hold the icon, NIF and name. Column 0 is left out. Rows count from 1 in
        // item() and from 0 in the model, hence the fila - 1 below.
        for (int c = 1; c <= 3; ++c) {
            // The style works out where icon and text go from this option, so it is filled as an
            // item delegate would fill it when painting.
            QStyleOptionViewItem o;
            o.initFrom(l);
            o.widget = l;
            o.font = l->font();
            o.fontMetrics = l->fontMetrics();
            o.rect = l->visualRect(l->model()->index(fila - 1, c));
            o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            o.decorationPosition = QStyleOptionViewItem::Left;
            o.decorationAlignment = Qt::AlignCenter;
            o.decorationSize = l->iconSize();
            o.text = item->text(c);
            // The style gives room to a text or an icon only if its feature flag is set. Without
            // the flags the rectangles asked for below would not match what is painted.
            if (!o.text.isEmpty())
                o.features |= QStyleOptionViewItem::HasDisplay;
            if (!item->icon(c).isNull()) {
                o.features |= QStyleOptionViewItem::HasDecoration;
                o.icon = item->icon(c);
            }
            // Only the left and right edges are compared, so a row that is scrolled out of sight
            // above or below is still checked and does not fail for that.
            if (o.rect.left() < vista.left() || o.rect.right() > vista.right())
                return ::testing::AssertionFailure() << "row " << fila << " column " << c << " spans " << o.rect.left()
                                                     << " to " << o.rect.right() << " of a view " << vista.width()
                                                     << " wide";
            const QRect icono = l->style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &o, l);
            if (!o.icon.isNull() && !o.rect.contains(icono))
                return ::testing::AssertionFailure() << "row " << fila << " cuts its icon";
            const QRect texto = l->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, l);
            // With a text rectangle of 100 pixels and a margin of 3 there is room for 94. The
            // fractional metrics matter at the edge: a text of 94.4 pixels fails, where a
            // whole-number width could round down and pass.
            if (!o.text.isEmpty() && QFontMetricsF(l->font()).horizontalAdvance(o.text) > texto.width() - 2 * margen)
                return ::testing::AssertionFailure() << "row " << fila << " cuts \"" << qPrintable(o.text) << "\" to "
                                                     << texto.width() - 2 * margen << " pixels";
        }
    }
    return ::testing::AssertionSuccess();
}

// Whether a heading label shows its caption whole.
::testing::AssertionResult MuestraTitulo(const QLabel* l)
{
    // Measured against contentsRect, which leaves out the label's frame and margins, the part in
    // which no text is drawn.
    const qreal texto = QFontMetricsF(l->font()).horizontalAdvance(l->text());
    if (texto > l->contentsRect().width())
        return ::testing::AssertionFailure() << qPrintable(l->objectName()) << " cuts \"" << qPrintable(l->text())
                                             << "\" to " << l->contentsRect().width() << " pixels";
    return ::testing::AssertionSuccess();
}

// Opening the screen settles the run from the menu's choice: the title, the kind of presentation
// and the year. Closing it clears just part of that again.
TEST_F(Pantallas, TelematicScreenByMenu)
{
    // Declarant 7 has a declaration for 2015, which gives the screen both a year to work with and
    // a declarant to choose.
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
    struct Caso
    {
        const char* name;
        int tipo;
        int indCol;
        int titulo;
        bool colectiva;
    };
    const Caso casos[] = {{"without certificate", 1, 0, 281, false}, {"with certificate", 2, 1, 280, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        cImprGrabar& run = cImprGrabar::instancia();
        run.TipoEnvio = c.tipo;
        run.IndCol = c.indCol;
        // Starts as true so that the collective case has to clear it. In the individual case it
        // must stay true.
        run.UnDte = true;
        auto f = std::make_unique<frmEnvTelematico_347>();
        f->show();
        EXPECT_EQ(f->windowTitle(), TablaCadenas::instancia().texto(c.titulo));
        EXPECT_EQ(f->optColectiva->isEnabled(), c.colectiva);
        EXPECT_EQ(f->optColectiva->isChecked(), c.colectiva);
        EXPECT_EQ(run.UnDte, !c.colectiva);
        EXPECT_EQ(run.Ejercicio, 2015);
        // The file on offer is named after the year of the run, 15 for 2015.
        EXPECT_EQ(f->ctrSelFichero->RutaFichero(), RutaTelematica + QStringLiteral("/347_OP15.txt"));
        // There is nothing to send until a declarant is among the chosen ones, so the button waits
        // for the move made by cmdUD.
        EXPECT_FALSE(f->cmdEnviar->isEnabled());
        f->ctrdatos->cmdUD->click();
        EXPECT_TRUE(f->cmdEnviar->isEnabled());
        f->close();
        // Closing keeps the run's year and clears its currency.
        EXPECT_EQ(run.Ejercicio, 2015);
        EXPECT_TRUE(run.Moneda.isEmpty());
    }
}

// Tab walks the telematic screen as it reads, top to bottom and left to
// right: the kind of presentation, the file, the declarant choice, then the
// buttons.
TEST_F(Pantallas, TabWalksTheTelematicScreenTopToBottom)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
    // The expected stops are object names. With no declarant chosen cmdEnviar is disabled, and
    // since a disabled button takes no focus it is missing from the first walk.
    const struct
    {
        const char* name;
        int tipo;
        int indCol;
        bool elegido;
        QStringList recorrido;
    } casos[] = {
        {"individual, nothing chosen", 1, 0, false, {"optIndividual", "ctrSelFichero", "ctrdatos", "cmdCerrar"}},
        {"individual, a declarant chosen", 1, 0, true,
         {"optIndividual", "ctrSelFichero", "ctrdatos", "cmdEnviar", "cmdCerrar"}},
        {"collective, a declarant chosen", 2, 1, true,
         {"optColectiva", "ctrSelFichero", "ctrdatos", "cmdEnviar", "cmdCerrar"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        cImprGrabar::instancia().TipoEnvio = c.tipo;
        cImprGrabar::instancia().IndCol = c.indCol;
        auto f = std::make_unique<frmEnvTelematico_347>();
        // The choice offers its buttons once it shows.
        f->show();
        if (c.elegido)
            f->ctrdatos->cmdUD->click();
        // The walk starts at the option that is checked, because Tab stops at the checked button
        // of a radio group and not at the others.
        QWidget* inicio = c.indCol ? f->optColectiva : f->optIndividual;
        // The two composite controls are passed along because each counts as one stop under its
        // own name, whatever widgets it has inside. Comparing joined strings prints the whole walk
        // in a failure.
        EXPECT_EQ(RecorridoTab(*f, inicio, {f->ctrSelFichero, f->ctrdatos}).join(u' ').toStdString(),
                  c.recorrido.join(u' ').toStdString());
        f->close();
    }
}

// The NIFs of a list's rows, top to bottom.
std::string NifsEnLista(const ui::ListView* lista)
{
    // Rows count from 1 and column 2 holds the NIF. The joined text lets one comparison cover both
    // the members of a list and their order; an empty list gives an empty string.
    QStringList nifs;
    for (int i = 1; i <= lista->itemCount(); ++i)
        nifs << lista->item(i)->text(2);
    return nifs.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Pantallas, ExportWritesTheChosenDeclarantsInTheirOrder)
{
    // Nine declarants, stored out of NIF order.
    const char* const nifs[] = {"10000000Z", "10000001S", "10000002Q", "10000003V", "10000004H",
                                "10000005L", "10000006C", "10000007K", "10000008E"};
    // Stored from the highest NIF to the lowest, and the lowest gets code 12345 while the others
    // get 1 to 8. Neither the order of insertion nor that of the codes, which would put 10000000Z
    // last, can pass for the order by NIF.
    for (int i = 8; i >= 0; --i)
        layout.sql(QByteArray("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (")
                       .append(QByteArray::number(i == 0 ? 12345 : i))
                       .append(", '")
                       .append(nifs[i])
                       .append("', 'D")
                       .append(QByteArray::number(i))
                       .append("');")
                       .constData());
    cImprGrabar::instancia().TipoEnvio = 1; // left by an earlier direct submission
    auto f = std::make_unique<frmExporDtes_347>();
    f->show();
    ASSERT_TRUE(EsperarExpuesta(f.get()));
    ASSERT_EQ(f->lsvOrg->itemCount(), 9);
    EXPECT_FALSE(f->cmdAceptar->isEnabled());
    // The preselected row is what the single move below takes, so the expected order depends on
    // it.
    EXPECT_EQ(f->lsvOrg->selectedItem(), f->lsvOrg->item(9)); // the highest NIF

    // The highest in first, then all the rest: they follow it in the order shown.
    QTest::mouseClick(f->cmdUD, Qt::LeftButton);
    QTest::mouseClick(f->cmdVD, Qt::LeftButton);
    EXPECT_EQ(f->lsvOrg->itemCount(), 0);
    EXPECT_FALSE(f->cmdUD->isEnabled());
    // The ninth NIF moves first and the other eight are added after it, which gives 8, 0, 1 and so
    // on to 7. A destination that sorted its rows would show 0 to 8 instead.
    const std::string elegidos = QStringList{nifs[8], nifs[0], nifs[1], nifs[2], nifs[3], nifs[4], nifs[5], nifs[6], nifs[7]}
                                     .join(QLatin1Char(' '))
                                     .toStdString();
    EXPECT_EQ(NifsEnLista(f->lsvDes), elegidos);

    // All back and all in again, each keeping the order of the list it leaves.
    QTest::mouseClick(f->cmdVI, Qt::LeftButton);
    // Moving back does not sort either: the source now shows the order of the list that was left,
    // with 10000008E still at the top.
    EXPECT_EQ(NifsEnLista(f->lsvOrg), elegidos);
    QTest::mouseClick(f->cmdVD, Qt::LeftButton);
    EXPECT_EQ(NifsEnLista(f->lsvDes), elegidos);
    EXPECT_TRUE(f->cmdAceptar->isEnabled());

    const QString ruta = RutaTelematica + QStringLiteral("/347_Declarantes.txt");
    // An older file is removed so that what is read below can only come from this export.
    QFile::remove(ruta);
    Modales modales(Modales::Aceptar);
    QTest::mouseClick(f->cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(cImprGrabar::instancia().TipoEnvio, 0);
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    // Nine lines that each end in a newline split into ten parts, the last of them empty. Ten
    // therefore shows both that nine declarants were written and that the last line is closed.
    QList<QByteArray> escritas = fichero.readAll().split('\n');
    ASSERT_EQ(escritas.size(), 10);
    EXPECT_TRUE(escritas.takeLast().isEmpty());
    QStringList escritos;
    // Each line begins with the NIF, nine characters long, so its first nine bytes are enough to
    // check that the file keeps the order of the chosen list.
    for (const QByteArray& linea : escritas)
        escritos << QString::fromLatin1(linea.left(9));
    EXPECT_EQ(escritos.join(QLatin1Char(' ')).toStdString(), elegidos);
}

// On every list of declarants to choose from, Enter on the highlighted
// declarant moves it to the chosen ones, and on the chosen list moves it
// back, as the arrow buttons do.
TEST_F(Pantallas, EnterMovesTheHighlightedDeclarantOnEveryChoiceList)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA'), "
               "(8, '12345678Z', 'OTRA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E'), (8, 2015, 'E');");
    using Listas = std::pair<ui::ListView*, ui::ListView*>;
    // Finds the selection control by its type, since the screens that hold one are different
    // classes. A screen without it gives a pair of null lists, which the ASSERT_NE below reports.
    const auto deControl = [](QWidget* f) {
        auto* c = f->findChild<ctrListaDecl_347*>();
        return c ? Listas{c->lsvOrg, c->lsvDes} : Listas{};
    };
    const struct
    {
        const char* name;
        int tipoEnvio;
        std::function<QWidget*()> crear;
        std::function<Listas(QWidget*)> listas;
    } casos[] = {
        {"print and record", 0, [] { return new frmImprimirGrabar_347; }, deControl},
        {"telematic submission", 1, [] { return new frmEnvTelematico_347; }, deControl},
        {"parties and leases import", 0, [] { return new frmImpOpeArr_347; }, deControl},
        {"declarants export", 0, [] { return new frmExporDtes_347; },
         [](QWidget* f) {
             // The export screen has the two lists as members of its own and no selection control,
             // so they are taken from it directly.
             auto* e = static_cast<frmExporDtes_347*>(f);
             return Listas{e->lsvOrg, e->lsvDes};
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // Set for each case before the screen is built, as the telematic screen opens according to
        // this kind.
        cImprGrabar::instancia().TipoEnvio = c.tipoEnvio;
        cImprGrabar::instancia().IndCol = 0;
        std::unique_ptr<QWidget> f(c.crear());
        f->show();
        f->activateWindow();
        // Keys sent to a window reach its focus widget only once the window is active, so the test
        // waits for that first.
        ASSERT_TRUE(EsperarActiva(f.get()));
        const auto [origen, elegidos] = c.listas(f.get());
        ASSERT_NE(origen, nullptr);
        ASSERT_EQ(origen->itemCount(), 2);
        ASSERT_EQ(elegidos->itemCount(), 0);

        // The keys go where the user's would: to the list that has the focus.
        origen->setFocus();
        // Home puts the highlight on the first row, whichever row the screen had chosen on
        // opening.
        QTest::keyClick(f->windowHandle(), Qt::Key_Home);
        // Read before Enter, because the move takes the row out of this list.
        const QString primero = origen->item(1)->text(2);
        QTest::keyClick(f->windowHandle(), Qt::Key_Return);
        ASSERT_EQ(elegidos->itemCount(), 1);
        EXPECT_EQ(elegidos->item(1)->text(2), primero);
        EXPECT_EQ(origen->itemCount(), 1);

        // The way back uses the same key: which way Enter moves a declarant depends on the list
        // that has the focus.
        elegidos->setFocus();
        QTest::keyClick(f->windowHandle(), Qt::Key_Home);
        QTest::keyClick(f->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(elegidos->itemCount(), 0);
        EXPECT_EQ(origen->itemCount(), 2);
        f.reset();
    }
}

// The move buttons show arrows; they are announced by what they do, as the
// selection control's are.
TEST_F(Pantallas, ExportMoveButtonsAreNamedByWhatTheyDo)
{
    layout.sql("");
    struct Caso
    {
        const char* name;
        std::int32_t idioma;
        const char* nombres[4];
    };
    // The names follow the order of the button arrays below: add the selected one, add all, remove
    // the selected one, remove all. An entry out of place would compare the wrong button.
    const Caso casos[] = {
        {"Spanish", 0, {"Añadir el seleccionado", "Añadir todos", "Quitar el seleccionado", "Quitar todos"}},
        {"Basque", 10000, {"Hautatua gehitu", "Denak gehitu", "Hautatua kendu", "Denak kendu"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.idioma;
        frmExporDtes_347 f;
        // The control is built on its own to serve as the model. The export screen has buttons of
        // its own, and both sets must be announced with the same words.
        ctrListaDecl_347 control;
        control.Inicializar();
        const QPushButton* botones[] = {f.cmdUD, f.cmdVD, f.cmdUI, f.cmdVI};
        const QPushButton* suyos[] = {control.cmdUD, control.cmdVD, control.cmdUI, control.cmdVI};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(botones[i]->accessibleName(), QString::fromUtf8(c.nombres[i]));
            EXPECT_EQ(botones[i]->accessibleName(), suyos[i]->accessibleName());
            // Here the tip is the bare name, as the screen is not shown and no TeclasDelPrograma
            // exists. The Alt letter test expects the key in brackets after it.
            EXPECT_EQ(botones[i]->toolTip(), botones[i]->accessibleName());
        }
    }
    OffsetIdioma = 0;
}

// The Alt letters a screen answers, one per control: captions' marks and the
// keys of buttons whose caption has no letter to mark.
std::vector<QChar> LetrasDe(const QWidget* pantalla)
{
    // Repeated letters are kept on purpose: the callers sort the result and look for two equal
    // neighbours, which are two controls answering the same key.
    std::vector<QChar> letras;
    for (const QAbstractButton* b : pantalla->findChildren<QAbstractButton*>()) {
        // isVisibleTo asks whether the button would show when the screen does, so one hidden on
        // purpose is skipped, as its letter cannot clash with anything.
        if (!b->isVisibleTo(pantalla))
            continue;
        // A mark in the caption comes first, and a button's own shortcut counts only when there is
        // no mark. Qt's codes for letter keys are the capitals, so Key_A becomes 'a' to match the
        // letters taken from captions.
        if (const QChar l = General::Mnemonico(b->text()); !l.isNull())
            letras.push_back(l);
        else if (!b->shortcut().isEmpty())
            letras.push_back(QChar(b->shortcut()[0].key()).toLower());
    }
    // The mark of a label does something only if the label has a buddy to pass the focus to, so
    // labels without one take no letter.
    for (const QLabel* l : pantalla->findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(pantalla) && !General::Mnemonico(l->text()).isNull())
            letras.push_back(General::Mnemonico(l->text()));
    return letras;
}

// The arrow buttons and the file button show no letter to mark: each answers
// an Alt letter of its name all the same, told in its tip, one no other
// control of the screen takes, in both languages.
TEST_F(Pantallas, ExportArrowsAndTheFileButtonAnswerAnAltLetter)
{
    // Two declarants, so that after one has been moved both lists hold a row and all four arrow
    // buttons have something to act on.
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (1, '10000000Z', 'UNO');"
               "INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (2, '10000001S', 'DOS');");
    // In place before the screens are shown, so that their buttons can be given letters.
    TeclasDelPrograma teclas;
    for (const std::int32_t idioma : {0, 10000}) {
        SCOPED_TRACE(idioma);
        OffsetIdioma = idioma;
        auto f = std::make_unique<frmExporDtes_347>();
        f->show();
        ASSERT_TRUE(EsperarActiva(f.get()));
        QPushButton* const flechas[] = {f->cmdUD, f->cmdVD, f->cmdUI, f->cmdVI};
        // The letters are given some time after the screen shows, so the test waits for them. At
        // this point only the two buttons that add can work, the chosen list being empty.
        ASSERT_TRUE(Esperar([&] { return !f->cmdUD->shortcut().isEmpty() && !f->cmdVD->shortcut().isEmpty(); }));
        // The moves back answer once they are enabled; letters stay put.
        QTest::mouseClick(f->cmdUD, Qt::LeftButton);
        ASSERT_TRUE(EsperarPendientes());
        for (QPushButton* b : flechas) {
            SCOPED_TRACE(b->objectName().toStdString());
            ASSERT_FALSE(b->shortcut().isEmpty());
            EXPECT_EQ(b->shortcut()[0].keyboardModifiers(), Qt::AltModifier);
            // The letter comes from the announced name, so that a user who hears the name can
            // remember the key.
            EXPECT_TRUE(b->accessibleName().contains(QChar(b->shortcut()[0].key()), Qt::CaseInsensitive));
            EXPECT_EQ(b->toolTip(), b->accessibleName() + " (" + b->shortcut().toString(QKeySequence::NativeText) + ")");
        }
        std::vector<QChar> letras = LetrasDe(f.get());
        std::sort(letras.begin(), letras.end());
        // After sorting, equal letters are next to each other, so finding no adjacent pair means
        // that no two controls share one. The message prints the letters.
        EXPECT_EQ(std::adjacent_find(letras.begin(), letras.end()), letras.end()) << QString(letras.data(), qsizetype(letras.size())).toStdString();

        // Pressed by its letter, "all in" moves the rest.
        f->lsvOrg->setFocus();
        // Sent to the list and not to the button, to show that the letter works while the focus is
        // elsewhere on the screen.
        QTest::keyClick(f->lsvOrg, Qt::Key(f->cmdVD->shortcut()[0].key()), Qt::AltModifier);
        // One declarant was moved by the click above, so the key takes the one that is left and
        // the chosen list ends with two.
        EXPECT_TRUE(Esperar([&] { return f->lsvOrg->itemCount() == 0 && f->lsvDes->itemCount() == 2; }));

        // A second screen is needed for the file button, and its letters are checked for repeats
        // among its own controls.
        frmSelFichero_347 eleccion;
        eleccion.show();
        ASSERT_TRUE(EsperarExpuesta(&eleccion));
        QPushButton* explorar = eleccion.ctrSelFichero->cmdExplorar;
        ASSERT_TRUE(Esperar([&] { return !explorar->shortcut().isEmpty(); }));
        EXPECT_TRUE(explorar->toolTip().endsWith("(" + explorar->shortcut().toString(QKeySequence::NativeText) + ")"));
        letras = LetrasDe(&eleccion);
        std::sort(letras.begin(), letras.end());
        EXPECT_EQ(std::adjacent_find(letras.begin(), letras.end()), letras.end()) << QString(letras.data(), qsizetype(letras.size())).toStdString();
    }
    OffsetIdioma = 0;
}

TEST_F(Pantallas, ExportListsWidenForTheirScrollBarAndShowEveryColumnWhole)
{
    // Long names in wide letters and NIFs of nine characters.
    const char* const nombres[] = {"ASOCIACION CULTURAL Y DEPORTIVA MMMMMMMM", "CONSTRUCCIONES Y REFORMAS DEL NORTE SL",
                                   "ZUBIZARRETA GOIKOETXEA MARIA ASUNCION"};
    struct Caso
    {
        const char* name;
        std::int32_t idioma;
        int declarantes;
    };
    // The layout changes at FilasListaAncha rows, so each language is tried on both sides of that
    // limit: one row fewer gives the narrow list without a scroll bar, and the exact number gives
    // the wide one.
    const Caso casos[] = {
        {"Spanish, one row short of the scroll bar", 0, FilasListaAncha - 1},
        {"Spanish, rows enough for the scroll bar", 0, FilasListaAncha},
        {"Basque, one row short of the scroll bar", 10000, FilasListaAncha - 1},
        {"Basque, rows enough for the scroll bar", 10000, FilasListaAncha},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the rows of the case before have to go or the counts
        // would add up.
        layout.sql("DELETE FROM TDeclarante;");
        for (int i = 0; i < c.declarantes; ++i) {
            // A 'B' and eight digits make nine characters: B10000000 for i = 0, B10000777 for 1,
            // B10001554 for 2. The names repeat every three rows.
            const QByteArray fila = "INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('B"
                                    + QByteArray::number(10000000 + i * 777) + "', '" + nombres[i % 3] + "');";
            layout.sql(fila.constData());
        }
        OffsetIdioma = c.idioma;
        auto f = std::make_unique<frmExporDtes_347>();
        f->show();
        ASSERT_TRUE(EsperarExpuesta(f.get()));
        ASSERT_EQ(f->lsvOrg->itemCount(), c.declarantes);

        // Which layout each list has, and that every value and caption shows whole in it.
        auto comprobar = [&f](ui::ListView* lista, const std::vector<QLabel*>& titulos) {
            // Widths and scroll bars settle through posted events, which have to be handled before
            // they are measured.
            QCoreApplication::processEvents();
            const bool ancha = lista->itemCount() >= FilasListaAncha;
            const DisenoListaDtes& d = ancha ? f->DisenoAncho() : f->DisenoEstrecho();
            EXPECT_EQ(lista->width(), ui::twipsToPixels(d.lista)) << qPrintable(lista->objectName());
            // The bar must show in the wide layout and not in the narrow one. Columns too wide for
            // the list would bring up the horizontal bar, which must never appear.
            EXPECT_EQ(lista->verticalScrollBar()->isVisible(), ancha) << qPrintable(lista->objectName());
            EXPECT_FALSE(lista->horizontalScrollBar()->isVisible()) << qPrintable(lista->objectName());
            EXPECT_TRUE(MuestraCadaColumna(lista)) << qPrintable(lista->objectName());
            for (QLabel* t : titulos)
                EXPECT_TRUE(MuestraTitulo(t));
        };
        comprobar(f->lsvOrg, {f->lblDteOrg, f->lblNumOrg, f->lblNomOrg});
        comprobar(f->lsvDes, {f->lblDteDes, f->lblNumDes, f->lblNomDes});

        // One row clicked and moved across crosses the threshold the other way.
        QTreeWidgetItem* primera = f->lsvOrg->item(1);
        // visualItemRect is relative to the viewport, so the row has to be scrolled into view
        // first or the click would land outside it.
        f->lsvOrg->scrollToItem(primera);
        const QRect sitio = f->lsvOrg->visualItemRect(primera);
        QTest::mouseClick(f->lsvOrg->viewport(), Qt::LeftButton, {}, sitio.center());
        ASSERT_EQ(f->lsvOrg->currentItem(), primera);
        // Kept before the move, since the row then leaves the source and the same NIF must appear
        // in the destination.
        const QString nif = primera->text(2);
        QTest::mouseClick(f->cmdUD, Qt::LeftButton);
        ASSERT_EQ(f->lsvDes->itemCount(), 1);
        EXPECT_EQ(f->lsvDes->item(1)->text(2), nif);
        // With exactly FilasListaAncha rows at the start, the source is now one short and must
        // have gone back to the narrow layout.
        comprobar(f->lsvOrg, {f->lblDteOrg, f->lblNumOrg, f->lblNomOrg});
        comprobar(f->lsvDes, {f->lblDteDes, f->lblNumDes, f->lblNomDes});

        // All of them in the destination list.
        QTest::mouseClick(f->cmdVD, Qt::LeftButton);
        // The two lists have changed roles: the destination holds the full number and the source
        // none, so the limit is now tried on the destination.
        ASSERT_EQ(f->lsvDes->itemCount(), c.declarantes);
        comprobar(f->lsvOrg, {f->lblDteOrg, f->lblNumOrg, f->lblNomOrg});
        comprobar(f->lsvDes, {f->lblDteDes, f->lblNumDes, f->lblNomDes});
        f->close();
        f.reset();
        // Events left by the closed screen are handled before the next case empties the table and
        // changes the language.
        QCoreApplication::processEvents();
    }
    OffsetIdioma = 0;
}

} // namespace

#include "exchange/FicheroErroresImportacion.h"

#include "platform/system/OpenWithProgram.h"

#include "support/LanzadorFalso.h"

#include <QFileDialog>

#include <optional>

namespace {

// "Editar archivo de errores" on a desktop with no program for the file says
// so and where the file is, in the program's language; with a program it
// opens the file and says nothing. The desktop's launcher may start and then
// find no program (xdg-open ends with 3): that is heard too.
TEST_F(Pantallas, AnErrorFileNoProgramOpensIsToldWithWhereItIs)
{
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"),
                     {lineas::declarante(), QStringLiteral("BASURA")});
    // Two ways to stand in for the desktop: Gancho answers inside the program through a hook, and
    // Lanzador has a launcher started that ends with a code, so its result comes later.
    enum class Via { Gancho, Lanzador };
    struct Caso
    {
        const char* name;
        int offset;
        Via via;
        bool hayPrograma;
    };
    const Caso casos[] = {
        {"no program", 0, Via::Gancho, false},
        {"a program, Basque", 10000, Via::Gancho, true},
        {"the launcher ends with 3", 0, Via::Lanzador, false},
        {"the launcher ends with 3, Basque", 10000, Via::Lanzador, false},
        {"the launcher ends well", 0, Via::Lanzador, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        QStringList abiertos;
        // Optional, so that the launcher exists just in the cases that use it. It is destroyed at
        // the end of its case, before the next one sets up its own way of opening.
        std::optional<LanzadorFalso> lanzador;
        sys::OpenHook previo;
        if (c.via == Via::Gancho) {
            // The hook notes the file and returns whether a program took it. It holds references
            // to locals of this pass of the loop, so it must be replaced by the previous hook
            // before the pass ends.
            previo = sys::setOpenHook([&](const QUrl& u) {
                abiertos << u.toLocalFile();
                return c.hayPrograma;
            });
        } else {
            lanzador.emplace(c.hayPrograma ? 0 : 3);
            ASSERT_TRUE(lanzador->listo());
        }
        Modales modales(Modales::Aceptar);
        auto f = std::make_unique<frmImpSoporte_347>();
        f->show();
        // The import has to run first: it meets the junk line, writes the error file and enables
        // the button.
        f->cmdImportar->click();
        ASSERT_TRUE(f->cmdEditarErrores->isEnabled());
        QTest::mouseClick(f->cmdEditarErrores, Qt::LeftButton);
        if (lanzador) {
            // The launcher ends on its own time, so its end is waited for and not assumed when the
            // click returns. With exit code 0 the test then waits until the program has heard it,
            // as checking at once that no box came up would prove nothing.
            ASSERT_TRUE(Esperar([&] { return lanzador->terminados() == 1; }));
            // What the launcher ended with is heard once it has ended.
            if (c.hayPrograma)
                ASSERT_TRUE(Esperar([&] { return lanzador->oido(); }));
            else
                ASSERT_TRUE(Esperar([&] { return !modales.mensajes.isEmpty(); }));
            abiertos = lanzador->abiertos();
        } else {
            sys::setOpenHook(previo);
        }
        // The list must hold exactly one entry, so a file opened twice fails as well as a wrong
        // path.
        EXPECT_EQ(abiertos, QStringList{FicheroErroresImportacion::Ruta()});
        if (c.hayPrograma) {
            EXPECT_TRUE(modales.mensajes.isEmpty()) << modales.mensajes.join(u'|').toStdString();
        } else {
            ASSERT_EQ(modales.mensajes.size(), 1);
            // String 644, or 10644 in Basque, with its %1 replaced by the path of the error file.
            EXPECT_EQ(modales.mensajes.at(0), TablaCadenas::instancia().texto(644 + c.offset).replace(
                                                  QStringLiteral("%1"), FicheroErroresImportacion::Ruta()));
        }
    }
    OffsetIdioma = 0;
}

// Importar on the parties and leases import screen with no file at the path
// says so; its other button then reads "Cancelar", and closes the screen.
TEST_F(Pantallas, PartiesImportWithNoFileLeavesCancelarWhichCloses)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
    // Path of the file for 2015, the year of the declaration inserted above.
    QFile::remove(RutaTelematica + QStringLiteral("/347_OP15.txt"));
    Modales modales(Modales::Aceptar);
    auto f = std::make_unique<frmImpOpeArr_347>();
    f->show();
    // A declarant has to be chosen before Importar is enabled.
    f->ctrdatos->cmdUD->click();
    ASSERT_TRUE(f->cmdImportar->isEnabled());
    QTest::mouseClick(f->cmdImportar, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(modales.ventanas.size(), 1);
    // The caption is compared without its Alt letter mark, which the string table's text does not
    // carry.
    EXPECT_EQ(General::SinMnemonico(f->cmdCerrar->text()), TablaCadenas::instancia().texto(111));
    EXPECT_EQ(f->cmdImportar->text(), TablaCadenas::instancia().texto(300));
    QTest::mouseClick(f->cmdCerrar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

// What the file dialog of each screen's file control is: a save dialog where
// the screen writes the file, an open dialog where it reads it.
TEST_F(Pantallas, ScreensThatWriteTheFileChooseItInASaveDialog)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
    cImprGrabar::instancia().TipoEnvio = 1;
    const struct
    {
        const char* name;
        std::function<QWidget*()> crear;
        bool guardar;
    } casos[] = {
        {"file choice", [] { return new frmSelFichero_347; }, true},
        {"telematic submission", [] { return new frmEnvTelematico_347; }, true},
        {"submission import", [] { return new frmImpSoporte_347; }, false},
        {"declarants import", [] { return new frmImpDtes_347; }, false},
        {"parties and leases import", [] { return new frmImpOpeArr_347; }, false},
    };
    for (const int offset : {0, 10000}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.name) + (offset ? ", Basque" : ", Spanish"));
            OffsetIdioma = offset;
            std::unique_ptr<QWidget> f(c.crear());
            f->show();
            // Looked up by type, because the screens share no class that would give the control by
            // name.
            auto* control = f->findChild<ctrSelFichero_347*>();
            ASSERT_NE(control, nullptr);
            // Starts as AcceptOpen, which is also the value expected of the reading screens, so it
            // proves nothing until the check below that no dialog is pending shows that the
            // callback ran.
            QFileDialog::AcceptMode modo = QFileDialog::AcceptOpen;
            QString titulo;
            QString boton;
            Modales modales;
            // Registered before Space is pressed, because the dialog keeps that call from
            // returning. The callback reads the dialog and then closes it with Esc, which lets the
            // test go on.
            modales.AlMostrarse<QFileDialog>([&](QFileDialog& d) {
                modo = d.acceptMode();
                titulo = d.windowTitle();
                boton = d.labelText(QFileDialog::Accept);
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            QTest::keyClick(control->cmdExplorar, Qt::Key_Space);
            EXPECT_EQ(modales.pendientes(), 0u);
            EXPECT_EQ(modo, c.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // Title and button text are compared just for the screens that write. For those that
            // read, the kind of dialog is enough.
            if (c.guardar) {
                EXPECT_EQ(titulo, TablaCadenas::instancia().texto(642 + offset));
                EXPECT_EQ(boton, TablaCadenas::instancia().texto(193 + offset).trimmed());
            }
            f.reset();
        }
    }
    OffsetIdioma = 0;
}

// A screen reader hears which file the control holds wherever the keyboard
// is on it (the control's stop, its button, its path): the path is their
// description, beside the names that say what they are, and it follows the
// file the user picks.
TEST_F(Pantallas, TheFileControlTellsAScreenReaderItsFile)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
    // The year is set by hand because the names with OP15 depend on it.
    cImprGrabar::instancia().TipoEnvio = 1;
    cImprGrabar::instancia().Ejercicio = 2015;
    const struct
    {
        const char* name;
        std::function<QWidget*()> crear;
        const char* fichero; // the file on offer
    } casos[] = {
        {"file choice", [] { return new frmSelFichero_347; }, "347_Elegido.txt"},
        {"telematic submission", [] { return new frmEnvTelematico_347; }, "347_OP15.txt"},
        {"submission import", [] { return new frmImpSoporte_347; }, "347_Telematica.txt"},
        {"declarants import", [] { return new frmImpDtes_347; }, "347_Declarantes.txt"},
        {"parties and leases import", [] { return new frmImpOpeArr_347; }, "347_OP15.txt"},
    };
    // A folder with a space and a name with an accent, to show that the path is passed on to the
    // screen reader unchanged. The file does not exist and need not.
    const QString otro = RutaTelematica + QStringLiteral("/otra carpeta/elegido ñ.txt");
    for (const int offset : {0, 10000}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.name) + (offset ? ", Basque" : ", Spanish"));
            OffsetIdioma = offset;
            cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_Elegido.txt");
            std::unique_ptr<QWidget> f(c.crear());
            f->show();
            auto* control = f->findChild<ctrSelFichero_347*>();
            ASSERT_NE(control, nullptr);
            // Joins what the control, its button and its path label answer, in that order, into
            // one text such as a|b|c. A widget without an accessible interface gives "(none)", so
            // it fails the comparison instead of crashing the test.
            const auto oido = [control](QAccessible::Text que) {
                QStringList partes;
                for (QObject* o : {static_cast<QObject*>(control), static_cast<QObject*>(control->cmdExplorar),
                                   static_cast<QObject*>(control->lblRuta)}) {
                    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
                    partes << (i ? i->text(que) : QStringLiteral("(none)"));
                }
                return partes.join(QLatin1Char('|')).toStdString();
            };
            const QString ofrecido = RutaTelematica + QLatin1Char('/') + QLatin1String(c.fichero);
            const QString fichero = TablaCadenas::instancia().texto(186 + offset);
            // Three copies of the path, one for each place the keyboard can be.
            EXPECT_EQ(oido(QAccessible::Description), QStringList(3, ofrecido).join(QLatin1Char('|')).toStdString());
            // The control and the button are named by string 186 followed by " ...", and the path
            // label by the string alone.
            EXPECT_EQ(oido(QAccessible::Name),
                      (QStringList(2, fichero + QStringLiteral(" ...")) << fichero).join(QLatin1Char('|')).toStdString());

            ctrSelFichero_347::FijarExplorador([&otro](QWidget*, const QString&) { return std::optional<QString>(otro); });
            QTest::keyClick(control->cmdExplorar, Qt::Key_Space);
            EXPECT_EQ(control->RutaFichero(), otro);
            // The description has to be renewed after the browse. One set just when the screen was
            // built would still tell the file first offered.
            EXPECT_EQ(oido(QAccessible::Description), QStringList(3, otro).join(QLatin1Char('|')).toStdString());
            // A cancelled dialog leaves the file, and what is heard.
            ctrSelFichero_347::FijarExplorador([](QWidget*, const QString&) { return std::optional<QString>(); });
            QTest::keyClick(control->cmdExplorar, Qt::Key_Space);
            EXPECT_EQ(oido(QAccessible::Description), QStringList(3, otro).join(QLatin1Char('|')).toStdString());
            f.reset();
        }
    }
    OffsetIdioma = 0;
}

// The save dialog, by keys: the file kinds with every file chosen first; a
// file that is there is replaced only once the user says so (Cancelar keeps
// the dialog open for another name); a name of a file still to be made is
// taken as typed; Esc leaves the path as it was.
TEST_F(Pantallas, TheSaveDialogAsksBeforeAFileThatIsThereIsReplaced)
{
    const QString notas = RutaTelematica + QStringLiteral("/mis_notas.txt");
    {
        QFile f(notas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Known content, compared at the end of the test: choosing the file, even after agreeing
        // to replace it, must not write to it.
        f.write("NOTAS\r\n");
    }
    for (const int offset : {0, 10000}) {
        SCOPED_TRACE(offset ? "Basque" : "Spanish");
        OffsetIdioma = offset;
        const auto cadena = [offset](int id) { return TablaCadenas::instancia().texto(id + offset).trimmed(); };
        cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_OP15.txt");
        frmSelFichero_347 f;
        f.show();

        // A browse in which the dialog gets `nombre` typed and Enter, as
        // often as `intentos`; what the dialog shows is kept.
        QStringList filtros;
        bool abiertaTrasNo = false;
        const auto elegir = [&](const QString& nombre, int intentos) {
            Modales modales;
            modales.AlMostrarse<QFileDialog>([&](QFileDialog& d) {
                // The filters offered, with the selected one added at the end. That is why the
                // check below expects three entries, the first and the last of them equal.
                filtros = d.nameFilters() << d.selectedNameFilter();
                // The keys go where the user's would: the name box, which has
                // the keyboard as the dialog comes up.
                d.activateWindow();
                ASSERT_TRUE(EsperarActiva(&d));
                // The name box is found by the object name it has in Qt's own file dialog. The
                // desktop's native dialog would offer no such child.
                auto* nombreFichero = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(nombreFichero, nullptr);
                ASSERT_TRUE(nombreFichero->hasFocus());
                // Selects the name on offer, so that what is typed replaces it and is not added to
                // it.
                QTest::keyClick(nombreFichero, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(nombreFichero, nombre);
                // With two attempts, the first Enter brings the question that is answered no and
                // the second the one answered yes. Whether the dialog is still open is noted
                // between them.
                for (int i = 0; i < intentos; ++i) {
                    QTest::keyClick(nombreFichero, Qt::Key_Return);

                    if (i == 0 && intentos > 1)
                        abiertaTrasNo = d.isVisible();
                }
                // Closes a dialog that did not take the name, since otherwise the browse would not
                // return and the test would hang instead of failing.
                if (d.isVisible())
                    d.reject();
            });
            QString primera;
            QString segunda;
            if (intentos > 1) {
                // The answers are used in the order they are registered: no to the first question,
                // yes to the second.
                modales.ResponderMensaje(false, &primera);
                modales.ResponderMensaje(true, &segunda);
            }
            QTest::keyClick(f.ctrSelFichero->cmdExplorar, Qt::Key_Space);
            // Nothing pending means that the dialog came up and that each prepared answer was
            // used, so a question left out is noticed as well as one too many.
            EXPECT_EQ(modales.pendientes(), 0u);
            EXPECT_EQ(modales.mensajes.size(), intentos > 1 ? 2 : 0) << modales.mensajes.join(u'|').toStdString();
            return primera;
        };

        // A file of the user's: asked about, kept on Cancelar, chosen on Aceptar.
        const QString pregunta = elegir(QStringLiteral("mis_notas.txt"), 2);
        EXPECT_EQ(pregunta.toStdString(),
                  TablaCadenas::instancia().texto(643 + offset).replace(QStringLiteral("%1"), notas).toStdString());
        EXPECT_TRUE(abiertaTrasNo) << "Cancelar leaves the dialog open";
        EXPECT_EQ(f.ctrSelFichero->RutaFichero().toStdString(), notas.toStdString());
        EXPECT_EQ(filtros, QStringList({cadena(590) + QStringLiteral(" (*)"), cadena(591) + QStringLiteral(" (*.dat *.txt)"),
                                        cadena(590) + QStringLiteral(" (*)")}));

        // A file still to be made: no question.
        elegir(QStringLiteral("nuevo_347.txt"), 1);
        EXPECT_EQ(f.ctrSelFichero->RutaFichero().toStdString(), (RutaTelematica + QStringLiteral("/nuevo_347.txt")).toStdString());
        // The screen just hands over a path: the new file must not be created by choosing it.
        EXPECT_FALSE(QFile::exists(RutaTelematica + QStringLiteral("/nuevo_347.txt")));

        // Esc: nothing changes.
        {
            Modales modales;
            modales.AlMostrarse<QFileDialog>([](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
            QTest::keyClick(f.ctrSelFichero->cmdExplorar, Qt::Key_Space);
        }
        // The path is the one taken by the browse before, not the one the screen opened with.
        EXPECT_EQ(f.ctrSelFichero->RutaFichero().toStdString(), (RutaTelematica + QStringLiteral("/nuevo_347.txt")).toStdString());
        f.reject();
    }
    // Read after both languages, so after the file has been chosen and its replacement accepted
    // twice.
    QFile notasLeidas(notas);
    ASSERT_TRUE(notasLeidas.open(QIODevice::ReadOnly));
    EXPECT_EQ(notasLeidas.readAll(), QByteArray("NOTAS\r\n"));
    OffsetIdioma = 0;
}

} // namespace
