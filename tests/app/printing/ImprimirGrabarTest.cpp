/*
 * Drives the print-and-record screen and the rules behind it. Two tests call the date and progress
 * rules directly; the rest open the real screen through a fixture, click its controls and look at
 * what reached the outside: recorded sheets, message boxes, the recorded text file or a PDF. The
 * fixture swaps the printer for a recorder through a factory, and flags read by that factory turn
 * it into a printer that fails. Language, paths and run settings live in globals and singletons,
 * so tests set them before building the screen and put the language back when they change it.
 */
#include "PrintingFixture.h"

#include "data/Ejercicios.h"

#include "kit/frmBarraDeProgreso_347.h"
#include "printing/ReglasImprimirGrabar.h"
#include "printing/frmImprimirGrabar_347.h"
#include "kit/TablaCadenas.h"
#include "state/Imprimir.h"
#include "state/ImprimirGeneral.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"
#include "state/ctrListaDecl_347.h"

#include "support/DiscoLleno.h"
#include "support/OrdinaryUser.h"
#include "support/PdfRechazado.h"

#include "platform/dao/Connection.h"
#include "platform/printer/PaperBackend.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Recorder.h"
#include "platform/system/OpenWithProgram.h"
#include "platform/ui/ListView.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <cerrno>

using namespace ulmora;

