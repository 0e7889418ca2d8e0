#pragma once

#include "platform/filewriter.h"
#include "platform/richdocument.h"

#include <QByteArray>

class QPageLayout;
class QPrinter;
class QTextDocument;

// Fills a Qt text document with a rich document's paragraphs, colours, sizes and tab stops, for
// showing and printing it.
void fillTextDocument(QTextDocument& target, const RichDocument& document);

// The document as a PDF of pages of the layout, laid out as printing lays it out.
QByteArray documentPdf(const QTextDocument& document, const QString& title,
                       const QPageLayout& layout, int resolution);

// Prints the document on the printer as it stands, with the job title. A printer that prints
// into a PDF file gets the file written whole or not at all, and says how that went.
FileWriteResult printTextDocument(QPrinter& printer, const QTextDocument& document,
                                  const QString& title);
