/*
 * Opens the program's modal windows and its progress window and checks what they show, how they
 * answer, and what they leave behind in globals, in the wait cursor and on disk. A modal call
 * returns when its window closes, so a test first hands Modales a function that runs while the
 * window is open, reads it and closes it; the checks mostly follow the call. The progress window
 * is shown by the test itself, and calls to AvanzarProgreso then move it on, close it or report a
 * cancel. Globals for the answer, the warning, the total and the step are reset before each
 * fixture test.
 */
#include "kit/EstadoProgreso.h"
#include "kit/Globales.h"
#include "kit/frmBarraDeProgreso_347.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/RegistroErrores.h"
#include "kit/TablaCadenas.h"
#include "kit/frmGestErrores_347.h"
#include "kit/frmListaErrores_347.h"
#include "kit/frmMsgBox_347.h"
#include "kit/VentanaModal.h"
#include "kit/CursorOcupado.h"
#include "kit/cGeneral.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "support/Esperar.h"
#include "support/Modales.h"
#include "support/MuestrasCursor.h"
#include "support/ShellkitApp.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QEnterEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace ulmora;

namespace {

class Ventanas : public ::testing::Test
{
protected:
    // These globals are shared by the whole program, so a step or an answer left by one test would
    // otherwise be the next one's starting point.
    void SetUp() override
    {
        shellkitApp();
        RespuestaMensaje = 0;
        MostrarAviso = false;
        TotalProgreso = 0;
        PasoProgreso = 0;
    }

