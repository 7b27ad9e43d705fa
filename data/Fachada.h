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

// A save member: argument 0 is the record to store; argument 1, where the
// caller gives it, the record as the caller read it, which a save refuses
// when another copy changed the row meanwhile, and which is written back as
// now stored.
template <class Self>
automation::Variant GuardarConLeido(Self& s, automation::Arguments& a,
                                    qint32 (Self::*guardar)(const automation::Variant&, automation::Variant*))
{
    automation::Variant leido = automation::argument(a, 1);
    const qint32 clave = (s.*guardar)(automation::requiredArgument(a, 0), &leido);
    if (a.size() > 1)
        a[1] = leido;
    return automation::Variant(clave);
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
// Members reach it only through Atender below.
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
