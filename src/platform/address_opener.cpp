#include "platform/address_opener.h"

#include <QDesktopServices>

namespace pinwell {

namespace {

AddressOpener& CurrentOpener() {
    static AddressOpener opener;
    return opener;
}

} // namespace

void OpenAddress(const QUrl& address) {
    if (const AddressOpener& opener = CurrentOpener())
        opener(address);
    else
        // A browser or mail program that cannot be started is no business of ours.
        QDesktopServices::openUrl(address);
}

AddressOpener UseAddressOpener(AddressOpener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace pinwell
