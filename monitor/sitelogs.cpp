#include "sitelogs.h"

#include "data/logfile.h"
#include "data/reportcomposer.h"

#include <QDir>
#include <cstdio>

namespace {

constexpr int English = 0;

// Writes the entry, or says why not.
bool writeEntry(const QString& folder, const Reading& reading, QString& why) {
    if (!QDir().mkpath(folder)) {
        why = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    T_objCSV csv(LogColumnCount, QDir(folder).filePath(QStringLiteral("LOGFILE.CSV")));
    const QLocale locale = QLocale::system();
    const QDateTime local = reading.time.toLocalTime();
    const LogWriteResult result =
        writeLogEntry(QDir(folder).filePath(QStringLiteral("LogFile.rtf")), csv,
                      {reading.image, reading.identity, English, reportDateText(local, locale),
                       reportTimeText(local, locale), false},
                      &why);
    if (result == LogWriteResult::DiskFull)
        why = QStringLiteral("the disk is full");
    return result == LogWriteResult::Written;
}

} // namespace

SiteLogs::SiteLogs(const QString& folder, const Monitor& monitor, QObject* parent)
    : QObject(parent), folder_(folder), monitor_(monitor), logged_(monitor.sites().size()),
      toldFailure_(monitor.sites().size(), false) {}

void SiteLogs::siteUpdated(int site) {
    const auto index = static_cast<size_t>(site);
    const SiteStatus& status = monitor_.sites().at(index);
    if (!status.up || !status.last || status.last->time == logged_.at(index))
        return;
    logged_.at(index) = status.last->time;
    QString why;
    const bool written = writeEntry(QDir(folder_).filePath(status.config.name), *status.last, why);
    if (!written && !toldFailure_.at(index))
        std::fprintf(stderr, "%s: no log entry written: %s\n", qPrintable(status.config.name),
                     qPrintable(why));
    toldFailure_.at(index) = !written;
}