namespace {

TEST(ReglasImprimirGrabar, PresentationDates)
{
    struct Case
    {
        // Shown by SCOPED_TRACE, so a failing row can be told from the others.
        const char* name;
        // Added to the language's table rows: 0 for Spanish, 10000 for Basque.
        int offset;
        const char* fecha;
        // Whether the date box is in use. The same blank mask is refused when this is true and
        // accepted when it is false, because a date that no copy will carry is not checked.
        bool habilitada;
        const char* mensaje; // nullptr: accepted
    };
    // The rows keep two refusals apart: a day that does not exist or is typed in the other
    // language's layout is "no es correcta", while a real day before 01/01/2003 is "anterior". A
    // blank mask counts as too early, not as malformed.
    const Case cases[] = {
        {"first day accepted", 0, "01/01/2003", true, nullptr},
        {"day before refused", 0, "31/12/2002", true, "La Fecha de presentación no puede ser anterior al 01/01/2003"},
        {"no such day", 0, "31/02/2004", true, "La Fecha de presentación introducida no es correcta"},
        {"empty date while a copy is printed", 0, "__/__/____", true, "La Fecha de presentación no puede ser anterior al 01/01/2003"},
        {"empty date with no copy", 0, "__/__/____", false, nullptr},
        {"Basque layout", 10000, "2002/12/31", true, "Aurkezpen data ezin da 01/01/2003\n baino lehenagokoa izan"},
        {"Basque date accepted", 10000, "2018/01/15", true, nullptr},
        {"Spanish layout in Basque", 10000, "15/01/2018", true, "La Fecha de presentación introducida no es correcta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset goes first and the mask is taken again for each row, since the rows move
        // between day-first and year-first layouts.
        OffsetIdioma = c.offset;
        MascaraFecha = ReglasImprimirGrabar::MascaraIdioma();
        const auto r = ReglasImprimirGrabar::ValidarFechaPresentacion(QString::fromUtf8(c.fecha), c.habilitada);
        if (!c.mensaje) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        // Stops here on an empty result, as the lines below dereference it.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r->titulo, QStringLiteral("Error en la Introducción de Datos"));
    }
    // Back to Spanish before going on: the dates below are day-first, and the offset is a global
    // that later tests would inherit.
    OffsetIdioma = 0;

    // The floor is the one the library's year table gives.
    const QString primerDia = QStringLiteral("01/01/%1").arg(tesmarn::PrimerAnoPresentacion);
    // Both sides of the limit: 1 January of the first year passes, and 31 December of the year
    // before is refused with a message that ends in that first day.
    EXPECT_FALSE(ReglasImprimirGrabar::ValidarFechaPresentacion(primerDia, true).has_value());
    const auto r = ReglasImprimirGrabar::ValidarFechaPresentacion(
        QStringLiteral("31/12/%1").arg(tesmarn::PrimerAnoPresentacion - 1), true);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->mensaje.endsWith(primerDia));
}

TEST(ReglasImprimirGrabar, ProgressTotalsAre32Bit)
{
    // With the last flag off, the four flags after the first give 4 steps, and the first one alone
    // gives 0. With the last flag on, the result is 1 whatever else is chosen here.
    EXPECT_EQ(ReglasImprimirGrabar::PasosPorDeclarado(true, true, true, true, true, false), 4);
    EXPECT_EQ(ReglasImprimirGrabar::PasosPorDeclarado(true, false, false, false, false, false), 0);
    EXPECT_EQ(ReglasImprimirGrabar::PasosPorDeclarado(true, true, true, true, true, true), 1);
    // The total is a plain product. 3 x 11000 = 33000 is already past the 16-bit limit of 32767,
    // so it shows that the sum is done in 32 bits.
    EXPECT_EQ(ReglasImprimirGrabar::TotalProgreso(3, 11000), 33000);
    EXPECT_EQ(ReglasImprimirGrabar::TotalProgreso(4, 400000), 1600000);
    // 4 x 1000000000 is over 2147483647, the largest signed 32-bit value, and must raise an error
    // instead of wrapping round.
    EXPECT_THROW(ReglasImprimirGrabar::TotalProgreso(4, 1000000000), automation::Error);
}

// A printer that fails when its second sheet ends, as a printer that jams.
class FallaEnSegunda : public printer::RecorderBackend
{
public:
    FallaEnSegunda(std::shared_ptr<printer::Recording> g, bool retitular)
        : RecorderBackend(std::move(g)), m_retitular(retitular)
    {
    }
    // Counts before comparing, so the first sheet goes on to the recorder and the second throws
    // without reaching it; the recording therefore shows one ended sheet. The count belongs to the
    // backend, and a newly built printer starts again from zero.
    void endDocument() override
    {
        if (++m_hojas == 2) {
            // What the progress window shows says nothing of what failed.
            if (m_retitular)
                frmBarraDeProgreso_347::instancia()->lblTitulo->setText(QStringLiteral("Hoja 2"));
            // The description, "atasco", is what the screen is expected to add to the end of its
            // own error message.
            throw automation::Error(482, QStringLiteral("Printer"), QStringLiteral("atasco"));
        }
        RecorderBackend::endDocument();
    }

private:
    int m_hojas = 0;
    bool m_retitular;
};

// Holds the screen under test and the recording that its printers write to. The base class is set
// up first and torn down last, around what is added here.
class PantallaImprimirGrabar : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        grabacion = std::make_shared<printer::Recording>();
        // The factory keeps its own share of the recording, so sheets can be read after the
        // printer that made them is gone.
        auto g = grabacion;
        // Captures this to read fallar and retitular when a printer is asked for, not now; a test
        // may set them after SetUp. For the same reason the factory must not outlive the fixture,
        // and TearDown removes it.
        ImprimirGeneral::FijarFabricaSuperficie([g, this](const QString&) -> std::unique_ptr<printer::Printer> {
            if (fallar)
                return std::make_unique<printer::Printer>(std::make_unique<FallaEnSegunda>(g, retitular));
            return std::make_unique<printer::Printer>(std::make_unique<printer::RecorderBackend>(g));
        });
        // The singleton keeps its value between tests, and one test below sets it to 1, which
        // opens the screen without the selection control.
        cImprGrabar::instancia().ProcImprimir = 0;
        // A path chosen beforehand lets the tests tick the recording box without going through a
        // file choice.
        cSelFichero::instancia().RutaFichero = m_bases.path(QStringLiteral("347_OP02.txt"));
    }
    void TearDown() override
    {
        // The screen goes before the factory and the base fixture it was built on. Deleting a null
        // pointer is harmless if the test never opened one.
        delete pantalla;
        ImprimirGeneral::FijarFabricaSuperficie({});
        PrintingFixture::TearDown();
    }
    // Replaces the pointer without deleting an earlier screen, so a caller that opens a second one
    // must delete the first.
    void Abrir()
    {
        pantalla = new frmImprimirGrabar_347;
        pantalla->show();
    }
    // The screen afresh with the first declarant chosen, to print its draft
    // and the summary for the interested party.
    void AbrirParaBorradorYResumen()
    {
        delete pantalla;
        Abrir();
        // The order matters: choosing a declarant enables the print box, and that box enables the
        // kinds of copy. Qt ignores click() on a disabled button, so a click made too early would
        // silently choose nothing.
        pantalla->ctrdatos->cmdUD->click();
        pantalla->chkImprimir->click();
        pantalla->chkBorrador->click();
        pantalla->chkInteresado->click();
    }

    // Its counters keep growing through a test; a test with several runs has to compare with the
    // value before the run.
    std::shared_ptr<printer::Recording> grabacion;
    bool fallar = false;
    bool retitular = false; // the failing printer retitles the progress window
    frmImprimirGrabar_347* pantalla = nullptr;
};

