#pragma once

class QLineEdit;

// Keeps a file name typed into the edit in upper case once typing ends; its folder keeps its own
// case, which matters where file names are case-sensitive.
void keepFileNameInUpperCase(QLineEdit* edit);
