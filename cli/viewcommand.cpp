#include "viewcommand.h"

#include "data/reportfile.h"

bool viewFileText(const QString& path, QByteArray& text, QString& error) {
    RichDocument document;
    if (!loadRichFile(path, document, &error)) {
        error = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    text = withoutControlCharacters(document.plainText()).toUtf8() + '\n';
    return true;
}

QString withoutControlCharacters(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const bool control =
            (unit < 0x20 && unit != u'\t' && unit != u'\n') || (unit >= 0x7F && unit <= 0x9F);
        if (control)
            shown +=
                QStringLiteral("\\x") + QString::number(unit, 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    return shown;
}
