#include "clirun.h"
#include "smalldisk.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int StartMs = 10000;
// A tmpfs hands out room a page at a time.
constexpr qint64 PageSize = 4096;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Every file in the folder but the filler, with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name != QStringLiteral("filler"))
            files.insert(name, contentOf(QDir(folder).filePath(name)));
    return files;
}

} // namespace

// tarvik-cli against tarvik-sim writing onto a real file system that is full: every command
// fails with the system's reason and leaves the files it found byte for byte.
class FullDiskCliTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        disk = std::make_unique<SmallDisk>();
        if (!disk->unavailable().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no full disk to write on: ") + disk->unavailable()));
        simulator.start(QStringLiteral(TARVIK_SIM_PATH), {"--no-drift", "--baud", "9600"});
        QVERIFY(QTest::qWaitFor([this] { return simulator.canReadLine(); }, StartMs));
        device = QString::fromUtf8(simulator.readLine()).trimmed();
    }
    void cleanup() {
        if (simulator.state() != QProcess::NotRunning) {
            simulator.kill();
            simulator.waitForFinished();
        }
        disk.reset();
    }

    void fullDiskKeepsTheEarlierFile_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        // "disk:NAME" is the file NAME on the small disk.
        QTest::newRow("report --append")
            << QStringList{"report", "disk:REPORT", "--sections", "current", "--append"} << "REPORT"
            << 1;
        QTest::newRow("rich-text log")
            << QStringList{"log", "--log-file", "disk:LOG", "--csv", "disk:LOGFILE.CSV"} << "LOG"
            << 1;
        QTest::newRow("backup") << QStringList{"backup", "disk:SITE.stp"} << "SITE.stp" << 2;
    }
    void fullDiskKeepsTheEarlierFile() {
        QFETCH(QStringList, command);
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        for (QString& argument : command)
            if (argument.startsWith(QStringLiteral("disk:")))
                argument = disk->filePath(argument.mid(5));
        const CliRun first = runOnLine(command);
        QVERIFY2(first.exitCode == 0, first.err.constData());
        const QMap<QString, QByteArray> earlier = filesIn(disk->filePath({}));
        QVERIFY(earlier.contains(file));

        QVERIFY(disk->fill());
        const CliRun full = runOnLine(command);
        QCOMPARE(full.exitCode, exitCode);
        QVERIFY2(full.err.contains(disk->filePath(file).toUtf8()), full.err.constData());
        QVERIFY2(full.err.contains("No space left on device"), full.err.constData());
        QCOMPARE(filesIn(disk->filePath({})), earlier);
    }

    // The report itself has room elsewhere; only its PDF goes onto the full disk.
    void pdfOnAFullDiskKeepsTheEarlierPdf() {
        QTemporaryDir elsewhere;
        const QString pdf = disk->filePath(QStringLiteral("REPORT.pdf"));
        const QStringList command{
            "report", elsewhere.filePath("REPORT"), "--sections", "current", "--overwrite", "--pdf",
            pdf};
        const CliRun first = runOnLine(command);
        QVERIFY2(first.exitCode == 0, first.err.constData());
        const QByteArray earlier = contentOf(pdf);
        QVERIFY(earlier.startsWith("%PDF"));

        QVERIFY(disk->fill());
        const CliRun full = runOnLine(command);
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains((pdf + QStringLiteral(": No space left on device")).toUtf8()),
                 full.err.constData());
        QCOMPARE(contentOf(pdf), earlier);
    }

    // The CSV ends just short of a page: part of the next line would still fit. It is cut back,
    // and once there is room again the next line starts where the earlier ones end.
    void csvLineIsAddedWholeOrNotAtAll() {
        QTemporaryDir elsewhere;
        const QString csv = disk->filePath(QStringLiteral("LOGFILE.CSV"));
        const QStringList command{"log", "--log-file", elsewhere.filePath("LOG"), "--csv", csv};
        const CliRun first = runOnLine(command);
        QVERIFY2(first.exitCode == 0, first.err.constData());
        QByteArray earlier = contentOf(csv);
        const QByteArray line = earlier;
        const qint64 padding = PageSize - 40 - earlier.size() - 2;
        QVERIFY(padding > 0);
        earlier += QByteArray(padding, 'x') + "\r\n";
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
        file.close();

        QVERIFY(disk->fill());
        const CliRun full = runOnLine(command);
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains((csv + QStringLiteral(": No space left on device")).toUtf8()),
                 full.err.constData());
        QCOMPARE(contentOf(csv), earlier);

        disk->makeRoom();
        const CliRun next = runOnLine(command);
        QVERIFY2(next.exitCode == 0, next.err.constData());
        const QByteArray added = contentOf(csv).mid(earlier.size());
        QVERIFY(contentOf(csv).startsWith(earlier));
        QCOMPARE(added.count(','), line.count(','));
        QVERIFY(added.endsWith("\r\n") && added.count('\n') == 1);
    }

private:
    CliRun runOnLine(const QStringList& command) {
        return runCli(QStringList{"--port", device, "--baud", "9600"} + command);
    }

    std::unique_ptr<SmallDisk> disk;
    QProcess simulator;
    QString device;
};

TARVIK_TEST_MAIN(FullDiskCliTest)

#include "test_full_disk_cli.moc"
