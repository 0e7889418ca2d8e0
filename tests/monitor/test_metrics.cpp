#include "readingfixture.h"
#include "testmain.h"

#include "metrics.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// "north" read with its status; "south" down after a timeout and a refused port, never read.
std::vector<SiteStatus> twoSites() {
    std::vector<SiteStatus> sites(2);
    sites[0].config.name = QStringLiteral("north");
    const Reading reading = vx80Reading(true);
    SiteReading read;
    read.image = reading.image;
    read.withStatus = true;
    sites[0].record({reading.time, 0.75, read});
    sites[1].config.name = QStringLiteral("south");
    sites[1].record({reading.time, 4.5, ReadFailure{ReadFailureReason::Timeout, "no reply"}});
    sites[1].record({reading.time, 0.01, ReadFailure{ReadFailureReason::Port, "refused"}});
    return sites;
}

} // namespace

class MetricsTest : public QObject {
    Q_OBJECT
private slots:
    void everySampleOfTheSites_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("up") << QByteArray("tarvik_site_up{site=\"north\"} 1");
        QTest::newRow("down") << QByteArray("tarvik_site_up{site=\"south\"} 0");
        QTest::newRow("reads") << QByteArray("tarvik_reads_total{site=\"south\"} 2");
        QTest::newRow("timeouts") << QByteArray(
            "tarvik_read_failures_total{site=\"south\",reason=\"timeout\"} 1");
        QTest::newRow("refused") << QByteArray(
            "tarvik_read_failures_total{site=\"south\",reason=\"port\"} 1");
        QTest::newRow("no failure yet")
            << QByteArray("tarvik_read_failures_total{site=\"north\",reason=\"mismatch\"} 0");
        QTest::newRow("last read")
            << QByteArray("tarvik_last_read_timestamp_seconds{site=\"north\"} 1772353805");
        QTest::newRow("duration") << QByteArray(
            "tarvik_read_duration_seconds{site=\"south\"} 0.01");
        QTest::newRow("battery") << QByteArray(
            "tarvik_battery_voltage_volts{site=\"north\",model=\"VX80\"} 51.2");
        QTest::newRow("charge total") << QByteArray(
            "tarvik_charge_current_amperes{site=\"north\",model=\"VX80\",source=\"total\"} 29.3");
        QTest::newRow("load external") << QByteArray(
            "tarvik_load_current_amperes{site=\"north\",model=\"VX80\",source=\"external\"} 12");
        QTest::newRow("charge Ah internal") << QByteArray(
            "tarvik_charge_amphours{site=\"north\",model=\"VX80\",source=\"internal\"} 312");
        QTest::newRow("load Ah total") << QByteArray(
            "tarvik_load_amphours{site=\"north\",model=\"VX80\",source=\"total\"} 78");
        QTest::newRow("soc") << QByteArray(
            "tarvik_state_of_charge_percent{site=\"north\",model=\"VX80\"} 87");
        QTest::newRow("temperature")
            << QByteArray("tarvik_temperature_celsius{site=\"north\",model=\"VX80\"} 24");
        QTest::newRow("solar") << QByteArray(
            "tarvik_solar_voltage_volts{site=\"north\",model=\"VX80\"} 74");
    }
    void everySampleOfTheSites() {
        QFETCH(QByteArray, line);
        const QList<QByteArray> lines = metricsText(twoSites()).split('\n');
        QVERIFY2(lines.contains(line), line.constData());
    }

    // A site that is down shows how it fails, never the values it once read.
    void aSiteThatIsDownHasNoValues() {
        std::vector<SiteStatus> sites = twoSites();
        sites[0].record({QDateTime::currentDateTimeUtc(), 4.5,
                         ReadFailure{ReadFailureReason::Timeout, "no reply"}});
        const QByteArray text = metricsText(sites);
        QVERIFY(text.contains("tarvik_site_up{site=\"north\"} 0"));
        QVERIFY(text.contains("tarvik_last_read_timestamp_seconds{site=\"north\"}"));
        for (const char* family : {"tarvik_battery_voltage_volts{", "tarvik_charge_amphours{",
                                   "tarvik_solar_voltage_volts{"})
            QVERIFY2(!text.contains(family), family);
    }

    void everyFamilyHasHelpAndTypeOnce() {
        const QByteArray text = metricsText(twoSites());
        for (const char* family :
             {"tarvik_site_up", "tarvik_reads_total", "tarvik_read_failures_total",
              "tarvik_last_read_timestamp_seconds", "tarvik_read_duration_seconds",
              "tarvik_battery_voltage_volts", "tarvik_charge_current_amperes",
              "tarvik_load_current_amperes", "tarvik_charge_amphours", "tarvik_load_amphours",
              "tarvik_state_of_charge_percent", "tarvik_temperature_celsius",
              "tarvik_solar_voltage_volts"}) {
            QCOMPARE(text.count(QByteArray("# HELP ") + family + ' '), 1);
            QCOMPARE(text.count(QByteArray("# TYPE ") + family + ' '), 1);
        }
    }

    void prometheusOwnCheckPasses() {
        const QString promtool = QStandardPaths::findExecutable(QStringLiteral("promtool"));
        if (promtool.isEmpty())
            QSKIP("promtool (Debian package prometheus) is not installed");
        QProcess check;
        check.start(promtool, {QStringLiteral("check"), QStringLiteral("metrics")});
        QVERIFY(check.waitForStarted());
        check.write(metricsText(twoSites()));
        check.closeWriteChannel();
        QVERIFY(check.waitForFinished());
        QVERIFY2(check.exitCode() == 0,
                 check.readAllStandardOutput() + check.readAllStandardError());
    }
};

TARVIK_TEST_MAIN(MetricsTest)

#include "test_metrics.moc"
