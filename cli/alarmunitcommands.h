#pragma once

#include "cliarguments.h"
#include "readcommands.h"

#include "link/controllerlink.h"

// "read alarm": the alarm unit's nine values as the programmer's grid shows them, with the
// checksum verdict; the current state is read first, as its model byte tells the unit's variant.
std::vector<int> alarmUnitReadTypes();
QByteArray printAlarmUnit(const ReadResult& result, OutputFormat format);
// What answered when it is not an alarm unit (its model byte tells); empty otherwise.
QString notAnAlarmUnit(const ControllerLink& link);

// "write alarm ROW=VALUE ...": reads the unit, enters each VALUE (refused, with the row's range,
// when the row's rules would change it or the unit could not hold it), writes the unit's bytes
// and reads them back; every row whose stored value changes is reported as the unit will hold
// it.
int runWriteAlarmUnit(ControllerLink& link, const CliArguments& args);
