/*
 * Lets the user pick Spanish or Basque and choose whether to be told of updates at every start.
 * The constructor builds the window, widens it if the update question needs more room, and then
 * places the parts that depend on the final width. It also disables the main window's menus and
 * ticks the box from the setting in cActOnline, which has to be loaded before the dialog is built.
 * Either language button goes through elegirIdioma, which sets the language, closes the dialog and
 * announces the change, while the check box saves its own setting at once.
 */
#include "shell/frmIdioma_347.h"

#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/InformacionDesplegable.h"
#include "kit/InformarError.h"
#include "kit/LogoAutoridad.h"
#include "kit/VentanaPrincipal.h"
#include "kit/cGeneral.h"
#include "shell/ActualizacionOnline.h"
#include "shell/cActOnline.h"
#include "shell/cGeneralMenus.h"

#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace ulmora {

namespace {

const QColor kVerdeOscuro(0, 64, 0);

} // namespace

frmIdioma_347::frmIdioma_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmIdioma_347"));
    setWindowTitle(QStringLiteral("Hizkuntza / Idioma"));
    setModal(true);
    setFixedSize(ui::twipsToPixels(9000), ui::twipsToPixels(3300));

    // Its geometry waits until the width is settled, near the end of the constructor.
    shpMarco2_Borde = new ui::Shape(this);
    shpMarco2_Borde->setObjectName(QStringLiteral("shpMarco2_Borde"));
    shpMarco2_Borde->setBorderColor(kVerdeOscuro);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(ui::twipsRect(240, 240, 1080, 1080));
    imgLogo->setPixmap(LogoAutoridad(ui::twipsToPixels(1080)));

    lblTitulo = new QLabel(QStringLiteral("DECLARACIÓN / AITORPENA 347"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(ui::twipsRect(1560, 240, 7200, 420));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblTitulo->setFont(grande);

    lblIdioma2 = new QLabel(QStringLiteral("Hizkuntza / Idioma"), this);
    lblIdioma2->setObjectName(QStringLiteral("lblIdioma2"));
    lblIdioma2->setGeometry(ui::twipsRect(1560, 780, 7200, 300));

    cmdCastellano = new QPushButton(QStringLiteral("Castellano"), this);
    cmdCastellano->setObjectName(QStringLiteral("cmdCastellano"));
    cmdCastellano->setGeometry(ui::twipsRect(1560, 1200, 2400, 420));
    cmdEuskara = new QPushButton(QStringLiteral("Euskara"), this);
    cmdEuskara->setObjectName(QStringLiteral("cmdEuskara"));
    cmdEuskara->setGeometry(ui::twipsRect(4200, 1200, 2400, 420));

    chkActOnline = new QCheckBox(
        QStringLiteral("¿desea que se le informe sobre la existencia de actualizaciones cada vez que se inicie el programa?"),
        this);
    chkActOnline->setObjectName(QStringLiteral("chkActOnline"));
    chkActOnline->setGeometry(ui::twipsRect(240, 1860, 8520, 420));
    // The long question stays on one line: the window widens to hold it.
    const int ancho = std::max(width(), chkActOnline->sizeHint().width() + 2 * ui::twipsToPixels(240));
    if (ancho > width()) {
        // At 15 twips a pixel the window starts 600 pixels wide with margins of 16, so a question
        // of 640 pixels makes it 672. The box is resized as well, since its first width of 8520
        // twips, 568 pixels, would cut the text.
        setFixedWidth(ancho);
        chkActOnline->resize(chkActOnline->sizeHint().width(), chkActOnline->height());
    }

    cmdVerInf = new QToolButton(this);
    cmdVerInf->setObjectName(QStringLiteral("cmdVerInf"));
    cmdVerInf->setGeometry(ui::twipsRect(240, 2520, 420, 420));
    cmdVerInf->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    cmdVerInf->setAutoRaise(true);
    // A picture button: its name is what it shows, in both languages as
    // every text of this window.
    cmdVerInf->setAccessibleName(QStringLiteral("Información / Informazioa"));
    cmdVerInf->setToolTip(cmdVerInf->accessibleName());

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(ui::twipsRect(6600, 2580, 2160, 300));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lnLinea = new QFrame(this);
    lnLinea->setObjectName(QStringLiteral("lnLinea"));
    lnLinea->setGeometry(ui::twipsRect(120, 3120, 8760, 30));
    lnLinea->setFrameShape(QFrame::HLine);
    lnLinea->hide();

    txtVerInfo = new QPlainTextEdit(this);
    txtVerInfo->setObjectName(QStringLiteral("txtVerInfo"));
    // The note ends at 3830 twips, beyond the window's 3300, so the window must grow before it can
    // be read.
    txtVerInfo->setGeometry(ui::twipsRect(240, 3170, 8520, 660));
    txtVerInfo->setReadOnly(true);
    txtVerInfo->setAccessibleName(cmdVerInf->accessibleName());
    txtVerInfo->setPlainText(QStringLiteral("Admite importación de declaraciones con formato estatal.\r\n"
                                            "Aukera ematen du formatu estataleko aitorpenak inportatzeko.\r\n"));
    txtVerInfo->hide();

    General::Conectar(cmdCastellano, &QPushButton::clicked, this, QStringLiteral("cmdCastellano_Click"), [this] { cmdCastellano_Click(); });
    General::Conectar(cmdEuskara, &QPushButton::clicked, this, QStringLiteral("cmdEuskara_Click"), [this] { cmdEuskara_Click(); });
    General::Conectar(cmdVerInf, &QToolButton::clicked, this, QStringLiteral("cmdVerInf_Click"), [this] { cmdVerInf_Click(); });
    // Must come before setChecked below: the signal from ticking the box is what saves a setting
    // never chosen.
    General::Conectar(chkActOnline, &QCheckBox::toggled, this, QStringLiteral("chkActOnline_Click"), [this] { chkActOnline_Click(); });

    shpMarco2_Borde->setGeometry(0, 0, width(), height() - ui::twipsToPixels(50));
    shpMarco2_Borde->lower();
    // Keeps the label 240 twips from the right edge. At 15 twips a pixel, 600 - 144 - 16 gives
    // 440, the 6600 twips it was created at; a window of 672 gives 512.
    lblVersion->move(width() - lblVersion->width() - ui::twipsToPixels(240), lblVersion->y());
    lnLinea->resize(width() - ui::twipsToPixels(240), lnLinea->height());
    txtVerInfo->resize(width() - ui::twipsToPixels(480), txtVerInfo->height());

    // Loading.
    lblVersion->setText(QStringLiteral("v") + VersionPrograma);
    // The title's green is set after the general style, so that it has the last word.
    General::AplicarEstilo(this);
    QPalette verde = lblTitulo->palette();
    verde.setColor(QPalette::WindowText, kVerdeOscuro);
    lblTitulo->setPalette(verde);
    lnLinea->setStyleSheet(QStringLiteral("color: rgb(0, 64, 0);"));
    // Happens on construction, not on showing, so merely creating the dialog disables the menus.
    // Nothing in this class enables them again.
    General::DeshabilitarMenus();
    // From an unticked box: a setting of -1 (never chosen) is stored as 1 now.
    const std::int16_t actOnline = cActOnline::instancia().ActOnline;
    // The signal fires only when the state changes: a setting of 1 is therefore saved again, while
    // 0 leaves the box unticked and saves nothing.
    chkActOnline->setChecked(actOnline == -1 || actOnline > 0);
}

void frmIdioma_347::chkActOnline_Click()
{
    General::Protegido(objectName(), QStringLiteral("chkActOnline_Click"), [this] {
        cActOnline& act = cActOnline::instancia();
        // The field is set before the call because GuardarActOnline sends the field's own value.
        act.ActOnline = chkActOnline->isChecked() ? 1 : 0;
        act.GuardarActOnline();
    });
}

// Runs the whole change for either button; `manejador` is the handler's name, given to Protegido
// with the window's. The lambda holds `idioma` by reference, so it must run before this call
// returns.
void frmIdioma_347::elegirIdioma(const QString& idioma, const QString& manejador)
{
    // On an error the window stays open, so that the user can choose again.
    General::Protegido(objectName(), manejador, [this, &idioma] {
        cGeneral& general = cGeneral::instancia();
        general.setIDI(idioma);
        // The operation-key descriptions follow the language chosen.
        general.ObtenerDescripciones();
        // Reached only if both steps above succeed, because an error leaves the lambda first. The
        // window is closed before the change is announced.
        accept();
        General::AvisarCambioIdioma();
    });
}

void frmIdioma_347::cmdCastellano_Click() { elegirIdioma(QStringLiteral("C"), QStringLiteral("cmdCastellano_Click")); }
void frmIdioma_347::cmdEuskara_Click() { elegirIdioma(QStringLiteral("E"), QStringLiteral("cmdEuskara_Click")); }

void frmIdioma_347::cmdVerInf_Click()
{
    General::AlternarInformacion(*this, *txtVerInfo, *lnLinea, *shpMarco2_Borde);
}

void frmIdioma_347::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    // Enter pressed right after opening therefore chooses Castellano.
    cmdCastellano->setFocus();
}

} // namespace ulmora
