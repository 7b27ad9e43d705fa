#include "kit/BotonCancelar.h"
#include "kit/frmMsgBox_347.h"

#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QTextDocument>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace ulmora {

using ui::twipsToPixels;

namespace {

QRect twips(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// The height the text box needs to show `mensaje` whole, wrapped at the
// width the text gets with no scroll bar beside it: at least the icon's, at
// most what leaves the box, `resto` pixels besides the text, on the screen.
// Only a text taller than that gets a scroll bar (and scrolls).
int AltoTexto(QPlainTextEdit& caja, const QString& mensaje, int resto)
{
    QTextDocument documento;
    documento.setDefaultFont(caja.font());
    documento.setDocumentMargin(caja.document()->documentMargin());
    documento.setPlainText(mensaje);
    documento.setTextWidth(caja.width() - 2 * caja.frameWidth());
    // Laid out first: the line count is known only then.
    const int altoDocumento = int(std::ceil(documento.size().height()));
    const int lineas = std::max(1, documento.lineCount());
    const int alto = std::max(altoDocumento,
                              lineas * caja.fontMetrics().lineSpacing() + 2 * int(documento.documentMargin()))
                     + 2 * caja.frameWidth() + 2;
    const int maximo = General::AltoMaximoEnPantalla(resto, twipsToPixels(1440));
    caja.setVerticalScrollBarPolicy(alto > maximo ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    return std::clamp(alto, twipsToPixels(600), maximo);
}

// How much taller than its one line the title needs to be: a title wider
// than the band wraps there, and takes as many lines as it needs.
int CreceTitulo(QLabel& titulo)
{
    int alto = titulo.sizeHint().height();
    if (titulo.sizeHint().width() > titulo.width()) {
        titulo.setWordWrap(true);
        alto = titulo.heightForWidth(titulo.width());
    }
    return std::max(0, alto - titulo.height());
}

QString cadena(int id)
{
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

} // namespace

frmMsgBox_347::frmMsgBox_347(const QString& mensaje, const QString& titulo, bool soloAceptar, QWidget* parent,
                             Predeterminada predeterminada)
    // The title bar other dialogs have, with the box's title; its close box
    // answers as Esc does.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_predeterminada(soloAceptar ? Predeterminada::Aceptar : predeterminada)
{
    setObjectName(QStringLiteral("frmMsgBox_347"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    setAccessibleName(titulo);
    // A screen reader reads the message as the box opens, not the title only.
    setAccessibleDescription(mensaje);
    setWindowTitle(titulo);

    // The title, bold on its band; the band grows with a title that wraps,
    // and everything below it moves down by as much.
    lblTitulo = new QLabel(titulo, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblTitulo->setGeometry(twips(180, 120, 5955, 300));
    const int baja = CreceTitulo(*lblTitulo);
    lblTitulo->resize(lblTitulo->width(), lblTitulo->height() + baja);
    const auto abajo = [baja](int left, int top, int width, int height) {
        return twips(left, top, width, height).translated(0, baja);
    };

    txtMensaje = new QPlainTextEdit(mensaje, this);
    txtMensaje->setObjectName(QStringLiteral("txtMensaje"));
    txtMensaje->setReadOnly(true);
    txtMensaje->setAccessibleName(mensaje);
    txtMensaje->setAccessibleDescription(titulo);
    // Reached by Tab too, so that the text can be read again line by line.
    txtMensaje->setFocusPolicy(Qt::StrongFocus);
    txtMensaje->setFrameShape(QFrame::NoFrame);
    txtMensaje->setGeometry(abajo(780, 600, 5415, 1440));
    // The box grows or shrinks with its text; below it everything moves by
    // as much. Without the tick its band goes too.
    const int crece = AltoTexto(*txtMensaje, mensaje, twipsToPixels(3300 - 1440) + baja) - txtMensaje->height();
    txtMensaje->resize(txtMensaje->width(), txtMensaje->height() + crece);
    const int sinTick = MostrarAviso ? 0 : twipsToPixels(3300 - 2820);
    const int alto = twipsToPixels(3300) + baja + crece - sinTick;
    setFixedSize(twipsToPixels(6315), alto);

    const struct { const char* nombre; QRect zona; } marcos[] = {
        {"shpMarco2_1", QRect(0, 0, twipsToPixels(6315), alto)},
        {"shpMarco2_2", twips(60, 60, 6195, 420).adjusted(0, 0, 0, baja)},
        {"shpMarco2_3", abajo(60, 540, 6195, 1560).adjusted(0, 0, 0, crece)},
    };
    for (const auto& m : marcos) {
        auto* forma = new ui::Shape(this);
        forma->setObjectName(QLatin1String(m.nombre));
        forma->setGeometry(m.zona);
        forma->setBorderColor(QColor(0, 128, 128));
        forma->lower();
    }

    imgMsgBox = new QLabel(this);
    imgMsgBox->setObjectName(QStringLiteral("imgMsgBox"));
    imgMsgBox->setGeometry(abajo(180, 660, 480, 480));
    imgMsgBox->setPixmap(ui::largeImages().image(soloAceptar ? 2 : 3));

    cmdAceptar = new QPushButton(cadena(105), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(abajo(1140, 2280, 1890, 375).translated(0, crece));

    cmdCancelar = new QPushButton(cadena(111), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    General::RegistrarBotonCancelar(this, cmdCancelar);
    cmdCancelar->setGeometry(abajo(3285, 2280, 1890, 375).translated(0, crece));
    cmdCancelar->setVisible(!soloAceptar);
    botonPredeterminado()->setDefault(true);

    chkMostrarMensaje = new QCheckBox(cadena(228), this);
    chkMostrarMensaje->setObjectName(QStringLiteral("chkMostrarMensaje"));
    chkMostrarMensaje->setGeometry(abajo(1140, 2820, 5000, 300).translated(0, crece));
    chkMostrarMensaje->setVisible(MostrarAviso);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        responder(1);
        ui::pumpMessages();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { responder(2); });
    connect(chkMostrarMensaje, &QCheckBox::toggled, this, [](bool marcado) {
        if (marcado)
            MostrarAviso = false;
    });
}

void frmMsgBox_347::responder(std::int16_t respuesta)
{
    const ui::BusyCursor ocupado;
    RespuestaMensaje = respuesta;
    m_cerrandoPorBoton = true;
    done(respuesta);
}

QPushButton* frmMsgBox_347::botonPredeterminado() const
{
    return m_predeterminada == Predeterminada::Cancelar ? cmdCancelar : cmdAceptar;
}

void frmMsgBox_347::reject()
{
    if (m_cerrandoPorBoton) {
        QDialog::reject();
        return;
    }
    // Esc answers as the question's Cancelar, or a notice's only button.
    (cmdCancelar->isHidden() ? cmdAceptar : cmdCancelar)->click();
}

void frmMsgBox_347::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A notice's single button moves right to stand in the middle.
    if (!m_activado && cmdCancelar->isHidden())
        cmdAceptar->move(cmdAceptar->x() + twipsToPixels(1055), cmdAceptar->y());
    m_activado = true;
    // Enter and Space answer at once, with the default answer; the text is
    // read, not typed in.
    botonPredeterminado()->setFocus(Qt::OtherFocusReason);
}

void frmMsgBox_347::closeEvent(QCloseEvent* event)
{
    if (!m_cerrandoPorBoton) {
        // The title bar's close box: the answer Esc gives.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

namespace General {

std::int16_t MostrarMensaje(const QString& mensaje, const QString& titulo, bool soloAceptar)
{
    frmMsgBox_347 caja(mensaje, titulo, soloAceptar, General::VentanaPropietaria());
    General::MostrarModal(caja);
    return RespuestaMensaje;
}

std::int16_t Confirmar(const QString& mensaje, const QString& titulo)
{
    frmMsgBox_347 caja(mensaje, titulo, false, General::VentanaPropietaria(), frmMsgBox_347::Predeterminada::Cancelar);
    General::MostrarModal(caja);
    return RespuestaMensaje;
}

void AvisoAceptar(const QString& mensaje, const QString& titulo, QWidget* padre)
{
    frmMsgBox_347 caja(mensaje, titulo, true, padre ? padre : VentanaPropietaria());
    MostrarModal(caja);
}

} // namespace General

} // namespace ulmora
