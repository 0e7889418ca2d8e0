#include "monitorconfig.h"

#include "platform/portmap.h"
#include "platform/tcpaddress.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <initializer_list>
#include <toml++/toml.h>

namespace {

constexpr int MaxEverySeconds = 7 * 24 * 3600;
constexpr int MaxSiteNumber = 240;
constexpr int MinPathDelay = 2, MaxPathDelay = 20;
constexpr int MaxTcpPort = 65535;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int lineOf(const toml::source_region& region) {
    return static_cast<int>(region.begin.line);
}

// Takes the keys of one table, each checked as it is taken. The first problem is kept; every
// later step then does nothing, so a section reads straight through.
class TableReader {
public:
    TableReader(const toml::table& table, QString where, std::optional<ConfigError>& error)
        : table_(table), where_(std::move(where)), error_(error) {}

    bool failed() const { return error_.has_value(); }
    int tableLine() const { return lineOf(table_.source()); }

    void fail(int line, const QString& reason) {
        if (!error_)
            error_ = ConfigError{line, reason};
    }

    void onlyKeys(std::initializer_list<std::string_view> known) {
        for (const auto& [key, node] : table_) {
            if (std::find(known.begin(), known.end(), key.str()) == known.end())
                fail(lineOf(key.source()),
                     QStringLiteral("unknown key \"%1\" in %2").arg(fromUtf8(key.str()), where_));
        }
    }

    bool has(std::string_view key) const { return table_.contains(key); }

    int line(std::string_view key) const {
        const auto found = table_.find(key);
        return found == table_.end() ? tableLine() : lineOf(found->first.source());
    }

    void require(std::string_view key) {
        if (!has(key))
            fail(tableLine(), QStringLiteral("%1 has no %2").arg(where_, fromUtf8(key)));
    }

    void text(std::string_view key, QString& out) {
        if (failed() || !has(key))
            return;
        const auto* value = table_.get(key)->as_string();
        if (value == nullptr)
            return fail(line(key),
                        QStringLiteral("%1 must be a text in quotes").arg(fromUtf8(key)));
        out = fromUtf8(value->get());
    }

    void integer(std::string_view key, int& out, int low, int high, const char* unit = "") {
        if (failed() || !has(key))
            return;
        const auto* value = table_.get(key)->as_integer();
        if (value == nullptr)
            return fail(line(key), QStringLiteral("%1 must be a whole number").arg(fromUtf8(key)));
        if (value->get() < low || value->get() > high)
            return fail(line(key), QStringLiteral("%1 must be %2 to %3%4, not %5")
                                       .arg(fromUtf8(key))
                                       .arg(low)
                                       .arg(high)
                                       .arg(QString::fromUtf8(unit))
                                       .arg(value->get()));
        out = static_cast<int>(value->get());
    }

    void flag(std::string_view key, bool& out) {
        if (failed() || !has(key))
            return;
        const auto* value = table_.get(key)->as_boolean();
        if (value == nullptr)
            return fail(line(key), QStringLiteral("%1 must be true or false").arg(fromUtf8(key)));
        out = value->get();
    }

    // The texts of a list, or nothing (and a problem) when it is not a list of texts.
    std::optional<QStringList> texts(std::string_view key) {
        if (failed() || !has(key))
            return std::nullopt;
        const auto* list = table_.get(key)->as_array();
        QStringList out;
        if (list != nullptr)
            for (const auto& item : *list)
                if (const auto* value = item.as_string())
                    out << fromUtf8(value->get());
        if (list == nullptr || out.size() != static_cast<qsizetype>(list->size())) {
            fail(line(key),
                 QStringLiteral("%1 must be a list of texts, as [\"current\", \"status\"]")
                     .arg(fromUtf8(key)));
            return std::nullopt;
        }
        return out;
    }

private:
    const toml::table& table_;
    QString where_;
    std::optional<ConfigError>& error_;
};

std::optional<QString> readFirstLine(const QString& path, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return std::nullopt;
    }
    return QString::fromUtf8(file.readLine()).trimmed();
}

// The file must be there for the program to use it; a password file gives its first line.
void checkFile(TableReader& reader, std::string_view key, const QString& path,
               QString* firstLine = nullptr) {
    if (reader.failed() || path.isEmpty())
        return;
    QString why;
    const auto line = readFirstLine(path, why);
    if (!line)
        return reader.fail(
            reader.line(key),
            QStringLiteral("%1 \"%2\" cannot be read: %3").arg(fromUtf8(key), path, why));
    if (firstLine != nullptr)
        *firstLine = *line;
}

bool isTopicLevel(const QString& text) {
    return !text.isEmpty() && !text.contains(u'+') && !text.contains(u'#') &&
           !text.startsWith(u'/') && !text.endsWith(u'/');
}

