#pragma once

#include "data/csvwriter.h"
#include "data/logentrycomposer.h"

#include <QString>

// Failed: the rich-text log could not be written, and the CSV file was left alone.
// CsvFailed: the entry is in the log, its line is not in the CSV file.
enum class LogWriteResult { Written, DiskFull, Failed, CsvFailed };

// Appends one entry to the rich-text log (created when missing, unless the disk is all but full)
// and its line to the CSV file. The log is replaced in one step, so an earlier log survives a
// failed write whole; the CSV line is added whole or not at all.
LogWriteResult writeLogEntry(const QString& logPath, T_objCSV& csv, const LogEntrySource& source,
                             QString* error, const FileCalls& calls = systemFileCalls());
