/*
 * Shows the update check's notice in Spanish and Basque and lets the user switch the start-up
 * check off. The constructor picks one of two sets of texts by cActOnline's SitAct, so that value
 * must be set before the window is made. The check box works on the same ActOnline setting as the
 * preferences window, but with the opposite sense: checked means 0. Showing the window centres it
 * on its screen.
 */
#include "shell/frmSinConexion_347.h"

#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Idioma.h"
#include "kit/InformarError.h"
#include "kit/TablaCadenas.h"
#include "shell/cActOnline.h"


#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ulmora {

namespace {
QLabel* etiqueta(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setWordWrap(true);
    return l;
}
} // namespace

frmSinConexion_347::frmSinConexion_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSinConexion_347"));
    // The title bar in the language in force (the window's body is in both).
    setWindowTitle(Idioma::Texto(342).trimmed());
    setModal(true);

    lblTitulo = etiqueta(this, "lblTitulo");
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    lblTitulo->setFont(negrita);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTituloC = etiqueta(this, "lblTituloC");
    lblTituloE = etiqueta(this, "lblTituloE");
    // The minimum height keeps the two boxes presentable with a short text; a longer one wraps and
    // makes them grow.
    for (QLabel* caja : {lblTituloC, lblTituloE}) {
        caja->setFrameShape(QFrame::StyledPanel);
        caja->setMargin(8);
        caja->setMinimumHeight(60);
    }
    ChkNoPreg = new QCheckBox(QStringLiteral("Berriro kontsulta ez egin / No volver a consultar"), this);
    ChkNoPreg->setObjectName(QStringLiteral("ChkNoPreg"));
    CmdContinuar = new QPushButton(QStringLiteral("Aurrera jarraitu... Continuar..."), this);
    CmdContinuar->setObjectName(QStringLiteral("CmdContinuar"));
    CmdContinuar->setDefault(true);

    auto* cajas = new QHBoxLayout;
    cajas->addWidget(lblTituloE);
    cajas->addWidget(lblTituloC);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(ChkNoPreg);
    abajo->addStretch();
    abajo->addWidget(CmdContinuar);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(18, 18, 18, 18);
    todo->addWidget(lblTitulo);
    todo->addLayout(cajas);
    todo->addLayout(abajo);
    setFixedWidth(560);

    General::Conectar(ChkNoPreg, &QCheckBox::clicked, this, QStringLiteral("ChkNoPreg_Click"), [this] { ChkNoPreg_Click(); });
    // Closing has nothing left to save, since ChkNoPreg_Click() stores the setting at the moment
    // of the click.
    connect(CmdContinuar, &QPushButton::clicked, this, &QDialog::accept);

    // Loading.
    General::AplicarEstilo(this);
    const TablaCadenas& t = TablaCadenas::instancia();
    // Basque texts are again the Spanish ids plus 10000: situation 1 takes 339 and 10339 for the
    // boxes, and other values take 341 and 10341.
    if (cActOnline::instancia().SitAct == 1) {
        lblTitulo->setText(t.texto(342).trimmed() + QStringLiteral(" / ") + t.texto(10342).trimmed());
        lblTituloC->setText(t.texto(339).trimmed());
        lblTituloE->setText(t.texto(10339).trimmed());
    } else {
        lblTitulo->setText(t.texto(343).trimmed() + QStringLiteral(" / ") + t.texto(10343).trimmed());
        lblTituloC->setText(t.texto(341).trimmed());
        lblTituloE->setText(t.texto(10341).trimmed());
    }
    // setChecked() does not emit clicked, so showing the stored state here does not write the
    // setting again.
    ChkNoPreg->setChecked(cActOnline::instancia().ActOnline == 0);
    // Runs after the texts are set, because the height depends on how they wrap in the fixed width
    // of 560.
    adjustSize();
}

// Centres on the whole screen, panels included. Adding the screen's own origin matters with
// several monitors: on one that starts at x = 1920 and is 1920 wide, the 560 wide window goes to
// 1920 + 680 = 2600.
void frmSinConexion_347::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->geometry();
        move(zona.x() + (zona.width() - width()) / 2, zona.y() + (zona.height() - height()) / 2);
    }
}

void frmSinConexion_347::ChkNoPreg_Click()
{
    General::Protegido(objectName(), QStringLiteral("ChkNoPreg_Click"), [this] {
        cActOnline& act = cActOnline::instancia();
        act.ActOnline = ChkNoPreg->isChecked() ? 0 : 1;
        act.GuardarActOnline();
    });
}

} // namespace ulmora