    Modales modales;
};

TEST_F(Ventanas, NoticeShowsOneButtonMovedRightAndAnswersOne)
{
    // Both variables start at values the checks reject, so the test fails if the function below
    // never runs.
    int izquierda = -1;
    bool cancelarVisible = true;
    modales.AlMostrarse([&](QDialog& w) {
        auto* aceptar = w.findChild<QPushButton*>(QStringLiteral("cmdAceptar"));
        // Position and visibility are read before the click, because the click closes the box.
        izquierda = aceptar->x();
        cancelarVisible = w.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->isVisible();
        QTest::mouseClick(aceptar, Qt::LeftButton);
    });
    EXPECT_EQ(General::MostrarMensaje(QStringLiteral("Texto"), QStringLiteral("Titulo"), true), 1);
    EXPECT_EQ(RespuestaMensaje, 1);
    EXPECT_FALSE(cancelarVisible);
    // The two lengths are converted one by one and then added, because converting their sum could
    // round to a different pixel.
    EXPECT_EQ(izquierda, ui::twipsToPixels(1140) + ui::twipsToPixels(1055));
}

// A question answers 2 for Cancelar, where Aceptar answers 1. The caption is read from the box to
// make sure Aceptar keeps its plain text here.
TEST_F(Ventanas, QuestionShowsBothButtonsAndCancelAnswersTwo)
{
    bool cancelarVisible = false;
    QString aceptarTexto;
    modales.AlMostrarse([&](QDialog& w) {
        cancelarVisible = w.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->isVisible();
        aceptarTexto = w.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->text();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    EXPECT_EQ(General::MostrarMensaje(QStringLiteral("¿Seguro?"), QStringLiteral("Titulo"), false), 2);
    EXPECT_TRUE(cancelarVisible);
    EXPECT_EQ(aceptarTexto, QStringLiteral("Aceptar"));
}

// A plain question opens on Aceptar; one that asks before something is
// removed, replaced or stopped opens on Cancelar: the key the box's window
// gets answers with the focused, default button, and only a press on Aceptar
// itself says yes.
TEST_F(Ventanas, AConfirmationOpensOnCancelar)
{
    struct Caso
    {
        const char* name;
        bool confirmar;
        Qt::Key tecla; // Qt::Key_unknown: a click on Aceptar
        std::int16_t respuesta;
    };
    const Caso casos[] = {
        {"question, Enter", false, Qt::Key_Return, 1},
        {"question, Space", false, Qt::Key_Space, 1},
        {"confirmation, Enter", true, Qt::Key_Return, 2},
        {"confirmation, keypad Enter", true, Qt::Key_Enter, 2},
        {"confirmation, Space", true, Qt::Key_Space, 2},
        {"confirmation, Esc", true, Qt::Key_Escape, 2},
        {"confirmation, Aceptar clicked", true, Qt::Key_unknown, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        QString foco;
        bool aceptarPredeterminado = true;
        modales.AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& caja) {
            // Keys sent to a window reach its focused button only once that window is active, so
            // the activation is awaited before a key goes out.
            caja.activateWindow();
            ASSERT_TRUE(EsperarActiva(&caja));
            foco = caja.focusWidget() ? caja.focusWidget()->objectName() : QString();
            aceptarPredeterminado = caja.cmdAceptar->isDefault();
            if (c.tecla == Qt::Key_unknown)
                QTest::mouseClick(caja.cmdAceptar, Qt::LeftButton);
            else
                QTest::keyClick(caja.windowHandle(), c.tecla);
        });
        const QString mensaje = QStringLiteral("¿Seguro?");
        const std::int16_t respuesta = c.confirmar ? General::Confirmar(mensaje, QStringLiteral("Titulo"))
                                                   : General::MostrarMensaje(mensaje, QStringLiteral("Titulo"), false);
        // Nothing pending shows that a frmMsgBox_347 did open and the function above ran, so the
        // values it collected belong to this case.
        EXPECT_EQ(modales.pendientes(), 0u);
        EXPECT_EQ(respuesta, c.respuesta);
        EXPECT_EQ(RespuestaMensaje, c.respuesta);
        EXPECT_EQ(foco, c.confirmar ? QStringLiteral("cmdCancelar") : QStringLiteral("cmdAceptar"));
        // The default button has to move together with the focus: Cancelar is the default in a
        // confirmation, Aceptar in a question.
        EXPECT_EQ(aceptarPredeterminado, !c.confirmar);
    }
}

// The tick is hidden while MostrarAviso is false. With the flag set it shows, and ticking it
// before pressing Aceptar sets the flag back to false.
TEST_F(Ventanas, WarningTickShowsOnlyWhileAskedAndSwitchesTheWarningOff)
{
    bool visible = true;
    modales.AlMostrarse([&](QDialog& w) {
        visible = w.findChild<QCheckBox*>(QStringLiteral("chkMostrarMensaje"))->isVisible();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    // Run with the flag false, as SetUp left it. The variable starts true, so it has to be changed
    // by the function above.
    General::MostrarMensaje(QStringLiteral("a"), QStringLiteral("b"), false);
    EXPECT_FALSE(visible);

    MostrarAviso = true;
    modales.AlMostrarse([&](QDialog& w) {
        auto* tick = w.findChild<QCheckBox*>(QStringLiteral("chkMostrarMensaje"));
        visible = tick->isVisible();
        // Ticked before the click on Aceptar, since the choice has to be there when the box
        // closes.
        tick->setChecked(true);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    General::MostrarMensaje(QStringLiteral("a"), QStringLiteral("b"), false);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(MostrarAviso);
}

// With a total of 3, the first two steps show 1 and 2. The third reaches the total, which hides
// the window and sets the step back to 0. The result is false throughout, because true is kept for
// a cancel.
TEST_F(Ventanas, ProgressAdvancesToTheTotalAndClosesItself)
{
    // instancia() hands out the program's shared window, so a test should leave it closed and with
    // no cancel pending for the next one.
    auto* ventana = frmBarraDeProgreso_347::instancia();
    TotalProgreso = 3;
    ventana->show();
    EXPECT_FALSE(General::AvanzarProgreso(1));
    EXPECT_EQ(ventana->bpgGeneral->value(), 1);
    EXPECT_FALSE(General::AvanzarProgreso(1));
    EXPECT_EQ(ventana->bpgGeneral->value(), 2);
    EXPECT_EQ(ventana->bpgGeneral->maximum(), 3);
    EXPECT_FALSE(General::AvanzarProgreso(1));
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(PasoProgreso, 0);
}

// During a run the pointer is the wait cursor, but over the progress
// window's Cancelar the arrow, also while the library's statements go on.
TEST_F(Ventanas, TheArrowShowsOverTheProgressWindowsCancelar)
{
    auto* ventana = frmBarraDeProgreso_347::instancia();
    TotalProgreso = 3;
    // Plays the part of the running job: it holds the wait cursor until the test ends.
    const ui::BusyCursor trabajo;
    ventana->show();
    ASSERT_TRUE(ui::isBusyCursor());
    // The enter and leave events are made by hand and sent straight to the button, so the real
    // pointer's position does not matter.
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(ventana->cmdCancelar, &entra);
    EXPECT_FALSE(ui::isBusyCursor());
    {
        // Takes a further cursor level, as a statement of the library does during a run. The arrow
        // has to win over it while the pointer is on Cancelar.
        const ui::CursorTicket paso = ui::takeCursorLevel(ui::CursorLevel::Step);
        EXPECT_FALSE(ui::isBusyCursor());
        // A taken level is given back with its own ticket, so the levels are balanced before the
        // leave event is tried.
        ui::releaseCursorLevel(paso);
    }
    EXPECT_EQ(ventana->cmdCancelar->cursor().shape(), Qt::ArrowCursor);
    QEvent sale(QEvent::Leave);
    QCoreApplication::sendEvent(ventana->cmdCancelar, &sale);
    EXPECT_TRUE(ui::isBusyCursor());

    // Closed with the pointer over Cancelar, it gives the arrow back.
    QCoreApplication::sendEvent(ventana->cmdCancelar, &entra);
    EXPECT_FALSE(ui::isBusyCursor());
    // A single step of 3 reaches the total and closes the window without a leave event, so closing
    // alone has to bring the wait cursor back.
    General::AvanzarProgreso(3);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(ui::isBusyCursor());
}

// The click only records the request, and the window stays until the next call to AvanzarProgreso.
// That call returns true, hides the window and clears the step.
TEST_F(Ventanas, CancelDuringAStepIsAnsweredAtTheNext)
{
    auto* ventana = frmBarraDeProgreso_347::instancia();
    TotalProgreso = 3;
    ventana->show();
    EXPECT_FALSE(General::AvanzarProgreso(1));
    QTest::mouseClick(ventana->cmdCancelar, Qt::LeftButton);
    EXPECT_TRUE(General::AvanzarProgreso(1));
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(PasoProgreso, 0);
    // The window is shared, so the request has to be cleared with it; otherwise the next run would
    // be cancelled at its first step.
    EXPECT_FALSE(ventana->cancelacionPedida());
}

// Esc has to act as a click on Cancelar does: it is noted at once and answered by the next step.
TEST_F(Ventanas, EscOnTheProgressWindowAsksToCancel)
{
    auto* ventana = frmBarraDeProgreso_347::instancia();
    TotalProgreso = 3;
    ventana->show();
    ventana->activateWindow();
    ASSERT_TRUE(EsperarActiva(ventana));
    EXPECT_FALSE(General::AvanzarProgreso(1));
    QTest::keyClick(ventana, Qt::Key_Escape);
    EXPECT_TRUE(General::AvanzarProgreso(1));
    EXPECT_FALSE(ventana->isVisible());
}

// A message shown just after a window closed and was handed for deletion
// (a pick list that closes itself) is not owned by that window.
TEST_F(Ventanas, MessageAfterAClosedWindowOutlivesIt)
{
    // The list closes itself from inside its own loop, as after a choice.
    modales.AlMostrarse<frmContenedorLista_347>([](frmContenedorLista_347&) { frmContenedorLista_347::Descargar(); });
    // Returns with the list closed and its deletion still to come, which is the moment the message
    // below has to survive.
    General::MostrarModal(*frmContenedorLista_347::instancia());
    // If the box were a child of the closed list it would be deleted along with it, and the answer
    // 1 would not come back.
    modales.AlMostrarse<frmMsgBox_347>(
        [](frmMsgBox_347& caja) { QTest::mouseClick(caja.cmdAceptar, Qt::LeftButton); });
    EXPECT_EQ(General::MostrarMensaje(QStringLiteral("m"), QStringLiteral("t"), true), 1);
}

// Tests and the program answer every modal window in one place: none opens
// its own event loop behind the hook's back.
TEST_F(Ventanas, EveryModalWindowGoesThroughTheOneHook)
{
    struct Caso {
        const char* name;
        const char* ventana;
        std::function<void()> abrir;
    };
    QWidget llamador;
    const Caso casos[] = {
        {"message box", "frmMsgBox_347",
         [] { General::MostrarMensaje(QStringLiteral("m"), QStringLiteral("t"), false); }},
        {"error report", "frmGestErrores_347",
         [] { General::MostrarError(QStringLiteral("frmPrueba"), QStringLiteral("frmPrueba.x"), QStringLiteral("d")); }},
        {"pick list", "frmContenedorLista_347",
         [&] { General::AbrirListaSeleccion(&llamador, nullptr, {QStringLiteral("OTRA"), QString(), 1400, 250, 1500, QString()}, QPoint()); }},
        {"system notice", "",
         [] { General::InformacionSistema(nullptr, QStringLiteral("t"), QStringLiteral("m")); }},
    };
    // Runs for a window nobody planned an answer for. The error report has written a log by then,
    // so the file named in its field is removed before the window is rejected.
    modales.sinPlan = [](QDialog& v) {
        if (auto* informe = qobject_cast<frmGestErrores_347*>(&v))
            QFile::remove(informe->txtError[2]->text());
        v.reject();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        modales.ventanas.clear();
        c.abrir();
        // The whole list is compared, so a case fails both when its window bypasses the hook and
        // when a second window opens.
        EXPECT_EQ(modales.ventanas, QStringList{QString::fromLatin1(c.ventana)});
    }
}

// On a title bar the title is bold, beside the frame's icon and its three
// buttons: the system's boxes leave it that room, within the screen.
TEST_F(Ventanas, SystemBoxesShowTheirWholeTitle)
{
    struct Caso
    {
        const char* name;
        const char* titulo;
        const char* texto;
        bool aviso;
    };
    const Caso casos[] = {
        {"refused date, Spanish", "Error en la Introducción de Datos",
         "La Fecha de presentación no puede ser anterior al 01/01/2003", true},
        {"refused date, Basque", "Error en la Introducción de Datos",
         "Aurkezpen data ezin da 01/01/2003\n baino lehenagokoa izan", true},
        {"import notice, Basque", "Fitxategian baimendu gabeko karaktereak", "Ados", false},
        {"notice, Spanish", "Se han detectado caracteres no permitidos", "m", false},
    };
    // The widths are measured with the font Qt uses for this title bar class, made bold, because
    // bold text is wider than the plain font would suggest.
    QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
    fuente.setBold(true);
    const QFontMetrics medidas(fuente);
    const int pantalla = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Opens one system box with the given title and returns its width. The width is read inside
    // the function for Modales, because the box is closed by the time the call returns.
    auto anchoDe = [this](const Caso& c, const QString& titulo) {
        int ancho = 0;
        modales.AlMostrarse<QMessageBox>([&ancho](QMessageBox& caja) {
            ancho = caja.width();
            caja.accept();
        });
        const QString texto = QString::fromUtf8(c.texto);
        if (c.aviso)
            General::ExclamacionSistema(nullptr, titulo, texto);
        else
            General::InformacionSistema(nullptr, titulo, texto);
        return ancho;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString titulo = QString::fromUtf8(c.titulo);
        EXPECT_GE(anchoDe(c, titulo), medidas.horizontalAdvance(titulo) + 4 * medidas.height());
        // A title longer than the screen is cut, the box is not wider.
        EXPECT_LE(anchoDe(c, titulo.repeated(40)), pantalla);
    }
}

// 40000 is above 32767, the highest value a signed 16-bit counter can hold, so a narrower type
// anywhere on the way would spoil the step or the bar.
TEST_F(Ventanas, ProgressCountsPast16Bits)
{
    auto* ventana = frmBarraDeProgreso_347::instancia();
    TotalProgreso = 100000;
    ventana->show();
    EXPECT_FALSE(General::AvanzarProgreso(40000));
    EXPECT_EQ(PasoProgreso, 40000);
    EXPECT_EQ(ventana->bpgGeneral->value(), 40000);
    // Starts the next call at the total, so its step goes past the end. Overshooting must close
    // the window just as reaching the total does, and not report a cancel.
    PasoProgreso = TotalProgreso;
    EXPECT_FALSE(General::AvanzarProgreso(1));
    EXPECT_FALSE(ventana->isVisible());
}

// Checks the decision by itself, without a window. A step at or past the total closes; a cancel
// closes and answers true while there is a total to reach. With a total of 0 the step is already
// past the end, so the window closes and the cancel is ignored.
TEST(EstadoProgreso, StepRules)
{
    struct Case { const char* name; int total; int paso; bool cancelar; bool respuesta; bool cerrar; bool bombear; };
    const Case cases[] = {
        {"middle step", 3, 1, false, false, false, true},
        {"last step", 3, 3, false, false, true, false},
        {"past the end", 3, 4, false, false, true, false},
        {"cancel asked", 3, 2, true, true, true, true},
        {"no total closes and ignores cancel", 0, 1, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = EstadoProgreso::Paso(c.total, c.paso, c.cancelar);
        EXPECT_EQ(e.respuesta, c.respuesta);
        EXPECT_EQ(e.cerrar, c.cerrar);
        // bombear is compared only when the answer is false. In the cancelled case both sides
        // become false, so the test leaves its value open there.
        EXPECT_EQ(e.bombear && !e.respuesta, c.bombear && !c.respuesta);
    }
}

// The report opens 2040 twips high and grows to 4965 when cmdMas is pressed. The button is then
// disabled, so the details cannot be opened a second time.
TEST_F(Ventanas, ErrorReportOpensCollapsedAndDetailsOpenOnce)
{
    QString fichero;
    int altoInicial = 0;
    int altoFinal = 0;
    bool masHabilitado = true;
    modales.AlMostrarse([&](QDialog& w) {
        // The field holds the path of the log just written. It is kept for the removal at the end,
        // because the window is closed by then.
        fichero = w.findChild<QLineEdit*>(QStringLiteral("txtError_2"))->text();
        altoInicial = w.height();
        auto* mas = w.findChild<QPushButton*>(QStringLiteral("cmdMas"));
        QTest::mouseClick(mas, Qt::LeftButton);
        altoFinal = w.height();
        masHabilitado = mas->isEnabled();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    General::MostrarError(QStringLiteral("frmPrueba"), QStringLiteral("frmPrueba.cmd_Click"),
                          QStringLiteral("General.CB\r\nType mismatch"));
    EXPECT_EQ(altoInicial, ui::twipsToPixels(2040));
    EXPECT_EQ(altoFinal, ui::twipsToPixels(4965));
    EXPECT_FALSE(masHabilitado);
    EXPECT_TRUE(fichero.endsWith(QStringLiteral(".log")));
    // Showing the report wrote a real file, which would otherwise stay behind after every run.
    QFile::remove(fichero);
}

// A log that could not be written is never shown as if it were saved.
TEST_F(Ventanas, ErrorReportSaysWhenTheLogCouldNotBeSaved)
{
    // Links in the place of the next few seconds' log names.
    QTemporaryDir carpeta;
    const QDateTime ahora = QDateTime::currentDateTime();
    // A log's name comes from the time, and the report is written a little after this moment.
    // Taking the names of seconds 0 to 4 makes sure that the one it picks is already occupied. The
    // links point to "ajeno", which does not exist.
    for (int s = 0; s < 5; ++s)
        ASSERT_TRUE(QFile::link(carpeta.filePath(QStringLiteral("ajeno")),
                                carpeta.filePath(RegistroErrores::NombreFichero(ahora.addSecs(s)))));
    const QByteArray antes = qgetenv("TMPDIR");
    // The temporary folder is redirected for this one call, so the report looks for its place
    // among the links. The earlier value is put back right after it.
    qputenv("TMPDIR", QFile::encodeName(carpeta.path()));
    QString fichero;
    modales.AlMostrarse([&](QDialog& w) {
        fichero = w.findChild<QLineEdit*>(QStringLiteral("txtError_2"))->text();
        w.close();
    });
    General::MostrarError(QStringLiteral("frmPrueba"), QStringLiteral("frmPrueba.cmd_Click"), QStringLiteral("x"));
    qputenv("TMPDIR", antes);
    // The field that normally holds the path carries this sentence instead, followed by the name
    // that could not be used.
    EXPECT_TRUE(fichero.startsWith(QStringLiteral("No se ha podido guardar el informe en "))) << fichero.toStdString();
    EXPECT_TRUE(fichero.contains(QStringLiteral("/Error")));
    // The target must still be missing: a log written through the link would have created it.
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(QStringLiteral("ajeno"))));
}

// A job holds the wait cursor from its start to its end: the library's
// requests inside it, each with its own wait cursor, leave it in place, a
// window that waits for the user meanwhile shows the windows' own pointer,
// and a failed handler inside the job, once reported, gives the job its
// cursor back. After the job nothing is held.
TEST_F(Ventanas, AJobKeepsTheWaitCursorThroughWhatRunsInsideIt)
{
    // The path is a global of the program, so it is kept here and put back at the end of the test.
    const QString lec = RutaMdbLec;
    // The library request in the first case reads a province from a database, so the path has to
    // lead to the one made by the build.
    RutaMdbLec = QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Lec.mdb");
    // Created before the first job so that it samples the cursor during all the cases; its counts
    // are read after the loop.
    MuestrasCursor muestras;
    struct Caso
    {
        const char* name;
        std::function<void()> dentro;
        bool esperaDentro; // the wait cursor inside what runs
    };
    const Caso casos[] = {
        {"a library request", [] { EXPECT_FALSE(cGeneral::instancia().ObtenerProvincia(QStringLiteral("48")).isEmpty()); },
         true},
        {"a message box", [] { General::MostrarMensaje(QStringLiteral("m"), QStringLiteral("t"), true); }, false},
        {"a system notice", [] { General::InformacionSistema(nullptr, QStringLiteral("t"), QStringLiteral("m")); },
         false},
        {"a failed handler's report",
         [] {
             General::Proteger(QStringLiteral("frmPrueba"), QStringLiteral("Form_Load"),
                               [] { throw automation::runtimeError(automation::ErrorNumber::Overflow); });
         },
         false},
    };
    bool esperaEnVentana = true;
    // Samples the cursor while the window is waiting for the user, then closes it. An error report
    // also has its log file removed.
    modales.sinPlan = [&](QDialog& v) {
        esperaEnVentana = ui::isBusyCursor();
        if (auto* informe = qobject_cast<frmGestErrores_347*>(&v))
            QFile::remove(informe->txtError[2]->text());
        v.reject();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Set to true again so that a case whose window never opens cannot pass on the sample of
        // the case before it.
        esperaEnVentana = true;
        {
            // This object's scope is the job: the cursor is checked once while it lives and again
            // after it is gone.
            const General::CursorOcupado trabajo;
            c.dentro();
            // The window has closed by now, so the job must have its wait cursor back, even after
            // a handler that failed.
            EXPECT_TRUE(ui::isBusyCursor());
        }
        // The library request opens no window, so there is no sample to check in that case.
        if (!c.esperaDentro) {
            EXPECT_FALSE(esperaEnVentana);
        }
        EXPECT_FALSE(ui::isBusyCursor());
        // Checked apart from the cursor's look, because a level still held would upset the next
        // job even if the pointer already seems right.
        EXPECT_EQ(ui::cursorLevelsHeld(), 0);
    }
    // Proves that samples were taken at all; without it the zero arrows below would mean nothing.
    EXPECT_GT(muestras.esperas(), 0);
    EXPECT_EQ(muestras.flechas(), 0);
    RutaMdbLec = lec;
}

// Proteger catches the exception, reports it and returns, so the test goes on to its last check.
// The event shown is the two names joined by a dot.
TEST_F(Ventanas, ProtectedHandlerReportsAndGoesOn)
{
    QString evento;
    modales.AlMostrarse([&](QDialog& w) {
        evento = w.findChild<QLineEdit*>(QStringLiteral("txtError_1"))->text();
        // Removed before the window closes, since its path is read from the window's own field.
        QFile::remove(w.findChild<QLineEdit*>(QStringLiteral("txtError_2"))->text());
        w.close();
    });
    General::Proteger(QStringLiteral("frmPrueba"), QStringLiteral("Form_Load"),
                      [] { throw automation::runtimeError(automation::ErrorNumber::Overflow); });
    EXPECT_EQ(evento, QStringLiteral("frmPrueba.Form_Load"));
}

} // namespace

namespace {

// A message box and an error list have the title bar other dialogs have,
// with their title, and are as tall as their text: a scroll bar only for a
// text taller than the screen allows.
struct Vista
{
    Qt::WindowFlags banderas;
    QString titulo;
    int alto = 0;
    bool barra = true;
    bool textoEntero = false;
};

// Gives n numbered lines with no break after the last: Lineas(6) has six lines and five breaks.
QString Lineas(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("Línea %1 del mensaje").arg(i);
    return l.join(QLatin1Char('\n'));
}

TEST_F(Ventanas, MessageBoxHasATitleBarAndFitsItsText)
{
    // Lines that wrap are measured at the width the text gets: two wrapped
    // lines once cost a scroll bar, which narrowed the text to three.
    const struct
    {
        const char* nombre;
        QString mensaje;
        bool barra;
    } casos[] = {
        {"one line", Lineas(1), false},
        {"six lines", Lineas(6), false},
        {"eighty lines", Lineas(80), true},
        {"a Spanish notice that wraps", TablaCadenas::instancia().texto(383), false},
        {"a Basque notice that wraps", TablaCadenas::instancia().texto(10383), false},
        {"wrapped lines under a short one", Lineas(1) + QLatin1Char('\n') + TablaCadenas::instancia().texto(383)
                                                + QLatin1Char(' ') + TablaCadenas::instancia().texto(383),
         false},
    };
    std::vector<Vista> vistas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        modales.AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& caja) {
            // Lets pending layout and resize events run, so the sizes below are the final ones.
            QCoreApplication::processEvents();
            auto* texto = caja.txtMensaje;
            // Every line in view: nothing left to scroll to, no line cut.
            const int necesario = int(texto->document()->lineCount()) * texto->fontMetrics().lineSpacing();
            // The height needed is the line count times the line spacing: six lines at 17 pixels
            // need 102. The text is in view whole when the viewport is at least that high and the
            // scroll bar has no range.
            vistas.push_back({caja.windowFlags(), caja.windowTitle(), caja.height(),
                              texto->verticalScrollBar()->isVisible(),
                              texto->viewport()->height() >= necesario && texto->verticalScrollBar()->maximum() == 0});
            caja.cmdAceptar->click();
        });
        General::MostrarMensaje(c.mensaje, QStringLiteral("Declarante repetido"), true);
        // The position of c in the table gives the number of records due, so the third case
        // expects three. If the function did not run, back() would return the previous case's
        // record.
        ASSERT_EQ(vistas.size(), std::size_t(&c - casos + 1));
        const Vista& v = vistas.back();
        EXPECT_FALSE(v.banderas.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(v.banderas.testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(v.titulo, QStringLiteral("Declarante repetido"));
        EXPECT_EQ(v.barra, c.barra);
        // The scroll bar and the whole text exclude each other: a bar that shows for a text
        // already in view is as wrong as a cut text without one.
        EXPECT_EQ(v.textoEntero, !c.barra);
    }
    // These indexes follow the table's order: one line, six lines, eighty lines. Moving a row
    // there changes what is compared here.
    EXPECT_LT(vistas[0].alto, vistas[1].alto);
    EXPECT_LE(vistas[2].alto, QGuiApplication::primaryScreen()->availableGeometry().height());
}

// Every text of the string table, in both languages, and the messages made
// of several (an import stopped on a full disk), fit the box that shows them
// the first time it shows: as the message and the title of the program's
// box, and as the text and the title of the system's box. A label's text
// fits when it takes no more lines than its height holds and no line is
// wider than the label.
TEST_F(Ventanas, EveryTextFitsItsBoxAtFirstShow)
{
    QFile tabla(QStringLiteral(ULMORA_SOURCE_DIR "/resources/strings/cadenas.tsv"));
    ASSERT_TRUE(tabla.open(QIODevice::ReadOnly));
    std::vector<std::pair<QString, QString>> textos; // (what it is, text)
    // Lines that do not start with a number, such as a heading, are skipped. The file gives only
    // the numbers; the text comes from TablaCadenas, so what is measured is what the program
    // shows.
    for (const QByteArray& linea : tabla.readAll().split('\n')) {
        bool numero = false;
        const int id = linea.left(linea.indexOf('\t')).toInt(&numero);
        if (numero)
            textos.emplace_back(QString::number(id), TablaCadenas::instancia().texto(id));
    }
    // Guards against passing on a table that was read badly or cut short, which would leave few
    // texts to try.
    ASSERT_GT(textos.size(), 700u);
    // A Basque text has the number of its Spanish one plus 10000, so 268 becomes 10268. The
    // message is put together from these parts once for each language.
    for (const int offset : {0, 10000}) {
        const auto t = [offset](int id) { return TablaCadenas::instancia().texto(id + offset).trimmed(); };
        textos.emplace_back(QStringLiteral("import on a full disk, %1").arg(offset),
                            (offset ? QStringLiteral("Lerroa") : QStringLiteral("Línea")) + QStringLiteral(" 8: ")
                                + t(268) + QStringLiteral(" database or disk is full\n") + t(424));
    }
    // A label that wraps is judged by the height it needs at its present width, one that does not
    // wrap by its size hint in both directions. Either way it must lie inside its parent, which
    // would cut off the rest.
    const auto cabe = [](const QLabel* l) {
        const bool lineas = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                          : l->sizeHint().height() <= l->height();
        return lineas && (l->wordWrap() || l->sizeHint().width() <= l->width())
               && l->parentWidget()->rect().contains(l->geometry());
    };
    const int pantalla = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Collects the misfits instead of stopping at the first, so that one run names every text that
    // is cut.
    QStringList cortados;
    for (const auto& [que, texto] : textos) {
        // The name is copied into the capture because a structured binding cannot be captured
        // implicitly in C++17.
        modales.AlMostrarse<frmMsgBox_347>([&, que = que](frmMsgBox_347& caja) {
            auto* t = caja.txtMensaje;
            const int necesario = int(t->document()->lineCount()) * t->fontMetrics().lineSpacing();
            const bool textoEntero = t->viewport()->height() >= necesario && t->verticalScrollBar()->maximum() == 0;
            const QRect banda = caja.findChild<QWidget*>(QStringLiteral("shpMarco2_2"))->geometry();
            // The title has to lie inside the band and the message start no higher than the band's
            // lower edge, with its text whole and Aceptar above the bottom of the window.
            if (!cabe(caja.lblTitulo) || !banda.contains(caja.lblTitulo->geometry()) || t->y() < banda.bottom()
                || !textoEntero || caja.cmdAceptar->geometry().bottom() >= caja.height())
                cortados << QStringLiteral("program's box, ") + que;
            caja.cmdAceptar->click();
        });
        // The same text serves as message and title, so the longest texts are tried in both
        // places.
        General::MostrarMensaje(texto, texto, true);
        modales.AlMostrarse<QMessageBox>([&, que = que](QMessageBox& caja) {
            // Qt gives this object name to the text label of its message boxes. If it is not
            // found, the text is counted as cut.
            const auto* etiqueta = caja.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (!etiqueta || !cabe(etiqueta) || caja.width() < std::min(General::AnchoTitulo(caja), pantalla))
                cortados << QStringLiteral("system box, ") + que;
            caja.accept();
        });
        General::InformacionSistema(nullptr, texto, texto);
    }
    // Shows that each planned box did open; a box that never came would otherwise add nothing to
    // the list and go unnoticed.
    EXPECT_EQ(modales.pendientes(), 0u);
    EXPECT_EQ(cortados.join(QLatin1Char('\n')).toStdString(), "");
}

// A screen reader reads the message itself, not only the title.
TEST_F(Ventanas, MessageBoxTextIsReadable)
{
    const QString mensaje = QStringLiteral("El declarante ya existe.");
    QString nombre, descripcion;
    modales.AlMostrarse<frmMsgBox_347>([&](frmMsgBox_347& caja) {
        // The message is expected twice: as the description of the box and as the name of its text
        // field, so it is heard from either.
        descripcion = QAccessible::queryAccessibleInterface(&caja)->text(QAccessible::Description);
        nombre = QAccessible::queryAccessibleInterface(caja.txtMensaje)->text(QAccessible::Name);
        caja.cmdAceptar->click();
    });
    General::MostrarMensaje(mensaje, QStringLiteral("Declarante repetido"), true);
    EXPECT_EQ(descripcion, mensaje);
    EXPECT_EQ(nombre, mensaje);
}

TEST_F(Ventanas, ErrorListHasATitleBarAndFitsItsLines)
{
    const struct
    {
        int faltas;
        bool barra;
    } casos[] = {{1, false}, {5, false}, {70, true}};
    std::vector<Vista> vistas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.faltas);
        frmListaErrores_347 lista;
        // The first index runs over two columns and the second over the rows, both ends included:
        // 70 faults give rows 0 to 69. With the indexes swapped the list would not get its rows.
        automation::Variant v = automation::Variant::array(0, 1, 0, c.faltas - 1);
        for (int i = 0; i < c.faltas; ++i) {
            v.at(0, i) = automation::Variant(std::int32_t(i));
            v.at(1, i) = automation::Variant(std::int32_t(1));
        }
        // The rows are handed over before the list is shown, since the window takes its height
        // from them.
        lista.vBufferErrores = v;
        modales.AlMostrarse<frmListaErrores_347>([&](frmListaErrores_347& ventana) {
            QCoreApplication::processEvents();
            auto* l = ventana.lstListaErrores;
            // The last row is the lowest one, so if its bottom edge is inside the viewport the
            // rows above it are in view too.
            const QRect ultima = l->visualItemRect(l->topLevelItem(l->topLevelItemCount() - 1));
            vistas.push_back({ventana.windowFlags(), ventana.windowTitle(), ventana.height(),
                              l->verticalScrollBar()->isVisible(), ultima.bottom() < l->viewport()->height()});
            ventana.cmdAceptar->click();
        });
        General::MostrarModal(lista);
        // As with the message box, this makes sure the record read next was made by this case.
        ASSERT_EQ(vistas.size(), std::size_t(&c - casos + 1));
        const Vista& w = vistas.back();
        EXPECT_FALSE(w.banderas.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(w.banderas.testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(w.titulo, QStringLiteral("Lista de errores"));
        EXPECT_EQ(w.barra, c.barra);
        EXPECT_EQ(w.textoEntero, !c.barra);
    }
    // One fault against five: the list must grow with its rows. The third record, with 70, must
    // stop at the height of the screen.
    EXPECT_LT(vistas[0].alto, vistas[1].alto);
    EXPECT_LE(vistas[2].alto, QGuiApplication::primaryScreen()->availableGeometry().height());
}

} // namespace
