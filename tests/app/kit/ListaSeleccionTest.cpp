/*
 * Drives the shared pick list window: how a tag fills it, how it is sized and headed, and how a
 * choice returns to the screen that asked. AbrirListaSeleccion holds the test until the list
 * closes, so each handler that presses keys or measures the window is registered with modales
 * beforehand and its findings are checked afterwards. A choice goes from the selected row to the
 * caller's SelValorLista, which reads it and unloads the list. The rows depend on the open
 * declaration's year and on OffsetIdioma, which the fixture sets up and restores.
 */
#include "kit/Globales.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmGestErrores_347.h"
#include "kit/frmMsgBox_347.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "support/Modales.h"
#include "support/ShellkitApp.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ulmora;

namespace {

// A calling screen: records what the pick list hands back, then unloads it.
class Llamador : public QWidget, public AnfitrionLista
{
    Q_OBJECT
public:
    // Stays empty unless a choice was handed back, which is how the tests see that closing with
    // Esc makes no call.
    QString codigo;
    QString descripcion;
    void SelValorLista(ui::ListView* lsvLista) override
    {
        // Row keys carry one letter before the code, "c48" for 48, and mid(1) takes it off. Both
        // values are read before the list is unloaded.
        codigo = ui::ListView::key(lsvLista->selectedItem()).mid(1);
        descripcion = lsvLista->selectedItem()->text(0);
        frmContenedorLista_347::Descargar();
    }
};

// A calling screen whose handling of the choice fails.
class LlamadorQueFalla : public QWidget, public AnfitrionLista
{
    Q_OBJECT
public:
    // Throws before unloading anything, so the list stays open and the test has to close it.
    void SelValorLista(ui::ListView*) override
    {
        throw automation::Error(3024, QStringLiteral("Tesmarn"), QStringLiteral("no file"));
    }
};

// Gives each test its own copy of the catalogue database and an open declaration for 2008, in
// Spanish.
class ListaSeleccion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shellkitApp();
        ASSERT_TRUE(carpeta.isValid());
        RutaMdbLec = carpeta.path() + QStringLiteral("/347Lec.mdb");
        // The lists are read from the copy in the temporary folder, so the built database stays as
        // it is. The path is set before the declaration is opened.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Lec.mdb"), RutaMdbLec));
        OffsetIdioma = 0;
        abrirDeclaracion(2008);
    }
    // Runs before the members are destroyed, so the list and the declaration are closed while the
    // temporary folder still exists.
    void TearDown() override
    {
        frmContenedorLista_347::Descargar();
        cGeneral::instancia().CerrarDeclaracion();
        OffsetIdioma = 0;
    }

    // Fills the one shared window without showing it. A later call refills that same window, so a
    // pointer obtained earlier then sees the new rows.
    frmContenedorLista_347* lista(const QString& etiqueta)
    {
        auto* v = frmContenedorLista_347::instancia();
        v->InicializarLista(etiqueta);
        return v;
    }
    QStringList codigos(const QString& etiqueta)
    {
        QStringList r;
        auto* l = lista(etiqueta)->lsvLista;
        // Rows count from 1. The codes come back in the order shown, without the letter that opens
        // each key.
        for (int i = 1; i <= l->itemCount(); ++i)
            r << ui::ListView::key(l->item(i)).mid(1);
        return r;
    }

    QTemporaryDir carpeta;
    Modales modales;
    // The lists follow the year of the open declaration.
    static void abrirDeclaracion(std::int32_t ejercicio)
    {
        cGeneral::instancia().AbrirDeclaracion(ejercicio, QStringLiteral("E"));
    }
};

