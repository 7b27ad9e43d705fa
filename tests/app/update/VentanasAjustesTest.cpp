/*
 * Drives the preferences, about and first-run language windows through their own widgets and
 * checks captions, stored settings and the main window's reaction. A window opened modally goes to
 * the fixture's presenter, which shows it, records it in vistas, runs alMostrar and closes it, so
 * a test sets alMostrar and publishes its answer before the triggering call. The language lives in
 * process-wide state: OffsetIdioma is added to a text's number, so caption 222 in Spanish is 10222
 * in Basque. Stored settings are read back from the layout's database, which shows that a choice
 * was written and not just held in memory.
 */
#include "UpdateFixture.h"

#include "kit/Idioma.h"
#include "kit/TablaCadenas.h"
#include "kit/cGeneral.h"
#include "shell/FrmVersionCheck_347.h"
#include "shell/MDI347.h"
#include "shell/frmAbout_347.h"
#include "shell/frmIdioma_347.h"
#include "shell/frmPreferencias_347.h"
#include "shell/frmSinConexion_347.h"

#include "platform/ui/LinkLabel.h"

#include "platform/ui/Twips.h"
#include "support/Esperar.h"

#include <QDir>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace ulmora;

namespace {

// Starts each test in language C, with the notice setting as the layout's database holds it.
class VentanasAjustes : public UpdateFixture
{
protected:
    void SetUp() override
    {
        // This must come first: the base resets cActOnline, leaving ActOnline at 0, and would wipe
        // a value read earlier.
        UpdateFixture::SetUp();
        // TearDown puts OffsetIdioma back to 0 but does not touch this letter, so a test that
        // ended in Basque would otherwise pass its language on.
        cGeneral::instancia().setIDI(QStringLiteral("C"));
        // Replaces the 0 left by the reset. With no choice stored, ActOnline becomes -1, which the
        // tests below tell apart from a stored 0.
        cActOnline::instancia().LeerActOnline();
    }

    std::string idiomaGuardado() const { return layout.valor(RutaMdbMod, "SELECT Idioma FROM tGeneral"); }

    // The name must belong to an entry of the window, because the result of elemento is used
    // directly.
    static QString menu(MDI347& ventana, const char* nombre) { return ventana.elemento(QLatin1String(nombre))->text(); }
};

TEST_F(VentanasAjustes, PreferencesOkStoresBothSettingsAndRecaptionsTheMainWindow)
{
    // Built before the change, so that the later caption checks look at a window that was already
    // open in Spanish.
    MDI347 principal;
    ASSERT_EQ(cActOnline::instancia().ActOnline, -1);
    frmPreferencias_347 preferencias;
    EXPECT_FALSE(preferencias.chkActOnline->isChecked()); // no choice stored yet
    EXPECT_TRUE(preferencias.optCast->isChecked());
    EXPECT_EQ(preferencias.IdiomaPendiente(), QStringLiteral("C"));
    EXPECT_EQ(preferencias.lblTitulo->text(), Idioma::Texto(338));

    // A click on a language changes the pending letter; the database is checked after OK.
    preferencias.optEusk->click();
    EXPECT_EQ(preferencias.IdiomaPendiente(), QStringLiteral("E"));
    preferencias.cmdAceptar->click();

    // The box was left unticked, so OK turns the undecided -1 into a stored 0.
    EXPECT_EQ(actOnlineGuardado(), "0");
    EXPECT_EQ(idiomaGuardado(), "E");
    EXPECT_EQ(OffsetIdioma, 10000);
    EXPECT_EQ(principal.windowTitle(), TablaCadenas::instancia().texto(10222));
    EXPECT_EQ(menu(principal, "mnuAcerca"), TablaCadenas::instancia().texto(10106));
    EXPECT_EQ(menu(principal, "mnuPreferencias"), TablaCadenas::instancia().texto(10325));

    // A new window has to start from the saved Basque choice. Both settings are then turned the
    // other way, which covers storing 1 and going back to caption 222.
    frmPreferencias_347 deNuevo;
    EXPECT_TRUE(deNuevo.optEusk->isChecked());
    EXPECT_EQ(deNuevo.lblTitulo->text(), TablaCadenas::instancia().texto(10338));
    deNuevo.optCast->click();
    deNuevo.chkActOnline->click();
    deNuevo.cmdAceptar->click();
    EXPECT_EQ(idiomaGuardado(), "C");
    EXPECT_EQ(actOnlineGuardado(), "1");
    EXPECT_EQ(principal.windowTitle(), TablaCadenas::instancia().texto(222));
}

TEST_F(VentanasAjustes, PreferencesCheckNowDropsUnsavedChoices)
{
    // The fixture's version source gives 2, 31, 0, 1, which the program shows as 2.31.1.
    // Publishing the same version leaves nothing newer, so the update button is expected to be
    // disabled.
    publicar("[informacion]\r\ncurrentversion=2.31.1\r\n");
    frmPreferencias_347 preferencias;
    preferencias.show();
    preferencias.optEusk->click();
    preferencias.lblActAhora_Click();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, QStringLiteral("FrmVersionCheck_347"));
    EXPECT_FALSE(vistas[0].habilitados.at(QStringLiteral("CmdActualizar")));
    // Checking now puts the option back to the saved language, so the OK that follows stores C and
    // not the E clicked before.
    EXPECT_TRUE(preferencias.optCast->isChecked());
    preferencias.cmdAceptar->click();
    EXPECT_EQ(idiomaGuardado(), "C");
}

