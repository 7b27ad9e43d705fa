/*
 * Turns a programmatic identifier into an object by one of two routes: the registry of this
 * binary, or the factory that a library in the program's folder exports. The library is opened at
 * the first request that needs it, and the outcome, a handle or a failure text, is shared by the
 * later ones. Either way the new object is owned by the returned Object, and a failure is raised
 * as Error.
 */
#include "platform/automation/CreateObject.h"

#include "platform/automation/ClassRegistry.h"
#include "platform/automation/LibraryFactory.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace automation {

namespace {

const char* const kLibraryFile = "libTesmarn.so";

struct LoadedLibrary
{
    void* handle = nullptr;
    QString failure;
};

// Loaded once and kept for the life of the program, as an in-process server is.
LoadedLibrary& tesmarnLibrary()
{
    // The initialiser runs once, also with concurrent callers. A failed load is remembered as
    // well: later calls report the same failure without trying again.
    static LoadedLibrary library = [] {
        LoadedLibrary loaded;
        const QString path = programFolder() + QLatin1Char('/') + QLatin1String(kLibraryFile);
        loaded.handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!loaded.handle)
            loaded.failure = QString::fromLocal8Bit(dlerror());
        return loaded;
    }();
    return library;
}

Error cannotCreate(const QString& progId, const QString& detail)
{
    // With the detail "no factory" the text reads "Cannot create object: A.B (no factory)"; an
    // empty detail leaves out the brackets.
    QString text = runtimeError(ErrorNumber::CannotCreateObject).description() + QStringLiteral(": ") + progId;
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    return Error(ErrorNumber::CannotCreateObject, QStringLiteral("ulmora"), text);
}

} // namespace

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object Qt has no application folder to give, so the system's link to
    // the running executable is followed instead.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

void* tesmarnSymbol(const char* name)
{
    LoadedLibrary& library = tesmarnLibrary();
    return library.handle ? dlsym(library.handle, name) : nullptr;
}

Object CreateObject(const QString& progId)
{
    // The library's classes always come from the loaded library, also in a
    // binary that holds copies of them: one path, the program's.
    if (!progId.startsWith(QLatin1String("Tesmarn."), Qt::CaseInsensitive)) {
        if (DispatchInterface* local = ClassRegistry::create(progId))
            return Object(std::shared_ptr<DispatchInterface>(local));
        throw cannotCreate(progId, QString());
    }

    LoadedLibrary& library = tesmarnLibrary();
    if (!library.handle)
        throw cannotCreate(progId, library.failure);
    auto create = reinterpret_cast<LibraryCreateFunction>(dlsym(library.handle, kLibraryCreateSymbol));
    if (!create)
        throw cannotCreate(progId, QStringLiteral("no factory"));

    // The library's factory reports failure as data, and it becomes an exception only on this side
    // of the boundary.
    ErrorData error;
    DispatchInterface* object = create(progId, error);
    if (!object)
        throw Error(error.number, error.source, error.description);
    return Object(std::shared_ptr<DispatchInterface>(object));
}

} // namespace automation
