#pragma once

#include "sitestatus.h"

#include <QJsonObject>

// A site's state as published: the "values" of tarvik-cli's read current|status --json at the
// top level, with the site's name, the reading's time (UTC, ISO 8601), the model and version, the
// regulation state, the nominal voltage and, after a status read, the on/off rows of the status
// table as true (on) or false.
QJsonObject stateJson(const QString& site, const Reading& reading);

// A site's last reading and health, for GET /sites.
QJsonObject siteJson(const SiteStatus& site);
