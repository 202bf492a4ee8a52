/*
 * Stands in for an entry field from both sides: the test plays the user through type, backspace
 * and press, and the control under test listens to keyPressed and calls the slots. Both sides work
 * on one shared text, and displayTextChanged follows each edit or setText. The slots note
 * themselves in calls in the order they arrive, so a test can check what the control asked for.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace Kx::Qiv3::Test {

// An entry field as the pages offer it: typed characters edit the text on
// show, Backspace corrects it, and every key reaches the control through
// keyPressed. It lives on the test's (the user-interface) thread.
class ScriptedField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)

public:
    using QObject::QObject;

    QString displayText() const { return m_text; }
    bool isActive() const { return m_active; }
    QString mask() const { return m_mask; }
    QVariantList keyFilter() const { return m_keyFilter; }
    QStringList calls;

    // Each character is in the text before its keyPressed goes out, so a listener that reads
    // displayText while "12" is typed sees "1" and then "12".
    void type(const QString& characters)
    {
        for (QChar c : characters) {
            m_text.append(c);
            emit displayTextChanged();
            emit keyPressed(c.unicode(), 0);
        }
    }
    // On an empty text chop removes nothing, but both signals still go out.
    void backspace()
    {
        m_text.chop(1);
        emit displayTextChanged();
        emit keyPressed(Qt::Key_Backspace, 0);
    }
    void press(int key, int modifiers = 0) { emit keyPressed(key, modifiers); }

public slots:
    void setEditActive(QVariant isActive, QVariant, QVariant mask, QVariant, QVariant)
    {
        calls << QStringLiteral("setEditActive(%1)").arg(isActive.toBool());
        // The mask is taken over on activation only, so mask() still gives the last one after the
        // field is deactivated.
        m_active = isActive.toBool();
        if (m_active)
            m_mask = mask.toString();
    }
    void setText(QVariant text)
    {
        calls << QStringLiteral("setText(%1)").arg(text.toString());
        m_text = text.toString();
        emit displayTextChanged();
    }
    void setKeyFilter(QVariant keys)
    {
        calls << QStringLiteral("setKeyFilter");
        m_keyFilter = keys.toList();
    }
    void selectAll() { calls << QStringLiteral("selectAll"); }
    void setError() { calls << QStringLiteral("setError"); }
    void setActiveFocus() { calls << QStringLiteral("setActiveFocus"); }
    void setFocus(QVariant) { calls << QStringLiteral("setFocus"); }

signals:
    void keyPressed(int key, int modifiers);
    void displayTextChanged();

private:
    QString m_text;
    bool m_active = false;
    QString m_mask;
    QVariantList m_keyFilter;
};

} // namespace Kx::Qiv3::Test
