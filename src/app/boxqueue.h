#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantList>
#include <QVector>

namespace Kx::Qiv3::UI {

// The open modal boxes of the main window, oldest first. The native boxes
// ask it for a new QML box of a kind (through BoxResponder); it makes the
// box from the component the main window gave for that kind, inside the
// container item, and keeps the turn: the box on show is the first open one
// in the list, and a box opened while another shows waits (its isWaiting
// property) until the boxes before it have closed. A box leaves the list
// when it emits closing() or goes away. When the last box has gone the
// queue asks for the focus to go back to the page below
// (focusBackRequested).
//
// A box is any object with the properties isOpen, isClosing and isWaiting
// and the signal closing(); the box documents of the forms folder are.
class BoxQueue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* container READ container WRITE setContainer NOTIFY containerChanged)
    Q_PROPERTY(QQmlComponent* messageBoxComponent MEMBER m_messageBoxComponent)
    Q_PROPERTY(QQmlComponent* inputBoxComponent MEMBER m_inputBoxComponent)
    Q_PROPERTY(QQmlComponent* inputComboBoxComponent MEMBER m_inputComboBoxComponent)
    Q_PROPERTY(QQmlComponent* semaBoxComponent MEMBER m_semaBoxComponent)
    Q_PROPERTY(QQmlComponent* rawEventsBoxComponent MEMBER m_rawEventsBoxComponent)
    // The boxes in the list, oldest first, and how many there are.
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY countChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QObject* shownBox READ shownBox NOTIFY shownBoxChanged)

public:
    enum Kind
    {
        MessageBox,
        InputBox,
        InputComboBox,
        SemaBox,
        RawEventsBox
    };
    Q_ENUM(Kind)

    explicit BoxQueue(QObject* parent = nullptr);

    // The name of the main item's function that makes a box of this kind,
    // for a responder that offers the factory functions only.
    static const char* factoryFunction(Kind kind);

    // A new box of the kind, entered last in the list and waiting until it
    // is opened and its turn comes; null (with a warning) when it cannot be
    // made. Call on the queue's thread.
    Q_INVOKABLE QObject* create(Kind kind);

    // The newest box, null when there is none.
    Q_INVOKABLE QObject* last() const;
    // Whether the newest box has this objectName.
    Q_INVOKABLE bool isLast(const QString& objectName) const;
    Q_INVOKABLE bool contains(QObject* box) const;
    // Asks for the focus to go back to the page below, when no box is left.
    Q_INVOKABLE void requestFocusBack();

    QQuickItem* container() const { return m_container; }
    void setContainer(QQuickItem* container);
    QVariantList boxes() const;
    int count() const { return m_boxes.size(); }
    QObject* shownBox() const { return m_shownBox; }

signals:
    void containerChanged();
    void countChanged();
    void shownBoxChanged();
    void focusBackRequested();

private slots:
    void onBoxOpenChanged();
    void onBoxClosing();
    void onBoxVisibleChanged();
    void onBoxDestroyed(QObject* box);

private:
    QQmlComponent* component(Kind kind) const;
    QObject* instantiate(QQmlComponent* component);
    void enter(QObject* box, Kind kind);
    void remove(QObject* box);
    // Shows the first open box in the list when none shows; every other
    // box waits.
    void updateTurn();
    void setShownBox(QObject* box);
    void forgetAll();

    QPointer<QQuickItem> m_container;
    QQmlComponent* m_messageBoxComponent = nullptr;
    QQmlComponent* m_inputBoxComponent = nullptr;
    QQmlComponent* m_inputComboBoxComponent = nullptr;
    QQmlComponent* m_semaBoxComponent = nullptr;
    QQmlComponent* m_rawEventsBoxComponent = nullptr;
    QVector<QPointer<QObject>> m_boxes;
    QPointer<QObject> m_shownBox;
};

} // namespace Kx::Qiv3::UI
