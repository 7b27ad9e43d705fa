/*
 * Lets the user pick a file path in a modal dialog and, for run kinds 1 and 2, shows a frame with
 * a check box. The choices leave through the shared cSelFichero and cImprGrabar objects: accepting
 * stores the path, the check box writes IndCol and rejecting raises the cancel flag. The run kind
 * must be set in cImprGrabar before the dialog is built, because the constructor lays out the
 * frame by it. With kind 1, accepting also records the declarations, and Mostrar opens the next
 * screen only when that recording was complete.
 */
#include "exchange/frmSelFichero_347.h"

#include "exchange/Ventanas.h"
#include "exchange/ctrSelFichero_347.h"
#include "exchange/frmImpContraste.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Idioma.h"
#include "kit/VentanaModal.h"
#include "kit/VentanaPrincipal.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ulmora {

frmSelFichero_347::frmSelFichero_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSelFichero_347"));
    setModal(true);
    shpMarco1 = new ui::Shape(this);
    shpMarco1->setObjectName(QStringLiteral("shpMarco1"));
    lblTitulo = new QLabel(shpMarco1);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    lblTitulo->setFont(grande);
    labelDescripcionRuta = new QLabel(shpMarco1);
    labelDescripcionRuta->setObjectName(QStringLiteral("labelDescripcionRuta"));
    labelDescripcionRuta->setWordWrap(true);

    fraIndCol = new QFrame(shpMarco1);
    fraIndCol->setObjectName(QStringLiteral("fraIndCol"));
    lblIndCol = new QLabel(fraIndCol);
    lblIndCol->setObjectName(QStringLiteral("lblIndCol"));
    lblIndCol->setWordWrap(true);
    chkColectiva = new QCheckBox(fraIndCol);
    chkColectiva->setObjectName(QStringLiteral("chkColectiva"));
    auto* col = new QVBoxLayout(fraIndCol);
    col->setContentsMargins(0, 4, 0, 4);
    col->addWidget(lblIndCol);
    col->addWidget(chkColectiva);

    cmdAceptar = new QPushButton(shpMarco1);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(shpMarco1);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(this, cmdCancelar);

    // Loading: texts, style, the path control, and the collective frame by
    // run kind.
    const std::int32_t tipo = cImprGrabar::instancia().TipoEnvio;
    setWindowTitle(Idioma::Texto(315));
    lblTitulo->setText(Idioma::Texto(315));
    labelDescripcionRuta->setText(Idioma::Texto(271));
    lblIndCol->setText(Idioma::Texto(314));
    chkColectiva->setText(Idioma::Texto(115));
    cmdAceptar->setText(Idioma::Texto(105));
    cmdCancelar->setText(Idioma::Texto(111));
    General::AplicarEstilo(this);
    ctrSelFichero = ctrSelFichero_347::Anadir(shpMarco1, ctrSelFichero_347::Uso::Escribir);
    // A label takes no focus itself, so a mnemonic in its text goes to the browse button; this
    // still holds when Mostrar changes the text.
    labelDescripcionRuta->setBuddy(ctrSelFichero->cmdExplorar);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* marco = new QVBoxLayout(shpMarco1);
    marco->setContentsMargins(12, 12, 12, 12);
    marco->addWidget(lblTitulo);
    marco->addWidget(labelDescripcionRuta);
    marco->addWidget(ctrSelFichero);
    marco->addWidget(fraIndCol);
    marco->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 6, 6, 6);
    todo->addWidget(shpMarco1);
    // Only the width is fixed: the height follows the wrapped labels and whether the frame is
    // shown.
    setFixedWidth(ui::twipsToPixels(7800));

    // Kind 2 gets a usable check box, kind 1 sees it greyed out, and for the other kinds the frame
    // is hidden and takes no room.
    fraIndCol->setVisible(tipo == 1 || tipo == 2);
    if (tipo == 1) {
        chkColectiva->setEnabled(false);
        lblIndCol->setEnabled(false);
    }
    // Matches the box, which starts unchecked. IndCol is otherwise written only on a click, so a
    // value from an earlier run would survive without this.
    if (tipo == 1 || tipo == 2)
        cImprGrabar::instancia().IndCol = 0;

    // Each call continues from the widget the previous one placed, so the three must stay in this
    // order. Tab skips the check box while it is hidden or disabled.
    setTabOrder(ctrSelFichero->cmdExplorar, chkColectiva);
    setTabOrder(chkColectiva, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);

    General::Conectar(chkColectiva, &QCheckBox::clicked, this, QStringLiteral("chkColectiva_Click"),
                      [this] { chkColectiva_Click(); });
    General::Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"),
                      [this] { cmdAceptar_Click(); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
                      [this] { cmdCancelar_Click(); });
}

void frmSelFichero_347::chkColectiva_Click()
{
    cImprGrabar::instancia().IndCol = chkColectiva->isChecked() ? 1 : 0;
}

void frmSelFichero_347::cmdAceptar_Click()
{
    cSelFichero& sel = cSelFichero::instancia();
    // Stored before the kind is looked at, so the path stays in cSelFichero even if the recording
    // below does not complete.
    sel.RutaFichero = ctrSelFichero->RutaFichero();
    sel.RutaPorDefecto = sel.RutaFichero;
    if (cImprGrabar::instancia().TipoEnvio != 1) {
        accept();
        return;
    }
    bool completo = false;
    {
        // Both objects live only in this block, so they end before the dialog closes, and also if
        // the recording throws.
        const ui::BusyCursor ocupado;
        Intercambio::PrincipalDeshabilitado deshabilitado;
        completo = cImprGrabar::instancia().GrabarDeclaraciones();
    }
    // After an incomplete recording the dialog stays open, so the user can try again or cancel.
    if (completo) {
        m_grabado = true;
        accept();
    }
}

void frmSelFichero_347::cmdCancelar_Click()
{
    reject();
}

// Esc and the window's close button arrive here as well as Cancelar, so the flag is raised
// whichever way the user backs out.
void frmSelFichero_347::reject()
{
    cSelFichero::instancia().cancelar = true;
    QDialog::reject();
}

void frmSelFichero_347::Mostrar(QWidget* padre, int descripcion)
{
    bool contraste = false;
    {
        // The inner block destroys the dialog before the next screen opens, which is why the
        // result is copied out first.
        frmSelFichero_347 ventana(padre ? padre : General::Principal());
        ventana.labelDescripcionRuta->setText(Idioma::Texto(descripcion));
        General::MostrarModal(ventana);
        contraste = ventana.grabado();
    }
    if (contraste)
        frmImpContraste::Mostrar(padre);
}

} // namespace ulmora
