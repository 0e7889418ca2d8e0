#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// With TARVIK_SCREENSHOTS naming a folder, keeps a picture of the window there.
inline void screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("TARVIK_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}
