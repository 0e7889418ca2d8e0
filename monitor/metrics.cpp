#include "metrics.h"

#include <array>
#include <charconv>
#include <functional>

namespace {

// The labels of a sample as written between its braces: site="north",model="VX60". Site names
// hold only letters, digits, '-' and '_', models and reasons come from tables: no label value
// needs escaping.
using Labels = QByteArray;

// Reasons a read can fail for, each counted from zero so that a rate is there from the start.
constexpr std::array<ReadFailureReason, 7> CountedReasons{
    ReadFailureReason::Port,       ReadFailureReason::Dial,   ReadFailureReason::Timeout,
    ReadFailureReason::Mismatch,   ReadFailureReason::NoData, ReadFailureReason::PortLost,
    ReadFailureReason::CarrierLost};

// The shortest text that reads back as the same number: 27.4, not 27.399999999999999.
QByteArray number(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return QByteArray(text.data(), end - text.data());
}

class MetricsWriter {
public:
    void family(const char* name, const char* type, const char* help) {
        text += QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + ' ' + type + '\n';
    }

    void sample(const char* name, const Labels& labels, double value) {
        text += name;
        text += '{';
        text += labels;
        text += "} ";
        text += number(value);
        text += '\n';
    }

    QByteArray text;
};

Labels label(const char* key, const QString& value) {
    return key + QByteArrayLiteral("=\"") + value.toUtf8() + '"';
}

Labels siteLabel(const SiteStatus& site) {
    return label("site", site.config.name);
}

// The values a reading gives a family: one, or one for each shunt and both (label source).
struct Value {
    const char* source; // nullptr: the family has no source label
    double value;
};
using Values = std::vector<Value>;

Values bySource(double internal, double external, double total) {
    return {{"internal", internal}, {"external", external}, {"total", total}};
}

// The values of a reading the controller gave; none for one it was not asked for.
template <typename T, typename Shown> Values ifRead(const std::optional<T>& value, Shown shown) {
    return value ? shown(*value) : Values{};
}

Values single(double value) {
    return {{nullptr, value}};
}

Values ampsBySource(const SplitAmps& a) {
    return bySource(a.internal.amps(), a.external.amps(), a.total().amps());
}

Values ampHoursBySource(const SplitAmpHours& ah) {
    return bySource(ah.internal, ah.external, ah.total());
}

Values volts(const Volts& v) {
    return single(v.volts());
}

Values whole(int value) {
    return single(static_cast<double>(value));
}

// A family of the last reading's values, for the sites that are up.
void readingFamily(MetricsWriter& out, const std::vector<SiteStatus>& sites, const char* name,
                   const char* help, const std::function<Values(const Reading&)>& values) {
    out.family(name, "gauge", help);
    for (const SiteStatus& site : sites) {
        if (!site.up || !site.last)
            continue;
        const Labels labels = siteLabel(site) + ',' + label("model", site.last->identity.ModelName);
        for (const Value& value : values(*site.last))
            out.sample(name,
                       value.source == nullptr
                           ? labels
                           : labels + ',' + label("source", QLatin1String(value.source)),
                       value.value);
    }
}

void healthFamilies(MetricsWriter& out, const std::vector<SiteStatus>& sites) {
    out.family("tarvik_site_up", "gauge", "Whether the site's last read succeeded (1) or not (0).");
    for (const SiteStatus& site : sites)
        out.sample("tarvik_site_up", siteLabel(site), site.up ? 1 : 0);
    out.family("tarvik_reads_total", "counter", "Reads of the site that ended, read or not.");
    for (const SiteStatus& site : sites)
        out.sample("tarvik_reads_total", siteLabel(site), static_cast<double>(site.reads));
    out.family("tarvik_read_failures_total", "counter",
               "Reads of the site that failed, by reason.");
    for (const SiteStatus& site : sites)
        for (const ReadFailureReason reason : CountedReasons) {
            const QString name = reasonLabel(reason);
            const auto found = site.failures.find(name);
            out.sample("tarvik_read_failures_total", siteLabel(site) + ',' + label("reason", name),
                       found == site.failures.end() ? 0 : static_cast<double>(found->second));
        }
    out.family("tarvik_last_read_timestamp_seconds", "gauge",
               "When the site was last read, in seconds since 1970.");
    for (const SiteStatus& site : sites)
        if (site.last)
            out.sample("tarvik_last_read_timestamp_seconds", siteLabel(site),
                       static_cast<double>(site.last->time.toMSecsSinceEpoch()) / 1000.0);
    out.family("tarvik_read_duration_seconds", "gauge",
               "How long the site's last read took, dialling included.");
    for (const SiteStatus& site : sites)
        if (site.reads > 0)
            out.sample("tarvik_read_duration_seconds", siteLabel(site), site.lastSeconds);
}

// The amp-hour counts are named "amphours": a "_hours" in a name is a unit to Prometheus' checks,
// which want seconds there.
void readingFamilies(MetricsWriter& out, const std::vector<SiteStatus>& sites) {
    readingFamily(out, sites, "tarvik_battery_voltage_volts", "Battery voltage.",
                  [](const Reading& r) { return ifRead(r.state.battery, volts); });
    readingFamily(out, sites, "tarvik_charge_current_amperes",
                  "Charge current by shunt: the controller's own, the external one, and both.",
                  [](const Reading& r) { return ifRead(r.state.chargeCurrent, ampsBySource); });
    readingFamily(out, sites, "tarvik_load_current_amperes",
                  "Load current by shunt: the controller's own, the external one, and both.",
                  [](const Reading& r) { return ifRead(r.state.loadCurrent, ampsBySource); });
    readingFamily(
        out, sites, "tarvik_charge_amphours",
        "Today's charge in amp-hours by shunt; starts again at the controller's midnight.",
        [](const Reading& r) { return ifRead(r.state.chargeAmpHours, ampHoursBySource); });
    readingFamily(out, sites, "tarvik_load_amphours",
                  "Today's discharge in amp-hours by shunt; starts again at the controller's "
                  "midnight.",
                  [](const Reading& r) { return ifRead(r.state.loadAmpHours, ampHoursBySource); });
    readingFamily(out, sites, "tarvik_state_of_charge_percent", "Battery state of charge.",
                  [](const Reading& r) { return ifRead(r.state.stateOfChargePercent, whole); });
    readingFamily(out, sites, "tarvik_temperature_celsius", "Battery temperature.",
                  [](const Reading& r) { return ifRead(r.state.temperatureCelsius, whole); });
    readingFamily(
        out, sites, "tarvik_solar_voltage_volts", "Solar input voltage (read with the status).",
        [](const Reading& r) { return r.withStatus ? ifRead(r.state.solar, volts) : Values{}; });
}

} // namespace

QByteArray metricsText(const std::vector<SiteStatus>& sites) {
    constexpr qsizetype BytesPerSite = 2048;
    MetricsWriter out;
    out.text.reserve(BytesPerSite * static_cast<qsizetype>(sites.size() + 1));
    healthFamilies(out, sites);
    readingFamilies(out, sites);
    return out.text;
}
