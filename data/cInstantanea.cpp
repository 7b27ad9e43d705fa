#include "data/cInstantanea.h"

#include "platform/automation/ClassRegistry.h"
#include "platform/dao/ReadSnapshot.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::Variant;

AUTOMATION_CLASS(cInstantanea, "Tesmarn.cInstantanea");

const std::vector<automation::Member<cInstantanea>>& cInstantanea::members()
{
    using Self = cInstantanea;
    static const auto list = MiembrosConRutas<Self>({
        {"Iniciar", CallKind::Method,
         [](Self& s, Arguments&) {
             s.Iniciar();
             return Variant();
         }},
        {"Terminar", CallKind::Method,
         [](Self& s, Arguments&) {
             s.Terminar();
             return Variant();
         }},
    });
    return list;
}

void cInstantanea::Iniciar()
{
    // The moment is held by the thread's cached handle, the one every
    // request of the thread opens.
    ConEtiqueta("cInstantanea.Iniciar ", [&] { dao::beginReadSnapshot(mdbmod); });
}

void cInstantanea::Terminar()
{
    dao::endReadSnapshot(mdbmod);
}

} // namespace tesmarn
