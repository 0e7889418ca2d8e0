#include "platform/rtfappend.h"

#include "platform/codepage.h"
#include "platform/rtfwriter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Insertion {
    qsizetype at;
    QByteArray bytes;
};

// The file's font of that name whose bytes read as ours do, or a new one numbered after every
// font the file names; never 0, which readers take for the default font of a file without one.
class FontChoice {
public:
    FontChoice(const RtfLayout& layout, const QString& name) {
        const auto same = std::ranges::find_if(layout.fonts, [&name](const RtfFont& font) {
            return font.number >= 0 && font.name == name &&
                   (font.codePage == 0 || font.codePage == Windows1252);
        });
        if (same != layout.fonts.end()) {
            number = same->number;
            return;
        }
        number = std::max(layout.highestFontNumber + 1, 1);
        entry = RtfText::fontEntry(number, name);
    }

    int number = 0;
    // The new entry of the font table; empty when the file has the font.
    QByteArray entry;
};

// The colours of the addition by their number in the file's colour table, new ones numbered
// after the file's own entries and after any number its text uses.
class ColourChoice {
public:
    explicit ColourChoice(const RtfLayout& layout)
        : layout_(layout),
          tableSize_(layout.colourTableEnd < 0 ? 1 : static_cast<int>(layout.colours.size())),
          firstNew_(std::max(tableSize_, layout.highestColourNumber + 1)) {}

    int number(RichColour colour) {
        // Entry 0 is "automatic" in most files, whatever colour it holds; an entry without its
        // semicolon is not one every reader keeps.
        const qsizetype usable = layout_.colours.size() - (layout_.colourEntryOpen ? 1 : 0);
        for (qsizetype i = 1; i < usable; ++i)
            if (layout_.colours.at(i) == colour)
                return static_cast<int>(i);
        qsizetype added = added_.indexOf(colour);
        if (added < 0) {
            added = added_.size();
            added_.append(colour);
        }
        return firstNew_ + static_cast<int>(added);
    }

    // The new entries, to go before the table's closing brace.
    QByteArray entries() const {
        QByteArray out;
        if (added_.isEmpty())
            return out;
        if (layout_.colourEntryOpen)
            out += ';';
        // Numbers the text uses beyond the table stay "automatic", as they read now.
        out += QByteArray(firstNew_ - tableSize_, ';');
        for (const RichColour& colour : added_)
            out += RtfText::colourEntry(colour);
        return out;
    }

private:
    const RtfLayout& layout_;
    int tableSize_;
    int firstNew_;
    QList<RichColour> added_;
};

// The addition's paragraphs after the file's last: character formatting starts afresh, as the
// file may leave any in force, and each paragraph of its own starts with \pard. The file's last
// paragraph keeps its own formatting when it has text.
QByteArray additionText(const RtfRead& read, const RichDocument& addition, int font,
                        ColourChoice& colours) {
    const auto colourNumber = [&colours](RichColour colour) { return colours.number(colour); };
    QByteArray out = "\r\n";
    for (qsizetype i = 0; i < addition.paragraphs.size(); ++i) {
        const RichParagraph& paragraph = addition.paragraphs.at(i);
        if (i > 0)
            out += "\\par\r\n";
        if (i > 0 || read.document.paragraphs.last().text().isEmpty())
            out += RtfText::paragraphFormat(paragraph);
        if (i == 0)
            out += "\\plain\\f" + QByteArray::number(font) + "\\uc1";
        RtfText::appendRuns(out, paragraph.runs, colourNumber);
    }
    return out + "\r\n";
}

std::vector<Insertion> insertions(const RtfRead& read, const RichDocument& addition) {
    const RtfLayout& layout = read.layout;
    const FontChoice font(layout, addition.fontName);
    ColourChoice colours(layout);
    const QByteArray text = additionText(read, addition, font.number, colours);
    const QByteArray newColours = colours.entries();
    std::vector<Insertion> out;
    if (!font.entry.isEmpty()) {
        if (layout.fontTableEnd >= 0)
            out.push_back({layout.fontTableEnd, font.entry});
        else
            out.push_back({layout.headerEnd, "{\\fonttbl" + font.entry + '}'});
    }
    if (!newColours.isEmpty()) {
        if (layout.colourTableEnd >= 0)
            out.push_back({layout.colourTableEnd, newColours});
        else
            out.push_back({layout.fontTableEnd >= 0 ? layout.fontTableEnd + 1 : layout.headerEnd,
                           "{\\colortbl;" + newColours + '}'});
    }
    out.push_back({layout.documentEnd, text});
    // Font table first where both tables are new and go to the same place.
    std::ranges::stable_sort(out, {}, &Insertion::at);
    return out;
}

} // namespace

QByteArray appendToRtf(QByteArrayView earlier, const RtfRead& read, const RichDocument& addition) {
    QByteArray out;
    qsizetype copied = 0;
    for (const Insertion& insertion : insertions(read, addition)) {
        out += earlier.sliced(copied, insertion.at - copied);
        out += insertion.bytes;
        copied = insertion.at;
    }
    out += earlier.sliced(copied);
    return out;
}
