#pragma once

#include "platform/filewriter.h"

#include <QFileDevice>
#include <QList>
#include <QSaveFile>
#include <cerrno>

// What the system says of a full disk, in its own words.
inline QString diskFullReason() {
    return qt_error_string(ENOSPC);
}

// File calls that fail the chosen steps as a full disk does, for every file or only for files
// whose name ends as given. A failing write first puts half of its bytes in the file, so a
// failure that is not undone leaves a fragment behind.
class FailingFileCalls : public FileCalls {
public:
    explicit FailingFileCalls(QList<FileStep> failing, QString onlyFileName = {})
        : failing_(std::move(failing)), onlyFileName_(std::move(onlyFileName)) {}

    FileCallError open(QFileDevice& file, QIODevice::OpenMode mode) const override {
        return fails(FileStep::Open, file) ? diskFullReason() : FileCalls::open(file, mode);
    }
    FileCallError write(QFileDevice& file, const char* data, qint64 size,
                        qint64& written) const override {
        if (!fails(FileStep::Write, file))
            return FileCalls::write(file, data, size, written);
        static_cast<void>(FileCalls::write(file, data, size / 2, written));
        return diskFullReason();
    }
    FileCallError flush(QFileDevice& file) const override {
        return fails(FileStep::Flush, file) ? diskFullReason() : FileCalls::flush(file);
    }
    FileCallError sync(QFileDevice& file) const override {
        return fails(FileStep::Sync, file) ? diskFullReason() : FileCalls::sync(file);
    }
    FileCallError commit(QSaveFile& file) const override {
        return fails(FileStep::Commit, file) ? diskFullReason() : FileCalls::commit(file);
    }
    FileCallError resize(QFileDevice& file, qint64 size) const override {
        return fails(FileStep::CutBack, file) ? diskFullReason() : FileCalls::resize(file, size);
    }

private:
    bool fails(FileStep step, const QFileDevice& file) const {
        return failing_.contains(step) &&
               (onlyFileName_.isEmpty() || file.fileName().endsWith(onlyFileName_));
    }

    QList<FileStep> failing_;
    QString onlyFileName_;
};
