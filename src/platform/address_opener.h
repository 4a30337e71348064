// Web and mail addresses handed to the desktop's browser and mail program,
// replaceable so that tests can see them instead.
#pragma once

#include <QUrl>

#include <functional>

namespace pinwell {

using AddressOpener = std::function<void(const QUrl&)>;

// Opens the address with the desktop's program for it.
void openAddress(const QUrl& address);

// Installs an opener (empty: the desktop's) and returns the one in place before.
AddressOpener useAddressOpener(AddressOpener opener);

} // namespace pinwell
