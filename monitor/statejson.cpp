#include "statejson.h"

#include "data/currentstatejson.h"

namespace {

QString isoTime(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// An on/off state as true or false, or null when it was not read.
QJsonValue onOff(const std::optional<bool>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject failuresJson(const std::map<QString, quint64>& failures) {
    QJsonObject object;
    for (const auto& [reason, count] : failures)
        object.insert(reason, static_cast<qint64>(count));
    return object;
}

} // namespace

QJsonObject stateJson(const QString& site, const Reading& reading) {
    const CurrentState& s = reading.state;
    const QJsonObject readings = currentStateReadings(s, reading.withStatus);
    QJsonObject object = readings.value(QStringLiteral("values")).toObject();
    object.insert(QStringLiteral("site"), site);
    object.insert(QStringLiteral("time"), isoTime(reading.time));
    for (const char* key : {"model", "state", "nominal_voltage"})
        object.insert(QLatin1String(key), readings.value(QLatin1String(key)));
    if (reading.withStatus) {
        const std::optional<bool> loadOn =
            s.loadDisconnected ? std::optional<bool>(!*s.loadDisconnected) : std::nullopt;
        object.insert(QStringLiteral("load_output"), onOff(loadOn));
        object.insert(QStringLiteral("generator_output"), onOff(s.generatorRunning));
        object.insert(QStringLiteral("low_voltage_alarm"), onOff(s.lowVoltageAlarm));
    }
    return object;
}

QJsonObject siteJson(const SiteStatus& site) {
    QJsonObject object{
        {QStringLiteral("name"), site.config.name},
        {QStringLiteral("port"), site.config.port},
        {QStringLiteral("every_s"), site.config.everySeconds},
        {QStringLiteral("up"), site.up},
        {QStringLiteral("reads"), static_cast<qint64>(site.reads)},
        {QStringLiteral("failures"), failuresJson(site.failures)},
        {QStringLiteral("last_turn"),
         site.lastTurn.isValid() ? isoTime(site.lastTurn) : QJsonValue()},
        {QStringLiteral("last_duration_s"), site.reads > 0 ? site.lastSeconds : QJsonValue()},
        {QStringLiteral("last_failure"),
         site.lastFailure.isEmpty() ? QJsonValue() : site.lastFailure},
        {QStringLiteral("state"),
         site.last ? stateJson(site.config.name, *site.last) : QJsonValue()},
    };
    if (site.historyTime.isValid())
        object.insert(QStringLiteral("history"),
                      QJsonObject{{QStringLiteral("time"), isoTime(site.historyTime)},
                                  {QStringLiteral("days"), site.history}});
    return object;
}
