#pragma once

#include "monitor.h"
#include "monitorconfig.h"

#include <QObject>
#include <QThread>
#include <vector>

class MqttSession;

// Publishes every site to the broker: its state, availability, history and Home Assistant
// discovery, all retained. Each site has its own broker session, so that the broker's last will
// can turn that site's availability "offline" if the monitor dies. The sessions run in a thread
// of their own; what they publish is made here and handed over by queued calls.
class MqttPublisher : public QObject {
    Q_OBJECT
public:
    MqttPublisher(const MqttSettings& settings, const Monitor& monitor, bool debug,
                  QObject* parent = nullptr);
    ~MqttPublisher() override;

    // Connects every site's session.
    void start();
    // Publishes what the monitor now knows of the site.
    void siteUpdated(int site);
    // Sets every site "offline" when asked, waits until the broker has taken what is pending (a
    // few seconds at most), then disconnects; finished follows.
    void finish(bool offline);
    // Long enough for the sessions to deliver and close; after it the program ends anyway.
    static constexpr int FinishDeadlineMs = 10000;

signals:
    void finished();

private:
    struct Published {
        QString model; // the device the discovery configs describe
        bool withStatus = false;
        QDateTime historyTime;
    };

    void setRetained(int site, const QString& topic, const QByteArray& payload);
    void publishReading(int site);
    void sessionConnectionChanged(size_t session, bool up, const QString& why);
    void sessionClosed();

    MqttSettings settings_;
    const Monitor& monitor_;
    bool debug_;
    QThread thread_;
    std::vector<MqttSession*> sessions_; // live in thread_, deleted when it ends
    std::vector<Published> published_;
    std::vector<bool> sessionUp_;
    int connectedSessions_ = 0;
    bool toldUnreachable_ = false;
    int sessionsOpen_ = 0;
};
