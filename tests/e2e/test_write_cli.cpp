#include "clirun.h"
#include "settingsfiles.h"
#include "simulatedline.h"
#include "testmain.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <utility>

namespace {

const QString Baud = QStringLiteral("9600");

CliRun onLine(const SimulatedLine& sim, const QStringList& command) {
    return runCli(QStringList{"--port", sim.line.devicePath(), "--baud", Baud} + command);
}

using Bytes = QList<QPair<int, int>>; // image address, byte the controller must hold

// A raw voltage byte as the settings show it: tenths scaled by the system's voltage scale, or
// whole volts on the high-voltage system.
QString shownVolts(int raw, sim::SystemVoltage system) {
    switch (system) {
    case sim::SystemVoltage::V12:
        return tenths(raw);
    case sim::SystemVoltage::V24:
        return tenths(raw * 2);
    case sim::SystemVoltage::V32:
        return tenths(raw * 8 / 3);
    case sim::SystemVoltage::V36:
        return tenths(raw * 3);
    case sim::SystemVoltage::V48:
        return tenths(raw * 4);
    case sim::SystemVoltage::HighVoltage:
        break;
    }
    return QString::number(raw);
}

// Each voltage-scaled or model-limited setting with a value inside its limits on every model
// and system, other than the factory's; the voltages are raw bytes the 32 V scale keeps exactly.
QList<QPair<int, QString>> typedSettings(sim::Model model, sim::SystemVoltage system) {
    QList<QPair<int, QString>> typed;
    for (const auto& [setting, raw] : {std::pair{9, 150},
                                       {10, 159},
                                       {13, 147},
                                       {15, 141},
                                       {16, 6},
                                       {17, 120},
                                       {24, 141},
                                       {27, 117},
                                       {42, 111},
                                       {43, 135}})
        typed.append({setting, shownVolts(raw, system)});
    // Above what a VX20 may take, so a model taken for one is caught.
    typed.append({18, model == sim::Model::VX40 ? QStringLiteral("38.0") : QStringLiteral("55.0")});
    typed.append({47, QStringLiteral("90")});
    return typed;
}

} // namespace

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(sim::Model)
Q_DECLARE_METATYPE(sim::SystemVoltage)

