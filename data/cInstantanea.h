#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// One moment of the working database for a run of many requests (a recorded
// file, a printed form, a draft): between Iniciar and Terminar every request
// of this thread reads the data as they were at Iniciar, whatever another
// copy of the program writes meanwhile, and none may write. Pairs nest.
class cInstantanea : public automation::DispatchObject<cInstantanea>, public RutasBD
{
public:
    static const std::vector<automation::Member<cInstantanea>>& members();

    void Iniciar();
    // Ends the moment Iniciar began; nothing when there is none.
    void Terminar();
};

} // namespace tesmarn
