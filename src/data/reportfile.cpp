#include "data/reportfile.h"

#include "platform/rtfappend.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

SaveLocations SaveLocations::ofThisProgram() {
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QFileInfo(program).isWritable(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

QString folderPart(const QString& fileName) {
    const QString name = QDir::fromNativeSeparators(fileName);
    return name.left(name.lastIndexOf(u'/') + 1);
}

QString resolveSaveFileName(const QString& fileName, const SaveLocations& locations) {
    if (!folderPart(fileName).isEmpty())
        return fileName;
    const QString folder = locations.programFolderWritable
                               ? locations.programFolder
                               : QDir(locations.documentsFolder).filePath(QStringLiteral("TARVIK"));
    return QDir(folder).filePath(fileName);
}

QString prepareSaveFileName(const QString& fileName, const SaveLocations& locations) {
    const QString resolved = resolveSaveFileName(fileName, locations);
    if (folderPart(fileName).isEmpty())
        QDir().mkpath(folderPart(resolved));
    return resolved;
}

namespace {

bool readFileBytes(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool writeFileBytes(const QString& path, const QByteArray& bytes, QString* error,
                    const FileCalls& calls) {
    const FileWriteResult written = replaceFile(path, bytes, calls);
    if (!written.ok() && error != nullptr)
        *error = written.reason;
    return written.ok();
}

QByteArray composedDocument(RichDocument document,
                            const std::function<void(RichComposer&)>& compose) {
    RichComposer edit(document);
    compose(edit);
    return writeRtf(document);
}

// A new document on the paper the user's locale prints on.
RichDocument newDocument() {
    RichDocument document;
    document.pageSize = pageSizeOfLocale(QLocale::system());
    return document;
}

// The earlier file with the composed text at its end. Rich text TARVIK can add to keeps every
// byte it had; other rich text is read and written again whole, and plain text becomes the start
// of a new document.
QByteArray appendedFile(const QByteArray& earlier,
                        const std::function<void(RichComposer&)>& compose) {
    if (!looksLikeRtf(earlier)) {
        RichDocument document = newDocument();
        document.paragraphs = readRichOrPlainText(earlier).paragraphs;
        return composedDocument(document, compose);
    }
    const RtfRead read = readRtfWithLayout(earlier);
    if (!read.layout.canAppend())
        return composedDocument(read.document, compose);
    RichDocument addition;
    // The composer continues the file's last paragraph, with its tab stops.
    addition.paragraphs.first().tabStops = read.document.paragraphs.last().tabStops;
    RichComposer edit(addition);
    compose(edit);
    return appendToRtf(earlier, read, addition);
}

} // namespace

bool loadRichFile(const QString& path, RichDocument& document, QString* error) {
    QByteArray bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    document = readRichOrPlainText(bytes);
    return true;
}

bool saveRichFile(const QString& path, const RichDocument& document, QString* error,
                  const FileCalls& calls) {
    return writeFileBytes(path, writeRtf(document), error, calls);
}

bool saveComposedFile(const QString& path, SaveAction action,
                      const std::function<void(RichComposer&)>& compose, QString* error,
                      const FileCalls& calls) {
    QByteArray bytes;
    if (action == SaveAction::Append) {
        QByteArray earlier;
        if (!readFileBytes(path, earlier, error))
            return false;
        bytes = appendedFile(earlier, compose);
    } else {
        bytes = composedDocument(newDocument(), compose);
    }
    return writeFileBytes(path, bytes, error, calls);
}