TEST_F(PantallaImprimirGrabar, OptionsDateAndRunFromTheMainMenu)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    Abrir();
    auto* p = pantalla;
    ASSERT_TRUE(p->ctrdatos);
    EXPECT_FALSE(p->fraDeclarante->isVisible());
    EXPECT_FALSE(p->optColectiva->isEnabled()) << "no presenter stored";
    EXPECT_FALSE(p->chkImprimir->isEnabled());

    // Moves the declarant to the chosen list, without which there is nothing to print and the box
    // stays disabled.
    p->ctrdatos->cmdUD->click();
    ASSERT_TRUE(p->chkImprimir->isEnabled());
    p->chkImprimir->click();
    EXPECT_TRUE(p->chkEtiquetas->isEnabled());
    // Printing is on but no kind of copy is chosen yet, so the run cannot be accepted.
    EXPECT_FALSE(p->cmdAceptar->isEnabled());
    p->chkEtiquetas->click();
    EXPECT_TRUE(p->cmdAceptar->isEnabled());
    EXPECT_TRUE(p->cmdOpcImp->isEnabled());
    // Labels carry no presentation date: the box stays disabled with its blank mask until the
    // draft is ticked, and then today's date is filled in.
    EXPECT_FALSE(p->txtFechaPresentacion->isEnabled());
    EXPECT_EQ(p->txtFechaPresentacion->text(), QStringLiteral("__/__/____"));
    p->chkBorrador->click();
    EXPECT_TRUE(p->txtFechaPresentacion->isEnabled());
    EXPECT_EQ(p->txtFechaPresentacion->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // A refused date is a warning: the exclamation sign, not the notice's.
    for (const char* fecha : {"31/12/2002", "31/02/2004"}) {
        SCOPED_TRACE(fecha);
        // The answer has to be in place before the click, because the click runs the whole
        // handler, message box included, before it returns.
        Modales respuesta;
        Modales::Caja caja;
        respuesta.ResponderCaja(caja);
        p->txtFechaPresentacion->setText(QString::fromLatin1(fecha));
        p->cmdAceptar->click();
        // Nothing pending means the box did appear and took its answer.
        EXPECT_EQ(respuesta.pendientes(), 0u);
        EXPECT_EQ(caja.signo, QMessageBox::Warning);
        // The expected text comes from the rule itself, so this checks that the screen passes it
        // on unchanged: too early for 31/12/2002, not correct for 31/02/2004.
        EXPECT_EQ(caja.texto, ReglasImprimirGrabar::ValidarFechaPresentacion(QString::fromLatin1(fecha), true)->mensaje);
        EXPECT_EQ(caja.titulo, QStringLiteral("Error en la Introducción de Datos"));
        // A refused date stops the run before the first sheet and leaves the focus on the box to
        // be corrected.
        EXPECT_EQ(grabacion->sheetsEnded, 0);
        EXPECT_EQ(p->focusWidget(), p->txtFechaPresentacion);
    }
    p->txtFechaPresentacion->setText(QStringLiteral("15/01/2018"));
    p->cmdAceptar->click();
    EXPECT_EQ(grabacion->sheetsEnded, 2) << "the label, then the draft";
    EXPECT_TRUE(grabacion->finished);
    // One typed date is printed in both layouts, year-first for the Basque text and day-first for
    // the Spanish.
    EXPECT_NE(grabacion->find(QStringLiteral("2018/01/15ean /// 15/01/2018")), nullptr);
    EXPECT_FALSE(frmBarraDeProgreso_347::instancia()->isVisible());

    // Switching printing off also clears the copies chosen under it, and with nothing left to do
    // the run cannot be accepted.
    p->chkImprimir->click();
    EXPECT_FALSE(p->chkEtiquetas->isChecked());
    EXPECT_FALSE(p->chkEtiquetas->isEnabled());
    EXPECT_FALSE(p->cmdAceptar->isEnabled());
}

