#pragma once

#include "platform/richdocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// A font of a file's font table.
struct RtfFont {
    int number = 0;
    QString name;
    // The code page its bytes are in; 0 for the document's own.
    int codePage = 0;
};

// Where a rich-text file's tables and end are, so that text can be added to it without any of
// its bytes changing. Offsets are into the bytes read; -1 where the file has none.
struct RtfLayout {
    // Just after the \rtf control word that opens the file.
    qsizetype headerEnd = -1;
    // The closing braces of the font table, the colour table and the document's own group; the
    // last only when nothing but blanks follows it and it closes on text.
    qsizetype fontTableEnd = -1;
    qsizetype colourTableEnd = -1;
    qsizetype documentEnd = -1;
    QList<RtfFont> fonts;
    // The highest font number the file uses anywhere, -1 for none.
    int highestFontNumber = -1;
    // The colour table's entries by number (entry 0 usually "automatic"), and whether its last
    // entry lacks the semicolon that ends it (the closing brace ends it then).
    QList<RichColour> colours;
    bool colourEntryOpen = false;
    // The highest colour number the text uses, -1 for none.
    int highestColourNumber = -1;
    // False when a table is not directly inside the document's group or stops being a table
    // before its end, or when the colour table or the document ends before the fallback of a
    // Unicode character does.
    bool tablesInPlace = true;
    bool endsCleanly = true;

    // True when text can be added before the document's closing brace, its font and colours to
    // the tables, and its colours after every number the text uses (a text far beyond its colour
    // table is no document to add to).
    bool canAppend() const {
        return headerEnd >= 0 && documentEnd >= 0 && tablesInPlace && endsCleanly &&
               highestColourNumber < colours.size() + 256;
    }
};

struct RtfRead {
    RichDocument document;
    RtfLayout layout;
};

// Reads Rich Text Format tolerantly: text, \par, \line, \tab, \cf, \fs, \tx, \pard, \plain,
// \paperw and \paperh, \uN with its fallback of \ucN characters, \'hh and 8-bit text in the code
// page of the font in use (its \fcharset or \cpg, else the document's \ansicpg; double-byte
// characters across two \'hh), the colour and font tables (the first of each); other control
// words are skipped, and so are groups marked \* and the destinations that hold no document text.
// What follows the document's group is no part of it. Any input gives a document; its size stays
// in proportion to the input.
RichDocument readRtf(QByteArrayView rtf);
// The same, with where the file's tables and end are.
RtfRead readRtfWithLayout(QByteArrayView rtf);

// True when the bytes begin as a rich-text file does.
bool looksLikeRtf(QByteArrayView bytes);

// A file's content as a document: rich text where it is rich text, plain text otherwise (UTF-8
// when it is valid UTF-8, else Windows-1252).
RichDocument readRichOrPlainText(const QByteArray& bytes);
