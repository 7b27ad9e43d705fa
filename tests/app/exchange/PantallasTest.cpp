#include "support/LineasSoporte.h"

#include "exchange/LectorLineas.h"
#include "exchange/cImportacion.h"
#include "exchange/ctrSelFichero_347.h"
#include "exchange/frmImpContraste.h"
#include "exchange/frmImpSoporte_347.h"
#include "exchange/frmSelFichero_347.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "kit/cGeneral.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/ui/CajaNum.h"
#include "support/ShellmainLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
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

// Cancelar is answered between blocks of the file, not only between lines:
// inside a long line without an end, and while the lines are counted.
TEST_F(Pantallas, CancelIsAnsweredInsideALongLine)
{
    {
        QFile f(RutaTelematica + QStringLiteral("/347_Telematica.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8 * LectorLineas::kBloque, 'X'));
        f.write("\r\n" + lineas::declarante().toLatin1() + "\r\n");
    }
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    QTimer::singleShot(0, f.get(), [&] {
        QTest::mouseClick(f->cmdCerrar, Qt::LeftButton);
    });
    QTest::mouseClick(f->cmdImportar, Qt::LeftButton);

    EXPECT_FALSE(f->corriendo());
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("labelNoTotal"))->text(), QStringLiteral("0"));
    EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT COUNT(*) FROM TDeclarante"), "0");
}

TEST_F(Pantallas, MissingImportFileShowsItsMessageAndTheScreenStaysUsable)
{
    QFile::remove(RutaTelematica + QStringLiteral("/347_Telematica.txt"));
    Modales modales;
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    f->cmdImportar->click();
    ASSERT_EQ(modales.textos.size(), 1);
    EXPECT_EQ(modales.textos[0],
              TablaCadenas::instancia().texto(231) + QLatin1Char(' ') + RutaTelematica + QStringLiteral("/347_Telematica.txt"));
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
    ASSERT_TRUE(danado.open(QIODevice::WriteOnly | QIODevice::Truncate));
    danado.write(QByteArray(4096, 'x'));
    danado.close();
    Modales modales;
    auto f = std::make_unique<frmImpSoporte_347>();
    f->show();
    f->cmdImportar->click();
    ASSERT_EQ(modales.textos.size(), 1);
    EXPECT_TRUE(modales.textos[0].startsWith(QStringLiteral("Linea 1: "))) << modales.textos[0].toStdString();
    EXPECT_TRUE(f->cmdImportar->isEnabled());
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

#include "support/FakeHttpServer.h"

#include <QElapsedTimer>
#include <QSslConfiguration>

namespace {

TEST_F(Pantallas, ClosingTheVerificationScreenAbortsTheRequest)
{
    const QSslConfiguration guardada = QSslConfiguration::defaultConfiguration();
    QSslConfiguration confiando = guardada;
    confiando.addCaCertificate(FakeHttpServer::testCertificate());
    QSslConfiguration::setDefaultConfiguration(confiando);
    FakeHttpServer servidor{FakeHttpServer::Tls{}};
    layout.sql("");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(RutaMdbLec).constData(), &db), SQLITE_OK);
        const std::string sql = "UPDATE tgeneral SET RutaURL = '" + servidor.url(QStringLiteral("/x")).toStdString()
                                + "' WHERE rowid = 1";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    servidor.serve("/servicios/m347/contraste",
                   FakeHttpServer::Response{200, "OK", {}, "<RESULTADO_CONTRASTE/>", 5000});

    frmImpContraste f;
    f.show();
    bool deshabilitado = false;
    QTimer::singleShot(300, &f, [&] {
        deshabilitado = !f.cmdPost->isEnabled() && f.lblAvi->isVisible();
        f.cmdCancelar->click();
    });
    QElapsedTimer reloj;
    reloj.start();
    f.cmdPost->click();
    EXPECT_LT(reloj.elapsed(), 3000);
    EXPECT_TRUE(deshabilitado);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(servidor.requests().size(), 1);
    QSslConfiguration::setDefaultConfiguration(guardada);
}

} // namespace

#include "exchange/frmEnvTelematico_347.h"
#include "exchange/frmExporDtes_347.h"
#include "platform/ui/ListView.h"
#include "state/ctrListaDecl_347.h"

#include <QRadioButton>

namespace {

TEST_F(Pantallas, TelematicScreenByMenu)
{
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
        run.UnDte = true;
        auto f = std::make_unique<frmEnvTelematico_347>();
        f->show();
        EXPECT_EQ(f->windowTitle(), TablaCadenas::instancia().texto(c.titulo));
        EXPECT_EQ(f->optColectiva->isEnabled(), c.colectiva);
        EXPECT_EQ(f->optColectiva->isChecked(), c.colectiva);
        EXPECT_EQ(run.UnDte, !c.colectiva);
        EXPECT_EQ(run.Ejercicio, 2015);
        EXPECT_EQ(f->ctrSelFichero->RutaFichero(), RutaTelematica + QStringLiteral("/347_OP15.txt"));
        EXPECT_FALSE(f->cmdEnviar->isEnabled());
        f->ctrdatos->cmdUD->click();
        EXPECT_TRUE(f->cmdEnviar->isEnabled());
        f->close();
        // Closing keeps the run's year and clears its currency.
        EXPECT_EQ(run.Ejercicio, 2015);
        EXPECT_TRUE(run.Moneda.isEmpty());
    }
}

TEST_F(Pantallas, ExportWritesTheChosenDeclarantsInTheirOrder)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (12345, '11111111H', 'UNO');"
               "INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (3, '22222222J', 'DOS');");
    cImprGrabar::instancia().TipoEnvio = 1; // left by an earlier direct submission
    auto f = std::make_unique<frmExporDtes_347>();
    f->show();
    ASSERT_EQ(f->lsvOrg->itemCount(), 2);
    EXPECT_FALSE(f->cmdAceptar->isEnabled());
    EXPECT_EQ(f->lsvOrg->selectedItem(), f->lsvOrg->item(2)); // the highest NIF
    f->cmdUD->click();
    f->cmdVD->click();
    EXPECT_EQ(f->lsvOrg->itemCount(), 0);
    EXPECT_FALSE(f->cmdUD->isEnabled());
    ASSERT_EQ(f->lsvDes->itemCount(), 2);
    EXPECT_EQ(f->lsvDes->item(1)->text(2), QStringLiteral("22222222J"));
    EXPECT_TRUE(f->cmdAceptar->isEnabled());
    const QString ruta = RutaTelematica + QStringLiteral("/347_Declarantes.txt");
    QFile::remove(ruta);
    Modales modales;
    f->cmdAceptar->click();
    EXPECT_EQ(cImprGrabar::instancia().TipoEnvio, 0);
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QList<QByteArray> escritas = fichero.readAll().split('\n');
    ASSERT_EQ(escritas.size(), 3);
    EXPECT_TRUE(escritas[0].startsWith("22222222J"));
    EXPECT_TRUE(escritas[1].startsWith("11111111H"));
}

} // namespace
