#include "testmain.h"

#include "monitorconfig.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

std::variant<MonitorConfig, ConfigError> parse(const QByteArray& text) {
    return parseMonitorConfig(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

QString refusal(const std::variant<MonitorConfig, ConfigError>& parsed) {
    const auto* error = std::get_if<ConfigError>(&parsed);
    return error != nullptr ? error->text(QStringLiteral("f")) : QString();
}

const QByteArray OneSite = "[[site]]\nname = \"north\"\nport = \"tcp://10.0.0.5:4001\"\n";

} // namespace

class MonitorConfigTest : public QObject {
    Q_OBJECT
private slots:
    void aSiteWithOnlyNameAndPortTakesTheDefaults() {
        const auto parsed = parse(OneSite);
        QVERIFY2(std::holds_alternative<MonitorConfig>(parsed), qPrintable(refusal(parsed)));
        const MonitorConfig& config = std::get<MonitorConfig>(parsed);
        QVERIFY(!config.mqtt);
        QVERIFY(config.http);
        QCOMPARE(config.http->host, QStringLiteral("127.0.0.1"));
        QCOMPARE(config.http->port, 9727);
        QVERIFY(config.logFolder.isEmpty());
        QCOMPARE(config.sites.size(), size_t{1});
        const SiteConfig& site = config.sites.front();
        QCOMPARE(site.name, QStringLiteral("north"));
        QCOMPARE(site.port, QStringLiteral("tcp://10.0.0.5:4001"));
        QCOMPARE(site.baud, 9600);
        QVERIFY(!site.siteNumber);
        QVERIFY(site.dial.isEmpty());
        QCOMPARE(site.everySeconds, 300);
        QVERIFY(site.wants(SiteRead::Current) && site.wants(SiteRead::Status));
        QVERIFY(!site.wants(SiteRead::History));
        QVERIFY(!site.fast);
    }

    void everyKeyIsTaken() {
        QTemporaryDir dir;
        const QString password = dir.filePath("pw");
        QFile file(password);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("s3cret\n");
        file.close();
        const QByteArray text =
            "[mqtt]\nhost = \"broker\"\nport = 8883\nprefix = \"solar/vx\"\n"
            "client_id = \"mon-2\"\nusername = \"tv\"\npassword_file = \"" +
            password.toUtf8() + "\"\nca_file = \"" + password.toUtf8() +
            "\"\n[http]\nlisten = \"[::1]:9100\"\n[log]\nfolder = \"/var/lib/t\"\n"
            "[[site]]\nname = \"south_2\"\nport = \"COM3\"\nbaud = 2400\n"
            "site = 12\ndial = \"5551234\"\npulse = true\nmodem_setup = \"&K0\"\n"
            "path_delay = 6\nevery = 60\nreads = [\"current\", \"history\"]\n"
            "fast = true\n";
        const auto parsed = parse(text);
        QVERIFY2(std::holds_alternative<MonitorConfig>(parsed), qPrintable(refusal(parsed)));
        const MonitorConfig& config = std::get<MonitorConfig>(parsed);
        QCOMPARE(config.mqtt->host, QStringLiteral("broker"));
        QCOMPARE(config.mqtt->port, 8883);
        QCOMPARE(config.mqtt->prefix, QStringLiteral("solar/vx"));
        QCOMPARE(config.mqtt->clientId, QStringLiteral("mon-2"));
        QCOMPARE(config.mqtt->username, QStringLiteral("tv"));
        QCOMPARE(config.mqtt->password, QStringLiteral("s3cret"));
        QCOMPARE(config.mqtt->caFile, password);
        QCOMPARE(config.http->host, QStringLiteral("::1"));
        QCOMPARE(config.http->port, 9100);
        QCOMPARE(config.logFolder, QStringLiteral("/var/lib/t"));
        const SiteConfig& site = config.sites.front();
        QCOMPARE(site.baud, 2400);
        QCOMPARE(site.siteNumber.value_or(-1), 12);
        QCOMPARE(site.dial, QStringLiteral("5551234"));
        QVERIFY(site.pulse);
        QCOMPARE(site.modemSetup, QStringLiteral("&K0"));
        QCOMPARE(site.pathDelay, 6);
        QCOMPARE(site.everySeconds, 60);
        QVERIFY(site.wants(SiteRead::History) && !site.wants(SiteRead::Status));
        QVERIFY(site.fast);
    }

    void anEmptyListenTurnsTheHttpServerOff() {
        const auto parsed = parse("[http]\nlisten = \"\"\n" + OneSite);
        QVERIFY(!std::get<MonitorConfig>(parsed).http);
    }

    void aBadFileIsRefusedWithItsLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown key") << QByteArray(OneSite + "colour = \"red\"\n") << 4
                                     << "unknown key \"colour\" in [[site]] on line 1";
        QTest::newRow("unknown section")
            << QByteArray("[mqt]\nhost = \"a\"\n" + OneSite) << 1 << "unknown section \"mqt\"";
        QTest::newRow("unknown mqtt key") << QByteArray("[mqtt]\npassword = \"x\"\n" + OneSite) << 2
                                          << "unknown key \"password\" in [mqtt]";
        QTest::newRow("duplicate site name")
            << QByteArray(OneSite + "\n" + OneSite) << 6 << "site name \"north\" is used twice";
        QTest::newRow("duplicate key")
            << QByteArray(OneSite + "port = \"/dev/ttyS0\"\n") << 4 << "redefine";
        QTest::newRow("missing port") << QByteArray("[[site]]\nname = \"a\"\n\n[[site]]\n") << 1
                                      << "[[site]] on line 1 has no port";
        QTest::newRow("missing name") << QByteArray(OneSite + "[[site]]\nport = \"COM1\"\n") << 4
                                      << "[[site]] on line 4 has no name";
        QTest::newRow("bad baud") << QByteArray(OneSite + "baud = 9601\n") << 4
                                  << "baud must be 300, 1200, 2400 or 9600, not 9601";
        QTest::newRow("baud as text")
            << QByteArray(OneSite + "baud = \"9600\"\n") << 4 << "baud must be a whole number";
        QTest::newRow("every zero") << QByteArray(OneSite + "every = 0\n") << 4
                                    << "every must be 1 to 604800 seconds, not 0";
        QTest::newRow("every fraction")
            << QByteArray(OneSite + "every = 2.5\n") << 4 << "every must be a whole number";
        QTest::newRow("site number")
            << QByteArray(OneSite + "site = 241\n") << 4 << "site must be 0 to 240, not 241";
        QTest::newRow("mqtt port") << QByteArray("[mqtt]\nport = 70000\n" + OneSite) << 2
                                   << "port must be 1 to 65535, not 70000";
        QTest::newRow("bad name") << QByteArray("[[site]]\nname = \"north pole\"\nport = \"x\"\n")
                                  << 2 << "name \"north pole\" may hold only letters";
        QTest::newRow("name in slashes") << QByteArray("[[site]]\nname = \"a/b\"\nport = \"x\"\n")
                                         << 2 << "may hold only letters";
        QTest::newRow("unknown read") << QByteArray(OneSite + "reads = [\"current\", \"hist\"]\n")
                                      << 4 << "reads: \"hist\" is not current, status or history";
        QTest::newRow("read twice") << QByteArray(OneSite + "reads = [\"current\", \"current\"]\n")
                                    << 4 << "reads names \"current\" twice";
        QTest::newRow("reads without current")
            << QByteArray(OneSite + "reads = [\"status\"]\n") << 4 << "reads must hold \"current\"";
        QTest::newRow("reads not a list") << QByteArray(OneSite + "reads = \"current\"\n") << 4
                                          << "reads must be a list of texts";
        QTest::newRow("reads of numbers")
            << QByteArray(OneSite + "reads = [1, 2]\n") << 4 << "reads must be a list of texts";
        QTest::newRow("pulse without dial") << QByteArray(OneSite + "pulse = true\n") << 4
                                            << "pulse is for a modem site: it needs dial";
        QTest::newRow("dial letters")
            << QByteArray(OneSite + "dial = \"555-1234\"\n") << 4 << "dial must be 1 to 16 digits";
        QTest::newRow("path delay") << QByteArray(OneSite + "dial = \"1\"\npath_delay = 1\n") << 5
                                    << "path_delay must be 2 to 20 ticks, not 1";
        QTest::newRow("fast as text")
            << QByteArray(OneSite + "fast = \"yes\"\n") << 4 << "fast must be true or false";
        QTest::newRow("malformed network port")
            << QByteArray("[[site]]\nname = \"a\"\nport = \"tcp://10.0.0.5\"\n") << 3
            << "port \"tcp://10.0.0.5\" is not tcp://HOST:PORT";
        QTest::newRow("site as a table")
            << QByteArray("[site]\nname = \"a\"\n") << 1 << "each site is a [[site]] table";
        QTest::newRow("bad listen") << QByteArray("[http]\nlisten = \"anywhere:80\"\n" + OneSite)
                                    << 2 << "listen must be HOST:PORT";
        QTest::newRow("listen without port")
            << QByteArray("[http]\nlisten = \"127.0.0.1\"\n" + OneSite) << 2
            << "listen must be HOST:PORT";
        QTest::newRow("prefix wildcard")
            << QByteArray("[mqtt]\nprefix = \"a/#\"\n" + OneSite) << 2 << "prefix must be a topic";
        QTest::newRow("password file without user")
            << QByteArray("[mqtt]\npassword_file = \"/etc/hostname\"\n" + OneSite) << 2
            << "password_file needs a username";
        QTest::newRow("unreadable password file")
            << QByteArray("[mqtt]\nusername = \"u\"\npassword_file = \"/nonexistent/pw\"\n" +
                          OneSite)
            << 3 << "password_file \"/nonexistent/pw\" cannot be read";
        QTest::newRow("unreadable ca file")
            << QByteArray("[mqtt]\n\nca_file = \"/nonexistent/ca.pem\"\n" + OneSite) << 3
            << "ca_file \"/nonexistent/ca.pem\" cannot be read";
        QTest::newRow("empty log folder")
            << QByteArray("[log]\nfolder = \"\"\n" + OneSite) << 2 << "folder is empty";
        QTest::newRow("not toml") << QByteArray(OneSite + "every = \n") << 4 << "";
        QTest::newRow("no site") << QByteArray("[mqtt]\nhost = \"a\"\n") << 0
                                 << "no [[site]]: nothing to read";
    }
    void aBadFileIsRefusedWithItsLine() {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const auto parsed = parse(text);
        QVERIFY(std::holds_alternative<ConfigError>(parsed));
        const ConfigError& error = std::get<ConfigError>(parsed);
        QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
        QCOMPARE(error.line, line);
        QVERIFY(error.text("m.toml").startsWith(line > 0 ? QStringLiteral("m.toml:%1: ").arg(line)
                                                         : QStringLiteral("m.toml: ")));
    }
};

TARVIK_TEST_MAIN(MonitorConfigTest)

#include "test_monitorconfig.moc"
