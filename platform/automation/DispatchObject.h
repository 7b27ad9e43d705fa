#pragma once

#include "platform/automation/Dispatch.h"

#include <initializer_list>
#include <vector>

namespace automation {

// One member of a class's automation interface.
template <class Self>
struct Member
{
    const char* name;
    CallKind kind;
    Variant (*call)(Self& self, Arguments& args);
    // The member answers text it cannot take itself (an import line's
    // forbidden characters are a fault of that line, not an error).
    bool checksOwnText = false;
};

// The argument at `index`, raising the argument-count error (WrongArgumentCount)
// when a required one is missing.
const Variant& requiredArgument(const Arguments& args, int index);

// Raises type mismatch (13) naming the member, the argument and the array
// cell when a text among `args` is not valid Unicode (a lone surrogate): it
// could only be stored or written as something else.
void refuseInvalidText(const char* member, CallKind kind, const Arguments& args);

// Base of every class reached by name. A class lists its members once:
//   static const std::vector<Member<cX>>& members();
// and gets dispatch, argument checks and the error boundary from here.
template <class Self>
class DispatchObject : public DispatchInterface
{
public:
    bool invoke(const QString& member, CallKind kind, Arguments& args, Variant& result,
                ErrorData& error) noexcept override
    {
        try {
            for (const auto& m : Self::members()) {
                if (m.kind == kind && sameName(member, m.name)) {
                    if (!m.checksOwnText)
                        refuseInvalidText(m.name, kind, args);
                    result = m.call(static_cast<Self&>(*this), args);
                    return true;
                }
            }
            throw runtimeError(ErrorNumber::MemberNotFound);
        } catch (const Error& e) {
            error = {e.number(), e.source(), e.description()};
        } catch (const std::exception& e) {
            error = {ErrorNumber::InvalidProcedureCall, QStringLiteral("ulmora"), QString::fromUtf8(e.what())};
        } catch (...) {
            error = {ErrorNumber::InvalidProcedureCall, QStringLiteral("ulmora"), QStringLiteral("Unexpected error")};
        }
        return false;
    }
};

} // namespace automation
