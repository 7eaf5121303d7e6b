#pragma once
// Included first in every test source (tests/CMakeLists.txt). QtTest's
// checks (QVERIFY, QCOMPARE, QFAIL, and the QTRY_ waits built on them)
// report to QtTest's own log, which a gtest program never reads: a failed
// QTRY_COMPARE would end the test body and let the test pass. Here they are
// gtest's assertions instead.

#include <QTest>

#include <gtest/gtest.h>

#undef QVERIFY
#define QVERIFY(statement) ASSERT_TRUE(static_cast<bool>(statement)) << #statement
#undef QVERIFY2
#define QVERIFY2(statement, description)                                                                               \
    ASSERT_TRUE(static_cast<bool>(statement)) << #statement << ": " << (description)
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected)
#undef QFAIL
#define QFAIL(message) FAIL() << (message)
