#include "dal/xmlsettingsfile.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace Kx::Qiv3::Dal_QxORM::XmlSettingsFile {

namespace {

const QString RootElement = QStringLiteral("SettingsMap");
const QChar KeySeparator = QLatin1Char('/');
constexpr int IndentWidth = 4;
// Deeper elements are written at this indentation: indenting every level
// would make the text of a deep key grow with the square of its depth.
constexpr int MaxIndentLevel = 16;
// A file this program writes holds at least one byte for every character of
// its keys and values; one written by hand may group settings under shared
// elements. More than this many characters per byte of the file is no
// settings file but a way to fill the memory.
constexpr qint64 TextPerContentByte = 16;
constexpr qint64 TextAllowance = 1 << 20;

QString translated(const char* text)
{
    return QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::XmlSettingsDal", text);
}

bool isPlainName(const QString& part)
{
    const auto isLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
               || c == QLatin1Char('_');
    };
    if (part.isEmpty() || !isLetter(part.front()))
        return false;
    return std::all_of(part.begin(), part.end(), [&](QChar c) {
        return isLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')
               || c == QLatin1Char('.');
    });
}

// Whether the reader takes the text as one element name: the reader itself
// is asked, so that what is written under the name is read back under it.
bool isElementName(const QString& part)
{
    if (isPlainName(part))
        return true;
    if (part.isEmpty())
        return false;
    QXmlStreamReader reader(QLatin1Char('<') + part + QStringLiteral("/>"));
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement() || reader.qualifiedName() != part || !reader.attributes().isEmpty())
        return false;
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Tab, line feed, carriage return and the characters from the blank up,
// except the surrogate halves out of pairs and the two non-characters.
bool isXmlCharacter(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The line break and indentation before an element of the given depth.
const QString& indentation(int level)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        for (int depth = 0; depth <= MaxIndentLevel; ++depth)
            all.push_back(QLatin1Char('\n') + QString(depth * IndentWidth, QLatin1Char(' ')));
        return all;
    }();
    return texts[std::min(level, MaxIndentLevel)];
}

// A carriage return would come back as a line feed; as a character
// reference it comes back as itself.
void writeValue(QXmlStreamWriter& writer, const QString& value)
{
    const QStringList pieces = value.split(QLatin1Char('\r'));
    for (int index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(pieces[index]);
    }
}

// An element open below the root while reading.
struct OpenElement {
    int keyLength;  // length of the key before the element's name
    bool hasElements;
};

} // namespace

QString keyProblem(const QString& key)
{
    if (key.isEmpty())
        return translated("the name is empty");
    const QStringList parts = key.split(KeySeparator, Qt::KeepEmptyParts);
    QSet<QString> checked;
    for (const QString& part : parts) {
        if (checked.contains(part))
            continue;
        if (!isElementName(part))
            return part.isEmpty() ? translated("the name has an empty part")
                                  : translated("\"%1\" is not an XML element name").arg(part.left(80));
        checked.insert(part);
    }
    return QString();
}

QString valueProblem(const QString& value)
{
    for (int index = 0; index < value.size(); ++index) {
        uint code = value.at(index).unicode();
        if (value.at(index).isHighSurrogate() && index + 1 < value.size() && value.at(index + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(value.at(index), value.at(index + 1));
            ++index;
        }
        if (!isXmlCharacter(code))
            return translated("the value holds the character U+%1, which an XML file cannot hold")
                .arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return QString();
}

bool read(const QByteArray& content, Settings& settings, QString* error)
{
    QXmlStreamReader reader(content);
    const qint64 textLimit = TextPerContentByte * content.size() + TextAllowance;
    qint64 textRead = 0;
    bool inRoot = false;
    QString key;
    QString text;
    // The elements below the root; a list, not the call stack, so that any
    // depth the reader takes is read.
    std::vector<OpenElement> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!inRoot) {
                if (reader.qualifiedName() != RootElement) {
                    *error = translated("the root element is not %1").arg(RootElement);
                    return false;
                }
                inRoot = true;
                break;
            }
            // A name that cannot be written back (one with a namespace
            // prefix) would make a file the store cannot save.
            if (!isElementName(reader.qualifiedName().toString())) {
                *error = translated("\"%1\" is not a settings name").arg(reader.qualifiedName().toString().left(80));
                return false;
            }
            if (!open.empty())
                open.back().hasElements = true;
            open.push_back({int(key.size()), false});
            if (open.size() > 1)
                key += KeySeparator;
            key += reader.qualifiedName();
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // Only the text of an element without elements is a value.
            if (!open.empty() && !open.back().hasElements)
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (open.empty())
                break;
            if (!open.back().hasElements) {
                textRead += key.size() + text.size();
                if (textRead > textLimit) {
                    *error = translated("the settings in the file exceed %1 characters").arg(textLimit);
                    return false;
                }
                const QString problem = valueProblem(text);
                if (!problem.isEmpty()) {
                    *error = problem;
                    return false;
                }
                settings.insert(key, text);
            }
            key.truncate(open.back().keyLength);
            open.pop_back();
            text.clear();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        *error = reader.errorString();
        return false;
    }
    return true;
}

bool write(QIODevice& device, const Settings& settings)
{
    QXmlStreamWriter writer(&device);
    writer.writeStartDocument();
    writer.writeCharacters(indentation(0));
    writer.writeStartElement(RootElement);
    for (auto entry = settings.cbegin(); entry != settings.cend(); ++entry) {
        const QStringList parts = entry.key().split(KeySeparator, Qt::KeepEmptyParts);
        for (int level = 0; level < parts.size(); ++level) {
            writer.writeCharacters(indentation(level + 1));
            writer.writeStartElement(parts[level]);
        }
        writeValue(writer, entry.value().toString());
        writer.writeEndElement();
        for (int level = parts.size() - 2; level >= 0; --level) {
            writer.writeCharacters(indentation(level + 1));
            writer.writeEndElement();
        }
    }
    if (!settings.isEmpty())
        writer.writeCharacters(indentation(0));
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError();
}

} // namespace Kx::Qiv3::Dal_QxORM::XmlSettingsFile