// Also when the progress window shows something else by then: the screen
// knows which step failed by itself.
TEST_F(PantallaImprimirGrabar, APrintingFailureIsShownAndTheFileIsStillRecorded)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    fallar = true;
    for (bool r : {false, true}) {
        SCOPED_TRACE(r ? "progress window retitled" : "progress window as printing left it");
        retitular = r;
        // Removes what the previous pass recorded, so that finding the file below proves this pass
        // wrote it.
        QFile::remove(cSelFichero::instancia().RutaFichero);
        AbrirParaBorradorYResumen();
        auto* p = pantalla;
        // One more copy, so that something is still left to print when the second sheet fails.
        p->chkAdministracion->click();
        p->chkGrabar->setChecked(true); // the path is already chosen
        p->txtFechaPresentacion->setText(QStringLiteral("15/01/2018"));

        // Both passes share one recording, so the sheets are counted as a difference: 0 to 1 in
        // the first pass, 1 to 2 in the second.
        const int hojas = grabacion->sheetsEnded;
        Modales respuesta(Modales::Aceptar);
        p->cmdAceptar->click();
        // Exactly one message: the printing failure is told once, and the recording that follows
        // adds none.
        ASSERT_EQ(respuesta.mensajes.size(), 1);
        EXPECT_EQ(respuesta.mensajes[0], QStringLiteral("Se ha producido un error durante la impresión. atasco"));
        EXPECT_EQ(respuesta.titulos[0], QStringLiteral("Error de impresión"));
        EXPECT_EQ(grabacion->sheetsEnded - hojas, 1) << "the copies after the failure are not printed";
        QFile fichero(cSelFichero::instancia().RutaFichero);
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        EXPECT_TRUE(fichero.readAll().startsWith("1347"));
        EXPECT_FALSE(frmBarraDeProgreso_347::instancia()->isVisible());
    }
}

// A recording the disk refuses is reported as a recording, with what could
// not be written and why.
TEST_F(PantallaImprimirGrabar, ARecordingFailureSaysWhatAndWhy)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    Abrir();
    auto* p = pantalla;
    p->ctrdatos->cmdUD->click();
    p->chkGrabar->setChecked(true); // the path is already chosen
    p->txtFechaPresentacion->setText(QStringLiteral("15/01/2018"));
    // Stands in for the write and fails as a full disk would. The reason goes through errno, from
    // which the screen's sentence about free space is expected to come.
    cImprGrabar::instancia().escribirBytes = [](QIODevice&, const QByteArray&) {
        errno = ENOSPC;
        return false;
    };

    Modales respuesta(Modales::Aceptar);
    p->cmdAceptar->click();
    // Taken away before the assertions, since a failed ASSERT leaves the test at once and the hook
    // would stay in the singleton.
    cImprGrabar::instancia().escribirBytes = nullptr;
    ASSERT_EQ(respuesta.mensajes.size(), 1);
    EXPECT_EQ(respuesta.titulos[0], QStringLiteral("Error de grabación"));
    const QString& m = respuesta.mensajes[0];
    EXPECT_FALSE(m.contains(QStringLiteral("impresión"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(cSelFichero::instancia().RutaFichero))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("No queda espacio libre en el disco."))) << m.toStdString();
    // A failed recording must leave no file behind, not even a partial one.
    EXPECT_FALSE(QFileInfo::exists(cSelFichero::instancia().RutaFichero));
}