MqttSettings readMqtt(const toml::table& table, std::optional<ConfigError>& error) {
    TableReader reader(table, QStringLiteral("[mqtt]"), error);
    reader.onlyKeys(
        {"host", "port", "prefix", "client_id", "username", "password_file", "ca_file"});
    MqttSettings mqtt;
    reader.text("host", mqtt.host);
    reader.integer("port", mqtt.port, 1, MaxTcpPort);
    reader.text("prefix", mqtt.prefix);
    reader.text("client_id", mqtt.clientId);
    reader.text("username", mqtt.username);
    reader.text("password_file", mqtt.passwordFile);
    reader.text("ca_file", mqtt.caFile);
    if (mqtt.host.isEmpty())
        reader.fail(reader.line("host"), QStringLiteral("host is empty"));
    if (!isTopicLevel(mqtt.prefix))
        reader.fail(reader.line("prefix"),
                    QStringLiteral("prefix must be a topic without '+', '#' or a '/' at either "
                                   "end"));
    if (mqtt.clientId.isEmpty())
        reader.fail(reader.line("client_id"), QStringLiteral("client_id is empty"));
    if (!mqtt.passwordFile.isEmpty() && mqtt.username.isEmpty())
        reader.fail(reader.line("password_file"), QStringLiteral("password_file needs a username"));
    checkFile(reader, "password_file", mqtt.passwordFile, &mqtt.password);
    checkFile(reader, "ca_file", mqtt.caFile);
    return mqtt;
}

// "HOST:PORT" with an IP address (IPv6 in brackets) or localhost; "" is no server.
std::optional<HttpListen> parseListen(const QString& text, bool& ok) {
    ok = true;
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype colon = text.lastIndexOf(u':');
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool portOk = false;
    const int port = text.mid(colon + 1).toInt(&portOk);
    ok = colon > 0 && portOk && port >= 0 && port <= MaxTcpPort &&
         (host == QLatin1String("localhost") || !QHostAddress(host).isNull());
    return HttpListen{host, port};
}

std::optional<HttpListen> readHttp(const toml::table& table, std::optional<ConfigError>& error) {
    TableReader reader(table, QStringLiteral("[http]"), error);
    reader.onlyKeys({"listen"});
    QString listen = QStringLiteral("127.0.0.1:9727");
    reader.text("listen", listen);
    bool ok = true;
    auto http = parseListen(listen, ok);
    if (!ok)
        reader.fail(reader.line("listen"),
                    QStringLiteral("listen must be HOST:PORT, the host an IP address or "
                                   "localhost, or \"\" for no HTTP server; not \"%1\"")
                        .arg(listen));
    return http;
}

QString readLog(const toml::table& table, std::optional<ConfigError>& error) {
    TableReader reader(table, QStringLiteral("[log]"), error);
    reader.onlyKeys({"folder"});
    reader.require("folder");
    QString folder;
    reader.text("folder", folder);
    if (!reader.failed() && folder.isEmpty())
        reader.fail(reader.line("folder"), QStringLiteral("folder is empty"));
    return folder;
}

bool isSiteName(const QString& name) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return allowed.match(name).hasMatch();
}

bool isDialNumber(const QString& number) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,16}$"));
    return digits.match(number).hasMatch();
}

void checkPort(TableReader& reader, const QString& port) {
    if (port.isEmpty())
        reader.fail(reader.line("port"), QStringLiteral("port is empty"));
    else if (isTcpDevice(port) && !parseTcpAddress(port))
        reader.fail(reader.line("port"),
                    QStringLiteral("port \"%1\" is not tcp://HOST:PORT").arg(port));
}

void readBaud(TableReader& reader, int& baud) {
    int given = baud;
    reader.integer("baud", given, 0, std::numeric_limits<int>::max());
    for (const int allowed : {300, 1200, 2400, 9600})
        if (given == allowed) {
            baud = given;
            return;
        }
    reader.fail(reader.line("baud"),
                QStringLiteral("baud must be 300, 1200, 2400 or 9600, not %1").arg(given));
}

void readReads(TableReader& reader, std::vector<SiteRead>& reads) {
    const auto names = reader.texts("reads");
    if (!names)
        return;
    static const QStringList known{QStringLiteral("current"), QStringLiteral("status"),
                                   QStringLiteral("history")};
    reads.clear();
    for (const QString& name : *names) {
        const qsizetype index = known.indexOf(name);
        if (index < 0)
            return reader.fail(
                reader.line("reads"),
                QStringLiteral("reads: \"%1\" is not current, status or history").arg(name));
        if (names->count(name) > 1)
            return reader.fail(reader.line("reads"),
                               QStringLiteral("reads names \"%1\" twice").arg(name));
        reads.push_back(static_cast<SiteRead>(index));
    }
    if (!names->contains(known.first()))
        reader.fail(reader.line("reads"),
                    QStringLiteral("reads must hold \"current\": the model and system voltage "
                                   "that every other reading is decoded with"));
}

