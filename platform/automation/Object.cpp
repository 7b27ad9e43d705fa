/*
 * Forwards property reads, property writes and method calls through one private invoke to the
 * shared target. That is where an empty reference is refused and where a failure returned as data
 * becomes an exception again, so the public methods differ only in the call kind and in whose
 * arguments the target may change.
 */
#include "platform/automation/Object.h"

namespace automation {

Variant Object::invoke(const QString& member, CallKind kind, Arguments& args) const
{
    if (!m_target)
        throw runtimeError(ErrorNumber::ObjectVariableNotSet);
    Variant result;
    ErrorData error;
    if (!m_target->invoke(member, kind, args, result, error))
        throw Error(error.number, error.source, error.description);
    return result;
}

Variant Object::get(const QString& property) const
{
    Arguments none;
    return invoke(property, CallKind::PropertyGet, none);
}

Variant Object::get(const QString& property, Arguments args) const
{
    return invoke(property, CallKind::PropertyGet, args);
}

void Object::put(const QString& property, const Variant& value)
{
    Arguments args{value};
    invoke(property, CallKind::PropertyPut, args);
}

Variant Object::call(const QString& method, Arguments& args)
{
    return invoke(method, CallKind::Method, args);
}

Variant Object::call(const QString& method, std::initializer_list<Variant> args)
{
    // The target may write into its arguments; those changes land in this copy and are dropped
    // with it.
    Arguments copy(args);
    return invoke(method, CallKind::Method, copy);
}

} // namespace automation