// With no printer chosen the run goes to a PDF file, which nothing shows: the
// screen says where it is and opens it only when asked. (The recorder of the
// other tests stands for a printer: those runs are told nothing.)
TEST_F(PantallaImprimirGrabar, ARunWrittenToAPdfFileSaysWhereAndOpensItOnlyWhenAsked)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    // Without the factory and with no remembered printer, the run takes the program's own route to
    // a PDF file.
    ImprimirGeneral::FijarFabricaSuperficie({});
    ImprimirGeneral::OlvidarImpresora();
    QDir().mkpath(RutaTelematica);
    std::vector<QUrl> abiertos;
    // Notes the address instead of starting a program, and returns true as if it had been opened.
    // The earlier hook is kept to be put back at the end.
    const sys::OpenHook previo = sys::setOpenHook([&abiertos](const QUrl& u) {
        abiertos.push_back(u);
        return true;
    });
    Abrir();
    auto* p = pantalla;
    p->ctrdatos->cmdUD->click();
    p->chkImprimir->click();
    p->chkEtiquetas->click();
    const QString pdf = QDir(RutaTelematica).filePath(QStringLiteral("347_Impresion_2002.pdf"));
    const auto& tabla = TablaCadenas::instancia();
    // The notice, the path on its own line, a blank line and then the question whether to open the
    // file.
    const QString esperado = tabla.texto(415) + QLatin1Char('\n') + QDir::toNativeSeparators(pdf)
                             + QStringLiteral("\n\n") + tabla.texto(414);
    // The same screen runs twice, so the second pass also shows that a PDF left by an earlier run
    // can be written again.
    for (const bool abrir : {true, false}) {
        SCOPED_TRACE(abrir ? "opened" : "declined");
        Modales respuesta;
        respuesta.ResponderMensaje(abrir);
        p->cmdAceptar->click();
        EXPECT_TRUE(QFileInfo::exists(pdf));
        ASSERT_EQ(respuesta.mensajes.size(), 1);
        EXPECT_EQ(respuesta.mensajes[0], esperado);
        EXPECT_EQ(respuesta.titulos[0], tabla.texto(191));
    }
    sys::setOpenHook(previo);
    // Two runs and a single address: the declined one opened nothing.
    EXPECT_EQ(abiertos, std::vector<QUrl>{QUrl::fromLocalFile(pdf)});
}

