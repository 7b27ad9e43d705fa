#include "exchange/frmImpContraste.h"

#include "exchange/Ventanas.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralTeclas.h"
#include "kit/Idioma.h"
#include "kit/Mnemonicos.h"
#include "kit/VentanaPrincipal.h"
#include "kit/VentanaModal.h"
#include "kit/frmMsgBox_347.h"
#include "state/EnvioWeb.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ulmora {

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QLineEdit* caja(QWidget* padre, const char* nombre, int maximo, QLabel* rotulo)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setMaxLength(maximo);
    c->setEnabled(false);
    rotulo->setBuddy(c);
    return c;
}

QLabel* aviso(QWidget* padre, const char* nombre, const QColor& color)
{
    QLabel* l = etiqueta(padre, nombre);
    // A style sheet: the house style sets the palette of every label.
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    l->setWordWrap(true);
    l->setVisible(false);
    return l;
}

// While it lives, Enter presses nothing in `ventana`: not the button that has
// the keyboard (the program presses a focused button with Enter), nor the
// dialog's default one. On the application and installed after the
// program's own keys, it sees the key before them.
class SinIntro : public QObject
{
public:
    explicit SinIntro(QWidget* ventana) : m_ventana(ventana) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        auto* control = qobject_cast<QWidget*>(objeto);
        return control && control->window() == m_ventana;
    }

private:
    QWidget* m_ventana;
};

// While it lives, keys and clicks meant for `ventana` reach nothing there;
// a shortcut among them (a button's Alt+letter) fires neither.
class SinEntrada : public QObject
{
public:
    explicit SinEntrada(QWidget* ventana) : m_ventana(ventana) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
        }
        auto* control = qobject_cast<QWidget*>(objeto);
        if (!control || control->window() != m_ventana)
            return false;
        // Taken by the control itself: no shortcut is looked for.
        e->accept();
        return true;
    }

private:
    QWidget* m_ventana;
};

// Keys and clicks already waiting for `ventana` when what it shows changed
// land nowhere: they were meant for what it showed before.
void DescartarEntrada(QWidget* ventana)
{
    const SinEntrada sinEntrada(ventana);
    QCoreApplication::processEvents();
}

} // namespace

