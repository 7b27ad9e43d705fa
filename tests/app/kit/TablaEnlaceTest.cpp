/*
 * Checks the helpers that apply a table of rows to a form's controls, found by object name: tags,
 * captions with their labels, and Tab order. The fixture builds a bare form, each test adds named
 * controls and a table, and the results are read back from the widgets. A row whose control does
 * not exist must throw when tags are applied.
 */
#include "kit/Idioma.h"
#include "kit/TablaEnlace.h"
#include "platform/automation/AutomationError.h"
#include "platform/ui/Tag.h"
#include "support/ShellkitApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace ulmora;

namespace {

// The next control that Tab reaches.
QWidget* siguienteTab(QWidget* w)
{
    // Steps at least once and skips labels and the form itself. The chain is circular, so the loop
    // needs some control that accepts Tab in order to end.
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

class TablaEnlace : public ::testing::Test
{
protected:
    template <typename W>
    W* control(const char* nombre)
    {
        // The form is the parent and deletes the control; the object name is what the table rows
        // refer to.
        auto* w = new W(&formulario);
        w->setObjectName(QLatin1String(nombre));
        return w;
    }

    // Members are built in declaration order, and a QWidget cannot be created before the
    // QApplication exists.
    QApplication& app = shellkitApp(); // before the form
    QWidget formulario;
};

TEST_F(TablaEnlace, RowsTagNameAndChainTheBoxes)
{
    auto* lblNif = control<QLabel>("lblNif");
    auto* txtNif = control<QLineEdit>("txtNif");
    auto* lblNombre = control<QLabel>("lblNombre");
    auto* txtNombre = control<QLineEdit>("txtNombre");
    auto* chkSeguro = control<QCheckBox>("chkSeguro");
    // Rows out of Tab order: the chain follows the places, not the rows.
    const FilaEnlace filas[] = {
        {"txtNombre", "lblNombre", 238, "RAZON", 1, 3},
        {"chkSeguro", nullptr, 297, "OPESEG", 2, 2},
        {"txtNif", "lblNif", 225, "NIFO", 0, 1},
        {"lblNif", nullptr, 0, nullptr, -1, 0},
    };
    General::AplicarEtiquetas(&formulario, filas);
    General::AplicarRotulos(&formulario, filas, true);
    General::AplicarOrdenTab(&formulario, filas);

    EXPECT_EQ(ui::tag(txtNif), QStringLiteral("NIFO"));
    EXPECT_EQ(ui::tag(chkSeguro), QStringLiteral("OPESEG"));
    EXPECT_EQ(ui::tag(lblNif), QString());
    // The label's own row comes last with text number 0, and must not wipe the caption that the
    // row of txtNif gave it.
    EXPECT_EQ(lblNif->text(), Idioma::Texto(225));
    EXPECT_EQ(lblNif->buddy(), txtNif);
    EXPECT_EQ(lblNombre->buddy(), txtNombre);
    EXPECT_EQ(txtNombre->accessibleName(), QString(Idioma::Texto(238)).remove(QLatin1Char('&')).trimmed());
    EXPECT_EQ(chkSeguro->text(), Idioma::Texto(297)) << "a tick box carries its own caption";
    // The last column gives the places: txtNif 1, chkSeguro 2, txtNombre 3. Creation order would
    // have put txtNombre second.
    EXPECT_EQ(siguienteTab(txtNif), chkSeguro);
    EXPECT_EQ(siguienteTab(chkSeguro), txtNombre);
    EXPECT_EQ(General::FilaDe(filas, QStringLiteral("chkSeguro"))->campo, 2);
    EXPECT_EQ(General::FilaDe(filas, QStringLiteral("txtOtro")), nullptr);
}

TEST_F(TablaEnlace, AccessibleNameKeepsTheMnemonicMarkerOnlyWhenAsked)
{
    // Created only to be found by name; the row names it as the caption of txtCaja.
    control<QLabel>("lblCaja");
    auto* caja = control<QLineEdit>("txtCaja");
    const FilaEnlace filas[] = {{"txtCaja", "lblCaja", 225, nullptr, -1, 0}};
    General::AplicarRotulos(&formulario, filas, false);
    // With false the text is taken as it is, whereas true drops each "&" and trims the ends.
    EXPECT_EQ(caja->accessibleName(), Idioma::Texto(225));
}

TEST_F(TablaEnlace, ARowNamingNoBuiltControlIsAnError)
{
    const FilaEnlace filas[] = {{"txtFalta", nullptr, 0, "NIFO", -1, 0}};
    EXPECT_THROW(General::AplicarEtiquetas(&formulario, filas), automation::Error);
}

} // namespace
