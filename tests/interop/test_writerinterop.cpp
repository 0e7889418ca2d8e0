#include "clirun.h"
#include "recordsfixture.h"
#include "simulatedline.h"
#include "testmain.h"

#include "data/csvwriter.h"
#include "data/logentrycomposer.h"
#include "data/logfile.h"
#include "data/reportcomposer.h"
#include "data/reportfile.h"
#include "platform/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace RecordsFixture;

namespace {

const QStringList Languages{QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("zh"),
                            QStringLiteral("de")};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString withoutTrailingLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Writer keeps a run of spaces by putting a six-per-em space before each of its spaces.
QString withoutSixPerEmSpaces(QString text) {
    return text.remove(QChar(0x2006));
}

// Writer's text export, as our own view prints text: without its byte order mark.
QString writerText(const QByteArray& utf8) {
    QString text = QString::fromUtf8(utf8);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return withoutTrailingLineBreaks(withoutSixPerEmSpaces(text));
}

// A small document for Writer: a heading, accented and Chinese text, bold and italic.
const char* const WriterSource =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
    "<office:automatic-styles>"
    "<style:style style:name=\"H\" style:family=\"paragraph\">"
    "<style:paragraph-properties fo:margin-bottom=\"0.4cm\"/>"
    "<style:text-properties fo:font-size=\"18pt\" fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"B\" style:family=\"text\">"
    "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"I\" style:family=\"text\">"
    "<style:text-properties fo:font-style=\"italic\"/></style:style>"
    "</office:automatic-styles><office:body><office:text>"
    "<text:p text:style-name=\"H\">Site notes "
    "\xe7\xab\x99\xe7\x82\xb9\xe7\xac\x94\xe8\xae\xb0</text:p>"
    "<text:p>Caf\xc3\xa9 cr\xc3\xa8me, M\xc3\xbcller, \xc5\xa0\xc4\x8d\xc5\x99\xc5\xbe and "
    "\xe4\xb8\xad\xe6\x96\x87 text.</text:p>"
    "<text:p><text:span text:style-name=\"B\">Bold</text:span> and "
    "<text:span text:style-name=\"I\">italic</text:span> words.</text:p>"
    "</office:text></office:body></office:document>\n";

QString writerSourceText() {
    return QStringLiteral("Site notes 站点笔记\nCafé crème, Müller, Ščřž and 中文 text.\n"
                          "Bold and italic words.");
}

// Rich text as word processors write it on systems of other code pages.
struct CodePageDocument {
    QString name;
    QByteArray rtf;
    QString text;
};

QList<CodePageDocument> codePageDocuments() {
    return {
        {QStringLiteral("cp936"),
         "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil"
         "\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
         "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs20\\'d6\\'d0\\'ce\\'c4\\'b1\\'a8\\'b8\\'e6 "
         "\\f1 VX60 \\f0\\'b5\\'e7\\'d1\\'b9\\par\r\n\\f1 48V\\par\r\n}\r\n",
         QStringLiteral("中文报告 VX60 电压\n48V")},
        {QStringLiteral("cp1252"),
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
         "\\pard\\f0\\fs20 Caf\\'e9 cr\\'e8me \\'96 \\'93Gr\\'fc\\'dfe\\'94 \\'80 5\\par\r\n}\r\n",
         QStringLiteral("Café crème – “Grüße” € 5")},
        {QStringLiteral("cp1250"),
         "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}}\r\n"
         "\\pard\\f0\\fs20 P\\'f8\\'edli\\'9a \\'9elu\\'9dou\\'e8k\\'fd k\\'f9\\'f2\\par\r\n}\r\n",
         QStringLiteral("Příliš žluťoučký kůň")},
    };
}

// True when every byte of `earlier` is in `result`, in order, and `result` adds bytes only where
// the earlier file's tables and its document end.
bool keepsEveryByte(const QByteArray& earlier, const QByteArray& result) {
    const RtfLayout layout = readRtfWithLayout(earlier).layout;
    QList<qsizetype> cuts{0};
    for (const qsizetype cut : {layout.fontTableEnd, layout.colourTableEnd, layout.documentEnd})
        if (cut >= 0)
            cuts.append(cut);
    std::sort(cuts.begin(), cuts.end());
    cuts.append(earlier.size());
    qsizetype at = 0;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        const QByteArray piece = earlier.mid(cuts.at(i), cuts.at(i + 1) - cuts.at(i));
        const qsizetype found = result.indexOf(piece, at);
        if (found < 0 || (i == 0 && found != 0))
            return false;
        at = found + piece.size();
    }
    return at == result.size();
}

} // namespace

