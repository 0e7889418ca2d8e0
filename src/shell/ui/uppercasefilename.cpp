#include "shell/ui/uppercasefilename.h"

#include "data/reportfile.h"

#include <QLineEdit>

void keepFileNameInUpperCase(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        const QString typed = edit->text();
        const QString folder = folderPart(typed);
        const QString wanted = folder + typed.mid(folder.size()).toUpper();
        if (wanted != typed)
            edit->setText(wanted);
    });
}
