#pragma once

#include "platform/automation/Variant.h"

#include <QString>

namespace automation {

enum class CallKind { Method, PropertyGet, PropertyPut };

// An error as plain data: how it crosses the boundary of a loaded library.
struct ErrorData
{
    int number = 0;
    QString source;
    QString description;
};

// What every automation object offers its callers: one entry point that
// never throws. Members are found by name without regard to case; by-reference
// arguments are written back into `args`. A property put passes its value as
// the last argument.
class DispatchInterface
{
public:
    virtual ~DispatchInterface() = default;
    virtual bool invoke(const QString& member, CallKind kind, Arguments& args, Variant& result,
                        ErrorData& error) noexcept = 0;
};

// Case-insensitive member name comparison, as automation names are.
bool sameName(const QString& a, const char* b);

} // namespace automation
