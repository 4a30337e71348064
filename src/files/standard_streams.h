// What the program says in a terminal: help and the version on standard output,
// warnings and errors on standard error, each "pinwell: " and one line.
#pragma once

#include <QString>

#include <cstdio>

namespace pinwell {

// Writes text in the locale's encoding in one write and flushes it, so that what is
// said just before an exit or a kill is not left in a buffer, and a line from the
// notes file's writer thread is never broken by one from the main thread.
void printText(std::FILE* stream, const QString& text);

// "pinwell: " and message as one line on standard error: every warning and error the
// program prints goes this way.
void printWarning(const QString& message);

} // namespace pinwell
