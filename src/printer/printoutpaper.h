#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

namespace Kx::Qiv3::UI {

// The paper of the receipt printer: the printed pieces, in the order they
// arrive, joined into lines of 24 columns. A line ends at a line feed, and
// the 25th character of a line starts the next one, as the paper moves by
// itself once a line is full. Keeps the most recent lines; the paper window
// shows them.
class PrintoutPaper : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)
    // The paper's typeface: "Courier New", or the system's fixed-pitch font
    // where it is not installed, so that the columns stay columns.
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    enum Roles
    {
        LineRole = Qt::UserRole + 1,
        IsLargeFeedRole,
    };
    // The receipt printer's line width.
    static constexpr int Columns = 24;
    static constexpr int DefaultLineLimit = 5000;

    explicit PrintoutPaper(QObject* parent = nullptr, int lineLimit = DefaultLineLimit);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The finished lines and the one being printed, if it holds anything.
    QStringList lines() const;
    int lineCount() const;
    static QString fontFamily();
    Q_INVOKABLE void clear();

public slots:
    // One piece of printed text; a paper feed (largeLF) is drawn taller.
    void appendPiece(const QString& text, bool largeLF);

signals:
    void lineCountChanged();

private:
    struct Line
    {
        QString text;
        bool isLargeFeed = false;
    };
    // The open line is the last one; a new one opens when it is full or fed.
    void appendCharacter(QChar character);
    void feedLine(bool largeLF);
    void openLine();
    void dropOldestLines();

    QVector<Line> m_lines;
    // The last line is still being printed.
    bool m_isLineOpen = false;
    int m_lineLimit;
};

} // namespace Kx::Qiv3::UI
