#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <cstdint>

constexpr int Windows1252 = 1252;

// Decodes the bytes of a Windows code page one at a time, as rich text hands them over: the first
// byte of a double-byte character gives nothing until its second arrives. Code pages 874, 932,
// 936, 949, 950 and 1250..1258 go through the system's converters; any other code page, and any
// the system cannot convert, is read as Windows-1252.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage = Windows1252);

    int codePage() const { return codePage_; }
    // The characters this byte completes.
    QString decode(std::uint8_t byte);
    // Drops a first byte still waiting for its second.
    void reset();

private:
    int codePage_;
    QStringDecoder converter_;
    bool waiting_ = false;
};

// The Windows code page of a font character set (\fcharset), or 0 when the font takes the
// document's own code page (the default and symbol sets, and those of no Windows code page).
int codePageOfCharset(int charset);

// A plain text file's content: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString decodeTextFile(QByteArrayView bytes);
