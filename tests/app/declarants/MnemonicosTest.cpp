#include "VentanaPrincipalFixture.h"
#include "declarants/frmDeclaraciones_347.h"
#include "declarants/frmDeclarante_347.h"
#include "kit/Idioma.h"
#include "kit/Mnemonicos.h"
#include "kit/Pantallas.h"
#include "kit/cGeneral.h"
#include "leases/frmArrendamientos_347.h"
#include "parties/frmDeclarados_347.h"
#include "shell/MDI347.h"
#include "shell/cActOnline.h"
#include "support/Esperar.h"
#include "support/TeclasDelPrograma.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

namespace {

// The declarations, parties and leases screens of one declaration, reached as
// a filer reaches them, in the main window.
class Mnemonicos : public VentanaPrincipalFixture
{
protected:
    void TearDown() override
    {
        ventana.reset();
        asentar();
        teclas.reset();
        cGeneral::instancia().CerrarDeclaracion();
        cGeneral::instancia().setIDI(QStringLiteral("C"));
        VentanaPrincipalFixture::TearDown();
    }

    // The main window in that language, with the program's keys.
    void AbrirVentana(const char* idi)
    {
        cGeneral::instancia().setIDI(QString::fromLatin1(idi));
        cActOnline::instancia().ActOnline = 0;
        if (!teclas)
            teclas = std::make_unique<TeclasDelPrograma>();
        ventana = std::make_unique<MDI347>();
        ventana->show();
        EXPECT_TRUE(EsperarActiva(ventana.get()));
    }

    void Preparar(const char* idi)
    {
        AbrirVentana(idi);
        auto& d = cDeclarante::instancia();
        if (m_declarante == 0) {
            m_declarante = GuardarDeclarante(QStringLiteral("12345678Z"), QStringLiteral("ACME SL"));
            GuardarDeclaracion(m_declarante, 2015);
        }
        d.CODDEC = m_declarante;
        d.Modo = 1;
        d.InicializaDatos();
        cListaDeclaraciones::instancia().Modo = 1;
        General::MostrarPantalla(NombrePantalla::frmDeclaraciones_347);
        asentar();
    }

    // Alt and a letter, as the keyboard sends them to the focused control;
    // true once `hecho` holds (a button pressed by its letter clicks a moment
    // later, as it shows itself pressed).
    bool Alt(QChar letra, const std::function<bool()>& hecho)
    {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || letra.isNull())
            return false;
        QTest::keyClick(foco, Qt::Key(letra.toUpper().unicode()), Qt::AltModifier);
        return Esperar([&] {
            asentar();
            return hecho();
        });
    }

    // The letters of the screen's buttons, by caption without the mark; every
    // button has one, and none is taken twice on the screen or the menu bar.
    std::map<QString, QChar> Letras(QWidget* p)
    {
        std::map<QString, QChar> letras;
        QSet<QChar> usadas;
        // A screen gets its letters just after it shows itself: wait for
        // them (on a busy machine that can be later than one pass of the
        // event loop); the checks below tell a button that never gets one.
        static_cast<void>(Esperar([&] {
            asentar();
            const auto botones = p->findChildren<QPushButton*>();
            return std::all_of(botones.begin(), botones.end(), [](const QPushButton* b) {
                return b->text().isEmpty() || !b->isVisible() || !General::Mnemonico(b->text()).isNull();
            });
        }));
        for (QAction* a : ventana->menuBar()->actions())
            usadas.insert(General::Mnemonico(a->text()));
        for (QPushButton* b : p->findChildren<QPushButton*>()) {
            if (b->text().isEmpty() || !b->isVisible())
                continue;
            const QChar letra = General::Mnemonico(b->text());
            EXPECT_FALSE(letra.isNull()) << "no letter: " << b->objectName().toStdString();
            if (letra.isNull())
                continue;
            EXPECT_FALSE(usadas.contains(letra)) << "taken twice: " << QString(letra).toStdString() << " "
                                                 << b->objectName().toStdString();
            usadas.insert(letra);
            letras[QString(b->text()).remove(u'&').trimmed().toLower()] = letra;
            // Screen readers hear the caption, not a name frozen before it.
            EXPECT_TRUE(b->accessibleName().isEmpty() || b->accessibleName() == QString(b->text()).remove(u'&'))
                << b->objectName().toStdString();
        }
        return letras;
    }

    std::unique_ptr<TeclasDelPrograma> teclas;
    qint32 m_declarante = 0;
};

