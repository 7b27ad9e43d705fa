/*
 * Filters the key presses of a screen's controls. A key that needs changing is swallowed and a
 * replacement event is sent to the same control, which passes through this filter again before the
 * control sees it. TextoTecleado applies the same character rule to whole texts.
 */
#include "kit/FiltroTeclas.h"

#include "kit/GeneralTeclas.h"

#include "platform/text/Windows1252.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ulmora {

namespace {

// The accepted form of one character, or a null QChar when it is dropped.
QChar Aceptado(QChar c)
{
    // ValidarTecla works on single-byte codes, so a character with no Windows-1252 form is dropped
    // before it is asked.
    bool ok = false;
    const QByteArray codigo = text::encodeWindows1252(QString(c), &ok);
    if (!ok || codigo.size() != 1)
        return QChar();
    const std::int16_t tecla = General::ValidarTecla(std::int16_t(std::uint8_t(codigo.front())));
    if (tecla < 32)
        return QChar();
    return text::decodeWindows1252(QByteArray(1, char(tecla))).front();
}

} // namespace

FiltroTeclas* FiltroTeclas::Instalar(QWidget* pantalla)
{
    return new FiltroTeclas(pantalla);
}

FiltroTeclas::FiltroTeclas(QWidget* pantalla) : QObject(pantalla)
{
    // Only controls that exist now are covered; one created later is not filtered.
    for (QWidget* control : pantalla->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool FiltroTeclas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (objeto->property("EnterPropio").toBool())
            return false;
        // A focused button never gets here: the program's own keys press it.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The Tab event carries no text, so on its way back through the filter it is let through
        // and the control moves the focus.
        QApplication::sendEvent(objeto, &tab);
        return true;
    }
    const QString texto = tecla->text();
    if (texto.isEmpty() || texto.front() < QChar(32) || texto.front() == QChar(127))
        return false; // Backspace, Esc, Tab, arrows: the control's own
    const QString aceptado = General::TextoTecleado(texto);
    if (aceptado.isEmpty())
        return true;
    if (aceptado == texto)
        return false;
    // The replacement must already be in accepted form: on its second pass it equals its own
    // filtered text and goes through. If ValidarTecla altered its own output, this would keep
    // recursing.
    QKeyEvent mayuscula(QEvent::KeyPress, tecla->key(), tecla->modifiers(), aceptado, tecla->isAutoRepeat());
    QApplication::sendEvent(objeto, &mayuscula);
    return true;
}

namespace General {

QString TextoTecleado(const QString& texto)
{
    QString resultado;
    for (QChar c : texto) {
        const QChar aceptado = Aceptado(c);
        if (!aceptado.isNull())
            resultado.append(aceptado);
    }
    return resultado;
}

} // namespace General

} // namespace ulmora
