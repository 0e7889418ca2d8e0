#include "platform/filewriter.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

FileCallError unlessDone(bool done, const QFileDevice& file) {
    return done ? FileCallError() : FileCallError(file.errorString());
}

FileWriteResult failed(FileStep step, const QString& reason) {
    return {step, reason};
}

// Unbuffered, so that every write reaches the file at once and a full disk shows at the write
// that met it, with the system's reason.
constexpr QIODevice::OpenMode Direct = QIODevice::WriteOnly | QIODevice::Unbuffered;

// A short write is no failure to the system; the next one, for the rest, says why it was short.
FileCallError writeAll(const FileCalls& calls, QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 written = 0;
        if (FileCallError error =
                calls.write(file, bytes.constData() + done, bytes.size() - done, written))
            return error;
        done += written;
    }
    return {};
}

// The bytes written, flushed and on the disk, and the file as long as they say.
FileWriteResult putOnDisk(const FileCalls& calls, QFileDevice& file, const QByteArray& bytes,
                          qint64 expectedSize) {
    if (FileCallError error = writeAll(calls, file, bytes))
        return failed(FileStep::Write, *error);
    if (FileCallError error = calls.flush(file))
        return failed(FileStep::Flush, *error);
    if (FileCallError error = calls.sync(file))
        return failed(FileStep::Sync, *error);
    if (const qint64 size = file.size(); size != expectedSize)
        return failed(
            FileStep::Sync,
            QStringLiteral("the file holds %1 bytes, not %2").arg(size).arg(expectedSize));
    return {};
}

} // namespace

FileCallError FileCalls::open(QFileDevice& file, QIODevice::OpenMode mode) const {
    return unlessDone(file.open(mode), file);
}

FileCallError FileCalls::write(QFileDevice& file, const char* data, qint64 size,
                               qint64& written) const {
    written = file.write(data, size);
    return unlessDone(written > 0, file);
}

FileCallError FileCalls::flush(QFileDevice& file) const {
    return unlessDone(file.flush(), file);
}

FileCallError FileCalls::sync(QFileDevice& file) const {
#ifdef Q_OS_WIN
    const bool synced = ::_commit(file.handle()) == 0;
#else
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    return synced ? FileCallError() : FileCallError(qt_error_string(errno));
}

FileCallError FileCalls::commit(QSaveFile& file) const {
    return unlessDone(file.commit(), file);
}

FileCallError FileCalls::resize(QFileDevice& file, qint64 size) const {
    return unlessDone(file.resize(size), file);
}

const FileCalls& systemFileCalls() {
    static const FileCalls calls;
    return calls;
}

FileWriteResult replaceFile(const QString& path, const QByteArray& bytes, const FileCalls& calls) {
    QSaveFile file(path);
    if (FileCallError error = calls.open(file, Direct))
        return failed(FileStep::Open, *error);
    FileWriteResult result = putOnDisk(calls, file, bytes, bytes.size());
    if (result.ok()) {
        if (FileCallError error = calls.commit(file))
            return failed(FileStep::Commit, *error);
        return result;
    }
    // Never commit what failed: the new file is removed and the old one keeps its place.
    file.cancelWriting();
    return result;
}

FileWriteResult appendToFile(const QString& path, const QByteArray& bytes, const FileCalls& calls) {
    QFile file(path);
    if (FileCallError error = calls.open(file, Direct | QIODevice::Append))
        return failed(FileStep::Open, *error);
    const qint64 oldSize = file.size();
    FileWriteResult result = putOnDisk(calls, file, bytes, oldSize + bytes.size());
    if (result.ok())
        return result;
    // A part of the bytes would glue the next line onto a fragment.
    if (FileCallError error = calls.resize(file, oldSize))
        return failed(FileStep::CutBack, result.reason + QStringLiteral("; ") + *error);
    return result;
}
