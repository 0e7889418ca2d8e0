#include "discovery.h"

#include <QJsonArray>

namespace {

// Which read a value comes from; the on/off rows of the status table are binary sensors.
enum class Read { Current, Status, StatusOnOff };

struct Sensor {
    const char* key;   // in the entity's id: tarvik_SITE_KEY
    const char* name;  // the entity's name under its device
    const char* value; // the field of the state JSON, nested with '.'
    const char* deviceClass;
    const char* unit;
    const char* stateClass;
    Read read;
};

// The amp-hour counts are today's and start again at midnight, which Home Assistant takes for
// a meter reset of a total_increasing sensor.
constexpr Sensor Sensors[] = {
    {"battery_voltage", "Battery voltage", "battery_voltage_v", "voltage", "V", "measurement",
     Read::Current},
    {"day_min_voltage", "Today's minimum voltage", "day_min_v", "voltage", "V", "measurement",
     Read::Current},
    {"day_max_voltage", "Today's maximum voltage", "day_max_v", "voltage", "V", "measurement",
     Read::Current},
    {"charge_current", "Charge current", "charge_current_a.total", "current", "A", "measurement",
     Read::Current},
    {"charge_current_internal", "Charge current, internal shunt", "charge_current_a.internal",
     "current", "A", "measurement", Read::Current},
    {"charge_current_external", "Charge current, external shunt", "charge_current_a.external",
     "current", "A", "measurement", Read::Current},
    {"load_current", "Load current", "load_current_a.total", "current", "A", "measurement",
     Read::Current},
    {"load_current_internal", "Load current, internal shunt", "load_current_a.internal", "current",
     "A", "measurement", Read::Current},
    {"load_current_external", "Load current, external shunt", "load_current_a.external", "current",
     "A", "measurement", Read::Current},
    {"charge_ah", "Today's charge", "charge_ah.total", nullptr, "Ah", "total_increasing",
     Read::Current},
    {"charge_ah_internal", "Today's charge, internal shunt", "charge_ah.internal", nullptr, "Ah",
     "total_increasing", Read::Current},
    {"charge_ah_external", "Today's charge, external shunt", "charge_ah.external", nullptr, "Ah",
     "total_increasing", Read::Current},
    {"load_ah", "Today's discharge", "load_ah.total", nullptr, "Ah", "total_increasing",
     Read::Current},
    {"load_ah_internal", "Today's discharge, internal shunt", "load_ah.internal", nullptr, "Ah",
     "total_increasing", Read::Current},
    {"load_ah_external", "Today's discharge, external shunt", "load_ah.external", nullptr, "Ah",
     "total_increasing", Read::Current},
    {"state_of_charge", "State of charge", "soc_percent", "battery", "%", "measurement",
     Read::Current},
    {"temperature", "Battery temperature", "temperature_c", "temperature", "°C", "measurement",
     Read::Current},
    {"regulation_state", "Regulation state", "state", nullptr, nullptr, nullptr, Read::Current},
    {"solar_voltage", "Solar input voltage", "solar_voltage_v", "voltage", "V", "measurement",
     Read::Status},
    {"pwm", "PWM duty cycle", "pwm_percent", nullptr, "%", "measurement", Read::Status},
    {"clock", "Controller clock", "clock_h", nullptr, "h", nullptr, Read::Status},
    {"float_time", "Time gone to float", "float_time_h", nullptr, "h", nullptr, Read::Status},
    {"days_since_boost", "Days since boost", "days_since_boost", "duration", "d", "measurement",
     Read::Status},
    {"days_since_equalise", "Days since equalisation", "days_since_equalise", "duration", "d",
     "measurement", Read::Status},
    {"days_since_generator", "Days since generator run", "days_since_generator", "duration", "d",
     "measurement", Read::Status},
    {"day_night_counter", "Day/night counter", "day_night_counter", nullptr, nullptr, "measurement",
     Read::Status},
    // The on/off rows of the status table, so that an operator can alert on them.
    {"load_output", "Load output", "load_output", "power", nullptr, nullptr, Read::StatusOnOff},
    {"generator_output", "Generator output", "generator_output", "running", nullptr, nullptr,
     Read::StatusOnOff},
    {"low_voltage_alarm", "Low voltage alarm", "low_voltage_alarm", "battery", nullptr, nullptr,
     Read::StatusOnOff},
};

bool isBinary(const Sensor& sensor) {
    return sensor.read == Read::StatusOnOff;
}

QString valueTemplate(const Sensor& sensor) {
    const QString field = QStringLiteral("value_json.%1").arg(QLatin1String(sensor.value));
    if (isBinary(sensor))
        return QStringLiteral("{{ 'ON' if %1 else 'OFF' }}").arg(field);
    return QStringLiteral("{{ %1 }}").arg(field);
}

QJsonObject device(const QString& site, const Reading& reading) {
    return {{QStringLiteral("identifiers"), QJsonArray{QStringLiteral("tarvik_") + site}},
            {QStringLiteral("name"), site},
            {QStringLiteral("model"), reading.identity.ModelName},
            {QStringLiteral("sw_version"), QString::number(reading.identity.version)}};
}

QJsonObject config(const QString& prefix, const QString& site, const Sensor& sensor,
                   const QJsonObject& device) {
    const QString id = QStringLiteral("tarvik_%1_%2").arg(site, QLatin1String(sensor.key));
    QJsonObject payload{{QStringLiteral("name"), QLatin1String(sensor.name)},
                        {QStringLiteral("unique_id"), id},
                        {QStringLiteral("object_id"), id},
                        {QStringLiteral("state_topic"), stateTopic(prefix, site)},
                        {QStringLiteral("value_template"), valueTemplate(sensor)},
                        {QStringLiteral("availability_topic"), availabilityTopic(prefix, site)},
                        {QStringLiteral("payload_available"), QStringLiteral("online")},
                        {QStringLiteral("payload_not_available"), QStringLiteral("offline")},
                        {QStringLiteral("device"), device}};
    if (sensor.deviceClass != nullptr)
        payload.insert(QStringLiteral("device_class"), QLatin1String(sensor.deviceClass));
    if (sensor.unit != nullptr)
        payload.insert(QStringLiteral("unit_of_measurement"), QString::fromUtf8(sensor.unit));
    if (sensor.stateClass != nullptr)
        payload.insert(QStringLiteral("state_class"), QLatin1String(sensor.stateClass));
    return payload;
}

} // namespace

QString stateTopic(const QString& prefix, const QString& site) {
    return QStringLiteral("%1/%2/state").arg(prefix, site);
}

QString availabilityTopic(const QString& prefix, const QString& site) {
    return QStringLiteral("%1/%2/availability").arg(prefix, site);
}

QString historyTopic(const QString& prefix, const QString& site) {
    return QStringLiteral("%1/%2/history").arg(prefix, site);
}

std::vector<DiscoveryMessage> discoveryMessages(const QString& prefix, const QString& site,
                                                const Reading& reading) {
    const QJsonObject siteDevice = device(site, reading);
    std::vector<DiscoveryMessage> messages;
    for (const Sensor& sensor : Sensors) {
        if (sensor.read != Read::Current && !reading.withStatus)
            continue;
        const QString component =
            isBinary(sensor) ? QStringLiteral("binary_sensor") : QStringLiteral("sensor");
        messages.push_back({QStringLiteral("homeassistant/%1/tarvik_%2_%3/config")
                                .arg(component, site, QLatin1String(sensor.key)),
                            config(prefix, site, sensor, siteDevice)});
    }
    return messages;
}
