#include "testmain.h"

#include "viewcommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// "tarvik-cli view --text": what any file puts on the terminal.
class ViewCommandTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTabAndLineFeedReachTheTerminal_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("escape sequence and bell in rich text")
            << QByteArray("{\\rtf1 a\\u27?[2J\\u7?\\tab b\\par c\\u155?d}")
            << QByteArray("a\\x1B[2J\\x07\tb\nc\\x9Bd\n");
        QTest::newRow("binary") << QByteArray("\x7F"
                                              "ELF\0\x01\r\n\t",
                                              9)
                                << QByteArray("\\x7FELF\\x00\\x01\n\t\n");
        QTest::newRow("Windows-1252 text")
            << QByteArray("caf\xe9 \x81") << QByteArray("café \\x81\n");
        QTest::newRow("Chinese report")
            << QByteArray("{\\rtf1 \\u25968?\\u25454?}") << QByteArray("数据\n");
    }
    void onlyTabAndLineFeedReachTheTerminal() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FILE"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        QByteArray text;
        QString error;
        QVERIFY(viewFileText(path, text, error));
        QCOMPARE(text, shown);
    }
};

TARVIK_TEST_MAIN(ViewCommandTest)

#include "test_viewcommand.moc"
