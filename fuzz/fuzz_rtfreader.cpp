// Any bytes loaded as a report or log file: the reader ends, the document it gives is no larger
// than the input allows, it comes back unchanged from our own writer, and text added to the file
// reads back as the file's document with that text at its end.

#include "fuzzcheck.h"

#include "platform/richcomposer.h"
#include "platform/rtfappend.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <cstdint>

namespace {

// A log entry's way of starting: a space on the last line, then lines of their own.
void composeAddition(RichComposer& edit) {
    edit.line(QStringLiteral(" "));
    edit.setTabStop(0, 100);
    edit.setColour(RichColours::Red);
    edit.append(QStringLiteral("VX \u6570\u636E\tä\r\n"));
    edit.setColour(RichColours::Blue);
    edit.append(QStringLiteral("{x}"));
}

void checkAppending(const QByteArray& bytes) {
    const RtfRead read = readRtfWithLayout(bytes);
    if (!looksLikeRtf(bytes) || !read.layout.canAppend())
        return;
    RichDocument addition;
    addition.paragraphs.first().tabStops = read.document.paragraphs.last().tabStops;
    RichComposer added(addition);
    composeAddition(added);
    RichDocument expected = read.document;
    RichComposer composed(expected);
    composeAddition(composed);
    const RichDocument result = readRtf(appendToRtf(bytes, read, addition));
    require(result.paragraphs == expected.paragraphs,
            "text added to a file reads as the file's document with that text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RichDocument document = readRichOrPlainText(bytes);
    const auto limit = static_cast<qsizetype>(size) + 1;
    require(document.paragraphs.size() <= limit, "one paragraph at most per input byte");
    require(document.plainText().size() <= limit, "one character at most per input byte");
    require(readRtf(writeRtf(document)) == document, "our writer keeps what the reader found");
    checkAppending(bytes);
    return 0;
}
