#pragma once

#include "sitestatus.h"

#include <QJsonObject>
#include <QString>
#include <vector>

struct DiscoveryMessage {
    QString topic;
    QJsonObject payload;
};

// The topics of a site under the prefix.
QString stateTopic(const QString& prefix, const QString& site);
QString availabilityTopic(const QString& prefix, const QString& site);
QString historyTopic(const QString& prefix, const QString& site);

// Home Assistant's MQTT discovery: one retained config per sensor and binary sensor that the
// reading carries (the status rows only after a status read), each reading its value from the
// site's state topic, with the site's availability and one device per site (the site's name,
// the controller's model and software version).
std::vector<DiscoveryMessage> discoveryMessages(const QString& prefix, const QString& site,
                                                const Reading& reading);
