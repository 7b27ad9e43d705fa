#pragma once

#include "platform/automation/Dispatch.h"

#include <initializer_list>
#include <memory>

namespace automation {

// A caller's reference to an automation object. Failures of the object come
// back as data and are raised here again as Error.
class Object
{
public:
    Object() = default;
    explicit Object(std::shared_ptr<DispatchInterface> target) : m_target(std::move(target)) {}

    bool isNothing() const { return !m_target; }
    void release() { m_target.reset(); }

    Variant get(const QString& property) const;
    Variant get(const QString& property, Arguments args) const;
    void put(const QString& property, const Variant& value);
    // Arguments by reference: the object may write back into `args`.
    Variant call(const QString& method, Arguments& args);
    // Arguments by value.
    Variant call(const QString& method, std::initializer_list<Variant> args = {});

    DispatchInterface* target() const { return m_target.get(); }

private:
    Variant invoke(const QString& member, CallKind kind, Arguments& args) const;

    std::shared_ptr<DispatchInterface> m_target;
};

} // namespace automation
