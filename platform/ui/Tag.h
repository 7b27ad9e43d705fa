#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The free text every control carries for its screen's own use ("Tag"):
// field binding and pick lists read it.
namespace ui {

inline QString tag(const QObject* object)
{
    return object ? object->property("Tag").toString() : QString();
}

inline void setTag(QObject* object, const QString& value)
{
    object->setProperty("Tag", value);
}

} // namespace ui
