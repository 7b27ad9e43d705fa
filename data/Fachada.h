#pragma once

#include "data/cConexionDAO.h"
#include "platform/automation/DispatchObject.h"

#include <type_traits>
#include <vector>

namespace tesmarn {

// What every public data class of the library carries: the two database
// paths, written by the caller before each request.
struct RutasBD
{
    QString mdbmod;
    QString mdblec;
};

// The members list of a facade: its own members after mdbmod and mdblec.
template <class Self>
std::vector<automation::Member<Self>> MiembrosConRutas(std::initializer_list<automation::Member<Self>> propios)
{
    using automation::Arguments;
    using automation::CallKind;
    using automation::Variant;
    std::vector<automation::Member<Self>> members{
        {"mdbmod", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.mdbmod = automation::requiredArgument(a, 0).toString(); return Variant(); }},
        {"mdblec", CallKind::PropertyPut,
         [](Self& s, Arguments& a) { s.mdblec = automation::requiredArgument(a, 0).toString(); return Variant(); }},
    };
    members.insert(members.end(), propios);
    return members;
}

// Runs `work` and hands any error on with `label` in front of its
// description: the library's members name themselves this way.
template <class Work>
auto ConEtiqueta(const char* label, Work&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const automation::Error& e) {
        throw e.withLabel(QString::fromUtf8(label));
    }
}

// Opens the selected database for one request and closes it when the request
// succeeds; a failed request leaves it as it was, to be replaced by the next.
class Peticion
{
public:
    Peticion(BD bd, const QString& path);
    void Cerrar();

private:
    cConexionDAO& m_conexion;
    BD m_bd;
};

// How a request leaves its database once its work has succeeded.
enum class AlTerminar { Cerrar, DejarAbierta };

// One request of a facade member: which database, at which path, the label
// its errors carry (none when null) and how it ends.
struct Solicitud
{
    const char* etiqueta;
    BD bd;
    const QString& ruta;
    AlTerminar fin = AlTerminar::Cerrar;
};

// Every facade member's request: opens the database, runs `work`, closes
// the database when the work succeeded (unless the member leaves it open)
// and labels any error.
template <class Work>
auto Atender(const Solicitud& solicitud, Work&& work) -> decltype(work())
{
    auto atender = [&]() -> decltype(work()) {
        Peticion peticion(solicitud.bd, solicitud.ruta);
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            if (solicitud.fin == AlTerminar::Cerrar)
                peticion.Cerrar();
        } else {
            auto resultado = work();
            if (solicitud.fin == AlTerminar::Cerrar)
                peticion.Cerrar();
            return resultado;
        }
    };
    if (!solicitud.etiqueta)
        return atender();
    return ConEtiqueta(solicitud.etiqueta, atender);
}

} // namespace tesmarn