TEST_F(ListaSeleccion, EachTagFillsItsCatalogue)
{
    // minimo is a floor for the number of rows, not the exact count. An empty texto means that
    // only the code's presence is checked.
    struct Case { const char* name; const char* etiqueta; int ejercicio; int minimo; const char* codigo; const char* texto; };
    const Case cases[] = {
        {"street types", "SIGLAS", 2008, 10, "CL", "CALLE"},
        {"provinces, mixed case tag", "Provi", 2008, 50, "48", "BIZKAIA"},
        {"provinces of premises", "PROVA", 2008, 50, "01", "ARABA/ÁLAVA"},
        {"operation keys 2008", "ClaveDes", 2008, 7, "F", ""},
        {"letter countries 2008", "PAIS", 2008, 100, "FR", ""},
        {"numeric countries 2007", "PAIS", 2007, 100, "252", ""},
        {"EU prefixes", "PaisIntra", 2008, 20, "FR", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Countries have letter codes in 2008 and numeric ones in 2007, so the year must be set
        // before the list is filled.
        abrirDeclaracion(c.ejercicio);
        const QStringList lista = codigos(QString::fromUtf8(c.etiqueta));
        EXPECT_GE(lista.size(), c.minimo);
        EXPECT_TRUE(lista.contains(QString::fromUtf8(c.codigo))) << lista.join(u',').toStdString();
        if (*c.texto) {
            EXPECT_EQ(frmContenedorLista_347::instancia()->ListValue(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.texto));
        }
    }
}

TEST_F(ListaSeleccion, KeysFAndGOnlyFrom2008)
{
    abrirDeclaracion(2007);
    const QStringList antes = codigos(QStringLiteral("CLAVEDES"));
    EXPECT_FALSE(antes.contains(QStringLiteral("F")));
    EXPECT_FALSE(antes.contains(QStringLiteral("G")));
    abrirDeclaracion(2008);
    const QStringList despues = codigos(QStringLiteral("CLAVEDES"));
    // Exactly two more keys than in 2007, so no other key comes or goes with the change of year.
    EXPECT_EQ(despues.size(), antes.size() + 2);
}

TEST_F(ListaSeleccion, YearsAndUnknownTags)
{
    const QStringList anios = codigos(QStringLiteral("EJERCICIO"));
    // 1996 to 2017, both included, makes 22.
    ASSERT_EQ(anios.size(), 22);
    EXPECT_EQ(anios.first(), QStringLiteral("1996"));
    EXPECT_EQ(anios.last(), QStringLiteral("2017"));
    // The same window held the years a moment ago, so an unknown tag must also clear the rows left
    // there.
    EXPECT_TRUE(codigos(QStringLiteral("OTRA")).isEmpty());
}

TEST_F(ListaSeleccion, BasqueDescriptionsAndExactCodes)
{
    OffsetIdioma = 10000;
    auto* v = lista(QStringLiteral("SIGLAS"));
    const QString euskera = v->ListValue(QStringLiteral("CL"));
    // The language is applied when the list is filled, so changing the offset has to be followed
    // by another fill before the descriptions differ.
    OffsetIdioma = 0;
    lista(QStringLiteral("SIGLAS"));
    EXPECT_NE(euskera, v->ListValue(QStringLiteral("CL")));
    EXPECT_FALSE(euskera.isEmpty());
    // Tags match in any case but codes do not: "cl" finds nothing and gives an empty string.
    EXPECT_EQ(v->ListValue(QStringLiteral("cl")), QString());
}

TEST_F(ListaSeleccion, PreselectsTheCurrentCodeAndHandsTheChoiceBack)
{
    Llamador llamador;
    QString preseleccionado;
    // Must be registered before the list opens, since the call below does not return until the
    // list has closed.
    modales.AlMostrarse<frmContenedorLista_347>([&](frmContenedorLista_347& v) {
        preseleccionado = ui::ListView::key(v.lsvLista->selectedItem());
        QTest::keyClick(v.lsvLista, Qt::Key_Return);
    });
    General::AbrirListaSeleccion(&llamador, {QStringLiteral("PROVI"), QString(), 1400, 250, 1500, QStringLiteral("48")},
                                 QPoint());
    EXPECT_EQ(preseleccionado, QStringLiteral("c48"));
    EXPECT_EQ(llamador.codigo, QStringLiteral("48"));
    // The row shows "Bizkaia", while ListValue gives the same province in capitals.
    EXPECT_EQ(llamador.descripcion, QStringLiteral("Bizkaia"));
}

// The caller's own fault in taking the choice is reported under its name,
// not lost inside the list.
TEST_F(ListaSeleccion, ACallersFaultInTakingTheChoiceIsReported)
{
    LlamadorQueFalla llamador;
    llamador.setObjectName(QStringLiteral("frmPrueba"));
    QStringList eventos;
    modales.AlMostrarse<frmContenedorLista_347>([&](frmContenedorLista_347& v) {
        // Registered from inside the list's handler because the report opens during the Return key
        // below, while the list is still up.
        modales.AlMostrarse<frmGestErrores_347>([&](frmGestErrores_347& informe) {
            eventos << informe.txtError[1]->text();
            // This box holds the path of a file that goes with the report; removing it leaves
            // nothing behind on disk.
            QFile::remove(informe.txtError[2]->text());
            informe.close();
        });
        QTest::keyClick(v.lsvLista, Qt::Key_Down);
        QTest::keyClick(v.lsvLista, Qt::Key_Return);
        // The failing caller did not unload the list, so without this it would go on waiting for a
        // choice.
        frmContenedorLista_347::Descargar();
    });
    General::AbrirListaSeleccion(&llamador, {QStringLiteral("PROVI"), QString(), 1400, 250, 1500, QStringLiteral("48")},
                                 QPoint());
    EXPECT_EQ(eventos, QStringList{QStringLiteral("frmPrueba.SelValorLista")});
    // Shows that both handlers ran, the list's and the report's.
    EXPECT_EQ(modales.pendientes(), 0u);
}

TEST_F(ListaSeleccion, EscClosesWithoutCallingBackAndAbsentCodeSelectsNothing)
{
    Llamador llamador;
    bool nadaSeleccionado = false;
    modales.AlMostrarse<frmContenedorLista_347>([&](frmContenedorLista_347& v) {
        nadaSeleccionado = v.lsvLista->selectedItem() == nullptr;
        QTest::keyClick(v.lsvLista, Qt::Key_Escape);
    });
    // "8" is the end of "48" and of other codes, so an empty selection shows that codes are
    // compared whole.
    General::AbrirListaSeleccion(&llamador, {QStringLiteral("PROVI"), QString(), 1400, 250, 1500, QStringLiteral("8")},
                                 QPoint());
    EXPECT_TRUE(nadaSeleccionado);
    EXPECT_TRUE(llamador.codigo.isEmpty());
    EXPECT_TRUE(frmContenedorLista_347::instancia()->isHidden());
    // A closed list must also let go of the screen that opened it, not just hide.
    EXPECT_TRUE(frmContenedorLista_347::instancia()->frmFormulario.isNull());
}

// A test that asks for a code the list lacks fails, naming the code, and the
// list closes: neither the row shown selected is taken in its place nor does
// the list wait for a choice that never comes.
TEST_F(ListaSeleccion, AskingForACodeTheListLacksFailsAndClosesIt)
{
    for (const char* actual : {"48", ""}) {
        SCOPED_TRACE(*actual ? "a row shown selected" : "no row selected");
        Llamador llamador;
        // The macro passes only if the statement yields exactly one non-fatal failure whose
        // message contains the quoted code.
        EXPECT_NONFATAL_FAILURE(
            {
                modales.ElegirEnLista(QStringLiteral("99"));
                General::AbrirListaSeleccion(
                    &llamador, {QStringLiteral("PROVI"), QString(), 1400, 250, 1500, QString::fromLatin1(actual)},
                    QPoint());
            },
            "\"99\"");
        EXPECT_EQ(modales.pendientes(), 0u);
        EXPECT_TRUE(llamador.codigo.isEmpty()) << qPrintable(llamador.codigo);
        EXPECT_TRUE(frmContenedorLista_347::instancia()->isHidden());
        EXPECT_TRUE(frmContenedorLista_347::instancia()->frmFormulario.isNull());
    }
}

// A caller that answers a choice with a message box: the box may take the
// closing list, still the active window, as its parent, and must outlive it.
TEST_F(ListaSeleccion, AMessageBoxOpenedAsTheListClosesSurvivesIt)
{
    Llamador llamador;
    modales.AlMostrarse<frmContenedorLista_347>(
        [](frmContenedorLista_347& v) { QTest::keyClick(v.lsvLista, Qt::Key_Escape); });
    // With no current code the list opens without a selection, and Esc ends it without a call to
    // the caller.
    General::AbrirListaSeleccion(&llamador, {QStringLiteral("PROVI"), QString(), 1400, 250, 1500, QString()}, QPoint());
    modales.AlMostrarse<frmMsgBox_347>(
        [](frmMsgBox_347& caja) { QTest::mouseClick(caja.cmdAceptar, Qt::LeftButton); });
    // Opened straight after the list returns, with no events run by the test in between, because
    // that is when the closing list may still be the active window. 1 is the answer for the accept
    // button.
    EXPECT_EQ(General::MostrarMensaje(QStringLiteral("Texto"), QStringLiteral("Titulo"), true), 1);
    EXPECT_TRUE(frmContenedorLista_347::instancia()->isHidden());
    EXPECT_TRUE(frmContenedorLista_347::instancia()->frmFormulario.isNull());
}

// Whether a screen reader finds `ventana` among the program's windows.
bool EnArbolAccesible(QWidget* ventana)
{
    // Qt lists the top-level windows as children of the application's interface, so one level is
    // enough. The answer is false when there is no such interface, and a null child is skipped.
    QAccessibleInterface* programa = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; programa && i < programa->childCount(); ++i) {
        if (QAccessibleInterface* hija = programa->child(i); hija && hija->object() == ventana)
            return true;
    }
    return false;
}

