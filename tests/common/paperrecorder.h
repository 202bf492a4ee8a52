#pragma once

// The receipt as a test reads it: every piece the printer emits, joined into
// 24-column lines by the paper window's own rule. save() leaves the receipt
// under the build folder's printouts/ as text and as a picture, for a person
// to look at.

#include "printer/printer.h"
#include "printer/printoutpaper.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QTextStream>

namespace Kx::Qiv3::UI::TestPaper {

class PaperRecorder
{
public:
    struct Piece
    {
        QString text;
        bool largeLF = false;
    };

    explicit PaperRecorder(Printer& printer)
    {
        // Direct: the pieces arrive in the printing thread, under the
        // printer's lock, in the order they were printed.
        m_connection = QObject::connect(
            &printer, &Printer::newText, &printer,
            [this](const QString& text, bool largeLF) { take(text, largeLF); }, Qt::DirectConnection);
    }
    ~PaperRecorder() { QObject::disconnect(m_connection); }
    PaperRecorder(const PaperRecorder&) = delete;
    PaperRecorder& operator=(const PaperRecorder&) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_paper.lines();
    }
    // The lines, each ended by "\n".
    QString text() const
    {
        const QStringList all = lines();
        return all.isEmpty() ? QString() : all.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    QVector<Piece> pieces() const
    {
        QMutexLocker lock(&m_mutex);
        return m_pieces;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_pieces.clear();
        m_paper.clear();
    }

    // Writes <name>.txt and <name>.png into the printouts folder.
    void save(const QString& name) const
    {
        const QString folder = QStringLiteral(QIV_PRINTOUTS_DIR);
        QDir().mkpath(folder);
        const QStringList all = lines();
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream out(&file);
            out.setCodec("UTF-8");
            for (const QString& line : all)
                out << line << '\n';
        }
        paperImage(all).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    static QImage paperImage(const QStringList& lines)
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(16);
        const QFontMetrics metrics(font);
        const int margin = 12;
        const int width = metrics.horizontalAdvance(QString(PrintoutPaper::Columns, QLatin1Char('M'))) + 2 * margin;
        const int height = qMax(1, int(lines.size())) * metrics.height() + 2 * margin;
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(margin, margin + i * metrics.height() + metrics.ascent(), lines.at(i));
        return image;
    }

private:
    void take(const QString& text, bool largeLF)
    {
        QMutexLocker lock(&m_mutex);
        m_pieces.append(Piece{text, largeLF});
        m_paper.appendPiece(text, largeLF);
    }

    mutable QMutex m_mutex;
    QVector<Piece> m_pieces;
    PrintoutPaper m_paper{nullptr, 1000000};
    QMetaObject::Connection m_connection;
};

} // namespace Kx::Qiv3::UI::TestPaper
