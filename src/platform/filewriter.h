#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

class QFileDevice;
class QSaveFile;

// The steps that put bytes on the disk, in the order they are taken.
enum class FileStep { Open, Write, Flush, Sync, Commit, CutBack };

// What the system said when a call on a file failed; nothing when the call did its work.
using FileCallError = std::optional<QString>;

// The calls the writer makes on a file, one per step. Everything uses the system's own calls;
// a test passes calls that fail one step as a full disk would.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual FileCallError open(QFileDevice& file, QIODevice::OpenMode mode) const;
    // Writes some of the bytes, at least one unless it fails; `written` says how many.
    virtual FileCallError write(QFileDevice& file, const char* data, qint64 size,
                                qint64& written) const;
    virtual FileCallError flush(QFileDevice& file) const;
    // Puts the file's bytes on the disk itself, where a late failure of the disk shows.
    virtual FileCallError sync(QFileDevice& file) const;
    // Puts the new file in the old one's place.
    virtual FileCallError commit(QSaveFile& file) const;
    virtual FileCallError resize(QFileDevice& file, qint64 size) const;
};

const FileCalls& systemFileCalls();

// How writing a file went: whole, or the step that failed with the system's reason.
struct FileWriteResult {
    std::optional<FileStep> failedStep;
    QString reason;

    bool ok() const { return !failedStep.has_value(); }
};

// Replaces the file with the bytes. They go into a new file beside it that takes the old one's
// place only once every byte is on the disk; until then the old file stays byte for byte.
FileWriteResult replaceFile(const QString& path, const QByteArray& bytes,
                            const FileCalls& calls = systemFileCalls());

// Adds the bytes at the end of the file, which is created when missing, whole or not at all:
// after a failed write the file is cut back to its old length.
FileWriteResult appendToFile(const QString& path, const QByteArray& bytes,
                             const FileCalls& calls = systemFileCalls());
