#include "testmain.h"

#include "platform/richcomposer.h"
#include "platform/rtfappend.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QTest>

Q_DECLARE_METATYPE(RichDocument)

namespace {

RichDocument composed(const std::function<void(RichComposer&)>& compose) {
    RichDocument document;
    RichComposer edit(document);
    compose(edit);
    return document;
}

} // namespace

class RtfCodecTest : public QObject {
    Q_OBJECT
private slots:
    void documentsSurviveWritingAndReading_data() {
        QTest::addColumn<RichDocument>("document");
        QTest::newRow("empty") << RichDocument{};
        QTest::newRow("colours, sizes and tab stops") << composed([](RichComposer& edit) {
            edit.setTabStop(0, 100);
            edit.setTabStop(1, 150);
            edit.setColour(RichColours::Red);
            edit.append(QStringLiteral("----\r\n"));
            edit.setColour(RichColours::Blue);
            edit.setSize(13);
            edit.append(QStringLiteral("VX DATA"));
            edit.setColour(RichColours::Black);
            edit.setSize(10);
            edit.line(QStringLiteral("  a\tb\tc"));
            edit.setTabStop(0, 45);
            edit.line(QString());
        });
        QTest::newRow("every language and awkward characters") << composed([](RichComposer& edit) {
            edit.line(QStringLiteral("历史数据 Verstärkung Kalibrier-Einstellungen"));
            edit.line(QStringLiteral("{braces} back\\slash ~ 45 oC 45.6<V<60.2 €"));
            edit.append(QStringLiteral("\U0001F600 \u00A0 \u0001 end"));
        });
        QTest::newRow("another font") << [] {
            RichDocument document;
            document.fontName = QStringLiteral("WenQuanYi Micro Hei");
            document.paragraphs.first().runs.append({QStringLiteral("x"), RichColour{1, 2, 3}, 7});
            return document;
        }();
    }
    void documentsSurviveWritingAndReading() {
        QFETCH(RichDocument, document);
        const QByteArray rtf = writeRtf(document);
        QCOMPARE(readRtf(rtf), document);
        QCOMPARE(writeRtf(readRtf(rtf)), rtf);
    }

    void writerDeclaresCodePageAndEscapesEveryNonAsciiCharacter() {
        RichDocument document;
        document.paragraphs.first().runs.append(
            {QStringLiteral("Verstärkung 数高\t{x}"), RichColours::Blue, 26});
        const QByteArray rtf = writeRtf(document);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"));
        QVERIFY(rtf.contains("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"));
        // U+9AD8 is above 32767, so it goes out negative.
        QVERIFY(rtf.contains("\\cf2\\fs26 Verst\\u228?rkung \\u25968?\\u-25896?\\tab \\{x\\}"));
        for (const char byte : rtf)
            QVERIFY(static_cast<unsigned char>(byte) < 0x80);
    }

