#pragma once

#include <QString>

namespace pinwell {

// The login name of the real user id, or an empty string when it cannot be had.
QString loginName();

} // namespace pinwell
