#pragma once

#include "sitestatus.h"

#include <QByteArray>
#include <vector>

// Every site in Prometheus' text format (version 0.0.4): how its reads go, and while it is up
// the values of its last reading, each family with its HELP and TYPE.
QByteArray metricsText(const std::vector<SiteStatus>& sites);

// The content type of that text.
inline constexpr char MetricsContentType[] = "text/plain; version=0.0.4; charset=utf-8";
