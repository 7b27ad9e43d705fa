#include "kit/Conectar.h"
#include "kit/PantallaListaRegistro.h"
#include "kit/SenalesFoco.h"
#include "kit/TiraCabecera.h"
#include "platform/ui/ListView.h"
#include "support/Esperar.h"
#include "support/MemoriaResidente.h"
#include "support/ShellkitApp.h"

#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ulmora;

namespace {

// The smallest list-plus-record screen: rows keyed 10, 20, 30 and the five
// commands; it records the rows made current.
class PantallaPrueba : public PantallaListaRegistro
{
public:
    PantallaPrueba()
    {
        setObjectName(QStringLiteral("frmPrueba"));
        marcoLista = new QFrame(this);
        lista = new ui::ListView(marcoLista);
        lista->setObjectName(QStringLiteral("lsvPrueba"));
        lista->setColumnCount(2);
        tira = new TiraCabecera(lista, marcoLista);
        marco = new QFrame(this);
        auto* caja = new QVBoxLayout(this);
        caja->addWidget(marcoLista);
        auto* enLista = new QVBoxLayout(marcoLista);
        enLista->addWidget(tira);
        enLista->addWidget(lista);
        caja->addWidget(marco);
        for (const char* nombre : {"cmdCrear", "cmdEditar", "cmdEliminar", "cmdGuardar", "cmdCancelar"}) {
            auto* b = new QPushButton(QLatin1String(nombre), this);
            b->setObjectName(QLatin1String(nombre));
            caja->addWidget(b);
            botones.push_back(b);
        }
        FijarPartes({lista, marcoLista, tira, marco, botones[0], botones[1], botones[2], botones[3], botones[4]});
        ConectarLista([this] { ++ediciones; });
        Rellenar();
    }

    void Rellenar()
    {
        m_rellenando = true;
        lista->clear();
        for (const char* clave : {"10", "20", "30"})
            lista->addTopLevelItem(new QTreeWidgetItem(QStringList{QLatin1String(clave), QLatin1String(clave)}));
        lista->selectItem(lista->topLevelItem(2));
        m_rellenando = false;
    }

    void FilaElegida(QTreeWidgetItem* actual) override { elegidas.push_back(ClaveDe(actual)); }
    void Colorear(QWidget*, bool) override {}

    using PantallaListaRegistro::AplicarPlanComandos;
    using PantallaListaRegistro::ClaveSeleccionada;
    using PantallaListaRegistro::ClaveSiguiente;
    using PantallaListaRegistro::FilaDeClave;
    using PantallaListaRegistro::MostrarComandos;
    using PantallaListaRegistro::NuevaFila;

    QFrame* marcoLista;
    ui::ListView* lista;
    TiraCabecera* tira;
    QFrame* marco;
    std::vector<QPushButton*> botones;
    std::vector<int> elegidas;
    int ediciones = 0;
};

class ListaRegistro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pantalla.resize(400, 500);
        pantalla.show();
        ASSERT_TRUE(EsperarExpuesta(&pantalla));
    }
    void Pulsar(int fila)
    {
        QTreeWidgetItem* e = pantalla.lista->topLevelItem(fila);
        QTest::mouseClick(pantalla.lista->viewport(), Qt::LeftButton, {},
                          pantalla.lista->visualItemRect(e).center());
    }

    QApplication& app = shellkitApp(); // before the screen
    PantallaPrueba pantalla;
};

TEST_F(ListaRegistro, AClickedRowIsTheOneTheScreenIsToldOfNeverOneBeingFilled)
{
    EXPECT_TRUE(pantalla.elegidas.empty()) << "filling tells nothing";
    Pulsar(0);
    Pulsar(1);
    EXPECT_EQ(pantalla.elegidas, (std::vector<int>{10, 20}));
    EXPECT_EQ(pantalla.ClaveSeleccionada(false), 20);
    EXPECT_EQ(pantalla.ClaveSiguiente(), 30);
    Pulsar(2);
    EXPECT_EQ(pantalla.ClaveSiguiente(), 0) << "nothing below the last row";
    EXPECT_EQ(pantalla.FilaDeClave(20), pantalla.lista->topLevelItem(1));
    EXPECT_EQ(pantalla.FilaDeClave(99), nullptr);
    // A double click is a press, a release, then the double press.
    const QPoint sitio = pantalla.lista->visualItemRect(pantalla.lista->topLevelItem(0)).center();
    QTest::mouseClick(pantalla.lista->viewport(), Qt::LeftButton, {}, sitio);
    QTest::mouseDClick(pantalla.lista->viewport(), Qt::LeftButton, {}, sitio);
    EXPECT_EQ(pantalla.ediciones, 1);
}

