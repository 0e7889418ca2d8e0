#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

// Where and how the readings go to an MQTT broker.
struct MqttSettings {
    QString host = QStringLiteral("localhost");
    int port = 1883;
    QString prefix = QStringLiteral("tarvik");
    QString clientId = QStringLiteral("tarvik-monitor");
    QString username;     // empty: no login
    QString passwordFile; // read once at start into password
    QString password;
    QString caFile; // empty: plain TCP; otherwise TLS, the broker checked against these CAs
};

// The address the HTTP server listens on.
struct HttpListen {
    QString host;
    int port = 0; // 0: any free port, said at start
};

enum class SiteRead { Current, Status, History };

// One controller to read: its line, how to reach it, and how often.
struct SiteConfig {
    QString name;
    QString port; // device path, COMn or tcp://HOST:PORT
    int baud = 9600;
    std::optional<int> siteNumber; // several controllers on one line
    // A modem site: the port is the modem, dialled for every read and hung up after it.
    QString dial;
    bool pulse = false;
    QString modemSetup = QStringLiteral("&K0&Q0&D0");
    int pathDelay = 2; // ticks between reply polls over the modem
    int everySeconds = 300;
    std::vector<SiteRead> reads{SiteRead::Current, SiteRead::Status};
    bool fast = false;

    bool wants(SiteRead read) const;
};

struct MonitorConfig {
    std::optional<MqttSettings> mqtt; // none: no broker
    std::optional<HttpListen> http = HttpListen{QStringLiteral("127.0.0.1"), 9727}; // none: off
    QString logFolder; // empty: no periodic log files
    std::vector<SiteConfig> sites;
};

// Why a file was refused, and on which line (0 when no line is to blame).
struct ConfigError {
    int line = 0;
    QString reason;

    // "FILE:LINE: reason", as compilers say it.
    QString text(const QString& file) const;
};

// Checks every key and value of a configuration's text; the first problem refuses it all. The
// MQTT password is read from its file here, and the CA file must be readable.
std::variant<MonitorConfig, ConfigError> parseMonitorConfig(std::string_view text);

// The same for a file.
std::variant<MonitorConfig, ConfigError> readMonitorConfig(const QString& path);
