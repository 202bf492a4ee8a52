#include "core/entities/baseentity.h"

#include "core/entities/entitymetatypes.h"

#include <QHash>
#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace Kx::Qiv3::Entities {

BaseEntity::BaseEntity(QObject* parent) : QObject(parent)
{
    // Reading a handle or optional column by property name needs its type
    // name known to the meta-type system; once an entity exists, it is.
    static const bool registered = (registerEntityMetaTypes(), true);
    Q_UNUSED(registered)
}

namespace {

// The properties that hold an entity's values: the writable ones of its own
// class, without the plain-value twin `name_` of a nullable column `name`
// (writing the twin would turn a NULL into a default value).
QVector<QMetaProperty> valueProperties(const QMetaObject& meta)
{
    QVector<QMetaProperty> properties;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QByteArray name = property.name();
        const bool twin = name.endsWith('_') && meta.indexOfProperty(name.chopped(1).constData()) >= 0;
        if (property.isWritable() && !twin)
            properties.append(property);
    }
    return properties;
}

// Worked out once per class: copies are made on every change of a listed
// entity.
QVector<QMetaProperty> valuePropertiesOf(const QMetaObject& meta)
{
    static QMutex lock;
    static QHash<const QMetaObject*, QVector<QMetaProperty>> known;
    QMutexLocker locker(&lock);
    auto found = known.constFind(&meta);
    if (found == known.constEnd())
        found = known.insert(&meta, valueProperties(meta));
    return *found;
}

} // namespace

void copyColumns(const BaseEntity& from, BaseEntity& to)
{
    Q_ASSERT(from.metaObject() == to.metaObject());
    for (const QMetaProperty& property : valuePropertiesOf(*from.metaObject()))
        property.write(&to, property.read(&from));
    for (const QByteArray& name : from.dynamicPropertyNames())
        to.setProperty(name.constData(), from.property(name.constData()));
}

} // namespace Kx::Qiv3::Entities
