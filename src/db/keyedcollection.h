#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Kx::Qiv3::Dal_QxORM {

// The ordered collection of (key, object) pairs that a one-to-many relation
// and a fetch by query fill: pairs keep the order in which they were
// inserted, and a key occurs at most once. Keys are the rows' primary keys
// (QVariant UUID texts, QString codes or 64-bit numbers); two keys are the
// same when their texts are.
template <typename Key, typename Value>
class KeyedCollection
{
public:
    using Pair = QPair<Key, Value>;
    using const_iterator = typename QVector<Pair>::const_iterator;

    int count() const { return m_pairs.size(); }
    int size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.isEmpty(); }
    void reserve(int size)
    {
        m_pairs.reserve(size);
        if (size > SmallSize)
            m_index.reserve(size);
    }
    void clear()
    {
        m_pairs.clear();
        m_index.clear();
    }

    bool exist(const Key& key) const { return indexOf(keyText(key)) >= 0; }

    // Appends the pair; a key that is there already leaves the collection
    // unchanged and gives false.
    bool insert(const Key& key, const Value& value)
    {
        const QString text = keyText(key);
        if (indexOf(text) >= 0)
            return false;
        m_pairs.append(Pair(key, value));
        if (!m_index.isEmpty())
            m_index.insert(text, m_pairs.size() - 1);
        else if (m_pairs.size() > SmallSize)
            reindex();
        return true;
    }

    bool removeByKey(const Key& key)
    {
        const int index = indexOf(keyText(key));
        if (index < 0)
            return false;
        m_pairs.remove(index);
        m_index.clear();
        if (m_pairs.size() > SmallSize)
            reindex();
        return true;
    }

    // A default value when the key or index is not there.
    Value getByKey(const Key& key) const
    {
        const int index = indexOf(keyText(key));
        return index < 0 ? Value() : m_pairs.at(index).second;
    }
    Value getByIndex(int index) const { return isIndex(index) ? m_pairs.at(index).second : Value(); }
    Key getKeyByIndex(int index) const { return isIndex(index) ? m_pairs.at(index).first : Key(); }

    const_iterator begin() const { return m_pairs.constBegin(); }
    const_iterator end() const { return m_pairs.constEnd(); }

private:
    // Up to this many pairs a key is looked for by going through them: most
    // collections of a race (the rows of one parent) are that small, and
    // need no index of their own.
    static constexpr int SmallSize = 16;

    static QString keyText(const QVariant& key) { return key.toString(); }
    static QString keyText(const QString& key) { return key; }
    static QString keyText(qint64 key) { return QString::number(key); }

    bool isIndex(int index) const { return index >= 0 && index < m_pairs.size(); }

    int indexOf(const QString& text) const
    {
        if (!m_index.isEmpty())
            return m_index.value(text, -1);
        for (int i = 0; i < m_pairs.size(); ++i) {
            if (keyText(m_pairs.at(i).first) == text)
                return i;
        }
        return -1;
    }

    void reindex()
    {
        m_index.clear();
        for (int i = 0; i < m_pairs.size(); ++i)
            m_index.insert(keyText(m_pairs.at(i).first), i);
    }

    QVector<Pair> m_pairs;
    // Key text to position, once there are more than SmallSize pairs.
    QHash<QString, int> m_index;
};

} // namespace Kx::Qiv3::Dal_QxORM
