/*
 * Builds the error values that the runtime throws: a number for callers to test, a source and a
 * text. runtimeError makes a ready error from a number, and withLabel derives a longer-worded copy
 * and leaves the original as it was.
 */
#include "platform/automation/AutomationError.h"

namespace automation {

// m_what is made from m_description, since the parameter has been moved from by then; this relies
// on the order in which the members are declared. what() can then hand out a pointer that stays
// valid as long as the error does.
Error::Error(int number, QString source, QString description)
    : m_number(number)
    , m_source(std::move(source))
    , m_description(std::move(description))
    , m_what(m_description.toStdString())
{
}

Error Error::withLabel(const QString& label) const
{
    return Error(m_number, m_source, label + m_description);
}

Error runtimeError(int number)
{
    QString text;
    switch (number) {
    case ErrorNumber::InvalidProcedureCall: text = QStringLiteral("Invalid procedure call or argument"); break;
    case ErrorNumber::Overflow: text = QStringLiteral("Overflow"); break;
    case ErrorNumber::SubscriptOutOfRange: text = QStringLiteral("Subscript out of range"); break;
    case ErrorNumber::TypeMismatch: text = QStringLiteral("Type mismatch"); break;
    case ErrorNumber::FileNotFound: text = QStringLiteral("File not found"); break;
    case ErrorNumber::PathNotFound: text = QStringLiteral("Path not found"); break;
    case ErrorNumber::InvalidUseOfNull: text = QStringLiteral("Invalid use of Null"); break;
    case ErrorNumber::ObjectVariableNotSet: text = QStringLiteral("Object variable or With block variable not set"); break;
    case ErrorNumber::CannotCreateObject: text = QStringLiteral("Cannot create object"); break;
    case ErrorNumber::WrongArgumentCount: text = QStringLiteral("Wrong number of arguments or invalid property assignment"); break;
    case ErrorNumber::MemberNotFound: text = QStringLiteral("Object doesn't support this property or method"); break;
    // An unlisted number is kept and only its text is general: runtimeError(7) still reports 7.
    default: text = QStringLiteral("Application-defined or object-defined error"); break;
    }
    return Error(number, QStringLiteral("ulmora"), text);
}

} // namespace automation