// LibreOffice Writer, run without a window, reads TARVIK's reports and log entries as TARVIK
// does; TARVIK adds a report to a document Writer wrote and both still read it whole; and both
// read documents of other code pages alike. The files are made once and converted in one run of
// Writer, since Writer takes seconds to start.
class WriterInteropTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(),
                 "soffice is missing: install libreoffice-writer-nogui (scripts/setup.sh does)");
        QVERIFY(dir.isValid());
        for (int language = 0; language < Languages.size(); ++language) {
            QVERIFY(writeReport(language));
            QVERIFY(writeTwoLogEntries(language));
        }
        for (const CodePageDocument& document : codePageDocuments())
            QVERIFY(writeFile(rtfPath(document.name), document.rtf));

        // One run of Writer writes rich text of its own document and of one of our reports.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("writer.fodt")), WriterSource));
        const QString written = dir.filePath(QStringLiteral("written"));
        runWriter(
            QStringLiteral("rtf"),
            {dir.filePath(QStringLiteral("writer.fodt")), rtfPath(QStringLiteral("report-en"))},
            written);
        if (QTest::currentTestFailed())
            return;
        writerBytes = contentOf(QDir(written).filePath(QStringLiteral("writer.rtf")));
        QVERIFY2(looksLikeRtf(writerBytes), "Writer wrote no rich text");
        QVERIFY(writeFile(rtfPath(QStringLiteral("writer")), writerBytes));
        QVERIFY(writeFile(rtfPath(QStringLiteral("writer-appended")), writerBytes));
        appendReport(rtfPath(QStringLiteral("writer-appended")));
        if (QTest::currentTestFailed())
            return;

        QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.rtf")});
        for (QString& file : files)
            file = dir.filePath(file);
        runWriter(QStringLiteral("txt:Text (encoded):UTF8"), files, dir.path());
    }

    void ourRecordsReadTheSameInWriter_data() {
        QTest::addColumn<QString>("name");
        for (const QString& language : Languages) {
            QTest::newRow(qPrintable(QStringLiteral("report, ") + language))
                << QStringLiteral("report-") + language;
            QTest::newRow(qPrintable(QStringLiteral("two log entries, ") + language))
                << QStringLiteral("log-") + language;
        }
    }
    void ourRecordsReadTheSameInWriter() {
        QFETCH(QString, name);
        const QString ours = viewText(rtfPath(name));
        QVERIFY(ours.contains(QString(62, u'-')));
        QCOMPARE(writerTextOf(name), ours);
    }

    // Writer's own rich text of our report has its paper and, on every line of a table, our tab
    // stops: one for each tab of the line, none left to Writer's default stops.
    void reportLaysOutInWriterAsInTarvik() {
        const RichDocument ours = readRtf(contentOf(rtfPath(QStringLiteral("report-en"))));
        const RichDocument writers =
            readRtf(contentOf(dir.filePath(QStringLiteral("written/report-en.rtf"))));
        QCOMPARE(writers.pageSize, ours.pageSize);
        qsizetype next = 0;
        int tableLines = 0;
        for (const RichParagraph& line : ours.paragraphs) {
            const qsizetype tabs = line.text().count(u'\t');
            if (tabs == 0)
                continue;
            ++tableLines;
            QVERIFY2(line.tabStops.size() >= tabs, qPrintable(line.text()));
            while (next < writers.paragraphs.size() &&
                   withoutSixPerEmSpaces(writers.paragraphs.at(next).text()) != line.text())
                ++next;
            QVERIFY2(next < writers.paragraphs.size(), qPrintable(line.text()));
            QCOMPARE(writers.paragraphs.at(next).tabStops, line.tabStops);
        }
        // Model line, five of current state, two history headings and 30 days, 49 settings,
        // the calibration heading and its 8 channels.
        QCOMPARE(tableLines, 6 + 32 + 49 + 9);
    }

    void codePageDocumentsReadAlike_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        for (const CodePageDocument& document : codePageDocuments())
            QTest::newRow(qPrintable(document.name)) << document.name << document.text;
    }
    void codePageDocumentsReadAlike() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(viewText(rtfPath(name)), text);
        QCOMPARE(writerTextOf(name), text);
    }

    void writersDocumentReadsRight() {
        QCOMPARE(viewText(rtfPath(QStringLiteral("writer"))), writerSourceText());
        QCOMPARE(writerTextOf(QStringLiteral("writer")), writerSourceText());
    }

    void reportAppendedToWritersDocumentKeepsItWhole() {
        const QByteArray appended = contentOf(rtfPath(QStringLiteral("writer-appended")));
        QVERIFY(keepsEveryByte(writerBytes, appended));
        const QString ours = viewText(rtfPath(QStringLiteral("writer-appended")));
        QVERIFY(ours.startsWith(writerSourceText() + u'\n'));
        QVERIFY(ours.contains(QStringLiteral("VX 数据")));
        QVERIFY(ours.contains(QStringLiteral("统调设置数据\t增益\t补偿")));
        QCOMPARE(writerTextOf(QStringLiteral("writer-appended")), ours);
    }

