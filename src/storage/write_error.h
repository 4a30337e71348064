#pragma once

#include <QString>
#include <stdexcept>

namespace pinwell {

// A write to the notes file that the system refused, or a value the file cannot
// hold. message() is what the user is shown, e.g. "Unable to write to /path".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString message() const { return text; }

private:
    QString text;
};

} // namespace pinwell
