#pragma once

#include <QValidator>

namespace ulmora::declarantes {

// What a key filter lets into a box, also when text is pasted: capitals and
// the accepted characters of the key filter; only digits in number boxes.
class FiltroTeclas : public QValidator
{
public:
    FiltroTeclas(bool soloNumeros, QObject* parent) : QValidator(parent), m_soloNumeros(soloNumeros) {}
    State validate(QString& texto, int& posicion) const override;

private:
    bool m_soloNumeros;
};

} // namespace ulmora::declarantes
