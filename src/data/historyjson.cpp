#include "data/historyjson.h"

#include "data/history.h"

#include <QJsonObject>

namespace {

// A value that was not read is null.
QJsonObject dayObject(const MemoryImage& image, int day) {
    const DayRecord record = historyDay(image, day);
    const bool known = historyDayKnown(image, day);
    const bool voltages = known && historyVoltagesKnown(image);
    const HistoryDayTexts texts = historyDayTexts(image, day);
    const auto when = [](bool isKnown, const QJsonValue& value) {
        return isKnown ? value : QJsonValue();
    };
    return {{QStringLiteral("day"), day},
            {QStringLiteral("in"), when(known, record.chargeAh)},
            {QStringLiteral("out"), when(known, record.loadAh)},
            {QStringLiteral("vmax"), when(voltages, texts.vmax)},
            {QStringLiteral("vmin"), when(voltages, texts.vmin)},
            {QStringLiteral("ftim"), when(known, texts.ftim)},
            {QStringLiteral("soc"), when(known, record.stateOfCharge)}};
}

} // namespace

QJsonArray historyDaysJson(const MemoryImage& image) {
    QJsonArray days;
    for (int day = 1; day <= HistoryBlock::Days; ++day)
        days.append(dayObject(image, day));
    return days;
}
