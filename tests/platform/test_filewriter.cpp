#include "failingfilecalls.h"
#include "testmain.h"

#include "platform/filewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(FileStep)

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// Larger than any buffer between the program and the disk, so no step sees it whole at once.
const QByteArray NewReport = QByteArray("{\\rtf1 new report ") + QByteArray(100000, 'n') + '}';
const QByteArray EarlierReport = "{\\rtf1 earlier report}";
const QByteArray EarlierLines = "d,09:00:00,VX40\r\nd,11:00:00,VX40\r\n";
const QByteArray NextLine = "d,13:00:00,VX40\r\n";

} // namespace

// Every file the program writes goes through these two writers: on any failed step the earlier
// file stays byte for byte and the caller hears the system's reason.
class FileWriterTest : public QObject {
    Q_OBJECT
private slots:
    void replaceCreatesAndReplacesFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("REPORT"));
        QVERIFY(replaceFile(path, EarlierReport).ok());
        QCOMPARE(contentOf(path), EarlierReport);
        QVERIFY(replaceFile(path, NewReport).ok());
        QCOMPARE(contentOf(path), NewReport);
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("REPORT")});
    }

    void failedStepKeepsTheEarlierFile_data() {
        QTest::addColumn<FileStep>("step");
        QTest::newRow("open") << FileStep::Open;
        QTest::newRow("write") << FileStep::Write;
        QTest::newRow("flush") << FileStep::Flush;
        QTest::newRow("sync") << FileStep::Sync;
        QTest::newRow("commit") << FileStep::Commit;
    }
    void failedStepKeepsTheEarlierFile() {
        QFETCH(FileStep, step);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("REPORT"));
        writeFile(path, EarlierReport);
        const FileWriteResult result = replaceFile(path, NewReport, FailingFileCalls({step}));
        QVERIFY(!result.ok());
        QCOMPARE(result.failedStep, step);
        QCOMPARE(result.reason, diskFullReason());
        QCOMPARE(contentOf(path), EarlierReport);
        // The new file begun beside it is gone too.
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("REPORT")});
    }

    void appendAddsAtTheEnd() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LOGFILE.CSV"));
        QVERIFY(appendToFile(path, EarlierLines).ok());
        QVERIFY(appendToFile(path, NextLine).ok());
        QCOMPARE(contentOf(path), EarlierLines + NextLine);
    }

    // The next line then starts where the earlier ones end, not after a fragment.
    void failedAppendIsCutBack_data() {
        QTest::addColumn<FileStep>("step");
        QTest::newRow("open") << FileStep::Open;
        QTest::newRow("write") << FileStep::Write;
        QTest::newRow("flush") << FileStep::Flush;
        QTest::newRow("sync") << FileStep::Sync;
    }
    void failedAppendIsCutBack() {
        QFETCH(FileStep, step);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LOGFILE.CSV"));
        writeFile(path, EarlierLines);
        const FileWriteResult result = appendToFile(path, NextLine, FailingFileCalls({step}));
        QCOMPARE(result.failedStep, step);
        QCOMPARE(result.reason, diskFullReason());
        QCOMPARE(contentOf(path), EarlierLines);
        QVERIFY(appendToFile(path, NextLine).ok());
        QCOMPARE(contentOf(path), EarlierLines + NextLine);
    }

    void fragmentThatStaysIsReported() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LOGFILE.CSV"));
        writeFile(path, EarlierLines);
        const FileWriteResult result =
            appendToFile(path, NextLine, FailingFileCalls({FileStep::Write, FileStep::CutBack}));
        QCOMPARE(result.failedStep, FileStep::CutBack);
        QCOMPARE(result.reason, diskFullReason() + QStringLiteral("; ") + diskFullReason());
    }

    // Failures the system makes itself name their cause too.
    void systemFailuresSayWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("append");
        QTest::addColumn<FileStep>("step");
        QTest::addColumn<QString>("reason");
        const QString noFolder = qt_error_string(ENOENT);
        QTest::newRow("replace in a missing folder")
            << "gone/REPORT" << false << FileStep::Open << noFolder;
        QTest::newRow("append in a missing folder")
            << "gone/LOGFILE.CSV" << true << FileStep::Open << noFolder;
        QTest::newRow("append to a folder")
            << "folder" << true << FileStep::Open << qt_error_string(EISDIR);
    }
    void systemFailuresSayWhy() {
        QFETCH(QString, name);
        QFETCH(bool, append);
        QFETCH(FileStep, step);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(name);
        const FileWriteResult result =
            append ? appendToFile(path, NextLine) : replaceFile(path, NewReport);
        QCOMPARE(result.failedStep, step);
        QCOMPARE(result.reason, reason);
    }
};

TARVIK_TEST_MAIN(FileWriterTest)

#include "test_filewriter.moc"
