/*
 * Builds a small modal dialog of fixed size that shows the program's title, version and
 * description, with a note that stays hidden until asked for. The constructor does nearly all the
 * work: it lays out the widgets in twips, connects the two buttons and then fills in the texts in
 * the language in force. The information button hands the note, its dividing line and the border
 * to a shared routine, and the accept button closes the dialog and brings the main window forward.
 */
#include "shell/frmAbout_347.h"

#include "kit/Conectar.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/InformacionDesplegable.h"
#include "kit/LogoAutoridad.h"
#include "kit/VentanaPrincipal.h"
#include "shell/ActualizacionOnline.h"

#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QStyle>
#include <QToolButton>

namespace ulmora {

namespace {

// The style sheet of lnLinea repeats these numbers by hand, so a new colour must be changed in
// both places.
const QColor kVerdeOscuro(0, 64, 0);

} // namespace

frmAbout_347::frmAbout_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout_347"));
    setModal(true);
    setFixedSize(ui::twipsToPixels(6300), ui::twipsToPixels(3180));

    shpBorde = new ui::Shape(this);
    shpBorde->setObjectName(QStringLiteral("shpBorde"));
    shpBorde->setGeometry(0, 0, width(), height() - ui::twipsToPixels(50));
    shpBorde->setBorderColor(kVerdeOscuro);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(ui::twipsRect(240, 240, 1200, 1200));
    // The picture is requested at the label's own side, 1200 twips in pixels, so the two figures
    // must change together.
    imgLogo->setPixmap(LogoAutoridad(ui::twipsToPixels(1200)));

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(ui::twipsRect(1620, 240, 4500, 420));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    // Scales the inherited size instead of fixing one: 10 points become 14.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblTitulo->setFont(grande);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(ui::twipsRect(1620, 720, 4500, 300));

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(ui::twipsRect(1620, 1080, 4500, 1320));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdVerInf = new QToolButton(this);
    cmdVerInf->setObjectName(QStringLiteral("cmdVerInf"));
    cmdVerInf->setGeometry(ui::twipsRect(240, 2520, 420, 420));
    cmdVerInf->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    cmdVerInf->setAutoRaise(true);

    cmdAceptar = new QPushButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(ui::twipsRect(4440, 2520, 1620, 420));
    cmdAceptar->setDefault(true);

    lnLinea = new QFrame(this);
    lnLinea->setObjectName(QStringLiteral("lnLinea"));
    lnLinea->setGeometry(ui::twipsRect(120, 3060, 6060, 30));
    lnLinea->setFrameShape(QFrame::HLine);
    lnLinea->hide();

    txtVerInfo = new QPlainTextEdit(this);
    txtVerInfo->setObjectName(QStringLiteral("txtVerInfo"));
    // The note runs from 3110 to 4010 twips while the dialog is 3180 high, so the window must grow
    // before it can be read.
    txtVerInfo->setGeometry(ui::twipsRect(240, 3110, 5820, 900));
    txtVerInfo->setReadOnly(true);
    txtVerInfo->hide();

    General::Conectar(cmdVerInf, &QToolButton::clicked, this, QStringLiteral("cmdVerInf_Click"), [this] { cmdVerInf_Click(); });
    General::Conectar(cmdAceptar, &QPushButton::clicked, this, QStringLiteral("cmdAceptar_Click"), [this] { cmdAceptar_Click(); });

    // Loading: the dark green, then the texts in the language in force.
    QPalette verde = lblTitulo->palette();
    verde.setColor(QPalette::WindowText, kVerdeOscuro);
    lblTitulo->setPalette(verde);
    lnLinea->setStyleSheet(QStringLiteral("color: rgb(0, 64, 0);"));
    // The texts are taken once, here, so a dialog already built keeps its language if the setting
    // changes later.
    setWindowTitle(Idioma::Texto(106));
    // Where the working data are, for the filer who looks for them (they may
    // live in the user's data folder).
    txtVerInfo->setPlainText(Idioma::Texto(319) + QStringLiteral("\n\n") + Idioma::Texto(423) + QLatin1Char('\n')
                             + QDir::toNativeSeparators(RutaMdbMod));
    lblDescription->setText(Idioma::Texto(163));
    cmdAceptar->setText(Idioma::Texto(105));
    lblVersion->setText(TextoVersion(VersionPrograma, OffsetIdioma));
    lblTitulo->setText(Idioma::Texto(317).toUpper());
    // The information button shows only a picture: its name says what it does.
    const QString informacion = OffsetIdioma == 0 ? QStringLiteral("Más información") : QStringLiteral("Informazio gehiago");
    cmdVerInf->setAccessibleName(informacion);
    cmdVerInf->setToolTip(informacion);
    txtVerInfo->setAccessibleName(informacion);
}

QString frmAbout_347::TextoVersion(const QString& version, int offsetIdioma)
{
    // The word order differs between the languages, so the version cannot simply follow a
    // translated word. Any offset other than 0 gives the Basque form.
    return offsetIdioma == 0 ? QStringLiteral("Versión ") + version : version + QStringLiteral(" bertsioa");
}

void frmAbout_347::cmdVerInf_Click()
{
    General::AlternarInformacion(*this, *txtVerInfo, *lnLinea, *shpBorde);
}

void frmAbout_347::cmdAceptar_Click()
{
    // Closing comes first because the dialog is modal and blocks the main window while it is open.
    // Without a main window there is nothing more to do.
    close();
    if (QWidget* principal = General::Principal()) {
        principal->raise();
        principal->activateWindow();
    }
}

void frmAbout_347::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done on each showing, so a dialog shown again also starts on the accept button.
    cmdAceptar->setFocus();
}

} // namespace ulmora
