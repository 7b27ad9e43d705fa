/*
 * Moves the selection of a list view to its first, last or a given row, and names a currency from
 * its code. The three selection functions do nothing on an empty list and otherwise share one
 * helper, which counts rows from 1.
 */
#include "kit/GeneralListas.h"

#include "kit/Idioma.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/ListView.h"

namespace ulmora {

namespace General {

namespace {

void seleccionar(ui::ListView* lista, int indice, bool siempreVisible)
{
    auto* elemento = lista->item(indice);
    if (!elemento)
        throw automation::runtimeError(automation::ErrorNumber::SubscriptOutOfRange);
    lista->selectItem(elemento);
    // Only SeleccionarPrimero scrolls a hidden list; the other two leave its scroll position
    // alone.
    if (siempreVisible || lista->isVisible())
        lista->scrollToItem(elemento);
}

} // namespace

void SeleccionarPrimero(ui::ListView* lista)
{
    if (lista->itemCount() > 0)
        seleccionar(lista, 1, true);
}

void SeleccionarUltimo(ui::ListView* lista)
{
    if (lista->itemCount() > 0)
        seleccionar(lista, lista->itemCount(), false);
}

void SeleccionarElemento(ui::ListView* lista, std::int16_t indice)
{
    // On an empty list even an index out of range passes without an error.
    if (lista->itemCount() > 0)
        seleccionar(lista, indice, false);
}

QString ObtenerDesMoneda(const QString& moneda)
{
    // The euro has its name in each language; the peseta has one name only.
    return moneda.toUpper() == QLatin1String("E") ? Idioma::Texto(177) : QStringLiteral("Pesetas");
}

} // namespace General

} // namespace ulmora