// Every control of the window answers the mouse where the user sees it, and
// the check-now link answers Tab and Enter too.
TEST_F(VentanasAjustes, PreferencesControlsAnswerTheMouseAndTheKeyboard)
{
    publicar("[informacion]\r\ncurrentversion=2.31.1\r\n");
    frmPreferencias_347 preferencias;
    preferencias.show();
    // The clicks below depend on real positions, so the window must be on screen first.
    ASSERT_TRUE(EsperarExpuesta(&preferencias));
    // QTest hands the event straight to the widget it is given, even if another one covers it. The
    // childAt check is what proves that a user's click would land there.
    const auto clic = [&](QWidget* control) {
        const QPoint centro = control->rect().center();
        // What the window finds under the pointer is the control itself.
        EXPECT_EQ(preferencias.childAt(control->mapTo(&preferencias, centro)), control) << control->objectName().toStdString();
        QTest::mouseClick(control, Qt::LeftButton, {}, centro);
    };
    clic(preferencias.chkActOnline);
    EXPECT_TRUE(preferencias.chkActOnline->isChecked());
    // Radio buttons answer on their circle and caption, at the left.
    const auto clicIzquierda = [&](QWidget* control) {
        // Eight pixels from the left edge and half way down. The centre of a wide radio button can
        // fall beyond its caption, where a click does nothing.
        const QPoint punto(8, control->height() / 2);
        EXPECT_EQ(preferencias.childAt(control->mapTo(&preferencias, punto)), control);
        QTest::mouseClick(control, Qt::LeftButton, {}, punto);
    };
    // Basque goes first because Spanish is already selected, and a click on it would prove
    // nothing.
    clicIzquierda(preferencias.optEusk);
    EXPECT_TRUE(preferencias.optEusk->isChecked());
    EXPECT_EQ(preferencias.IdiomaPendiente(), QStringLiteral("E"));
    clicIzquierda(preferencias.optCast);
    EXPECT_EQ(preferencias.IdiomaPendiente(), QStringLiteral("C"));

    // The link's text starts at the label's left edge.
    const QPoint enTexto(4, preferencias.lblActAhora->height() / 2);
    QTest::mouseClick(preferencias.lblActAhora, Qt::LeftButton, {}, enTexto);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, QStringLiteral("FrmVersionCheck_347"));

    EXPECT_NE(preferencias.lblActAhora->focusPolicy() & Qt::TabFocus, 0);
    // The modal window has come and gone, and focusWidget reports a widget of the active window,
    // so this one is activated again before the keyboard steps.
    preferencias.activateWindow();
    // Focus starts on the box just before the link, so that a single Tab must reach it.
    preferencias.chkActOnline->setFocus(Qt::TabFocusReason);
    QTest::keyClick(preferencias.chkActOnline, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), preferencias.lblActAhora);
    QTest::keyClick(preferencias.lblActAhora, Qt::Key_Return);
    EXPECT_EQ(vistas.size(), 2u);
    EXPECT_TRUE(preferencias.isVisible()); // Enter ran the link, not the OK button
}

