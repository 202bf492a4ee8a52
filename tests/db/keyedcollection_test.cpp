/*
 * Checks the contract of KeyedCollection: entries keep the order of insertion, a key is held once,
 * lookups that miss give a null pointer, keys match by their text, and copies are independent
 * containers.
 */
#include "db/keyedcollection.h"

#include <gtest/gtest.h>

#include <memory>

using Kx::Qiv3::Dal_QxORM::KeyedCollection;

TEST(KeyedCollection, KeepsInsertionOrderAndEachKeyOnce)
{
    KeyedCollection<QVariant, std::shared_ptr<int>> collection;
    EXPECT_TRUE(collection.insert(QString("b"), std::make_shared<int>(2)));
    EXPECT_TRUE(collection.insert(QString("a"), std::make_shared<int>(1)));
    // The refused insert leaves the stored 2 in place; the 3 is not taken over.
    EXPECT_FALSE(collection.insert(QString("b"), std::make_shared<int>(3)));
    ASSERT_EQ(collection.count(), 2);
    EXPECT_EQ(collection.getKeyByIndex(0), QVariant("b"));
    EXPECT_EQ(*collection.getByIndex(0), 2);
    EXPECT_EQ(*collection.getByKey(QString("a")), 1);
    EXPECT_EQ(collection.getByKey(QString("c")), nullptr);
    EXPECT_EQ(collection.getByIndex(2), nullptr);

    // Removal closes the gap: "a" moves from index 1 to 0 and is still found by its key.
    EXPECT_TRUE(collection.removeByKey(QString("b")));
    EXPECT_EQ(*collection.getByIndex(0), 1);
    EXPECT_EQ(*collection.getByKey(QString("a")), 1);
    EXPECT_FALSE(collection.exist(QString("b")));
}

TEST(KeyedCollection, KeysOfEqualTextAreTheSame)
{
    KeyedCollection<QVariant, int> collection;
    collection.insert(QVariant(qlonglong(5)), 1);
    EXPECT_TRUE(collection.exist(QVariant(QString("5"))));
    KeyedCollection<qint64, int> numbers;
    numbers.insert(5, 1);
    EXPECT_TRUE(numbers.exist(5));
}

TEST(KeyedCollection, ACopySharesTheObjectsNotTheCollection)
{
    KeyedCollection<QString, std::shared_ptr<int>> original;
    original.insert("a", std::make_shared<int>(1));
    KeyedCollection<QString, std::shared_ptr<int>> copy = original;
    copy.insert("b", std::make_shared<int>(2));
    EXPECT_EQ(original.count(), 1);
    // Compares the pointers, not the numbers, so a deep copy would fail here.
    EXPECT_EQ(copy.getByKey("a"), original.getByKey("a"));
}
