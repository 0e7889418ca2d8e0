#include "data/logentrycomposer.h"

#include "data/currentstate.h"
#include "data/currentstatelabels.h"
#include "data/reportlines.h"
#include "data/reporttexts.h"

namespace {

using namespace ReportText;

void addFields(T_objCSV& csv, const QStringList& fields) {
    for (const QString& field : fields)
        csv.AddField(field);
}

void composeEntryHeading(RichComposer& edit, T_objCSV& csv, const LogEntrySource& source,
                         const CurrentStateTexts& texts, const CurrentStateTexts& fields) {
    const int language = source.language;
    edit.setColour(RichColours::Red);
    edit.setSize(10);
    edit.line(QString(RuleLength, u'-'));
    edit.setColour(RichColours::Blue);
    edit.setSize(titleSize(language));
    csv.Clear();
    edit.append(text(Title, language));
    edit.setColour(RichColours::Black);
    edit.setSize(10);
    edit.append(QStringLiteral("  ") + source.dateText + QStringLiteral("  ") + source.timeText);
    edit.setSize(languageSize(language));
    edit.append(QStringLiteral("  ") + texts.Typelab);
    edit.append(QStringLiteral("  ") + texts.nomvlab);
    const QString failed = text(ReadFailed, language);
    edit.append(QStringLiteral("  ") + text(State, language) + u':' +
                (source.readFailed ? failed : texts.Statelab));
    addFields(csv, {source.dateText, source.timeText, fields.Typelab, fields.nomvlab,
                    source.readFailed ? failed : fields.Statelab});
}

} // namespace

// The entry shows "--" for a value not read, the CSV line leaves its field empty.
void ComposeLogEntry(RichComposer& edit, T_objCSV& csv, const LogEntrySource& source) {
    edit.line(QStringLiteral(" "));
    const int t = edit.lastTabStopIndex();
    ControllerIdentity identity = source.identity;
    const CurrentState state = decodeCurrentState(source.image, identity);
    const CurrentStateTexts texts = currentStateTexts(state, source.language);
    const CurrentStateTexts fields = currentStateTexts(state, source.language, QString());
    composeEntryHeading(edit, csv, source, texts, fields);

    setReportTabStops(edit, {100, 150, 210, 295}, t);
    edit.append(QStringLiteral("\r\n"));
    edit.setSize(10);

    const QStringList& values = fields.CurrentValueTexts;
    edit.line(batteryLine(texts, source.language));
    addFields(csv, {fields.batvlab, fields.maxminlab, fields.templab});
    edit.line(chargeLine(texts));
    addFields(csv, values.mid(0, 3));
    csv.AddField(fields.soclab);
    for (int i = 1; i <= 3; ++i) {
        edit.line(texts.CurrentSummaryLines.value(i));
        addFields(csv, values.mid(3 * i, 3));
    }
    for (const QString& line : statusLines(texts))
        edit.line(line);
    for (const int row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 12})
        csv.AddField(fields.statusValues.at(static_cast<size_t>(row - 1)));
    csv.BuildLine();
}