TEST_F(VentanasAjustes, NoticeChoiceMadeFromThePreferencesShowsAndSurvivesCancel)
{
    // Set in memory, so that the box opens ticked and its change to unticked can be seen.
    cActOnline::instancia().ActOnline = 1;
    cActOnline::instancia().URLAct.clear(); // the check fails: the notice opens
    frmPreferencias_347 preferencias;
    preferencias.show();
    EXPECT_TRUE(preferencias.chkActOnline->isChecked());
    // Runs while the notice is still open, after its picture is taken. The cast leaves other
    // windows alone.
    alMostrar = [](QDialog& ventana) {
        if (auto* aviso = qobject_cast<frmSinConexion_347*>(&ventana))
            aviso->ChkNoPreg->click();
    };
    preferencias.lblActAhora_Click();
    // Ticking the notice's box turns the setting off, and the open preferences window has to
    // follow.
    EXPECT_FALSE(preferencias.chkActOnline->isChecked());
    // Cancel drops the choices made in this window, but must not undo the 0 that came from the
    // notice.
    preferencias.cmdCancelar->click();
    EXPECT_EQ(actOnlineGuardado(), "0");
}

TEST_F(VentanasAjustes, AboutVersionLabelFollowsTheLanguage)
{
    struct Case { const char* name; std::int32_t offset; QString version; QString label; QString informacion; };
    // Spanish puts its word before the version and Basque after it. With an empty version the
    // separating blank stays, giving "Versión " and " bertsioa".
    const Case cases[] = {
        {"Spanish", 0, QStringLiteral("2.31.1"), QStringLiteral("Versión 2.31.1"), QStringLiteral("Más información")},
        {"Basque", 10000, QStringLiteral("2.31.1"), QStringLiteral("2.31.1 bertsioa"), QStringLiteral("Informazio gehiago")},
        {"Spanish without version", 0, QString(), QStringLiteral("Versión "), QStringLiteral("Más información")},
        {"Basque without version", 10000, QString(), QStringLiteral(" bertsioa"), QStringLiteral("Informazio gehiago")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Offset and version are set before the window is built, since its texts are checked
        // without a further refresh.
        OffsetIdioma = c.offset;
        VersionPrograma = c.version;
        frmAbout_347 acerca;
        EXPECT_EQ(acerca.lblVersion->text(), c.label);
        // Text 106 in Spanish, 10106 in Basque.
        EXPECT_EQ(acerca.windowTitle(), TablaCadenas::instancia().texto(106 + c.offset));
        EXPECT_EQ(acerca.lblTitulo->text(), TablaCadenas::instancia().texto(317 + c.offset).toUpper());
        // The picture-only information button is named, and the text it shows.
        EXPECT_EQ(acerca.cmdVerInf->accessibleName(), c.informacion);
        EXPECT_EQ(acerca.txtVerInfo->accessibleName(), c.informacion);
        // That text names the working data's file.
        EXPECT_TRUE(acerca.txtVerInfo->toPlainText().contains(TablaCadenas::instancia().texto(423 + c.offset) + u'\n'
                                                              + QDir::toNativeSeparators(RutaMdbMod)));
    }
}

TEST_F(VentanasAjustes, InformationToggleGivesBackTheHeight)
{
    frmAbout_347 acerca;
    frmIdioma_347 idioma;
    struct Case { const char* name; QDialog* ventana; QToolButton* boton; QPlainTextEdit* info; };
    const Case cases[] = {
        {"about", &acerca, acerca.cmdVerInf, acerca.txtVerInfo},
        {"first-run language", &idioma, idioma.cmdVerInf, idioma.txtVerInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The information text is named after its button.
        EXPECT_EQ(c.info->accessibleName(), c.boton->accessibleName());
        // Measured while the information is folded; both rounds are compared with this height, so
        // a pixel lost or gained in one round would show.
        const int alto = c.ventana->height();
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            c.boton->click();
            // The windows are not shown here, so isVisible would be false either way; isHidden
            // reflects the widget's own state.
            EXPECT_FALSE(c.info->isHidden());
            // The window grows by the text box plus a gap of 100 twips.
            EXPECT_EQ(c.ventana->height(), alto + c.info->height() + ui::twipsToPixels(100));
            c.boton->click();
            EXPECT_TRUE(c.info->isHidden());
            EXPECT_EQ(c.ventana->height(), alto);
        }
    }
}

TEST_F(VentanasAjustes, AboutOpensFromTheMenu)
{
    MDI347 principal;
    // The presenter closes the about window by itself, so this call returns without a user.
    principal.ejecutar(ComandoMenu::mnuAcerca);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, QStringLiteral("frmAbout_347"));
    EXPECT_EQ(vistas[0].texto("lblVersion"), QStringLiteral("Versión 2.31.1"));
}