frmImpContraste::frmImpContraste(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmImpContraste"));
    setWindowTitle(QStringLiteral("Importe de contraste"));
    setModal(true);

    lblTitulo = etiqueta(this, "lblTitulo");
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lblTitulo->setFont(grande);
    lblTitDeclarante = etiqueta(this, "lblTitDeclarante");
    lblDatosDeclaracion = etiqueta(this, "lblDatosDeclaracion");
    for (QLabel* t : {lblTitDeclarante, lblDatosDeclaracion}) {
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
    }
    lblNifDeclarante = etiqueta(this, "lblNifDeclarante");
    txtNifDeclarante = caja(this, "txtNifDeclarante", 9, lblNifDeclarante);
    lblNombreDeclarante = etiqueta(this, "lblNombreDeclarante");
    txtNombreDeclarante = caja(this, "txtNombreDeclarante", 40, lblNombreDeclarante);
    lblEjercicio = etiqueta(this, "lblEjercicio");
    txtEjercicio = caja(this, "txtEjercicio", 4, lblEjercicio);
    lblFichero = etiqueta(this, "lblFichero");
    txtFichero = caja(this, "txtFichero", 255, lblFichero);
    lblImpDesc = etiqueta(this, "lblImpDesc");
    lblImpDesc->setWordWrap(true);
    lblImporte = etiqueta(this, "lblImporte");
    cnuImporte = new CajaNum(this);
    cnuImporte->setObjectName(QStringLiteral("cnuImporte"));
    cnuImporte->setEnteros(13);
    cnuImporte->setDecimales(2);
    cnuImporte->setSigno(true);
    cnuImporte->setFormato(true);
    cnuImporte->setLocked(false);
    lblImporte->setBuddy(cnuImporte);

    cmdPost = new QPushButton(this);
    cmdPost->setObjectName(QStringLiteral("cmdPost"));
    cmdPost->setDefault(true);
    cmdCancelar = new QPushButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCerrar = new QPushButton(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    General::RegistrarBotonCancelar(this, {cmdCancelar, cmdCerrar});

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblAtencion = etiqueta(Frame1, "lblAtencion");
    lblAtencion->setWordWrap(true);
    lblNoPresTit = etiqueta(Frame1, "lblNoPresTit");
    lblNoPresentacion = etiqueta(Frame1, "lblNoPresentacion");
    lblEstadoTit = etiqueta(Frame1, "lblEstadoTit");
    lblEstado = etiqueta(Frame1, "lblEstado");
    lblFecha = etiqueta(Frame1, "lblFecha");
    lblFecTransmision = etiqueta(Frame1, "lblFecTransmision");
    auto* marco = new QGridLayout(Frame1);
    marco->addWidget(lblAtencion, 0, 0, 1, 2);
    marco->addWidget(lblNoPresTit, 1, 0);
    marco->addWidget(lblNoPresentacion, 1, 1);
    marco->addWidget(lblEstadoTit, 2, 0);
    marco->addWidget(lblEstado, 2, 1);
    marco->addWidget(lblFecha, 3, 0);
    marco->addWidget(lblFecTransmision, 3, 1);
    marco->setColumnStretch(1, 1);

    lblAvi = aviso(this, "lblAvi", QColor(255, 128, 0));
    lblOk = aviso(this, "lblOk", QColor(0, 128, 0));
    lblErrorText = aviso(this, "lblErrorText", QColor(128, 0, 0));

    auto* datos = new QGridLayout;
    datos->addWidget(lblTitDeclarante, 0, 0, 1, 4);
    datos->addWidget(lblNifDeclarante, 1, 0);
    datos->addWidget(txtNifDeclarante, 1, 1);
    datos->addWidget(lblNombreDeclarante, 1, 2);
    datos->addWidget(txtNombreDeclarante, 1, 3);
    datos->addWidget(lblDatosDeclaracion, 2, 0, 1, 4);
    datos->addWidget(lblEjercicio, 3, 0);
    datos->addWidget(txtEjercicio, 3, 1);
    datos->addWidget(lblFichero, 4, 0);
    datos->addWidget(txtFichero, 4, 1, 1, 3);
    datos->addWidget(lblImpDesc, 5, 0, 1, 4);
    datos->addWidget(lblImporte, 6, 0);
    datos->addWidget(cnuImporte, 6, 1);
    datos->setColumnStretch(3, 1);
    txtNifDeclarante->setFixedWidth(ui::twipsToPixels(1500));
    cnuImporte->setFixedWidth(ui::twipsToPixels(2500));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdPost);
    botones->addWidget(cmdCancelar);
    botones->addWidget(cmdCerrar);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(14, 12, 14, 12);
    todo->addWidget(lblTitulo);
    todo->addLayout(datos);
    todo->addWidget(Frame1);
    todo->addWidget(lblAvi);
    todo->addWidget(lblOk);
    todo->addWidget(lblErrorText);
    todo->addLayout(botones);
    setFixedWidth(ui::twipsToPixels(9000));

    setTabOrder(cnuImporte, cmdPost);
    setTabOrder(cmdPost, cmdCancelar);
    setTabOrder(cmdCancelar, cmdCerrar);

    General::Conectar(cmdPost, &QPushButton::clicked, this, QStringLiteral("cmdPost_Click"), [this] { cmdPost_Click(); });
    General::Conectar(cmdCancelar, &QPushButton::clicked, this, QStringLiteral("cmdCancelar_Click"),
                      [this] { cmdCancelar_Click(); });
    General::Conectar(cmdCerrar, &QPushButton::clicked, this, QStringLiteral("cmdCerrar_Click"),
                      [this] { cmdCerrar_Click(); });

    General::AplicarEstilo(this);
    Form_Load();
}

void frmImpContraste::Form_Load()
{
    m_estado.Inicializar();
    // Placed as it shows, centred on the main window as other dialogs are.
    lblTitulo->setText(Idioma::Texto(281));
    lblTitDeclarante->setText(Idioma::Texto(122));
    lblDatosDeclaracion->setText(Idioma::Texto(121));
    lblImpDesc->setText(Idioma::Texto(395));
    lblNifDeclarante->setText(Idioma::Texto(225));
    lblNombreDeclarante->setText(Idioma::Texto(235));
    lblEjercicio->setText(Idioma::Texto(139));
    lblImporte->setText(Idioma::Texto(206));
    lblFichero->setText(Idioma::Texto(186));
    cmdPost->setText(Idioma::Texto(105));
    cmdCerrar->setText(Idioma::Texto(112));
    cmdCancelar->setText(Idioma::Texto(111));
    lblAtencion->setText(Idioma::Texto(396));
    lblNoPresTit->setText(Idioma::Texto(397));
    lblEstadoTit->setText(Idioma::Texto(399));
    lblFecha->setText(Idioma::Texto(398));
    Frame1->setAccessibleName(Idioma::Texto(396));

    const cDeclarante& d = cDeclarante::instancia();
    txtNifDeclarante->setText(d.NIF);
    txtNombreDeclarante->setText(d.nombre);
    txtEjercicio->setText(QString::number(cImprGrabar::instancia().Ejercicio));
    txtFichero->setText(cSelFichero::instancia().RutaFichero);
    cnuImporte->setValor(0);
    refrescar();
    cnuImporte->setFocus();
}

