#pragma once

#include <QValidator>

namespace ui {

// What a numeric box accepts while the user types: an optional '-' (when
// signed), up to `integerDigits` digits, and with decimals a ',' followed by up
// to `decimals` digits. The '.' of a grouped Spanish number is ignored.
class NumericBoxValidator : public QValidator
{
public:
    NumericBoxValidator(int integerDigits, int decimals, bool allowSign, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    int m_integerDigits;
    int m_decimals;
    bool m_allowSign;
};

} // namespace ui
