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

// A family of the last reading's values, for the sites that are up.
void readingFamily(MetricsWriter& out, const std::vector<SiteStatus>& sites, const char* name,
                   const char* help,
                   const std::function<void(const Reading&, const Labels&)>& samples) {
    out.family(name, "gauge", help);
    for (const SiteStatus& site : sites)
        if (site.up && site.last)
            samples(*site.last,
                    siteLabel(site) + ',' + label("model", site.last->identity.ModelName));
}

Labels withSource(const Labels& labels, const char* source) {
    return labels + ",source=\"" + source + '"';
}

void splitSamples(MetricsWriter& out, const char* name, const Labels& labels, double internal,
                  double external, double total) {
    out.sample(name, withSource(labels, "internal"), internal);
    out.sample(name, withSource(labels, "external"), external);
    out.sample(name, withSource(labels, "total"), total);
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
                  [&out](const Reading& r, const Labels& labels) {
                      out.sample("tarvik_battery_voltage_volts", labels, r.state.battery.volts());
                  });
    readingFamily(out, sites, "tarvik_charge_current_amperes",
                  "Charge current by shunt: the controller's own, the external one, and both.",
                  [&out](const Reading& r, const Labels& labels) {
                      const SplitAmps& a = r.state.chargeCurrent;
                      splitSamples(out, "tarvik_charge_current_amperes", labels, a.internal.amps(),
                                   a.external.amps(), a.total().amps());
                  });
    readingFamily(out, sites, "tarvik_load_current_amperes",
                  "Load current by shunt: the controller's own, the external one, and both.",
                  [&out](const Reading& r, const Labels& labels) {
                      const SplitAmps& a = r.state.loadCurrent;
                      splitSamples(out, "tarvik_load_current_amperes", labels, a.internal.amps(),
                                   a.external.amps(), a.total().amps());
                  });
    readingFamily(
        out, sites, "tarvik_charge_amphours",
        "Today's charge in amp-hours by shunt; starts again at the controller's midnight.",
        [&out](const Reading& r, const Labels& labels) {
            const SplitAmpHours& ah = r.state.chargeAmpHours;
            splitSamples(out, "tarvik_charge_amphours", labels, ah.internal, ah.external,
                         ah.total());
        });
    readingFamily(out, sites, "tarvik_load_amphours",
                  "Today's discharge in amp-hours by shunt; starts again at the controller's "
                  "midnight.",
                  [&out](const Reading& r, const Labels& labels) {
                      const SplitAmpHours& ah = r.state.loadAmpHours;
                      splitSamples(out, "tarvik_load_amphours", labels, ah.internal, ah.external,
                                   ah.total());
                  });
    readingFamily(out, sites, "tarvik_state_of_charge_percent", "Battery state of charge.",
                  [&out](const Reading& r, const Labels& labels) {
                      out.sample("tarvik_state_of_charge_percent", labels,
                                 r.state.stateOfChargePercent);
                  });
    readingFamily(out, sites, "tarvik_temperature_celsius", "Battery temperature.",
                  [&out](const Reading& r, const Labels& labels) {
                      out.sample("tarvik_temperature_celsius", labels, r.state.temperatureCelsius);
                  });
    readingFamily(out, sites, "tarvik_solar_voltage_volts",
                  "Solar input voltage (read with the status).",
                  [&out](const Reading& r, const Labels& labels) {
                      if (r.withStatus)
                          out.sample("tarvik_solar_voltage_volts", labels, r.state.solar.volts());
                  });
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
