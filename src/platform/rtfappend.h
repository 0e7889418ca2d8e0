#pragma once

#include "platform/rtfreader.h"

#include <QByteArray>
#include <QByteArrayView>

// The rich-text file `earlier` with `addition` added at its end, every byte of the file kept: the
// addition's font and colours join the file's tables (taking an entry the file has already, or a
// number after the file's own), and its text follows the file's last paragraph, its first
// paragraph continuing that one. `read` is what the reader found in `earlier`, which must allow
// appending (RtfLayout::canAppend).
QByteArray appendToRtf(QByteArrayView earlier, const RtfRead& read, const RichDocument& addition);
