/*
 * Encodes text as bytes and hands them to stdio; a warning is joined into one string first, so
 * printText gets the whole line at once.
 */
#include "files/standard_streams.h"

namespace pinwell {

void printText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void printWarning(const QString& message) {
    printText(stderr, QStringLiteral("pinwell: ") + message + QLatin1Char('\n'));
}

} // namespace pinwell
