/*
 * Styles the controls of a form by matching each object name against a prefix table and writing
 * the matching row's colours into the control. AplicarEstilo walks the form's descendants,
 * EstiloPorNombre picks the row and aplicar writes it. A value left unset in a row keeps what the
 * control already has, and a name without a row leaves its control untouched.
 */
#include "kit/GeneralEstilo.h"

#include "platform/ui/Shape.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace ulmora {

namespace General {

namespace {

struct Fila
{
    const char* prefijo; // in capitals; its length is the length compared
    Estilo estilo;
};

const QColor grisClaro = ColorBGR(0xE0E0E0);
const QColor gris = ColorBGR(0x808080);
const QColor verdeAzulado = ColorBGR(0x808000);
const QColor verdeOscuro = ColorBGR(0x4000);

// The first match wins, so a longer prefix must stand above a shorter one it begins with:
// "lblTitulo" stops at LBLTIT, but with LBL first it would also get a grey background.
const Fila tabla[] = {
    {"CMD", {grisClaro, {}, {}, {}}},
    {"SHPTIT", {gris, {}, gris, {}}},
    {"SHPMARCO1", {{}, {}, gris, {}}},
    {"SHPMARCO2", {{}, {}, verdeAzulado, {}}},
    {"LBLTIT", {{}, verdeOscuro, {}, {}}},
    {"LBL", {grisClaro, verdeOscuro, {}, {}}},
    {"CNU", {{}, {}, {}, 0}},
};

void aplicar(QWidget* control, const Estilo& estilo)
{
    // Shapes take colours through their own setters, not the palette; a row's ForeColor and
    // Appearance have no effect on them.
    if (auto* forma = qobject_cast<ui::Shape*>(control)) {
        if (estilo.BackColor)
            forma->setBackColor(*estilo.BackColor);
        if (estilo.BorderColor)
            forma->setBorderColor(*estilo.BorderColor);
        return;
    }
    QPalette paleta = control->palette();
    if (estilo.BackColor) {
        paleta.setColor(QPalette::Button, *estilo.BackColor);
        paleta.setColor(QPalette::Window, *estilo.BackColor);
        // A label does not fill its background from the palette unless auto-fill is on.
        if (qobject_cast<QLabel*>(control))
            control->setAutoFillBackground(true);
    }
    if (estilo.ForeColor) {
        paleta.setColor(QPalette::WindowText, *estilo.ForeColor);
        paleta.setColor(QPalette::ButtonText, *estilo.ForeColor);
        paleta.setColor(QPalette::Text, *estilo.ForeColor);
    }
    control->setPalette(paleta);
    if (estilo.Appearance)
        control->setProperty("Appearance", *estilo.Appearance);
}

} // namespace

QColor ColorBGR(unsigned valor)
{
    // The low byte is red: 0x4000 gives red 0, green 0x40 and blue 0.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

std::optional<Estilo> EstiloPorNombre(const QString& nombre)
{
    for (const auto& fila : tabla) {
        const QLatin1String prefijo(fila.prefijo);
        if (nombre.left(prefijo.size()).toUpper() == prefijo)
            return fila.estilo;
    }
    return std::nullopt;
}

void AplicarEstilo(QWidget* formulario)
{
    for (QWidget* control : formulario->findChildren<QWidget*>()) {
        if (const auto estilo = EstiloPorNombre(control->objectName()))
            aplicar(control, *estilo);
    }
}

} // namespace General

} // namespace ulmora
