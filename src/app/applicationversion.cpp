#include "app/application.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace Kx::Qiv3::UI {

namespace {

QString firstLineOfVersionResource()
{
    QFile file(QStringLiteral(":/VERSION"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QTextStream(&file).readLine();
}

const char* const TranslationDirectory = ":/resources/languages";

} // namespace

QString Application::getVersionNumber(bool addVersionInfo) const
{
    QString version = firstLineOfVersionResource();
    if (version.isNull() || !addVersionInfo)
        return version;
    if (m_versionType == Qiv3Enum::VARNOK_VERSION)
        version += QStringLiteral(" VARNOK");
    else if (m_versionType == Qiv3Enum::VINTAGE_CARS_TRAINING_VERSION)
        version += QLatin1Char(' ') + tr("Vintage Cars Training");
    return version;
}

// A translation file in the working directory takes precedence over the
// built-in one, except for Italian; French exists only as such a file.
void Application::loadLanguage()
{
    static const QStringList workingDirectoryFirst = {QStringLiteral("zh_CN"), QStringLiteral("es_ES"),
                                                      QStringLiteral("fr_FR"), QStringLiteral("de_DE")};
    QCoreApplication::removeTranslator(&m_translator);
    const bool italian = m_currentLanguage == QLatin1String("it_IT");
    if (!italian && !workingDirectoryFirst.contains(m_currentLanguage))
        return;
    const QString fileName = QStringLiteral("QivPro_") + m_currentLanguage;
    const bool loaded = (!italian && m_translator.load(fileName))
                        || m_translator.load(fileName, QLatin1String(TranslationDirectory));
    if (loaded) {
        QCoreApplication::installTranslator(&m_translator);
        return;
    }
    qDebug() << "Translation file not found";
    QCoreApplication::removeTranslator(&m_translator);
}

void Application::checkNewRelease() {}

} // namespace Kx::Qiv3::UI
