/*
 * Edits the interface language and the start-up update check, and runs a check on demand. The
 * controls are filled from the shared cActOnline and cGeneral objects by Form_Activate(), which
 * the constructor calls last. Until OK is pressed, a choice lives in the check box and in
 * m_idioma; cmdAceptar_Click() alone writes them back, then announces the language change. After a
 * check on demand the controls are loaded again, because the settings may have changed meanwhile.
 */
#include "shell/frmPreferencias_347.h"

#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Idioma.h"
#include "kit/InformarError.h"
#include "kit/VentanaPrincipal.h"
#include "kit/cGeneral.h"
#include "shell/ActualizacionOnline.h"
#include "shell/cActOnline.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Shape.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ulmora {

frmPreferencias_347::frmPreferencias_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPreferencias_347"));
    setModal(true);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lblTitulo->setFont(grande);

    auto* marcoAct = new ui::Shape(this);
    marcoAct->setObjectName(QStringLiteral("shpActualizaciones"));
    marcoAct->setBorderColor(QColor(0, 128, 128));
    lblActualizaciones = new QLabel(marcoAct);
    lblActualizaciones->setObjectName(QStringLiteral("lblActualizaciones"));
    chkActOnline = new QCheckBox(marcoAct);
    chkActOnline->setObjectName(QStringLiteral("chkActOnline"));
    // A link: the mouse and the keyboard (Tab to it, Enter) both run it.
    lblActAhora = new ui::LinkLabel(marcoAct);
    lblActAhora->setObjectName(QStringLiteral("lblActAhora"));
    auto* act = new QVBoxLayout(marcoAct);
    act->setContentsMargins(12, 10, 12, 10);
    act->addWidget(lblActualizaciones);
    act->addWidget(chkActOnline);
    act->addWidget(lblActAhora);

    // Both radio buttons have this frame as parent, and Qt makes radio buttons of one parent
    // exclude each other, so no button group is needed. Moving one to another parent would let
    // both be checked.
    auto* marcoIdioma = new ui::Shape(this);
    marcoIdioma->setObjectName(QStringLiteral("shpIdioma"));
    marcoIdioma->setBorderColor(QColor(0, 128, 128));
    lblIdioma = new QLabel(marcoIdioma);
    lblIdioma->setObjectName(QStringLiteral("lblIdioma"));
    // The two language names are fixed, so they read the same whichever language is in force;
    // Form_Activate() leaves them alone.
    optCast = new QRadioButton(QStringLiteral("Castellano"), marcoIdioma);
    optCast->setObjectName(QStringLiteral("optCast"));
    optEusk = new QRadioButton(QStringLiteral("Euskera"), marcoIdioma);
    optEusk->setObjectName(QStringLiteral("optEusk"));
    auto* idioma = new QVBoxLayout(marcoIdioma);
    idioma->setContentsMargins(12, 10, 12, 10);
    idioma->addWidget(lblIdioma);
    idioma->addWidget(optCast);
    idioma->addWidget(optEusk);

    cmdAceptar = new QPushButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(this, cmdCancelar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(18, 18, 18, 18);
    todo->addWidget(lblTitulo);
    todo->addWidget(marcoAct);
    todo->addWidget(marcoIdioma);
    todo->addLayout(botones);
    setFixedWidth(420);

    // These follow clicked, which setChecked() does not emit. Code that sets a radio button must
    // therefore call its handler itself, as controlesDesdeAjustes() does.
    General::Conectar(optCast, &QRadioButton::clicked, this, QStringLiteral("optCast_Click"), [this] { optCast_Click(); });
    General::Conectar(optEusk, &QRadioButton::clicked, this, QStringLiteral("optEusk_Click"), [this] { optEusk_Click(); });
    General::Conectar(lblActAhora, &QLabel::linkActivated, this, QStringLiteral("lblActAhora_Click"),
                      [this] { lblActAhora_Click(); });
    General::Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"), [this] { cmdAceptar_Click(); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"), [this] { cmdCancelar_Click(); });

    // Loading: the house style, the stored settings, and the captions (the
    // first activation sets them again).
    General::AplicarEstilo(this);
    Form_Activate();
}

// A stored letter other than "C" selects Basque, and an ActOnline other than 1 shows the box
// unchecked. The handlers are called directly so that m_idioma follows the button; without that it
// would keep its earlier value and OK would store it.
void frmPreferencias_347::controlesDesdeAjustes()
{
    chkActOnline->setChecked(cActOnline::instancia().ActOnline == 1);
    if (cGeneral::instancia().IDI() == QLatin1String("C")) {
        optCast->setChecked(true);
        optCast_Click();
    } else {
        optEusk->setChecked(true);
        optEusk_Click();
    }
}

// The settings are loaded before the captions are set, and m_idioma goes back to the stored letter
// along with the buttons. Captions are fetched on each call, so a language changed since the last
// one shows here.
void frmPreferencias_347::Form_Activate()
{
    controlesDesdeAjustes();
    lblTitulo->setText(Idioma::Texto(338));
    setWindowTitle(Idioma::Texto(338).trimmed());
    lblActualizaciones->setText(Idioma::Texto(336));
    chkActOnline->setText(Idioma::Texto(334).trimmed());
    lblActAhora->setLinkText(Idioma::Texto(335));
    lblIdioma->setText(Idioma::Texto(344));
    cmdAceptar->setText(Idioma::Texto(105));
    cmdCancelar->setText(Idioma::Texto(111));
}

// Each handler reads its own button, and as one of the two is checked they agree: with optEusk
// checked, both give "E".
void frmPreferencias_347::optCast_Click() { m_idioma = optCast->isChecked() ? QStringLiteral("C") : QStringLiteral("E"); }
void frmPreferencias_347::optEusk_Click() { m_idioma = optEusk->isChecked() ? QStringLiteral("E") : QStringLiteral("C"); }

void frmPreferencias_347::lblActAhora_Click()
{
    {
        // The inner block ends the busy cursor's life before the controls are loaded again.
        const ui::BusyCursor ocupado;
        General::ComprobarActualizacion(General::PeticionActualizacion::DesdePreferencias);
    }
    // Back from the check's windows: the window is activated again.
    Form_Activate();
}

void frmPreferencias_347::cmdAceptar_Click()
{
    // accept() comes last, so an exception in an earlier step leaves the window open. The new
    // letter is set before the descriptions are obtained and the change is announced, so that both
    // steps find the new language in force.
    General::Protegido(objectName(), QStringLiteral("cmdAceptar_Click"), [this] {
        cActOnline& act = cActOnline::instancia();
        act.ActOnline = chkActOnline->isChecked() ? 1 : 0;
        act.GuardarActOnline();
        cGeneral& general = cGeneral::instancia();
        general.setIDI(m_idioma);
        general.ObtenerDescripciones();
        General::AvisarCambioIdioma();
        accept();
    });
}

// Nothing has to be restored: the controls' values reach the shared settings in cmdAceptar_Click()
// alone.
void frmPreferencias_347::cmdCancelar_Click() { reject(); }

} // namespace ulmora
