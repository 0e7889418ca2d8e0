#include "testmain.h"

#include "scheduler.h"

#include <QTemporaryDir>
#include <QTest>

class ScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void aFailedSiteIsRetriedSoonerBackingOffToItsEvery_data() {
        QTest::addColumn<int>("every");
        QTest::addColumn<QList<int>>("delays"); // after 1, 2, 3... failures in a row
        QTest::newRow("every 300") << 300 << QList<int>{5, 10, 20, 40, 80, 160, 300, 300};
        QTest::newRow("every 10") << 10 << QList<int>{5, 10, 10};
        QTest::newRow("every 2") << 2 << QList<int>{2, 2};
        QTest::newRow("every a week") << 604800 << QList<int>{5, 10, 20};
    }
    void aFailedSiteIsRetriedSoonerBackingOffToItsEvery() {
        QFETCH(int, every);
        QFETCH(QList<int>, delays);
        for (int failures = 1; failures <= delays.size(); ++failures)
            QCOMPARE(retryDelaySeconds(failures, every), delays.at(failures - 1));
        QCOMPARE(retryDelaySeconds(1000, every), every);
    }

    // All sites are read at once at start; their second reads are spread over their every, so
    // that from then on they do not all fall at the same moment.
    void theSitesRhythmsAreSpreadOverTheirEvery() {
        QCOMPARE(secondReadMs(0, 1, 300), 300000);
        QList<qint64> seconds;
        for (int index = 0; index < 4; ++index)
            seconds << secondReadMs(index, 4, 10);
        QCOMPARE(seconds, (QList<qint64>{2500, 5000, 7500, 10000}));
        QCOMPARE(secondReadMs(299, 300, 604800), 604800000);
    }

    void theHistoryIsReadAtMostOnceADay() {
        const QDateTime morning(QDate(2026, 3, 1), QTime(8, 0));
        QVERIFY(historyDue({}, morning, 300));
        QVERIFY(!historyDue(morning, morning.addSecs(23 * 3600), 300));
        QVERIFY(historyDue(morning, morning.addSecs(24 * 3600), 300));
        // Reads two days apart read it every time.
        QVERIFY(!historyDue(morning, morning.addSecs(47 * 3600), 48 * 3600));
        QVERIFY(historyDue(morning, morning.addSecs(48 * 3600), 48 * 3600));
    }

    void namesOfOneDeviceAreOneLine() {
        QTemporaryDir dir;
        const QString device = dir.filePath("ttyUSB0");
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString link = dir.filePath("by-id-adapter");
        QVERIFY(QFile::link(device, link));
        QCOMPARE(lineKey(link), lineKey(device));
        QCOMPARE(lineKey("tcp://Adapter.local:4001"), lineKey("tcp://adapter.local:4001"));
        QVERIFY(lineKey("tcp://adapter.local:4001") != lineKey("tcp://adapter.local:4002"));
#ifndef Q_OS_WIN
        QCOMPARE(lineKey("COM3"), lineKey("/dev/ttyS2"));
#endif
    }
};

TARVIK_TEST_MAIN(ScheduleTest)

#include "test_schedule.moc"
