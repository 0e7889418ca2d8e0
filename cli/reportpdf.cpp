#include "reportpdf.h"

#include "common/ui/richtextview.h"

#include <QPageLayout>
#include <QTextDocument>

namespace {

// As a PDF writer lays out pages unless told otherwise.
constexpr int PdfResolution = 1200;

} // namespace

bool writeDocumentPdf(const QString& path, const RichDocument& document, const QString& title,
                      QString& error) {
    QTextDocument printed;
    fillTextDocument(printed, document);
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const FileWriteResult written =
        replaceFile(path, documentPdf(printed, title, a4, PdfResolution));
    if (!written.ok())
        error = written.reason;
    return written.ok();
}
