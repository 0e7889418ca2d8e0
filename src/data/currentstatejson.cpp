#include "data/currentstatejson.h"

#include "data/currentstatelabels.h"

#include <QJsonValue>
#include <array>

namespace {

constexpr int English = 0;

// The keys of the status table's rows 1..17, in the table's order.
constexpr std::array<const char*, 17> StatusKeys{"clock",
                                                 "float_time",
                                                 "load_output",
                                                 "generator_output",
                                                 "low_voltage_alarm",
                                                 "days_since_boost",
                                                 "days_since_equalise",
                                                 "days_since_generator",
                                                 "pwm",
                                                 "solar_voltage",
                                                 "light_level",
                                                 "day_night_counter",
                                                 "event_controller",
                                                 "event_start",
                                                 "event_stop",
                                                 "event_emod",
                                                 "event_tmod"};

QJsonObject triple(const QJsonValue& total, const QJsonValue& internal,
                   const QJsonValue& external) {
    return {{QStringLiteral("total"), total},
            {QStringLiteral("internal"), internal},
            {QStringLiteral("external"), external}};
}

// A value, or null while it is not known.
template <typename T, typename Shown> QJsonValue known(const std::optional<T>& value, Shown shown) {
    return value ? QJsonValue(shown(*value)) : QJsonValue();
}

QJsonValue number(const std::optional<int>& value) {
    return known(value, [](int v) { return v; });
}

QJsonValue volts(const std::optional<Volts>& value) {
    return known(value, [](const Volts& v) { return v.volts(); });
}

QJsonValue voltsText(const std::optional<Volts>& value) {
    return known(value, [](const Volts& v) { return voltageText(v); });
}

QJsonValue hours(const std::optional<Hours>& value) {
    return known(value, [](const Hours& h) { return h.hours(); });
}

QJsonValue textTriple(const std::optional<SplitAmps>& amps) {
    return known(amps, [](const SplitAmps& a) {
        const SplitTexts t = splitTexts(a);
        return triple(t.total, t.internal, t.external);
    });
}

QJsonValue ampsTriple(const std::optional<SplitAmps>& amps) {
    return known(amps, [](const SplitAmps& a) {
        return triple(a.total().amps(), a.internal.amps(), a.external.amps());
    });
}

QJsonValue ampHoursTriple(const std::optional<SplitAmpHours>& ampHours) {
    return known(ampHours, [](const SplitAmpHours& ah) {
        return triple(ah.total(), ah.internal, ah.external);
    });
}

QJsonObject statusTexts(const CurrentStateTexts& texts) {
    QJsonObject object;
    for (size_t row = 0; row < StatusKeys.size(); ++row) {
        const QString& value = texts.statusValues[row];
        object.insert(QLatin1String(StatusKeys[row]),
                      value == NotKnownText ? QJsonValue() : QJsonValue(value));
    }
    return object;
}

} // namespace

QJsonObject currentStateValues(const CurrentState& s, bool withStatus) {
    QJsonObject object{
        {QStringLiteral("battery_voltage_v"), volts(s.battery)},
        {QStringLiteral("day_min_v"), volts(s.todaysMinimum)},
        {QStringLiteral("day_max_v"), volts(s.todaysMaximum)},
        {QStringLiteral("charge_current_a"), ampsTriple(s.chargeCurrent)},
        {QStringLiteral("load_current_a"), ampsTriple(s.loadCurrent)},
        {QStringLiteral("charge_ah"), ampHoursTriple(s.chargeAmpHours)},
        {QStringLiteral("load_ah"), ampHoursTriple(s.loadAmpHours)},
        {QStringLiteral("soc_percent"), number(s.stateOfChargePercent)},
        {QStringLiteral("temperature_c"), number(s.temperatureCelsius)},
    };
    if (withStatus) {
        object.insert(QStringLiteral("clock_h"), hours(s.clock));
        object.insert(QStringLiteral("float_time_h"), hours(s.floatStart));
        object.insert(QStringLiteral("pwm_percent"), number(s.pwmPercent));
        object.insert(QStringLiteral("solar_voltage_v"), volts(s.solar));
        object.insert(QStringLiteral("days_since_boost"), number(s.daysSinceBoost));
        object.insert(QStringLiteral("days_since_equalise"), number(s.daysSinceEqualise));
        object.insert(QStringLiteral("days_since_generator"), number(s.daysSinceGeneratorRun));
        object.insert(QStringLiteral("day_night_counter"), number(s.dayNightCounter));
    }
    return object;
}

// Every reading of the current state (and of the status table), texts as the window shows
// them and numbers under "values"; null for what was not read.
QJsonObject currentStateReadings(const CurrentState& s, bool withStatus) {
    const CurrentStateTexts texts = currentStateTexts(s, English);
    const auto shown = [](const QString& text) {
        return text == NotKnownText ? QJsonValue() : QJsonValue(text);
    };
    QJsonObject object{
        {QStringLiteral("model"), known(s.model, [](const QString& m) { return m; })},
        {QStringLiteral("nominal_voltage"),
         known(s.systemVoltageIndex, [](int i) { return QString::number(nominalVolts(i)); })},
        {QStringLiteral("state"), shown(texts.Statelab)},
        {QStringLiteral("battery_voltage"), voltsText(s.battery)},
        {QStringLiteral("day_min"), voltsText(s.todaysMinimum)},
        {QStringLiteral("day_max"), voltsText(s.todaysMaximum)},
        {QStringLiteral("soc"), number(s.stateOfChargePercent)},
        {QStringLiteral("temperature"), number(s.temperatureCelsius)},
        {QStringLiteral("charge_current"), textTriple(s.chargeCurrent)},
        {QStringLiteral("load_current"), textTriple(s.loadCurrent)},
        {QStringLiteral("charge_ah"), ampHoursTriple(s.chargeAmpHours)},
        {QStringLiteral("load_ah"), ampHoursTriple(s.loadAmpHours)},
        {QStringLiteral("values"), currentStateValues(s, withStatus)},
    };
    if (withStatus)
        object.insert(QStringLiteral("status"), statusTexts(texts));
    return object;
}
