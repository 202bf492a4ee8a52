/*
 * Reads the program's version text from the first line of a built-in resource, and provides a file
 * system check that succeeds without examining either directory.
 */
#include "app/bizhw.h"

#include <QFile>
#include <QTextStream>

namespace Kx::Qiv3::BizHW {

BizFSChecker::BizFSChecker(const QDir& root, const QDir& other, QObject* parent)
    : QObject(parent), m_root(root.canonicalPath()), m_other(other)
{
}

bool BizFSChecker::check()
{
    return true;
}

QString readVersionText()
{
    QFile file(QStringLiteral(":/VERSION"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QTextStream(&file).readLine();
}

} // namespace Kx::Qiv3::BizHW