void frmImpContraste::refrescar()
{
    const cContraste& s = m_estado;
    Frame1->setVisible(s.marcoVisible);
    lblNoPresentacion->setText(s.numero);
    lblEstado->setText(s.estado);
    lblFecTransmision->setText(s.fecha);
    lblAvi->setText(s.aviso);
    lblAvi->setVisible(!s.aviso.isEmpty());
    lblOk->setText(Idioma::Texto(392));
    lblOk->setVisible(s.okVisible);
    lblErrorText->setText(s.errorTexto);
    lblErrorText->setVisible(s.errorVisible);
    General::CambiarRotulo(cmdPost, s.textoPost);
    cmdPost->setVisible(s.postVisible);
    cmdCancelar->setVisible(s.cancelarVisible);
    cmdCerrar->setVisible(s.cerrarVisible);
    const cContraste::Boton predeterminado = s.predeterminado();
    cmdPost->setDefault(predeterminado == cContraste::Boton::Post);
    cmdCancelar->setDefault(predeterminado == cContraste::Boton::Cancelar);
    cmdCerrar->setDefault(predeterminado == cContraste::Boton::Cerrar);
    setCursor(m_cliente.ocupado() || !s.aviso.isEmpty() ? Qt::WaitCursor : Qt::ArrowCursor);
    adjustSize();
}

void frmImpContraste::cmdPost_Click()
{
    if (m_cliente.ocupado())
        return;
    // While a request runs the keyboard stays on the amount, read-only: a
    // second Space meant for Ejecutar would otherwise land on the button
    // the focus moves to (Cancelar, which stops the verification), and
    // what is typed there is not used.
    QPointer<QWidget> foco = focusWidget();
    cnuImporte->setLocked(true);
    cnuImporte->setFocus();
    cmdPost->setEnabled(false);
    // Whatever happens, the button, the box, the focus and the cursor come
    // back (unless the screen was closed meanwhile). An offer to replace
    // the earlier submission gets Cancelar focused instead, and no key or
    // click that was waiting behind the answer lands on it: the second
    // press of a double press would press Sustituir.
    struct Restaurar
    {
        frmImpContraste* f;
        QPointer<QWidget> foco;
        ~Restaurar()
        {
            if (f->m_cerrando)
                return;
            const bool oferta = f->m_estado.predeterminado() == cContraste::Boton::Cancelar;
            if (oferta)
                DescartarEntrada(f);
            if (f->m_cerrando)
                return;
            f->cmdPost->setEnabled(true);
            f->cnuImporte->setLocked(false);
            f->m_estado.aviso.clear();
            f->refrescar();
            if (oferta)
                f->cmdCancelar->setFocus();
            else if (foco && foco->isVisible() && foco->isEnabled())
                foco->setFocus();
        }
    } restaurar{this, foco};

    const QString url = EnvioContraste::DireccionServicio();
    bool aceptada = false;
    {
        const SinIntro sinIntro(this);
        aceptada = m_estado.Pulsar(m_cliente, url, txtFichero->text(), txtNifDeclarante->text(),
                                   txtNombreDeclarante->text(), txtEjercicio->text(), cnuImporte->text(), [this] {
                                       if (!m_cerrando)
                                           refrescar();
                                   });
    }
    if (m_cerrando) {
        // Closed while a request ran: the screen is gone, so what its labels
        // would say comes in a box: the request stopped (and whether the
        // declaration may have reached the service), or, when the answer
        // came all the same, that it was accepted, and the hand-over page.
        if (aceptada) {
            General::AvisoAceptar(Idioma::Texto(392), Idioma::Texto(281));
            General::EnviarDatosWeb(parentWidget());
        } else if (m_estado.errorVisible) {
            General::AvisoAceptar(m_estado.errorTexto, Idioma::Texto(281));
        }
        return;
    }
    if (!m_estado.falloFichero.isEmpty())
        General::ErrorSistema(this, QStringLiteral("ERROR"), m_estado.falloFichero);
    if (aceptada)
        General::EnviarDatosWeb(this);
}

void frmImpContraste::cmdCancelar_Click()
{
    close();
}

void frmImpContraste::cmdCerrar_Click()
{
    close();
}

bool frmImpContraste::PuedeCerrarse()
{
    if (!m_cliente.ocupado())
        return true;
    if (!m_estado.preguntarAlCerrar()) {
        // A verification stops at once. One whose answer has just come is
        // not stopped, but the press sends nothing once the screen closes.
        m_cliente.Cancelar();
        return true;
    }
    if (General::Confirmar(Idioma::Texto(700), Idioma::Texto(281)) != 1)
        return false;
    // The answer may have come while the question was up: then it stays,
    // and the screen shows it.
    return m_cliente.Cancelar();
}

void frmImpContraste::reject()
{
    if (!PuedeCerrarse())
        return;
    m_cerrando = true;
    m_estado.cerrando = true;
    QDialog::reject();
}

void frmImpContraste::Mostrar(QWidget* padre)
{
    frmImpContraste ventana(padre ? padre : General::Principal());
    General::MostrarModal(ventana);
}

} // namespace ulmora