// A print run whose PDF file the system refuses says which file and why, in
// the program's language, and says nothing of a file saved: the whole file
// of an earlier run stays as it was and nothing is left beside it. On a full
// disk (files cannot grow past some kilobytes, the superuser held to it too)
// and in a folder the user may not write (the run as a user without
// privileges).
TEST_F(PantallaImprimirGrabar, APdfTheSystemRefusesIsToldWithItsReasonAndTheEarlierFileStays)
{
    const qint32 dte = ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    ImprimirGeneral::FijarFabricaSuperficie({});
    ImprimirGeneral::OlvidarImpresora();
    // The folder lies under the test's own one, so its permissions can be changed below without
    // touching anything else.
    RutaTelematica = m_bases.path(QStringLiteral("telematica"));
    ASSERT_TRUE(QDir().mkpath(RutaTelematica));
    const QString pdf = QDir(RutaTelematica).filePath(QStringLiteral("347_Impresion_2002.pdf"));
    // Sets the language before the screen is built, then types the same day in the layout that
    // language expects.
    const auto imprimirCopias = [this](int offset) {
        OffsetIdioma = offset;
        AbrirParaBorradorYResumen();
        pantalla->txtFechaPresentacion->setText(offset ? QStringLiteral("2018/01/15") : QStringLiteral("15/01/2018"));
    };
    // The earlier run's file.
    imprimirCopias(0);
    {
        Modales respuesta;
        respuesta.ResponderMensaje(false);
        pantalla->cmdAceptar->click();
        ASSERT_EQ(respuesta.mensajes.size(), 1);
    }
    // These bytes are the reference for the rest of the test. The end mark checked next shows that
    // the file is whole, so a later comparison cannot pass on a damaged one.
    const QByteArray antes = ContenidoFichero(pdf);
    ASSERT_TRUE(antes.trimmed().endsWith("%%EOF"));

    const auto& tabla = TablaCadenas::instancia();
    // What the run said: one message, told as a print failure, each of its
    // sentences ended (the Basque row of the first has no full stop).
    const auto dicho = [&](const Modales& r, int offset) {
        const QString fallo = tabla.texto(offset + 269);
        const QString esperado = fallo + (fallo.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."))
                                 + QLatin1Char(' ') + tabla.texto(offset + 620)
                                 + QLatin1Char('\n') + QDir::toNativeSeparators(pdf) + QLatin1Char('\n')
                                 + tabla.texto(offset + 427).replace(QStringLiteral("%1"), qt_error_string(EFBIG));
        EXPECT_EQ(r.mensajes, QStringList{esperado});
        EXPECT_EQ(r.titulos, QStringList{tabla.texto(offset + 173)});
    };
    for (const RechazoPdf& c : kRechazosPdf) {
        SCOPED_TRACE(c.name);
        imprimirCopias(c.offset);
        if (!c.soloLectura) {
            Modales respuesta(Modales::Aceptar);
            {
                // The same copies are printed again, so half the size of the earlier file is too
                // little for them. The inner braces end the limit before the message is checked.
                DiscoLleno lleno(antes.size() / 2);
                ASSERT_TRUE(lleno.puesto());
                pantalla->cmdAceptar->click();
            }
            dicho(respuesta, c.offset);
        } else {
            // The screen's run, less its windows: a child process may not
            // paint them (the painting threads stay with the parent).
            auto& run = cImprGrabar::instancia();
            run.Ejercicio = 2002;
            run.FechaPresentacion = pantalla->txtFechaPresentacion->text();
            // Bounds 0 to 0, an array with one element: the only declarant of this run.
            run.vBufferDeclarantes = automation::Variant::array(0, 0);
            run.vBufferDeclarantes.at(0) = automation::Variant(dte);
            // Shorter than the screen's message, as the error's own description is compared here:
            // no opening failure sentence, and a reason from another row, since the folder refuses
            // the file rather than its growth.
            const QString esperado = tabla.texto(c.offset + 620) + QLatin1Char('\n') + QDir::toNativeSeparators(pdf)
                                     + QLatin1Char('\n') + tabla.texto(c.offset + 425);
            // Done before the child process starts, so that it shares no cached database handle
            // with the parent.
            dao::closeCachedHandles();
            openToOrdinaryUser(QFile::encodeName(m_bases.folder()).constData());
            // 0x5555 is read and execute for everyone and write for nobody: the folder can be
            // entered and listed, but no file can be created in it.
            ASSERT_TRUE(QFile::setPermissions(RutaTelematica, QFileDevice::Permissions(0x5555)));
            // True comes back for just one outcome, an output error with the expected text. A run
            // that ends without an error returns false, and so does another description, which is
            // also printed.
            EXPECT_TRUE(asOrdinaryUser([&] {
                try {
                    // The job is created inside the try, as are both prints and Terminar, so the
                    // refusal counts whichever of them meets it.
                    ImprimirGeneral::TrabajoImpresion trabajo(QStringLiteral("347_Impresion_2002.pdf"));
                    for (int impreso : {1, 2}) {
                        run.Impreso = impreso;
                        Imprimir::ImprimirDeclaraciones();
                    }
                    trabajo.Terminar();
                } catch (const printer::OutputError& e) {
                    if (e.description() == esperado)
                        return true;
                    ADD_FAILURE() << e.description().toStdString();
                }
                return false;
            }));
            // Gives the owner write permission again, so the next case can print here.
            QFile::setPermissions(RutaTelematica, QFileDevice::Permissions(0x7755));
        }
        // Checked after both kinds of refusal: the earlier PDF must still hold the same bytes,
        // with nothing beside it.
        QuedaSoloElAnterior(pdf, antes);
    }
    OffsetIdioma = 0;
}

TEST_F(PantallaImprimirGrabar, OpenedForTheDeclarationOfTheDeclarationsScreen)
{
    // The run is described in the singletons before the screen opens, since the screen decides
    // from them what to show.
    auto& run = cImprGrabar::instancia();
    const qint32 dte = ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"), 2001, QStringLiteral("P"));
    cDeclarante::instancia().CargarDeclarante(dte);
    run.ProcImprimir = 1;
    run.Ejercicio = 2001;
    run.Moneda = QStringLiteral("P");
    Abrir();
    auto* p = pantalla;
    // With ProcImprimir at 1 there is no selection control; the frame with the declarant's data
    // takes its place, and printing is available without choosing anyone.
    EXPECT_FALSE(p->ctrdatos);
    EXPECT_TRUE(p->fraDeclarante->isVisible());
    EXPECT_EQ(p->txtEjercicio->text(), QStringLiteral("2001"));
    EXPECT_EQ(p->txtMoneda->text(), QStringLiteral("Pesetas"));
    EXPECT_EQ(p->txtNifDeclarante->text(), QStringLiteral("10000000Z"));
    EXPECT_TRUE(p->chkImprimir->isEnabled());
    EXPECT_TRUE(cSelFichero::instancia().RutaPorDefecto.endsWith(QStringLiteral("/347_OP01.txt")));
    // Fails only if the box has neither an accessible name nor a label tied to it; either one is
    // enough for a screen reader.
    EXPECT_EQ(p->txtEjercicio->accessibleName().isEmpty() && p->lblEjercicio->buddy() != p->txtEjercicio, false);
}

} // namespace

