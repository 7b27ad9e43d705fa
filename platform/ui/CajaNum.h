#pragma once

#include <QLineEdit>

// The numeric entry box of the entry screens. Shows its number the Spanish way
// ("1.234,56" with `formato`), accepts only what fits its digits while typing,
// and gives its value as a number or as the system's number text ("1234.56").
class CajaNum : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int enteros READ enteros WRITE setEnteros)
    Q_PROPERTY(int decimales READ decimales WRITE setDecimales)
    Q_PROPERTY(bool signo READ signo WRITE setSigno)
    Q_PROPERTY(bool formato READ formato WRITE setFormato)
    Q_PROPERTY(bool locked READ locked WRITE setLocked)
    Q_PROPERTY(int Appearance READ appearance WRITE setAppearance)
public:
    explicit CajaNum(QWidget* parent = nullptr);

    int enteros() const { return m_enteros; }
    void setEnteros(int digits);
    int decimales() const { return m_decimales; }
    void setDecimales(int digits);
    // Negative values allowed. Without it a whole-number box drops a typed
    // minus, while an amount box (decimals) keeps it for its reader to refuse.
    bool signo() const { return m_signo; }
    void setSigno(bool allowed);
    // Thousands grouped while the box is not being edited.
    bool formato() const { return m_formato; }
    void setFormato(bool grouped);
    bool locked() const { return isReadOnly(); }
    void setLocked(bool value) { setReadOnly(value); }
    // 0 flat, 1 sunken.
    int appearance() const { return m_appearance; }
    void setAppearance(int value);

    // 0 when the box is empty.
    double valor() const;
    void setValor(double value);
    // The number as the system writes it ("1234.56"); empty for an empty box.
    QString textoValor() const;

    // The display form of `value` for these settings.
    static QString textoMostrado(double value, int decimals, bool grouped);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateValidator();
    void showGrouped(bool grouped);

    int m_enteros = 9;
    int m_decimales = 0;
    bool m_signo = false;
    bool m_formato = true;
    int m_appearance = 1;
};