TEST_F(VentanasAjustes, FirstStartShowsTheLanguageWindowAndStoresBothChoices)
{
    // The undecided -1 is the state in which the main window asks for the language.
    ASSERT_EQ(cActOnline::instancia().ActOnline, -1);
    // Stands in for the user: unticks the box, then picks Basque. A failed ASSERT leaves just this
    // function, so the test body checks the window's name again.
    alMostrar = [this](QDialog& ventana) {
        auto* idioma = qobject_cast<frmIdioma_347*>(&ventana);
        ASSERT_NE(idioma, nullptr);
        EXPECT_TRUE(idioma->chkActOnline->isChecked());
        EXPECT_EQ(actOnlineGuardado(), "1"); // stored on loading
        idioma->chkActOnline->click();
        EXPECT_EQ(actOnlineGuardado(), "0");
        idioma->cmdEuskara->click();
    };
    MDI347 principal;
    principal.show();
    // Lets events queued by showing the window run before the recorded windows are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].nombre, QStringLiteral("frmIdioma_347"));
    EXPECT_EQ(vistas[0].texto("lblVersion"), QStringLiteral("v2.31.1"));
    EXPECT_EQ(idiomaGuardado(), "E");
    // The main window was built before the choice, so its captions must have been changed in
    // place.
    EXPECT_EQ(principal.windowTitle(), TablaCadenas::instancia().texto(10222));
    // A top menu may carry a mnemonic the table's caption has not.
    EXPECT_EQ(menu(principal, "mnuDeclarante").remove(u'&'), QString(TablaCadenas::instancia().texto(10131)).remove(u'&'));
    principal.close();
}

TEST_F(VentanasAjustes, LanguageWindowClosedWithoutChoosingKeepsTheLanguage)
{
    cActOnline::instancia().ActOnline = -1;
    {
        // The window is built and closed without being shown, and that alone must leave 1 stored
        // and the language untouched.
        frmIdioma_347 idioma;
        idioma.close();
    }
    EXPECT_EQ(idiomaGuardado(), "C");
    EXPECT_EQ(actOnlineGuardado(), "1");

    // A stored choice: no window at the next start.
    cActOnline::instancia().LeerActOnline();
    // ActOnline now holds the stored 1 instead of -1, so showing the main window must not ask
    // again.
    MDI347 principal;
    principal.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(vistas.empty());
    principal.close();
}

// Run by hand: writes a picture of each window in both languages to /tmp.
TEST_F(VentanasAjustes, DISABLED_Screenshots)
{
    // Version 2.32.0 is above the program's 2.31.1, so the version window has an update to show.
    // The escapes are the UTF-8 bytes of an accented o.
    publicar("[informacion]\r\ncurrentversion=2.32.0\r\ndownloadurl=https://example.org/ulmora\r\n"
             "descripcion=Nueva versi\xC3\xB3n con importaci\xC3\xB3n estatal.\r\n");
    // Fetches the answer before the windows that display it are built.
    General::ComprobarActualizacion();
    for (std::int32_t offset : {0, 10000}) {
        OffsetIdioma = offset;
        // The letter goes with the offset, so that the selected language and the captions agree in
        // each picture.
        cGeneral::instancia().setIDI(offset ? QStringLiteral("E") : QStringLiteral("C"));
        const QString sufijo = offset ? QStringLiteral("_eu") : QStringLiteral("_es");
        // Events are processed before the grab so that layout and painting are done. The suffix
        // keeps the two languages apart, as in /tmp/frmAbout_347_es.png.
        auto guardar = [&](QWidget& w, const QString& nombre) {
            w.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(w.grab().save(QStringLiteral("/tmp/") + nombre + sufijo + QStringLiteral(".png")));
        };
        { frmPreferencias_347 w; guardar(w, QStringLiteral("frmPreferencias_347")); }
        { frmAbout_347 w; guardar(w, QStringLiteral("frmAbout_347")); }
        { frmAbout_347 w; w.cmdVerInf->click(); guardar(w, QStringLiteral("frmAbout_347_info")); }
        { frmIdioma_347 w; guardar(w, QStringLiteral("frmIdioma_347")); }
        { FrmVersionCheck_347 w; guardar(w, QStringLiteral("FrmVersionCheck_347")); }
        // Set before the notice is built; values 1 and 4 each get a picture of their own.
        cActOnline::instancia().SitAct = 1;
        { frmSinConexion_347 w; guardar(w, QStringLiteral("frmSinConexion_347_1")); }
        cActOnline::instancia().SitAct = 4;
        { frmSinConexion_347 w; guardar(w, QStringLiteral("frmSinConexion_347_4")); }
    }
}

} // namespace
