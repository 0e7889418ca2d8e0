#include "clirun.h"
#include "monitorrig.h"
#include "testmain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int ReadMs = 30000;
// A modem site's turn is a dial, its reads and a hang-up of about 6 s.
constexpr int ModemTurnMs = 45000;
constexpr int StopMs = 45000;

const QByteArray DialNumber = "5551234";

// Three controllers on TCP ports, the third behind a modem; every site read every 2 s.
struct ThreeSites {
    Simulator north{{"--model", "vx60", "--system", "48"}};
    Simulator south{{"--model", "vx40", "--system", "24"}};
    Simulator hill{{"--model", "vx20", "--modem", "--ring-delay", "200"}};

    bool start() { return north.start() && south.start() && hill.start(); }

    QByteArray sites() const {
        return siteTable("north", north.address(), "every = 2\nfast = true\n") +
               siteTable("south", south.address(), "every = 2\nfast = true\n") +
               siteTable("hill", hill.address(),
                         "every = 2\nfast = true\ndial = \"" + DialNumber + "\"\n");
    }
};

QByteArray mqttTable(quint16 port) {
    return "[mqtt]\nhost = \"127.0.0.1\"\nport = " + QByteArray::number(port) + "\n";
}

const QByteArray AnyHttpPort = "[http]\nlisten = \"127.0.0.1:0\"\n";

QString topic(const QString& site, const char* what) {
    return QStringLiteral("tarvik/%1/%2").arg(site, QLatin1String(what));
}

bool isOnline(const QByteArray& payload) {
    return payload == "online";
}

// The three sites read by a running monitor that publishes to a broker, with a subscriber.
struct MonitoredSites {
    ThreeSites sims;
    Broker broker;
    Subscriber subscriber;
    std::optional<MonitorProcess> monitor;

    bool startMonitor() {
        if (!broker.start() || !subscriber.start(broker.port()))
            return false;
        monitor.emplace(mqttTable(broker.port()) + AnyHttpPort + sims.sites());
        return monitor->start();
    }
    bool allOnline() {
        for (const char* site : {"north", "south", "hill"})
            if (!subscriber.waitFor(topic(site, "availability"), isOnline, ModemTurnMs))
                return false;
        return true;
    }
};

// What tarvik-cli reads of the same controller: "read status --json".
QJsonObject cliStatus(const Simulator& simulator, bool dial = false) {
    QStringList arguments{"--port", simulator.address(), "--fast"};
    if (dial)
        arguments << "--dial" << QString::fromUtf8(DialNumber);
    const CliRun run = runCli(arguments << "read"
                                        << "status"
                                        << "--json");
    return run.exitCode == 0 ? run.json() : QJsonObject();
}

// The state field a discovery config reads, as Home Assistant would find it.
QJsonValue templateField(const QJsonObject& config, const QJsonObject& state) {
    static const QRegularExpression field(QStringLiteral("value_json\\.([a-z_.]+)"));
    QJsonValue value = state;
    const auto match = field.match(config.value("value_template").toString());
    for (const QString& key : match.captured(1).split(u'.'))
        value = value.toObject().value(key);
    return value;
}

