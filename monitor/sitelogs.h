#pragma once

#include "monitor.h"

#include <QObject>
#include <QString>
#include <vector>

// The periodic log of every site in a folder of its own under [log] folder: each reading adds an
// entry to LogFile.rtf and a line to LOGFILE.CSV, as tarvik-cli log does. A turn that failed adds
// nothing: no value it did not read is ever written.
class SiteLogs : public QObject {
    Q_OBJECT
public:
    SiteLogs(const QString& folder, const Monitor& monitor, QObject* parent = nullptr);

    void siteUpdated(int site);

private:
    QString folder_;
    const Monitor& monitor_;
    std::vector<QDateTime> logged_; // the reading each site last logged
    std::vector<bool> toldFailure_; // a write that fails is said once, until one succeeds
};
