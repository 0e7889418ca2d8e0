#include "failingfilecalls.h"
#include "recordsfixture.h"
#include "testmain.h"

#include "data/csvwriter.h"
#include "data/logfile.h"
#include "data/reportfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(FileStep)

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void addSteps(const QString& kind, const QList<FileStep>& steps) {
    const QStringList names{"open", "write", "flush", "sync", "commit"};
    for (const FileStep step : steps)
        QTest::addRow("%s, %s", qPrintable(kind), qPrintable(names.at(static_cast<int>(step))))
            << kind << step;
}

const QList<FileStep> AppendSteps{FileStep::Open, FileStep::Write, FileStep::Flush, FileStep::Sync};

// A report, a log and its CSV file, each holding one entry already.
struct RecordFiles {
    QTemporaryDir dir;
    QString report = dir.filePath(QStringLiteral("REPORT"));
    QString log = dir.filePath(QStringLiteral("LogFile"));
    T_objCSV csv{LogColumnCount, dir.filePath(QStringLiteral("LOGFILE.CSV"))};
    MemoryImage image = RecordsFixture::image();
    ControllerIdentity identity;

    bool saveReport(const FileCalls& calls, QString* error) {
        return saveComposedFile(
            report, QFileInfo::exists(report) ? SaveAction::Append : SaveAction::Create,
            [](RichComposer& edit) { edit.line(QStringLiteral("VX DATA")); }, error, calls);
    }
    LogWriteResult writeLog(const char* time, const FileCalls& calls, QString* error) {
        return writeLogEntry(log, csv, {image, identity, 0, "d", time, false}, error, calls);
    }
    QList<QByteArray> all() const {
        return {contentOf(report), contentOf(log), contentOf(csv.fileName())};
    }
};

} // namespace

// The records written through a disk that fails at one step: the earlier files stay as they
// were, the caller hears why, and the CSV file never keeps part of a line.
class RecordFilesTest : public QObject {
    Q_OBJECT
private slots:
    void failedStepKeepsEveryEarlierFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileStep>("step");
        const QList<FileStep> steps = AppendSteps + QList<FileStep>{FileStep::Commit};
        addSteps(QStringLiteral("report"), steps);
        addSteps(QStringLiteral("log"), steps);
    }
    void failedStepKeepsEveryEarlierFile() {
        QFETCH(QString, kind);
        QFETCH(FileStep, step);
        RecordFiles files;
        QVERIFY(files.saveReport(systemFileCalls(), nullptr));
        QCOMPARE(files.writeLog("09:00:00", systemFileCalls(), nullptr), LogWriteResult::Written);
        const QList<QByteArray> earlier = files.all();

        const FailingFileCalls full({step});
        QString error;
        if (kind == QStringLiteral("report"))
            QVERIFY(!files.saveReport(full, &error));
        else
            QCOMPARE(files.writeLog("11:00:00", full, &error), LogWriteResult::Failed);
        QCOMPARE(error, diskFullReason());
        QCOMPARE(files.all(), earlier);
    }

    // The entry is in the log; its CSV line is not there at all, and the next one is whole.
    void failedCsvLineLeavesNoFragment_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileStep>("step");
        addSteps(QStringLiteral("csv"), AppendSteps);
    }
    void failedCsvLineLeavesNoFragment() {
        QFETCH(FileStep, step);
        RecordFiles files;
        QCOMPARE(files.writeLog("09:00:00", systemFileCalls(), nullptr), LogWriteResult::Written);
        const QByteArray earlier = contentOf(files.csv.fileName());

        QString error;
        QCOMPARE(
            files.writeLog("11:00:00", FailingFileCalls({step}, QStringLiteral(".CSV")), &error),
            LogWriteResult::CsvFailed);
        QCOMPARE(error, diskFullReason());
        QCOMPARE(contentOf(files.csv.fileName()), earlier);

        QCOMPARE(files.writeLog("13:00:00", systemFileCalls(), nullptr), LogWriteResult::Written);
        const QList<QByteArray> lines = contentOf(files.csv.fileName()).split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith("d,13:00:00,"));
        QCOMPARE(lines.at(1).mid(QByteArray("d,13:00:00").size()),
                 lines.at(0).mid(QByteArray("d,09:00:00").size()));
    }
};

TARVIK_TEST_MAIN(RecordFilesTest)

#include "test_recordfiles.moc"
