#include "platform/rtfwriter.h"

namespace {

void appendEscaped(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7f) {
            out += static_cast<char>(unit);
        } else {
            // Signed 16 bits, as older readers expect; '?' is the one fallback byte of \uc1.
            out += "\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
        }
    }
}

QList<RichColour> coloursUsed(const RichDocument& document) {
    QList<RichColour> colours{RichColours::Black};
    for (const RichParagraph& paragraph : document.paragraphs)
        for (const RichRun& run : paragraph.runs)
            if (!colours.contains(run.colour))
                colours.append(run.colour);
    return colours;
}

QByteArray colourTable(const QList<RichColour>& colours) {
    QByteArray out = "{\\colortbl;";
    for (const RichColour& colour : colours)
        out += RtfText::colourEntry(colour);
    return out + "}\r\n";
}

QByteArray pageSize(const RichPageSize& size) {
    return "\\paperw" + QByteArray::number(size.width) + "\\paperh" +
           QByteArray::number(size.height);
}

} // namespace

QByteArray RtfText::fontEntry(int number, const QString& name) {
    QByteArray out = "{\\f" + QByteArray::number(number) + "\\fnil ";
    appendEscaped(out, name);
    return out + ";}";
}

QByteArray RtfText::colourEntry(RichColour colour) {
    return "\\red" + QByteArray::number(colour.red) + "\\green" + QByteArray::number(colour.green) +
           "\\blue" + QByteArray::number(colour.blue) + ';';
}

QByteArray RtfText::paragraphFormat(const RichParagraph& paragraph) {
    QByteArray out = "\\pard";
    for (const int stop : paragraph.tabStops)
        out += "\\tx" + QByteArray::number(stop);
    return out;
}

void RtfText::appendRuns(QByteArray& out, const QList<RichRun>& runs,
                         const std::function<int(RichColour)>& colourNumber) {
    for (const RichRun& run : runs) {
        if (run.text.isEmpty())
            continue;
        out += "\\cf" + QByteArray::number(colourNumber(run.colour)) + "\\fs" +
               QByteArray::number(run.halfPoints) + ' ';
        appendEscaped(out, run.text);
    }
}

QByteArray writeRtf(const RichDocument& document) {
    const QList<RichColour> colours = coloursUsed(document);
    // Colour 0 of the table is "automatic"; ours start at 1.
    const auto colourNumber = [&colours](RichColour colour) {
        return static_cast<int>(colours.indexOf(colour)) + 1;
    };
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl" +
                     RtfText::fontEntry(0, document.fontName) + "}\r\n" + colourTable(colours) +
                     pageSize(document.pageSize) + "\\viewkind4\\f0\r\n";
    for (qsizetype i = 0; i < document.paragraphs.size(); ++i) {
        const RichParagraph& paragraph = document.paragraphs.at(i);
        out += RtfText::paragraphFormat(paragraph);
        RtfText::appendRuns(out, paragraph.runs, colourNumber);
        if (i + 1 < document.paragraphs.size())
            out += "\\par\r\n";
    }
    return out + "}\r\n";
}
