#include "readingfixture.h"
#include "testmain.h"

#include "discovery.h"
#include "statejson.h"

#include "data/currentstatejson.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

namespace {

// The field a value template reads, as Home Assistant would find it in the state.
QJsonValue templateField(const QString& valueTemplate, const QJsonObject& state) {
    static const QRegularExpression field(QStringLiteral("value_json\\.([a-z_.]+)"));
    const auto match = field.match(valueTemplate);
    if (!match.hasMatch())
        return {};
    QJsonValue value = state;
    for (const QString& key : match.captured(1).split(u'.'))
        value = value.toObject().value(key);
    return value;
}

const DiscoveryMessage* find(const std::vector<DiscoveryMessage>& messages, const QString& topic) {
    for (const auto& message : messages)
        if (message.topic == topic)
            return &message;
    return nullptr;
}

} // namespace

class PayloadsTest : public QObject {
    Q_OBJECT
private slots:
    void theStateCarriesTheCliValuesAndWhatTheyAreOf() {
        const Reading reading = vx80Reading(true);
        const QJsonObject state = stateJson("north", reading);
        const QJsonObject values = currentStateValues(reading.state, true);
        for (auto it = values.begin(); it != values.end(); ++it)
            QCOMPARE(state.value(it.key()), it.value());
        QCOMPARE(state.value("battery_voltage_v").toDouble(), 51.2);
        QCOMPARE(state.value("charge_current_a").toObject().value("total").toDouble(), 29.3);
        QCOMPARE(state.value("site").toString(), QStringLiteral("north"));
        QCOMPARE(state.value("time").toString(), QStringLiteral("2026-03-01T08:30:05.000Z"));
        QCOMPARE(state.value("model").toString(), QStringLiteral("VX80 v3"));
        QCOMPARE(state.value("state").toString(), QStringLiteral("FLOAT"));
        QCOMPARE(state.value("nominal_voltage").toString(), QStringLiteral("48"));
        QCOMPARE(state.value("load_output"), QJsonValue(true));
        QCOMPARE(state.value("generator_output"), QJsonValue(false));
        QCOMPARE(state.value("low_voltage_alarm"), QJsonValue(true));
    }

    void withoutTheStatusReadNoStatusValueIsPublished() {
        const QJsonObject state = stateJson("north", vx80Reading(false));
        for (const char* key : {"solar_voltage_v", "pwm_percent", "clock_h", "load_output",
                                "generator_output", "low_voltage_alarm"})
            QVERIFY2(!state.contains(key), key);
        QVERIFY(state.contains("battery_voltage_v"));
    }

    void everyDiscoveredEntityReadsAFieldTheStateHas_data() {
        QTest::addColumn<bool>("withStatus");
        QTest::addColumn<int>("sensors");
        QTest::addColumn<int>("binarySensors");
        QTest::newRow("current") << false << 18 << 0;
        QTest::newRow("current and status") << true << 26 << 3;
    }
    void everyDiscoveredEntityReadsAFieldTheStateHas() {
        QFETCH(bool, withStatus);
        QFETCH(int, sensors);
        QFETCH(int, binarySensors);
        const Reading reading = vx80Reading(withStatus);
        const QJsonObject state = stateJson("north", reading);
        const auto messages = discoveryMessages("solar", "north", reading);
        int sensorCount = 0, binaryCount = 0;
        for (const DiscoveryMessage& message : messages) {
            const QJsonObject& config = message.payload;
            const QString id = config.value("unique_id").toString();
            const bool binary = message.topic.startsWith("homeassistant/binary_sensor/");
            (binary ? binaryCount : sensorCount)++;
            QVERIFY2(message.topic.endsWith("/" + id + "/config"), qPrintable(message.topic));
            QVERIFY2(id.startsWith("tarvik_north_"), qPrintable(id));
            QCOMPARE(config.value("state_topic").toString(), QStringLiteral("solar/north/state"));
            QCOMPARE(config.value("availability_topic").toString(),
                     QStringLiteral("solar/north/availability"));
            const QJsonValue field =
                templateField(config.value("value_template").toString(), state);
            QVERIFY2(!field.isUndefined(), qPrintable(id));
            if (config.contains("unit_of_measurement"))
                QVERIFY2(field.isDouble(), qPrintable(id));
            if (binary)
                QVERIFY2(field.isBool(), qPrintable(id));
        }
        QCOMPARE(sensorCount, sensors);
        QCOMPARE(binaryCount, binarySensors);
    }