    void readerToleratesWhatOtherProgramsWrite_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown words and destinations")
            << QByteArray(
                   "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\*\\generator Word;}{\\info{\\title T}}"
                   "\\widowctrl\\f0\\lang1031 Hallo\\par Welt}")
            << QStringLiteral("Hallo\nWelt");
        QTest::newRow("code page bytes")
            << QByteArray("{\\rtf1 gr\\'fc\\'DF \\'80}") << QStringLiteral("grüß €");
        QTest::newRow("unicode with fallbacks")
            << QByteArray("{\\rtf1\\uc2 \\u25968\\'ca\\'fd!{\\uc0\\u-25896}\\uc1\\u228 a}")
            << QStringLiteral("数!高ä");
        QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 \\{a\\}\\\\b\\~c\\_d\\-e}")
                                         << QStringLiteral("{a}\\b\u00A0c-de");
        QTest::newRow("binary skipped")
            << QByteArray("{\\rtf1 a{\\pict\\bin3 }}}b}c}") << QStringLiteral("ac");
        QTest::newRow("unbalanced and cut short")
            << QByteArray("}}{\\rtf1 {{a\\par b\\u") << QStringLiteral("a\nb");
        QTest::newRow("huge numbers")
            << QByteArray("{\\rtf1\\fs99999999999999 x\\u99999999 y}") << QStringLiteral("x\uFFFF");
    }
    void readerToleratesWhatOtherProgramsWrite() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(readRtf(rtf).plainText(), text);
    }

    void onlyTheFirstColourTableCounts() {
        const RichDocument document = readRtf(
            "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\colortbl;\\red0\\green0\\blue255;}"
            "\\cf1 a\\cf2 b}");
        QCOMPARE(document.paragraphs.first().runs,
                 QList<RichRun>({{QStringLiteral("a"), RichColours::Red, 24},
                                 {QStringLiteral("b"), RichColours::Black, 24}}));
    }

    void readerTakesColoursSizesAndTabStops() {
        const RichDocument document = readRtf(
            "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
            "\\pard\\tx2000\\tx3000\\cf1\\fs20 red\\cf2\\fs26 blue\\par\\cf5 auto\\plain plain}");
        QCOMPARE(document.paragraphs.size(), 2);
        QCOMPARE(document.paragraphs.at(0).tabStops, QList<int>({2000, 3000}));
        QCOMPARE(document.paragraphs.at(1).tabStops, QList<int>({2000, 3000}));
        QCOMPARE(document.paragraphs.at(0).runs,
                 QList<RichRun>({{QStringLiteral("red"), RichColours::Red, 20},
                                 {QStringLiteral("blue"), RichColours::Blue, 26}}));
        QCOMPARE(document.paragraphs.at(1).runs,
                 QList<RichRun>({{QStringLiteral("auto"), RichColours::Black, 26},
                                 {QStringLiteral("plain"), RichColours::Black, 24}}));
    }

    // Bytes are in the code page of the font in use: its character set, else the document's.
    void readerDecodesEachFontsCodePage_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese document, pairs of escapes")
            << QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil SimSun;}}"
                          "\\f0 \\'d6\\'d0\\'ce\\'c4 ok}")
            << QStringLiteral("中文 ok");
        QTest::newRow("font character set over the document's")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                          "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                          "\\f0 caf\\'e9 {\\f1 \\'d6\\'d0\\'ce\\'c4} \\'e9\\plain  \\'e9}")
            << QStringLiteral("café 中文 é é");
        QTest::newRow("pair across a line break of the file")
            << QByteArray("{\\rtf1\\ansicpg936 \\'d6\r\n\\'d0}") << QStringLiteral("中");
        QTest::newRow("second byte an escaped backslash")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'83\\\\\\'82\\'a0}")
            << QStringLiteral("ソあ");
        QTest::newRow("first byte alone is dropped")
            << QByteArray("{\\rtf1\\ansicpg936 a\\'d6{\\b b}c}") << QStringLiteral("abc");
        QTest::newRow("Central European")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'8a\\'e8\\'f8\\'9e\\'b9}")
            << QStringLiteral("Ščřžą");
        QTest::newRow("Cyrillic by character set")
            << QByteArray("{\\rtf1{\\fonttbl{\\f2\\fcharset204 Arial;}}\\f2 \\'cf\\'f0\\'e8}")
            << QStringLiteral("При");
        QTest::newRow("Greek, Thai, Korean, Big5 by font code page")
            << QByteArray("{\\rtf1{\\fonttbl{\\f1\\cpg1253 G;}{\\f2\\cpg874 T;}{\\f3\\cpg949 K;}"
                          "{\\f4\\cpg950 B;}}\\f1\\'e1\\f2\\'a1\\f3\\'c7\\'d1\\f4\\'a4\\'a4}")
            << QStringLiteral("αก한中");
        QTest::newRow("eight-bit text as it stands")
            << QByteArray("{\\rtf1\\ansicpg936 \xd6\xd0 caf\\f0 \xce\xc4}")
            << QStringLiteral("中 caf文");
        QTest::newRow("code page of no converter reads as Windows-1252")
            << QByteArray("{\\rtf1\\ansicpg437 \\'e9\\'80}") << QStringLiteral("é€");
        QTest::newRow("fallback of two bytes after each Unicode character")
            << QByteArray("{\\rtf1\\ansicpg936\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4!}")
            << QStringLiteral("中文!");
        QTest::newRow("fallback length ends with its group")
            << QByteArray("{\\rtf1 {\\uc2\\u20013 ab}\\u25991 ab}") << QStringLiteral("中文b");
        QTest::newRow("no fallback")
            << QByteArray("{\\rtf1\\uc0\\u20013 a\\u-3 b}") << QStringLiteral("中a\uFFFDb");
        QTest::newRow("symbols by name")
            << QByteArray("{\\rtf1 \\ldblquote a\\rdblquote\\emdash b\\bullet}")
            << QStringLiteral("\u201Ca\u201D\u2014b\u2022");
    }
    void readerDecodesEachFontsCodePage() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(readRtf(rtf).plainText(), text);
    }

    void fontNamesAreReadInTheirOwnCodePage() {
        const RichDocument document = readRtf("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{"
                                              "\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}}");
        QCOMPARE(document.fontName, QStringLiteral("宋体"));
    }

    void paperSizeIsWrittenAndRead() {
        RichDocument document;
        document.pageSize = RichPageSizes::Letter;
        const QByteArray rtf = writeRtf(document);
        QVERIFY(rtf.contains("\\paperw12240\\paperh15840"));
        QCOMPARE(readRtf(rtf).pageSize, RichPageSizes::Letter);
        QCOMPARE(readRtf("{\\rtf1 x}").pageSize, RichPageSizes::A4);
    }

    void paperFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("letter");
        QTest::newRow("United States") << "en_US" << true;
        QTest::newRow("Canada, French") << "fr_CA" << true;
        QTest::newRow("Mexico") << "es_MX" << true;
        QTest::newRow("United Kingdom") << "en_GB" << false;
        QTest::newRow("Germany") << "de_DE" << false;
        QTest::newRow("China") << "zh_CN" << false;
        QTest::newRow("C") << "C" << false;
    }
    void paperFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(bool, letter);
        QCOMPARE(pageSizeOfLocale(QLocale(locale)),
                 letter ? RichPageSizes::Letter : RichPageSizes::A4);
    }

    void otherFilesLoadAsPlainText() {
        const RichDocument document = readRichOrPlainText("first\r\nsecond\tcol\nlast");
        QCOMPARE(document.plainText(), QStringLiteral("first\nsecond\tcol\nlast"));
        QCOMPARE(document.paragraphs.size(), 3);
    }

    void plainTextIsUtf8OrElseWindows1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe4\xb8\xad")
                               << QStringLiteral("café 中");
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xe9 \x80 \x93x\x94") << QStringLiteral("café € \u201Cx\u201D");
        QTest::newRow("UTF-8 cut short") << QByteArray("caf\xc3") << QStringLiteral("caf\u00C3");
        QTest::newRow("binary") << QByteArray("a\0\x01"
                                              "b",
                                              4)
                                << QStringLiteral("a") + QChar(0) + QChar(1) + u'b';
    }
    void plainTextIsUtf8OrElseWindows1252() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(readRichOrPlainText(bytes).plainText(), text);
    }
};