TEST_F(ListaSeleccion, AClosedListLeavesTheAccessibilityTree)
{
    Llamador llamador;
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(tecla == Qt::Key_Return ? "chosen" : "closed by Esc");
        // Guards against an empty pass: a list that was absent from the tree all along would also
        // satisfy the check made after closing.
        bool mostrada = false;
        modales.AlMostrarse<frmContenedorLista_347>([&](frmContenedorLista_347& v) {
            mostrada = EnArbolAccesible(&v);
            QTest::keyClick(v.lsvLista, tecla);
        });
        General::AbrirListaSeleccion(&llamador,
                                     {QStringLiteral("PROVI"), QString(), 1400, 250, 1500, QStringLiteral("48")},
                                     QPoint());
        EXPECT_TRUE(mostrada) << "shown, a screen reader finds it";
        EXPECT_FALSE(EnArbolAccesible(frmContenedorLista_347::instancia()));
    }
}

// The two widths add up to 33000, above the 32767 that a 16-bit integer holds, and this must end
// in an error rather than a wrapped width.
TEST_F(ListaSeleccion, OversizedWidthIsAnOverflow)
{
    auto* v = lista(QStringLiteral("PROVI"));
    EXPECT_THROW(v->RedimensionarLista(QStringLiteral("PROVI"), 30000, 3000, 1500, QString()), automation::Error);
}

