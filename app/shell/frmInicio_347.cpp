/*
 * Builds the bilingual splash window and holds the program's start until its time is up. The
 * constructor lays out the labels; their texts, apart from the update notice, come from the string
 * table in Cargar(). Cargar() runs the update check, when it is due, inside the same waiting time
 * and keeps window messages moving until the deadline. It returns with the window still shown, so
 * closing it is left to the caller.
 */
#include "shell/frmInicio_347.h"

#include "kit/GeneralEstilo.h"
#include "kit/LogoAutoridad.h"
#include "kit/TablaCadenas.h"
#include "shell/ActualizacionOnline.h"
#include "shell/cActOnline.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace ulmora {

namespace {
QLabel* etiqueta(QWidget* parent, const char* nombre)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nombre));
    l->setWordWrap(true);
    return l;
}

// The Basque text sits 10000 above the Spanish one: ambos(317) joins texts 10317 and 317 with a
// slash, Basque first.
QString ambos(int id)
{
    const TablaCadenas& t = TablaCadenas::instancia();
    return t.texto(id + 10000) + QLatin1Char('/') + t.texto(id);
}
} // namespace

frmInicio_347::frmInicio_347(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmInicio_347"));
    lblTitulo = etiqueta(this, "lblTitulo");
    lblTitulo1 = etiqueta(this, "lblTitulo1");
    lblDescripcion = etiqueta(this, "lblDescripcion");
    lblDescripcion1 = etiqueta(this, "lblDescripcion1");
    lblVersion = etiqueta(this, "lblVersion");
    lblAct = etiqueta(this, "lblAct");
    lblAct->setText(QStringLiteral("Eguneratzen / Buscando actualización ..."));
    lblAct->hide();
    Logo = etiqueta(this, "Logo");
    Logo->setPixmap(LogoAutoridad(96));

    QFont titulo = lblTitulo->font();
    titulo.setPointSizeF(titulo.pointSizeF() * 1.6);
    titulo.setBold(true);
    lblTitulo->setFont(titulo);
    QFont subtitulo = lblTitulo1->font();
    subtitulo.setBold(true);
    lblTitulo1->setFont(subtitulo);
    lblDescripcion1->setStyleSheet(QStringLiteral("color: #555555;"));

    auto* textos = new QVBoxLayout;
    textos->addWidget(lblTitulo);
    textos->addWidget(lblTitulo1);
    textos->addSpacing(12);
    textos->addWidget(lblDescripcion);
    textos->addWidget(lblDescripcion1);
    textos->addStretch();
    textos->addWidget(lblAct);
    textos->addWidget(lblVersion);

    auto* cuerpo = new QHBoxLayout(this);
    cuerpo->setContentsMargins(24, 24, 24, 24);
    cuerpo->setSpacing(24);
    cuerpo->addWidget(Logo, 0, Qt::AlignTop);
    cuerpo->addLayout(textos, 1);

    setStyleSheet(QStringLiteral("frmInicio_347 { background: #ffffff; border: 2px solid #2e6b3a; }"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(600, 380);
}

void frmInicio_347::Cargar(int milisegundos)
{
    show();
    General::AplicarEstilo(this);
    // The splash shows both languages together, so its ids take no offset.
    lblTitulo->setText(ambos(317));
    lblTitulo1->setText(ambos(323));
    lblDescripcion->setText(TablaCadenas::instancia().texto(10163));
    lblDescripcion1->setText(TablaCadenas::instancia().texto(163));
    lblVersion->setText(QStringLiteral("Bertsioa/Versión") + VersionPrograma);
    // rect() is relative to the window, so the difference of the two centres is the top left
    // corner: on a free area of 1920 by 1040 at the origin, this 600 by 380 window goes to (660,
    // 330).
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());

    // With the update check the splash stays a second longer, counted from
    // before the check: a check that takes longer adds no further wait.
    const bool comprobar = General::ComprobarAlArrancar();
    // With the default 3000 the check makes it 4000 ms; a check of 2500 ms then leaves 1500 ms of
    // waiting.
    const QDeadlineTimer plazo(comprobar ? milisegundos + 1000 : milisegundos);
    if (comprobar) {
        lblAct->show();
        // Gives the label a chance to be painted before the check occupies this thread.
        QCoreApplication::processEvents();
        General::ComprobarActualizacion();
        lblAct->hide();
    }
    // The body runs before the test, so window messages get one pass even when the check used up
    // the whole time. The short sleep keeps the loop from spinning when no messages are waiting.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!plazo.hasExpired())
            QThread::msleep(10);
    } while (!plazo.hasExpired());
}

} // namespace ulmora
