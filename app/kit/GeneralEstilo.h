#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace ulmora {

// The house style: colours and flat look by the prefix of a control's name.
namespace General {

struct Estilo
{
    std::optional<QColor> BackColor;
    std::optional<QColor> ForeColor;
    std::optional<QColor> BorderColor;
    std::optional<int> Appearance;
};

// A colour written 0x00BBGGRR (blue in the high byte), as the screens give theirs.
QColor ColorBGR(unsigned valor);

// The style of the first row of the table that the name matches, if any.
std::optional<Estilo> EstiloPorNombre(const QString& nombre);

// Applies the style to every control on the form or user control.
void AplicarEstilo(QWidget* formulario);

} // namespace General

} // namespace ulmora