TEST_F(ListaSeleccion, HeadingIsTheFieldsCaptionInTheLanguageInForce)
{
    struct Case { const char* name; const char* etiqueta; std::int32_t offset; const char* encabezado; };
    const Case cases[] = {
        {"provinces", "PROVI", 0, "Provincia"},
        {"operation keys", "ClaveDes", 0, "Clave"},
        {"EU countries", "PaisIntra", 0, "País intracomunitario"},
        {"street types", "SIGLAS", 0, "Cod. Vía"},
        {"countries", "Pais", 0, "Pais"},
        {"provinces in Basque", "PROVI", 10000, "Probintzia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        auto* v = lista(QString::fromUtf8(c.etiqueta));
        // Filling alone is not enough here: the heading and the accessible names are checked after
        // the resize, which receives the tag again.
        v->RedimensionarLista(QString::fromUtf8(c.etiqueta), 1400, 250, 1500, QString());
        EXPECT_EQ(v->lsvLista->headerItem()->text(0), QString::fromUtf8(c.encabezado));
        EXPECT_EQ(v->accessibleName(), QString::fromUtf8(c.encabezado)) << "the window";
        EXPECT_EQ(v->lsvLista->accessibleName(), QString::fromUtf8(c.encabezado)) << "the list";
        // The tag stays the list's own: the callers read it back.
        EXPECT_EQ(ui::tag(v->lsvLista), QString::fromUtf8(c.etiqueta));
    }
}

TEST_F(ListaSeleccion, ShowsTenRowsInsideTheScreenSortedAsTheLanguageDoes)
{
    // Taken before the list opens, to compare the clicked row with later. A plain comparison of
    // character codes would put "é" after "u" and so Bulgaria before Bélgica.
    const QStringList paises = codigos(QStringLiteral("PAIS"));
    EXPECT_LT(paises.indexOf(QStringLiteral("BE")), paises.indexOf(QStringLiteral("BG"))) << "Bélgica before Bulgaria";
    Llamador llamador;
    const QRect zona = llamador.screen()->availableGeometry();
    QRect vista;
    QRect decima;
    QRect marco;
    modales.AlMostrarse<frmContenedorLista_347>([&](frmContenedorLista_347& v) {
        auto* l = v.lsvLista;
        marco = v.frameGeometry();
        // The list opens on BE, which may have scrolled it; row 10 is to be measured with row 1 at
        // the top.
        l->scrollToTop();
        vista = l->viewport()->rect();
        decima = l->visualItemRect(l->item(10));
        // The choice is made with the mouse, on the row as shown.
        const QRect fila = l->visualItemRect(l->item(2));
        // The second row, so the code expected below is paises.at(1), which counts from 0.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, fila.center());
    });
    // Asked for at the screen's corner: the list stays whole on the screen.
    General::AbrirListaSeleccion(&llamador, {QStringLiteral("PAIS"), QString(), 1400, 250, 1500, QStringLiteral("BE")},
                                 QPoint(zona.right() - 20, zona.bottom() - 20));
    // Both rectangles are in viewport coordinates and were taken while the list was open, as it is
    // closed by now.
    EXPECT_TRUE(vista.contains(decima)) << "row 10 lies outside the list";
    EXPECT_TRUE(zona.contains(marco));
    EXPECT_EQ(llamador.codigo, paises.at(1));
}

// Each list, asked for at either corner of the screen, stays whole inside
// the screen's free area and shows its heading whole, in both languages.
TEST_F(ListaSeleccion, EveryListStaysInsideTheScreenWithItsHeadingWhole)
{
    Llamador llamador;
    const QRect zona = llamador.screen()->availableGeometry();
    // columna, extra and alto go in this order to AbrirListaSeleccion, and differ from list to
    // list.
    struct Lista { const char* etiqueta; std::int16_t columna, extra, alto; };
    const Lista listas[] = {{"ClaveDes", 9000, 0, 1050}, {"PAISINTRA", 1500, 250, 1050}, {"Provi", 1400, 250, 1500},
                            {"Pais", 4000, 250, 1050}, {"SIGLAS", 1000, 250, 1500}};
    // 20 pixels in from each corner. At the lower right one the list has no room to open from that
    // point and must be moved inwards.
    const QPoint esquinas[] = {zona.topLeft() + QPoint(20, 20), zona.bottomRight() - QPoint(20, 20)};
    for (std::int32_t offset : {0, 10000}) {
        OffsetIdioma = offset;
        for (const Lista& l : listas) {
            for (const QPoint& sitio : esquinas) {
                SCOPED_TRACE(std::string(l.etiqueta) + (offset ? " in Basque" : " in Spanish") + " at "
                             + std::to_string(sitio.x()) + "," + std::to_string(sitio.y()));
                QRect marco;
                int encabezado = 0;
                int columna = 0;
                int vista = 0;
                bool deLado = false;
                // Everything is measured inside the handler, before Esc closes the list, and
                // checked once the call has returned.
                modales.AlMostrarse<frmContenedorLista_347>([&](frmContenedorLista_347& v) {
                    marco = v.frameGeometry();
                    auto* lista = v.lsvLista;
                    const QHeaderView* cabecera = lista->header();
                    // What the heading needs: the width of its text in the header's font plus the
                    // style's margin on either side.
                    encabezado = cabecera->fontMetrics().horizontalAdvance(lista->headerItem()->text(0))
                                 + 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
                    columna = lista->columnWidth(0);
                    vista = lista->viewport()->width();
                    // Lets pending layout work finish, since a scroll bar may appear or go only
                    // then.
                    QApplication::processEvents();
                    deLado = lista->horizontalScrollBar()->isVisible();
                    QTest::keyClick(lista, Qt::Key_Escape);
                });
                General::AbrirListaSeleccion(&llamador, {QString::fromLatin1(l.etiqueta), QString(), l.columna, l.extra,
                                                         l.alto, QString()},
                                             sitio);
                EXPECT_TRUE(zona.contains(marco)) << "the list at " << marco.x() << "," << marco.y() << " "
                                                  << marco.width() << "x" << marco.height();
                EXPECT_GE(columna, encabezado) << "the heading is cut";
                // On a screen too narrow for the heading, 40 pixels less than the screen's width
                // is enough: with 320 free, a heading of 300 asks for 280.
                EXPECT_GE(vista, std::min(encabezado, zona.width() - 40)) << "the heading's column is cut by the list";
                // A sideways scroll bar only where the screen is too narrow.
                EXPECT_TRUE(!deLado || marco.width() == zona.width()) << "scrolls sideways at " << marco.width();
            }
        }
    }
    OffsetIdioma = 0;
}

} // namespace

#include "ListaSeleccionTest.moc"
