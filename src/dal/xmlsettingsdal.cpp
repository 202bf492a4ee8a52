#include "dal/xmlsettingsdal.h"

#include "core/kxexception.h"
#include "dal/notoffered.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Setting;
using Exceptions::KxException;

namespace {

const QString RootElement = QStringLiteral("SettingsMap");
const QChar KeySeparator = QLatin1Char('/');

QString translated(const char* text)
{
    return QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::XmlSettingsDal", text);
}

KxException failure(const char* text, const QString& reason)
{
    return KxException(translated(text) + QLatin1Char(':') + reason);
}

EntityPtr<Setting> settingOf(const QString& name, const QString& value)
{
    const auto setting = QSharedPointer<Setting>::create();
    setting->setParameterName(name);
    setting->setDataValue(value);
    return setting;
}

} // namespace

XmlSettingsDal::XmlSettingsDal(const QString& path) : m_path(path)
{
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_fileRead = true;
        QString error;
        if (!read(file, &error))
            throw failure("unable to read settings file", error);
        return;
    }
    m_fileRead = false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw KxException(translated("unable to open settings file"));
}

// Writing here serves the callers that only switch stores; those that must
// know whether the file was written call save() first.
XmlSettingsDal::~XmlSettingsDal()
{
    if (m_fileRead && !m_changed)
        return;
    try {
        save();
    } catch (const KxException& error) {
        KX_LOG_EXCEPTION(error);
    }
}

void XmlSettingsDal::save()
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw failure("unable to write settings file", file.errorString());
    if (!write(file)) {
        file.cancelWriting();
        throw failure("unable to write settings file", file.errorString());
    }
    if (!file.commit())
        throw failure("unable to write settings file", file.errorString());
    m_fileRead = true;
    m_changed = false;
}

EntityPtr<Setting> XmlSettingsDal::getSingle(const QVariant& id, bool withRelations)
{
    KX_REPORT_NOT_OFFERED();
    return {};
}

EntityList<Setting> XmlSettingsDal::list(int page, int pageSize, bool withRelations)
{
    return list(withRelations);
}

EntityList<Setting> XmlSettingsDal::list(bool withRelations)
{
    EntityList<Setting> settings;
    settings.reserve(m_settings.size());
    for (auto entry = m_settings.cbegin(); entry != m_settings.cend(); ++entry)
        settings.append(settingOf(entry.key(), entry.value().toString()));
    return settings;
}

EntityPtr<Setting> XmlSettingsDal::add(EntityPtr<Setting> setting)
{
    if (!setting)
        return setting;
    m_settings.insert(setting->ParameterName(), setting->DataValue());
    m_changed = true;
    return setting;
}

void XmlSettingsDal::update(const EntityList<Setting>& settings)
{
    for (const EntityPtr<Setting>& setting : settings)
        update(setting);
}

EntityPtr<Setting> XmlSettingsDal::update(EntityPtr<Setting> setting)
{
    return add(setting);
}

EntityPtr<Setting> XmlSettingsDal::remove(EntityPtr<Setting> setting)
{
    if (setting && m_settings.remove(setting->ParameterName()) > 0)
        m_changed = true;
    return {};
}

void XmlSettingsDal::clear()
{
    if (!m_settings.isEmpty())
        m_changed = true;
    m_settings.clear();
}

EntityList<Setting> XmlSettingsDal::listFilter(const QVariant& idRace)
{
    return list(false);
}

void XmlSettingsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    KX_REPORT_NOT_OFFERED();
}

QVariant XmlSettingsDal::get(const QVariant& idRace, const QString& parameterName)
{
    return m_settings.value(parameterName);
}

// Only a chain of start elements that leads straight to a text forms a key:
// every end element and every text starts the next key afresh.
bool XmlSettingsDal::read(QIODevice& file, QString* error)
{
    QXmlStreamReader reader(&file);
    QString key;
    while (!reader.atEnd()) {
        reader.readNext();
        while (reader.isStartElement()) {
            if (reader.name() != RootElement) {
                if (!key.isEmpty())
                    key += KeySeparator;
                key += reader.name();
            }
            reader.readNext();
        }
        if (reader.isEndElement()) {
            key.clear();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            m_settings.insert(key, reader.text().toString());
            key.clear();
        }
    }
    if (!reader.hasError())
        return true;
    *error = reader.errorString();
    return false;
}

bool XmlSettingsDal::write(QIODevice& file) const
{
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(RootElement);
    for (auto entry = m_settings.cbegin(); entry != m_settings.cend(); ++entry) {
        const QStringList parts = entry.key().split(KeySeparator, Qt::KeepEmptyParts);
        for (const QString& part : parts)
            writer.writeStartElement(part);
        writer.writeCharacters(entry.value().toString());
        for (int i = 0; i < parts.size(); ++i)
            writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

QSharedPointer<Dal::SettingsDal> createXmlSettingsDal(const QString& path)
{
    return QSharedPointer<XmlSettingsDal>::create(path);
}

} // namespace Kx::Qiv3::Dal_QxORM
