#pragma once

#include "monitorconfig.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <set>
#include <utility>
#include <vector>

struct mosquitto;
class QSocketNotifier;

// One connection to the MQTT broker, driven by the event loop of the thread it lives in (the
// client library's socket, read and written as the loop says it is ready, its housekeeping once
// a second). It keeps the retained messages it was given, newest payload per topic, and sends
// them all again each time the connection comes (back); the broker sets the last will if the
// connection dies. Call it only from its own thread.
class MqttSession : public QObject {
    Q_OBJECT
public:
    struct Will {
        QString topic;
        QByteArray payload;
    };

    MqttSession(const MqttSettings& settings, const QString& clientId, const Will& will);
    ~MqttSession() override;

    // Connects, and keeps connecting again after a loss, until close.
    void open();
    // Sent at once while connected, and again after every reconnection.
    void setRetained(const QString& topic, const QByteArray& payload);
    // Waits (a few seconds at most) until the broker has taken every message, then disconnects
    // without the will; closed follows.
    void close();

    bool isConnected() const { return connected_; }

signals:
    // why: the library's account of a refusal or a loss.
    void connectionChanged(bool connected, const QString& why);
    void published(const QString& topic, const QByteArray& payload);
    void closed();

private:
    static void onConnect(mosquitto*, void* self, int code);
    static void onDisconnect(mosquitto*, void* self, int code);
    static void onPublish(mosquitto*, void* self, int messageId);

    void connectNow();
    void watchSocket();
    void forgetSocket();
    void afterLoop(int result);
    void connected(int code);
    void disconnected(int code);
    void delivered(int messageId);
    void publish(const QString& topic, const QByteArray& payload);
    void retryLater(const QString& why);
    void finishClose();

    MqttSettings settings_;
    mosquitto* client_ = nullptr;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    // Children, so that they move to the session's thread with it.
    QTimer housekeeping_{this};
    QTimer retry_{this};
    QTimer closeDeadline_{this};
    int retrySeconds_ = 0;
    bool connected_ = false;
    bool toldDown_ = false;
    bool closing_ = false;
    bool closed_ = false;
    std::vector<std::pair<QString, QByteArray>> retained_;
    std::set<int> unacknowledged_;
};
