/*
 * Guards the arguments of a dispatched call: one check raises an error for a missing argument, the
 * other looks for invalid UTF-16 in texts, also those inside arrays. Both throw, and
 * DispatchObject::invoke turns the error into data for the caller.
 */
#include "platform/automation/DispatchObject.h"

#include <optional>

namespace automation {

const Variant& requiredArgument(const Arguments& args, int index)
{
    if (index >= args.size())
        throw runtimeError(ErrorNumber::WrongArgumentCount);
    return args[index];
}

namespace {

// Where in `value` the first invalid text is ("" for the value itself), or
// nullopt when every text is valid.
std::optional<QString> invalidTextAt(const Variant& value)
{
    // An empty string means that the value itself is at fault; only nullopt means that nothing was
    // found.
    if (value.type() == VarType::String)
        return value.toString().isValidUtf16() ? std::nullopt : std::optional<QString>(QString());
    if (!value.isArray())
        return std::nullopt;
    if (value.dimensions() == 1) {
        for (int i = value.lbound(); i <= value.ubound(); ++i) {
            // The call recurses, so arrays within cells are searched too, but the position
            // reported is that of the outermost cell.
            if (invalidTextAt(value.at(i)))
                return QStringLiteral(" (%1)").arg(i);
        }
        return std::nullopt;
    }
    for (int j = value.lbound(2); j <= value.ubound(2); ++j) {
        for (int i = value.lbound(1); i <= value.ubound(1); ++i) {
            if (invalidTextAt(value.at(i, j)))
                return QStringLiteral(" (%1, %2)").arg(i).arg(j);
        }
    }
    return std::nullopt;
}

} // namespace

void refuseInvalidText(const char* member, CallKind kind, const Arguments& args)
{
    for (int a = 0; a < args.size(); ++a) {
        const std::optional<QString> where = invalidTextAt(args[a]);
        if (!where)
            continue;
        const QString name = QString::fromLatin1(member);
        // A put carries its value last: with two arguments, a = 1 is named as the value and a = 0
        // as argument 1.
        const QString field = kind == CallKind::PropertyPut && a == args.size() - 1
                                  ? QStringLiteral("the value of %1").arg(name)
                                  : QStringLiteral("argument %1 of %2").arg(a + 1).arg(name);
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("ulmora"),
                    QStringLiteral("Type mismatch: %1%2 holds text that is not valid Unicode").arg(field, *where));
    }
}

} // namespace automation
