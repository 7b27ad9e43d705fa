// tesmarn-call: creates a library class by identifier, sets properties, calls
// one member and prints the outcome as one JSON line. For tests and support.
//
//   tesmarn-call [--get NAME]... CLASS [NAME=JSON ...] MEMBER [JSON ...]
#include "JsonVariant.h"

#include "platform/automation/CreateObject.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

using automation::Variant;

namespace {

void printLine(const QString& line)
{
    // toUtf8() returns a temporary that lives until the end of this statement, long enough for
    // fputs to read its data.
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

int usage()
{
    std::fputs("usage: tesmarn-call [--get NAME]... CLASS [NAME=JSON ...] MEMBER [JSON ...]\n", stderr);
    return 2;
}

} // namespace

// Arguments are consumed from the front: --get pairs, class, assignments, member, then call
// arguments. For "--get Total Foo A=1 Run 2", A is set to 1 on a Foo, Run is called with 2, and
// Total is read afterwards. Exit status is 0 on success, 1 for an automation error and 2 for wrong
// usage.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    QStringList gets;
    while (args.size() >= 2 && args.first() == QLatin1String("--get")) {
        gets << args.at(1);
        args = args.mid(2);
    }
    if (args.size() < 2)
        return usage();

    const QString className = args.takeFirst();
    // The dot must also match line breaks, or a JSON value spanning several lines would not count
    // as an assignment.
    static const QRegularExpression assignment(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)=(.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    try {
        QList<std::pair<QString, Variant>> properties;
        while (!args.isEmpty()) {
            // The first argument that doesn't match is taken as the member; later ones aren't
            // tested, so a call argument may contain "=".
            const QRegularExpressionMatch m = assignment.match(args.first());
            if (!m.hasMatch())
                break;
            properties.append({m.captured(1), jsonvariant::parse(m.captured(2))});
            args.removeFirst();
        }
        if (args.isEmpty())
            return usage();
        const QString member = args.takeFirst();
        automation::Arguments callArgs;
        for (const QString& a : std::as_const(args))
            callArgs.append(jsonvariant::parse(a));

        // All JSON has been parsed by now, so malformed input is reported before an object is
        // created.
        automation::Object object = automation::CreateObject(className);
        for (const auto& [name, value] : std::as_const(properties))
            object.put(name, value);
        const Variant result = object.call(member, callArgs);

        QStringList argsOut;
        for (const Variant& a : std::as_const(callArgs))
            argsOut << jsonvariant::print(a);
        // Both texts go into one arg() call, so a "%2" inside the printed result isn't mistaken
        // for a placeholder.
        QString line = QStringLiteral("{\"result\":%1,\"args\":[%2]")
                           .arg(jsonvariant::print(result), argsOut.join(QLatin1Char(',')));
        if (!gets.isEmpty()) {
            QStringList props;
            for (const QString& name : std::as_const(gets))
                props << jsonvariant::quote(name) + QLatin1Char(':') + jsonvariant::print(object.get(name));
            line += QStringLiteral(",\"props\":{%1}").arg(props.join(QLatin1Char(',')));
        }
        // Printing waits until every property has been read; an automation error in get()
        // therefore yields just the error line, not half a result.
        printLine(line + QLatin1Char('}'));
        return 0;
    } catch (const automation::Error& e) {
        printLine(QStringLiteral("{\"error\":{\"number\":%1,\"source\":%2,\"description\":%3}}")
                      .arg(e.number())
                      .arg(jsonvariant::quote(e.source()), jsonvariant::quote(e.description())));
        return 1;
    }
}
