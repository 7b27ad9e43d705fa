/*
 * Applies a table of rows to a screen: each row names a control and may give it a tag, a text, a
 * label and a place in the Tab order. Controls are found by object name when each function runs,
 * so the screen's widgets must exist and be named before then.
 */
#include "kit/TablaEnlace.h"

#include "kit/Idioma.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/Tag.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ulmora::General {

QWidget* ControlDe(const QWidget* pantalla, const char* nombre)
{
    auto* control = pantalla->findChild<QWidget*>(QLatin1String(nombre));
    // A name in the table that the screen lacks raises an error naming both, so a mismatch shows
    // at once.
    if (!control)
        throw automation::Error(automation::ErrorNumber::ObjectVariableNotSet,
                                pantalla->objectName(), QLatin1String(nombre));
    return control;
}

void AplicarEtiquetas(const QWidget* pantalla, std::span<const FilaEnlace> filas)
{
    for (const FilaEnlace& f : filas) {
        // Rows without a tag are passed over before the lookup, so their control is not required
        // here.
        if (f.etiqueta)
            ui::setTag(ControlDe(pantalla, f.control), QLatin1String(f.etiqueta));
    }
}

void AplicarRotulos(const QWidget* pantalla, std::span<const FilaEnlace> filas, bool sinMnemonico)
{
    for (const FilaEnlace& f : filas) {
        if (f.texto == 0)
            continue;
        QWidget* control = ControlDe(pantalla, f.control);
        const QString texto = Idioma::Texto(f.texto);
        // With no separate label the text goes on the control itself, through its "text" property.
        if (!f.rotulo) {
            control->setProperty("text", texto);
            continue;
        }
        auto* rotulo = qobject_cast<QLabel*>(ControlDe(pantalla, f.rotulo));
        if (!rotulo)
            continue;
        rotulo->setText(texto);
        // As the label's buddy, the control takes the focus when the label's Alt letter is
        // pressed.
        rotulo->setBuddy(control);
        control->setAccessibleName(sinMnemonico ? SinMnemonico(texto) : texto);
    }
}

QString SinMnemonico(const QString& rotulo)
{
    QString nombre = rotulo;
    // "&Nombre " gives "Nombre".
    return nombre.remove(QLatin1Char('&')).trimmed();
}

void AplicarOrdenTab(const QWidget* pantalla, std::span<const FilaEnlace> filas)
{
    std::vector<const FilaEnlace*> cadena;
    for (const FilaEnlace& f : filas) {
        if (f.orden > 0)
            cadena.push_back(&f);
    }
    // Stable, so rows with the same order keep their place in the table.
    std::stable_sort(cadena.begin(), cadena.end(),
                     [](const FilaEnlace* a, const FilaEnlace* b) { return a->orden < b->orden; });
    // Links neighbours in pairs: orders 3, 0, 1, 2 drop the 0 and link 1 to 2, then 2 to 3.
    for (std::size_t i = 1; i < cadena.size(); ++i)
        QWidget::setTabOrder(ControlDe(pantalla, cadena[i - 1]->control), ControlDe(pantalla, cadena[i]->control));
}

// The row returned belongs to the caller's table, not to a copy.
const FilaEnlace* FilaDe(std::span<const FilaEnlace> filas, const QString& control)
{
    for (const FilaEnlace& f : filas) {
        if (control == QLatin1String(f.control))
            return &f;
    }
    return nullptr;
}

} // namespace ulmora::General