    void sensorsCarryTheirClassesAndUnits_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("deviceClass");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("stateClass");
        QTest::addColumn<QString>("valueTemplate");
        QTest::newRow("battery voltage")
            << "homeassistant/sensor/tarvik_north_battery_voltage/config"
            << "voltage"
            << "V"
            << "measurement"
            << "{{ value_json.battery_voltage_v }}";
        QTest::newRow("charge current") << "homeassistant/sensor/tarvik_north_charge_current/config"
                                        << "current"
                                        << "A"
                                        << "measurement"
                                        << "{{ value_json.charge_current_a.total }}";
        QTest::newRow("load current, external")
            << "homeassistant/sensor/tarvik_north_load_current_external/config"
            << "current"
            << "A"
            << "measurement"
            << "{{ value_json.load_current_a.external }}";
        QTest::newRow("charge amp-hours") << "homeassistant/sensor/tarvik_north_charge_ah/config"
                                          << ""
                                          << "Ah"
                                          << "total_increasing"
                                          << "{{ value_json.charge_ah.total }}";
        QTest::newRow("load amp-hours, internal")
            << "homeassistant/sensor/tarvik_north_load_ah_internal/config"
            << ""
            << "Ah"
            << "total_increasing"
            << "{{ value_json.load_ah.internal }}";
        QTest::newRow("state of charge")
            << "homeassistant/sensor/tarvik_north_state_of_charge/config"
            << "battery"
            << "%"
            << "measurement"
            << "{{ value_json.soc_percent }}";
        QTest::newRow("temperature") << "homeassistant/sensor/tarvik_north_temperature/config"
                                     << "temperature"
                                     << "°C"
                                     << "measurement"
                                     << "{{ value_json.temperature_c }}";
        QTest::newRow("regulation state")
            << "homeassistant/sensor/tarvik_north_regulation_state/config"
            << ""
            << ""
            << ""
            << "{{ value_json.state }}";
        QTest::newRow("low voltage alarm")
            << "homeassistant/binary_sensor/tarvik_north_low_voltage_alarm/config"
            << "battery"
            << ""
            << ""
            << "{{ 'ON' if value_json.low_voltage_alarm else 'OFF' }}";
        QTest::newRow("load output")
            << "homeassistant/binary_sensor/tarvik_north_load_output/config"
            << "power"
            << ""
            << ""
            << "{{ 'ON' if value_json.load_output else 'OFF' }}";
    }
    void sensorsCarryTheirClassesAndUnits() {
        QFETCH(QString, topic);
        QFETCH(QString, deviceClass);
        QFETCH(QString, unit);
        QFETCH(QString, stateClass);
        QFETCH(QString, valueTemplate);
        const auto messages = discoveryMessages("tarvik", "north", vx80Reading(true));
        const DiscoveryMessage* message = find(messages, topic);
        QVERIFY(message != nullptr);
        const QJsonObject& config = message->payload;
        QCOMPARE(config.value("device_class").toString(), deviceClass);
        QCOMPARE(config.value("unit_of_measurement").toString(), unit);
        QCOMPARE(config.value("state_class").toString(), stateClass);
        QCOMPARE(config.value("value_template").toString(), valueTemplate);
        QCOMPARE(config.value("payload_available").toString(), QStringLiteral("online"));
        QCOMPARE(config.value("payload_not_available").toString(), QStringLiteral("offline"));
    }

    void oneDevicePerSiteWithTheControllersModelAndSoftware() {
        const auto messages = discoveryMessages("tarvik", "north", vx80Reading(true));
        const QJsonObject device{{"identifiers", QJsonArray{"tarvik_north"}},
                                 {"name", "north"},
                                 {"model", "VX80"},
                                 {"sw_version", "3"}};
        for (const DiscoveryMessage& message : messages)
            QCOMPARE(message.payload.value("device").toObject(), device);
    }
};

TARVIK_TEST_MAIN(PayloadsTest)

#include "test_payloads.moc"
