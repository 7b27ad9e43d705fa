#include "platform/automation/DispatchObject.h"

namespace automation {

const Variant& requiredArgument(const Arguments& args, int index)
{
    if (index >= args.size())
        throw runtimeError(ErrorNumber::WrongArgumentCount);
    return args[index];
}

} // namespace automation
