#pragma once

#include <QString>

#include <exception>
#include <string>

namespace automation {

// The runtime error numbers that callers test for.
namespace ErrorNumber {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PathNotFound = 76;
constexpr int InvalidUseOfNull = 94;
constexpr int ObjectVariableNotSet = 91;
constexpr int CannotCreateObject = 429;
constexpr int WrongArgumentCount = 450;
constexpr int MemberNotFound = 438;
} // namespace ErrorNumber

// The one error type of the system: the number, source and description that
// every caller reports and tests.
class Error : public std::exception
{
public:
    Error(int number, QString source, QString description);

    int number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }

    // The same error with `label` put in front of its description: how every
    // member that catches an error hands it on to its caller.
    Error withLabel(const QString& label) const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

// The runtime errors of the numbers above, with their standard texts.
Error runtimeError(int number);

} // namespace automation
