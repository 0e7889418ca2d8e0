#include "clirun.h"
#include "simulatedline.h"
#include "testmain.h"

#include <QJsonArray>

namespace {

const QString Baud = QStringLiteral("9600");
constexpr int Eeprom = 256;

sim::ControllerConfig alarmUnit(int variant = 0) {
    sim::ControllerConfig config = steadyConfig(sim::Model::VXA, sim::SystemVoltage::V12);
    config.vxaVariant = variant;
    return config;
}

CliRun onLine(const SimulatedLine& sim, const QStringList& command) {
    return runCli(QStringList{"--port", sim.line.devicePath(), "--baud", Baud} + command);
}

QStringList rowValues(const QJsonObject& read) {
    QStringList values;
    for (const QJsonValue& row : read.value("rows").toArray())
        values << row.toObject().value("value").toString();
    return values;
}

} // namespace

// tarvik-cli reads and programs the alarm unit, against the simulated unit on a pseudo-terminal.
class AlarmCliTest : public QObject {
    Q_OBJECT
private slots:
    void readShowsTheGridRows_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("badChecksum");
        QTest::addColumn<QString>("row3");
        QTest::addColumn<QString>("row9");
        QTest::addColumn<QString>("unit9");
        QTest::addColumn<QString>("delay");
        QTest::newRow("variant 0") << 0 << false << "Load Disconnect On below"
                                   << "Mode"
                                   << ""
                                   << "2";
        QTest::newRow("variant 1") << 1 << false << "Urgent Low Voltage Alarm On below"
                                   << "Charge fail alarm delay time"
                                   << "hours"
                                   << "24";
        QTest::newRow("bad checksum") << 0 << true << "Load Disconnect On below"
                                      << "Mode"
                                      << ""
                                      << "2";
    }
    void readShowsTheGridRows() {
        QFETCH(int, variant);
        QFETCH(bool, badChecksum);
        QFETCH(QString, row3);
        QFETCH(QString, row9);
        QFETCH(QString, unit9);
        QFETCH(QString, delay);
        sim::ControllerConfig config = alarmUnit(variant);
        config.vxaBadChecksum = badChecksum;
        SimulatedLine sim(config, Baud.toInt());
        QVERIFY2(sim.line.open(), qPrintable(sim.line.errorString()));

        const CliRun json = onLine(sim, {"read", "alarm", "--json"});
        QVERIFY2(json.exitCode == 0, json.err.constData());
        const QJsonObject read = json.json();
        QCOMPARE(rowValues(read), (QStringList{"12", "2400", "11.5", "11.9", "15.0", "14.6", "11.8",
                                               "14.8", delay}));
        const QJsonArray rows = read.value("rows").toArray();
        QCOMPARE(rows.at(2).toObject().value("label").toString(), row3);
        QCOMPARE(rows.at(2).toObject().value("unit").toString(), QStringLiteral("V"));
        QCOMPARE(rows.at(8).toObject().value("label").toString(), row9);
        QCOMPARE(rows.at(8).toObject().value("unit").toString(), unit9);
        QCOMPARE(rows.at(8).toObject().value("row").toInt(), 9);
        QCOMPARE(read.value("checksum_ok").toBool(), !badChecksum);
        const QJsonObject image = read.value("image").toObject();
        QCOMPARE(image.size(), 21);
        for (int address = 0; address < 21; ++address)
            QCOMPARE(image.value(QString::number(address)).toInt(),
                     int(sim.controller.imageByte(Eeprom + address)));

        const CliRun text = onLine(sim, {"read", "alarm"});
        QVERIFY2(text.exitCode == 0, text.err.constData());
        QVERIFY(text.out.contains("\nBaud Rate                              2400 baud\n"));
        QVERIFY(text.out.endsWith(badChecksum ? "\nCheck Bad\n" : "\nCheck OK\n"));
    }

    // Each value entered as typed into the grid, the unit's own bytes kept, and read back equal.
    void writeThenReadBack() {
        SimulatedLine sim(alarmUnit(), Baud.toInt());
        QVERIFY(sim.line.open());
        QByteArray own;
        for (int address = 0; address < 8; ++address)
            own.append(char(sim.controller.imageByte(Eeprom + address)));

        const CliRun write = onLine(sim, {"write", "alarm", "3=22.4", "9=12"});
        QVERIFY2(write.exitCode == 0, write.err.constData());
        QCOMPARE(write.out, QByteArray("Load Disconnect On below: 11.5 -> 22.4 V, verified\n"
                                       "Mode: 2 -> 12 , verified\n"));
        QCOMPARE(int(sim.controller.imageByte(Eeprom + 8)), 224);
        QCOMPARE(int(sim.controller.imageByte(Eeprom + 14)), 12);
        for (int address = 0; address < 8; ++address)
            QCOMPARE(char(sim.controller.imageByte(Eeprom + address)), own.at(address));

        const CliRun read = onLine(sim, {"read", "alarm", "--json"});
        QVERIFY2(read.exitCode == 0, read.err.constData());
        QCOMPARE(rowValues(read.json()),
                 (QStringList{"12", "2400", "22.4", "11.9", "15.0", "14.6", "11.8", "14.8", "12"}));
        QVERIFY(read.json().value("checksum_ok").toBool());
    }

    // A value the row's rules would change is refused with the row's range before anything is
    // read or sent; so is a threshold the unit cannot hold, once its voltage is read.
    void valuesTheRowWouldChangeAreRefused_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("readFirst");
        QTest::newRow("not a number") << "3=abc"
                                      << "row 3 takes 0.0 to 99.9 V; 'abc' refused" << false;
        QTest::newRow("negative delay") << "9=-5"
                                        << "row 9 takes 0 to 255; '-5' refused" << false;
        QTest::newRow("letters in a baud rate")
            << "2=96OO"
            << "row 2 takes 300, 1200, 2400 or 9600; '96OO' refused" << false;
        QTest::newRow("no such system voltage")
            << "1=20"
            << "row 1 takes 12, 24, 32, 36 or 48; '20' refused" << false;
        QTest::newRow("second decimal") << "4=7.25"
                                        << "row 4 takes 0.0 to 99.9 V; '7.25' refused" << false;
        QTest::newRow("delay above a byte") << "9=300"
                                            << "row 9 takes 0 to 255; '300' refused" << false;
        QTest::newRow("more than a 12 V unit holds")
            << "3=30.0"
            << "row 3 (Load Disconnect On below) takes 0.0 to 25.5 V on a 12 V unit; 30.0 refused"
            << true;
    }
    void valuesTheRowWouldChangeAreRefused() {
        QFETCH(QString, entry);
        QFETCH(QString, said);
        QFETCH(bool, readFirst);
        SimulatedLine sim(alarmUnit(), Baud.toInt());
        QVERIFY(sim.line.open());
        const QByteArray before = sim.controller.image();
        const CliRun write = onLine(sim, {"write", "alarm", entry});
        QCOMPARE(write.exitCode, 2);
        QVERIFY2(write.err.contains(said.toUtf8() + ", nothing sent"), write.err.constData());
        QVERIFY(write.out.isEmpty());
        QCOMPARE(sim.controller.image(), before);
        for (const sim::Frame& frame : sim.controller.frames())
            QVERIFY(frame.command == sim::Command::ReadRam ||
                    frame.command == sim::Command::ReadEeprom);
        QCOMPARE(sim.controller.frames().isEmpty(), !readFirst);
    }

    // A new system voltage moves every threshold's byte: each row that changes is listed as
    // the unit will hold it, and that is what reads back.
    void everyChangedRowIsListedAsHeld() {
        SimulatedLine sim(alarmUnit(), Baud.toInt());
        QVERIFY(sim.line.open());
        const CliRun write = onLine(sim, {"write", "alarm", "1=24"});
        QVERIFY2(write.exitCode == 0, write.err.constData());
        QCOMPARE(write.out, QByteArray("VXA System Voltage: 12 -> 24 V, verified\n"
                                       "Load Disconnect On below: 11.5 -> 11.4 V, verified\n"
                                       "Load Disconnect Off above: 11.9 -> 11.8 V, verified\n"
                                       "Auxilary Off below: 15.0 -> 15.0 V, verified\n"
                                       "Auxilary On above: 14.6 -> 14.6 V, verified\n"
                                       "Low Alarm On below: 11.8 -> 11.8 V, verified\n"
                                       "High Alarm On above: 14.8 -> 14.8 V, verified\n"));
        const CliRun read = onLine(sim, {"read", "alarm", "--json"});
        QCOMPARE(rowValues(read.json()),
                 (QStringList{"24", "2400", "11.4", "11.8", "15.0", "14.6", "11.8", "14.8", "2"}));
    }

    // Only an alarm unit is read or written as one; what answered says what it is.
    void aControllerIsNoAlarmUnit() {
        SimulatedLine sim(steadyConfig(sim::Model::VX40, sim::SystemVoltage::V12), Baud.toInt());
        QVERIFY(sim.line.open());
        const CliRun read = onLine(sim, {"read", "alarm"});
        QCOMPARE(read.exitCode, 1);
        QVERIFY2(read.err.contains("what answered is a VX40 v3 controller, not a VXA alarm unit"),
                 read.err.constData());
        QVERIFY(read.out.isEmpty());
        const QByteArray before = sim.controller.image();
        const CliRun write = onLine(sim, {"write", "alarm", "3=12.0"});
        QCOMPARE(write.exitCode, 1);
        QVERIFY2(write.err.contains("not a VXA alarm unit; nothing sent"), write.err.constData());
        QCOMPARE(sim.controller.image(), before);
    }

    void lostFramesFailTheVerification() {
        sim::ControllerConfig config = alarmUnit();
        config.faults.dropWrites = 1.0;
        SimulatedLine sim(config, Baud.toInt());
        QVERIFY(sim.line.open());
        const CliRun run = onLine(sim, {"write", "alarm", "3=22.4"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("verification failed at EEPROM"), run.err.constData());
        QVERIFY(run.err.contains("the unit holds"));

        const CliRun unchecked = onLine(sim, {"write", "alarm", "3=22.4", "--no-verify"});
        QVERIFY2(unchecked.exitCode == 0, unchecked.err.constData());
        QVERIFY(unchecked.out.endsWith("-> 22.4 V, not verified\n"));
    }

    void badArgumentsAreExit2_data() {
        QTest::addColumn<QStringList>("command");
        QTest::newRow("no entries") << QStringList{"write", "alarm"};
        QTest::newRow("row 10") << QStringList{"write", "alarm", "10=1"};
        QTest::newRow("row 0") << QStringList{"write", "alarm", "0=1"};
        QTest::newRow("no equals sign") << QStringList{"write", "alarm", "3"};
        QTest::newRow("csv") << QStringList{"read", "alarm", "--csv"};
    }
    void badArgumentsAreExit2() {
        QFETCH(QStringList, command);
        const CliRun run = runCli(QStringList{"--port", "/dev/tarvik-no-such-port"} + command);
        QCOMPARE(run.exitCode, 2);
    }
};

TARVIK_TEST_MAIN(AlarmCliTest)

#include "test_alarm_cli.moc"
