#include "data/historyjson.h"

#include "data/history.h"

#include <QJsonObject>

namespace {

QJsonObject dayObject(const MemoryImage& image, int day) {
    const DayRecord record = historyDay(image, day);
    const HistoryDayTexts texts = historyDayTexts(image, day);
    return {{QStringLiteral("day"), day},
            {QStringLiteral("in"), record.chargeAh},
            {QStringLiteral("out"), record.loadAh},
            {QStringLiteral("vmax"), texts.vmax},
            {QStringLiteral("vmin"), texts.vmin},
            {QStringLiteral("ftim"), texts.ftim},
            {QStringLiteral("soc"), record.stateOfCharge}};
}

} // namespace

QJsonArray historyDaysJson(const MemoryImage& image) {
    QJsonArray days;
    for (int day = 1; day <= HistoryBlock::Days; ++day)
        days.append(dayObject(image, day));
    return days;
}