// A line break, then a red line; what is appended first goes on the earlier last line.
void composeAddition(RichComposer& edit) {
    edit.append(QStringLiteral(" \r\n"));
    edit.setTabStop(0, 100);
    edit.setColour(RichColours::Red);
    edit.append(QStringLiteral("new 中"));
}

// The earlier file read, with the addition composed at its end, as TARVIK's model has it.
RichDocument composedOnto(const QByteArray& earlier) {
    RichDocument document = readRtf(earlier);
    RichComposer edit(document);
    composeAddition(edit);
    return document;
}

QByteArray appended(const QByteArray& earlier) {
    const RtfRead read = readRtfWithLayout(earlier);
    RichDocument addition;
    addition.paragraphs.first().tabStops = read.document.paragraphs.last().tabStops;
    RichComposer edit(addition);
    composeAddition(edit);
    return appendToRtf(earlier, read, addition);
}

// Adding to a file keeps every byte of it: only the tables gain entries, and the text goes
// before the document's closing brace.
class RtfAppendTest : public QObject {
    Q_OBJECT
private slots:
    void earlierBytesStayAndTheTablesGrow_data() {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray newText = "\\par\r\n\\pard\\tx2000\\cf%R\\fs20 new \\u20013?\r\n";
        QTest::newRow("TARVIK's own: its font and colours serve")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
                   "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                   "\\paperw11906\\paperh16838\\viewkind4\\f0\r\n"
                   "\\pard\\tx3000\\cf1\\fs20 old\\par\r\n\\pard\\tx3000}\r\n")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
                   "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                   "\\paperw11906\\paperh16838\\viewkind4\\f0\r\n"
                   "\\pard\\tx3000\\cf1\\fs20 old\\par\r\n\\pard\\tx3000"
                   "\r\n\\pard\\tx3000\\plain\\f0\\uc1\\cf1\\fs20  ") +
                   QByteArray(newText).replace("%R", "2") + "}\r\n";
        QTest::newRow("a word processor's: new font and colours numbered after its own")
            << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times;}"
                          "{\\f3\\fswiss Arial Narrow;}}{\\colortbl;\\red0\\green0\\blue255;}"
                          "{\\*\\generator X;}\\pard\\qc\\b\\f3 Title\\par\\pard\\plain last}")
            << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times;}"
                          "{\\f3\\fswiss Arial Narrow;}{\\f4\\fnil "
                          "Arial;}}{\\colortbl;\\red0\\green0\\blue255;"
                          "\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                          "{\\*\\generator X;}\\pard\\qc\\b\\f3 Title\\par\\pard\\plain last"
                          "\r\n\\plain\\f4\\uc1\\cf2\\fs20  ") +
                   QByteArray(newText).replace("%R", "3") + '}';
        QTest::newRow("no tables: both made after the header's first word")
            << QByteArray("{\\rtf1\\ansi\\deff0 Hello\\par }\r\n")
            << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fnil Arial;}}"
                          "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                          "\\ansi\\deff0 Hello\\par \r\n\\pard\\plain\\f1\\uc1\\cf1\\fs20  ") +
                   QByteArray(newText).replace("%R", "2") + "}\r\n";
        QTest::newRow("last colour entry without its semicolon")
            << QByteArray("{\\rtf1{\\fonttbl\\f0 Arial;}{\\colortbl;\\red0\\green0\\blue0}x}")
            << QByteArray("{\\rtf1{\\fonttbl\\f0 Arial;}{\\colortbl;\\red0\\green0\\blue0"
                          ";\\red0\\green0\\blue0;\\red255\\green0\\blue0;}x"
                          "\r\n\\plain\\f0\\uc1\\cf2\\fs20  ") +
                   QByteArray(newText).replace("%R", "3") + '}';
    }
    void earlierBytesStayAndTheTablesGrow() {
        QFETCH(QByteArray, earlier);
        QFETCH(QByteArray, expected);
        QVERIFY(readRtfWithLayout(earlier).layout.canAppend());
        QCOMPARE(appended(earlier), expected);
        QCOMPARE(readRtf(expected), composedOnto(earlier));
    }

    void onlyAWholeDocumentIsAddedTo_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<bool>("appendable");
        QTest::newRow("whole") << QByteArray("{\\rtf1 a}") << true;
        QTest::newRow("blanks after it") << QByteArray("{\\rtf1 a}\r\n \0", 9) << true;
        QTest::newRow("cut short") << QByteArray("{\\rtf1 {\\b a}") << false;
        QTest::newRow("text after its end") << QByteArray("{\\rtf1 a}b") << false;
        QTest::newRow("a second document after it") << QByteArray("{\\rtf1 a}{\\rtf1 b}") << false;
        QTest::newRow("no header word") << QByteArray("{\\b a}") << false;
        QTest::newRow("a Unicode character's fallback unfinished at the end")
            << QByteArray("{\\rtf1 a\\u8212}") << false;
        QTest::newRow("the same in the colour table")
            << QByteArray("{\\rtf1{\\colortbl;\\red1\\u8212}a}") << false;
        QTest::newRow("colour table that turns into a skipped destination")
            << QByteArray("{\\rtf1{\\colortbl;\\red1;\\info;}a}") << false;
        QTest::newRow("colour table inside another group")
            << QByteArray("{\\rtf1{{\\colortbl;\\red1\\green0\\blue0;}}a}") << false;
    }
    void onlyAWholeDocumentIsAddedTo() {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, appendable);
        QCOMPARE(readRtfWithLayout(rtf).layout.canAppend(), appendable);
    }
};

