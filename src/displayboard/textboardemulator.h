#pragma once

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Kx::Qiv3::UI {

// What the sixteen text boards of a race show, one line per board address,
// rebuilt from the text frames the race's displayboard sends. The frames
// that are not text lines (configuration, spot) read back as addresses
// beyond the sixteen and change nothing.
class TextBoardEmulator : public QAbstractListModel
{
    Q_OBJECT
    // The race's displayboard; any other object, or none, feeds nothing.
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged)

public:
    enum Roles { AddressRole = Qt::UserRole + 1, LetterRole, TextRole };

    explicit TextBoardEmulator(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QObject* source() const;
    void setSource(QObject* source);

    // Writes a text line's text into the board's line from column x on,
    // over what is there; a line shorter than x is filled with blanks.
    Q_INVOKABLE void showText(int address, int x, const QString& text);
    // Blanks every line.
    Q_INVOKABLE void clear();

signals:
    void sourceChanged();

private:
    static QString shownText(const QString& text);
    // Emits the change only when the line shows something else.
    void setLine(int address, const QString& line);

    QVector<QString> m_lines;
    QPointer<QObject> m_source;
    QMetaObject::Connection m_feed;
};

} // namespace Kx::Qiv3::UI