// One command keeps one letter on the three screens, in both languages, and
// the letter works by keys: Crear on the parties and on the leases screen.
TEST_F(Mnemonicos, EveryButtonHasALetterAndEachCommandTheSameOnEveryScreen)
{
    for (const char* idi : {"C", "E"}) {
        SCOPED_TRACE(idi);
        Preparar(idi);
        auto* declaraciones = pantalla<frmDeclaraciones_347>();
        ASSERT_NE(declaraciones, nullptr);
        std::map<QString, QChar> porComando;
        const auto comprobar = [&](QWidget* p) {
            for (const auto& [caption, letra] : Letras(p)) {
                const auto [sitio, nuevo] = porComando.emplace(caption, letra);
                EXPECT_EQ(sitio->second, letra) << caption.toStdString() << " differs on " << p->objectName().toStdString();
            }
        };
        comprobar(declaraciones);
        QTreeWidgetItem* fila = declaraciones->lsvDeclaraciones->topLevelItem(0);
        ASSERT_NE(fila, nullptr);
        QTest::mouseClick(declaraciones->lsvDeclaraciones->viewport(), Qt::LeftButton, {},
                          declaraciones->lsvDeclaraciones->visualItemRect(fila).center());
        QTest::mouseClick(declaraciones->cmdAbrirD, Qt::LeftButton);
        auto* declarados = pantalla<frmDeclarados_347>();
        ASSERT_NE(declarados, nullptr);
        comprobar(declarados);
        const QChar crear = porComando[Idioma::Texto(118).toLower()];
        ASSERT_TRUE(Alt(crear, [&] { return declarados->cmdGuardar->isVisible(); }))
            << "Alt+" << QString(crear).toStdString();
        comprobar(declarados);
        const QChar cancelar = porComando[Idioma::Texto(111).toLower()];
        ASSERT_TRUE(Alt(cancelar, [&] { return !declarados->cmdGuardar->isVisible(); }));

        frmArrendamientos_347* arrendamientos = nullptr;
        ASSERT_TRUE(Alt(porComando[Idioma::Texto(301).toLower()],
                        [&] { return (arrendamientos = pantalla<frmArrendamientos_347>()) != nullptr; }));
        comprobar(arrendamientos);
        ASSERT_TRUE(Alt(crear, [&] { return arrendamientos->cmdGuardar->isVisible(); }))
            << "Alt+" << QString(crear).toStdString();
        comprobar(arrendamientos);
        ASSERT_TRUE(Alt(cancelar, [&] { return !arrendamientos->cmdGuardar->isVisible(); }));
        ASSERT_TRUE(Alt(porComando[Idioma::Texto(112).toLower()],
                        [&] { return pantalla<frmDeclaraciones_347>() != nullptr; }));
        ventana.reset();
        asentar();
    }
}

// Alt with a letter no button or menu takes leaves a box as it was; Alt
// with Aceptar's letter, typed in the same box, still accepts.
TEST_F(Mnemonicos, AnAltLetterNoCommandTakesTypesNothingInTheDeclarantScreen)
{
    for (const char* idi : {"C", "E"}) {
        SCOPED_TRACE(idi);
        AbrirVentana(idi);
        ventana->ejecutar(ComandoMenu::mnuNueDec);
        auto* d = pantalla<frmDeclarante_347>();
        ASSERT_NE(d, nullptr);
        QSet<QChar> usadas;
        for (QAction* a : ventana->menuBar()->actions())
            usadas.insert(General::Mnemonico(a->text()));
        for (const auto& [caption, letra] : Letras(d))
            usadas.insert(letra);
        d->txtNIF->setFocus();
        QTest::keyClicks(d->txtNIF, QStringLiteral("b1234"));
        ASSERT_EQ(d->txtNIF->text(), QStringLiteral("B1234"));
        int libres = 0;
        for (char c = 'a'; c <= 'z'; ++c) {
            if (usadas.contains(QChar::fromLatin1(c)))
                continue;
            ++libres;
            d->txtNIF->setFocus();
            QTest::keyClick(d->txtNIF, c, Qt::AltModifier);
            asentar();
            EXPECT_EQ(d->txtNIF->text(), QStringLiteral("B1234")) << "Alt+" << char(std::toupper(c));
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Alt+" << char(std::toupper(c));
        }
        EXPECT_GT(libres, 10);
        EXPECT_EQ(pantalla<frmDeclarante_347>(), d);
        EXPECT_TRUE(listas.empty());

        d->txtNIF->setFocus();
        // Accepting an incomplete declarant lists its faults.
        ASSERT_TRUE(Alt(General::Mnemonico(d->cmdAceptar->text()), [&] { return !listas.empty(); }));
        EXPECT_EQ(d->txtNIF->text(), QStringLiteral("B1234"));
        listas.clear();
        cDeclarante::instancia().Modificado = false;
        ventana.reset();
        asentar();
    }
}

} // namespace