namespace {

TEST_F(PantallaImprimirGrabar, TabReachesTheSelectionControlAndTheOptions)
{
    ConDeclaracion(QStringLiteral("10000000Z"), QStringLiteral("EMPRESA"));
    Abrir();
    auto* p = pantalla;
    // Qt gives keyboard focus inside the active window, so without this focusWidget() could be
    // null and the keys would have nowhere to go.
    p->activateWindow();
    QApplication::setActiveWindow(p);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(p->ctrdatos->lsvOrg)) << "the available list starts with the focus";
    QStringList orden;
    for (int i = 0; i < 16; ++i) {
        // The key goes to whichever widget has the focus now, so the loop follows the real Tab
        // chain and notes where it lands each time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        orden << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(orden.mid(0, 3), (QStringList{QStringLiteral("cmdUD"), QStringLiteral("lsvDes"), QStringLiteral("picEjercicio")}))
        << orden.join(QLatin1Char(',')).toStdString();
    // Joined names let the four be checked as neighbours wherever they fall in the walk. Ending in
    // lsvOrg, where it began, shows that Tab goes right round and is not trapped.
    EXPECT_TRUE(orden.join(QLatin1Char(',')).contains(QStringLiteral("optEuros,cmdCancelar,optIndividual,lsvOrg")))
        << orden.join(QLatin1Char(',')).toStdString();
}

} // namespace