class RichComposerTest : public QObject {
    Q_OBJECT
private slots:
    void lineBreaksOpenParagraphsThatKeepTheTabStops() {
        const RichDocument document = composed([](RichComposer& edit) {
            edit.setTabStop(0, 100);
            edit.append(QStringLiteral("a\r\nb\rc\nd"));
            edit.setTabStop(1, 150);
            edit.setTabStop(0, 45);
        });
        QCOMPARE(document.plainText(), QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(document.paragraphs.first().tabStops, QList<int>({2000}));
        QCOMPARE(document.paragraphs.last().tabStops, QList<int>({900, 3000}));
    }

    void lastTabStopIndexCountsTheOpenParagraph_data() {
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("index");
        QTest::newRow("none") << 0 << -1;
        QTest::newRow("four") << 4 << 3;
        QTest::newRow("capped at 30") << 40 << 30;
    }
    void lastTabStopIndexCountsTheOpenParagraph() {
        QFETCH(int, stops);
        QFETCH(int, index);
        RichDocument document;
        RichComposer edit(document);
        for (int i = 0; i < stops; ++i)
            edit.setTabStop(i, 10 * i);
        QCOMPARE(edit.lastTabStopIndex(), index);
    }

    void runsOfOneFormatJoin() {
        const RichDocument document = composed([](RichComposer& edit) {
            edit.append(QStringLiteral("a"));
            edit.append(QStringLiteral("b"));
            edit.setColour(RichColours::Red);
            edit.append(QStringLiteral("c"));
        });
        QCOMPARE(document.paragraphs.first().runs.size(), 2);
        QCOMPARE(document.paragraphs.first().runs.first().text, QStringLiteral("ab"));
    }
};

TARVIK_TEST_MAIN(RtfCodecTest, RtfAppendTest, RichComposerTest)

#include "test_richtext.moc"
