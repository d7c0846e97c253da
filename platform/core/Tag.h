#pragma once
// The integer Tag that controls carry: a "Tag" property, static or dynamic.
#include <QObject>
#include <QVariant>

namespace platform {

inline int Tag(const QObject* object) { return object ? object->property("Tag").toInt() : 0; }

inline void SetTag(QObject* object, int tag) { object->setProperty("Tag", tag); }

}  // namespace platform
