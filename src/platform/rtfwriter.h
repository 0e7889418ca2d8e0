#pragma once

#include "platform/richdocument.h"

#include <QByteArray>
#include <functional>

// The document as Rich Text Format: a Windows-1252 header declaring one byte of fallback per
// Unicode character, a font table with the document's font, a colour table of the colours used,
// the paper size, and every character outside printable ASCII as \uN? so word processors show
// every language.
QByteArray writeRtf(const RichDocument& document);

// The parts of that text, also for adding to a file written elsewhere.
namespace RtfText {
// "{\fN\fnil NAME;}", an entry of the font table.
QByteArray fontEntry(int number, const QString& name);
// "\redR\greenG\blueB;", an entry of the colour table.
QByteArray colourEntry(RichColour colour);
// "\pard" and the paragraph's tab stops.
QByteArray paragraphFormat(const RichParagraph& paragraph);
// The runs of a paragraph, each with its colour (by its number in the colour table) and size.
void appendRuns(QByteArray& out, const QList<RichRun>& runs,
                const std::function<int(RichColour)>& colourNumber);
} // namespace RtfText
