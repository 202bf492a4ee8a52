/*
 * Keeps printed text as a list model of paper lines, at most Columns characters wide.
 * appendPiece() splits a piece into characters and feeds; these fill the last line, open a new one
 * when needed, and finally the oldest lines beyond the limit are dropped. m_isLineOpen carries the
 * state between pieces, so one line can arrive in several. Nothing here locks, so changes belong
 * on the model's own thread.
 */
#include "printer/printoutpaper.h"

#include <QFontDatabase>

namespace Kx::Qiv3::UI {

PrintoutPaper::PrintoutPaper(QObject* parent, int lineLimit) : QAbstractListModel(parent), m_lineLimit(lineLimit) {}

int PrintoutPaper::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lines.size();
}

QVariant PrintoutPaper::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Line& line = m_lines.at(index.row());
    switch (role) {
    case LineRole:
    case Qt::DisplayRole:
        return line.text;
    case IsLargeFeedRole:
        return line.isLargeFeed;
    default:
        return {};
    }
}

QHash<int, QByteArray> PrintoutPaper::roleNames() const
{
    return {{LineRole, "line"}, {IsLargeFeedRole, "isLargeFeed"}};
}

QStringList PrintoutPaper::lines() const
{
    QStringList texts;
    texts.reserve(m_lines.size());
    for (const Line& line : m_lines)
        texts.append(line.text);
    return texts;
}

int PrintoutPaper::lineCount() const
{
    return m_lines.size();
}

QString PrintoutPaper::fontFamily()
{
    // Looked up at the first call and kept for the life of the program, so fonts installed later
    // are not noticed.
    static const QString family = [] {
        const QString wanted = QStringLiteral("Courier New");
        if (QFontDatabase().families().contains(wanted, Qt::CaseInsensitive))
            return wanted;
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

void PrintoutPaper::clear()
{
    beginResetModel();
    m_lines.clear();
    // Must be reset with the list: appendCharacter() would otherwise call last() on an empty one.
    m_isLineOpen = false;
    endResetModel();
    emit lineCountChanged();
}

void PrintoutPaper::appendPiece(const QString& text, bool largeLF)
{
    for (QChar character : text) {
        if (character == QLatin1Char('\n'))
            feedLine(largeLF);
        else if (character != QLatin1Char('\r'))
            appendCharacter(character);
    }
    // Trimming waits for the end of the piece, so a long piece can exceed the limit for a moment.
    dropOldestLines();
}

void PrintoutPaper::appendCharacter(QChar character)
{
    // The line is not closed on reaching Columns; with 24 columns, it is the 25th character that
    // opens the next row.
    if (!m_isLineOpen || m_lines.last().text.size() >= Columns)
        openLine();
    m_lines.last().text.append(character);
    const QModelIndex changed = index(m_lines.size() - 1);
    emit dataChanged(changed, changed, {LineRole});
}

// A feed on an open line ends it; on a closed one it prints an empty line.
void PrintoutPaper::feedLine(bool largeLF)
{
    // A full line counts as finished here too: a feed after exactly 24 characters opens a further,
    // empty row and marks that one.
    if (!m_isLineOpen || m_lines.last().text.size() >= Columns)
        openLine();
    m_lines.last().isLargeFeed = largeLF;
    m_isLineOpen = false;
    const QModelIndex changed = index(m_lines.size() - 1);
    emit dataChanged(changed, changed, {IsLargeFeedRole});
}

void PrintoutPaper::openLine()
{
    // The new row's index is the old size, so this has to run before the append; views see an
    // empty row first and its text through dataChanged.
    beginInsertRows(QModelIndex(), m_lines.size(), m_lines.size());
    m_lines.append(Line());
    m_isLineOpen = true;
    endInsertRows();
    emit lineCountChanged();
}

void PrintoutPaper::dropOldestLines()
{
    // With a limit of 3 and 5 lines the excess is 2: rows 0 to 1 go, the end being inclusive for
    // the model but exclusive for erase(). The limit must be at least 1, so that an open last line
    // survives and m_isLineOpen still matches the list.
    const int excess = m_lines.size() - m_lineLimit;
    if (excess <= 0)
        return;
    beginRemoveRows(QModelIndex(), 0, excess - 1);
    m_lines.erase(m_lines.begin(), m_lines.begin() + excess);
    endRemoveRows();
    emit lineCountChanged();
}

} // namespace Kx::Qiv3::UI
