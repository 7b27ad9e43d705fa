/*
 * Maps lower-cased identifiers to factories, so lookup ignores case and adding an identifier again
 * replaces its factory.
 */
#include "platform/automation/ClassRegistry.h"

#include <QHash>

namespace automation {

namespace {

QHash<QString, ClassFactory>& classes()
{
    // Built on first use, so static registrations in other source files may run before this file's
    // own statics.
    static QHash<QString, ClassFactory> registry;
    return registry;
}

} // namespace

void ClassRegistry::add(const char* progId, ClassFactory factory)
{
    classes().insert(QString::fromLatin1(progId).toLower(), factory);
}

DispatchInterface* ClassRegistry::create(const QString& progId)
{
    const ClassFactory factory = classes().value(progId.toLower());
    return factory ? factory() : nullptr;
}

} // namespace automation
