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
};

// One request on the working database: open, work, close on success.
template <class Work>
auto EnBaseDeTrabajo(const QString& mdbmod, Work&& work) -> decltype(work())
{
    Peticion peticion(bd347mod, mdbmod);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        peticion.Cerrar();
    } else {
        auto result = work();
        peticion.Cerrar();
        return result;
    }
}

// The usual member of a facade: a fresh table object worked on within one
// request on the working database, any error labelled.
template <class Tabla, class Work>
auto ConTabla(const char* label, const QString& mdbmod, Work&& work)
{
    return ConEtiqueta(label, [&] {
        return EnBaseDeTrabajo(mdbmod, [&] {
            Tabla tabla;
            return work(tabla);
        });
    });
}

} // namespace tesmarn