// pulse, modem_setup and path_delay belong to a modem site.
void readModem(TableReader& reader, SiteConfig& site) {
    reader.text("dial", site.dial);
    reader.flag("pulse", site.pulse);
    reader.text("modem_setup", site.modemSetup);
    reader.integer("path_delay", site.pathDelay, MinPathDelay, MaxPathDelay, " ticks");
    if (reader.has("dial") && !isDialNumber(site.dial))
        reader.fail(reader.line("dial"), QStringLiteral("dial must be 1 to 16 digits"));
    if (reader.has("dial"))
        return;
    for (const std::string_view key : {"pulse", "modem_setup", "path_delay"})
        if (reader.has(key))
            reader.fail(reader.line(key),
                        QStringLiteral("%1 is for a modem site: it needs dial").arg(fromUtf8(key)));
}

SiteConfig readSite(const toml::table& table, std::optional<ConfigError>& error) {
    TableReader reader(table, QStringLiteral("[[site]] on line %1").arg(lineOf(table.source())),
                       error);
    reader.onlyKeys({"name", "port", "baud", "site", "dial", "pulse", "modem_setup", "path_delay",
                     "every", "reads", "fast"});
    reader.require("name");
    reader.require("port");
    SiteConfig site;
    reader.text("name", site.name);
    if (!reader.failed() && !isSiteName(site.name))
        reader.fail(reader.line("name"),
                    QStringLiteral("name \"%1\" may hold only letters, digits, '-' and '_'")
                        .arg(site.name));
    reader.text("port", site.port);
    if (!reader.failed())
        checkPort(reader, site.port);
    readBaud(reader, site.baud);
    if (reader.has("site")) {
        int number = 0;
        reader.integer("site", number, 0, MaxSiteNumber);
        site.siteNumber = number;
    }
    readModem(reader, site);
    reader.integer("every", site.everySeconds, 1, MaxEverySeconds, " seconds");
    readReads(reader, site.reads);
    reader.flag("fast", site.fast);
    return site;
}

void readSites(const toml::node& node, std::vector<SiteConfig>& sites,
               std::optional<ConfigError>& error) {
    const auto* list = node.as_array();
    if (list == nullptr || !list->is_array_of_tables()) {
        error = ConfigError{lineOf(node.source()), QStringLiteral("each site is a [[site]] table")};
        return;
    }
    for (const auto& item : *list) {
        const toml::table& table = *item.as_table();
        SiteConfig site = readSite(table, error);
        if (error)
            return;
        for (const SiteConfig& earlier : sites)
            if (earlier.name == site.name) {
                error =
                    ConfigError{lineOf(table.get("name")->source()),
                                QStringLiteral("site name \"%1\" is used twice").arg(site.name)};
                return;
            }
        sites.push_back(std::move(site));
    }
}

// Each section is a table; "site" is the list of [[site]] tables.
bool isTableSection(const toml::node& node, std::string_view name,
                    std::optional<ConfigError>& error) {
    if (node.is_table())
        return true;
    error = ConfigError{lineOf(node.source()),
                        QStringLiteral("%1 must be a table, [%1]").arg(fromUtf8(name))};
    return false;
}

void readSection(std::string_view name, const toml::node& node, MonitorConfig& config,
                 std::optional<ConfigError>& error) {
    if (name == "site")
        return readSites(node, config.sites, error);
    if (!isTableSection(node, name, error))
        return;
    const toml::table& table = *node.as_table();
    if (name == "mqtt")
        config.mqtt = readMqtt(table, error);
    else if (name == "http")
        config.http = readHttp(table, error);
    else if (name == "log")
        config.logFolder = readLog(table, error);
}

MonitorConfig readConfig(const toml::table& root, std::optional<ConfigError>& error) {
    MonitorConfig config;
    for (const auto& [key, node] : root) {
        const std::string_view name = key.str();
        if (name != "mqtt" && name != "http" && name != "log" && name != "site") {
            error = ConfigError{lineOf(key.source()),
                                QStringLiteral("unknown section \"%1\": [mqtt], [http], [log] "
                                               "and [[site]] are known")
                                    .arg(fromUtf8(name))};
            break;
        }
        readSection(name, node, config, error);
        if (error)
            break;
    }
    if (!error && config.sites.empty())
        error = ConfigError{0, QStringLiteral("no [[site]]: nothing to read")};
    return config;
}

} // namespace

bool SiteConfig::wants(SiteRead read) const {
    return std::find(reads.begin(), reads.end(), read) != reads.end();
}

QString ConfigError::text(const QString& file) const {
    if (line <= 0)
        return QStringLiteral("%1: %2").arg(file, reason);
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(reason);
}

std::variant<MonitorConfig, ConfigError> parseMonitorConfig(std::string_view text) {
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& e) {
        return ConfigError{lineOf(e.source()), fromUtf8(e.description())};
    }
    std::optional<ConfigError> error;
    MonitorConfig config = readConfig(root, error);
    if (error)
        return *error;
    return config;
}

std::variant<MonitorConfig, ConfigError> readMonitorConfig(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ConfigError{0, file.errorString()};
    const QByteArray text = file.readAll();
    return parseMonitorConfig(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}
