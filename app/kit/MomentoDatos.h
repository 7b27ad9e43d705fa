#pragma once

#include "platform/automation/Object.h"

namespace ulmora {

// For the life of the scope, every library request of the program reads the
// working data as they were when it began, whatever another copy of the
// program changes meanwhile, and none may write them: a recorded file, a
// printed form or a draft whose totals must equal its lines. Scopes nest;
// the moment ends however the scope is left.
class MomentoDatos
{
public:
    MomentoDatos();
    ~MomentoDatos();
    MomentoDatos(const MomentoDatos&) = delete;
    MomentoDatos& operator=(const MomentoDatos&) = delete;

private:
    automation::Object m_instantanea;
};

} // namespace ulmora
