#include "platform/ui/CajaNum.h"

#include "platform/text/NumberFormat.h"
#include "platform/ui/NumericBoxValidator.h"

#include <QRegularExpression>

CajaNum::CajaNum(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
}

void CajaNum::setEnteros(int digits)
{
    m_enteros = qBound(1, digits, 15);
    updateValidator();
}

void CajaNum::setDecimales(int digits)
{
    m_decimales = qBound(0, digits, 6);
    updateValidator();
}

void CajaNum::setSigno(bool allowed)
{
    m_signo = allowed;
    updateValidator();
}

void CajaNum::setFormato(bool grouped)
{
    m_formato = grouped;
    showGrouped(grouped && !hasFocus());
}

void CajaNum::setAppearance(int value)
{
    m_appearance = value;
    setFrame(value != 0);
}

double CajaNum::valor() const
{
    double value = 0;
    if (!text::parseSpanish(text().remove(u'.'), &value))
        return 0;
    return value;
}

void CajaNum::setValor(double value)
{
    setText(textoMostrado(value, m_decimales, m_formato && !hasFocus()));
}

QString CajaNum::textoValor() const
{
    return text().trimmed().isEmpty() ? QString() : text::numberText(valor());
}

QString CajaNum::textoMostrado(double value, int decimals, bool grouped)
{
    const QString shown = text::formatSpanish(value, decimals);
    return grouped ? shown : QString(shown).remove(u'.');
}

void CajaNum::focusInEvent(QFocusEvent* event)
{
    showGrouped(false);
    QLineEdit::focusInEvent(event);
}

void CajaNum::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showGrouped(m_formato);
}

void CajaNum::updateValidator()
{
    auto* old = validator();
    // An amount keeps a typed minus even where it may not be negative:
    // dropped, "-5" would read as +5, the opposite of what was meant. Whoever
    // reads the box refuses it (signo() tells).
    setValidator(new ui::NumericBoxValidator(m_enteros, m_decimales, m_signo || m_decimales > 0, this));
    delete old;
}

void CajaNum::showGrouped(bool grouped)
{
    if (text().trimmed().isEmpty() || text() == u"-")
        return;
    // Points that are no thousands grouping ("300.25") make no number: the
    // text stays as typed for its screen to refuse, not read as 30025.
    static const QRegularExpression spanishNumber(
        QStringLiteral("^-?([0-9]{1,3}(\\.[0-9]{3})+|[0-9]*)(,[0-9]*)?$"));
    if (!spanishNumber.match(text().trimmed()).hasMatch())
        return;
    // Nor is a minus where the box takes none.
    if (!m_signo && text().trimmed().startsWith(u'-'))
        return;
    const QString shown = textoMostrado(valor(), m_decimales, grouped);
    if (shown != text())
        setText(shown);
}
