#include "mqttpublisher.h"

#include "discovery.h"
#include "mqttsession.h"
#include "statejson.h"

#include <QJsonDocument>
#include <cstdio>
#include <mosquitto.h>

namespace {

const QByteArray Online = QByteArrayLiteral("online");
const QByteArray Offline = QByteArrayLiteral("offline");

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void printLine(const QString& line) {
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
}

} // namespace

MqttPublisher::MqttPublisher(const MqttSettings& settings, const Monitor& monitor, bool debug,
                             QObject* parent)
    : QObject(parent), settings_(settings), monitor_(monitor), debug_(debug) {
    mosquitto_lib_init();
    thread_.setObjectName(QStringLiteral("mqtt"));
    const auto& sites = monitor_.sites();
    sessionUp_.assign(sites.size(), false);
    published_.resize(sites.size());
    for (size_t index = 0; index < sites.size(); ++index) {
        const QString& name = sites[index].config.name;
        auto* session =
            new MqttSession(settings_, QStringLiteral("%1-%2").arg(settings_.clientId, name),
                            {availabilityTopic(settings_.prefix, name), Offline});
        session->moveToThread(&thread_);
        connect(&thread_, &QThread::finished, session, &QObject::deleteLater);
        connect(session, &MqttSession::connectionChanged, this,
                [this, index](bool up, const QString& why) {
                    sessionConnectionChanged(index, up, why);
                });
        connect(session, &MqttSession::closed, this, &MqttPublisher::sessionClosed);
        if (debug_)
            connect(session, &MqttSession::published, this,
                    [](const QString& topic, const QByteArray& payload) {
                        printLine(
                            QStringLiteral("mqtt: %1 %2").arg(topic, QString::fromUtf8(payload)));
                    });
        sessions_.push_back(session);
    }
}

// A session stuck in a name lookup is left to the end of the process, and the library with it.
MqttPublisher::~MqttPublisher() {
    thread_.quit();
    if (thread_.wait(QDeadlineTimer(FinishDeadlineMs)))
        mosquitto_lib_cleanup();
}

void MqttPublisher::start() {
    thread_.start();
    for (MqttSession* session : sessions_)
        QMetaObject::invokeMethod(session, &MqttSession::open, Qt::QueuedConnection);
}

void MqttPublisher::setRetained(int site, const QString& topic, const QByteArray& payload) {
    MqttSession* session = sessions_.at(static_cast<size_t>(site));
    QMetaObject::invokeMethod(
        session, [session, topic, payload] { session->setRetained(topic, payload); },
        Qt::QueuedConnection);
}

void MqttPublisher::siteUpdated(int site) {
    const SiteStatus& status = monitor_.sites().at(static_cast<size_t>(site));
    if (status.up)
        publishReading(site);
    setRetained(site, availabilityTopic(settings_.prefix, status.config.name),
                status.up ? Online : Offline);
}

// The discovery configs first, so that Home Assistant knows the entities the state feeds; they
// are sent again only when the device or the rows read change.
void MqttPublisher::publishReading(int site) {
    const SiteStatus& status = monitor_.sites().at(static_cast<size_t>(site));
    const Reading& reading = *status.last;
    const QString& name = status.config.name;
    Published& published = published_.at(static_cast<size_t>(site));
    if (published.model != reading.identity.ModelText ||
        published.withStatus != reading.withStatus) {
        for (const DiscoveryMessage& message : discoveryMessages(settings_.prefix, name, reading))
            setRetained(site, message.topic, compact(message.payload));
        published.model = reading.identity.ModelText;
        published.withStatus = reading.withStatus;
    }
    setRetained(site, stateTopic(settings_.prefix, name), compact(stateJson(name, reading)));
    if (status.historyTime.isValid() && status.historyTime != published.historyTime) {
        const QJsonObject history{
            {QStringLiteral("site"), name},
            {QStringLiteral("time"), status.historyTime.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("days"), status.history}};
        setRetained(site, historyTopic(settings_.prefix, name), compact(history));
        published.historyTime = status.historyTime;
    }
}

// One line when the broker is reached or lost, not one per site.
void MqttPublisher::sessionConnectionChanged(size_t session, bool up, const QString& why) {
    const QString broker = QStringLiteral("%1:%2").arg(settings_.host).arg(settings_.port);
    const bool wasUp = sessionUp_.at(session);
    sessionUp_.at(session) = up;
    connectedSessions_ += (up ? 1 : 0) - (wasUp ? 1 : 0);
    if (up && connectedSessions_ == 1 && !wasUp) {
        toldUnreachable_ = false;
        printLine(QStringLiteral("MQTT: connected to %1").arg(broker));
    } else if (!up && wasUp && connectedSessions_ == 0) {
        printLine(QStringLiteral("MQTT: lost %1 (%2); reconnecting").arg(broker, why));
    } else if (!up && !wasUp && connectedSessions_ == 0 && !toldUnreachable_) {
        toldUnreachable_ = true;
        printLine(QStringLiteral("MQTT: cannot reach %1 (%2); retrying").arg(broker, why));
    }
}

void MqttPublisher::finish(bool offline) {
    sessionsOpen_ = static_cast<int>(sessions_.size());
    for (size_t site = 0; site < sessions_.size(); ++site) {
        if (offline)
            setRetained(static_cast<int>(site),
                        availabilityTopic(settings_.prefix, monitor_.sites().at(site).config.name),
                        Offline);
        QMetaObject::invokeMethod(sessions_[site], &MqttSession::close, Qt::QueuedConnection);
    }
    if (sessions_.empty())
        emit finished();
}

void MqttPublisher::sessionClosed() {
    if (--sessionsOpen_ == 0)
        emit finished();
}