private:
    QString rtfPath(const QString& name) const {
        return dir.filePath(name + QStringLiteral(".rtf"));
    }

    bool writeReport(int language) {
        const MemoryImage image = RecordsFixture::image();
        const ControllerIdentity identity;
        const QDateTime when = moment();
        const ReportHeading heading{
            reportDateText(when, QLocale::c()), reportTimeText(when, QLocale::c()),
            connectionText(true, QString(), language), QStringLiteral("QTSDATA1")};
        return saveComposedFile(
            rtfPath(QStringLiteral("report-") + Languages.at(language)), SaveAction::Create,
            [&](RichComposer& edit) {
                ComposeReport(edit, {image, identity, everythingValid(), language},
                              {true, true, true, true}, heading);
            },
            nullptr);
    }

    bool writeTwoLogEntries(int language) {
        const MemoryImage image = RecordsFixture::image();
        const ControllerIdentity identity;
        T_objCSV csv(LogColumnCount, dir.filePath(QStringLiteral("LOGFILE.CSV")));
        for (const int minutes : {0, 15}) {
            const QDateTime when = moment(minutes);
            const LogEntrySource source{image,
                                        identity,
                                        language,
                                        reportDateText(when, QLocale::c()),
                                        reportTimeText(when, QLocale::c()),
                                        false};
            if (writeLogEntry(rtfPath(QStringLiteral("log-") + Languages.at(language)), csv, source,
                              nullptr) != LogWriteResult::Written)
                return false;
        }
        return true;
    }

    // "report --append" in Chinese, from the simulated controller.
    void appendReport(const QString& path) {
        SimulatedLine sim(steadyConfig(sim::Model::VX60, sim::SystemVoltage::V48), 9600);
        QVERIFY2(sim.line.open(), qPrintable(sim.line.errorString()));
        const CliRun run =
            runCli({"--port", sim.line.devicePath(), "--baud", "9600", "--fast", "report", path,
                    "--append", "--language", "zh", "--sections", "current,status,calibration"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
    }

    // Writer converts the files into a folder, on a profile of its own.
    void runWriter(const QString& format, const QStringList& files, const QString& folder) {
        const QString profile =
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
        QProcess writer;
        writer.setProcessChannelMode(QProcess::MergedChannels);
        writer.start(QStringLiteral("soffice"),
                     QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                 QStringLiteral("-env:UserInstallation=") + profile,
                                 QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                                 folder} +
                         files);
        QVERIFY2(writer.waitForFinished(180000), "Writer did not finish in time");
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                 writer.readAll().constData());
    }

    QString writerTextOf(const QString& name) const {
        return writerText(contentOf(dir.filePath(name + QStringLiteral(".txt"))));
    }

    static QString viewText(const QString& path) {
        const CliRun run = runCli({"view", path, "--text"});
        if (run.exitCode != 0)
            return QString::fromUtf8(run.err);
        return withoutTrailingLineBreaks(QString::fromUtf8(run.out));
    }

    QTemporaryDir dir;
    QByteArray writerBytes;
};

TARVIK_TEST_MAIN(WriterInteropTest)

#include "test_writerinterop.moc"
