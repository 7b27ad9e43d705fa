/*
 * Copies a form's boxes into the registered entity objects. GuardarCamposFormulario takes each
 * box's tag, AsignarCampo finds the property it stands for, writes the converted text and returns
 * the former value, and MarcarModificado compares that with the text to decide whether the entity
 * has changed. Entities must be registered with EnlazarEntidad before a field of theirs is saved.
 */
#include "kit/GeneralEnlace.h"

#include "kit/EntidadEnlazada.h"
#include "kit/GeneralConversion.h"

#include "platform/automation/AutomationError.h"
#include "platform/text/BasicStrings.h"
#include "platform/ui/Tag.h"

#include <QLineEdit>
#include <QWidget>

#include <array>
#include <cmath>
#include <limits>

namespace ulmora {

namespace General {

using automation::Variant;

namespace {

enum class Clase { Texto, Numero16, Numero32 };

// Links a control's tag to a property of the entity and to the type its text is converted to. Tags
// are in capitals because callers pass them through UCase and the lookup is case-sensitive.
struct Campo
{
    const char* etiqueta;
    const char* propiedad;
    Clase clase;
};

// Presenter and declarant share every tag but the contact ones.
constexpr Campo camposComunes[] = {
    {"NOMBRE", "nombre", Clase::Texto},     {"NIF", "NIF", Clase::Texto},
    {"SIGLAS", "Siglas", Clase::Texto},     {"DOMICILIO", "Domicilio", Clase::Texto},
    {"NUMERO", "Numero", Clase::Numero32},  {"LETRA", "Letra", Clase::Texto},
    {"MANO", "Mano", Clase::Texto},         {"ESCALE", "Escal", Clase::Texto},
    {"PISO", "Piso", Clase::Texto},         {"PROVIN", "CodProvin", Clase::Numero16},
    {"MUNICI", "Municipio", Clase::Texto},  {"CODPOS", "CPost", Clase::Numero32},
    {"PREFIJ", "Prefijo", Clase::Numero32}, {"TELEFO", "Telefono", Clase::Texto},
};
constexpr Campo contactoPresentador[] = {
    {"NOMPC", "NombreP", Clase::Texto}, {"PREPC", "PrefijoP", Clase::Numero32}, {"TELPC", "TelefonoP", Clase::Texto}};
constexpr Campo contactoDeclarante[] = {
    {"NOMPDC", "NombrePd", Clase::Texto}, {"PREPDC", "PrefijoPd", Clase::Numero32}, {"TELPDC", "TelefonoPd", Clase::Texto}};

template <std::size_t N>
const Campo* buscar(const Campo (&tabla)[N], const QString& etiqueta)
{
    for (const auto& c : tabla)
        if (etiqueta == QLatin1String(c.etiqueta))
            return &c;
    return nullptr;
}

// The shared table is searched first, then the entity's own contact table; nullptr means the tag
// names no field of that entity.
const Campo* campoDe(std::int32_t tipo, const QString& etiqueta)
{
    switch (tipo) {
    case EntidadPresentador:
        if (auto* c = buscar(camposComunes, etiqueta))
            return c;
        return buscar(contactoPresentador, etiqueta);
    case EntidadDeclarante:
        if (auto* c = buscar(camposComunes, etiqueta))
            return c;
        return buscar(contactoDeclarante, etiqueta);
    default:
        return nullptr;
    }
}

// BC of the text rounded to a whole number, halves to even; a value too big
// for the property's width raises Overflow (6).
double entero(const QString& valor, double limite)
{
    // Under the default rounding mode "2,5" gives 2 and "3,5" gives 4. Text that is no number
    // arrives as 0 from BC.
    const double numero = std::nearbyint(BC(Variant(valor)));
    // Checked before the cast to the narrower type, which would not report a value out of range.
    // The limit is the same on both sides, so -32768 is refused for 16 bits.
    if (std::abs(numero) > limite)
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
    return numero;
}

Variant valorPara(Clase clase, const QString& valor)
{
    switch (clase) {
    case Clase::Texto:
        return Variant(valor);
    case Clase::Numero16:
        return Variant(std::int16_t(entero(valor, std::numeric_limits<std::int16_t>::max())));
    case Clase::Numero32:
        return Variant(std::int32_t(entero(valor, std::numeric_limits<std::int32_t>::max())));
    }
    return {};
}

// One slot per entity code, holding plain pointers that are not owned: an entity must be replaced
// or cleared here before it is destroyed.
std::array<EntidadEnlazada*, 3> entidades{};

// For writes, where a missing entity is an error; EntidadDe answers nullptr instead.
EntidadEnlazada& entidadRequerida(std::int32_t tipo)
{
    auto* e = EntidadDe(tipo);
    if (!e)
        throw automation::runtimeError(automation::ErrorNumber::ObjectVariableNotSet);
    return *e;
}

QString textoDe(const QWidget* control)
{
    if (auto* caja = qobject_cast<const QLineEdit*>(control))
        return caja->text();
    // Other kinds of control are read through their "text" property, which gives empty text when
    // they have none.
    return control->property("text").toString();
}

} // namespace

void EnlazarEntidad(std::int32_t tipo, EntidadEnlazada* entidad)
{
    if (tipo >= 0 && tipo < std::int32_t(entidades.size()))
        entidades[std::size_t(tipo)] = entidad;
}

EntidadEnlazada* EntidadDe(std::int32_t tipo)
{
    return tipo >= 0 && tipo < std::int32_t(entidades.size()) ? entidades[std::size_t(tipo)] : nullptr;
}

void GuardarCamposFormulario(std::int32_t TipoEntidad, QWidget* formulario)
{
    for (QWidget* control : formulario->findChildren<QWidget*>()) {
        // The object name's prefix picks the controls to save, at any depth in the form; the tag
        // then says which field each one holds.
        const QString nombre = control->objectName();
        if (!nombre.startsWith(QLatin1String("txt")) && !nombre.startsWith(QLatin1String("cn")))
            continue;
        const QString texto = textoDe(control);
        const Variant anterior = AsignarCampo(TipoEntidad, text::UCase(ui::tag(control)), text::UCase(texto));
        MarcarModificado(texto, anterior, TipoEntidad);
    }
}

Variant AsignarCampo(std::int32_t TipoEntidad, const QString& etiqueta, const QString& valor)
{
    switch (TipoEntidad) {
    case EntidadPresentador:
    case EntidadDeclarante: {
        const Campo* campo = campoDe(TipoEntidad, etiqueta);
        // An unknown tag returns the new value as the former one, so the comparison in
        // MarcarModificado finds no change.
        if (!campo)
            return Variant(valor);
        auto& entidad = entidadRequerida(TipoEntidad);
        const QString propiedad = QLatin1String(campo->propiedad);
        // Read before Asignar overwrites it, since the caller needs the former value.
        Variant anterior = entidad.Valor(propiedad);
        const bool numeroMostrado = campo->clase == Clase::Numero16 || campo->clase == Clase::Numero32;
        // Numbers are compared as the box shows them: a stored 0 becomes empty text, so a box left
        // empty does not count as a change.
        if (numeroMostrado)
            anterior = CB(anterior);
        entidad.Asignar(propiedad, valorPara(campo->clase, valor));
        return anterior;
    }
    case EntidadDeclaracion: {
        if (etiqueta != QLatin1String("EJERCICIO"))
            return Variant(QString());
        auto& entidad = entidadRequerida(TipoEntidad);
        const Variant anterior = entidad.Valor(QStringLiteral("Ejercicio"));
        entidad.Asignar(QStringLiteral("Ejercicio"), valorPara(Clase::Numero32, valor));
        return anterior;
    }
    default:
        return Variant(QString());
    }
}

void MarcarModificado(const QString& nuevo, const Variant& anterior, std::int32_t TipoEntidad)
{
    const QString antes = anterior.isNull() ? QString() : anterior.toString();
    // Case and outer spaces do not count: "Calle " against "CALLE" leaves the entity unmarked.
    // Null compares as empty text.
    if (text::Trim(text::UCase(nuevo)) == text::Trim(text::UCase(antes)))
        return;
    if (auto* entidad = EntidadDe(TipoEntidad))
        entidad->MarcarModificado();
}

} // namespace General

} // namespace ulmora
