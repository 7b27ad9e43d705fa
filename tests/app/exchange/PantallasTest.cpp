#include "LineasPrueba.h"

#include "exchange/cImportacion.h"
#include "exchange/cSelFichero.h"
#include "exchange/ctrSelFichero_347.h"
#include "exchange/frmImpContraste.h"
#include "exchange/frmImpSoporte_347.h"
#include "exchange/frmSelFichero_347.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "kit/cGeneral.h"
#include "printing/cImprGrabar.h"

#include "platform/ui/CajaNum.h"
#include "support/ShellmainLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ulmora;

namespace {

// Answers every modal window that appears with its Aceptar button, keeping
// its text.
struct Modales
{
    QStringList textos;
    QTimer timer;
    Modales()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto* t = w->findChild<QPlainTextEdit*>(QStringLiteral("txtMensaje")))
                textos << t->toPlainText();
            if (auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdAceptar")))
                b->click();
            else
                w->close();
        });
        timer.start();
    }
};

class Pantallas : public ::testing::Test
{
protected:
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
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"),
                     {lineas::declarante(), lineas::declarado(1), lineas::declarado(2), QStringLiteral("BASURA")});
    // Left over from an earlier run: none of it may reach this one.
    cImportacion& imp = cImportacion::instancia();
    imp.Convertir = true;
    imp.RecDeclaracion = true;
    imp.CodDecla = 99;

    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    EXPECT_EQ(f->ctrSelFichero->RutaFichero(), RutaTelematica + QStringLiteral("/347_Telematica.txt"));
    EXPECT_EQ(cGeneral::instancia().ctlSelFichero, f->ctrSelFichero);
    EXPECT_FALSE(f->cmdEditarErrores->isEnabled());
    f->cmdImportar->setFocus();
    QTest::keyClick(f->cmdImportar, Qt::Key_Return);

    auto texto = [&](const char* nombre) { return f->findChild<QLabel*>(QLatin1String(nombre))->text(); };
    EXPECT_EQ(texto("labelDteNoImp"), QStringLiteral("1"));
    EXPECT_EQ(texto("labelOpeNoImp"), QStringLiteral("2"));
    EXPECT_EQ(texto("labelNoTotal"), QStringLiteral("4"));
    EXPECT_EQ(f->cmdImportar->text(), TablaCadenas::instancia().texto(112).toUpper());
    EXPECT_TRUE(f->cmdCerrar->isHidden());
    EXPECT_TRUE(f->cmdEditarErrores->isEnabled());
    EXPECT_FALSE(imp.Convertir);
    EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT COUNT(*) FROM tOperadores"), "2");
}

TEST_F(Pantallas, MissingImportFileShowsItsMessageAndTheScreenStaysUsable)
{
    QFile::remove(RutaTelematica + QStringLiteral("/347_Telematica.txt"));
    Modales modales;
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    f->cmdImportar->click();
    ASSERT_EQ(modales.textos.size(), 1);
    EXPECT_TRUE(modales.textos[0].startsWith(TablaCadenas::instancia().texto(231)));
    EXPECT_EQ(f->cmdImportar->text(), TablaCadenas::instancia().texto(300));
    EXPECT_TRUE(f->cmdImportar->isEnabled());
    EXPECT_EQ(f->cmdCerrar->text(), TablaCadenas::instancia().texto(112));
}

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
        cImprGrabar::instancia().IndCol = 7;
        cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/a.txt");
        frmSelFichero_347 f;
        f.show();
        EXPECT_EQ(f.fraIndCol->isVisible(), c.marco);
        if (c.marco) {
            EXPECT_EQ(f.chkColectiva->isEnabled(), c.casilla);
        }
        EXPECT_EQ(cImprGrabar::instancia().IndCol, c.tipo == 0 ? 7 : 0);
        if (c.casilla) {
            f.chkColectiva->click();
            EXPECT_EQ(cImprGrabar::instancia().IndCol, 1);
        }
    }
}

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
        f.ctrSelFichero->cmdExplorar->click();
        EXPECT_EQ(f.ctrSelFichero->RutaFichero(), RutaTelematica + QStringLiteral("/ofrecido.txt"));
        ctrSelFichero_347::FijarExplorador(
            [](QWidget*, const QString&) { return std::optional<QString>(QStringLiteral("/tmp/nuevo-aun-no-existe.txt")); });
        f.ctrSelFichero->cmdExplorar->click();
        QTest::keyClick(f.cmdAceptar, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(sel.RutaFichero, QStringLiteral("/tmp/nuevo-aun-no-existe.txt"));
    EXPECT_EQ(sel.RutaPorDefecto, QStringLiteral("/tmp/nuevo-aun-no-existe.txt"));
    EXPECT_FALSE(sel.cancelar);
    {
        frmSelFichero_347 f;
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
    }
    EXPECT_TRUE(sel.cancelar);
    EXPECT_EQ(sel.RutaFichero, QStringLiteral("/tmp/nuevo-aun-no-existe.txt"));
}

TEST_F(Pantallas, VerificationScreenOpensReadyWithTheRunInHand)
{
    cSelFichero::instancia().RutaFichero = RutaTelematica + QStringLiteral("/347_OP15.txt");
    cImprGrabar::instancia().Ejercicio = 2015;
    for (int offset : {0, 10000}) {
        OffsetIdioma = offset;
        frmImpContraste f;
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Importe de contraste"));
        EXPECT_EQ(f.cmdPost->text(), TablaCadenas::instancia().texto(105 + offset));
        EXPECT_EQ(f.txtEjercicio->text(), QStringLiteral("2015"));
        EXPECT_EQ(f.txtFichero->text(), RutaTelematica + QStringLiteral("/347_OP15.txt"));
        EXPECT_FALSE(f.txtNifDeclarante->isEnabled());
        EXPECT_TRUE(f.Frame1->isHidden());
        EXPECT_TRUE(f.cmdCerrar->isHidden());
        EXPECT_TRUE(f.cmdCancelar->isVisible());
        EXPECT_EQ(f.lblImporte->buddy(), static_cast<QWidget*>(f.cnuImporte));
        EXPECT_TRUE(f.cnuImporte->hasFocus() || !f.isActiveWindow());
    }
    OffsetIdioma = 0;
}

} // namespace
