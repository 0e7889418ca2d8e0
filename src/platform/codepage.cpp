#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Kept here rather than asked of the system: it is the code page of every file TARVIK writes,
// and it must read the same where Qt has no converters of its own.
char16_t windows1252(std::uint8_t byte) {
    static constexpr std::array<char16_t, 32> high{
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return high.at(byte - 0x80);
    return byte;
}

bool isConvertedCodePage(int codePage) {
    static constexpr std::array<int, 4> eastAsian{932, 936, 949, 950};
    return codePage == 874 || std::ranges::find(eastAsian, codePage) != eastAsian.end() ||
           (codePage >= 1250 && codePage <= 1258 && codePage != Windows1252);
}

QStringDecoder converterFor(int codePage) {
    if (!isConvertedCodePage(codePage))
        return QStringDecoder();
    return QStringDecoder(QByteArray("windows-" + QByteArray::number(codePage)).constData());
}

} // namespace

CodePageDecoder::CodePageDecoder(int codePage)
    : codePage_(isConvertedCodePage(codePage) ? codePage : Windows1252),
      converter_(converterFor(codePage_)) {
    if (!converter_.isValid())
        codePage_ = Windows1252;
}

QString CodePageDecoder::decode(std::uint8_t byte) {
    if (!converter_.isValid())
        return QString(QChar(windows1252(byte)));
    // ASCII is the same in every one of these code pages, unless it completes a pair.
    if (!waiting_ && byte < 0x80)
        return QString(QChar(byte));
    const char raw = static_cast<char>(byte);
    QString text = converter_(QByteArrayView(&raw, 1));
    waiting_ = text.isEmpty();
    return text;
}

void CodePageDecoder::reset() {
    if (waiting_)
        converter_.resetState();
    waiting_ = false;
}

int codePageOfCharset(int charset) {
    static constexpr std::array<std::pair<int, int>, 14> codePages{{{0, Windows1252},
                                                                    {128, 932},
                                                                    {129, 949},
                                                                    {134, 936},
                                                                    {136, 950},
                                                                    {161, 1253},
                                                                    {162, 1254},
                                                                    {163, 1258},
                                                                    {177, 1255},
                                                                    {178, 1256},
                                                                    {186, 1257},
                                                                    {204, 1251},
                                                                    {222, 874},
                                                                    {238, 1250}}};
    const auto* found = std::ranges::find(codePages, charset, &std::pair<int, int>::first);
    return found == codePages.end() ? 0 : found->second;
}

QString decodeTextFile(QByteArrayView bytes) {
    // Stateless: a character cut short at the end is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += QChar(windows1252(static_cast<std::uint8_t>(byte)));
    return text;
}
