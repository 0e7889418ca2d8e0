#include "calibrationoutput.h"

#include "settings/calibration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int English = 0;

QString channelName(int channel) {
    return ::text(CalibrationChannelNames.at(static_cast<std::size_t>(channel)), English);
}

std::optional<int> value(const ReadResult& result, int channel, CalibrationPart part) {
    return knownCalibrationValue(result.link.image, channel, part);
}

// A value that was not read is null.
QJsonValue jsonValue(const std::optional<int>& known) {
    return known ? QJsonValue(*known) : QJsonValue();
}

// ... and a dash in the text.
QString textValue(const std::optional<int>& known) {
    return known ? calibrationText(*known) : QStringLiteral("-");
}

QByteArray json(const ReadResult& result) {
    QJsonArray channels;
    for (int channel = 0; channel < CalibrationChannelCount; ++channel)
        channels.append(QJsonObject{
            {QStringLiteral("row"), channel},
            {QStringLiteral("name"), channelName(channel)},
            {QStringLiteral("gain"), jsonValue(value(result, channel, CalibrationPart::Gain))},
            {QStringLiteral("offset"),
             jsonValue(value(result, channel, CalibrationPart::Offset))}});
    const QJsonObject object{{QStringLiteral("complete"), result.complete},
                             {QStringLiteral("channels"), channels},
                             {QStringLiteral("image"), imageJson(result)}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QByteArray text(const ReadResult& result) {
    QString out = QStringLiteral("%1 %2 %3\n")
                      .arg(QString(), -24)
                      .arg(QStringLiteral("G"), 4)
                      .arg(QStringLiteral("O"), 4);
    for (int channel = 0; channel < CalibrationChannelCount; ++channel)
        out += QStringLiteral("%1 %2 %3\n")
                   .arg(channelName(channel), -24)
                   .arg(textValue(value(result, channel, CalibrationPart::Gain)), 4)
                   .arg(textValue(value(result, channel, CalibrationPart::Offset)), 4);
    if (!result.complete)
        out += incompleteNote();
    return out.toUtf8();
}

} // namespace

QByteArray printCalibration(const ReadResult& result, OutputFormat format) {
    return format == OutputFormat::Json ? json(result) : text(result);
}
