/*
 * Keeps one text line per board address as the rows of a flat Qt list model. setSource() connects
 * a displayboard's text signal to showText(), which lays each text over its line, and setLine()
 * stores the result and tells the views. The constructor fixes the number of rows, so the model
 * signals changed data but no inserted or removed rows.
 */
#include "displayboard/textboardemulator.h"

#include "displayboard/boardframes.h"
#include "displayboard/devicedisplayboard.h"

namespace Kx::Qiv3::UI {

TextBoardEmulator::TextBoardEmulator(QObject* parent) : QAbstractListModel(parent), m_lines(BoardFrames::AddressCount)
{
}

int TextBoardEmulator::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lines.size();
}

QVariant TextBoardEmulator::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int address = index.row();
    switch (role) {
    case AddressRole:
        return address;
    case LetterRole:
        return QString(QLatin1Char(BoardFrames::addressCharacter(address)));
    case TextRole:
        return m_lines.at(address);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TextBoardEmulator::roleNames() const
{
    return {{AddressRole, "address"}, {LetterRole, "letter"}, {TextRole, "text"}};
}

QObject* TextBoardEmulator::source() const
{
    return m_source.data();
}

void TextBoardEmulator::setSource(QObject* source)
{
    if (source == m_source.data())
        return;
    // The old feed is cut before a new one is made, so two boards do not write into the same
    // lines. The lines keep the old board's text until it is overwritten or clear() is called.
    disconnect(m_feed);
    m_feed = {};
    m_source = source;
    // The server hands its texts over on its own thread, which is the one
    // the windows live on.
    if (auto* board = qobject_cast<DeviceDisplayboard*>(source))
        m_feed = connect(board, &DeviceDisplayboard::displayboardData, this, &TextBoardEmulator::showText);
    emit sourceChanged();
}

QString TextBoardEmulator::shownText(const QString& text)
{
    QString shown = text;
    shown.replace(QChar(BoardFrames::BoardBlank), QLatin1Char(' '));
    return shown;
}

void TextBoardEmulator::showText(int address, int x, const QString& text)
{
    if (address < 0 || address >= m_lines.size() || x < 0)
        return;
    QString line = m_lines.at(address);
    // With the line "AB", x 4 and the text "12", the padding gives "AB  " and the result is "AB
    // 12".
    if (line.size() < x)
        line = line.leftJustified(x, QLatin1Char(' '));
    // shownText() swaps characters one for one, so text.size() is also the length of what goes in.
    line.replace(x, text.size(), shownText(text));
    setLine(address, line);
}

void TextBoardEmulator::clear()
{
    for (int address = 0; address < m_lines.size(); ++address)
        setLine(address, QString());
}

void TextBoardEmulator::setLine(int address, const QString& line)
{
    // A null and an empty QString compare equal, so clear() signals nothing for lines never
    // written.
    if (line == m_lines.at(address))
        return;
    m_lines[address] = line;
    const QModelIndex changed = index(address);
    emit dataChanged(changed, changed, {TextRole});
}

} // namespace Kx::Qiv3::UI