bool havePrograms(QString& missing) {
    for (const char* program : {"mosquitto", "mosquitto_sub", "prometheus", "promtool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            missing += QLatin1String(program) + u' ';
    return missing.isEmpty();
}

} // namespace

class MonitorEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QString missing;
        QVERIFY2(havePrograms(missing),
                 qPrintable("not installed (./scripts/setup.sh installs them): " + missing));
    }

    // The broker gets each site's state, whose numbers are tarvik-cli's, and Home Assistant's
    // discovery of the same values; /metrics and /sites say the same.
    void publishesWhatTarvikCliReads() {
        MonitoredSites sites;
        QVERIFY(sites.sims.start());
        const std::map<QString, QJsonObject> cli{{"north", cliStatus(sites.sims.north)},
                                                 {"south", cliStatus(sites.sims.south)},
                                                 {"hill", cliStatus(sites.sims.hill, true)}};
        for (const auto& [site, json] : cli)
            QVERIFY2(json.value("complete").toBool(), qPrintable(site));
        QVERIFY(sites.startMonitor());
        Subscriber& subscriber = sites.subscriber;
        MonitorProcess& monitor = *sites.monitor;

        for (const auto& [site, json] : cli) {
            QVERIFY2(subscriber.waitFor(topic(site, "availability"), isOnline, ModemTurnMs),
                     monitor.process().errors().constData());
            const QJsonObject state = subscriber.lastJson(topic(site, "state"));
            const QJsonObject values = json.value("values").toObject();
            QVERIFY(!values.isEmpty());
            for (auto it = values.begin(); it != values.end(); ++it)
                QVERIFY2(state.value(it.key()) == it.value(), qPrintable(site + ": " + it.key()));
            for (const char* key : {"model", "state", "nominal_voltage"})
                QCOMPARE(state.value(key), json.value(key));
            QCOMPARE(state.value("site").toString(), site);

            const QString model = json.value("model").toString(); // "VX60 v3"
            const QString sensors = "homeassistant/sensor/tarvik_" + site;
            QVERIFY(subscriber.topics().contains(sensors + "_battery_voltage/config"));
            int discovered = 0;
            for (const QString& config : subscriber.topics()) {
                if (!config.contains("/tarvik_" + site + "_"))
                    continue;
                ++discovered;
                const QJsonObject payload =
                    QJsonDocument::fromJson(subscriber.last(config)).object();
                const QJsonObject device = payload.value("device").toObject();
                QCOMPARE(device.value("model").toString(), model.section(' ', 0, 0));
                QCOMPARE("v" + device.value("sw_version").toString(), model.section(' ', 1, 1));
                QCOMPARE(payload.value("state_topic").toString(), topic(site, "state"));
                QCOMPARE(payload.value("availability_topic").toString(),
                         topic(site, "availability"));
                QVERIFY2(!templateField(payload, state).isUndefined(), qPrintable(config));
            }
            QCOMPARE(discovered, 29);
            QCOMPARE(monitor.metric("tarvik_battery_voltage_volts{site=\"" + site + "\",model=\"" +
                                    model.section(' ', 0, 0) + "\"}"),
                     std::optional<double>(values.value("battery_voltage_v").toDouble()));
        }
        const QJsonArray known =
            QJsonDocument::fromJson(monitor.get("/sites")).object().value("sites").toArray();
        QCOMPARE(known.size(), 3);
        for (const QJsonValue& site : known)
            QVERIFY(site.toObject().value("up").toBool());
        QCOMPARE(monitor.get("/healthz"), QByteArray("ok\n"));
    }

    void prometheusOwnCheckPassesOnTheMetrics() {
        Simulator north{{"--model", "vx80", "--system", "48"}};
        QVERIFY(north.start());
        MonitorProcess monitor(AnyHttpPort +
                               siteTable("north", north.address(), "every = 2\nfast = true\n") +
                               siteTable("nowhere", "tcp://127.0.0.1:1", "every = 2\n"));
        QVERIFY(monitor.start());
        QVERIFY(QTest::qWaitFor(
            [&] { return monitor.metric("tarvik_site_up{site=\"north\"}") == 1; }, ReadMs));
        QProcess check;
        check.start(QStringLiteral("promtool"), {"check", "metrics"});
        QVERIFY(check.waitForStarted());
        check.write(monitor.get("/metrics"));
        check.closeWriteChannel();
        QVERIFY(QTest::qWaitFor([&] { return check.state() == QProcess::NotRunning; }, 10000));
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());
    }

    // A site whose controller goes away is offline and down while the others go on; it comes
    // back by itself.
    void aSiteThatStopsAnsweringGoesOfflineAndComesBack() {
        MonitoredSites sites;
        QVERIFY(sites.sims.start() && sites.startMonitor());
        QVERIFY(sites.allOnline());
        ThreeSites& sims = sites.sims;
        Subscriber& subscriber = sites.subscriber;
        MonitorProcess& monitor = *sites.monitor;

        sims.south.kill();
        QVERIFY(subscriber.waitForPayload(topic("south", "availability"), "offline", ReadMs));
        QCOMPARE(monitor.metric("tarvik_site_up{site=\"south\"}"), std::optional<double>(0));
        const int northStates = subscriber.count(topic("north", "state"));
        const int hillStates = subscriber.count(topic("hill", "state"));
        QVERIFY(subscriber.waitFor(
            topic("north", "state"),
            [&](const QByteArray&) {
                return subscriber.count(topic("north", "state")) > northStates + 1;
            },
            ReadMs));
        QVERIFY(subscriber.waitFor(
            topic("hill", "state"),
            [&](const QByteArray&) {
                return subscriber.count(topic("hill", "state")) > hillStates;
            },
            ModemTurnMs));
        QCOMPARE(monitor.metric("tarvik_site_up{site=\"north\"}"), std::optional<double>(1));
        QCOMPARE(subscriber.last(topic("north", "availability")), QByteArray("online"));
        QVERIFY(
            monitor.metric("tarvik_read_failures_total{site=\"south\",reason=\"port\"}")
                    .value_or(0) +
                monitor.metric("tarvik_read_failures_total{site=\"south\",reason=\"port_lost\"}")
                    .value_or(0) >=
            1);

        QVERIFY(sims.south.start());
        QVERIFY(subscriber.waitFor(topic("south", "availability"), isOnline, ReadMs));
        QCOMPARE(monitor.metric("tarvik_site_up{site=\"south\"}"), std::optional<double>(1));
    }

    // Two sites on one line (an adapter that takes one connection at a time) are read in turn,
    // neither ever refused, while a site on another line is read beside them.
    void sitesOnOneLineTakeTurns() {
        Simulator shared{{"--model", "vx60", "--system", "48"}};
        Simulator other{{"--model", "vx40", "--system", "24"}};
        QVERIFY(shared.start() && other.start());
        MonitorProcess monitor(AnyHttpPort +
                               siteTable("first", shared.address(), "every = 1\nfast = true\n") +
                               siteTable("second", shared.address(), "every = 1\nfast = true\n") +
                               siteTable("beside", other.address(), "every = 1\nfast = true\n"));
        QVERIFY(monitor.start());
        const auto reads = [&monitor](const char* site) {
            return monitor.metric(QStringLiteral("tarvik_reads_total{site=\"%1\"}").arg(site))
                .value_or(0);
        };
        QVERIFY(
            QTest::qWaitFor([&] { return reads("first") >= 4 && reads("second") >= 4; }, ReadMs));
        QVERIFY(reads("beside") >= 4);
        const QByteArray metrics = monitor.get("/metrics");
        for (const char* site : {"first", "second", "beside"})
            QVERIFY2(metrics.contains(
                         QStringLiteral("tarvik_site_up{site=\"%1\"} 1").arg(site).toUtf8()),
                     site);
        QVERIFY2(!monitor.process().errors().contains("not read"),
                 monitor.process().errors().constData());
    }

    // Readings go on without a broker; once it is there, or back, it gets every retained
    // message again, the discovery configs included.
    void theBrokerMayBeDownAtStartOrGoAway() {
        Simulator north{{"--model", "vx60", "--system", "48"}};
        QVERIFY(north.start());
        Broker broker;
        MonitorProcess monitor(mqttTable(broker.port()) + AnyHttpPort +
                               siteTable("north", north.address(), "every = 1\nfast = true\n"));
        QVERIFY(monitor.start());
        QVERIFY(monitor.process().waitForError("MQTT: cannot reach", ReadMs));
        QVERIFY(QTest::qWaitFor(
            [&] { return monitor.metric("tarvik_reads_total{site=\"north\"}").value_or(0) >= 2; },
            ReadMs));

        QVERIFY(broker.start());
        QVERIFY(monitor.process().waitForError("MQTT: connected", ReadMs));
        const QString discovery = "homeassistant/sensor/tarvik_north_battery_voltage/config";
        {
            Subscriber subscriber;
            QVERIFY(subscriber.start(broker.port()));
            QVERIFY(subscriber.waitFor(
                discovery, [](const QByteArray& p) { return !p.isEmpty(); }, ReadMs));
            QVERIFY(subscriber.waitFor(topic("north", "availability"), isOnline, ReadMs));
        }

        broker.stop();
        QVERIFY(monitor.process().waitForError("MQTT: lost", ReadMs));
        const double readsWithoutBroker =
            monitor.metric("tarvik_reads_total{site=\"north\"}").value_or(0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return monitor.metric("tarvik_reads_total{site=\"north\"}").value_or(0) >
                       readsWithoutBroker + 1;
            },
            ReadMs));

        // A new broker with nothing retained: what it holds the monitor sent again.
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.start(broker.port()));
        QVERIFY(subscriber.waitFor(
            discovery, [](const QByteArray& p) { return !p.isEmpty(); }, ReadMs));
        QVERIFY(subscriber.waitFor(
            topic("north", "state"),
            [](const QByteArray& p) { return p.contains("\"site\":\"north\""); }, ReadMs));
        QCOMPARE(subscriber.last(topic("north", "availability")), QByteArray("online"));
    }

    // SIGTERM: the reads end, the call is hung up, every site goes offline, exit 0.
    void stoppingHangsUpAndSetsEverySiteOffline() {
        MonitoredSites sites;
        QVERIFY(sites.sims.start() && sites.startMonitor());
        QVERIFY(sites.allOnline());
        ThreeSites& sims = sites.sims;
        Subscriber& subscriber = sites.subscriber;
        MonitorProcess& monitor = *sites.monitor;
        // Stop during the second call.
        QVERIFY(QTest::qWaitFor(
            [&] { return sims.hill.process().output().count("modem: ATDT") >= 2; }, ModemTurnMs));
        monitor.process().terminate();
        QCOMPARE(monitor.process().waitForExit(StopMs), 0);
        for (const char* site : {"north", "south", "hill"})
            QVERIFY2(subscriber.waitForPayload(topic(site, "availability"), "offline", 5000), site);
        const QByteArray modem = sims.hill.process().output();
        QVERIFY2(modem.lastIndexOf("modem: ATH0") > modem.lastIndexOf("modem: ATDT"),
                 modem.constData());
    }

    // If the monitor dies, the broker's last will sets each site offline.
    void theLastWillSetsTheSitesOfflineWhenTheMonitorDies() {
        Simulator north{{"--model", "vx60", "--system", "48"}};
        Simulator south{{"--model", "vx40", "--system", "24"}};
        QVERIFY(north.start() && south.start());
        Broker broker;
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.start(broker.port()));
        MonitorProcess monitor(mqttTable(broker.port()) + AnyHttpPort +
                               siteTable("north", north.address(), "fast = true\n") +
                               siteTable("south", south.address(), "fast = true\n"));
        QVERIFY(monitor.start());
        for (const char* site : {"north", "south"})
            QVERIFY(subscriber.waitFor(topic(site, "availability"), isOnline, ReadMs));
        monitor.process().kill();
        for (const char* site : {"north", "south"})
            QVERIFY2(subscriber.waitForPayload(topic(site, "availability"), "offline", 10000),
                     site);
    }

    // A real Prometheus scrapes /metrics; its query API has the simulator's battery voltage.
    void prometheusScrapesTheBatteryVoltage() {
        Simulator north{{"--model", "vx60", "--system", "48"}};
        QVERIFY(north.start());
        const double volts =
            cliStatus(north).value("values").toObject().value("battery_voltage_v").toDouble();
        QVERIFY(volts > 0);
        MonitorProcess monitor(AnyHttpPort +
                               siteTable("north", north.address(), "every = 2\nfast = true\n"));
        QVERIFY(monitor.start());
        PrometheusServer prometheus;
        QVERIFY2(prometheus.start(monitor.httpPort()), prometheus.process().errors().constData());
        const QString query = "tarvik_battery_voltage_volts{site=\"north\",model=\"VX60\"}";
        QVERIFY2(QTest::qWaitFor([&] { return prometheus.query(query).has_value(); }, 60000),
                 prometheus.process().errors().right(2000).constData());
        QCOMPARE(prometheus.query(query), std::optional<double>(volts));
        QCOMPARE(prometheus.query("tarvik_site_up{site=\"north\"}"), std::optional<double>(1));
    }

    void onceReadsEverySiteOnceAndSaysWhetherAllWereRead_data() {
        QTest::addColumn<bool>("withADeadSite");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("all read") << false << 0;
        QTest::newRow("one not read") << true << 1;
    }
    void onceReadsEverySiteOnceAndSaysWhetherAllWereRead() {
        QFETCH(bool, withADeadSite);
        QFETCH(int, exitCode);
        Simulator north{{"--model", "vx60", "--system", "48"}};
        QVERIFY(north.start());
        Broker broker;
        QVERIFY(broker.start());
        QByteArray config = mqttTable(broker.port()) + "[http]\nlisten = \"\"\n" +
                            siteTable("north", north.address(), "fast = true\n");
        if (withADeadSite)
            config += siteTable("nowhere", QStringLiteral("tcp://127.0.0.1:%1").arg(freePort()));
        MonitorProcess monitor(config);
        QVERIFY(monitor.start({"--once"}));
        QCOMPARE(monitor.process().waitForExit(ReadMs), exitCode);
        // What it published stays with the broker.
        Subscriber subscriber;
        QVERIFY(subscriber.start(broker.port()));
        QVERIFY(subscriber.waitFor(topic("north", "availability"), isOnline, 5000));
        QVERIFY(subscriber.lastJson(topic("north", "state")).contains("battery_voltage_v"));
        if (withADeadSite)
            QVERIFY(subscriber.waitForPayload(topic("nowhere", "availability"), "offline", 5000));
    }

    // A dial the modem answers "BUSY" is a failed read of that site, said with the modem's word.
    void aBusyModemIsAFailedDial() {
        Simulator hill{{"--model", "vx20", "--modem", "--modem-answer", "busy"}};
        QVERIFY(hill.start());
        MonitorProcess monitor(
            "[http]\nlisten = \"\"\n" +
            siteTable("hill", hill.address(), "dial = \"" + DialNumber + "\"\n"));
        QVERIFY(monitor.start({"--once"}));
        QCOMPARE(monitor.process().waitForExit(ModemTurnMs), 1);
        QVERIFY2(monitor.process().errors().contains(
                     "hill: not read, down (dial): the modem answered BUSY"),
                 monitor.process().errors().constData());
        QVERIFY(hill.process().output().contains("modem: ATDT" + DialNumber));
    }

    // Each reading adds an entry to the site's log and a line to its CSV file, with what
    // tarvik-cli reads; a site that is not read adds nothing.
    void theLogFolderGetsAnEntryForEachReading() {
        Simulator north{{"--model", "vx60", "--system", "48"}};
        QVERIFY(north.start());
        const QJsonObject cli = cliStatus(north);
        QTemporaryDir folder;
        MonitorProcess monitor(
            "[http]\nlisten = \"\"\n[log]\nfolder = \"" + folder.path().toUtf8() + "\"\n" +
            siteTable("north", north.address(), "fast = true\n") +
            siteTable("nowhere", QStringLiteral("tcp://127.0.0.1:%1").arg(freePort())));
        QVERIFY(monitor.start({"--once"}));
        QCOMPARE(monitor.process().waitForExit(ReadMs), 1);
        QFile csv(folder.filePath("north/LOGFILE.CSV"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QCOMPARE(lines.size(), 2); // one line and the end after it
        QVERIFY2(lines.first().contains(",\"VX60 v3\",48V,FLOAT," +
                                        cli.value("battery_voltage").toString().toUtf8() + "V,"),
                 lines.first().constData());
        QVERIFY(QFile::exists(folder.filePath("north/LogFile.rtf")));
        QVERIFY(!QFile::exists(folder.filePath("nowhere")));
    }

    void aBadConfigurationIsRefusedWithItsLine() {
        MonitorProcess bad("[[site]]\nname = \"north\"\nport = \"COM1\"\nevry = 10\n");
        QVERIFY(bad.start());
        QCOMPARE(bad.process().waitForExit(10000), 2);
        QVERIFY2(
            bad.process().errors().contains(bad.configPath().toUtf8() + ":4: unknown key \"evry\""),
            bad.process().errors().constData());
        MonitorProcess good("[[site]]\nname = \"north\"\nport = \"COM1\"\nevery = 10\n");
        QVERIFY(good.start({"--check-config"}));
        QCOMPARE(good.process().waitForExit(10000), 0);
    }

    // A broker that wants TLS and a login.
    void publishesOverTlsWithALogin() {
        QTemporaryDir dir;
        const auto path = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
        QVERIFY(makeCertificates(dir));
        QProcess passwd;
        passwd.start("mosquitto_passwd", {"-b", "-c", path("broker.pw"), "tarvik", "s3cret"});
        QVERIFY(passwd.waitForFinished() && passwd.exitCode() == 0);
        QFile password(path("mqtt.pw"));
        QVERIFY(password.open(QIODevice::WriteOnly));
        password.write("s3cret\n");
        password.close();

        // A broker started as root reads its files as the user mosquitto.
        for (const char* name : {"", "ca.crt", "server.crt", "server.key", "broker.pw"})
            QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup |
                                                  QFile::ExeGroup);
        Simulator north{{"--model", "vx60", "--system", "48"}};
        QVERIFY(north.start());
        Broker broker;
        QVERIFY(broker.start(Broker::Tls{path("ca.crt"), path("server.crt"), path("server.key"),
                                         path("broker.pw")}));
        const QByteArray mqtt =
            "[mqtt]\nhost = \"localhost\"\nport = " + QByteArray::number(broker.port()) +
            "\nusername = \"tarvik\"\npassword_file = \"" + path("mqtt.pw").toUtf8() +
            "\"\nca_file = \"" + path("ca.crt").toUtf8() + "\"\n";
        MonitorProcess monitor(mqtt + "[http]\nlisten = \"\"\n" +
                               siteTable("north", north.address(), "every = 2\nfast = true\n"));
        QVERIFY(monitor.start());
        Subscriber subscriber;
        QVERIFY(
            subscriber.start(broker.port(), Subscriber::Login{path("ca.crt"), "tarvik", "s3cret"}));
        QVERIFY2(subscriber.waitFor(topic("north", "availability"), isOnline, ReadMs),
                 monitor.process().errors().constData());
        QVERIFY(subscriber.lastJson(topic("north", "state")).contains("battery_voltage_v"));
    }

private:
    // A certificate authority and the broker's certificate for localhost and 127.0.0.1.
    static bool makeCertificates(const QTemporaryDir& dir) {
        const auto openssl = [&dir](const QStringList& arguments) {
            QProcess process;
            process.setWorkingDirectory(dir.path());
            process.start("openssl", arguments);
            return process.waitForFinished(30000) && process.exitCode() == 0;
        };
        QFile extensions(dir.filePath("san.ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            return false;
        extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        extensions.close();
        return openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=test CA", "-keyout", "ca.key", "-out", "ca.crt"}) &&
               openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout",
                        "server.key", "-out", "server.csr"}) &&
               openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                        "-CAcreateserial", "-days", "2", "-extfile", "san.ext", "-out",
                        "server.crt"});
    }
};

TARVIK_TEST_MAIN(MonitorEndToEndTest)

#include "test_monitor.moc"
