#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

class QIODevice;

namespace Kx::Qiv3::Dal_QxORM {

// The text form of the XML settings store: settings named by keys whose
// parts, between "/", are element names, written as chains of elements
// below the root "SettingsMap" and read back from them:
//
//   <SettingsMap>
//       <A>
//           <B>5</B>
//       </A>
//       <C>7</C>
//   </SettingsMap>
//
// holds A/B = 5 and C = 7. An element without elements inside is a setting,
// its whole text (empty, blank or anything else) the value; text beside
// elements is layout and means nothing. Whatever write() is given, read()
// gives back, provided every key and value passed the two checks.
namespace XmlSettingsFile {

using Settings = QMap<QString, QVariant>;

// Why the key cannot name a setting in the file (a part that is no XML
// element name, an empty part); empty when it can.
QString keyProblem(const QString& key);
// Why the text cannot be a value in the file (a character XML cannot
// carry); empty when it can.
QString valueProblem(const QString& value);

// Fills settings from the content of a file; false, with the reason in
// error, for content that is no settings file. Reading takes time and
// memory in proportion to the content, however deep its elements nest.
bool read(const QByteArray& content, Settings& settings, QString* error);

// Writes the settings in ascending key order; false when the device refused
// the text. Takes time in proportion to the text written.
bool write(QIODevice& device, const Settings& settings);

} // namespace XmlSettingsFile

} // namespace Kx::Qiv3::Dal_QxORM
