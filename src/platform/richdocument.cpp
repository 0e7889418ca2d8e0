#include "platform/richdocument.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

RichPageSize pageSizeOfLocale(const QLocale& locale) {
    // The countries that print on Letter, from the common locale data.
    static constexpr std::array<QLocale::Territory, 14> letter{
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,      QLocale::Chile,
        QLocale::Colombia,     QLocale::Venezuela, QLocale::Philippines, QLocale::PuertoRico,
        QLocale::Belize,       QLocale::CostaRica, QLocale::Guatemala,   QLocale::Nicaragua,
        QLocale::Panama,       QLocale::ElSalvador};
    if (locale.measurementSystem() == QLocale::ImperialUSSystem ||
        std::ranges::find(letter, locale.territory()) != letter.end())
        return RichPageSizes::Letter;
    return RichPageSizes::A4;
}

QString RichParagraph::text() const {
    QString joined;
    for (const RichRun& run : runs)
        joined += run.text;
    return joined;
}

QString RichDocument::plainText() const {
    QStringList lines;
    for (const RichParagraph& paragraph : paragraphs)
        lines.append(paragraph.text());
    return lines.join(QLatin1Char('\n'));
}

RichDocument RichDocument::fromPlainText(const QString& text) {
    RichDocument document;
    document.paragraphs.clear();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak)) {
        RichParagraph paragraph;
        if (!line.isEmpty())
            paragraph.runs.append(RichRun{line, RichColours::Black, 20});
        document.paragraphs.append(paragraph);
    }
    return document;
}
