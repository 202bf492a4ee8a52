#pragma once

#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Biz {

// The business object of the per-race settings, kept in the race database
// or, for a configuration file, in an XML settings file. The stores are not
// built yet: the object keeps which store it was given and every key reads
// as its default.
class SettingsBiz
{
public:
    void useXmlSettingsStore(const QString& fileName) { m_xmlFileName = fileName; }
    void useDatabaseSettingsStore() { m_xmlFileName.clear(); }
    QVariant get(const QString& key, const QVariant& defaultValue = QVariant()) const
    {
        Q_UNUSED(key);
        return defaultValue;
    }

private:
    QString m_xmlFileName;
};

} // namespace Kx::Qiv3::Biz