// tarvik-cli writes settings and calibration values and programs a whole settings file, against
// the simulated controller on a pseudo-terminal.
class WriteCliTest : public QObject {
    Q_OBJECT
private slots:
    void writeLandsAndIsVerified_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("line");
        QTest::addColumn<Bytes>("held");
        QTest::newRow("tenths: BMAX")
            << QStringList{"setting", "bmax boost maximum voltage", "14.4"}
            << "BMAX Boost Maximum Voltage: 14.6 -> 14.4 V, verified\n"
            << Bytes{{87, 144}, {37 + 256, 144}};
        QTest::newRow("two bytes: setting 36") << QStringList{"setting", "36", "600"}
                                               << "CINT Set Int Charge Ah: %1 -> 600 Ah, verified\n"
                                               << Bytes{{188, 600 & 255}, {189, 600 >> 8}};
        QTest::newRow("calibration row 1 gain") << QStringList{"calibration", "1", "gain", "-3"}
                                                << "24V Voltage Range gain: %1 -> -3 , verified\n"
                                                << Bytes{};
        QTest::newRow("calibration row 4 offset") << QStringList{"calibration", "4", "offset", "5"}
                                                  << "Load Current offset: %1 -> 5 , verified\n"
                                                  << Bytes{{218, 5}, {6 + 256, 5}};
    }

    void writeLandsAndIsVerified() {
        QFETCH(QStringList, command);
        QFETCH(QString, line);
        QFETCH(Bytes, held);
        SimulatedLine sim(steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12), Baud.toInt());
        QVERIFY2(sim.line.open(), qPrintable(sim.line.errorString()));

        const CliRun run = onLine(sim, QStringList{"write"} + command);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QString out = QString::fromUtf8(run.out);
        const QString oldText =
            out.section(QStringLiteral(": "), 1).section(QStringLiteral(" ->"), 0, 0);
        QCOMPARE(out, line.contains(QStringLiteral("%1")) ? line.arg(oldText) : line);
        for (const auto& [address, value] : held)
            QCOMPARE(int(sim.controller.imageByte(address)), value);
    }

    // The model and system voltage are read before a typed value is scaled and limited, so
    // the controller holds what was typed, whatever page the setting is on.
    void scaledSettingsLandAsTyped_data() {
        QTest::addColumn<sim::Model>("model");
        QTest::addColumn<sim::SystemVoltage>("system");
        const std::pair<sim::SystemVoltage, const char*> systems[] = {
            {sim::SystemVoltage::V12, "12 V"},
            {sim::SystemVoltage::V24, "24 V"},
            {sim::SystemVoltage::V32, "32 V"},
            {sim::SystemVoltage::V36, "36 V"},
            {sim::SystemVoltage::V48, "48 V"}};
        for (const auto& [system, name] : systems) {
            QTest::addRow("VX40 %s", name) << sim::Model::VX40 << system;
            QTest::addRow("VX60 %s", name) << sim::Model::VX60 << system;
        }
        // The high-voltage controller is a VX60 that counts whole volts.
        QTest::newRow("VX60 120 V") << sim::Model::VX60 << sim::SystemVoltage::HighVoltage;
    }
    void scaledSettingsLandAsTyped() {
        QFETCH(sim::Model, model);
        QFETCH(sim::SystemVoltage, system);
        SimulatedLine sim(steadyConfig(model, system), Baud.toInt());
        QVERIFY2(sim.line.open(), qPrintable(sim.line.errorString()));
        const QList<QPair<int, QString>> typed = typedSettings(model, system);
        for (const auto& [setting, value] : typed) {
            const CliRun run =
                onLine(sim, {"--fast", "write", "setting", QString::number(setting), value});
            QVERIFY2(run.exitCode == 0, run.err.constData());
            QVERIFY2(run.err.isEmpty(), run.err.constData()); // nothing clamped or adjusted
        }
        const CliRun read = onLine(sim, {"--fast", "read", "settings", "--json"});
        QVERIFY2(read.exitCode == 0, read.err.constData());
        const QJsonArray settings = read.json().value("settings").toArray();
        for (const auto& [setting, value] : typed)
            QCOMPARE(settings.at(setting).toObject().value("value").toString(), value);
    }

    // A list that is not whole or not within its limits never reaches the line.
    void programRefusesAListOutOfLimits_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("named");
        QTest::newRow("all zeros, as saved before any read")
            << QByteArray(512, '\0') << "BMAX Boost Maximum Voltage";
        const sim::Controller factory(steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12));
        QByteArray high = factory.image();
        high[87] = char(200); // BMAX 20.0 V on a 12 V system, above every model's 16.5 V
        QTest::newRow("BMAX above its maximum") << high << "BMAX Boost Maximum Voltage: 20.0";
    }
    void programRefusesAListOutOfLimits() {
        QFETCH(QByteArray, file);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.stp"));
        writeFile(path, file);
        SimulatedLine sim(steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12), Baud.toInt());
        QVERIFY(sim.line.open());
        const QByteArray before = sim.controller.image();

        const CliRun run = onLine(sim, {"program", path});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(named.toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty());
        QVERIFY(sim.controller.frames().isEmpty());
        QCOMPARE(sim.controller.image(), before);
    }

    // Within every controller's limits but above a VX20's charge current: refused once the
    // model is read, before any write.
    void programRefusesWhatThisModelCannotTake() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vx60.stp"));
        writeFile(path,
                  sim::Controller(steadyConfig(sim::Model::VX60, sim::SystemVoltage::V12)).image());
        SimulatedLine sim(steadyConfig(sim::Model::VX20, sim::SystemVoltage::V12), Baud.toInt());
        QVERIFY(sim.line.open());
        const CliRun run = onLine(sim, {"program", path});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("CHRG Charge Current Limit: 60.0 lies outside 0.5 to 20.0 A"),
                 run.err.constData());
        QCOMPARE(addressesRead(sim.controller), (QList<int>{0, 0, 93, 93}));
        QCOMPARE(sim.controller.frames().size(), 4);
    }

    void toggleAndStateOfChargeAsJson() {
        SimulatedLine sim(steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12), Baud.toInt());
        QVERIFY(sim.line.open());
        const int lockout = sim.controller.imageByte(33);

        const CliRun toggle = onLine(sim, {"write", "setting", "3", "Adjust", "--json"});
        QVERIFY2(toggle.exitCode == 0, toggle.err.constData());
        const QJsonObject write = toggle.json().value("writes").toArray().at(0).toObject();
        QCOMPARE(write.value("number").toInt(), 3);
        QCOMPARE(write.value("new").toString(), QStringLiteral("Adjust"));
        QCOMPARE(write.value("verified"), QJsonValue(true));
        QCOMPARE(int(sim.controller.imageByte(33)), lockout ^ 0x80);
        QCOMPARE(int(sim.controller.imageByte(256)), lockout ^ 0x80);

        const CliRun refused = onLine(sim, {"write", "setting", "3", "Open"});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY(refused.err.contains("it takes"));

        const CliRun charge = onLine(sim, {"write", "setting", "47", "80", "--no-verify"});
        QVERIFY2(charge.exitCode == 0, charge.err.constData());
        QVERIFY(charge.out.endsWith("-> 80 %, not verified\n"));
    }

    // The whole list carries the settings kept in EEPROM; the alternate controller differs in
    // those only, so afterwards it holds the file's settings.
    void programThenDiffFindsNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("factory.stp"));
        const sim::Controller factory(steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12));
        writeFile(path, factory.image());
        sim::ControllerConfig other = steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12);
        other.settings = sim::SettingsProfile::Alternate;
        SimulatedLine sim(other, Baud.toInt());
        QVERIFY(sim.line.open());

        const CliRun program = onLine(sim, {"program", path, "--no-verify"});
        QVERIFY2(program.exitCode == 0, program.err.constData());
        QCOMPARE(program.out, ("programmed " + path + ", not verified\n").toUtf8());
        for (int ram = 64; ram <= 94; ++ram) {
            QCOMPARE(sim.controller.imageByte(ram), factory.imageByte(ram));
            QCOMPARE(sim.controller.imageByte(ram - 50 + 256), factory.imageByte(ram));
        }
        const CliRun diff = onLine(sim, {"diff", path});
        QVERIFY2(diff.exitCode == 0, diff.out.constData());
    }

    void aLostWriteFailsVerification() {
        sim::ControllerConfig config = steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12);
        config.faults.dropWrites = 0.3;
        config.seed = 5;
        SimulatedLine sim(config, Baud.toInt());
        QVERIFY(sim.line.open());
        const CliRun run = onLine(sim, {"write", "setting", "9", "14.4"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("verification failed at "), run.err.constData());
        QVERIFY(run.out.contains(", differs at "));
    }

    void badArgumentsAreExit2_data() {
        QTest::addColumn<QStringList>("command");
        QTest::newRow("no such setting") << QStringList{"write", "setting", "49", "1"};
        QTest::newRow("no such name") << QStringList{"write", "setting", "XMAX", "1"};
        QTest::newRow("no such row") << QStringList{"write", "calibration", "8", "gain", "1"};
        QTest::newRow("neither gain nor offset")
            << QStringList{"write", "calibration", "1", "slope", "1"};
        QTest::newRow("program without file") << QStringList{"program", "/nonexistent.stp"};
    }

    void badArgumentsAreExit2() {
        QFETCH(QStringList, command);
        const CliRun run = runCli(QStringList{"--port", "/dev/tarvik-no-such-port"} + command);
        QCOMPARE(run.exitCode, 2);
    }
};

TARVIK_TEST_MAIN(WriteCliTest)

#include "test_write_cli.moc"
