#include "platform/rtfreader.h"

#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Bounds that keep any input cheap: deeper groups share their parent's state, and tables
// stop growing.
constexpr int MaxGroupDepth = 200;
constexpr int MaxTabStops = 64;
constexpr int MaxFonts = 256;
constexpr int MaxFontName = 64;
constexpr int MaxWordLength = 32;
constexpr int NumberLimit = 1'000'000'000;
constexpr int DefaultHalfPoints = 24;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

enum class Destination { Text, Skipped, ColourTable, FontTable };

struct GroupState {
    Destination destination = Destination::Text;
    int colourIndex = 0;
    int halfPoints = DefaultHalfPoints;
    int fallbackLength = 1;
    // -1 until \f: the document's default font.
    int font = -1;
};

bool isSkippedDestination(QByteArrayView word) {
    static constexpr std::array<QByteArrayView, 20> words{"stylesheet",
                                                          "info",
                                                          "pict",
                                                          "header",
                                                          "footer",
                                                          "headerl",
                                                          "headerr",
                                                          "footerl",
                                                          "footerr",
                                                          "object",
                                                          "fldinst",
                                                          "listtable",
                                                          "themedata",
                                                          "xmlnstbl",
                                                          "datastore",
                                                          "rsidtbl",
                                                          "generator",
                                                          "latentstyles",
                                                          "listoverridetable",
                                                          "colorschememapping"};
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Control words that stand for one character.
std::optional<char16_t> symbolWord(QByteArrayView word) {
    static constexpr std::array<std::pair<QByteArrayView, char16_t>, 11> symbols{{
        {"tab", u'\t'},
        {"emdash", u'\u2014'},
        {"endash", u'\u2013'},
        {"emspace", u'\u2003'},
        {"enspace", u'\u2002'},
        {"qmspace", u'\u2005'},
        {"bullet", u'\u2022'},
        {"lquote", u'\u2018'},
        {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'},
        {"rdblquote", u'\u201D'},
    }};
    const auto* found =
        std::ranges::find(symbols, word, &std::pair<QByteArrayView, char16_t>::first);
    if (found == symbols.end())
        return std::nullopt;
    return found->second;
}

bool isBlank(char c) {
    return c == '\0' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A font table entry being read.
struct FontEntry {
    bool open = false;
    RtfFont font;
};

class RtfReader {
public:
    explicit RtfReader(QByteArrayView input) : in_(input) { document_.paragraphs.clear(); }

    RtfRead read() {
        paragraph_ = RichParagraph{};
        // What follows the document's group is no part of it.
        while (pos_ < in_.size() && documentClose_ < 0)
            step();
        finishParagraph();
        if (documentClose_ >= 0 && textAtClose_ &&
            std::all_of(in_.begin() + documentClose_ + 1, in_.end(), isBlank))
            layout_.documentEnd = documentClose_;
        return {std::move(document_), std::move(layout_)};
    }

private:
    void step() {
        const char c = in_.at(pos_++);
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            controlSequence();
            break;
        case '\r':
        case '\n':
            break;
        default:
            textByte(static_cast<std::uint8_t>(c));
        }
    }

    int depth() const { return static_cast<int>(stack_.size()) + flattenedDepth_; }

    void openGroup() {
        interrupt();
        if (stack_.size() >= MaxGroupDepth) {
            ++flattenedDepth_;
            return;
        }
        stack_.push_back(state_);
    }

    void closeGroup() {
        const bool fallbackUnfinished = pendingFallback_ > 0;
        interrupt();
        if (depth() == 0)
            return;
        // Text added before this brace would be taken for the rest of the fallback.
        if (fallbackUnfinished &&
            (depth() == 1 || (depth() == 2 && tableOpened_ == Destination::ColourTable)))
            layout_.endsCleanly = false;
        if (state_.destination == Destination::FontTable)
            finishFontEntry();
        if (state_.destination == Destination::ColourTable && !insideColourTable())
            endColourTable();
        noteTableEnd();
        if (depth() == 1 && documentClose_ < 0) {
            documentClose_ = pos_ - 1;
            // Text added before the closing brace must be read as text.
            textAtClose_ = state_.destination == Destination::Text;
        }
        if (flattenedDepth_ > 0) {
            --flattenedDepth_;
            return;
        }
        state_ = stack_.back();
        stack_.pop_back();
    }

    // The tables TARVIK may add to are the document's own, directly inside its group.
    void noteTableEnd() {
        if (depth() != 2)
            return;
        // A table that turned into something else on the way reads nothing added at its end.
        if (tableOpened_ != Destination::Text && state_.destination != tableOpened_)
            layout_.tablesInPlace = false;
        if (tableOpened_ == Destination::FontTable && layout_.fontTableEnd < 0)
            layout_.fontTableEnd = pos_ - 1;
        if (tableOpened_ == Destination::ColourTable && layout_.colourTableEnd < 0)
            layout_.colourTableEnd = pos_ - 1;
        tableOpened_ = Destination::Text;
    }

    bool insideColourTable() const {
        return flattenedDepth_ > 0 ||
               (!stack_.empty() && stack_.back().destination == Destination::ColourTable);
    }

    // The table's closing brace ends its last entry too.
    void endColourTable() {
        if (!colourEntryOpen_)
            return;
        if (depth() == 2 && tableOpened_ == Destination::ColourTable)
            layout_.colourEntryOpen = true;
        finishColourEntry();
    }

    // Whatever comes between the two bytes of a character, or after a Unicode character's
    // fallback began, ends them.
    void interrupt() {
        pendingFallback_ = 0;
        decoder_.reset();
    }

    void controlSequence() {
        if (pos_ >= in_.size())
            return;
        const char c = in_.at(pos_);
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            controlWord();
            return;
        }
        ++pos_;
        switch (c) {
        case '\'':
            hexCharacter();
            break;
        case '\\':
        case '{':
        case '}':
            textByte(static_cast<std::uint8_t>(c));
            break;
        case '*':
            enterDestination(Destination::Skipped);
            break;
        case '~':
            symbol(0xA0);
            break;
        case '_':
            symbol(u'-');
            break;
        case '\r':
        case '\n':
            paragraphBreak();
            break;
        default:
            break;
        }
    }

    void controlWord() {
        const qsizetype start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_.at(pos_))) != 0)
            ++pos_;
        const QByteArrayView word =
            in_.sliced(start, std::min<qsizetype>(pos_ - start, MaxWordLength));
        const std::optional<int> number = parameter();
        if (pos_ < in_.size() && in_.at(pos_) == ' ')
            ++pos_;
        if (word == "rtf" && depth() == 1 && layout_.headerEnd < 0)
            layout_.headerEnd = pos_;
        apply(word, number);
    }

    std::optional<int> parameter() {
        bool negative = false;
        if (pos_ < in_.size() && in_.at(pos_) == '-') {
            negative = true;
            ++pos_;
        }
        bool any = false;
        long long value = 0;
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_.at(pos_))) != 0) {
            value = std::min<long long>(value * 10 + (in_.at(pos_) - '0'), NumberLimit);
            any = true;
            ++pos_;
        }
        if (!any)
            return std::nullopt;
        return static_cast<int>(negative ? -value : value);
    }

    void apply(QByteArrayView word, std::optional<int> number) {
        const int n = number.value_or(0);
        if (word == "u" && number) {
            unicodeCharacter(n);
            return;
        }
        decoder_.reset();
        if (const std::optional<char16_t> c = symbolWord(word))
            symbol(*c);
        else if (word == "par" || word == "line")
            paragraphBreak();
        else if (word == "pard")
            resetParagraph();
        else if (word == "tx")
            addTabStop(n);
        else if (word == "cf")
            selectColour(n);
        else if (word == "fs")
            state_.halfPoints = n > 0 ? n : DefaultHalfPoints;
        else if (word == "plain")
            resetCharacterFormat();
        else if (word == "uc")
            state_.fallbackLength = std::clamp(n, 0, 10);
        else if (word == "bin")
            pos_ = std::min(in_.size(), pos_ + std::max(n, 0));
        else if (word == "red" || word == "green" || word == "blue")
            colourComponent(word, n);
        else
            applyFontOrDocumentWord(word, n);
    }

    void applyFontOrDocumentWord(QByteArrayView word, int n) {
        if (word == "f")
            selectFont(n);
        else if (word == "fcharset" && fontEntry_.open)
            fontEntry_.font.codePage = codePageOfCharset(n);
        else if (word == "cpg" && fontEntry_.open)
            fontEntry_.font.codePage = n;
        else if (word == "deff")
            defaultFont_ = noteFontNumber(n);
        else if (word == "ansicpg")
            ansiCodePage_ = n;
        else if (word == "paperw" && state_.destination == Destination::Text)
            document_.pageSize.width = n;
        else if (word == "paperh" && state_.destination == Destination::Text)
            document_.pageSize.height = n;
        else if (word == "colortbl")
            enterTable(Destination::ColourTable);
        else if (word == "fonttbl")
            enterTable(Destination::FontTable);
        else if (isSkippedDestination(word))
            enterDestination(Destination::Skipped);
    }

    // What a skipped group holds stays skipped, whatever its words say.
    void enterDestination(Destination destination) {
        if (state_.destination != Destination::Skipped)
            state_.destination = destination;
    }

    // A document has one table of each kind, directly inside its group; a later one is skipped.
    void enterTable(Destination table) {
        if (state_.destination != Destination::Text)
            return;
        bool& seen = table == Destination::FontTable ? seenFontTable_ : seenColourTable_;
        state_.destination = seen ? Destination::Skipped : table;
        if (seen)
            return;
        seen = true;
        if (depth() == 2)
            tableOpened_ = table;
        else
            layout_.tablesInPlace = false;
    }

    void selectColour(int number) {
        state_.colourIndex = number;
        layout_.highestColourNumber = std::max(layout_.highestColourNumber, number);
    }

    int noteFontNumber(int number) {
        layout_.highestFontNumber = std::max(layout_.highestFontNumber, number);
        return number;
    }

    void selectFont(int number) {
        noteFontNumber(number);
        if (state_.destination == Destination::FontTable) {
            finishFontEntry();
            fontEntry_ = FontEntry{true, RtfFont{number, QString(), 0}};
        } else {
            state_.font = number;
        }
    }

    void finishFontEntry() {
        if (!fontEntry_.open)
            return;
        fontEntry_.open = false;
        RtfFont& font = fontEntry_.font;
        font.name = font.name.trimmed();
        if (layout_.fonts.size() >= MaxFonts)
            return;
        layout_.fonts.append(font);
        fontCodePages_.emplace(font.number, font.codePage);
        if (!haveFontName_ && !font.name.isEmpty()) {
            document_.fontName = font.name;
            haveFontName_ = true;
        }
    }

    void resetParagraph() {
        if (state_.destination == Destination::Text)
            paragraph_.tabStops.clear();
    }

    void resetCharacterFormat() {
        state_.colourIndex = 0;
        state_.halfPoints = DefaultHalfPoints;
        state_.font = -1;
    }

    void hexCharacter() {
        int value = 0;
        for (int digit = 0; digit < 2 && pos_ < in_.size(); ++digit, ++pos_) {
            const int d = hexValue(in_.at(pos_));
            if (d < 0)
                break;
            value = value * 16 + d;
        }
        textByte(static_cast<std::uint8_t>(value));
    }

    void unicodeCharacter(int n) {
        interrupt();
        const int unit = n < 0 ? n + 65536 : n;
        character(static_cast<char16_t>(std::clamp(unit, 0, 0xFFFF)));
        pendingFallback_ = state_.fallbackLength;
    }

    // The fallback of a Unicode character counts bytes, \'hh and symbols alike.
    bool skipsFallback() {
        if (pendingFallback_ <= 0)
            return false;
        --pendingFallback_;
        return true;
    }

    void textByte(std::uint8_t byte) {
        if (skipsFallback())
            return;
        if (state_.destination != Destination::Text &&
            state_.destination != Destination::FontTable) {
            character(byte);
            return;
        }
        for (const QChar c : decoder().decode(byte))
            character(c.unicode());
    }

    void symbol(char16_t c) {
        if (skipsFallback())
            return;
        decoder_.reset();
        character(c);
    }

    // The code page of the font in use: the entry being read in the font table.
    int codePage() const {
        int codePage = 0;
        if (state_.destination == Destination::FontTable) {
            codePage = fontEntry_.font.codePage;
        } else {
            const auto font = fontCodePages_.find(state_.font >= 0 ? state_.font : defaultFont_);
            if (font != fontCodePages_.end())
                codePage = font->second;
        }
        return codePage != 0 ? codePage : ansiCodePage_;
    }

    CodePageDecoder& decoder() {
        const int wanted = codePage();
        if (wanted != decoderCodePage_) {
            decoder_ = CodePageDecoder(wanted);
            decoderCodePage_ = wanted;
        }
        return decoder_;
    }

    void addTabStop(int twips) {
        if (state_.destination == Destination::Text && paragraph_.tabStops.size() < MaxTabStops)
            paragraph_.tabStops.append(twips);
    }

    void colourComponent(QByteArrayView word, int n) {
        if (state_.destination != Destination::ColourTable)
            return;
        const auto value = static_cast<std::uint8_t>(std::clamp(n, 0, 255));
        if (word == "red")
            colourEntry_.red = value;
        else if (word == "green")
            colourEntry_.green = value;
        else
            colourEntry_.blue = value;
        colourEntryOpen_ = true;
    }

    void character(char16_t c) {
        switch (state_.destination) {
        case Destination::Text:
            appendText(c);
            break;
        case Destination::ColourTable:
            if (c == u';')
                finishColourEntry();
            break;
        case Destination::FontTable:
            if (c == u';')
                finishFontEntry();
            else if (!fontEntry_.open && c != u' ')
                fontEntry_ = FontEntry{true, RtfFont{-1, QString(c), 0}};
            else if (fontEntry_.open && fontEntry_.font.name.size() < MaxFontName)
                fontEntry_.font.name += QChar(c);
            break;
        case Destination::Skipped:
            break;
        }
    }

    void finishColourEntry() {
        layout_.colours.append(colourEntry_);
        colourEntry_ = RichColour{};
        colourEntryOpen_ = false;
    }

    RichColour colour(int index) const {
        // Entry 0 of the table is "automatic", shown black.
        if (index <= 0 || index >= layout_.colours.size())
            return RichColours::Black;
        return layout_.colours.at(index);
    }

    void appendText(char16_t c) {
        const RichColour runColour = colour(state_.colourIndex);
        if (paragraph_.runs.isEmpty() || paragraph_.runs.last().colour != runColour ||
            paragraph_.runs.last().halfPoints != state_.halfPoints)
            paragraph_.runs.append(RichRun{QString(), runColour, state_.halfPoints});
        paragraph_.runs.last().text += QChar(c);
    }

    void paragraphBreak() {
        if (state_.destination != Destination::Text)
            return;
        interrupt();
        const QList<int> stops = paragraph_.tabStops;
        finishParagraph();
        // Paragraph properties carry on until \pard.
        paragraph_ = RichParagraph{stops, {}};
    }

    void finishParagraph() { document_.paragraphs.append(paragraph_); }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    RichDocument document_;
    RtfLayout layout_;
    RichParagraph paragraph_;
    GroupState state_;
    std::vector<GroupState> stack_;
    int flattenedDepth_ = 0;
    int pendingFallback_ = 0;
    qsizetype documentClose_ = -1;
    bool textAtClose_ = false;
    Destination tableOpened_ = Destination::Text;
    bool seenFontTable_ = false;
    bool seenColourTable_ = false;
    RichColour colourEntry_;
    bool colourEntryOpen_ = false;
    FontEntry fontEntry_;
    std::map<int, int> fontCodePages_;
    bool haveFontName_ = false;
    int defaultFont_ = 0;
    int ansiCodePage_ = Windows1252;
    CodePageDecoder decoder_;
    int decoderCodePage_ = Windows1252;
};

} // namespace

RichDocument readRtf(QByteArrayView rtf) {
    return RtfReader(rtf).read().document;
}

RtfRead readRtfWithLayout(QByteArrayView rtf) {
    return RtfReader(rtf).read();
}

bool looksLikeRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

RichDocument readRichOrPlainText(const QByteArray& bytes) {
    if (looksLikeRtf(bytes))
        return readRtf(bytes);
    return RichDocument::fromPlainText(decodeTextFile(bytes));
}
