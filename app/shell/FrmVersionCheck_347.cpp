/*
 * Builds a modal window that sets the running version beside the published one, filled once in the
 * constructor from the shared cActOnline object. Its button and its address box both hand the
 * download address to the browser through LanzarExplorador, which accepts only what
 * direccionSegura lets through. The button then closes the window, while the address box goes on
 * to TerminarPrograma. What ending means is held in one replaceable function, shared by
 * FijarTerminador and TerminarPrograma.
 */
#include "shell/FrmVersionCheck_347.h"

#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"
#include "shell/cActOnline.h"

#include "platform/net/HttpRequest.h"
#include "platform/system/OpenWithProgram.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace ulmora {

namespace {

// The single gate for addresses: the button's state, the address box and LanzarExplorador all ask
// it. A refused address comes back as an empty QUrl, so callers test isValid() and need no
// separate flag.
QUrl direccionSegura(const QString& url)
{
    // Strict parsing refuses a malformed address, where Qt's default mode would repair it into
    // something else. Spaces around the text are trimmed first, so they alone don't cause a
    // refusal.
    const QUrl direccion(url.trimmed(), QUrl::StrictMode);
    return net::isWebAddress(direccion, true) ? direccion : QUrl();
}

// The slot is created on first use, so it is ready whenever it is first asked for. It starts
// empty, which TerminarPrograma reads as the real exit.
General::Terminador& terminador()
{
    static General::Terminador t;
    return t;
}

} // namespace

FrmVersionCheck_347::FrmVersionCheck_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmVersionCheck_347"));
    setWindowTitle(QStringLiteral("Actualizar versión"));
    setModal(true);

    lblTitulo = new QLabel(QStringLiteral("ACTUALIZAR VERSIÓN"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    // Scaled from the inherited font, so the heading keeps its proportion: 10 points become 13.
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    lblTitulo->setFont(negrita);

    auto* grpVersion = new QGroupBox(QStringLiteral("Bertsioa / Versión"), this);
    grpVersion->setObjectName(QStringLiteral("fraVersion"));
    LblActual = new QLabel(grpVersion);
    LblActual->setObjectName(QStringLiteral("LblActual"));
    LblDisponible = new QLabel(grpVersion);
    LblDisponible->setObjectName(QStringLiteral("LblDisponible"));
    auto* versiones = new QFormLayout(grpVersion);
    versiones->addRow(QStringLiteral("Oraingoa / Actual"), LblActual);
    versiones->addRow(QStringLiteral("Erabilgarria / Disponible"), LblDisponible);

    auto* grpInfo = new QGroupBox(QStringLiteral("Argibideak / Información"), this);
    grpInfo->setObjectName(QStringLiteral("fraInformacion"));
    TxtInfo = new QPlainTextEdit(grpInfo);
    TxtInfo->setObjectName(QStringLiteral("TxtInfo"));
    TxtInfo->setReadOnly(true);
    TxtInfo->setFixedHeight(80);
    TxtUrl = new QLineEdit(grpInfo);
    TxtUrl->setObjectName(QStringLiteral("TxtUrl"));
    TxtUrl->setReadOnly(true);
    TxtUrl->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    TxtUrl->setCursor(Qt::PointingHandCursor);
    // A line edit has no clicked signal, so eventFilter watches its mouse events to make it act as
    // a link.
    TxtUrl->installEventFilter(this);
    TxtPath = new QLineEdit(grpInfo);
    TxtPath->setObjectName(QStringLiteral("TxtPath"));
    TxtPath->setReadOnly(true);
    auto* info = new QVBoxLayout(grpInfo);
    info->addWidget(TxtInfo);
    info->addWidget(new QLabel(QStringLiteral("Deskarga helbidea / Dirección de descarga"), grpInfo));
    info->addWidget(TxtUrl);
    info->addWidget(new QLabel(QStringLiteral("Fitxategia / Fichero"), grpInfo));
    info->addWidget(TxtPath);

    CmdActualizar = new QPushButton(QStringLiteral("Deskargatu Descargar"), this);
    CmdActualizar->setObjectName(QStringLiteral("CmdActualizar"));
    CmdContinuar = new QPushButton(QStringLiteral("Aurrera jarraitu... Continuar..."), this);
    CmdContinuar->setObjectName(QStringLiteral("CmdContinuar"));
    // Enter continues without downloading.
    CmdContinuar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdActualizar);
    botones->addWidget(CmdContinuar);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(18, 18, 18, 18);
    todo->addWidget(lblTitulo);
    todo->addWidget(grpVersion);
    todo->addWidget(grpInfo);
    todo->addLayout(botones);
    setFixedWidth(520);

    General::Conectar(CmdActualizar, &QPushButton::clicked, this, QStringLiteral("CmdActualizar_Click"), [this] { CmdActualizar_Click(); });
    connect(CmdContinuar, &QPushButton::clicked, this, &QDialog::accept);

    // Loading.
    General::AplicarEstilo(this);
    const cActOnline& act = cActOnline::instancia();
    // Nothing to download without a different version at a safe address.
    CmdActualizar->setEnabled(act.ComVer != 0 && direccionSegura(act.ActDownloadURL).isValid());
    // The address is shown as received, even when the check above has disabled the button.
    TxtUrl->setText(act.ActDownloadURL);
    TxtPath->setText(act.ActFile);
    // The parts are joined as text, not compared: "3", "1" and "4" show as 3.1.4.
    LblActual->setText(act.ProgVer1 + QLatin1Char('.') + act.ProgVer2 + QLatin1Char('.') + act.ProgVer3);
    LblDisponible->setText(act.ActVer1 + QLatin1Char('.') + act.ActVer2 + QLatin1Char('.') + act.ActVer3);
    TxtInfo->setPlainText(act.ActDescripcion);
}

// The two failures differ: a refused address returns false silently, while a browser that would
// not open also tells the user.
bool FrmVersionCheck_347::LanzarExplorador(QWidget* padre, const QString& url)
{
    const QUrl direccion = direccionSegura(url);
    if (!direccion.isValid())
        return false;
    if (sys::openWithProgram(direccion))
        return true;
    General::AvisoAceptar(Idioma::Texto(326), Idioma::Texto(327), padre);
    return false;
}

void FrmVersionCheck_347::CmdActualizar_Click()
{
    LanzarExplorador(this, cActOnline::instancia().ActDownloadURL);
    accept();
}

void FrmVersionCheck_347::TxtUrl_Click()
{
    // An address that is no safe web address is shown, not followed.
    if (!direccionSegura(cActOnline::instancia().ActDownloadURL).isValid())
        return;
    LanzarExplorador(this, cActOnline::instancia().ActDownloadURL);
    General::TerminarPrograma();
}

bool FrmVersionCheck_347::eventFilter(QObject* objeto, QEvent* event)
{
    // Acts on release of the left button only; other events keep the box's usual handling, so its
    // text can still be selected.
    if (objeto == TxtUrl && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        TxtUrl_Click();
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

namespace General {

// Returns the previous function so that a caller can put it back later; an empty one restores the
// real exit.
Terminador FijarTerminador(Terminador nuevo)
{
    Terminador anterior = std::move(terminador());
    terminador() = std::move(nuevo);
    return anterior;
}

void TerminarPrograma()
{
    // An installed function replaces the exit altogether, so control returns to the caller when it
    // returns.
    if (const Terminador& t = terminador()) {
        t();
        return;
    }
    // At once: every record and setting is already stored.
    std::_Exit(0);
}

} // namespace General

} // namespace ulmora
