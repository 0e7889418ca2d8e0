#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

// A real file system of 64 KiB of its own (tmpfs), mounted on a temporary folder for as long as
// the object lives, that can be filled up to the last byte. Mounting needs root; `unavailable`
// says why there is none.
class SmallDisk {
public:
    SmallDisk() {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) {
            unavailable_ = QStringLiteral("a small tmpfs needs root to mount");
        } else if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                           "size=64k") != 0) {
            unavailable_ = QStringLiteral("cannot mount a small tmpfs: ") + qt_error_string(errno);
        }
#else
        unavailable_ = QStringLiteral("a small tmpfs needs Linux");
#endif
    }
    ~SmallDisk() {
#ifdef Q_OS_LINUX
        if (unavailable_.isEmpty())
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is there.
    const QString& unavailable() const {
        return unavailable_;
    }
    QString filePath(const QString& name) const {
        return folder_.filePath(name);
    }

    // Takes every byte still free; what is written next has no room.
    bool fill() const {
        QFile filler(filePath(FillerName));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'f');
        while (filler.write(block) > 0) {
        }
        return true;
    }
    void makeRoom() const {
        QFile::remove(filePath(FillerName));
    }

private:
    static inline const QString FillerName = QStringLiteral("filler");
    QTemporaryDir folder_;
    QString unavailable_;
};
