#include "testmain.h"

#include "data/memoryimage.h"

#include <QTest>

namespace {

std::array<std::uint8_t, MemoryImage::Size> fileOf(std::uint8_t fill) {
    std::array<std::uint8_t, MemoryImage::Size> bytes{};
    bytes.fill(fill);
    return bytes;
}

} // namespace

// Where each byte of the image came from, and what typing does beside it.
class MemoryImageTest : public QObject {
    Q_OBJECT
private slots:
    void everyByteSaysWhereItCameFrom() {
        MemoryImage image;
        QCOMPARE(image.origin(87), ByteOrigin::Unknown);
        image.storeReading(87, 146);
        QCOMPARE(image.origin(87), ByteOrigin::Read);
        QVERIFY(image.isKnown(87) && image.wasRead(87));
        image.loadFile(fileOf(7));
        QCOMPARE(image.origin(87), ByteOrigin::File);
        QVERIFY(image.isKnown(87) && !image.wasRead(87));
        QCOMPARE(int(image.at(87)), 7);
        image.clear();
        QCOMPARE(image.origin(87), ByteOrigin::Unknown);
        QCOMPARE(int(image.at(87)), 0);
    }

    // Typed values stay beside what the controller holds until a reading replaces them.
    void editsAreKeptApartFromReadings() {
        MemoryImage image;
        image.storeReading(87, 146);
        MemoryImage typed = image.edited();
        typed.store(87, 144);
        QCOMPARE(typed.origin(87), ByteOrigin::Typed);
        image.keepEdits(typed);
        QCOMPARE(int(image.at(87)), 146); // what the controller holds
        QVERIFY(image.wasRead(87));
        QCOMPARE(int(image.shown(87)), 144); // what the user sees
        QCOMPARE(int(image.edited().at(87)), 144);
        QCOMPARE(image.edited().origin(87), ByteOrigin::Typed);

        image.storeReading(87, 150);
        QVERIFY(!image.hasEdit(87));
        QCOMPARE(int(image.shown(87)), 150);

        image.keepEdits(typed);
        image.loadFile(fileOf(1));
        QVERIFY(!image.hasEdits());
    }

    // Readings of two sites are never mixed: one from another site forgets the others.
    void anotherSiteForgetsWhatWasRead() {
        MemoryImage image;
        image.storeReading(0, 130, 5);
        image.storeReading(93, 1, 5);
        QCOMPARE(image.readSite(), 5);
        image.storeReading(87, 146, 6);
        QCOMPARE(image.readSite(), 6);
        QVERIFY(!image.isKnown(0) && !image.isKnown(93));
        QVERIFY(!image.modelReading());
        QVERIFY(image.wasRead(87));
    }

    // The controller's identity bytes read in this connection outlive a loaded file.
    void theIdentityReadOutlivesAFile() {
        MemoryImage image;
        image.storeReading(0, 130);
        image.storeReading(93, 1);
        image.loadFile(fileOf(0));
        QCOMPARE(image.modelReading(), std::optional<std::uint8_t>(130));
        QCOMPARE(image.systemCodeReading(), std::optional<std::uint8_t>(1));
        QCOMPARE(int(image.at(0)), 0);
        image.clear();
        QVERIFY(!image.modelReading() && !image.systemCodeReading());
    }

    // A log entry knows only what its own reads brought, even across a far end that changed.
    void readingsSinceACount() {
        MemoryImage image;
        image.storeReading(181, 80);
        image.storeReading(221, 100);
        const std::uint64_t count = image.readingCount();
        image.storeReading(221, 101);
        const MemoryImage recent = image.readingsSince(count);
        QVERIFY(!recent.isKnown(181));
        QVERIFY(recent.wasRead(221));
        QCOMPARE(int(recent.at(221)), 101);

        image.clear();
        image.storeReading(52, 25);
        QVERIFY(image.readingsSince(count).wasRead(52));
    }

    void theAlarmUnitIsCompleteOnlyWhenAllIsRead() {
        AlarmUnitImage unit;
        for (int index = 0; index < AlarmUnitImage::Size - 1; ++index)
            unit.storeReading(index, 1);
        QVERIFY(!unit.complete());
        unit.storeReading(AlarmUnitImage::Size - 1, 1);
        QVERIFY(unit.complete());
        unit.clear();
        QVERIFY(!unit.complete());
    }
};

TARVIK_TEST_MAIN(MemoryImageTest)

#include "test_memoryimage.moc"