TEST_F(ListaRegistro, EachModeShowsItsCommandsAndThePlanSetsThemWithoutTouchingSavingWhenUnset)
{
    auto& b = pantalla.botones; // crear editar eliminar guardar cancelar
    pantalla.MostrarComandos(true);
    EXPECT_FALSE(b[0]->isVisible());
    EXPECT_TRUE(b[3]->isVisible());
    EXPECT_TRUE(b[4]->isVisible());
    pantalla.MostrarComandos(false);
    EXPECT_TRUE(b[0]->isVisible());
    EXPECT_FALSE(b[3]->isVisible());

    pantalla.AplicarPlanComandos(CalcularPlanComandos(false, false));
    EXPECT_TRUE(b[0]->isEnabled());
    EXPECT_FALSE(b[1]->isEnabled());
    EXPECT_FALSE(b[2]->isEnabled());
    EXPECT_FALSE(b[3]->isEnabled());
    pantalla.AplicarPlanComandos(CalcularPlanComandos(true, false));
    EXPECT_TRUE(b[1]->isEnabled());
    EXPECT_FALSE(b[3]->isEnabled()) << "saving is left as it was";
}

// A screen with a box whose leave handler, connected as every screen
// connects one, counts on a counter that outlives the screen.
class PantallaConCaja : public PantallaPrueba
{
public:
    explicit PantallaConCaja(int& salidas)
    {
        caja = new QLineEdit(marco);
        caja->setObjectName(QStringLiteral("txtCaja"));
        General::Conectar(SenalesFoco::de(caja), &SenalesFoco::salida, this, QStringLiteral("txtCaja_LostFocus"),
                          [&salidas] { ++salidas; });
    }
    QLineEdit* caja;
};

TEST(ListaRegistroDestruida, TheBoxWithTheFocusIsNotLeftThroughItsHandlerAsTheScreenGoes)
{
    shellkitApp();
    int salidas = 0;
    auto* pantalla = new PantallaConCaja(salidas);
    pantalla->resize(400, 500);
    pantalla->show();
    ASSERT_TRUE(EsperarActiva(pantalla));
    pantalla->caja->setFocus();
    ASSERT_TRUE(pantalla->caja->hasFocus());
    pantalla->botones[0]->setFocus();
    EXPECT_EQ(salidas, 1) << "leaving the box by hand runs its handler";

    pantalla->caja->setFocus();
    ASSERT_TRUE(pantalla->caja->hasFocus());
    delete pantalla;
    EXPECT_EQ(salidas, 1) << "the screen was gone when its box lost the focus";
}


// Under AddressSanitizer the allocator is the sanitizer's, which keeps
// freed blocks in quarantine and answers no trim.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// A long list's rows are freed with its screen, and what they held goes
// back to the system: without it the process keeps it resident. Something
// allocated after the rows and kept (as the program goes on allocating)
// stands between them and the heap's top, which the allocator would hand
// back by itself. The screen goes with a row current: its part that hears
// of the current row is gone by then, and must not hear of the rows going.
TEST(ListaRegistroDestruida, ALongListsMemoryGoesBackToTheSystemWithItsScreen)
{
    shellkitApp();
    const double antes = residenteMb();
    auto* pantalla = new PantallaPrueba;
    QList<QTreeWidgetItem*> filas;
    constexpr int kFilas = 100000;
    filas.reserve(kFilas);
    for (int i = 0; i < kFilas; ++i) {
        const QString clave = QString::number(i);
        filas.append(PantallaPrueba::NuevaFila(
            {clave, QStringLiteral("%1 PARTY WITH A NAME OF SOME LENGTH").arg(clave, 8, QLatin1Char('0'))}, QIcon(), 1));
    }
    pantalla->lista->addRows(filas);
    pantalla->lista->selectItem(pantalla->lista->item(kFilas / 2));
    const auto despues = std::make_unique<std::vector<char>>(64 * 1024, 'x');
    const double abierta = residenteMb();
    ASSERT_GT(abierta - antes, 20.0) << "the list holds memory of its own";

    delete pantalla;
    const double cerrada = residenteMb();
    EXPECT_LT(cerrada - antes, (abierta - antes) / 2)
        << "resident before " << antes << " MB, with the list " << abierta << " MB, after " << cerrada << " MB";
}
#endif

} // namespace
